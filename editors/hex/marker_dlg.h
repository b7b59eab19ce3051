#pragma once

#include <QDialog>

#include "editors/hex/hex_marker.h"

namespace kestrune {

class CColorButton;
class TextField;

/// Edits the comment and the two colours of one marker.
class CMarkerDlg : public QDialog {
    Q_OBJECT

public:
    explicit CMarkerDlg(const HexMarker& marker, QWidget* parent = nullptr);

    /// The marker as the controls now have it.
    HexMarker Marker() const;

private:
    HexMarker given_;
    TextField* comment_;
    CColorButton* textColor_;
    CColorButton* backColor_;
};

}  // namespace kestrune
