#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <exception>

namespace platform
{

void Routine::promise_type::unhandled_exception()
{
    Failed = true;
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        Log::Exception(e.what(), "Routine.Resume() (a timed routine)");
    }
    catch (...)
    {
        Log::Exception("unknown exception", "Routine.Resume() (a timed routine)");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        if (_handle)
            _handle.destroy();
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Routine::~Routine()
{
    if (_handle)
        _handle.destroy();
}

Routine::Handle Routine::Release()
{
    Handle handle = _handle;
    _handle = nullptr;
    return handle;
}

bool Routine::await_suspend(Handle parent)
{
    parent.promise().Child = _handle;
    _handle.resume();
    if (_handle.done())
    {
        parent.promise().Child = nullptr;
        if (!_handle.promise().Failed)
            return false; // the nested routine finished without waiting: go on at once
        // It threw: the awaiting routine stays suspended and the scheduler ends the chain.
        parent.promise().Failed = true;
    }
    return true;
}

namespace
{
void Suspend(Routine::Handle handle, RoutineWait::Kind kind, double until)
{
    RoutineWait& wait = handle.promise().Wait;
    wait.WaitKind = kind;
    wait.UntilSeconds = until;
    wait.Condition = nullptr;
    wait.SuspendedOnFrame = Time::FrameCount();
}
} // namespace

void WaitForSeconds::await_suspend(Routine::Handle handle) const
{
    Suspend(handle, RoutineWait::Kind::GameTime, Time::GameTime() + Seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const
{
    Suspend(handle, RoutineWait::Kind::RealTime, Time::RealtimeSinceStartup() + Seconds);
}

void NextFrame::await_suspend(Routine::Handle handle) const
{
    Suspend(handle, RoutineWait::Kind::NextFrame, 0.0);
}

void WaitUntil::await_suspend(Routine::Handle handle) const
{
    Suspend(handle, RoutineWait::Kind::Condition, 0.0);
    handle.promise().Wait.Condition = Condition;
}

} // namespace platform
