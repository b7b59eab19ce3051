#include "editors/text/text_entry_box.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QUuid>

#include "platform/os/byte_writer.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

constexpr char kPieceFormat[] = "application/x-kestrune-text-entry";
constexpr qsizetype kTyped = -1;

}  // namespace

TextEntryBox::TextEntryBox(ShownText& shown) : shown_(shown), id_(QUuid::createUuid().toRfc4122()) {}

QMimeData* TextEntryBox::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    ByteWriter writer;
    writer.PutBytes(AsBytes(ToView(id_)));
    for (const qsizetype origin : shown_.OriginsOf(selection.selectionStart(), selection.selectionEnd())) {
        writer.Put(static_cast<std::int64_t>(origin));
    }
    auto offer = std::make_unique<QMimeData>();
    offer->setText(selection.selection().toPlainText());
    offer->setData(kPieceFormat, QByteArrayView(writer.Finish()).toByteArray());
    return offer.release();
}

void TextEntryBox::insertFromMimeData(const QMimeData* source) {
    const int start = textCursor().selectionStart();
    EditableTextBox::insertFromMimeData(source);
    inserted_ = {start, textCursor().position(), OriginsIn(*source)};
    // A drop tells the text shown of its change only when it has ended.
    if (!Dropping()) {
        shown_.Adopt(start, TextBetween(start, inserted_.End), inserted_.Origins);
    }
}

void TextEntryBox::dropEvent(QDropEvent* event) {
    // The drop takes the dragged text away and puts it in as one edit, which the text shown hears as one change that
    // spans both places. What lies between them keeps its origins all the same.
    const int draggedFrom = textCursor().selectionStart();
    const int draggedTo = textCursor().selectionEnd();
    const int lengthBefore = Length();
    std::vector<qsizetype> origins = shown_.OriginsOf(0, lengthBefore);
    inserted_ = {};
    EditableTextBox::dropEvent(event);
    const int added = inserted_.End - inserted_.Start;
    if (added == 0) {
        return;
    }
    if (Length() - lengthBefore == added - (draggedTo - draggedFrom)) {
        origins.erase(origins.begin() + draggedFrom, origins.begin() + draggedTo);
    }
    if (std::ssize(inserted_.Origins) != added) {
        inserted_.Origins.assign(added, kTyped);
    }
    origins.insert(origins.begin() + inserted_.Start, inserted_.Origins.begin(), inserted_.Origins.end());
    shown_.Adopt(0, TextBetween(0, Length()), origins);
}

int TextEntryBox::Length() const {
    return document()->characterCount() - 1;
}

QString TextEntryBox::TextBetween(int from, int to) const {
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

std::vector<qsizetype> TextEntryBox::OriginsIn(const QMimeData& source) const {
    const QByteArray block = source.data(kPieceFormat);
    if (!block.startsWith(id_)) {
        return {};
    }
    ByteReader reader(AsBytes(ToView(block).substr(id_.size())));
    std::vector<qsizetype> origins;
    while (reader.Remaining() >= sizeof(std::int64_t)) {
        origins.push_back(static_cast<qsizetype>(reader.Take<std::int64_t>()));
    }
    return origins;
}

}  // namespace kestrune
