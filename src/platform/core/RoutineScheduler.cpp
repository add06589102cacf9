#include "platform/core/RoutineScheduler.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <vector>

namespace platform
{
namespace
{
// Waits end at the first frame whose clock reaches the deadline; the tolerance keeps sums of
// frame times such as 5 × 0.02 from missing 0.1 by a rounding error.
constexpr double DeadlineToleranceSeconds = 1e-6;
} // namespace

RoutineScheduler::~RoutineScheduler()
{
    Clear();
}

void RoutineScheduler::Clear()
{
    for (Entry& entry : _entries)
        Finish(entry);
    _entries.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine)
{
    if (!routine.Valid())
        return {};
    const uint64_t id = _nextId++;
    _entries.push_back({id, routine.Release(), owner, false});
    Step(_entries.size() - 1, true);
    return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    for (Entry& entry : _entries)
    {
        if (entry.Id == handle.Id && entry.Top)
        {
            entry.Stopped = true;
            if (std::find(_running.begin(), _running.end(), entry.Id) == _running.end())
                Finish(entry);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Component* owner)
{
    for (Entry& entry : _entries)
    {
        if (entry.Owner == owner && entry.Top)
        {
            entry.Stopped = true;
            if (std::find(_running.begin(), _running.end(), entry.Id) == _running.end())
                Finish(entry);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.Id == handle.Id && e.Top && !e.Stopped; });
}

int RoutineScheduler::Count() const
{
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.Top && !e.Stopped; }));
}

void RoutineScheduler::ResumeDue()
{
    // Routines started during this pass are appended and already ran their first step; they
    // cannot be due before the next frame.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (_entries[i].Top && !_entries[i].Stopped)
            Step(i, false);
    }
    std::erase_if(_entries, [](const Entry& e) { return !e.Top; });
}

bool RoutineScheduler::Due(const RoutineWait& wait)
{
    if (Time::FrameCount() <= wait.SuspendedOnFrame)
        return false;
    switch (wait.WaitKind)
    {
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::GameTime:
        return Time::GameTime() + DeadlineToleranceSeconds >= wait.UntilSeconds;
    case RoutineWait::Kind::RealTime:
        return Time::RealtimeSinceStartup() + DeadlineToleranceSeconds >= wait.UntilSeconds;
    case RoutineWait::Kind::Condition:
        return !wait.Condition || wait.Condition();
    }
    return true;
}

bool RoutineScheduler::ChainFailed(Routine::Handle top)
{
    for (Routine::Handle h = top; h; h = h.promise().Child)
    {
        if (h.promise().Failed)
            return true;
    }
    return false;
}

void RoutineScheduler::Finish(Entry& entry)
{
    if (entry.Top)
        entry.Top.destroy(); // also destroys the nested routines it awaits
    entry.Top = nullptr;
}

void RoutineScheduler::Step(size_t index, bool first)
{
    // The chain from the top routine to the innermost nested one it awaits.
    std::vector<Routine::Handle> chain{_entries[index].Top};
    while (chain.back().promise().Child)
        chain.push_back(chain.back().promise().Child);

    if (!first && !Due(chain.back().promise().Wait))
        return;

    const uint64_t id = _entries[index].Id;
    _running.push_back(id);
    chain.back().resume();
    // A nested routine that ended hands control back to the one awaiting it, on the same frame.
    // One that threw ends the whole chain instead: the routines awaiting it never see it finish.
    size_t depth = chain.size() - 1;
    while (depth > 0 && chain[depth].done() && !chain[depth].promise().Failed && !_entries[index].Stopped)
    {
        chain[depth - 1].promise().Child = nullptr;
        chain[depth - 1].resume();
        --depth;
    }
    _running.pop_back();

    Entry& entry = _entries[index]; // re-read: routines started meanwhile may have moved it
    if (entry.Stopped || entry.Top.done() || ChainFailed(entry.Top))
        Finish(entry);
}

} // namespace platform
