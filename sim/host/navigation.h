// The navigation database: the airports of the simulator root's airports.csv.
#pragma once
#include <string>
#include <vector>

namespace xpsim::navigation {

struct Airport {
    std::string id;
    std::string name;
    double latitude, longitude;  // degrees
    double elevation;            // metres MSL
};

// Replaces the database with the airports of a CSV file; a missing file (or an empty path)
// leaves it empty. resetHost() loads <root>airports.csv.
//
// Format, one airport a line:  identifier,name,latitude,longitude,elevation
// latitude and longitude in decimal degrees (north and east positive), elevation in metres MSL.
// Blank lines and lines starting with '#' are skipped, and so is a first line that is a header
// (its latitude is not a number). A name may itself hold commas: the last three fields are the
// numbers. Other lines that do not read are reported on stderr and skipped.
void load(const std::string &path);
const std::vector<Airport> &airports();

}  // namespace xpsim::navigation
