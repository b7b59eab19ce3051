#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include <QAbstractScrollArea>

#include "editors/hex/hex_document.h"
#include "editors/hex/hex_layout.h"
#include "editors/hex/hex_marker.h"
#include "platform/ui/caret.h"
#include "platform/ui/composition.h"

class QHelpEvent;

namespace kestrune {

class HexPainter;

/// Shows and edits bytes, sixteen to a row, in hexadecimal and as text. `GetData` and `SetData` may be called on any
/// thread; everything else belongs to the window's.
class CHexEdit : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CHexEdit(QWidget* parent = nullptr);
    ~CHexEdit() override;

    Bytes GetData() const { return document_.GetData(); }

    /// Replaces the bytes at once. A worker does not wait for the redraw, and many replacements share one.
    void SetData(Bytes data);

    /// Data of more than 64 KiB widen the addresses to eight digits, until the settings are set again.
    const HexViewSettings& ViewSettings() const { return view_; }
    void SetViewSettings(const HexViewSettings& view);
    void SetEditable(bool editable);

    const HexDocument& Document() const { return document_; }
    const HexLayout& Layout() const { return layout_; }
    bool IsSelectionEmpty() const { return document_.Cursor().Selection.IsEmpty(); }

    void Undo();
    void Redo();
    void ClearHistory();
    void SelectAll();
    void Copy();
    void Cut();
    void Paste();

    const MarkerList& Markers() const { return markers_; }
    void AddMarker(const HexMarker& marker);
    void ClearMarkers();
    int CountMarkersInRange(ByteRange range) const;
    void DeleteMarkersInRange(ByteRange range);

    /// Replaces the markers by those of a list in its byte form.
    void LoadMarkers(ByteView bytes);

    // The colours of the marker that was added last.
    ColorRef LastMarkerTextColor() const { return lastMarkerTextColor_; }
    ColorRef LastMarkerBackColor() const { return lastMarkerBackColor_; }

    /// Wide enough for a whole row.
    QSize sizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    /// The bytes, the history or the selection may have changed.
    void StateChanged();

protected:
    /// Bytes to show above markers and selection.
    void SetHighlight(ByteRange range);
    Bytes BytesIn(ByteRange range);

    /// The part of the screen that shows the rows of the highlighted bytes; empty when they are out of view.
    QRect HighlightedRows() const;

    /// Runs an operation that may need more memory than there is, and tells the user when it did; false then.
    bool RunGuarded(const std::function<void()>& operation);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    /// The left button, from its press to its release.
    struct Drag {
        QPoint Start;
        QPoint Last;
        bool Selecting = false;
    };

    /// Runs an operation on the document and shows its result.
    void Change(const std::function<void()>& operation);

    /// Fits the view to the data and the room, and scrolls to the caret.
    void RecalcLayout();
    void UpdateScrollBars();
    void UpdateCaretPos();
    void Redraw();
    void PaintComposition(QPainter& painter) const;
    void ShowMarkerTip(const QHelpEvent& event);

    bool RunMovementKey(int key, Qt::KeyboardModifiers modifiers);
    bool RunCommandKey(int key, Qt::KeyboardModifiers modifiers);
    void TypeText(const QString& text);

    /// Takes what is being composed into the bytes at the caret, before anything moves the caret.
    void CommitComposition();
    void DragSelectTo(QPoint point);
    void EndDrag();

    HexDocument document_;
    std::atomic<bool> redrawPosted_ = false;

    HexViewSettings view_;
    HexLayout layout_;
    std::unique_ptr<HexPainter> painter_;
    Caret caret_;
    ByteRange highlight_;
    Composition composition_;

    MarkerList markers_;
    ColorRef lastMarkerTextColor_ = 0x0000FF;
    ColorRef lastMarkerBackColor_ = 0xCCCCEE;

    std::optional<Drag> drag_;
    QTimer autoScroll_;
};

}  // namespace kestrune
