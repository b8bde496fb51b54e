/*
 * Keeps bulky or unfinished output out of the way until it is wanted. FlightSpill puts the fixes
 * of flights in a binary file and remembers only where each list lies. Staging offers a temporary
 * folder whose files commit moves to their destination; its destructor removes the folder and,
 * without a completed commit, the files already moved.
 */
#include "day_output.h"

#include <random>

#include "cli.h"

namespace vld {

namespace fs = std::filesystem;

FlightSpill::FlightSpill(const fs::path &path) : file_(std::fopen(path.string().c_str(), "w+b")) {
    if (file_ == nullptr) throw InputError(path.string() + ": cannot be written (no such folder, or no permission)");
}

FlightSpill::~FlightSpill() { std::fclose(file_); }

// The offset is wherever the file stands, and get moves that, so all flights must be put before
// the first is read back.
void FlightSpill::put(const DayFlight &flight) {
    const long offset = std::ftell(file_);
    if (std::fwrite(flight.fixes.data(), sizeof(DayFix), flight.fixes.size(), file_) != flight.fixes.size())
        throw InputError("the temporary file of flights cannot be written (disk full?)");
    entries_.push_back({flight.icao24, flight.callsign, offset, flight.fixes.size()});
}

std::vector<DayFix> FlightSpill::get(const Entry &entry) {
    std::vector<DayFix> fixes(entry.count);
    if (std::fseek(file_, entry.offset, SEEK_SET) != 0 ||
        std::fread(fixes.data(), sizeof(DayFix), entry.count, file_) != entry.count)
        throw InputError("the temporary file of flights cannot be read back");
    return fixes;
}

Staging::Staging(const fs::path &folder) : folder_(folder) {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const fs::path candidate = folder / (".vld-day-" + std::to_string(random() % 1000000000u));
        std::error_code error;
        // A name already taken gives false, and another number is tried.
        if (fs::create_directory(candidate, error)) path_ = candidate;
    }
    if (path_.empty()) throw InputError(folder.string() + ": cannot be written (no such folder, or no permission)");
}

Staging::~Staging() {
    std::error_code error;
    fs::remove_all(path_, error);
    if (!committed_)
        for (const fs::path &moved : moved_) fs::remove(moved, error);
}

void Staging::commit(const std::vector<std::string> &names) {
    for (const std::string &name : names) {
        std::error_code error;
        // The temporary folder lies inside the destination, so a move is normally a plain rename
        // within one file system.
        fs::rename(path_ / name, folder_ / name, error);
        if (error) throw InputError((folder_ / name).string() + ": cannot be written: " + error.message());
        moved_.push_back(folder_ / name);
    }
    committed_ = true;
}

}  // namespace vld
