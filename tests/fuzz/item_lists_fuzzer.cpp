// Item lists of the plug-in's own widgets: the input as the list of a list box and of a popup
// button, each drawn, clicked and scrolled through, the popup's menu opened and an item chosen.
#include <cstddef>
#include <cstdint>

#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include "fuzz_sandbox.h"
#include "widgets/list_box.h"
#include "widgets/popup_button.h"
#include "widgets/popup_menu.h"

namespace {

struct Widgets {
    XPWidgetID window, list_box, popup;
};

Widgets Make() {
    xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
    Widgets w;
    w.window = XPCreateWidget(0, 740, 1024, 0, 1, "Fuzz", 1, nullptr, xpWidgetClass_MainWindow);
    w.list_box = CreateListBox(20, 700, 320, 400, 1, "", w.window);
    w.popup = CreatePopupButton(400, 700, 600, 678, 1, "", w.window);
    return w;
}

void Click(int x, int y) {
    xpsim::display::mouseEvent(x, y, xplm_MouseDown);
    xpsim::display::mouseEvent(x, y, xplm_MouseUp);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static fuzz::Sandbox &sandbox = fuzz::StartPlugin();
    static const Widgets w = Make();
    const std::string items(reinterpret_cast<const char *>(data), size);
    const intptr_t choice = size > 0 ? data[0] % 8 : 0;
    {
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        XPSetWidgetDescriptor(w.list_box, items.c_str());
        XPSetWidgetProperty(w.list_box, ListBoxReload, 1);
        XPSetWidgetProperty(w.list_box, ListBoxSelection, choice);
        XPSetWidgetDescriptor(w.popup, items.c_str());
        XPSetWidgetProperty(w.popup, PopupSelection, choice);
    }
    xpsim::display::drawWindows();
    Click(100, 690);
    Click(310, 410);
    Click(450, 690);
    xpsim::display::drawWindows();
    Click(450, 690 - 12 * static_cast<int>(choice));
    {
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        ClosePopupMenu();
    }
    sandbox.CheckContainment();
    return 0;
}
