#include "editors/hex/hex_edit.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QThread>
#include <QToolTip>

#include "editors/hex/hex_painter.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/conversions.h"
#include "platform/ui/message_boxes.h"

namespace kestrune {
namespace {

constexpr ByteIndex kShortAddressLimit = 0x10000;
constexpr int kAutoScrollPeriodMs = 200;
constexpr int kPreferredRows = 10;
constexpr std::size_t kLongestTip = 1023;

}  // namespace

CHexEdit::CHexEdit(QWidget* parent)
    : QAbstractScrollArea(parent), painter_(std::make_unique<HexPainter>(view_.FontHeight)), caret_(*viewport()) {
    setFocusPolicy(Qt::WheelFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    for (const QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::actionTriggered, this, [this] { setFocus(Qt::MouseFocusReason); });
    }
    autoScroll_.setInterval(kAutoScrollPeriodMs);
    autoScroll_.callOnTimeout([this] {
        if (drag_) {
            DragSelectTo(drag_->Last);
        }
    });
    RecalcLayout();
}

CHexEdit::~CHexEdit() = default;

void CHexEdit::SetData(Bytes data) {
    document_.SetData(std::move(data));
    if (QThread::currentThread() == thread()) {
        RecalcLayout();
    } else if (!redrawPosted_.exchange(true)) {
        const auto redraw = [this] {
            redrawPosted_ = false;
            RecalcLayout();
        };
        QMetaObject::invokeMethod(this, redraw, Qt::QueuedConnection);
    }
}

void CHexEdit::SetViewSettings(const HexViewSettings& view) {
    if (view.FontHeight != view_.FontHeight) {
        painter_ = std::make_unique<HexPainter>(view.FontHeight);
    }
    view_ = view;
    // Nothing could be seen of what is typed into a column that is gone.
    if (const HexPosition caret = document_.Cursor().Caret; !view.ShowText && caret.Column == HexColumn::Text) {
        document_.PlaceCaret({caret.Index});
    }
    RecalcLayout();
    updateGeometry();
}

void CHexEdit::SetEditable(bool editable) {
    document_.SetEditable(editable);
    setAttribute(Qt::WA_InputMethodEnabled, editable);
    emit StateChanged();
}

void CHexEdit::Undo() {
    Change([this] { document_.Undo(); });
}

void CHexEdit::Redo() {
    Change([this] { document_.Redo(); });
}

void CHexEdit::ClearHistory() {
    Change([this] { document_.ClearHistory(); });
}

void CHexEdit::SelectAll() {
    Change([this] { document_.SelectAll(); });
}

void CHexEdit::Copy() {
    RunGuarded([this] {
        if (const Bytes selected = document_.SelectedBytes(); !selected.empty()) {
            CopyBytesToClipboard(selected);
        }
    });
}

void CHexEdit::Cut() {
    Change([this] {
        if (const Bytes taken = document_.Cut(); !taken.empty()) {
            CopyBytesToClipboard(taken);
        }
    });
}

void CHexEdit::Paste() {
    Change([this] { document_.InsertBytes(ClipboardBytes()); });
}

void CHexEdit::AddMarker(const HexMarker& marker) {
    markers_.push_back(marker);
    lastMarkerTextColor_ = marker.TextColor;
    lastMarkerBackColor_ = marker.BackColor;
    viewport()->update();
}

void CHexEdit::ClearMarkers() {
    LoadMarkers({});
}

int CHexEdit::CountMarkersInRange(ByteRange range) const {
    return static_cast<int>(std::ranges::count_if(markers_, [&](const HexMarker& m) { return m.Overlaps(range); }));
}

void CHexEdit::DeleteMarkersInRange(ByteRange range) {
    std::erase_if(markers_, [&](const HexMarker& marker) { return marker.Overlaps(range); });
    viewport()->update();
}

void CHexEdit::LoadMarkers(ByteView bytes) {
    markers_ = DeserializeMarkers(bytes);
    viewport()->update();
}

QSize CHexEdit::sizeHint() const {
    const PixelSize cell = layout_.Cell();
    const int frame = 2 * frameWidth();
    return {(layout_.TotalColumns() + 1) * cell.Width + verticalScrollBar()->sizeHint().width() + frame,
            kPreferredRows * cell.Height + frame};
}

QVariant CHexEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImCursorRectangle:
            return caret_.Rect().translated(viewport()->pos());
        case Qt::ImFont:
            return painter_->Font();
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void CHexEdit::SetHighlight(ByteRange range) {
    highlight_ = range;
    viewport()->update();
}

QRect CHexEdit::HighlightedRows() const {
    const ByteIndex last = std::max(highlight_.Begin, std::min(highlight_.End, document_.Size()) - 1);
    const int top = layout_.Y(highlight_.Begin);
    const QRect rows = QRect(0, top, viewport()->width(), layout_.Y(last) + layout_.Cell().Height - top)
                           .intersected(viewport()->rect());
    return {viewport()->mapToGlobal(rows.topLeft()), rows.size()};
}

Bytes CHexEdit::BytesIn(ByteRange range) {
    return document_.Page(range, view_.CharCode).Data;
}

void CHexEdit::paintEvent(QPaintEvent* event) {
    const HexPage page = document_.Page(layout_.VisibleBytes(), view_.ShowText ? view_.CharCode : TextCode::Ascii);
    QPainter painter(viewport());
    painter_->Paint(painter, event->rect(), {view_, layout_, page, markers_, highlight_, caret_.IsShown()});
    if (composition_.IsEmpty()) {
        caret_.Paint(painter);
    } else {
        PaintComposition(painter);
    }
}

void CHexEdit::resizeEvent(QResizeEvent* /*event*/) {
    RecalcLayout();
}

void CHexEdit::scrollContentsBy(int /*dx*/, int /*dy*/) {
    layout_.ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
    Redraw();
}

bool CHexEdit::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QAbstractScrollArea::viewportEvent(event);
    }
    ShowMarkerTip(*static_cast<QHelpEvent*>(event));
    return true;
}

