#include "platform/os/library_symbols.h"

#include <link.h>
#include <sys/stat.h>

#include <array>
#include <new>
#include <vector>

#include "platform/os/byte_reader.h"

namespace kestrune {
namespace {

using FileHeader = ElfW(Ehdr);
using Segment = ElfW(Phdr);
using Section = ElfW(Shdr);
using Symbol = ElfW(Sym);

constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

/// The parts of one file, each read only when it lies wholly inside the file.
class FileParts {
public:
    FileParts(std::uint64_t size, const ReadFilePart& read) : size_(size), read_(read) {}

    bool Holds(std::uint64_t offset, std::uint64_t size) const { return offset <= size_ && size <= size_ - offset; }

    /// Nothing when the part does not lie wholly inside the file, or cannot be read whole.
    std::optional<Bytes> Part(std::uint64_t offset, std::uint64_t size) const {
        if (!Holds(offset, size)) {
            return std::nullopt;
        }
        std::optional<Bytes> part = read_(offset, size);
        return part && part->size() == size ? part : std::nullopt;
    }

    /// Empty when the table does not lie wholly inside the file.
    template <typename Record>
    std::vector<Record> Table(std::uint64_t offset, std::uint64_t count) const {
        if (count > size_ / sizeof(Record)) {
            return {};
        }
        const Bytes part = Part(offset, count * sizeof(Record)).value_or(Bytes());
        ByteReader reader(part);
        std::vector<Record> records(reader.Remaining() / sizeof(Record));
        for (Record& record : records) {
            record = std::bit_cast<Record>(reader.Take<std::array<std::uint8_t, sizeof(Record)>>());
        }
        return records;
    }

private:
    std::uint64_t size_;
    const ReadFilePart& read_;
};

bool IsSharedObject(const FileHeader& header) {
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == kOwnClass &&
           header.e_ident[EI_DATA] == ELFDATA2LSB && header.e_type == ET_DYN;
}

/// The loader maps a segment without looking, and the first touch of a page beyond the file would end the program.
bool HoldsEverySegment(const FileParts& file, const FileHeader& header) {
    const auto segments = file.Table<Segment>(header.e_phoff, header.e_phnum);
    return !segments.empty() && std::ranges::all_of(segments, [&](const Segment& segment) {
        return file.Holds(segment.p_offset, segment.p_filesz);
    });
}

bool IsExportedFunction(const Symbol& symbol) {
    const int type = ELF32_ST_TYPE(symbol.st_info);
    return symbol.st_shndx != SHN_UNDEF && ELF32_ST_BIND(symbol.st_info) != STB_LOCAL &&
           (type == STT_FUNC || type == STT_GNU_IFUNC);
}

/// Reads with `pread`, so that the parts need no order.
std::optional<Bytes> ReadPartOf(const Descriptor& file, std::uint64_t offset, std::size_t size) {
    try {
        Bytes part(size);
        std::size_t filled = 0;
        while (filled < size) {
            const ssize_t count =
                TEMP_FAILURE_RETRY(pread(file.Number(), &part[filled], size - filled, off_t(offset + filled)));
            if (count <= 0) {
                return std::nullopt;
            }
            filled += count;
        }
        return part;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace

SymbolNames ExportedFunctions(std::uint64_t fileSize, const ReadFilePart& readPart) {
    const FileParts file(fileSize, readPart);
    const auto headers = file.Table<FileHeader>(0, 1);
    if (headers.empty() || !IsSharedObject(headers[0]) || !HoldsEverySegment(file, headers[0])) {
        return {};
    }
    const auto sections = file.Table<Section>(headers[0].e_shoff, headers[0].e_shnum);
    const auto symbols = std::ranges::find(sections, ElfW(Word){SHT_DYNSYM}, &Section::sh_type);
    if (symbols == sections.end() || symbols->sh_link >= sections.size()) {
        return {};
    }
    const Section& strings = sections[symbols->sh_link];
    const Bytes names = file.Part(strings.sh_offset, strings.sh_size).value_or(Bytes());

    SymbolNames functions;
    for (const Symbol& symbol : file.Table<Symbol>(symbols->sh_offset, symbols->sh_size / sizeof(Symbol))) {
        if (IsExportedFunction(symbol) && symbol.st_name < names.size()) {
            functions.emplace(TextUpToNul(ByteView(names).subspan(symbol.st_name)));
        }
    }
    return functions;
}

SymbolNames ExportedFunctions(ByteView file) {
    return ExportedFunctions(file.size(), [file](std::uint64_t offset, std::size_t size) {
        return std::optional(CopyBytes(file.subspan(offset, size)));
    });
}

SymbolNames ExportedFunctionsOfFile(const Path& path) {
    const Descriptor file = OpenRegularFile(path);
    struct stat status {};
    if (!file || fstat(file.Number(), &status) != 0) {
        return {};
    }
    return ExportedFunctions(
        status.st_size, [&file](std::uint64_t offset, std::size_t size) { return ReadPartOf(file, offset, size); });
}

}  // namespace kestrune
