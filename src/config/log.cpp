#include "config/log.h"

#include <XPLMUtilities.h>

#include <cstdio>
#include <cstring>

#include "config/plugin_state.h"
#include "config/settings.h"
#include "platform/files.h"

namespace {

constexpr int kLineSize = 512;

// In the plug-in folder; before start has found it, where the fixed folder name puts it.
// Rebuilt on every call so that the log follows the host's separator; false when the path
// does not fit its buffer.
bool BuildLogPath(char (&path)[kLineSize]) {
    char folder[kPluginFolderPathSize];
    if (plugin_folder_path[0] != '\0') {
        std::snprintf(folder, sizeof folder, "%s", plugin_folder_path);
    } else {
        char root[kLineSize] = {};
        XPLMGetSystemPath(root);
        root[kLineSize - 1] = '\0';
        ComposePluginFolderPath(folder, sizeof folder, root, XPLMGetDirectorySeparator());
    }
    const int length = std::snprintf(path, sizeof path, "%sVolantraLog.txt", folder);
    return length > 0 && length < kLineSize;
}

// The message, cut at kLogMessageMax characters, followed by a line feed.
void MakeLine(const char *message, char (&line)[kLineSize]) {
    std::snprintf(line, sizeof line, "%.*s\n", kLogMessageMax, message != nullptr ? message : "");
}

void AppendToLogFile(const char *line) {
    char path[kLineSize];
    if (!BuildLogPath(path)) return;
    FILE *file = std::fopen(path, "at");
    if (file == nullptr) return;
    std::fputs(line, file);
    std::fclose(file);
}

}  // namespace

void StartLog() {
    char path[kLineSize];
    if (!BuildLogPath(path)) return;
    FILE *file = std::fopen(path, "wt");
    if (file != nullptr) std::fclose(file);
}

void LogAlways(const char *message) {
    char line[kLineSize];
    MakeLine(message, line);
    WriteDebuggerOutput(line);
    AppendToLogFile(line);
}

void LogAtLevel(const char *message, int32_t level) {
    if (settings.DebugLoggingLevel == 0) return;
    if (level > settings.DebugLoggingLevel) return;
    char line[kLineSize];
    MakeLine(message, line);
    if (settings.DebugView != 0 && settings.DebugViewLevel != 0) WriteDebuggerOutput(line);
    if (settings.LogFile == 0) return;
    AppendToLogFile(line);
}