void CHexEdit::focusInEvent(QFocusEvent* event) {
    // Scrolling to the caret under the mouse would make a click miss the byte that it was aimed at.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        Redraw();
    } else {
        RecalcLayout();
    }
}

void CHexEdit::focusOutEvent(QFocusEvent* /*event*/) {
    // A menu or a dialog that opens during a drag gets the button's release.
    EndDrag();
    composition_.Clear();
    Redraw();
}

bool CHexEdit::RunGuarded(const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const std::bad_alloc&) {
        ShowError(this, "メモリが不足しています。");
        return false;
    }
}

void CHexEdit::Change(const std::function<void()>& operation) {
    RunGuarded(operation);
    RecalcLayout();
}

void CHexEdit::RecalcLayout() {
    const ByteIndex size = document_.Size();
    if (size > kShortAddressLimit) {
        view_.AddressDigits = 8;
    }
    const QSize area = maximumViewportSize();
    const PixelSize bars{verticalScrollBar()->sizeHint().width(), horizontalScrollBar()->sizeHint().height()};
    layout_.Arrange(view_, painter_->Cell(), {area.width(), area.height()}, bars, size);
    layout_.ScrollIntoView(document_.Cursor().Caret);
    if (!isVisible()) {
        // Until it is shown, a widget has a width that means nothing.
        layout_.ScrollTo(0, layout_.FirstRow());
    }
    UpdateScrollBars();
    Redraw();
    emit StateChanged();
}

void CHexEdit::UpdateScrollBars() {
    // Each bar reports its changes back to the layout at once, so the goal is noted first.
    const HexLayout goal = layout_;
    const auto set = [](QScrollBar& bar, int maximum, int page, int value) {
        bar.setRange(0, maximum);
        bar.setPageStep(page);
        bar.setValue(value);
    };
    set(*horizontalScrollBar(), goal.MaxFirstColumn(), goal.VisibleColumns(), goal.FirstColumn());
    set(*verticalScrollBar(), goal.MaxFirstRow(), goal.VisibleRows(), goal.FirstRow());
}

void CHexEdit::UpdateCaretPos() {
    const HexCursor cursor = document_.Cursor();
    const HexPosition& caret = cursor.Caret;
    const bool inView = layout_.VisibleBytes().Contains(caret.Index);
    if (inView) {
        const int width = cursor.InsertMode ? style()->pixelMetric(QStyle::PM_TextCursorWidth) : layout_.Cell().Width;
        const int x = layout_.X(layout_.ColumnOf(caret.Index, caret.Column) + caret.Nibble) - 1;
        caret_.Place({x, layout_.Y(caret.Index), width, layout_.Cell().Height});
    }
    caret_.SetShown(hasFocus() && inView && cursor.Selection.IsEmpty() && !drag_);
    if (hasFocus()) {
        updateMicroFocus(Qt::ImCursorRectangle);
    }
}

void CHexEdit::Redraw() {
    UpdateCaretPos();
    viewport()->update();
}

void CHexEdit::PaintComposition(QPainter& painter) const {
    const int left = std::min(caret_.Rect().left(), viewport()->width() - composition_.Width());
    composition_.Paint(painter, {left, caret_.Rect().top()}, palette().text().color(), palette().base().color());
}

void CHexEdit::ShowMarkerTip(const QHelpEvent& event) {
    const std::optional<HexPosition> place = layout_.HitTest(event.x(), event.y());
    const HexMarker* marker = place ? FindMarker(markers_, place->Index) : nullptr;
    const QString comment = marker ? ToQString(marker->Comment.substr(0, kLongestTip)) : QString();
    QToolTip::showText(event.globalPos(), Qt::mightBeRichText(comment) ? Qt::convertFromPlainText(comment) : comment,
                       viewport());
}

}  // namespace kestrune
