// The callbacks that follow the simulator's frames. Where the simulator calls the legacy
// airplanes phase, extrapolation and the aircraft labels draw there; under the modern
// renderer, which never calls it, extrapolation runs from the per-frame hook and the labels
// are drawn over the scene in the 2-D window phase.
#pragma once

// Decides the renderer from the simulator (read once, at start) and registers the drawing
// callbacks; extrapolation only when the setting asks for it.
void RegisterDrawingCallbacks(bool extrapolation);
void UnregisterDrawingCallbacks();
// The per-frame hook (EveryFrame), registered after the playback clock so that it runs after it.
void RegisterEveryFrame();
void UnregisterEveryFrame();
// Extrapolation is on and runs from the per-frame hook.
bool ExtrapolatesEveryFrame();
