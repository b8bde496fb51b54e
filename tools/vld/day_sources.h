// What the archive's other tables tell about the aircraft of a day: the aircraft database
// (icao24 to type code, operator and registration), the flight list (type code and
// registration of each flight), and the recorder's aircraft_map.txt (type code to model).
#pragma once
#include <map>
#include <set>
#include <string>

namespace vld {

struct AircraftFacts {
    std::string type_code, operator_code, registration;
};

// The database rows of the addresses asked for (the keys of facts), filled in place.
void ReadAircraftDatabase(const std::string &path, std::map<std::string, AircraftFacts> &facts);

struct ListedFlight {
    std::string type_code, registration;
    double first_seen, last_seen;
};
// The flight list's flights of the addresses asked for, by icao24.
std::multimap<std::string, ListedFlight> ReadFlightList(const std::string &path, const std::set<std::string> &icao24s);

// "TYPE path" lines, the path relative to the simulator's folder; lines holding ";" are comments.
std::map<std::string, std::string> ReadModelMap(const std::string &path);

}  // namespace vld
