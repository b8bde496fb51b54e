// The widget core: dispatch modes, callback order, tree maintenance, descriptors, properties,
// geometry and destruction.
#include <XPStandardWidgets.h>
#include <XPWidgets.h>

#include <cstring>

#include "widgets/widget_tree.h"
#include "widgets_fixture.h"

namespace xpsim::testing {
namespace {

// These are named arrays because recorder takes its name as a template argument, which a string
// literal cannot be.
constexpr char kClass[] = "class", kAdded[] = "added", kRoot[] = "root", kMid[] = "mid",
               kLeaf[] = "leaf", kSibling[] = "sibling";

// A class function that handles the messages of the user range it is told to.
intptr_t handledByClass = -1;
// Recording comes before the decision, so a message this function handles still shows in the log
// as "class". It serves both as a class function and as an added callback, so two widgets can log
// under the same name.
int handlingClass(XPWidgetMessage message, XPWidgetID widget, intptr_t p1, intptr_t p2) {
    recorder<kClass>(message, widget, p1, p2);
    return message == handledByClass ? 1 : 0;
}

// Only xpMsg_UserStart is consumed. Other messages, such as xpMsg_UserStart + 3, are logged and
// passed on to the callbacks beneath.
int consumingCallback(XPWidgetMessage message, XPWidgetID widget, intptr_t p1, intptr_t p2) {
    recorder<kAdded>(message, widget, p1, p2);
    return message == xpMsg_UserStart ? 1 : 0;
}

// Destroys the tree that holds the very widget whose callback is running, so nothing here may
// touch the widget after the destroy call.
int destroyOnMouseDown(XPWidgetMessage message, XPWidgetID widget, intptr_t, intptr_t) {
    if (message != xpMsg_MouseDown) return 0;
    XPDestroyWidget(XPFindRootWidget(widget), 1);
    return 1;
}

// Four widgets share one window: root holds mid, and mid holds leaf and sibling side by side, leaf
// from x 20 to 200 and sibling from x 210 to 380. Boxes are given as left, top, right, bottom,
// with y growing upwards. Each widget logs under its own name and handles nothing, so the log
// shows how far a message travelled.
class WidgetCoreTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The variable is global and keeps the value an earlier test gave it, so it is put back
        // for each test.
        handledByClass = -1;
        root = XPCreateCustomWidget(0, 400, 400, 0, 1, "root", 1, nullptr, recorder<kRoot>);
        mid = XPCreateCustomWidget(10, 390, 390, 10, 1, "mid", 0, root, recorder<kMid>);
        leaf = XPCreateCustomWidget(20, 380, 200, 20, 1, "leaf", 0, mid, recorder<kLeaf>);
        sibling = XPCreateCustomWidget(210, 380, 380, 20, 1, "sibling", 0, mid, recorder<kSibling>);
        // Messages from building the tree must not count, since many tests compare exact numbers
        // and orders.
        seen().clear();
    }
    // Keeps order and repeats, so comparing the result with a list checks both the sequence and
    // how often each callback ran.
    static std::vector<std::string> whoSaw(XPWidgetMessage message) {
        std::vector<std::string> out;
        for (const auto &m : seenOf(message)) out.push_back(m.by);
        return out;
    }
    XPWidgetID root, mid, leaf, sibling;
};

TEST_F(WidgetCoreTest, DispatchModes) {
    struct Case {
        XPDispatchMode mode;
        XPWidgetID target;
        std::vector<std::string> reached;
    };
    // Nobody handles the message here, so the up-chain case runs all the way to the root and the
    // recursive case covers the whole subtree, parent first.
    const std::vector<Case> cases = {
        {xpMode_Direct, leaf, {"leaf"}},
        {xpMode_UpChain, leaf, {"leaf", "mid", "root"}},
        {xpMode_Recursive, mid, {"mid", "leaf", "sibling"}},
        {xpMode_DirectAllCallbacks, leaf, {"leaf"}},
        {xpMode_Once, leaf, {"leaf"}},
    };
    for (const auto &c : cases) {
        seen().clear();
        EXPECT_EQ(XPSendMessageToWidget(c.target, xpMsg_UserStart + 1, c.mode, 5, 6), 0);
        EXPECT_EQ(whoSaw(xpMsg_UserStart + 1), c.reached) << "mode " << c.mode;
        // Goes over the whole log, not just the one message, so a stray message with other
        // parameters fails here too.
        for (const auto &m : seen()) {
            EXPECT_EQ(m.p1, 5);
            EXPECT_EQ(m.p2, 6);
        }
    }
    // A null target counts as not handled.
    EXPECT_EQ(XPSendMessageToWidget(nullptr, xpMsg_UserStart, xpMode_Direct, 0, 0), 0);
}

