#include "app/panes/script_keywords.h"

#include "editors/script/lua_colorizer.h"
#include "engine/script/lua_module_list.h"
#include "engine/script/script_functions.h"

namespace kestrune {

void FillScriptKeywords(CLuaColorizer& colorizer, const CLuaModuleList& modules) {
    colorizer.Keywords1.insert({"and", "break",    "do",     "else", "elseif", "end",   "false",
                                "for", "function", "if",     "in",   "local",  "nil",   "not",
                                "or",  "repeat",   "return", "then", "true",   "until", "while"});
    for (const ScriptFunction& function : BuiltInScriptFunctions()) {
        colorizer.Keywords2.emplace(function.Name);
    }
    for (const CLuaModule& module : modules.Modules()) {
        for (const LuaModuleFunc& function : module.Functions) {
            colorizer.Keywords3.insert(function.Name);
        }
    }
}

}  // namespace kestrune
