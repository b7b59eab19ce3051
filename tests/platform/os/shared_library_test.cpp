/*
 * Opens libraries through SharedLibrary and measures, with the process's own read counter, how
 * much of the files that took. One file is a working extension grown to a huge size, the other a
 * bare beginning that must be refused.
 */
#include "platform/os/shared_library.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace kestrune::test {
namespace {

namespace fs = std::filesystem;

/// What this process has read from files so far.
std::uint64_t BytesRead() {
    // Each line is a name and a number, so the loop stops with the number of rchar in value.
    std::ifstream io("/proc/self/io");
    std::string field;
    std::uint64_t value = 0;
    while (io >> field >> value && field != "rchar:") {
    }
    return value;
}

TEST(SharedLibrary, OnlyTheHeaderAndTheTablesOfAFileAreRead) {
    const TempFolder folder;
    const Path padded = folder / "padded.so";
    fs::copy_file(GetModuleDir() / "probe_extension.so", padded);
    fs::resize_file(padded, 5ULL << 30);
    fs::resize_file(folder.Write("large.so",
                                 "\x7F"
                                 "ELF"),
                    256ULL << 20);
    const std::uint64_t before = BytesRead();

    const std::optional<SharedLibrary> library = SharedLibrary::Open(padded, "CallBackKVT");
    EXPECT_FALSE(SharedLibrary::Open(folder / "large.so", "CallBackKVT"));

    ASSERT_TRUE(library);
    EXPECT_NE(library->Find<void()>("CallBackKVT"), nullptr);
    // One limit of 1 MiB covers both attempts, the refused one of 256 MiB included.
    EXPECT_LT(BytesRead() - before, 1U << 20);
}

}  // namespace
}  // namespace kestrune::test
