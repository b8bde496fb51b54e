// A module's settings as one table: each row names a key of the settings file, the member
// its value goes to, the value's default and limits, and how the echo in the log shows it.
// Reading, the defaults and the echo all follow the table.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <type_traits>
#include <variant>

#include "config/bounded_text.h"
#include "config/log.h"
#include "config/number_text.h"
#include "config/settings_grammar.h"

// The numbers a setting takes. One below its floor, not a number, or infinite while the
// setting has no maximum, becomes the row's fallback.
enum class SettingFloor { kAny, kNotZero, kAboveZero, kNotNegative };

// A key that is no longer read: its line is logged and otherwise skipped.
struct DeprecatedSetting {};

template <typename Settings>
struct SettingRow {
    using Field = std::variant<int32_t Settings::*, float Settings::*, char (Settings::*)[kSettingsTextSize],
                               DeprecatedSetting>;
    const char *key;
    Field field;
    double initial = 0.0;
    SettingFloor floor = SettingFloor::kAny;
    double fallback = 0.0;
    // Above it (0: no maximum) the value is cut to it, with the two lines that say so.
    double maximum = 0.0;
    // The value's printf format in the echo (nullptr: not echoed), and the name the echo gives
    // it when that is not the key.
    const char *echo = nullptr;
    const char *echo_name = nullptr;
};

// The DEBUG section, the same for every module: where its log lines go.
template <typename Settings>
inline constexpr SettingRow<Settings> kDebugSettingRows[] = {
    {.key = "LogFile", .field = &Settings::LogFile, .echo = "%d",
     .echo_name = "DebugLogEnabled"},
    {.key = "DebugLoggingLevel", .field = &Settings::DebugLoggingLevel,
     .initial = 2, .floor = SettingFloor::kNotNegative, .echo = "%d"},
    {.key = "DebugView", .field = &Settings::DebugView},
    {.key = "DebugViewLevel", .field = &Settings::DebugViewLevel,
     .floor = SettingFloor::kNotNegative},
};

// The value brought inside the row's limits; cutting it to the maximum is logged.
double CheckedSetting(double value, const char *key, SettingFloor floor, double fallback, double maximum);

// Applies the entry by the row of its key among the rows of its section; 0 when applied, else
// unknown_key_code (the key logged).
template <typename Settings>
int ApplySettingsEntry(std::span<const SettingRow<Settings>> rows, const SettingsEntry &entry, Settings &settings,
                       int unknown_key_code) {
    for (const SettingRow<Settings> &row : rows) {
        if (!IsSettingsKey(entry, row.key)) continue;
        const auto checked = [&row, &entry](double value) {
            return CheckedSetting(value, entry.key, row.floor, row.fallback, row.maximum);
        };
        std::visit(
            [&](auto field) {
                using Field = decltype(field);
                if constexpr (std::is_same_v<Field, int32_t Settings::*>) {
                    settings.*field = static_cast<int32_t>(checked(TextToInt(entry.value)));
                } else if constexpr (std::is_same_v<Field, float Settings::*>) {
                    settings.*field = static_cast<float>(checked(TextToFloat(entry.value)));
                } else if constexpr (std::is_same_v<Field, DeprecatedSetting>) {
                    LogSettingsComplaint(entry.key, "is a deprecated field");
                    LogAlways("Please remove it from the INI file");
                } else {
                    CopyBounded(settings.*field, SettingsText(entry));
                }
            },
            row.field);
        return 0;
    }
    return RejectSettingsKey(entry, unknown_key_code);
}

template <typename Settings>
void SetSettingDefaults(std::span<const SettingRow<Settings>> rows, Settings &settings) {
    for (const SettingRow<Settings> &row : rows) {
        std::visit(
            [&](auto field) {
                using Field = decltype(field);
                if constexpr (std::is_same_v<Field, int32_t Settings::*>) {
                    settings.*field = static_cast<int32_t>(row.initial);
                } else if constexpr (std::is_same_v<Field, float Settings::*>) {
                    settings.*field = static_cast<float>(row.initial);
                } else if constexpr (std::is_same_v<Field, char (Settings::*)[kSettingsTextSize]>) {
                    (settings.*field)[0] = '\0';
                }
            },
            row.field);
    }
}

// "<name> = <value>" for every echoed row, in the table's order, whatever the log level.
template <typename Settings>
void EchoSettingRows(std::span<const SettingRow<Settings>> rows, const Settings &settings) {
    for (const SettingRow<Settings> &row : rows) {
        if (row.echo == nullptr) continue;
        char value[kSettingsTextSize + 64] = "";
        std::visit(
            [&](auto field) {
                using Field = decltype(field);
                if constexpr (std::is_same_v<Field, int32_t Settings::*>) {
                    std::snprintf(value, sizeof value, row.echo, settings.*field);
                } else if constexpr (std::is_same_v<Field, float Settings::*>) {
                    std::snprintf(value, sizeof value, row.echo, static_cast<double>(settings.*field));
                } else if constexpr (std::is_same_v<Field, char (Settings::*)[kSettingsTextSize]>) {
                    std::snprintf(value, sizeof value, row.echo, settings.*field);
                }
            },
            row.field);
        LogAlwaysFormatted("%s = %s", row.echo_name != nullptr ? row.echo_name : row.key, value);
    }
}