TEST_F(WidgetCoreTest, UpChainStopsAtTheFirstHandlerAndRecursiveGoesOnRegardless) {
    // The new widget hangs below leaf, which makes the full chain class, leaf, mid, root.
    XPWidgetID w = XPCreateCustomWidget(30, 370, 100, 30, 1, "w", 0, leaf, handlingClass);
    handledByClass = xpMsg_UserStart + 2;
    // This callback runs ahead of mid's own recorder and consumes the message, so "mid" appears in
    // none of the lists below.
    XPAddWidgetCallback(mid, handlingClass);
    seen().clear();
    EXPECT_EQ(XPSendMessageToWidget(w, xpMsg_UserStart + 2, xpMode_UpChain, 0, 0), 1);
    EXPECT_EQ(whoSaw(xpMsg_UserStart + 2), (std::vector<std::string>{"class"}));
    seen().clear();
    // Started one level higher, the message is declined by leaf and handled at mid, so root never
    // hears of it.
    EXPECT_EQ(XPSendMessageToWidget(leaf, xpMsg_UserStart + 2, xpMode_UpChain, 0, 0), 1);
    EXPECT_EQ(whoSaw(xpMsg_UserStart + 2), (std::vector<std::string>{"leaf", "class"}));
    seen().clear();
    // Handling ends the message for that widget only: mid consumes it first, yet leaf, the widget
    // below leaf and sibling still get it. The answer is 1 although leaf and sibling declined.
    EXPECT_EQ(XPSendMessageToWidget(mid, xpMsg_UserStart + 2, xpMode_Recursive, 0, 0), 1);
    EXPECT_EQ(whoSaw(xpMsg_UserStart + 2),
              (std::vector<std::string>{"class", "leaf", "class", "sibling"}));
}

TEST_F(WidgetCoreTest, AnAddedCallbackSeesMessagesFirstAndMayConsumeThem) {
    XPAddWidgetCallback(leaf, consumingCallback);
    // Only the new callback hears of its arrival, as a subclass.
    ASSERT_EQ(seenOf(xpMsg_Create).size(), 1u);
    EXPECT_EQ(seenOf(xpMsg_Create)[0].by, "added");
    EXPECT_EQ(seenOf(xpMsg_Create)[0].p1, 1);

    seen().clear();
    // The added callback does not consume this message, so leaf's first callback gets it second.
    XPSendMessageToWidget(leaf, xpMsg_UserStart + 3, xpMode_Direct, 0, 0);
    EXPECT_EQ(whoSaw(xpMsg_UserStart + 3), (std::vector<std::string>{"added", "leaf"}));

    seen().clear();
    // Consumed by the newest callback, the message reaches neither leaf's older callback nor the
    // parents.
    EXPECT_EQ(XPSendMessageToWidget(leaf, xpMsg_UserStart, xpMode_UpChain, 0, 0), 1);
    EXPECT_EQ(whoSaw(xpMsg_UserStart), (std::vector<std::string>{"added"}));

    seen().clear();
    // In this mode a callback that returns 1 does not keep the message from the older ones.
    XPSendMessageToWidget(leaf, xpMsg_UserStart, xpMode_DirectAllCallbacks, 0, 0);
    EXPECT_EQ(whoSaw(xpMsg_UserStart), (std::vector<std::string>{"added", "leaf"}));
}

