#pragma once

#include <vector>

#include "platform/os/bytes.h"

namespace kestrune::test {

// Every fuzzer defines these two.

/// A few small, sound inputs for the search to start from.
std::vector<Bytes> Seeds();

/// Hands one input to the code under test, and requires what has to hold for any input.
void Exercise(ByteView input);

/// Ends the run when the property does not hold; libFuzzer then keeps the input.
void Require(bool holds, const char* property);

}  // namespace kestrune::test
