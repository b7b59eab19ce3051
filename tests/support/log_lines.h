#pragma once

#include <string>
#include <vector>

#include "engine/log/log_entry.h"

namespace kestrune::test {

/// Log entries as the tests spell them: "10006:10061" with its error, "10039 text" with its detail, ">ab" sent,
/// "<ab" received.
using Lines = std::vector<std::string>;

std::string Spell(const CLogEntry& entry);

}  // namespace kestrune::test
