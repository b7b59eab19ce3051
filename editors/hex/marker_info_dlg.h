#pragma once

#include <functional>
#include <vector>

#include <QDialog>

#include "editors/hex/hex_marker.h"

class QPushButton;

namespace kestrune {

class CHexEdit;
class ReportList;

/// Lists the markers of an editor, to edit, reorder, delete, read and save them. It works on a copy until OK.
class CMarkerInfoDlg : public QDialog {
    Q_OBJECT

public:
    explicit CMarkerInfoDlg(CHexEdit& editor);

    void accept() override;

private:
    struct Button {
        QPushButton* Control;
        std::function<bool()> EnabledWhen;
    };

    QLayout* CreateButtons();
    void UpdateButtons();
    void ShowRow(int row);
    void Select(int row);
    void SetMarkers(MarkerList markers);

    void OnEdit();
    void OnDelete();
    void OnMove(int step);
    void OnDeleteAll();
    void OnRead();
    void OnSave();

    CHexEdit& editor_;
    MarkerList markers_;
    int selectedRow_ = -1;
    bool listChanged_ = false;
    ReportList* list_;
    std::vector<Button> buttons_;
};

}  // namespace kestrune
