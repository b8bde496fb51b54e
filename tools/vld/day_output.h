// Where vld day keeps its work until it is whole: the closed flights on disk until the end
// of the input, and the output files in a folder of their own until every one is written.
#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "day_flights.h"

namespace vld {

// Closed flights wait on disk for the end of the input, which may still tell the field's
// elevation: memory holds only the flights open at once.
class FlightSpill {
public:
    explicit FlightSpill(const std::filesystem::path &path);
    ~FlightSpill();
    FlightSpill(const FlightSpill &) = delete;
    FlightSpill &operator=(const FlightSpill &) = delete;

    struct Entry {
        std::string icao24, callsign;
        long offset;
        size_t count;
    };
    void put(const DayFlight &flight);
    std::vector<DayFix> get(const Entry &entry);
    const std::vector<Entry> &entries() const { return entries_; }

private:
    FILE *file_;
    std::vector<Entry> entries_;
};

// The output's files come into being in a folder of their own inside the output folder and
// move into place only when every one is whole; a failure leaves the folder as it was.
class Staging {
public:
    explicit Staging(const std::filesystem::path &folder);
    ~Staging();
    Staging(const Staging &) = delete;
    Staging &operator=(const Staging &) = delete;

    std::filesystem::path file(const std::string &name) const { return path_ / name; }
    // Moves the named files into the folder in their order: the one that lists the others last.
    void commit(const std::vector<std::string> &names);

private:
    std::filesystem::path folder_, path_;
    std::vector<std::filesystem::path> moved_;
    bool committed_ = false;
};

}  // namespace vld
