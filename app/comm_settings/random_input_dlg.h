#pragma once

#include <QDialog>

#include "engine/settings/random_region.h"

class QComboBox;

namespace kestrune {

class CHexNumEdit;
class TextField;

/// Enters one random region, and stays open until it is a valid one.
class CRandomInputDlg : public QDialog {
    Q_OBJECT

public:
    /// Begins with a new region, whose addresses are empty.
    explicit CRandomInputDlg(QWidget* parent);

    void ShowRegion(const RandomRegion& region);

    /// What OK has accepted.
    const RandomRegion& Region() const { return region_; }

    void accept() override;

private:
    void ShowRange(const RandomRegion& region);
    void OnTypeChanged();

    CHexNumEdit* start_;
    CHexNumEdit* end_;
    QComboBox* type_;
    TextField* min_;
    TextField* max_;
    RandomRegion shown_;  ///< Whose range was last put into the fields.
    RandomRegion region_;
};

}  // namespace kestrune
