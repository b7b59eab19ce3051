#pragma once

#include <functional>
#include <optional>

#include <QAbstractScrollArea>

#include "editors/script/script_painter.h"
#include "platform/ui/caret.h"
#include "platform/ui/composition.h"

namespace kestrune {

/// The script editor: shows a `ScriptDocument` and turns keys, the mouse and the input method into its edits.
/// Texts are code page 932. Only `GetText` may be called from another thread than the window's.
class ColorEditWnd : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ColorEditWnd(int tabWidth, QWidget* parent = nullptr);

    std::string GetText() const { return document_.GetText(); }
    void SetText(std::string_view text);
    void ClearHistory() { document_.ClearHistory(); }

    const ScriptDocument& Document() const { return document_; }
    const TextView& View() const { return view_; }

    /// Makes every column wider by that many pixels, never narrower.
    void AddCharWidth(int pixels);

    /// The colouriser must outlive the editor.
    void SetColorizer(const CKeywordColorizer& colorizer);
    void SetSelectionBackColor(ColorRef color);

    // Each does nothing while it has nothing to act on.
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    /// After every edit, undo, redo and new text, even if the text is the same as before.
    void TextChanged();
    void FocusGained();
    void FocusLost();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // In color_edit_wnd_input.cpp.
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// Carries out a change of the selection, of the text at the selection or of the view, and repaints what it
    /// touched.
    void Apply(const std::function<void()>& change);

    /// As `Apply`, and then brings the caret into view.
    void Move(const std::function<void()>& change);
    void Edit(const std::function<void()>& change);

    void ShowChangedText(const std::vector<int>& linesToShow);
    void RepaintAll();
    void RepaintLines(const TextSelection& selection);
    void UpdateScrollBars();
    void UpdateCaret();
    QPoint CompositionOrigin() const;

    /// What a key does; nothing when it is not the editor's.
    std::function<void()> KeyAction(const QKeyEvent& key);
    void TypeText(const QString& text);

    ScriptDocument document_;
    TextView view_{document_.Lines()};
    ScriptPainter painter_{document_, view_};
    Caret caret_{*viewport()};
    Composition composition_;
    QList<QAction*> contextMenu_;
    std::optional<int> dragStartX_;
    int wheelRemainder_ = 0;
    bool settingScrollBars_ = false;
};

}  // namespace kestrune
