#include "sets/airports.h"

// No airport search yet: nothing is listed and no airport is current.

void BuildAirportFilterList(const char *) {}

void ClearCurrentAirport() {}
