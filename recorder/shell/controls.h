// What the user records with: the "Volantra Recorder" menu and the commands that keys and
// joystick buttons are bound to.
#pragma once

void BuildControls();
void DestroyControls();
// The menu's texts and check mark follow the recorder's state.
void RefreshMenu();
void ToggleRecording();