// The p1 of the destroy message tells the cases apart: 0 for the widget that was destroyed by
// name, 1 for those that go because their parent does. Children come before their parent, so mid
// still exists while leaf and sibling are told.
TEST_F(WidgetCoreTest, DestroyingARootDestroysItsChildrenFirst) {
    XPDestroyWidget(root, 1);
    std::vector<std::pair<std::string, intptr_t>> destroys;
    for (const auto &m : seenOf(xpMsg_Destroy)) destroys.push_back({m.by, m.p1});
    EXPECT_EQ(destroys, (std::vector<std::pair<std::string, intptr_t>>{
                            {"leaf", 1}, {"sibling", 1}, {"mid", 1}, {"root", 0}}));
    EXPECT_TRUE(widgets::all().empty());
    EXPECT_TRUE(display::windowsBackToFront().empty());
    // Identifiers of destroyed widgets may still be asked about and give empty answers.
    EXPECT_EQ(XPGetWidgetDescriptor(leaf, nullptr, 0), 0);
    EXPECT_EQ(XPCountChildWidgets(root), 0);
}

// Whatever owns memory behind a widget frees it on its destroy message: the reset between
// sessions sends it to every widget left, loose ones too.
TEST_F(WidgetCoreTest, TheResetDestroysEveryWidgetLeftWithItsMessage) {
    // This widget has no parent and is not a root, so walking down from the window would miss it.
    const XPWidgetID loose = XPCreateCustomWidget(0, 10, 10, 0, 0, "loose", 0, nullptr, recorder<kAdded>);
    seen().clear();
    widgets::reset();
    std::vector<std::pair<std::string, intptr_t>> destroys;
    for (const auto &m : seenOf(xpMsg_Destroy)) destroys.push_back({m.by, m.p1});
    // The loose widget, logged as "added", gets p1 0 like root, since neither goes as part of a
    // parent.
    EXPECT_EQ(destroys, (std::vector<std::pair<std::string, intptr_t>>{
                            {"leaf", 1}, {"sibling", 1}, {"mid", 1}, {"root", 0}, {"added", 0}}));
    EXPECT_TRUE(widgets::all().empty());
    EXPECT_TRUE(display::windowsBackToFront().empty());
    EXPECT_EQ(XPGetWidgetDescriptor(loose, nullptr, 0), 0);
}

TEST_F(WidgetCoreTest, DestroyingWithoutChildrenLeavesThemUnparented) {
    // The 0 keeps the children. Only mid is told of a destruction, and leaf lives on with its
    // descriptor but without a parent or a root.
    XPDestroyWidget(mid, 0);
    EXPECT_EQ(seenOf(xpMsg_Destroy).size(), 1u);
    EXPECT_EQ(XPGetParentWidget(leaf), nullptr);
    EXPECT_EQ(XPCountChildWidgets(root), 0);
    EXPECT_EQ(descriptor(leaf), "leaf");
    EXPECT_EQ(XPFindRootWidget(leaf), nullptr);
}

TEST_F(WidgetCoreTest, AWidgetMayDestroyItsWholeWindowFromInsideItsOwnCallback) {
    XPAddWidgetCallback(leaf, destroyOnMouseDown);
    // The point lies in leaf, so the press destroys the window. The release, the drag and the
    // frame that follow must cope with a target that no longer exists.
    click(50, 50);
    display::mouseEvent(60, 60, xplm_MouseDrag);
    display::drawWindows();
    EXPECT_TRUE(widgets::all().empty());
    EXPECT_TRUE(display::windowsBackToFront().empty());
}

