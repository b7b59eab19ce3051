/*
 * Edits a copy of an editor's markers and puts it back when the user presses OK. Row n of the list
 * shows element n of markers_, and selectedRow_ is an index into both, or -1 for none, so the
 * handlers change the two together. They also set listChanged_, without which accept leaves the
 * editor alone. The buttons follow the selection and the number of markers.
 */
#include "editors/hex/marker_info_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>

#include "editors/controls/catalogue_text.h"
#include "editors/controls/form_parts.h"
#include "editors/hex/hex_edit.h"
#include "editors/hex/marker_dlg.h"
#include "platform/ui/conversions.h"
#include "platform/ui/dialog_buttons.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/report_list.h"

namespace kestrune {
namespace {

constexpr ReportColumn kColumns[] = {{"Start", 50}, {"Length", 50}, {"Comment", 280}};
constexpr QSize kListSize(420, 240);
constexpr FileKind kMarkerFiles{"Kestrune Marker file", "mrk"};

/// Shared by all editors for as long as the program runs.
Path& LastMarkerFile() {
    // Returned by reference, so that reading and saving can both store the path chosen last.
    static Path path = "default.mrk";
    return path;
}

}  // namespace

CMarkerInfoDlg::CMarkerInfoDlg(CHexEdit& editor) : QDialog(&editor), editor_(editor), list_(new ReportList(kColumns)) {
    setWindowTitle("マーカー情報");
    list_->setObjectName("markers");
    list_->setMinimumSize(kListSize);
    connect(list_, &ReportList::RowSelected, this, [this](int row) {
        selectedRow_ = row;
        UpdateButtons();
    });
    connect(list_, &ReportList::doubleClicked, this, &CMarkerInfoDlg::OnEdit);

    auto* grid = new QGridLayout(this);
    grid->addWidget(list_, 0, 0);
    grid->addLayout(CreateButtons(), 0, 1);
    grid->addWidget(CreateOkCancelButtons(*this), 1, 0, 1, 2);
    // The button is found by its object name, which works once the row of buttons belongs to the
    // dialog.
    findChild<QPushButton*>("ok")->setText("&OK");
    // Comes last because it also sets the state of the buttons, which must exist by then.
    SetMarkers(editor.Markers());
}

void CMarkerInfoDlg::accept() {
    if (listChanged_) {
        // The editor's markers are replaced as a whole, as the dialog does not record single
        // changes.
        editor_.ClearMarkers();
        for (const HexMarker& marker : markers_) {
            editor_.AddMarker(marker);
        }
    }
    QDialog::accept();
}

QLayout* CMarkerInfoDlg::CreateButtons() {
    QList<QWidget*> controls;
    // Ties a button to its handler and stores the condition that UpdateButtons asks later. The
    // conditions read the members at that time, not as they are now.
    const auto add = [&](const char* name, const char* text, auto run, std::function<bool()> enabledWhen) {
        QPushButton* button = NewButton(name, text);
        connect(button, &QPushButton::clicked, this, run);
        controls << button;
        buttons_.push_back({button, std::move(enabledWhen)});
    };
    const auto always = [] { return true; };
    const auto hasRows = [this] { return !markers_.empty(); };
    const auto hasSelection = [this] { return selectedRow_ >= 0; };
    const auto canGoUp = [this] { return selectedRow_ > 0; };
    // Of 3 markers, row 1 can go down since 1 + 1 < 3, but row 2 cannot.
    const auto canGoDown = [this] { return selectedRow_ >= 0 && selectedRow_ + 1 < std::ssize(markers_); };
    const auto goUp = [this] { OnMove(-1); };
    const auto goDown = [this] { OnMove(1); };

    add("edit", "編集(&E)...", &CMarkerInfoDlg::OnEdit, hasSelection);
    // OnDelete and OnMove do not check the selection themselves: they rely on these conditions to
    // keep their buttons disabled.
    add("delete", "削除(&D)...", &CMarkerInfoDlg::OnDelete, hasSelection);
    add("up", "上へ(&U)", goUp, canGoUp);
    add("down", "下へ(&W)", goDown, canGoDown);
    add("delete_all", "全て削除(&A)...", &CMarkerInfoDlg::OnDeleteAll, hasRows);
    add("read", "読み込み(&R)...", &CMarkerInfoDlg::OnRead, always);
    add("save", "保存(&S)...", &CMarkerInfoDlg::OnSave, hasRows);
    return NewColumn(controls);
}

void CMarkerInfoDlg::UpdateButtons() {
    for (const Button& button : buttons_) {
        button.Control->setEnabled(button.EnabledWhen());
    }
}

void CMarkerInfoDlg::ShowRow(int row) {
    const HexMarker& marker = markers_[row];
    const QStringList cells{QString::number(marker.Start), QString::number(marker.Length), ToQString(marker.Comment)};
    list_->SetRow(row, cells);
    list_->MakeRoomFor(0, cells[0]);
    list_->MakeRoomFor(1, cells[1]);

    QAbstractItemModel& model = *list_->model();
    for (int column = 0; column < cells.size(); ++column) {
        // The colours belong to the cells of the model, so the row must have been set before. It
        // then looks as its bytes do in the editor.
        model.setData(model.index(row, column), ToQColor(marker.TextColor), Qt::ForegroundRole);
        model.setData(model.index(row, column), ToQColor(marker.BackColor), Qt::BackgroundRole);
    }
}

void CMarkerInfoDlg::Select(int row) {
    // Row -1 gives an invalid index, which leaves the list without a current row.
    list_->setCurrentIndex(list_->model()->index(row, 0));
    // Stored here as well, so the buttons are right whether or not the list reports the change.
    selectedRow_ = row;
    UpdateButtons();
}

void CMarkerInfoDlg::SetMarkers(MarkerList markers) {
    list_->Clear();
    markers_ = std::move(markers);
    for (int row = 0; row < std::ssize(markers_); ++row) {
        ShowRow(row);
    }
    // Does not mark the list as changed, because the constructor comes through here too; the other
    // callers do that themselves.
    Select(-1);
}

void CMarkerInfoDlg::OnEdit() {
    // A double click gets here without passing a button, so the selection has to be checked.
    if (selectedRow_ < 0) {
        return;
    }
    if (CMarkerDlg dialog(markers_[selectedRow_], this); dialog.exec() == Accepted) {
        markers_[selectedRow_] = dialog.Marker();
        ShowRow(selectedRow_);
        listChanged_ = true;
    }
}

void CMarkerInfoDlg::OnDelete() {
    // Kept in a local, so that the list and markers_ lose the same row even if removing it moves
    // the selection.
    const int row = selectedRow_;
    if (Confirm(this, ToQString(markers_[row].Comment) + "\r\n\r\n" + CatalogueText(MessageId::ConfirmDeleteSuffix))) {
        list_->RemoveRow(row);
        markers_.erase(markers_.begin() + row);
        // The next marker takes the selection, or the new last one: removing row 2 of 3 selects
        // min(2, 1) = 1, and removing the only row gives -1.
        Select(std::min(row, list_->RowCount() - 1));
        listChanged_ = true;
    }
}

void CMarkerInfoDlg::OnMove(int step) {
    const int target = selectedRow_ + step;
    // The order counts: where markers overlap, FindMarker takes the first that covers a byte.
    std::swap(markers_[selectedRow_], markers_[target]);
    ShowRow(selectedRow_);
    ShowRow(target);
    // The selection goes along with the marker, so pressing the button again moves the same one
    // further.
    Select(target);
    listChanged_ = true;
}

void CMarkerInfoDlg::OnDeleteAll() {
    if (Confirm(this, CatalogueText(MessageId::ConfirmDeleteRegistered))) {
        SetMarkers({});
        listChanged_ = true;
    }
}

void CMarkerInfoDlg::OnRead() {
    const std::optional<Path> path = ChooseFileToOpen(this, kMarkerFiles, LastMarkerFile());
    if (!path) {
        return;
    }
    // Stored before reading, so the next choice starts from this file even if it cannot be read.
    LastMarkerFile() = *path;
    // Even a failed read replaces the list: OK then leaves the editor with none.
    std::optional<MarkerList> markers = LoadMarkerFile(*path);
    if (!markers) {
        ShowError(this, CatalogueText(MessageId::FileReadFailed));
    }
    // A file damaged further on is not an error here: the markers before the damage are shown.
    SetMarkers(std::move(markers).value_or(MarkerList{}));
    listChanged_ = true;
}

void CMarkerInfoDlg::OnSave() {
    const std::optional<Path> path = ChooseFileToSave(this, kMarkerFiles, LastMarkerFile());
    if (!path) {
        return;
    }
    LastMarkerFile() = *path;
    // Writes the list as it stands in the dialog, so Cancel does not take back what was saved.
    if (!SaveMarkerFile(*path, markers_)) {
        ShowError(this, CatalogueText(MessageId::FileSaveFailed));
    }
}

}  // namespace kestrune
