// A CSV trace of the user's position and the multiplayer aircraft datarefs, one row a frame:
// frame, time, user_lat, user_lon, user_elev, user_x, user_y, user_z, user_psi, then for each
// plane N of 1 to 19 pN_x, pN_y, pN_z, pN_the, pN_psi, pN_phi, pN_gear (gear 0), pN_flaps and
// the lights pN_taxi, pN_landing, pN_beacon, pN_nav, pN_strobe.
#pragma once
#include <fstream>
#include <string>

namespace xpsim {

class Trace {
public:
    // Opens the file and writes the header line; false when it cannot be written.
    bool open(const std::string &path);
    void close();
    bool isOpen() const;
    // One row of the current dataref values, at the current frame and sim time.
    void writeRow();

    static constexpr int kMultiplayerAircraft = 19;

private:
    std::ofstream file_;
};

}  // namespace xpsim