TEST_F(WidgetCoreTest, PlacingAWidgetTellsTheOldParentTheChildAndTheNewParent) {
    // Each kind of message is looked up on its own below, so these checks fix who is told and with
    // what, but not the order between the kinds.
    XPPlaceWidgetWithin(sibling, root);
    EXPECT_EQ(seenOf(xpMsg_LoseChild).at(0).by, "mid");
    EXPECT_EQ(seenOf(xpMsg_LoseChild).at(0).p1, reinterpret_cast<intptr_t>(sibling));
    EXPECT_EQ(seenOf(xpMsg_AcceptParent).at(0).by, "sibling");
    EXPECT_EQ(seenOf(xpMsg_AcceptParent).at(0).p1, reinterpret_cast<intptr_t>(root));
    EXPECT_EQ(seenOf(xpMsg_AcceptChild).at(0).by, "root");
    EXPECT_EQ(XPCountChildWidgets(root), 2);
    EXPECT_EQ(XPGetNthChildWidget(root, 1), sibling);  // last placed is front-most
    EXPECT_EQ(XPGetNthChildWidget(root, 2), nullptr);
    // The point lies in both mid and sibling, which now share a parent, and the front-most child
    // wins.
    EXPECT_EQ(XPGetWidgetForLocation(root, 300, 100, 1, 1), sibling);

    XPPlaceWidgetWithin(mid, leaf);  // into its own descendant: refused
    EXPECT_EQ(XPGetParentWidget(mid), root);
}

// How many children the new parent had when the child heard of it.
int childrenAtAcceptParent = -1;
// Asks the new parent, passed in p1, for its count while the message is being delivered, because
// afterwards the child has already joined. Returning 0 lets the widget's other callback see the
// message too.
int countSiblingsOnAcceptParent(XPWidgetMessage message, XPWidgetID, intptr_t p1, intptr_t) {
    if (message == xpMsg_AcceptParent)
        childrenAtAcceptParent = XPCountChildWidgets(reinterpret_cast<XPWidgetID>(p1));
    return 0;
}

TEST_F(WidgetCoreTest, AChildAcceptsItsParentBeforeItJoinsTheParentsChildren) {
    XPAddWidgetCallback(sibling, countSiblingsOnAcceptParent);
    // Reset after the callback is added, so the value can only come from the placement below.
    childrenAtAcceptParent = -1;
    XPPlaceWidgetWithin(sibling, root);
    EXPECT_EQ(childrenAtAcceptParent, 1);  // mid only
    EXPECT_EQ(XPCountChildWidgets(root), 2);
    const auto accepted = seenOf(xpMsg_AcceptChild);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].by, "root");
}

TEST_F(WidgetCoreTest, DescriptorsCopyLikeStrncpyAndAnswerTheFullLength) {
    XPSetWidgetDescriptor(leaf, "Altitude");
    EXPECT_EQ(seenOf(xpMsg_DescriptorChanged).size(), 1u);
    char buffer[8];
    // The filler shows which bytes the call wrote and which it left alone.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(XPGetWidgetDescriptor(leaf, buffer, 3), 8);
    EXPECT_EQ(std::string(buffer, 4), "Alt#");  // cut, not terminated, nothing after it touched
    EXPECT_EQ(XPGetWidgetDescriptor(leaf, nullptr, 0), 8);
    char wide[16];
    std::memset(wide, '#', sizeof wide);
    // The limit of 12 takes the 8 letters and then zeros at indexes 8 to 11, so index 12 keeps its
    // filler.
    XPGetWidgetDescriptor(leaf, wide, 12);
    EXPECT_STREQ(wide, "Altitude");
    EXPECT_EQ(wide[11], '\0');  // padded with zeros to the limit
    EXPECT_EQ(wide[12], '#');
    // A null text empties the descriptor.
    XPSetWidgetDescriptor(leaf, nullptr);
    EXPECT_EQ(XPGetWidgetDescriptor(leaf, nullptr, 0), 0);
}

TEST_F(WidgetCoreTest, PropertiesExistOnceSetAndEverySetIsAnnounced) {
    // Starts at neither 0 nor 1, so the check shows that the call really wrote the flag.
    int exists = -1;
    EXPECT_EQ(XPGetWidgetProperty(leaf, xpProperty_UserStart, &exists), 0);
    EXPECT_EQ(exists, 0);
    XPSetWidgetProperty(leaf, xpProperty_UserStart, 42);
    // The same value again is still announced, which is why two changes are expected below.
    XPSetWidgetProperty(leaf, xpProperty_UserStart, 42);
    EXPECT_EQ(XPGetWidgetProperty(leaf, xpProperty_UserStart, &exists), 42);
    EXPECT_EQ(exists, 1);
    const auto changes = seenOf(xpMsg_PropertyChanged);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].p1, xpProperty_UserStart);
    EXPECT_EQ(changes[1].p2, 42);
    // The flag was 1 from the call before, so this also shows that a null widget clears it.
    EXPECT_EQ(XPGetWidgetProperty(nullptr, xpProperty_UserStart, &exists), 0);
    EXPECT_EQ(exists, 0);
}

