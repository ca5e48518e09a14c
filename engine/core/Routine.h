#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine;

// What a suspended routine waits for before its next step.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0;
    std::function<bool()> condition;
    uint64_t child = 0;
};

// A timed routine: a coroutine owned by a component. `co_await` one of the waits below; the scheduler
// resumes it on a later frame. The first step runs inside the call that starts it.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr exception;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
        // A finished routine's frame is kept for the next one of its size, so starting routines allocates
        // nothing once as many of that size have run at once (a few of each size are made at the first).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a routine inside another runs it as a child; the parent goes on when it has finished.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Wait this many seconds of game time (frozen while the time scale is 0).
detail::WaitAwaiter WaitForSeconds(float seconds);
// Wait this many seconds of real time.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Wait for the next frame.
detail::WaitAwaiter NextFrame();
// Wait until the condition holds, tested once a frame.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace engine
