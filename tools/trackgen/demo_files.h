// The demo root's files: track data files, airport sets, the settings file, model files.
#pragma once
#include <filesystem>
#include <vector>

#include "demo_flights.h"

// The playback tick rate of the demo settings; the flights carry one record per tick.
inline constexpr double kDemoFrameRate = 10.0;

void WriteTrackFile(const std::filesystem::path &path, const Airport &airport, const RecordingFrame &recording,
                    const Flight &flight);
// The airport's set: its flights in slots 1.., looping, each at the frame it was saved at.
void WriteAirportSet(const std::filesystem::path &path, const std::vector<Flight> &flights);
void WriteSettingsFile(const std::filesystem::path &path, const char *default_set);
void WriteModelFile(const std::filesystem::path &path, const AircraftType &type);
