#pragma once

#include <QStringList>

namespace kestrune {

enum class HostUse { None, Optional, Required };

/// A command of the command tool: what the user sees, and the line of this system that does its job.
struct ToolCommand {
    const char* Name;
    const char* DefaultParams;
    HostUse Host;
    const char* Help;     ///< The line that prints the program's usage; empty when there is none.
    const char* Program;  ///< The line that the host and the parameters are added to.

    const char* Keyword = nullptr;      ///< A parameter that the program does not know,
    const char* WithKeyword = nullptr;  ///< and the line that does what it asks for.

    const char* Option = nullptr;         ///< An option that the program needs,
    const char* OptionDefault = nullptr;  ///< and its value unless one is typed.
};

// clang-format off
inline constexpr ToolCommand CommandToolCommands[] = {
    {"ipconfig", "/all",  HostUse::None,     "ip address help", "ip address show", "/all",  "ip -details address show"},
    {"arp",      "-a",    HostUse::None,     "arp --help",      "arp"},
    {"route",    "print", HostUse::None,     "route --help",    "route",           "print", "route -n"},
    {"netstat",  "-a",    HostUse::None,     "netstat --help",  "netstat"},
    {"ping",     "",      HostUse::Optional, "ping -h",         "ping",            nullptr, nullptr, "-c", "4"},
    {"tracert",  "",      HostUse::Optional, "traceroute",      "traceroute"},
    {"nslookup", "",      HostUse::Required, "",                "nslookup"},
};
// clang-format on

/// The line that the user is shown.
QString BuildCommandLine(const ToolCommand& command, const QString& host, const QString& params);

/// False for a host that is needed and missing, and for one that the program would take for an option.
bool IsUsableHost(const ToolCommand& command, const QString& host);

/// The program that the line stands for, then its arguments. The host is one argument; the parameters are split at
/// blanks outside double quotes. No shell ever sees them, so no other character has a meaning.
QStringList CommandArguments(const ToolCommand& command, const QString& host, const QString& params);

/// The same for the command's help; empty when it has none.
QStringList HelpArguments(const ToolCommand& command);

}  // namespace kestrune
