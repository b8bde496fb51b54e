// The menu bar, the plug-ins menu and the submenus plug-ins hang under it.
#include "host/menus.h"

#include <XPLMMenus.h>

#include <algorithm>
#include <memory>

#include "host/plugins.h"

namespace xpsim::menus {
namespace {

// Declared ahead because an Item points to a Menu while a Menu holds its Items by value.
struct Menu;

struct Item {
    std::string name;
    void *ref;
    XPLMPluginID owner;
    bool separator;
    bool enabled = true;
    XPLMMenuCheck check = xplm_Menu_NoCheck;
    // Not owned: State::menus owns the submenu, and destroy() nulls this link when the submenu
    // goes.
    Menu *submenu = nullptr;
};

// One handler serves the whole menu, whichever plug-in appended the item; the item's own ref tells
// the handler what was picked.
struct Menu {
    std::string name;
    XPLMMenuHandler_f handler;
    void *ref;
    XPLMPluginID owner;
    Menu *parent;  // null for a menu of the menu bar
    std::vector<Item> items;
};

// Owns the menus through pointers, so a Menu keeps its address, which is also its XPLMMenuID, when
// the vector grows. bar and plugins point into menus and must not outlive the entries there.
struct State {
    std::vector<std::unique_ptr<Menu>> menus;
    std::vector<Menu *> bar;
    Menu *plugins = nullptr;
};

State &state() {
    static State s;
    return s;
}

// The handle is compared with the live menus and not dereferenced, so one whose menu has been
// destroyed can be looked up and normally gives null.
Menu *live(XPLMMenuID id) {
    for (auto &m : state().menus)
        if (m.get() == id) return m.get();
    return nullptr;
}

// Item numbers count from 0 among the items the calling plug-in appended to that menu, so a
// plug-in's numbers in the shared plug-ins menu do not depend on the other plug-ins.
Item *itemOf(Menu *menu, int index) {
    if (!menu || index < 0) return nullptr;
    const XPLMPluginID caller = plugins::current();
    // The owner test must come first so that index counts down on the caller's items alone. With
    // items A (plug-in 1), B (plug-in 2) and C (plug-in 1), index 1 asked by plug-in 1 skips B and
    // gives C. Separators take a number too.
    for (Item &item : menu->items)
        if (item.owner == caller && index-- == 0) return &item;
    return nullptr;
}

// Takes the submenus below down first, then unlinks the menu from its parent's item and the bar.
// It nulls links but leaves the item lists in place, so a caller's loop over them, like the one
// here, stays valid.
void destroy(Menu *menu) {
    State &s = state();
    for (Item &item : menu->items)
        if (item.submenu) destroy(item.submenu);
    if (menu->parent)
        for (Item &item : menu->parent->items)
            if (item.submenu == menu) item.submenu = nullptr;
    s.bar.erase(std::remove(s.bar.begin(), s.bar.end(), menu), s.bar.end());
    // Erasing the owner frees the Menu, so this comes after the last use of its fields.
    s.menus.erase(std::remove_if(s.menus.begin(), s.menus.end(),
                                 [menu](const auto &m) { return m.get() == menu; }),
                  s.menus.end());
}

// The calling plug-in becomes the owner. A menu without a parent goes on the bar; one with a
// parent still has to be hooked to its item by the caller.
Menu *createMenu(const std::string &name, Menu *parent, XPLMMenuHandler_f handler, void *ref) {
    State &s = state();
    s.menus.push_back(std::make_unique<Menu>(Menu{name, handler, ref, plugins::current(), parent, {}}));
    Menu *menu = s.menus.back().get();
    if (!parent) s.bar.push_back(menu);
    return menu;
}

// The first of several items with the same name wins.
Item *findItem(Menu *menu, const std::string &name) {
    for (Item &item : menu->items)
        if (!item.separator && item.name == name) return &item;
    return nullptr;
}

// The menu a user opens by following the names; every item passed must be enabled.
Menu *follow(const std::vector<std::string> &names) {
    if (names.empty()) return nullptr;
    Menu *menu = nullptr;
    // There is no early exit, so of bar menus with the same name the last created is taken.
    for (Menu *m : state().bar)
        if (m->name == names[0]) menu = m;
    for (size_t i = 1; menu && i < names.size(); ++i) {
        const Item *item = findItem(menu, names[i]);
        menu = item && item->enabled ? item->submenu : nullptr;
    }
    return menu;
}

}  // namespace

std::vector<ItemInfo> items(const std::vector<std::string> &path) {
    std::vector<ItemInfo> result;
    if (const Menu *menu = follow(path))
        for (const Item &item : menu->items)
            result.push_back({item.name, item.enabled, item.submenu != nullptr, item.separator,
                              item.check});
    return result;
}

bool pick(const std::vector<std::string> &path) {
    // A path needs at least a menu and an item: {"Plugins"} alone picks nothing.
    if (path.size() < 2) return false;
    Menu *menu = follow({path.begin(), path.end() - 1});
    const Item *item = menu ? findItem(menu, path.back()) : nullptr;
    if (!item || !item->enabled || item->submenu) return false;
    // The handler may change the menu; take what it needs first.
    const XPLMMenuHandler_f handler = menu->handler;
    void *menuRef = menu->ref;
    void *itemRef = item->ref;
    if (handler) {
        // The handler runs as the plug-in that created the menu, so item numbers it uses and menus
        // it creates count as that plug-in's.
        plugins::CallingPlugin calling(menu->owner);
        handler(menuRef, itemRef);
    }
    // An item of a menu without a handler still counts as picked.
    return true;
}

void reset() {
    State &s = state();
    s = State{};
    // createMenu() records the current plug-in as owner, so the simulator has to be the caller
    // here.
    plugins::CallingPlugin host(XPLM_PLUGIN_XPLANE);
    s.plugins = createMenu("Plugins", nullptr, nullptr, nullptr);
}

}  // namespace xpsim::menus

