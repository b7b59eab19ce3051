/*
 * Resets a settings set to its defaults, and loads one from bytes or from the file at
 * `SetFilePath`; both loads end in the same parser.
 */
#include "engine/settings/comm_set.h"

#include "engine/settings/comm_set_file.h"

namespace kestrune {

void CCommSet::SetDefault(Paths paths) {
    if (paths == Paths::Rebuild) {
        const std::string stem = GetCurrentDirNoSlash().string() + "/default";
        SetFilePath = stem + ".kvt";
        LogFilePath = stem + ".kvl";
        CsvFilePath = stem + ".csv";
        TextFilePath = stem + ".txt";
    }
    SetName = "Default";
    Description = "Please Config Comment...";
    AutoStart = false;
    Ports[0] = {.UsePort = true};
    Ports[1] = {.FlnetNodeInfo = {.NodeNumber = 2, .Area1Top = 8, .Area2Top = 128}};
    Display = {};
}

LoadResult CCommSet::Load() {
    const std::optional<Bytes> file = ReadFileToArray(SetFilePath);
    return file ? Load(*file) : LoadResult::Unreadable;
}

LoadResult CCommSet::Load(ByteView file) {
    // `Keep` leaves `SetFilePath` naming the file just read. The reset gives port items that an
    // older version lacks their default values.
    SetDefault(Paths::Keep);
    return ReadCommSetFile(file, *this);
}

}  // namespace kestrune
