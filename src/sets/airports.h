// The airports that have set files, and the one nearest the user's aircraft.
#pragma once

// Lists the airports with a set file in the folder.
void BuildAirportFilterList(const char *folder);
// Forgets the current airport's identifier and name, so the next automatic load starts afresh.
void ClearCurrentAirport();