TEST_F(WidgetCoreTest, ReshapingTravelsUpTheChainWithTheChangeAndMovesARootsWindow) {
    XPSetWidgetGeometry(leaf, 25, 390, 215, 30);
    const auto reshapes = seenOf(xpMsg_Reshape);
    // One message each for leaf, mid and root. In all of them p1 names the widget that was
    // reshaped, not the one being told.
    ASSERT_EQ(reshapes.size(), 3u);
    EXPECT_EQ(reshapes[2].by, "root");
    EXPECT_EQ(reshapes[2].p1, reinterpret_cast<intptr_t>(leaf));
    // Checked for null but not followed, because the sender has returned by now and the structure
    // is gone. keepChange below reads it in time.
    const auto *change = reinterpret_cast<const XPWidgetGeometryChange_t *>(reshapes[0].p2);
    ASSERT_NE(change, nullptr);

    XPSetWidgetGeometry(root, 100, 500, 500, 100);
    const auto windows = display::windowsBackToFront();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].left, 100);
    EXPECT_EQ(windows[0].top, 500);
    int l, t, r, b;
    XPGetWidgetGeometry(leaf, &l, &t, &r, &b);  // children keep their own absolute boxes
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{25, 390, 215, 30}));
    // The exposed box is the overlap with the ancestors: root now starts at x 100 and y 100, so
    // the left edge goes from 25 to 100 and the bottom from 30 to 100, while top and right stay.
    XPGetWidgetExposedGeometry(leaf, &l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{100, 390, 215, 100}));
}

// Seen while the message is in flight, since the change lives on the sender's stack.
XPWidgetGeometryChange_t lastChange{};
// Copies the whole structure, since keeping the pointer would leave it dangling once the sender
// returns.
int keepChange(XPWidgetMessage message, XPWidgetID, intptr_t, intptr_t p2) {
    if (message == xpMsg_Reshape) lastChange = *reinterpret_cast<XPWidgetGeometryChange_t *>(p2);
    return 0;
}

TEST_F(WidgetCoreTest, TheReshapeChangeCarriesMovesAndSizeChanges) {
    XPAddWidgetCallback(leaf, keepChange);
    // Left goes from 20 to 25 and the bottom from 20 to 30. The width grows from 180 to 190, and
    // the height stays 360.
    XPSetWidgetGeometry(leaf, 25, 390, 215, 30);  // from 20, 380, 200, 20
    EXPECT_EQ(lastChange.dx, 5);
    EXPECT_EQ(lastChange.dy, 10);
    EXPECT_EQ(lastChange.dwidth, 10);
    EXPECT_EQ(lastChange.dheight, 0);
}

TEST_F(WidgetCoreTest, VisibilityFollowsAncestorsAndOnlyRealChangesAreAnnounced) {
    XPHideWidget(mid);
    // The repeated call changes nothing, so the list below holds one trip up the chain, not two.
    XPHideWidget(mid);
    EXPECT_FALSE(XPIsWidgetVisible(leaf));
    EXPECT_EQ(whoSaw(xpMsg_Hidden), (std::vector<std::string>{"mid", "root"}));
    XPShowWidget(mid);
    // Leaf was never hidden itself, so showing its parent is enough to bring it back.
    EXPECT_TRUE(XPIsWidgetVisible(leaf));
    XPHideWidget(root);
    // A hidden root keeps its window in the list, only marked as not visible, and the search by
    // descriptor skips what it contains.
    EXPECT_FALSE(display::windowsBackToFront().at(0).visible);
    EXPECT_EQ(widgets::findByDescriptor("leaf"), nullptr);
    XPShowWidget(root);
    EXPECT_EQ(widgets::findByDescriptor("leaf"), leaf);
}

