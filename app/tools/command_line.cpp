#include "app/tools/command_line.h"

#include <algorithm>

#include <QProcess>

namespace kestrune {
namespace {

QStringList Split(const QString& line) {
    return QProcess::splitCommand(line);
}

/// Takes a word out of the list, in whatever case it was typed, and tells whether it was there.
bool TakeWord(QStringList& words, const QString& wanted) {
    return words.removeIf([&](const QString& word) { return word.compare(wanted, Qt::CaseInsensitive) == 0; }) > 0;
}

bool HasOption(const QStringList& words, const QString& option) {
    return std::ranges::any_of(words, [&](const QString& word) { return word.startsWith(option); });
}

}  // namespace

QString BuildCommandLine(const ToolCommand& command, const QString& host, const QString& params) {
    return QString(command.Name) + ' ' + (command.Host == HostUse::None ? params : host + ' ' + params);
}

bool IsUsableHost(const ToolCommand& command, const QString& host) {
    if (command.Host == HostUse::None) {
        return true;
    }
    const QString name = host.trimmed();
    return name.isEmpty() ? command.Host == HostUse::Optional : !name.startsWith('-');
}

QStringList CommandArguments(const ToolCommand& command, const QString& host, const QString& params) {
    QStringList typed = Split(params);
    const bool hasKeyword = command.Keyword && TakeWord(typed, command.Keyword);
    QStringList arguments = Split(hasKeyword ? command.WithKeyword : command.Program);
    if (command.Option && !HasOption(typed, command.Option)) {
        arguments << command.Option << command.OptionDefault;
    }
    if (const QString name = host.trimmed(); command.Host != HostUse::None && !name.isEmpty()) {
        arguments << name;
    }
    return arguments + typed;
}

QStringList HelpArguments(const ToolCommand& command) {
    return Split(command.Help);
}

}  // namespace kestrune
