/*
 * Text passes through UTF-8 on its way between code page 932 and Qt, paths use Qt's file name
 * encoding, and colours are packed with red in the lowest byte.
 */
#include "platform/ui/conversions.h"

#include <QFile>
#include <QRegularExpression>

#include "platform/os/cp932.h"
#include "platform/os/text_util.h"

namespace kestrune {

QString ToQString(std::string_view cp932) {
    return QString::fromStdString(Cp932ToUtf8(cp932));
}

std::string ToCp932(const QString& text) {
    return Utf8ToCp932(text.toStdString());
}

QString ToTextBox(std::string_view cp932) {
    // A whole run of CRs before an LF goes, so "a\r\r\nb" becomes "a\nb"; a lone CR stays.
    static const QRegularExpression lineEnd("\r+\n");
    return ToQString(cp932).replace(lineEnd, "\n");
}

std::string FromTextBox(const QString& text) {
    return LfToCrLf(ToCp932(text));
}

QString PathText(const Path& path) {
    return QFile::decodeName(path.c_str());
}

Path ToPath(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

QColor ToQColor(ColorRef color) {
    // 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
    return {static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF), static_cast<int>(color >> 16 & 0xFF)};
}

ColorRef ToColorRef(const QColor& color) {
    // The alpha is dropped.
    return color.red() | color.green() << 8 | color.blue() << 16;
}

}  // namespace kestrune
