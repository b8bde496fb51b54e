// The names of recordings: "REC_<airport>_<UTC yyyymmdd_hhmmss>", then "_<target>" for a
// traffic track, ".vld" for tracks and ".vls" for the set.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

// The identifier of the airport nearest to the position, or "XXXX" when there is none.
std::string NearestAirportId(double latitude, double longitude);
std::string RecordingStem(const std::string &airport_id, std::time_t utc);
// The flight id when it has a character that a file name can carry safely, else the mode S
// address as six hexadecimal digits, else (no address) "TCAS" and the target's place in the
// arrays. Only letters, digits and '-' are kept of a flight id.
std::string TargetName(const char *flight_id, size_t flight_id_size, int32_t mode_s, int32_t target);
// folder + stem + extension, or with "_2", "_3", ... before the extension while that name is taken.
std::string FreePath(const std::string &folder, const std::string &stem, const char *extension);
