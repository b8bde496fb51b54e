// Every call from the simulator runs guarded, in every module of the product: an exception
// thrown inside never reaches the simulator. The module's report logs it on one line and
// brings the module to a safe state; the simulator gets a safe answer.
#pragma once
#include <algorithm>
#include <cstddef>
#include <exception>
#include <type_traits>

// What a module does with a fault in `where`; throws nothing.
using FaultReport = void (*)(const char *where, const char *what) noexcept;

// Runs the action; false after a fault it threw, which went to report.
template <typename Action>
bool RunGuarded(const char *where, Action &&action, FaultReport report) noexcept {
    try {
        action();
        return true;
    } catch (const std::exception &fault) {
        report(where, fault.what());
    } catch (...) {
        report(where, "unknown exception");
    }
    return false;
}

// The callback's name as a template argument, for the log line.
template <size_t N>
struct CallbackName {
    char text[N];
    constexpr CallbackName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

template <FaultReport Report, CallbackName Name, auto Callback, auto Safe, typename Signature = decltype(Callback)>
struct GuardedCallback;

template <FaultReport Report, CallbackName Name, auto Callback, auto Safe, typename Result, typename... Args>
struct GuardedCallback<Report, Name, Callback, Safe, Result (*)(Args...)> {
    static Result Call(Args... args) noexcept {
        if constexpr (std::is_void_v<Result>) {
            RunGuarded(Name.text, [&] { Callback(args...); }, Report);
        } else {
            Result result = static_cast<Result>(Safe);
            RunGuarded(Name.text, [&] { result = Callback(args...); }, Report);
            return result;
        }
    }
};

// The guarded form of a callback, answering Safe after a fault: one function, so that what
// gets registered is also what gets unregistered. Safe is a whole number, converted to the
// result: Clang (which builds the fuzz targets) takes no floating-point template argument.
template <FaultReport Report, CallbackName Name, auto Callback, auto Safe = 0>
    requires(!std::is_floating_point_v<decltype(Safe)>)
inline constexpr auto GuardWith = &GuardedCallback<Report, Name, Callback, Safe>::Call;
