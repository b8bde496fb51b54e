#include "recorder/writer/recording_session.h"

#include <XPLMDataAccess.h>
#include <XPLMProcessing.h>

#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "config/log.h"
#include "playback/datarefs.h"
#include "recorder/config/folders.h"
#include "recorder/config/recorder_settings.h"
#include "recorder/sampling/aircraft_map.h"
#include "recorder/sampling/own_aircraft.h"
#include "recorder/sampling/traffic.h"
#include "recorder/writer/recorded_set.h"
#include "recorder/writer/recording_names.h"
#include "recorder/writer/track_writer.h"
#include "tracks/track_format.h"

bool recording = false;
bool record_traffic = false;

namespace {

// A target's track lasts for as long as the target is seen.
struct TrafficTrack {
    TrackWriter writer;
    bool seen = false;
};

struct Session {
    std::string folder;  // Volantra's
    std::string stem;    // REC_<airport>_<time>
    float rate = 10.0f;
    bool started = false;  // the first sample is taken
    double start_time = 0;  // moved on by each pause, which the recording leaves out
    double paused_since = -1;  // negative while not paused
    double next_sample = 0;
    bool traffic_recorded = false;
    TrackWriter own;
    std::map<int32_t, std::unique_ptr<TrafficTrack>> traffic;  // by TrafficKey
    std::vector<RecordedTrack> finished;
    std::vector<TrafficSample> samples;
};

std::unique_ptr<Session> session;
std::string message;
double message_time = 0;
XPLMDataRef sim_paused = nullptr;

double Now() { return XPLMGetElapsedTime(); }

bool Paused() { return sim_paused != nullptr && XPLMGetDatai(sim_paused) != 0; }

std::string FileName(const std::string &path) { return path.substr(path.find_last_of("/\\:") + 1); }

void Report(const std::string &text) {
    message = text;
    message_time = Now();
    LogAtLevel(text.c_str(), 1);
}

void Finish(TrackWriter &writer) {
    if (writer.path().empty()) return;
    session->finished.push_back({FileName(writer.path()), writer.records()});
    writer.Close();
}

const char *TrafficModel(const TrafficSample &sample) {
    if (const char *mapped = MappedAircraftPath(sample.icao_type)) return mapped;
    if (recorder_settings.TrafficAircraftPath[0] != '\0') return recorder_settings.TrafficAircraftPath;
    static char own[kAircraftPathSize];
    OwnAircraftPath(own);
    return own;
}

// The mode S address tells targets apart; a target without one (0, as some traffic sources
// leave it) is told by its place in the arrays, below every address.
int32_t TrafficKey(const TrafficSample &sample) { return sample.mode_s != 0 ? sample.mode_s : -sample.target; }

// False when a track could not be written: the recording stops.
bool RecordTraffic(float elapsed) {
    SampleTraffic(elapsed, recorder_settings.TrafficRadiusNm, session->samples);
    for (auto &[id, track] : session->traffic) track->seen = false;
    for (const TrafficSample &sample : session->samples) {
        std::unique_ptr<TrafficTrack> &track = session->traffic[TrafficKey(sample)];
        if (!track) {
            track = std::make_unique<TrafficTrack>();
            const std::string stem =
                session->stem + "_" + TargetName(sample.flight_id, kTcasTextSize, sample.mode_s, sample.target);
            const std::string path = FreePath(session->folder, stem, ".vld");
            if (!track->writer.Open(path, NewTrackHeader(session->rate, TrafficModel(sample)))) {
                Report("Recording stopped: cannot create " + FileName(path));
                return false;
            }
            session->traffic_recorded = true;
        }
        track->seen = true;
        if (!track->writer.Append(sample.record)) {
            Report("Recording stopped: cannot write " + FileName(track->writer.path()));
            return false;
        }
    }
    // Out of sight ends a target's track; seen again, it starts a new one.
    for (auto it = session->traffic.begin(); it != session->traffic.end();) {
        if (it->second->seen) {
            ++it;
            continue;
        }
        Finish(it->second->writer);
        it = session->traffic.erase(it);
    }
    return true;
}

void EndTrafficTracks() {
    for (auto &[id, track] : session->traffic) Finish(track->writer);
    session->traffic.clear();
}

void TakeSample(float elapsed) {
    if (!session->own.Append(SampleOwnAircraft(elapsed))) {
        Report("Recording stopped: cannot write " + FileName(session->own.path()));
        StopRecording();
        return;
    }
    if (!record_traffic) {
        // Not seen while not looked at: ticked again, each target starts a new track.
        EndTrafficTracks();
    } else if (!RecordTraffic(elapsed)) {
        StopRecording();
    }
}

}  // namespace

bool StartRecording() {
    if (recording) return true;
    auto next = std::make_unique<Session>();
    char folder[kFolderPathSize];
    FindVolantraFolder(folder, sizeof folder);
    next->folder = folder;
    const FrameRecord here = SampleOwnAircraft(0.0f);
    next->stem = RecordingStem(NearestAirportId(here.latitude, here.longitude), std::time(nullptr));
    next->rate = static_cast<float>(recorder_settings.RecordRate);
    char aircraft[kAircraftPathSize];
    if (!OwnAircraftPath(aircraft)) LogAtLevel("The user's aircraft lies outside the simulator folder", 1);
    const std::string path = FreePath(next->folder, next->stem, ".vld");
    if (!next->own.Open(path, NewTrackHeader(next->rate, aircraft))) {
        Report("Cannot record: cannot create " + path);
        return false;
    }
    session = std::move(next);
    recording = true;
    message.clear();
    LogFormatted(2, "Recording started :: %s", FileName(path).c_str());
    return true;
}

void StopRecording() {
    if (!recording) return;
    recording = false;
    Finish(session->own);
    EndTrafficTracks();
    LogFormatted(2, "Recording stopped :: %d tracks", static_cast<int>(session->finished.size()));
    if (session->traffic_recorded) {
        const std::string path = FreePath(session->folder, session->stem, ".vls");
        if (!WriteRecordedSet(path, session->finished)) Report("Cannot write the set " + FileName(path));
    }
    session.reset();
}

void SampleWhenDue() {
    if (!recording) return;
    const double now = Now();
    // Nothing moves while the simulator is paused: no records, and no time in the track.
    if (Paused()) {
        if (session->paused_since < 0) session->paused_since = now;
        return;
    }
    if (session->paused_since >= 0) {
        session->start_time += now - session->paused_since;
        session->paused_since = -1;
    }
    if (!session->started) {
        session->started = true;
        session->start_time = now;
    }
    const double elapsed = now - session->start_time;
    // Due within a thousandth of a second: sim time comes in whole frames.
    if (elapsed + 1e-3 >= session->next_sample) {
        const double period = 1.0 / session->rate;
        while (session->next_sample <= elapsed + 1e-3) session->next_sample += period;
        TakeSample(static_cast<float>(elapsed));
    }
}

double RecordingSeconds() {
    if (!recording || !session->started) return 0.0;
    return (session->paused_since >= 0 ? session->paused_since : Now()) - session->start_time;
}

void BindPaused() { sim_paused = FindDataRefLogged("sim/time/paused"); }

const std::string &RecorderMessage() { return message; }

double RecorderMessageTime() { return message_time; }
