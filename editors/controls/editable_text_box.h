#pragma once

#include <QPlainTextEdit>

namespace kestrune {

/// A plain text box that the user edits, into which pasted and dropped text goes through one insertion of its own.
/// Qt inserts a drop inside an edit block, where the paragraph keeps its old line layout until the block ends; showing
/// the cursor in there finds no line for its new place and ends the program, so a drop shows it only afterwards.
/// Used on the window's thread.
class EditableTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit EditableTextBox(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;

    /// Puts the text in place of the selection and shows the cursor, which a drop does once it has ended.
    void InsertText(const QString& text);

    bool Dropping() const { return dropping_; }

private:
    bool dropping_ = false;
};

}  // namespace kestrune
