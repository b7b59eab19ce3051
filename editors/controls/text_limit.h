#pragma once

#include <QString>

namespace kestrune {

/// How many bytes the text takes in code page 932, where a line end takes two.
qsizetype StoredSize(const QString& text);

/// As many whole characters from the front of the text as fit into `room` bytes.
QString FrontThatFits(const QString& text, qsizetype room);

}  // namespace kestrune
