/*
 * Hands arbitrary bytes to ExportedFunctions as if they were a shared object, and requires that
 * reads stay inside the input, that each name found stands in it, and that a file cut short gives
 * no partial list. The seed is a minimal ELF image laid out as a struct, so the search starts from
 * a file that already yields a name.
 */
#include <link.h>

#include <array>
#include <bit>
#include <cstddef>

#include "platform/os/library_symbols.h"
#include "tests/fuzz/fuzz_target.h"

namespace kestrune::test {
namespace {

/// The least that passes for a shared object with one function.
struct TinyLibrary {
    // The fifth byte is the ELF class: 8 / 4 gives 2 for 64 bits, 4 / 4 gives 1 for 32 bits.
    ElfW(Ehdr) Header{.e_ident = {ELFMAG0, ELFMAG1, ELFMAG2, ELFMAG3, sizeof(void*) / 4, ELFDATA2LSB},
                      .e_type = ET_DYN,
                      .e_phoff = offsetof(TinyLibrary, Segment),
                      .e_shoff = offsetof(TinyLibrary, Symbols),
                      .e_phnum = 1,
                      .e_shnum = 2};
    ElfW(Phdr) Segment{.p_type = PT_LOAD, .p_filesz = sizeof(TinyLibrary)};
    // sh_link is the index of the string table's header, so Strings must directly follow Symbols.
    ElfW(Shdr) Symbols{
        .sh_type = SHT_DYNSYM, .sh_offset = offsetof(TinyLibrary, Function), .sh_size = sizeof Function, .sh_link = 1};
    ElfW(Shdr) Strings{.sh_type = SHT_STRTAB, .sh_offset = offsetof(TinyLibrary, Names), .sh_size = sizeof Names};
    ElfW(Sym) Function{.st_name = 1, .st_info = ELF32_ST_INFO(STB_GLOBAL, STT_FUNC), .st_shndx = 1};
    // Offset 0 is the empty name, so the function's name starts at 1, as st_name says.
    char Names[16] = "\0CallBackKVT";
};

}  // namespace

std::vector<Bytes> Seeds() {
    const auto file = std::bit_cast<std::array<std::uint8_t, sizeof(TinyLibrary)>>(TinyLibrary{});
    Require(ExportedFunctions(file) == SymbolNames{"CallBackKVT"}, "the seed is a library");
    return {CopyBytes(file)};
}

void Exercise(ByteView input) {
    const SymbolNames functions = ExportedFunctions(input.size(), [input](std::uint64_t offset, std::size_t size) {
        // Subtracting keeps the check right for huge offsets, where offset + size could wrap
        // round.
        Require(offset <= input.size() && size <= input.size() - offset, "only parts inside the file are read");
        return std::optional(CopyBytes(input.subspan(offset, size)));
    });
    if (functions.empty()) {
        return;
    }
    for (const std::string& name : functions) {
        Require(AsText(input).find(name) != std::string_view::npos, "every name stands in the file");
    }
    const SymbolNames afterCut = ExportedFunctions(CopyBytes(input.first(input.size() - 1)));
    Require(afterCut.empty() || afterCut == functions, "a cut file gives all its functions or none");
}

}  // namespace kestrune::test
