#pragma once

#include <array>
#include <string>

#include "engine/settings/log_display_settings.h"
#include "engine/settings/port_settings.h"
#include "platform/os/files.h"

namespace kestrune {

enum class LoadResult {
    Ok = 0,
    Unreadable = -1,
    WrongMagic = -2,
    UnknownVersion = -3,
    WrongSize = -4,
    WrongChecksum = -5,
    SerialPortUsed = -6,
    Truncated = -7,
};

/// Everything that a settings file carries. Only the window's thread changes the live set; workers read `Ports` in
/// place and without a lock, so `Ports` is left alone for as long as any port has a thread.
struct CCommSet {
    enum class Paths { Keep, Rebuild };

    CCommSet() { SetDefault(Paths::Rebuild); }

    /// Resets everything but the send data and the two marker lists.
    void SetDefault(Paths paths);

    /// Reads the file at `SetFilePath`. After a failure other than `Unreadable` the set is partly filled.
    LoadResult Load();
    LoadResult Load(ByteView file);

    /// True when the log has to be shown anew on a change from this set to the other.
    bool CompareDisplay(const CCommSet& other) const { return Display != other.Display; }

    bool operator==(const CCommSet&) const = default;

    Path SetFilePath;
    Path LogFilePath;
    Path CsvFilePath;
    Path TextFilePath;

    Bytes SendEditorBytes;
    Bytes SendMarkers;
    Bytes DetailMarkers;

    std::string SetName;
    std::string Description;
    bool AutoStart = false;

    std::array<PortSettings, kPortCount> Ports;
    LogDisplaySettings Display;
};

}  // namespace kestrune
