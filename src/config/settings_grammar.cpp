/*
 * Reads a settings file in two passes. ParseSettingsPath first files the key lines into a table,
 * each with the section in force, and closes the file; ApplyEntries then hands the rows in file
 * order to the rule for their section. The table and the record of dropped lines are static and
 * overwritten by each reading, so readings must not overlap and a rule must not start another.
 * LoadSettingsFile wraps this with the log lines.
 */
#include "config/settings_grammar.h"

#include <cstddef>
#include <cstring>

#include "config/log.h"
#include "config/number_text.h"
#include "platform/files.h"

namespace {

constexpr int kLineBufferSize = 256;
constexpr int kMaxEntries = 1024;

SettingsEntry settings_entries[kMaxEntries];

// Key lines beyond the table of the latest reading.
struct DroppedLines {
    int count;
    int first_line;
} dropped_lines;

// Copies length characters (none when length is below 1), cut to the buffer.
void CopyText(char (&out)[kSettingsTextSize], const char *begin, ptrdiff_t length) {
    if (length < 0) length = 0;
    if (length >= kSettingsTextSize) length = kSettingsTextSize - 1;
    std::memcpy(out, begin, static_cast<size_t>(length));
    out[length] = '\0';
}

// Strips the line end and files a section or key line into the table. Returns false once the
// table is full: further key lines cannot be kept.
bool ReadLineIntoTable(char *line, char (&section)[kSettingsTextSize], int &count) {
    size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\r') line[--length] = '\0';
    if (length > 0 && line[length - 1] == '\n') line[--length] = '\0';
    // A ";" anywhere drops the entire line, not just the text after it.
    if (std::strchr(line, ';') != nullptr) return true;
    // The name stays in the caller's buffer and is copied into each key line until the next
    // section line replaces it.
    if (const char *close = std::strrchr(line, ']')) {
        // The first character is dropped whatever it is; "]" alone names an empty section.
        CopyText(section, line + 1, close - line - 1);
        return true;
    }
    const char *equals = std::strrchr(line, '=');
    if (equals == nullptr) return true;
    // Comments, section lines and lines without "=" were answered above even with a full table, so
    // they are not counted as dropped.
    if (count == kMaxEntries) return false;
    SettingsEntry &entry = settings_entries[count++];
    CopyText(entry.section, section, static_cast<ptrdiff_t>(std::strlen(section)));
    // The blank before "=" belongs to the syntax; "=5" gives an empty key.
    CopyText(entry.key, line, equals - line - 1);
    // "FrameRate = 30" gives the key "FrameRate" and the value " 30"; the blank after "=" is kept
    // for the value's readers to skip.
    CopyText(entry.value, equals + 1, line + length - equals - 1);
    return true;
}

int ApplyEntries(int count, SettingsRule config_rule, SettingsRule debug_rule) {
    for (int i = 0; i < count; ++i) {
        const SettingsEntry &entry = settings_entries[i];
        if (entry.section[0] == '\0') return kSettingsApplied;
        int code;
        if (std::strcmp(entry.section, "CONFIG") == 0) {
            code = config_rule(entry);
        } else if (std::strcmp(entry.section, "DEBUG") == 0) {
            code = debug_rule(entry);
        } else {
            LogSettingsComplaint(entry.section, "is an invalid section name");
            return kSettingsBadSection;
        }
        // Rules answer 0 for success, but as a parse result 0 is kSettingsNoFile; hence the
        // separate kSettingsApplied of -1.
        if (code != 0) return code;
    }
    return kSettingsApplied;
}

}  // namespace

void LogSettingsComplaint(const char *name, const char *complaint) {
    LogAlwaysFormatted("%.255s %.255s", name, complaint);
}

int RejectSettingsKey(const SettingsEntry &entry, int code) {
    LogSettingsComplaint(entry.key, "is an invalid field");
    return code;
}

