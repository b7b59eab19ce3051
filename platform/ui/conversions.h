#pragma once

#include <string>
#include <string_view>

#include <QByteArray>
#include <QColor>
#include <QString>

#include "platform/os/color_ref.h"
#include "platform/os/files.h"

namespace kestrune {

// The one place where the program's own texts, paths and colours become Qt's, and back.

QString ToQString(std::string_view cp932);

/// A character that code page 932 lacks becomes '?'.
std::string ToCp932(const QString& text);

/// For text boxes, whose lines end in LF while the texts that they show and give back end theirs in CR LF.
QString ToTextBox(std::string_view cp932);
std::string FromTextBox(const QString& text);

/// The bytes that Qt holds, for our readers, as long as the array lives.
inline std::string_view ToView(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

/// Paths never pass through code page 932.
QString PathText(const Path& path);
Path ToPath(const QString& text);

QColor ToQColor(ColorRef color);
ColorRef ToColorRef(const QColor& color);

}  // namespace kestrune
