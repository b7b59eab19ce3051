/*
 * Builds the commands of the context menu and runs those for analysis and marking. The constructor
 * puts each command into a command set, with a condition where it needs one; a change of the
 * editor's state has the conditions asked again, and the menu takes its actions from the same set.
 * Analysis and marking start from the document's cursor. Their dialogs are modal, so each method
 * goes on once its dialog has closed.
 */
#include "editors/hex/hex_edit_with_menu.h"

#include <QContextMenuEvent>
#include <QScreen>

#include "editors/controls/catalogue_text.h"
#include "editors/hex/data_analysis.h"
#include "editors/hex/data_analyze_dlg.h"
#include "editors/hex/marker_dlg.h"
#include "editors/hex/marker_info_dlg.h"
#include "platform/ui/context_menu.h"
#include "platform/ui/message_boxes.h"

namespace kestrune {
namespace {

/// Puts a dialog below the rows in `keepClear` (global), or above them, or else beside them, wherever the owner's
/// screen has room; otherwise it stays where it would open.
void PlaceClearOf(QWidget& dialog, const QWidget& owner, const QRect& keepClear) {
    constexpr int kGap = 4;
    if (keepClear.isEmpty()) {
        return;
    }
    // The places below are worked out from the dialog's size, which its layout has to settle
    // before the dialog is shown.
    dialog.adjustSize();
    // Before it is shown, a dialog does not know the frame that it will get; it gets the one its owner's window has.
    const QWidget& window = *owner.window();
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize size = dialog.size() + frame;
    const QRect screen = owner.screen()->availableGeometry();
    // Centred on the owner's window but kept on its screen. The inner max matters when the dialog
    // is wider than the screen: std::clamp needs an upper bound that is not below the lower one.
    const int x = std::clamp(window.frameGeometry().center().x() - size.width() / 2, screen.left(),
                             std::max(screen.left(), screen.right() + 1 - size.width()));
    const int y = std::clamp(keepClear.center().y() - size.height() / 2, screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - size.height()));
    // QRect::bottom() is the last pixel row inside, hence the + 1: rows from 100 to 119 put the
    // dialog at 124. The first place that fits wins, in the order below, above, right, left.
    const QPoint places[] = {
        {x, keepClear.bottom() + 1 + kGap},
        {x, keepClear.top() - kGap - size.height()},
        {keepClear.right() + 1 + kGap, y},
        {keepClear.left() - kGap - size.width(), y},
    };
    for (const QPoint& place : places) {
        if (screen.contains(QRect(place, size))) {
            dialog.move(place);
            return;
        }
    }
}

}  // namespace

HexEditWithMenu::HexEditWithMenu(std::span<const CommandSlot> menu, QWidget* parent) : CHexEdit(parent), menu_(menu) {
    const auto hasData = [this] { return Document().Size() > 0; };
    const auto hasSelection = [this] { return !IsSelectionEmpty(); };
    AddCommand(Command::SelectAll, std::bind_front(&CHexEdit::SelectAll, this), hasData);
    AddCommand(Command::Copy, std::bind_front(&CHexEdit::Copy, this), hasSelection);
    AddCommand(Command::DataAnalysis, std::bind_front(&HexEditWithMenu::OnDataAnalysis, this));
    AddCommand(Command::Marker, std::bind_front(&HexEditWithMenu::OnMarker, this), hasSelection);
    AddCommand(Command::MarkerInfo, std::bind_front(&HexEditWithMenu::OnMarkerInfo, this));
    // The command emits a signal, so whoever connects to it provides the settings.
    AddCommand(Command::Properties, std::bind_front(&HexEditWithMenu::PropertiesRequested, this));
    connect(this, &CHexEdit::StateChanged, this, [this] { commands_.UpdateEnabling(); });
}

QAction* HexEditWithMenu::AddCommand(Command command, const std::function<void()>& run,
                                     std::function<bool()> enabledWhen) {
    // The closure holds a copy of `run`, because the parameter is a reference that may be gone
    // when the action is triggered.
    const auto focusAndRun = [this, run] {
        setFocus(Qt::MouseFocusReason);
        run();
    };
    return commands_.Add(command, focusAndRun, std::move(enabledWhen));
}

void HexEditWithMenu::WriteDataFile(const Path& path, ByteView data) {
    if (!WriteFileSafely(path, data)) {
        ShowError(this, CatalogueText(MessageId::FileSaveFailed));
    }
}

void HexEditWithMenu::contextMenuEvent(QContextMenuEvent* event) {
    setFocus(Qt::MouseFocusReason);
    ShowContextMenu(*this, *event, commands_.Actions(menu_));
}

void HexEditWithMenu::OnDataAnalysis() {
    const ByteIndex caret = Document().Cursor().Caret.Index;
    const ByteRange analyzed{caret, caret + kAnalyzedBytes};
    // Set before the dialog is placed, which has to keep clear of the highlighted rows. The
    // highlight stays until exec() returns, and the empty range then removes it.
    SetHighlight(analyzed);
    CDataAnalyzeDlg dialog(caret, BytesIn(analyzed), this);
    PlaceClearOf(dialog, *this, HighlightedRows());
    dialog.exec();
    SetHighlight({});
}

void HexEditWithMenu::OnMarker() {
    const ByteRange selection = Document().Cursor().Selection;
    if (selection.IsEmpty()) {
        return;
    }
    // Markers in the selection turn the command into a deletion. Declining it ends the command as
    // well, so no new marker is proposed over existing ones.
    if (const int count = CountMarkersInRange(selection); count > 0) {
        if (Confirm(this, CatalogueText(MessageId::ConfirmDeleteMarkers, count))) {
            DeleteMarkersInRange(selection);
        }
        return;
    }
    // A selection of the bytes 16 to 19 proposes start 16 and length 4, in the colours used last.
    const HexMarker proposal{static_cast<std::int32_t>(selection.Begin), static_cast<std::int32_t>(selection.Length()),
                             LastMarkerTextColor(), LastMarkerBackColor(), "Please Input Comment"};
    // Declared in the condition, the dialog still exists when its controls are read after exec().
    if (CMarkerDlg dialog(proposal, this); dialog.exec() == QDialog::Accepted) {
        AddMarker(dialog.Marker());
    }
}

void HexEditWithMenu::OnMarkerInfo() {
    CMarkerInfoDlg(*this).exec();
}

}  // namespace kestrune
