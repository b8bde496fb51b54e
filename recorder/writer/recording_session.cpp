#include "recorder/writer/recording_session.h"

#include <XPLMDataAccess.h>
#include <XPLMProcessing.h>

#include <cstring>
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
#include "recorder/writer/motion.h"
#include "recorder/writer/recorded_set.h"
#include "recorder/writer/recording_names.h"
#include "recorder/writer/track_writer.h"
#include "tracks/track_format.h"

bool recording = false;
bool record_traffic = false;

namespace {

// A target's track lasts for as long as the target is seen and moves as aircraft do. Until
// the target first moves (and again after a jump) nothing of it is written: its latest record
// is held back, to start the track where it stood.
struct TrafficTrack {
    TrackWriter writer;
    FrameRecord first{};  // where it stood when the track began
    FrameRecord last{};   // the latest record, written or held back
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
    int standing_targets = 0;  // seen but never moved, so never written
    TrackWriter own;
    FrameRecord own_last{};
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

// Shown in the corner and written to both logs, whatever the log settings say.
void Report(const std::string &text) {
    message = text;
    message_time = Now();
    LogAlways(text.c_str());
}

void ReportWriteFailure(const TrackWriter &writer) {
    const std::string kept = writer.cut_back()
                                 ? "it ends at its last whole record (" + std::to_string(writer.records()) + " records)"
                                 : "it could not be cut back to its last whole record";
    Report("Recording stopped: cannot write " + FileName(writer.path()) + " (" + std::strerror(writer.error()) + "); " +
           kept);
}

void Finish(TrackWriter &writer) {
    if (writer.path().empty()) return;
    session->finished.push_back({FileName(writer.path()), writer.records()});
    writer.Close();
}

// False (reported) when the track cannot be made.
bool OpenTrack(TrackWriter &writer, const std::string &stem, const char *model) {
    const std::string path = FreePath(session->folder, stem, ".vld");
    if (writer.Open(path, NewTrackHeader(session->rate, model))) return true;
    Report("Recording stopped: cannot create " + FileName(path));
    return false;
}

// False (reported) when the record did not reach the file whole.
bool Write(TrackWriter &writer, const FrameRecord &record) {
    if (writer.Append(record)) return true;
    ReportWriteFailure(writer);
    return false;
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

// Drops a track that was never written, finishes one that was.
void EndTrafficTrack(TrafficTrack &track) {
    if (track.writer.path().empty()) ++session->standing_targets;
    Finish(track.writer);
}

// False when a track could not be written: the recording stops.
bool RecordTarget(TrafficTrack &track, const TrafficSample &sample) {
    const FrameRecord &record = sample.record;
    if (IsImpossibleStep(track.last, record)) {
        // A new track begins where the target reappeared, once it moves from there.
        EndTrafficTrack(track);
        track.first = track.last = record;
        return true;
    }
    if (track.writer.path().empty()) {
        if (!HasMoved(track.first, record)) {
            track.last = record;
            return true;
        }
        const std::string stem =
            session->stem + "_" + TargetName(sample.flight_id, kTcasTextSize, sample.mode_s, sample.target);
        if (!OpenTrack(track.writer, stem, TrafficModel(sample)) || !Write(track.writer, track.last)) return false;
        session->traffic_recorded = true;
    }
    track.last = record;
    return Write(track.writer, record);
}

bool RecordTraffic(float elapsed) {
    SampleTraffic(elapsed, recorder_settings.TrafficRadiusNm, session->samples);
    for (auto &[id, track] : session->traffic) track->seen = false;
    for (const TrafficSample &sample : session->samples) {
        std::unique_ptr<TrafficTrack> &track = session->traffic[TrafficKey(sample)];
        if (!track) {
            track = std::make_unique<TrafficTrack>();
            track->first = track->last = sample.record;
        }
        track->seen = true;
        if (!RecordTarget(*track, sample)) return false;
    }
    // Out of sight ends a target's track; seen again, it starts a new one.
    for (auto it = session->traffic.begin(); it != session->traffic.end();) {
        if (it->second->seen) {
            ++it;
            continue;
        }
        EndTrafficTrack(*it->second);
        it = session->traffic.erase(it);
    }
    return true;
}

void EndTrafficTracks() {
    for (auto &[id, track] : session->traffic) EndTrafficTrack(*track);
    session->traffic.clear();
}

// False when the user's track could not be written: the recording stops.
bool RecordOwn(const FrameRecord &record) {
    // After a relocation the flight goes on in a track of its own.
    if (session->own.records() > 0 && IsImpossibleStep(session->own_last, record)) {
        Finish(session->own);
        char aircraft[kAircraftPathSize];
        OwnAircraftPath(aircraft);
        if (!OpenTrack(session->own, session->stem, aircraft)) return false;
    }
    session->own_last = record;
    return Write(session->own, record);
}

void TakeSample(float elapsed) {
    if (!RecordOwn(SampleOwnAircraft(elapsed))) {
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
    LogAlwaysFormatted("Recording stopped :: %d tracks", static_cast<int>(session->finished.size()));
    if (session->standing_targets > 0)
        LogFormatted(1, "%d targets never moved and were not recorded", session->standing_targets);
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
