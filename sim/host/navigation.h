// The navigation database: the airports of the simulator root's airports.csv, then the other
// aids of its navaids.csv, like-typed aids next to each other.
#pragma once
#include <XPLMNavigation.h>

#include <string>
#include <vector>

namespace xpsim::navigation {

struct NavAid {
    XPLMNavType type;
    std::string id;
    std::string name;
    double latitude, longitude;  // degrees
    double elevation;            // metres MSL
    int frequency;               // nav.dat units (NDB kHz, the others MHz x 100); 0 for none
};

// Replaces the database with the airports and the other aids of two CSV files; a missing file
// (or an empty path) adds nothing. resetHost() loads <root>airports.csv and <root>navaids.csv.
//
// airports.csv, one airport a line:  identifier,name,latitude,longitude,elevation
// navaids.csv, one aid a line:        type,identifier,name,latitude,longitude,elevation,frequency
// type is one of NDB, VOR, ILS, LOC, GS, OM, MM, IM, FIX, DME, TACAN; latitude and longitude
// in decimal degrees (north and east positive), elevation in metres MSL, frequency as nav.dat
// has it. Blank lines and lines starting with '#' are skipped, and so is a first line that is a
// header (its latitude is not a number). A name may itself hold commas: the fields after it are
// the numbers. Other lines that do not read are reported on stderr and skipped.
void load(const std::string &airportsPath, const std::string &navaidsPath);
const std::vector<NavAid> &database();

}  // namespace xpsim::navigation
