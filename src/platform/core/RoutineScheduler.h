#pragma once

#include "platform/core/Routine.h"

#include <vector>

namespace platform
{

// Keeps the started routines and resumes those whose wait is over, once a frame. Owned by the
// engine; components reach it through StartRoutine and StopRoutine.
class RoutineScheduler
{
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    void ResumeDue();
    // Ends every routine at once (engine shutdown).
    void Clear();

private:
    struct Entry
    {
        uint64_t Id = 0;
        Routine::Handle Top = nullptr;
        Component* Owner = nullptr;
        bool Stopped = false;
    };

    static bool Due(const RoutineWait& wait);
    // True when a routine of the chain threw.
    static bool ChainFailed(Routine::Handle top);
    void Finish(Entry& entry);
    // Runs one step of the entry at the given index; the vector may grow meanwhile.
    void Step(size_t index, bool first);

    std::vector<Entry> _entries;
    std::vector<uint64_t> _running; // routines now executing, innermost last
    uint64_t _nextId = 1;
};

} // namespace platform
