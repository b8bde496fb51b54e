// The plug-ins menu, submenus with handlers and item references, and picking by path.
#include <XPLMMenus.h>

#include <string>
#include <vector>

#include "host/menus.h"
#include "host/plugins.h"
#include "host_fixture.h"

namespace xpsim::testing {
namespace {

// One call of the menu handler: the two references it was given, and the plug-in that counted as
// the caller while it ran.
struct Picked {
    void *menuRef;
    void *itemRef;
    XPLMPluginID plugin;
};
// Outside the fixture because the handler is a plain function with no access to the test object.
// It outlives each test, so SetUp empties it.
std::vector<Picked> picks;

void handler(void *menuRef, void *itemRef) {
    picks.push_back({menuRef, itemRef, plugins::current()});
}

// Gives each test a submenu of plug-in 3 with Run at 0, Toggle at 1 (disabled), a separator at 2
// and Quit at 3. Tests use these indices directly, so a new item belongs at the end.
class MenusTest : public HostTest {
protected:
    static constexpr XPLMPluginID kPlugin = 3;
    int menuTag = 0;
    // The references are compared by address, not by text. The arrays are writable because the SDK
    // takes a plain void pointer.
    char runRef[12] = "VolantraRun";
    char quitRef[13] = "VolantraQuit";
    char toggleRef[7] = "Toggle";
    XPLMMenuID submenu = nullptr;

    void SetUp() override {
        // Must come first: it resets the host, and the menus have to be built on the fresh one.
        HostTest::SetUp();
        picks.clear();
        // Makes the calls below count as coming from plug-in 3. It ends with SetUp, so tests that
        // act as the plug-in open their own.
        plugins::CallingPlugin calling(kPlugin);
        // The index returned here is what ties the submenu to its item in the next call.
        const int item = XPLMAppendMenuItem(XPLMFindPluginsMenu(), "Volantra", nullptr, 1);
        submenu = XPLMCreateMenu("Volantra", XPLMFindPluginsMenu(), item, handler, &menuTag);
        EXPECT_EQ(XPLMAppendMenuItem(submenu, "Run", runRef, 1), 0);
        EXPECT_EQ(XPLMAppendMenuItem(submenu, "Toggle", toggleRef, 1), 1);
        XPLMAppendMenuSeparator(submenu);
        // Index 3 and not 2, because the separator takes up an index too.
        EXPECT_EQ(XPLMAppendMenuItem(submenu, "Quit", quitRef, 1), 3);
        XPLMEnableMenuItem(submenu, 1, 0);
    }
};

TEST_F(MenusTest, PickingByPathCallsTheHandlerWithBothReferencesAsThePlugin) {
    // No calling plug-in is set here, so the id recorded by the handler shows that picking
    // switches to the menu's owner by itself.
    ASSERT_TRUE(menus::pick({"Plugins", "Volantra", "Quit"}));
    ASSERT_TRUE(menus::pick({"Plugins", "Volantra", "Run"}));
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0].menuRef, &menuTag);
    EXPECT_EQ(picks[0].itemRef, quitRef);
    EXPECT_EQ(picks[0].plugin, kPlugin);
    EXPECT_EQ(picks[1].itemRef, runRef);
}

TEST_F(MenusTest, DisabledAbsentAndSubmenuItemsCannotBePicked) {
    EXPECT_FALSE(menus::pick({"Plugins", "Volantra", "Toggle"}));
    EXPECT_FALSE(menus::pick({"Plugins", "Volantra", "Nothing"}));
    // This path ends on an item that opens a submenu, which has no handler call of its own to
    // make.
    EXPECT_FALSE(menus::pick({"Plugins", "Volantra"}));
    EXPECT_FALSE(menus::pick({"Plugins", "Volantra", ""})) << "separators are not items to pick";
    EXPECT_TRUE(picks.empty());
    {
        plugins::CallingPlugin calling(kPlugin);
        // Only the enabled state changes, and the path refused above then works.
        XPLMEnableMenuItem(submenu, 1, 1);
    }
    EXPECT_TRUE(menus::pick({"Plugins", "Volantra", "Toggle"}));
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].itemRef, toggleRef);
}

TEST_F(MenusTest, ItemsShowNamesStatesSeparatorsAndChecks) {
    {
        plugins::CallingPlugin calling(kPlugin);
        XPLMCheckMenuItem(submenu, 3, xplm_Menu_Checked);
        XPLMSetMenuItemName(submenu, 0, "Run Now", 0);
    }
    const auto items = menus::items({"Plugins", "Volantra"});
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].name, "Run Now");
    EXPECT_TRUE(items[0].enabled);
    EXPECT_FALSE(items[1].enabled);
    EXPECT_TRUE(items[2].separator);
    EXPECT_EQ(items[3].check, xplm_Menu_Checked);
    // This local name hides the plugins namespace for the rest of the test, so anything that needs
    // plugins::CallingPlugin has to stand above it.
    const auto plugins = menus::items({"Plugins"});
    ASSERT_EQ(plugins.size(), 1u);
    EXPECT_TRUE(plugins[0].hasSubmenu);
}

TEST_F(MenusTest, EachPluginNumbersItsOwnItemsOfThePluginsMenu) {
    plugins::CallingPlugin other(kPlugin + 1);
    // Gets index 0 although Volantra is already in the menu. The 0 passed to XPLMCreateMenu below
    // therefore means this plug-in's own item, and Volantra's submenu is left alone.
    EXPECT_EQ(XPLMAppendMenuItem(XPLMFindPluginsMenu(), "Other", nullptr, 1), 0);
    const XPLMMenuID otherMenu = XPLMCreateMenu("Other", XPLMFindPluginsMenu(), 0, handler, nullptr);
    XPLMAppendMenuItem(otherMenu, "Go", nullptr, 1);
    EXPECT_EQ(menus::items({"Plugins"}).size(), 2u);
    EXPECT_EQ(menus::items({"Plugins", "Other"}).size(), 1u);
    EXPECT_EQ(menus::items({"Plugins", "Volantra"}).size(), 4u) << "the first plug-in's submenu stays";
    XPLMClearAllMenuItems(XPLMFindPluginsMenu());
    EXPECT_EQ(menus::items({"Plugins"}).size(), 1u) << "only the caller's items are cleared";
}

TEST_F(MenusTest, DestroyingTheSubmenuRemovesItsItems) {
    XPLMDestroyMenu(submenu);
    EXPECT_TRUE(menus::items({"Plugins", "Volantra"}).empty());
    EXPECT_FALSE(menus::pick({"Plugins", "Volantra", "Run"}));
    XPLMAppendMenuItem(submenu, "Late", nullptr, 1);  // a stale handle reaches nothing
    EXPECT_EQ(XPLMCreateMenu("", XPLMFindPluginsMenu(), 0, handler, nullptr), nullptr);
}

TEST_F(MenusTest, AnItemBehindADisabledItemCannotBeReached) {
    plugins::CallingPlugin calling(kPlugin);
    // Item 0 of this plug-in is Volantra. Run itself stays enabled, but each item along the path
    // must be enabled for a pick to get through.
    XPLMEnableMenuItem(XPLMFindPluginsMenu(), 0, 0);
    EXPECT_FALSE(menus::pick({"Plugins", "Volantra", "Run"}));
}

}  // namespace
}  // namespace xpsim::testing
