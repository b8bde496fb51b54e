// The playback tick and the extrapolation pass, each against the work it cannot do without, and
// the aircraft labels, with every slot playing.
#include <GL/gl.h>
#include <XPLMGraphics.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_plugin.h"
#include "config/settings.h"
#include "necessary_work.h"
#include "playback/frame_replay.h"
#include "playback/track_table.h"
#include "playback/playback_clock.h"
#include "render/gl_state.h"
#include "render/view.h"
#include "shell/callbacks.h"
#include "widgets/aircraft_labels.h"
#include "widgets/scene_view.h"

namespace {

using namespace bench_support;

Windows WindowsOf(const benchmark::State &state) { return state.range(1) != 0 ? Windows::Shown : Windows::Hidden; }

// Steps every playing slot, prepares and outputs its frame and refreshes the windows: each
// call comes a tick's worth of playback time after the last, so that a tick is due.
void BM_PlaybackTick(benchmark::State &state) {
    const int playing_slots = static_cast<int>(state.range(0));
    BenchPlugin plugin;
    plugin.Start(kPlayingSettings);
    if (!plugin.RunAndPlay(playing_slots, WindowsOf(state))) return state.SkipWithError("tracks not playing");
    xpsim::plugins::CallingPlugin calling(kPluginId);
    NecessaryWork necessary(playing_slots, NumberedRecords(kPlayedTrackRecords));
    const float tick = TickInterval(kDefaultFrameRate);
    MeasureAgainst(
        state, [tick] { PlaybackFrame(tick); }, [tick] { PlaybackClock(tick, tick, 0, nullptr); },
        [&necessary] { necessary.Tick(); });
    state.SetItemsProcessed(state.iterations() * playing_slots);
}
BENCHMARK(BM_PlaybackTick)->ArgNames({"slots", "windows_shown"})->ArgsProduct({{1, 5, 19}, {0, 1}})->UseManualTime();

// One frame at the recorded speed: every playing slot moves on, is placed between two records
// and output, and the windows are refreshed; beside the necessary work.
void BM_RecordedSpeedFrame(benchmark::State &state) {
    const int playing_slots = static_cast<int>(state.range(0));
    BenchPlugin plugin;
    plugin.Start(kRecordedSpeedSettings);
    if (!plugin.RunAndPlay(playing_slots, WindowsOf(state))) return state.SkipWithError("tracks not playing");
    xpsim::plugins::CallingPlugin calling(kPluginId);
    NecessaryWork necessary(playing_slots, NumberedRecords(kPlayedTrackRecords));
    constexpr float kFrame = 1.0f / 60;
    MeasureAgainst(
        state, NoStep, [] { EveryFrame(kFrame, kFrame, 0, nullptr); }, [&necessary] { necessary.ReplayFrame(kFrame); });
    state.SetItemsProcessed(state.iterations() * playing_slots);
}
BENCHMARK(BM_RecordedSpeedFrame)
    ->ArgNames({"slots", "windows_shown"})
    ->ArgsProduct({{1, 5, 19}, {0, 1}})
    ->UseManualTime();

// Moves every slot on between ticks and writes what moved; the stand-in's clock advances
// before each pass.
void BM_ExtrapolationPass(benchmark::State &state) {
    const int playing_slots = static_cast<int>(state.range(0));
    BenchPlugin plugin;
    plugin.Start(kPlayingSettings);
    if (!plugin.RunAndPlay(playing_slots, WindowsOf(state))) return state.SkipWithError("tracks not playing");
    xpsim::plugins::CallingPlugin calling(kPluginId);
    PlaybackClock(0.04f, 0.04f, 0, nullptr);
    ExtrapolationCallback(xplm_Phase_Airplanes, 0, nullptr);  // takes the time as its baseline
    NecessaryWork necessary(playing_slots, NumberedRecords(kPlayedTrackRecords));
    necessary.Tick();
    MeasureAgainst(
        state, xpsim::advanceClock, [] { ExtrapolationCallback(xplm_Phase_Airplanes, 0, nullptr); },
        [&necessary] { necessary.ExtrapolationPass(); });
    state.SetItemsProcessed(state.iterations() * playing_slots);
}
BENCHMARK(BM_ExtrapolationPass)->ArgNames({"slots", "windows_shown"})->ArgsProduct({{19}, {0, 1}})->UseManualTime();

// What a label pass cannot do without: for each slot, its number at its anchor (projected
// through the view in the window phase) with the plug-in's font lists, and the pixels drawn.
class NecessaryLabels {
public:
    NecessaryLabels(int slots, bool over_scene) : over_scene_(over_scene) {
        ReadSceneView(view_);
        for (int32_t slot = 1; slot <= slots; ++slot) {
            const CurrentFrame &f = ::slots[slot].current_frame;
            anchors_.push_back({slot, f.local_x, f.local_y, f.local_z});
        }
    }
    void Draw() const {
        SceneView view;
        if (over_scene_) ReadSceneView(view);
        XPLMSetGraphicsState(0, 0, 0, 0, 0, 0, 0);
        for (const Anchor &a : anchors_) {
            double x = a.x, y = a.y, z = a.z;
            if (over_scene_ && !ProjectToWindow(view, a.x, a.y, a.z, x, y)) continue;
            if (over_scene_) z = 0.0;
            glPushMatrix();
            glTranslated(x, y, z);
            glColor3f(1.0f, 1.0f, 1.0f);
            char number[4] = {static_cast<char>('0' + a.slot / 10), static_cast<char>('0' + a.slot % 10), 0, 0};
            DrawLabelText(number);
            glPopMatrix();
        }
        glFlush();
    }

private:
    struct Anchor {
        int32_t slot;
        double x, y, z;
    };
    bool over_scene_;
    SceneView view_{};
    std::vector<Anchor> anchors_;
};

// One label per slot into the offscreen context, with the matrices the stand-in sets for the
// phase: at the aircraft in the airplanes phase, or projected through the view matrices in the
// window phase (the modern renderer's way), beside the necessary work. Each is done when its
// pixels are.
void BM_AircraftLabelsPass(benchmark::State &state) {
    BenchPlugin plugin;
    plugin.Start(kPlayingSettings, true);
    if (!xpsim::render::available()) return state.SkipWithError("no OpenGL context");
    const int playing_slots = static_cast<int>(state.range(0));
    if (!plugin.RunAndPlay(playing_slots)) return state.SkipWithError("tracks not playing");
    // The camera 800 m south of the aircraft, looking at them: every label is drawn.
    const CurrentFrame &aircraft = slots[1].current_frame;
    xpsim::render::Camera &camera = xpsim::render::camera();
    camera = {};
    camera.x = aircraft.local_x, camera.y = aircraft.local_y + 100.0, camera.z = aircraft.local_z + 800.0;
    camera.targetX = aircraft.local_x, camera.targetY = aircraft.local_y, camera.targetZ = aircraft.local_z;
    xpsim::render::drawFrame();  // the view datarefs of a rendered frame
    const bool over_scene = state.range(1) != 0;
    const xpsim::render::view::Matrices view = xpsim::render::view::current();
    const xpsim::render::view::Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (over_scene)
        xpsim::render::state::reset(xpsim::render::view::screenOrtho(), identity, false);
    else
        xpsim::render::state::reset(view.projection, view.modelview, true);
    xpsim::plugins::CallingPlugin calling(kPluginId);
    const NecessaryLabels necessary(playing_slots, over_scene);
    MeasureAgainst(
        state, NoStep,
        [over_scene] {
            if (over_scene)
                DrawAircraftLabelsOverScene(xplm_Phase_Window, 0, nullptr);
            else
                DrawAircraftLabels(xplm_Phase_Airplanes, 0, nullptr);
            glFinish();
        },
        [&necessary] {
            necessary.Draw();
            glFinish();
        });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AircraftLabelsPass)
    ->ArgNames({"slots", "over_scene"})
    ->Args({19, 0})
    ->Args({19, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
