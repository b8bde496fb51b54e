// A CSV trace of the user's position and the multiplayer aircraft datarefs, one row a frame.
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
