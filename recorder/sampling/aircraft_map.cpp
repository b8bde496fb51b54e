/*
 * Keeps a map from type to model path, filled line by line from a text file and then asked by
 * exact, case-sensitive type. Loading clears the map first, and a malformed line is logged and
 * skipped without stopping the rest.
 */
#include "recorder/sampling/aircraft_map.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "config/log.h"
#include "config/settings_grammar.h"
#include "platform/files.h"
#include "tracks/track_format.h"

namespace {

std::map<std::string, std::string> models_by_type;

void LogLine(const char *format, int number, const char *text) {
    char line[kLogMessageMax + 1];
    std::snprintf(line, sizeof line, format, number, text);
    LogAtLevel(line, 1);
}

}  // namespace

void LoadAircraftMap(const char *folder) {
    models_by_type.clear();
    const std::string path = std::string(folder) + "aircraft_map.txt";
    FILE *file = OpenRegularFile(path.c_str(), "r");
    if (file == nullptr) return;
    char line[kSettingsTextSize * 2];
    for (int number = 1; ReadSettingsLine(line, sizeof line, file) != nullptr; ++number) {
        line[std::strcspn(line, "\r\n")] = '\0';
        // A semicolon drops the whole line wherever it stands, so a path cannot contain one.
        if (std::strchr(line, ';') != nullptr || line[std::strspn(line, " \t")] == '\0') continue;
        const char *type = line + std::strspn(line, " \t");
        const size_t type_length = std::strcspn(type, " \t");
        const char *model = type + type_length;
        // The model is the rest of the line, spaces included: "B738 My Planes/a.acf" gives type
        // "B738" and path "My Planes/a.acf".
        model += std::strspn(model, " \t");
        if (*model == '\0' || type_length > 7 || std::strlen(model) >= static_cast<size_t>(kAircraftPathSize)) {
            LogLine("aircraft_map.txt line %d ignored: %.400s", number, line);
            continue;
        }
        // A type named twice keeps its later line.
        models_by_type[std::string(type, type_length)] = model;
    }
    std::fclose(file);
    LogLine("aircraft_map.txt maps %d types%s", static_cast<int>(models_by_type.size()), "");
}

const char *MappedAircraftPath(const char *icao_type) {
    const auto it = models_by_type.find(icao_type);
    // The pointer holds until the next LoadAircraftMap, which frees the strings.
    return it == models_by_type.end() ? nullptr : it->second.c_str();
}
