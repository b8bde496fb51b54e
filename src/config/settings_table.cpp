/*
 * Brings a number read from a settings file inside its row's floor and maximum.
 */
#include "config/settings_table.h"

namespace {

bool AboveFloor(double value, SettingFloor floor) {
    switch (floor) {
    case SettingFloor::kAny: return true;
    case SettingFloor::kNotZero: return value != 0.0;
    case SettingFloor::kAboveZero: return value > 0.0;
    case SettingFloor::kNotNegative: return value >= 0.0;
    }
    return true;
}

}  // namespace

double CheckedSetting(double value, const char *key, SettingFloor floor, double fallback, double maximum) {
    // Not a number needs its own test, since kAny lets it through.
    if (std::isnan(value) || !AboveFloor(value, floor)) return fallback;
    if (maximum != 0.0 && value > maximum) {
        LogSettingsMaximum(key, static_cast<int>(maximum));
        return maximum;
    }
    // Positive infinity gets here only without a maximum.
    return std::isinf(value) ? fallback : value;
}
