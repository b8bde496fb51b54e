// Every call from the simulator runs through Guard: an exception thrown inside never reaches
// the simulator; it is logged on one line, playback stops and the simulator gets a safe answer.
#pragma once
#include <algorithm>
#include <cstddef>
#include <exception>
#include <type_traits>

// Logs "<where>: <what>" at level 1 and stops playback; throws nothing.
void ReportFault(const char *where, const char *what) noexcept;

// The callback's name as a template argument, for the log line.
template <size_t N>
struct CallbackName {
    char text[N];
    constexpr CallbackName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

template <CallbackName Name, auto Callback, auto Safe, typename Signature = decltype(Callback)>
struct GuardedCallback;

template <CallbackName Name, auto Callback, auto Safe, typename Result, typename... Args>
struct GuardedCallback<Name, Callback, Safe, Result (*)(Args...)> {
    static Result Call(Args... args) noexcept {
        try {
            return Callback(args...);
        } catch (const std::exception &fault) {
            ReportFault(Name.text, fault.what());
        } catch (...) {
            ReportFault(Name.text, "unknown exception");
        }
        if constexpr (!std::is_void_v<Result>) return static_cast<Result>(Safe);
    }
};

// The guarded form of a callback, answering Safe after a fault: Guard<"PlaybackClock",
// PlaybackClock, 1> is what gets registered (and unregistered: it is one function). Safe is a
// whole number, converted to the result: Clang (which builds the fuzz targets) takes no
// floating-point template argument.
template <CallbackName Name, auto Callback, auto Safe = 0>
    requires(!std::is_floating_point_v<decltype(Safe)>)
inline constexpr auto Guard = &GuardedCallback<Name, Callback, Safe>::Call;
