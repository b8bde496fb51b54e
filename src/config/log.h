// The plug-in's log file in its own folder, and the debugger output.
#pragma once
#include <cstdint>

// Longest message a log line holds: the line feed and terminating zero fill a 512-byte line.
inline constexpr int kLogMessageMax = 510;

// Empties the log file.
void StartLog();
// Writes the message to the debugger output and the log file, whatever the settings say.
void LogAlways(const char *message);
// Writes the message when level is at or below DebugLoggingLevel; LogFile and DebugView decide
// whether it goes to the file and the debugger output.
void LogAtLevel(const char *message, int32_t level);
