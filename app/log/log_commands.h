#pragma once

namespace kestrune {

class CLogview;
struct CCommSet;

/// What the commands of the log menu do. Whoever offers them decides when they are enabled.
class LogCommands {
public:
    /// The set remembers the files that the user chose.
    LogCommands(CLogview& view, CCommSet& commSet) : view_(view), commSet_(commSet) {}

    void OnLogOpen();
    void OnLogSave();
    void OnLogExport();
    void OnLogDelete();

    /// Logs a sample of each kind of entry on each port.
    void OnAddTestEntries();

private:
    /// Tells the user when the log is empty.
    bool HasSomethingToWrite();

    CLogview& view_;
    CCommSet& commSet_;
};

}  // namespace kestrune
