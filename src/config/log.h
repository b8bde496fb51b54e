// A module's log file in its own folder, and the debugger output.
#pragma once
#include <cstdint>

// Longest message a log line holds: the line feed and terminating zero fill a 512-byte line.
inline constexpr int kLogMessageMax = 510;

// Whose log it is and which lines pass, from the module's own folder and the DEBUG section of
// its settings.
struct LogTarget {
    // The module's folder ending in a separator; when null or empty, the folder of that name
    // in Resources/plugins beneath the simulator root.
    const char *folder_path;
    const char *folder_name;
    const char *file_name;
    int32_t log_file, debug_view, debug_view_level, debug_logging_level;
};
using LogTargetSource = LogTarget (*)();
// The plug-in's log ("VolantraLog.txt" in its folder), the log of every program built on the
// engine unless it names its own.
LogTarget PluginLogTarget();
// A module with a log of its own names it before its first line (the recorder).
void UseLogTarget(LogTargetSource source);

// Empties the log file.
void StartLog();
// Writes the message to the debugger output and the log file, whatever the settings say.
void LogAlways(const char *message);
// Writes the message when level is at or below DebugLoggingLevel; LogFile and DebugView decide
// whether it goes to the file and the debugger output.
void LogAtLevel(const char *message, int32_t level);

// The same for a printf-style message, formatted only when it will be written and cut at
// kLogMessageMax characters; the compiler checks the arguments against the format.
void LogAlwaysFormatted(const char *format, ...) __attribute__((format(printf, 1, 2)));
void LogFormatted(int32_t level, const char *format, ...) __attribute__((format(printf, 2, 3)));
