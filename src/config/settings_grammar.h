// The strict grammar of the settings files, shared by every module of the product: sections
// CONFIG and DEBUG, "Key = Value" lines, comments with ";", reading stopped at the first invalid
// section or key. Each module brings the rules for its own keys.
#pragma once
#include <cstdint>
#include <cstdio>

inline constexpr int kSettingsTextSize = 256;

struct SettingsEntry {
    char section[kSettingsTextSize];
    char key[kSettingsTextSize];
    char value[kSettingsTextSize];
};

// Result codes of reading a settings file.
enum SettingsParseResult : int {
    kSettingsNoFile = 0,
    kSettingsBadSection = 1,
    kSettingsBadConfigKey = 2,
    kSettingsBadDebugKey = 3,
    kSettingsTooManyLines = 4,  // the table was full: the key lines after it were dropped
    kSettingsApplied = -1,
};

// Applies one entry of its section; 0 when applied, else the parse code of the entry.
using SettingsRule = int (*)(const SettingsEntry &entry);

// Reads the file at path and applies its CONFIG and DEBUG entries with the rules, up to the
// first invalid section or key.
int ParseSettingsPath(const char *path, SettingsRule config_rule, SettingsRule debug_rule);
// ParseSettingsPath on folder (ending in a separator) and file_name, with the parsing line
// and the outcome in the log; true when the whole file was applied.
bool LoadSettingsFile(const char *folder, const char *file_name, SettingsRule config_rule, SettingsRule debug_rule);
// One line of at most size - 1 characters with its end character; nullptr at the end of the
// file (or a read error) before any character.
char *ReadSettingsLine(char *buffer, int size, FILE *file);

// The name followed by its complaint, written with LogAlways.
void LogSettingsComplaint(const char *name, const char *complaint);
// An unknown key of the section: logged; answers the section's parse code.
int RejectSettingsKey(const SettingsEntry &entry, int code);
// The two lines that tell a value above its maximum was cut to it.
void LogSettingsMaximum(const char *key, int maximum);
// The entry's value as an integer (blanks first, text after the number ignored).
int32_t SettingsInt(const SettingsEntry &entry);
// The entry's value after the blanks at its start.
const char *SettingsText(const SettingsEntry &entry);
bool IsSettingsKey(const SettingsEntry &entry, const char *key);
