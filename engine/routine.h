#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine at frame
// boundaries. Write one as a member returning `Routine` and `co_await` one of the waits below;
// `co_await` another Routine to run it to its end first.
//
//     engine::Routine Blink() {
//         co_await engine::WaitForSeconds(0.5f);
//         visible = false;
//     }
//     ... StartRoutine(Blink());

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct Time;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // for the timed waits
    std::uint64_t frame = 0;          // frame in which the wait began
    std::uint64_t physicsStep = 0;    // physics step count when the wait began
    std::function<bool()> condition;  // for Until
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            if (Handle parent = h.promise().parent) return parent;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        const Time* time = nullptr;
        Handle child;   // the nested routine being awaited
        Handle parent;  // who awaits this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(m_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }

    // Awaiting a routine runs it (from now on, nested) and resumes the awaiter when it ends.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiter) {
        m_handle.promise().parent = awaiter;
        m_handle.promise().time = awaiter.promise().time;
        awaiter.promise().child = m_handle;
        return m_handle;
    }
    void await_resume();

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// The waits. Game seconds follow the time scale, real seconds do not.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
struct WaitForSeconds : WaitBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
struct WaitForSecondsRealtime : WaitBase {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};
struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct EndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct NextPhysicsStep : WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct WaitUntil : WaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Routine::Handle h) const;
};

}  // namespace engine
