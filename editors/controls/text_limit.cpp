#include "editors/controls/text_limit.h"

#include "platform/ui/conversions.h"

namespace kestrune {

qsizetype StoredSize(const QString& text) {
    return std::ssize(FromTextBox(text));
}

QString FrontThatFits(const QString& text, qsizetype room) {
    qsizetype end = 0;
    while (end < text.size()) {
        const QString character = text.mid(end, text[end].isHighSurrogate() ? 2 : 1);
        room -= StoredSize(character);
        if (room < 0) {
            break;
        }
        end += character.size();
    }
    return text.left(end);
}

}  // namespace kestrune
