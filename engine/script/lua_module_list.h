#pragma once

#include <string>
#include <vector>

#include "platform/os/shared_library.h"

struct lua_State;

namespace kestrune {

struct LuaModuleFunc {
    std::string Name;            ///< Code page 932.
    int (*Address)(lua_State*);  ///< Null when the module names a function that it does not have.
};

/// A library that adds functions to the scripts.
struct CLuaModule {
    /// Nothing unless the file is a script module that names at least one function.
    static std::optional<CLuaModule> Load(const Path& path);

    SharedLibrary Library;
    Path FullPath;
    std::vector<LuaModuleFunc> Functions;
};

/// The script modules of the current directory. It is filled once, at start-up; after that any thread may read it.
class CLuaModuleList {
public:
    void LoadAll();

    /// In the order of their file names.
    const std::vector<CLuaModule>& Modules() const { return modules_; }

private:
    std::vector<CLuaModule> modules_;
};

}  // namespace kestrune
