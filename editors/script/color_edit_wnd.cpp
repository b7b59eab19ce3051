/*
 * Sets up the script editor, paints it, and carries out its commands and scrolling. Changes of
 * text, selection or view run inside `Apply`, which compares the state before and after to decide
 * what to repaint, and then brings the scroll bars and the caret up to date. `Move` adds scrolling
 * to the caret, and `Edit` adds the signal. New text, undo and redo go through `ShowChangedText`
 * instead, which shows given lines rather than the caret.
 */
#include "editors/script/color_edit_wnd.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "editors/script/script_commands.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/conversions.h"
#include "platform/ui/fixed_font.h"
#include "platform/ui/wait_cursor.h"

namespace kestrune {
namespace {

constexpr int kFontHeight = 12;
constexpr int kCaretWidth = 2;

/// A view that has followed the caret beyond the last page lengthens the bar, so that it can be scrolled back.
void SetScrollBar(QScrollBar& bar, int first, int lastPage, int pageSize) {
    // The range comes before the value, because Qt clamps a value to the range in force.
    bar.setRange(0, std::max(first, lastPage));
    // Three quarters of a page, so that some lines stay in sight: 40 visible lines give a step of
    // 30.
    bar.setPageStep(std::max(1, pageSize * 3 / 4));
    bar.setValue(first);
}

}  // namespace

ColorEditWnd::ColorEditWnd(int tabWidth, QWidget* parent)
    : QAbstractScrollArea(parent), document_(tabWidth), contextMenu_(CreateScriptActions(*this)) {
    // The viewport's font, so that the context menu keeps the program's own.
    viewport()->setFont(FixedFont(kFontHeight));
    // The lower limits keep both cell sizes above zero whatever the font reports.
    view_.ColumnWidth = std::max(1, viewport()->fontMetrics().horizontalAdvance('x'));
    view_.LineHeight = std::max(1, viewport()->fontMetrics().height());

    viewport()->setCursor(Qt::IBeamCursor);
    // Qt no longer clears the background, so painting has to cover the whole exposed rectangle.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhMultiLine);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RepaintAll();
}

void ColorEditWnd::SetText(std::string_view text) {
    document_.SetText(text);
    // `ShowChangedText` looks after lines alone, so the column is reset here.
    view_.FirstColumn = 0;
    ShowChangedText({0});
}

void ColorEditWnd::AddCharWidth(int pixels) {
    view_.ColumnWidth += std::max(0, pixels);
    RepaintAll();
}

void ColorEditWnd::SetColorizer(const CKeywordColorizer& colorizer) {
    document_.SetColorizer(colorizer);
    RepaintAll();
}

void ColorEditWnd::SetSelectionBackColor(ColorRef color) {
    painter_.SelectionBackColor = color;
    RepaintAll();
}

void ColorEditWnd::Undo() {
    if (document_.CanUndo()) {
        ShowChangedText(document_.Undo());
    }
}

void ColorEditWnd::Redo() {
    if (document_.CanRedo()) {
        ShowChangedText(document_.Redo());
    }
}

void ColorEditWnd::Cut() {
    if (document_.HasSelection()) {
        // The copy has to come first, while the text is still selected.
        Copy();
        Edit([this] { document_.DeleteCharAt(); });
    }
}

void ColorEditWnd::Copy() {
    if (document_.HasSelection()) {
        CopyTextToClipboard(document_.SelectedText());
    }
}

void ColorEditWnd::Paste() {
    if (ClipboardHasText()) {
        const WaitCursor busy;
        // The clipboard is read when the capture is made, before the edit begins.
        Edit([this, text = ClipboardText()] { document_.InsertText(text); });
    }
}

void ColorEditWnd::SelectAll() {
    Move([this] { document_.Select({.Caret = document_.Lines().EndOfText()}); });
}

QVariant ColorEditWnd::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImCursorRectangle:
            // The caret is placed in viewport coordinates, while Qt expects those of the widget.
            return caret_.Rect().translated(viewport()->pos());
        case Qt::ImFont:
            return viewport()->font();
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void ColorEditWnd::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // The order matters: the composition covers the text beneath it, and the caret goes on top of
    // both.
    painter_.Paint(painter, event->rect());
    composition_.Paint(painter, CompositionOrigin(), Qt::black, ToQColor(ScriptPainter::kBackColor));
    caret_.Paint(painter);
}

