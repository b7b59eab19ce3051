#include "engine/script/lua_module_list.h"

#include <algorithm>
#include <array>

#include "kestrune/extension.h"

namespace kestrune {
namespace {

constexpr char kEntryPoint[] = "GetModuleName";
constexpr std::int32_t kNameSize = 128;
/// A module that never says that its list is over is asked no further, nor past a name that it gives again.
constexpr std::size_t kMostFunctions = 1024;

std::optional<std::string> AskName(decltype(GetModuleName)& getModuleName, std::int32_t index) {
    std::array<char, kNameSize> name{};
    if (getModuleName(name.data(), kNameSize, index) != 0) {
        return std::nullopt;
    }
    name.back() = '\0';
    return name.data();
}

}  // namespace

std::optional<CLuaModule> CLuaModule::Load(const Path& path) {
    std::optional<SharedLibrary> library = SharedLibrary::Open(path, kEntryPoint);
    auto* getModuleName = library ? library->Find<decltype(GetModuleName)>(kEntryPoint) : nullptr;
    if (!getModuleName) {
        return std::nullopt;
    }
    std::vector<LuaModuleFunc> functions;
    while (functions.size() < kMostFunctions) {
        const auto name = AskName(*getModuleName, static_cast<std::int32_t>(functions.size()));
        if (!name || std::ranges::find(functions, *name, &LuaModuleFunc::Name) != functions.end()) {
            break;
        }
        functions.push_back({*name, library->Find<int(lua_State*)>(*name)});
    }
    if (functions.empty()) {
        return std::nullopt;
    }
    return CLuaModule{std::move(*library), path, std::move(functions)};
}

void CLuaModuleList::LoadAll() {
    for (const Path& path : FindLibraries(GetCurrentDirNoSlash().string() + "/").value_or(std::vector<Path>())) {
        if (path.filename().string().starts_with('.')) {
            continue;
        }
        if (std::optional<CLuaModule> module = CLuaModule::Load(path)) {
            modules_.push_back(std::move(*module));
        }
    }
}

}  // namespace kestrune