TEST_F(WidgetCoreTest, FocusGoesOnlyToAWidgetThatAcceptsIt) {
    EXPECT_EQ(XPSetKeyboardFocus(leaf), nullptr);  // custom recorder refuses
    EXPECT_EQ(XPGetWidgetWithFocus(), nullptr);
    XPWidgetID field = XPCreateWidget(20, 100, 100, 80, 1, "", 0, root, xpWidgetClass_TextField);
    EXPECT_EQ(XPSetKeyboardFocus(field), field);
    EXPECT_EQ(XPGetWidgetWithFocus(), field);
    // This field would accept the focus, but it belongs to no root widget and is refused.
    XPWidgetID unrooted = XPCreateWidget(0, 10, 10, 0, 1, "", 0, nullptr, xpWidgetClass_TextField);
    EXPECT_EQ(XPSetKeyboardFocus(unrooted), nullptr);
    EXPECT_EQ(XPSetKeyboardFocus(nullptr), nullptr);
    EXPECT_EQ(XPGetWidgetWithFocus(), nullptr);
}

int paintsItself(XPWidgetMessage message, XPWidgetID, intptr_t, intptr_t) {
    return message == xpMsg_Paint ? 1 : 0;
}

TEST_F(WidgetCoreTest, EachFrameThePaintThenTheDrawOfEveryVisibleWidgetParentsFirst) {
    // Keeps paint and draw in one list, so their order relative to each other is checked as well.
    auto drawing = [] {
        std::vector<std::string> out;
        for (const auto &m : seen())
            if (m.message == xpMsg_Paint || m.message == xpMsg_Draw)
                out.push_back(m.by + (m.message == xpMsg_Paint ? " paint" : " draw"));
        return out;
    };
    // The recorders decline the paint message, which is why a draw follows for each widget.
    display::drawWindows();
    EXPECT_EQ(drawing(), (std::vector<std::string>{"root paint", "root draw", "mid paint",
                                                   "mid draw", "leaf paint", "leaf draw",
                                                   "sibling paint", "sibling draw"}));
    // The right edge moves from 400 to 300. Mid reaches to 390 and sibling to 380, so both lose
    // part of their exposed area, while leaf ends at 200.
    XPSetWidgetGeometry(root, 0, 400, 300, 0);  // cuts into mid and the sibling, not the leaf
    // Cleared after the reshape, so the exposure messages found below must come from drawing the
    // frame.
    seen().clear();
    display::drawWindows();
    EXPECT_EQ(whoSaw(xpMsg_ExposedChanged), (std::vector<std::string>{"root", "mid", "sibling"}));
    seen().clear();
    XPHideWidget(sibling);
    XPAddWidgetCallback(leaf, paintsItself);  // painting itself covers its draw and children
    display::drawWindows();
    // Leaf is missing even from the paint entries, because the added callback consumes the message
    // before leaf's recorder can log it.
    EXPECT_EQ(drawing(), (std::vector<std::string>{"root paint", "root draw", "mid paint",
                                                   "mid draw"}));
}

TEST_F(WidgetCoreTest, CreationFailsForUnknownClassesAndRootsInsideContainers) {
    EXPECT_EQ(XPCreateWidget(0, 10, 10, 0, 1, "", 0, root, 99), nullptr);
    EXPECT_EQ(XPCreateWidget(0, 10, 10, 0, 1, "", 1, root, xpWidgetClass_MainWindow), nullptr);
    EXPECT_EQ(XPGetWidgetClassFunc(0), nullptr);
    EXPECT_NE(XPGetWidgetClassFunc(xpWidgetClass_Progress), nullptr);
    // Still the four widgets of the fixture, so the failed creations left nothing behind. Parents
    // come before their children, which puts sibling at index 3.
    const auto all = widgets::all();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].id, root);
    EXPECT_TRUE(all[0].root);
    EXPECT_EQ(all[3].id, sibling);
    EXPECT_EQ(all[3].parent, mid);
    // Widgets made with a custom function carry -1 as their class.
    EXPECT_EQ(all[3].widgetClass, -1);
}

}  // namespace
}  // namespace xpsim::testing
