#include "tests/fuzz/fuzz_target.h"

#include <cstdio>
#include <cstdlib>

#include "platform/os/files.h"

namespace kestrune::test {

void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "Does not hold: %s\n", property);
        std::abort();
    }
}

/// Lays the seeds into the corpus, which is the last argument unless a single input is being run again.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const Path corpus = (*argv)[*argc - 1];
    if (std::filesystem::is_directory(corpus)) {
        int number = 0;
        for (const Bytes& seed : Seeds()) {
            Require(WriteFileSafely(corpus / ("seed-" + std::to_string(++number)), seed), "the corpus is writable");
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Exercise({data, size});
    return 0;
}

}  // namespace kestrune::test
