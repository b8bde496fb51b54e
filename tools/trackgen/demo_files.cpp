/*
 * Writes the demo's files: recorded tracks, airport sets, the settings and placeholder aircraft
 * models. Tracks and sets are raw memory images of the structs in the format headers, so those
 * layouts are the file format; the other two are plain text. Each writer opens its file through
 * OpenForWriting, which replaces an existing file and throws if it cannot be opened.
 */
#include "demo_files.h"

#include <cstring>
#include <fstream>
#include <iomanip>
#include <stdexcept>

#include "tracks/set_format.h"
#include "tracks/track_format.h"

namespace {


// Binary by default, so that no byte of a record is translated as a line ending. The folder has to
// exist already.
std::ofstream OpenForWriting(const std::filesystem::path &path, std::ios::openmode mode = std::ios::binary) {
    std::ofstream out(path, mode | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return out;
}

template <typename T>
void WriteRecord(std::ofstream &out, const T &record) {
    // T must be a plain struct without pointers, since its bytes go out as they lie in memory.
    out.write(reinterpret_cast<const char *>(&record), sizeof record);
}

FrameRecord ToRecord(const Airport &airport, const RecordingFrame &recording, const Sample &s) {
    FrameRecord r;
    // Fields not assigned below stay zero in the file.
    std::memset(&r, 0, sizeof r);
    // Has to come before recording.Local, which reads the latitude and longitude set here. That
    // call takes the height in metres, whereas the altitude field is in feet.
    airport.World(s.position, r.latitude, r.longitude);
    r.altitude = s.height * kFeetPerMetre;
    recording.Local(r.latitude, r.longitude, s.height, r.local_x, r.local_y, r.local_z);
    r.pitch = static_cast<float>(s.pitch);
    r.roll = static_cast<float>(s.roll);
    r.heading = static_cast<float>(s.heading);
    for (float &gear : r.landing_gear) gear = static_cast<float>(s.gear);
    r.flaps = static_cast<float>(s.flaps);
    r.speedbrake = static_cast<float>(s.speedbrake);
    r.elevator = static_cast<float>(s.elevator);
    r.aileron = static_cast<float>(s.aileron);
    r.rudder = static_cast<float>(s.rudder);
    r.taxi_lights = s.taxi_light;
    r.landing_lights = s.landing_light;
    r.elapsed_time = static_cast<float>(s.time);
    r.beacon_lights = 1;  // engines running throughout
    r.nav_lights = 1;
    r.strobe_lights = s.strobe_light;
    return r;
}

}  // namespace

void WriteTrackFile(const std::filesystem::path &path, const Airport &airport, const RecordingFrame &recording,
                    const Flight &flight) {
    const FileHeader header = NewTrackHeader(static_cast<float>(kDemoFrameRate), flight.type->model_path);

    std::ofstream out = OpenForWriting(path);
    WriteRecord(out, header);
    for (const Sample &s : flight.samples) WriteRecord(out, ToRecord(airport, recording, s));
}

// Saved while the tracks played from different points, so that they do not all start together.
void WriteAirportSet(const std::filesystem::path &path, const std::vector<Flight> &flights) {
    // Entry 0 stays zeroed and flight i goes to entry i + 1, so at most kSetEntryCount - 1 flights
    // fit, each with samples.
    SetEntry entries[kSetEntryCount];
    std::memset(entries, 0, sizeof entries);
    for (size_t i = 0; i < flights.size(); ++i) {
        SetEntry &e = entries[i + 1];
        const int32_t last_frame = static_cast<int32_t>(flights[i].samples.size()) - 1;
        e.in_use = 1;
        // Copies one byte less than the field holds; the zeroed last byte ends the name even when
        // it is cut short.
        std::strncpy(e.track_name, flights[i].file_name.c_str(), sizeof e.track_name - 1);
        // Spreads the starts over the first half of the tracks: four flights with last_frame 1200
        // start at 1, 151, 301 and 451.
        e.offset = 1 + static_cast<int32_t>(i * last_frame / (2 * flights.size()));
        e.loaded = 1;
        e.mark_in = 1;
        e.mark_out = last_frame;
        e.loop = 1;
    }
    std::ofstream out = OpenForWriting(path);
    // All entries are written, used or not, so the file's size does not depend on the number of
    // flights.
    for (const SetEntry &e : entries) WriteRecord(out, e);
}

void WriteSettingsFile(const std::filesystem::path &path, const char *default_set) {
    // Opened as text, unlike the other files, so line endings follow the platform.
    std::ofstream out = OpenForWriting(path, std::ios::out);
    out << "; Volantra settings of the demo: the nearest airport's set plays as the user aircraft moves.\n"
           "[CONFIG]\n"
           "Extrapolation = 1\n"
           "FrameRate = " << std::fixed << std::setprecision(1) << kDemoFrameRate << "\n"
           "AutoStart = 0\n"
           "DefaultSetFileName = " << default_set << "\n"
           "HideControlPanel = 0\n"
           "DisplayAircraftID = 1\n"
           "AutoLoadSet = 1\n"
           "; Degrees around the user aircraft: covers one airport's traffic, not the next airport's.\n"
           "FindAirportRange = 0.15\n"
           "FindAirportUpdateSeconds = 1.0\n"
           "ConversionOverwritesExistingFile = 1\n"
           "; Each track at its recorded speed, moved smoothly on every frame.\n"
           "ReplayAtRecordedSpeed = 1\n"
           "[DEBUG]\n"
           "LogFile = 1\n"
           "DebugView = 0\n"
           "DebugViewLevel = 0\n"
           "; 2: start-up, actions and notices; 3 adds each track loaded and a line per drawn frame.\n"
           "DebugLoggingLevel = 2\n";
}

// A placeholder model: enough of the model file format to be found and named.
void WriteModelFile(const std::filesystem::path &path, const AircraftType &type) {
    std::ofstream out = OpenForWriting(path);
    out << "I\n1100 Version\nACF\nPROPERTIES_BEGIN\n"
        << "P acf/_name " << type.name << "\n"
        << "P acf/_descrip Placeholder model of the Volantra demo traffic\n"
        << "P acf/_studio Volantra demo\n"
        << "P acf/_author Volantra demo\n"
        << "P acf/_wing_span " << type.wing_span << "\n"
        << "PROPERTIES_END\n";
}