void ColorEditWnd::resizeEvent(QResizeEvent* /*event*/) {
    view_.Width = viewport()->width();
    view_.Height = viewport()->height();
    // `Apply` does not compare the window size, so a resize has to ask for the full repaint
    // itself.
    RepaintAll();
}

void ColorEditWnd::scrollContentsBy(int /*dx*/, int /*dy*/) {
    // Setting a bar from `UpdateScrollBars` ends up here as well. Reading both bars at that moment
    // would overwrite the new first column with the old value of the horizontal bar, which is set
    // second.
    if (!settingScrollBars_) {
        view_.FirstLine = verticalScrollBar()->value();
        view_.FirstColumn = horizontalScrollBar()->value();
        RepaintAll();
    }
}

void ColorEditWnd::focusInEvent(QFocusEvent* /*event*/) {
    caret_.SetShown(true);
    emit FocusGained();
}

void ColorEditWnd::focusOutEvent(QFocusEvent* /*event*/) {
    dragStartX_.reset();
    caret_.SetShown(false);
    // The caret is drawn at an offset into the composition, so clearing it has to go through
    // `Apply` to move the caret back.
    Apply([this] { composition_.Clear(); });
    emit FocusLost();
}

void ColorEditWnd::Apply(const std::function<void()>& change) {
    const auto layout = [this] {
        // A change in any of these can shift lines that the selection does not touch, such as
        // those below a new line.
        return std::tuple(view_.FirstLine, view_.FirstColumn, document_.Lines().LineCount());
    };
    const auto layoutBefore = layout();
    const TextSelection selectionBefore = document_.Selection();
    change();
    if (layout() != layoutBefore) {
        viewport()->update();
    }
    // The lines of the old selection lose their highlight and those of the new one gain it. An
    // edit within a single line is covered by the same two calls.
    RepaintLines(selectionBefore);
    RepaintLines(document_.Selection());
    UpdateScrollBars();
    UpdateCaret();
}

void ColorEditWnd::Move(const std::function<void()>& change) {
    // The scrolling happens inside the change, so that `Apply` notices a shifted view and repaints
    // all of it.
    Apply([&] {
        change();
        view_.EnsureVisible(document_.Selection().Caret);
    });
}

void ColorEditWnd::Edit(const std::function<void()>& change) {
    Move(change);
    // Sent last, when the view, scroll bars and caret already match the new text.
    emit TextChanged();
}

void ColorEditWnd::ShowChangedText(const std::vector<int>& linesToShow) {
    // A drag that began in the old text must not go on selecting in the new one.
    dragStartX_.reset();
    // Asks for the same line again, since the text may now be shorter than the view had scrolled.
    view_.ScrollToLine(view_.FirstLine);
    for (const int line : linesToShow) {
        view_.EnsureLineVisible(line);
    }
    RepaintAll();
    emit TextChanged();
}

void ColorEditWnd::RepaintAll() {
    // Going through `Apply` refreshes the scroll bars and the caret along with the picture.
    Apply([this] { viewport()->update(); });
}

void ColorEditWnd::RepaintLines(const TextSelection& selection) {
    const int top = view_.Y(selection.Start().Line);
    viewport()->update(0, top, view_.Width, view_.Y(selection.End().Line + 1) - top);
}

void ColorEditWnd::UpdateScrollBars() {
    const QScopedValueRollback setting(settingScrollBars_, true);
    SetScrollBar(*verticalScrollBar(), view_.FirstLine, view_.LastPageLine(), view_.VisibleLines());
    SetScrollBar(*horizontalScrollBar(), view_.FirstColumn, view_.LastPageColumn(), view_.VisibleColumns() + 1);
}

void ColorEditWnd::UpdateCaret() {
    // Centres the caret on the boundary between two characters, one pixel to either side.
    const QPoint topLeft = CompositionOrigin() + QPoint(composition_.CursorOffset() - kCaretWidth / 2, 0);
    caret_.Place({topLeft, QSize(kCaretWidth, view_.LineHeight)});
    if (hasFocus()) {
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    }
}

QPoint ColorEditWnd::CompositionOrigin() const {
    const TextPosition caret = document_.Selection().Caret;
    int x = view_.X(caret.Column);
    if (!composition_.IsEmpty()) {
        // What is being typed gives way to the left rather than leave the window.
        x = std::min(x, view_.Width - composition_.Width() - kCaretWidth);
    }
    return {x, view_.Y(caret.Line)};
}

}  // namespace kestrune
