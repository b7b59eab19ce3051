#pragma once

#include <QString>
#include <fmt/printf.h>

#include "engine/log/message_catalogue.h"
#include "platform/os/cp932.h"

namespace kestrune {

/// A text of the catalogue for a widget, with its placeholders filled. A string argument is UTF-8, as a path is.
template <typename... Argument>
QString CatalogueText(MessageId id, const Argument&... arguments) {
    return QString::fromStdString(fmt::sprintf(Cp932ToUtf8(GetMessageText(id)), arguments...));
}

}  // namespace kestrune