using namespace xpsim::menus;

XPLMMenuID XPLMFindPluginsMenu(void) { return state().plugins; }

// A null parent puts the menu on the bar. Otherwise inParentItem is the caller's own item number,
// and a missing item or a separator gives null before anything has changed.
XPLMMenuID XPLMCreateMenu(const char *inName, XPLMMenuID inParentMenu, int inParentItem,
                          XPLMMenuHandler_f inHandler, void *inMenuRef) {
    if (!inName || !*inName) return nullptr;
    Menu *parent = nullptr;
    Item *parentItem = nullptr;
    if (inParentMenu) {
        parent = live(inParentMenu);
        parentItem = itemOf(parent, inParentItem);
        if (!parentItem || parentItem->separator) return nullptr;
        // An item holds one submenu, so the old one goes first. parentItem stays valid, because
        // neither destroy() nor createMenu() resizes the parent's item list.
        if (parentItem->submenu) destroy(parentItem->submenu);
    }
    Menu *menu = createMenu(inName, parent, inHandler, inMenuRef);
    if (parentItem) parentItem->submenu = menu;
    return menu;
}

void XPLMDestroyMenu(XPLMMenuID inMenuID) {
    Menu *menu = live(inMenuID);
    // The plug-ins menu is kept, as State::plugins would otherwise dangle.
    if (menu && menu != state().plugins) destroy(menu);
}

// Removes the caller's items and their submenus; items of other plug-ins stay, in their order.
void XPLMClearAllMenuItems(XPLMMenuID inMenuID) {
    Menu *menu = live(inMenuID);
    if (!menu) return;
    const XPLMPluginID caller = xpsim::plugins::current();
    std::vector<Item> kept;
    for (Item &item : menu->items) {
        if (item.owner != caller) {
            kept.push_back(item);
        } else if (item.submenu) {
            Menu *submenu = item.submenu;
            item.submenu = nullptr;
            destroy(submenu);
        }
    }
    // Replaced after the loop because destroy() walks this same list through the submenu's parent.
    menu->items = std::move(kept);
}

int XPLMAppendMenuItem(XPLMMenuID inMenu, const char *inItemName, void *inItemRef,
                       int /*inDeprecatedAndIgnored*/) {
    Menu *menu = live(inMenu);
    if (!menu || !inItemName) return -1;
    const XPLMPluginID caller = xpsim::plugins::current();
    // Counted before the append, so the result is the number itemOf() will find: after an item (0)
    // and a separator (1), the next item gets 2.
    const int index = static_cast<int>(std::count_if(
        menu->items.begin(), menu->items.end(), [caller](const Item &i) { return i.owner == caller; }));
    menu->items.push_back(Item{inItemName, inItemRef, caller, false});
    return index;
}

// Gives back no number, yet the separator uses one up and shifts the items the caller appends
// later.
void XPLMAppendMenuSeparator(XPLMMenuID inMenu) {
    if (Menu *menu = live(inMenu))
        menu->items.push_back(Item{"", nullptr, xpsim::plugins::current(), true});
}

void XPLMCheckMenuItem(XPLMMenuID inMenu, int index, XPLMMenuCheck inCheck) {
    if (Item *item = itemOf(live(inMenu), index)) item->check = inCheck;
}

void XPLMEnableMenuItem(XPLMMenuID inMenu, int index, int enabled) {
    if (Item *item = itemOf(live(inMenu), index)) item->enabled = enabled != 0;
}

void XPLMSetMenuItemName(XPLMMenuID inMenu, int inIndex, const char *inItemName,
                         int /*inDeprecatedAndIgnored*/) {
    Item *item = itemOf(live(inMenu), inIndex);
    if (item && inItemName) item->name = inItemName;
}
