// Brings the windows up to date with what the engine did since the last refresh. Called once
// after every engine pass (clock tick, extrapolation pass, automatic load) and after the
// engine calls of every user action.
#pragma once

void RefreshWindows();
