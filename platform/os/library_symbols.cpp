#include "platform/os/library_symbols.h"

#include <link.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/os/byte_reader.h"

namespace kestrune {
namespace {

using FileHeader = ElfW(Ehdr);
using Segment = ElfW(Phdr);
using Section = ElfW(Shdr);
using Symbol = ElfW(Sym);

constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

/// Nothing when the range does not lie wholly inside the file.
std::optional<ByteView> Range(ByteView file, std::size_t offset, std::size_t size) {
    ByteReader reader(file);
    reader.Skip(offset);
    const ByteView range = reader.TakeBytes(size);
    return reader.Ok() ? std::optional(range) : std::nullopt;
}

/// Empty when the table does not lie wholly inside the file.
template <typename Record>
std::vector<Record> Table(ByteView file, std::size_t offset, std::size_t count) {
    ByteReader reader(Range(file, offset, count * sizeof(Record)).value_or(ByteView()));
    std::vector<Record> records(reader.Remaining() / sizeof(Record));
    for (Record& record : records) {
        record = std::bit_cast<Record>(reader.Take<std::array<std::uint8_t, sizeof(Record)>>());
    }
    return records;
}

bool IsSharedObject(const FileHeader& header) {
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == kOwnClass &&
           header.e_ident[EI_DATA] == ELFDATA2LSB && header.e_type == ET_DYN;
}

/// The loader maps a segment without looking, and the first touch of a page beyond the file would end the program.
bool HoldsEverySegment(ByteView file, const FileHeader& header) {
    const auto segments = Table<Segment>(file, header.e_phoff, header.e_phnum);
    return !segments.empty() && std::ranges::all_of(segments, [&](const Segment& segment) {
        return Range(file, segment.p_offset, segment.p_filesz).has_value();
    });
}

bool IsExportedFunction(const Symbol& symbol) {
    const int type = ELF32_ST_TYPE(symbol.st_info);
    return symbol.st_shndx != SHN_UNDEF && ELF32_ST_BIND(symbol.st_info) != STB_LOCAL &&
           (type == STT_FUNC || type == STT_GNU_IFUNC);
}

}  // namespace

SymbolNames ExportedFunctions(ByteView file) {
    const auto headers = Table<FileHeader>(file, 0, 1);
    if (headers.empty() || !IsSharedObject(headers[0]) || !HoldsEverySegment(file, headers[0])) {
        return {};
    }
    const auto sections = Table<Section>(file, headers[0].e_shoff, headers[0].e_shnum);
    const auto symbols = std::ranges::find(sections, ElfW(Word){SHT_DYNSYM}, &Section::sh_type);
    if (symbols == sections.end() || symbols->sh_link >= sections.size()) {
        return {};
    }
    const Section& strings = sections[symbols->sh_link];
    const ByteView names = Range(file, strings.sh_offset, strings.sh_size).value_or(ByteView());

    SymbolNames functions;
    for (const Symbol& symbol : Table<Symbol>(file, symbols->sh_offset, symbols->sh_size / sizeof(Symbol))) {
        if (IsExportedFunction(symbol) && symbol.st_name < names.size()) {
            functions.emplace(TextUpToNul(names.subspan(symbol.st_name)));
        }
    }
    return functions;
}

}  // namespace kestrune
