#include "config/log.h"

#include <XPLMUtilities.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace {

constexpr int kLineSize = 512;

LogTargetSource log_target = PluginLogTarget;

// In the plug-in folder; before start has found it, where the fixed folder name puts it.
// Rebuilt on every call so that the log follows the host's separator; false when the path
// does not fit its buffer.
bool BuildLogPath(const LogTarget &target, char (&path)[kLineSize]) {
    int length;
    if (target.folder_path != nullptr && target.folder_path[0] != '\0') {
        length = std::snprintf(path, sizeof path, "%s%s", target.folder_path, target.file_name);
    } else {
        char root[kLineSize] = {};
        XPLMGetSystemPath(root);
        root[kLineSize - 1] = '\0';
        const char *sep = XPLMGetDirectorySeparator();
        length = std::snprintf(path, sizeof path, "%sResources%splugins%s%s%s%s", root, sep, sep, target.folder_name,
                               sep, target.file_name);
    }
    return length > 0 && length < kLineSize;
}

// The message, cut at kLogMessageMax characters, followed by a line feed.
void MakeLine(const char *message, char (&line)[kLineSize]) {
    std::snprintf(line, sizeof line, "%.*s\n", kLogMessageMax, message != nullptr ? message : "");
}

void AppendToLogFile(const LogTarget &target, const char *line) {
    char path[kLineSize];
    if (!BuildLogPath(target, path)) return;
    FILE *file = OpenFile(path, "at");
    if (file == nullptr) return;
    std::fputs(line, file);
    std::fclose(file);
}

// Whether a line of the level is written at all.
bool LevelLogged(const LogTarget &target, int32_t level) {
    return target.debug_logging_level != 0 && level <= target.debug_logging_level;
}

}  // namespace

void UseLogTarget(LogTargetSource source) { log_target = source; }

void StartLog() {
    char path[kLineSize];
    if (!BuildLogPath(log_target(), path)) return;
    FILE *file = OpenFile(path, "wt");
    if (file != nullptr) std::fclose(file);
}

void LogAlways(const char *message) {
    char line[kLineSize];
    MakeLine(message, line);
    WriteDebuggerOutput(line);
    AppendToLogFile(log_target(), line);
}

void LogAtLevel(const char *message, int32_t level) {
    const LogTarget target = log_target();
    if (!LevelLogged(target, level)) return;
    char line[kLineSize];
    MakeLine(message, line);
    if (target.debug_view != 0 && target.debug_view_level != 0) WriteDebuggerOutput(line);
    if (target.log_file == 0) return;
    AppendToLogFile(target, line);
}

void LogAlwaysFormatted(const char *format, ...) {
    char message[kLineSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    LogAlways(message);
}

void LogFormatted(int32_t level, const char *format, ...) {
    if (!LevelLogged(log_target(), level)) return;
    char message[kLineSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    LogAtLevel(message, level);
}
