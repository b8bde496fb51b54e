// The command that reads the model libraries again, for a key or button of the user's choice.
#pragma once

void RegisterModelCommand();
void UnregisterModelCommand();
