/*
 * Connects coroutine suspension to the shared RoutineState. Each await_suspend of a wait type
 * records there what the routine waits for and resumes nothing itself, while awaiting another
 * Routine hands its frame to the World.
 */
#include "vorin/core/Routine.h"

#include <exception>
#include <string>

#include "vorin/core/Log.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"

namespace vorin {

void Routine::promise_type::unhandled_exception() {
    // A throwing routine ends; the game goes on, as the engine does with a failing coroutine.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Exception("Routine stopped by an unknown exception.");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this test a self-move would destroy the frame and keep its dead handle.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Release() empties this Routine first, so its destructor does not destroy the frame the World now
// holds.
void Routine::await_suspend(Handle waiting) { World::Get().StartChildRoutine(Release(), waiting); }

static RoutineState& Suspend(Routine::Handle h, RoutineState::Wait wait) {
    RoutineState& s = *h.promise().state;
    s.wait = wait;
    s.resumeFrame = Time::frameCount();
    return s;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // Counts scaled game time, so a time scale of 0 holds the wait; the realtime variant below
    // keeps counting.
    Suspend(h, RoutineState::Wait::Seconds).resumeAt = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineState::Wait::RealSeconds).resumeAt = Time::unscaledTime() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const { Suspend(h, RoutineState::Wait::NextFrame); }

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { Suspend(h, RoutineState::Wait::EndOfFrame); }

// Reached only when await_ready found the condition false; the state gets its own copy.
void WaitUntil::await_suspend(Routine::Handle h) const { Suspend(h, RoutineState::Wait::Until).until = condition; }

}  // namespace vorin
