#include "app/panes/folder_listing.h"

#include <map>
#include <tuple>

#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

/// Offers the entries one by one until `accept` has what it wants, and tells whether it got that.
template <typename Accept>
bool FindEntry(const Path& folder, Accept accept) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        if (accept(FolderEntry{entry->path().filename(), entry->is_directory(error)})) {
            return true;
        }
    }
    return false;
}

/// Code page 932 has the common kanji in the order of their readings. The name itself settles what that leaves equal.
auto SortKey(const FolderEntry& entry) {
    return std::tuple(!entry.IsFolder, ToCp932(PathText(entry.Name).toLower()), entry.Name.native());
}

}  // namespace

std::vector<FolderEntry> ListFolder(const Path& folder) {
    std::map<decltype(SortKey({})), FolderEntry> sorted;
    FindEntry(folder, [&](const FolderEntry& entry) {
        sorted.emplace(SortKey(entry), entry);
        return false;
    });

    std::vector<FolderEntry> entries;
    entries.reserve(sorted.size());
    for (auto& [key, entry] : sorted) {
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool HasSubItems(const Path& folder) {
    return FindEntry(folder,
                     [](const FolderEntry& entry) { return entry.IsFolder || !entry.Name.native().starts_with('.'); });
}

}  // namespace kestrune
