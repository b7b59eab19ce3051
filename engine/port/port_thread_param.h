#pragma once

#include <atomic>

#include "engine/port/event_names.h"
#include "engine/port/hand_over.h"
#include "engine/port/interval_timer.h"
#include "engine/port/port_host.h"
#include "engine/port/random_gen.h"
#include "engine/settings/port_settings.h"
#include "platform/os/event_wait.h"
#include "platform/os/thread_group.h"

namespace kestrune {

class BehaviourChoice;

/// Everything that the threads of one port work with. The dispatcher owns it, and it outlives them.
struct PortThreadParam {
    /// Starts a thread of this port. It counts as live until the dispatcher has had its last notice.
    template <typename Work>
    [[nodiscard]] bool StartThread(Work work) {
        ++LiveThreads;
        const bool started = Threads.Start(std::move(work));
        LiveThreads -= started ? 0 : 1;
        return started;
    }

    /// The send-editor data, with the random regions written into them when those are on.
    Bytes RandomizedSendData() {
        Bytes data = Host.GetSendEditorData();
        return Settings.RandomOn ? RandomGen.Apply(std::move(data)) : std::move(data);
    }

    const int Port;
    const PortSettings& Settings;
    const EventNames Names;
    PortHost& Host;
    HandOver& Notify;
    IntervalTimerThread& Timers;
    ThreadGroup& Threads;
    const BehaviourChoice& Behaviours;

    const NamedEvent Stop{Names.MakeStopEventName(), ResetMode::Manual};
    /// Made once, so that a port that keeps failing for want of descriptors still pauses between its tries.
    EventWait RestartPause{{&Stop}};
    CRandomGen RandomGen{};
    std::atomic<int> LiveThreads = 0;
};

}  // namespace kestrune
