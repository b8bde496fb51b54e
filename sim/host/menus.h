// The simulator's menu bar as far as plug-ins reach it: the plug-ins menu and its submenus.
#pragma once
#include <XPLMMenus.h>
#include <string>
#include <vector>

namespace xpsim::menus {

struct ItemInfo {
    std::string name;
    bool enabled;
    bool hasSubmenu;
    bool separator;
    XPLMMenuCheck check;
};
// The items of the menu reached by a path of names ({"Plugins"}, {"Plugins", "Volantra"}).
std::vector<ItemInfo> items(const std::vector<std::string> &path);
// Chooses the item at the end of the path, calling its menu's handler with the item's
// reference; false when absent, disabled (or reached through a disabled item) or a submenu.
bool pick(const std::vector<std::string> &path);
void reset();  // leaves the menu bar holding only an empty plug-ins menu

}  // namespace xpsim::menus