void LogSettingsMaximum(const char *key, int maximum) {
    LogAlwaysFormatted("Maximum setting for %.255s is %d", key, maximum);
    LogAlwaysFormatted("%.255s has been set to %d", key, maximum);
}

int32_t SettingsInt(const SettingsEntry &entry) { return TextToInt(entry.value); }

const char *SettingsText(const SettingsEntry &entry) {
    const char *text = entry.value;
    while (*text == ' ') ++text;
    return text;
}

bool IsSettingsKey(const SettingsEntry &entry, const char *key) { return std::strcmp(entry.key, key) == 0; }

char *ReadSettingsLine(char *buffer, int size, FILE *file) {
    int stored = 0;
    // Leaves room for the terminating zero; a longer line is returned in pieces by successive
    // calls.
    while (stored < size - 1) {
        const int c = std::fgetc(file);
        if (c == EOF) break;
        buffer[stored++] = static_cast<char>(c);
        if (c == '\r' || c == '\n') {
            // A line end of two characters counts as one.
            const int partner = c == '\r' ? '\n' : '\r';
            // Reading "\r\n" consumes both but stores only the first; any other character goes
            // back to begin the next line. Two "\n" in a row therefore remain two line ends.
            const int next = std::fgetc(file);
            if (next != partner && next != EOF) std::ungetc(next, file);
            break;
        }
    }
    if (size > 0) buffer[stored] = '\0';
    // A last line without a line end is still returned, and the next call gives nullptr. A read
    // error discards the partial line.
    if (stored == 0 || std::ferror(file)) return nullptr;
    return buffer;
}

int ParseSettingsPath(const char *path, SettingsRule config_rule, SettingsRule debug_rule) {
    FILE *file = OpenRegularFile(path, "r");
    if (file == nullptr) return kSettingsNoFile;

    std::memset(settings_entries, 0, sizeof settings_entries);
    char section[kSettingsTextSize] = {};
    char line[kLineBufferSize];
    int count = 0;
    dropped_lines = {};
    // A read error ends the reading as the end of the file does.
    for (int number = 1; ReadSettingsLine(line, sizeof line, file) != nullptr; ++number) {
        if (ReadLineIntoTable(line, section, count)) continue;
        if (dropped_lines.count++ == 0) dropped_lines.first_line = number;
    }
    std::fclose(file);
    const int code = ApplyEntries(count, config_rule, debug_rule);
    // An invalid section or key outranks dropped lines, which are reported only when the kept
    // entries raised no error.
    return code == kSettingsApplied && dropped_lines.count > 0 ? kSettingsTooManyLines : code;
}

bool LoadSettingsFile(const char *folder, const char *file_name, SettingsRule config_rule, SettingsRule debug_rule) {
    LogAlwaysFormatted("Parsing %s file", file_name);
    char path[kSettingsTextSize * 2];
    // snprintf returns the length it wanted, so 512 or more means the path was cut. Such a path is
    // not opened but reported as a missing file.
    const int length = std::snprintf(path, sizeof path, "%s%s", folder, file_name);
    const int code = length > 0 && length < static_cast<int>(sizeof path)
                         ? ParseSettingsPath(path, config_rule, debug_rule)
                         : static_cast<int>(kSettingsNoFile);
    switch (code) {
    case kSettingsNoFile: LogAlwaysFormatted("No %s file found.", file_name); break;
    case kSettingsBadSection: LogAlways("Parse Error in Section Name"); break;
    case kSettingsBadConfigKey: LogAlways("Parse Error in Config data"); break;
    case kSettingsBadDebugKey: LogAlways("Parse Error in Debug data"); break;
    case kSettingsTooManyLines:
        LogAlwaysFormatted("%s holds more than %d settings: %d lines from line %d on were not read", file_name,
                           kMaxEntries, dropped_lines.count, dropped_lines.first_line);
        break;
    default: LogAlwaysFormatted("Parsing of %s file successful", file_name); break;
    }
    // False also after a full table, although the entries that were kept are then in effect.
    return code == kSettingsApplied;
}
