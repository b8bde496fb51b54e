// The recorder's flight loop and drawing callback, guarded.
#pragma once

void RegisterCallbacks();
void UnregisterCallbacks();
// The flight loop runs every frame from now on, until the recording ends.
void ArmRecordingLoop();
