#pragma once

#include <vector>

#include <QByteArray>

#include "editors/controls/editable_text_box.h"
#include "editors/text/shown_text.h"

namespace kestrune {

/// The box of text entry. What it cuts, copies or drags away carries, beside its text, which box it came from and
/// where each of its characters was in the text shown at first; put back into the same box, a piece thus gives the
/// bytes that it stood for. Anywhere else, and from anywhere else, it is text alone. Used on the window's thread.
class TextEntryBox : public EditableTextBox {
public:
    /// Follows its pieces in `shown`, which must outlive it and which hears every change of the box first.
    explicit TextEntryBox(ShownText& shown);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;

private:
    int Length() const;
    QString TextBetween(int from, int to) const;

    /// Where the characters of a piece of this box came from, or nothing for text from anywhere else.
    std::vector<qsizetype> OriginsIn(const QMimeData& source) const;

    ShownText& shown_;
    QByteArray id_;

    /// The text that the last paste or drop put in.
    struct Insertion {
        int Start = 0;
        int End = 0;
        std::vector<qsizetype> Origins;
    } inserted_;
};

}  // namespace kestrune
