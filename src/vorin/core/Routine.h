#pragma once
// Routines: C++20 coroutines a component starts for timed sequences.
//
//   Routine Blink() { for (;;) { lamp->SetActive(!lamp->activeSelf()); co_await WaitForSeconds(0.5f); } }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first co_await, then resumes after the frame's Update pass
// when what it waits for has come. Its owner component holds it: destroying or deactivating the
// owner's object stops it (its frame is freed and its locals destroyed).
#include <coroutine>
#include <functional>
#include <memory>

namespace vorin {

class Component;

// Shared between a routine and anyone waiting for it to finish.
struct RoutineState {
    enum class Wait { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Routine };
    Wait wait = Wait::None;
    double resumeAt = 0;        // game or real time, by wait kind
    long long resumeFrame = 0;  // NextFrame: the frame count at which it may resume
    std::function<bool()> until;
    std::shared_ptr<RoutineState> child;
    bool done = false;
    bool running = false;
    bool cancelled = false;
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives the coroutine away (to the scheduler). The Routine is empty afterwards.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // co_await another routine: it starts at once, owned by the same component, and the caller
    // resumes after it finishes.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle waiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Handle to a started routine, for StopCoroutine.
struct RoutineHandle {
    std::weak_ptr<RoutineState> state;
    bool running() const {
        auto s = state.lock();
        return s && !s->done && !s->cancelled;
    }
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering and the GUI pass.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace vorin
