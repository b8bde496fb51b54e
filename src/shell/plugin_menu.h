// The plug-in's submenu "Volantra" under the simulator's plug-in menu.
#pragma once
#include <XPLMMenus.h>
#include <cstdint>

extern XPLMMenuID plugin_menu;

// Index of each item as the menu functions count them.
enum PluginMenuItem {
    kMenuRun = 0,
    kMenuMultiTrackToggle,
    kMenuFlightDataToggle,
    kMenuAirportDataToggle,
    kMenuQuit,
    kMenuLoadDay,
    kMenuStopDay,
    kMenuDayTrafficToggle,
};

// Builds the submenu with its items, the three window toggles of a run disabled.
void BuildPluginMenu();
void DestroyPluginMenu();
// The item reference is the item's reference string.
void MenuHandler(void *menu_reference, void *item_reference);
// For the automatic modes: builds the four windows as "Run" does (without taking the aircraft)
// when none are built, otherwise shows a hidden control panel again.
void BuildWindowsIfNeeded();
