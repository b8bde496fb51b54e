// The file dialogs of the built module, used from the control panel with the mouse and keys.
#include <XPStandardWidgets.h>
#include <XPUIGraphics.h>
#include <XPWidgets.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "control_panel_scenario.h"
#include "file_test_support.h"
#include "render/render.h"

namespace {

using namespace scenario;
using file_test_support::Header;
using file_test_support::ReadBytes;
using file_test_support::TrackBytes;
using file_test_support::WriteBytes;

// The dialog's list box spans 660 to 880 across and 570 down to 370; its scroll bar is the
// strip from 860 to 880, and each row is 12 pixels high from the top.
constexpr int kListX = 700, kListTop = 570, kListBottom = 370, kScrollLeft = 860, kScrollRight = 880;
constexpr int kScrollX = 870;
int RowY(int row) { return kListTop - 12 * row - 6; }
constexpr const char *kLogging = "[DEBUG]\nLogFile = 1\nDebugLoggingLevel = 2\n";

// Records that tell which one is shown: the heading is 40 plus the record number, and the
// aircraft moves north with every record.
std::vector<FrameRecord> Records(int count) {
    std::vector<FrameRecord> records = test_support::NumberedRecords(count);
    for (int k = 0; k < count; ++k) records[k].heading = 40.0f + static_cast<float>(k);
    return records;
}

class FileDialogScenario : public PanelScenario {
protected:
    void WriteTrack(const std::string &name, int count) const {
        WriteBytes(root_.pluginFolder() / name, TrackBytes(Header(3), Records(count)));
    }
    void Run(bool rendering = false) {
        Start(12100, kLogging, rendering);
        ASSERT_TRUE(Pick("Run"));
        sim().runFrames(2);
    }

    // The dialog's root and its children in creation order: list box, name field, " OK",
    // " Cancel" and, in set dialogs, " Delete File".
    std::vector<xpsim::widgets::WidgetInfo> Dialog() const {
        const auto all = sim_->widgetList();
        XPWidgetID root = nullptr;
        for (const auto &w : all)
            if (w.root && w.left == 650 && w.top == 600 && w.right == 890 && w.bottom == 300) root = w.id;
        std::vector<xpsim::widgets::WidgetInfo> dialog;
        for (const auto &w : all)
            if (root != nullptr && (w.id == root || w.parent == root)) dialog.push_back(w);
        return dialog;
    }
    bool DialogOpen() const { return !Dialog().empty(); }
    std::string DialogTitle() const { return DialogOpen() ? Dialog()[0].descriptor : ""; }
    std::string Name() const {
        const auto dialog = Dialog();
        return dialog.size() > 2 ? dialog[2].descriptor : "";
    }
    bool Enabled(const std::string &caption) const {
        return XPGetWidgetProperty(sim_->findWidget(caption), xpProperty_Enabled, nullptr) != 0;
    }
    void PickRow(int row) { sim().click(kListX, RowY(row)); }
    void Press(const std::string &caption) { ASSERT_TRUE(sim().clickCaption(caption)) << caption; }
    // Replaces the name field's text by typing.
    void TypeName(const std::string &text) {
        const auto field = Dialog().at(2);
        sim().click((field.left + field.right) / 2, (field.top + field.bottom) / 2);
        Key("end");
        for (size_t i = 0; i < field.descriptor.size(); ++i) Key("backspace");
        sim().typeText(text);
    }
    // Loads a track into the selected slot the way a user does.
    void LoadFile(int row) {
        Click(kLoadFileButton);
        PickRow(row);
        Press(" OK");
        sim().runSeconds(1.1);
    }
    double Aircraft(int n, const std::string &field) const {
        return sim_->dataref("sim/multiplayer/position/plane" + std::to_string(n) + "_" + field);
    }
};

TEST_F(FileDialogScenario, LoadFilePickOkPlaysTheFirstFrameAndForwardPlayMovesTheAircraft) {
    WriteTrack("alpha.vld", 30);
    WriteTrack("bravo.vld", 60);
    Run();
    Click(kUpArrow);
    Click(kUpArrow);
    ASSERT_EQ(Text(kSlotLabel), "Aircraft 3");

    Click(kLoadFileButton);
    ASSERT_EQ(DialogTitle(), "Load Volantra File");
    EXPECT_EQ(Name(), "alpha.vld");
    PickRow(1);
    EXPECT_EQ(Name(), "bravo.vld");

    int x = 0, y = 0;
    ASSERT_TRUE(sim().captionCentre(" OK", x, y));
    sim().mouseDown(x, y);
    sim().runFrames(1);
    sim().mouseUp(x, y);
    EXPECT_EQ(Text(kFileCaption), "bravo.vld (Glider.acf)");
    EXPECT_FLOAT_EQ(Aircraft(3, "psi"), 40.0f);
    EXPECT_TRUE(DialogOpen());
    EXPECT_TRUE(Logged("Load File Mode"));
    sim().runSeconds(1.0);
    EXPECT_FALSE(DialogOpen());
    EXPECT_FLOAT_EQ(Aircraft(3, "psi"), 40.0f);
    EXPECT_EQ(Property(kLoadedBox, xpProperty_ButtonState), 1);
    EXPECT_EQ(Property(kForwardButton, xpProperty_Enabled), 1);

    const double x_before = Aircraft(3, "x");
    Click(kForwardButton);
    sim().runSeconds(2.0);
    EXPECT_GT(Aircraft(3, "psi"), 50.0);
    EXPECT_NE(Aircraft(3, "x"), x_before);
    EXPECT_EQ(Aircraft(1, "psi"), 0.0);
}

// " Load File" is disabled while all slots are selected, but the choice can change while the
// dialog is open.
TEST_F(FileDialogScenario, OkAfterAllSlotsWereSelectedLoadsNothingAndClearsNothing) {
    WriteTrack("alpha.vld", 30);
    WriteTrack("bravo.vld", 60);
    Run();
    LoadFile(0);
    Click(kLoadFileButton);
    PickRow(1);
    Click(kDownArrow);  // brings the panel in front of the dialog
    Click(kDownArrow);
    ASSERT_EQ(Text(kSlotLabel), "All Aircraft");
    Press(" OK");  // brings the dialog in front again
    Press(" OK");
    sim().runSeconds(1.1);
    EXPECT_FALSE(DialogOpen());
    EXPECT_FALSE(Logged("Load File Mode\nLoad File Mode"));
    EXPECT_EQ(Property(kForwardButton, xpProperty_Enabled), 1);
    Click(kUpArrow);
    EXPECT_EQ(Text(kFileCaption), "alpha.vld (Glider.acf)");
    EXPECT_EQ(Property(kLoadedBox, xpProperty_ButtonState), 1);
}

TEST_F(FileDialogScenario, SaveSegmentWritesTheMarkedRecords) {
    WriteTrack("long.vld", 80);
    Run();
    LoadFile(0);
    Click(kSkipForwardButton);
    Click(kMarkInButton);
    Click(kSkipForwardButton);
    Click(kMarkOutButton);
    ASSERT_EQ(Text(kMarkInField), "26");
    ASSERT_EQ(Text(kMarkOutField), "51");

    Click(kSaveSegmentButton);
    ASSERT_EQ(DialogTitle(), "Save Volantra Segment File");
    TypeName("piece");
    EXPECT_EQ(Name(), "piece");
    Press(" OK");
    const auto records = Records(80);
    EXPECT_EQ(ReadBytes(root_.pluginFolder() / "piece.vld"),
              TrackBytes(Header(3), std::vector<FrameRecord>(records.begin() + 25, records.begin() + 51)));
    EXPECT_TRUE(Logged("Save Segment Mode"));
    sim().runSeconds(1.1);
    EXPECT_FALSE(DialogOpen());
}

TEST_F(FileDialogScenario, SaveSetThenLoadSetRestoresTheSlots) {
    WriteTrack("alpha.vld", 30);
    WriteTrack("bravo.vld", 60);
    Run();
    LoadFile(0);
    Click(kUpArrow);
    LoadFile(1);
    Click(kSkipForwardButton);

    Click(kSaveSetButton);
    ASSERT_EQ(DialogTitle(), "Save Set File");
    TypeName("pair");
    Press(" OK");
    sim().runSeconds(1.1);
    EXPECT_EQ(std::filesystem::file_size(root_.pluginFolder() / "pair.vls"), 6000u);

    Click(kClearAllButton);
    ASSERT_EQ(Text(kFileCaption), "");
    Click(kLoadSetButton);
    ASSERT_EQ(DialogTitle(), "Load Set File");
    EXPECT_EQ(Name(), "pair.vls");
    Press(" OK");
    sim().runSeconds(1.1);
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(Text(kSlotLabel), "All Aircraft");
    EXPECT_EQ(Text(kFileCaption), "pair.vls");

    Click(kUpArrow);
    EXPECT_EQ(Text(kFileCaption), "alpha.vld (Glider.acf)");
    EXPECT_EQ(Property(kLoadedBox, xpProperty_ButtonState), 1);
    Click(kUpArrow);
    EXPECT_EQ(Text(kFileCaption), "bravo.vld (Glider.acf)");
    // From the saved start frame 26 a skip of 25 reaches record 51.
    Click(kSkipForwardButton);
    EXPECT_FLOAT_EQ(Aircraft(2, "psi"), 40.0f + 51.0f);
}

TEST_F(FileDialogScenario, DeleteFileRemovesTheSetAndRefreshesTheList) {
    for (const char *name : {"A.vls", "B.vls", "C.vls"}) WriteBytes(root_.pluginFolder() / name, "x");
    Run();
    Click(kLoadSetButton);
    PickRow(1);
    ASSERT_EQ(Name(), "B.vls");
    Press(" Delete File");
    EXPECT_FALSE(std::filesystem::exists(root_.pluginFolder() / "B.vls"));
    EXPECT_TRUE(Logged("B.vls deleted"));
    EXPECT_EQ(Name(), "A.vls");
    EXPECT_FALSE(Enabled(" OK"));
    EXPECT_FALSE(Enabled(" Delete File"));
    PickRow(1);
    EXPECT_EQ(Name(), "C.vls");
    EXPECT_TRUE(Enabled(" OK"));
    PickRow(2);  // below the last row: the selection stays
    EXPECT_EQ(Name(), "C.vls");

    // With all slots selected the file caption names the set last loaded: deleting another
    // set leaves it, deleting that set empties it.
    PickRow(0);
    Press(" OK");
    sim().runSeconds(1.1);
    ASSERT_EQ(Text(kFileCaption), "A.vls");
    Click(kLoadSetButton);
    PickRow(1);
    Press(" Delete File");
    EXPECT_EQ(Text(kFileCaption), "A.vls");
    PickRow(0);
    Press(" Delete File");
    EXPECT_EQ(Text(kFileCaption), "");
    EXPECT_EQ(Name(), "");
    EXPECT_FALSE(std::filesystem::exists(root_.pluginFolder() / "A.vls"));
}

TEST_F(FileDialogScenario, TypedNamesOutsideThePluginFolderAreRefused) {
    const auto outside = root_.pluginFolder().parent_path();
    WriteBytes(outside / "victim.vls", "keep");
    Run();
    struct Case {
        ControlPanelWidget opener;
        std::string typed;
        const char *button;
    } const cases[] = {
        {kSaveSetButton, "../x.vls", " OK"},
        {kSaveSetButton, (outside / "y").string(), " OK"},
        {kSaveSetButton, "../victim.vls", " Delete File"},
        {kLoadSetButton, "../victim.vls", " OK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        Click(c.opener);
        if (c.opener == kSaveSetButton)
            TypeName(c.typed);
        else
            XPSetWidgetDescriptor(Dialog().at(2).id, c.typed.c_str());  // the field takes no typing
        Press(c.button);
        EXPECT_NE(sim().findWidget("Invalid File Name"), nullptr);
        Press(" OK");  // the message box's
        sim().runSeconds(1.1);
        EXPECT_TRUE(DialogOpen());
        EXPECT_EQ(sim().findWidget("Invalid File Name"), nullptr);
        Press(" Cancel");
        sim().runSeconds(1.1);
    }
    EXPECT_FALSE(std::filesystem::exists(outside / "x.vls"));
    EXPECT_FALSE(std::filesystem::exists(outside / "y.vls"));
    EXPECT_EQ(ReadBytes(outside / "victim.vls"), "keep");
    EXPECT_FALSE(Logged("Save Set Mode"));
    EXPECT_FALSE(Logged("Load Set Mode"));
}

// Forty files in a list of 16 rows: the scroll position starts at 40 and the top row shows
// item 40 - position.
class FortyFiles : public FileDialogScenario {
protected:
    void SetUp() override {
        for (int i = 0; i < 40; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%02d.vld", i);
            WriteBytes(root_.pluginFolder() / name, "x");
        }
        Run();
        Click(kLoadFileButton);
        ASSERT_EQ(DialogTitle(), "Load Volantra File");
    }
    // What the top row holds, read back as a user would: pick it.
    std::string TopRow() {
        PickRow(0);
        return Name();
    }
    struct Zones {
        int bottom_button, page_below, thumb, page_above, top_button;  // from the bottom up
    };
    static Zones Metrics(int position) {
        int vertical = 0;
        Zones z{};
        XPGetTrackMetrics(kScrollLeft, kListBottom, kScrollRight, kListTop, 0, 40, position, xpTrack_ScrollBar,
                          &vertical, &z.bottom_button, &z.page_below, &z.thumb, &z.page_above, &z.top_button);
        return z;
    }
};

TEST_F(FortyFiles, ButtonsAndPageAreasScrollByOneAndBySixteen) {
    EXPECT_EQ(TopRow(), "f00.vld");
    sim().click(kScrollX, kListTop - 2);  // top button, already at the top
    EXPECT_EQ(TopRow(), "f00.vld");
    sim().click(kScrollX, kListBottom + 2);  // bottom button
    EXPECT_EQ(TopRow(), "f01.vld");

    Zones z = Metrics(39);
    ASSERT_GT(z.page_below, 0);
    sim().click(kScrollX, kListBottom + z.bottom_button + z.page_below / 2);
    EXPECT_EQ(TopRow(), "f17.vld");  // position 23
    sim().click(kScrollX, kListBottom + z.bottom_button + 1);
    EXPECT_EQ(TopRow(), "f33.vld");  // position 7
    sim().click(kScrollX, kListBottom + z.bottom_button + 1);
    // Position 0 puts item 40, past the end, at the top: the rows are empty and a pick changes
    // nothing.
    EXPECT_EQ(TopRow(), "f33.vld");

    z = Metrics(0);
    sim().click(kScrollX, kListBottom + z.bottom_button + z.page_below + z.thumb + 1);
    EXPECT_EQ(TopRow(), "f24.vld");  // position 16
}

TEST_F(FortyFiles, DraggingTheThumbScrollsInProportion) {
    const Zones z = Metrics(40);
    const int thumb_y = kListTop - z.top_button - z.page_above - z.thumb / 2;
    sim().mouseDown(kScrollX, thumb_y);
    sim().runFrames(1);
    // Half-way down the track: position 20.
    const int track = kListTop - kListBottom - z.bottom_button - z.top_button - 2 * (z.thumb / 2);
    const int half = kListBottom + z.bottom_button + z.thumb / 2 + track / 2;
    sim().mouseDrag(kScrollX, half);
    sim().runFrames(1);
    sim().mouseUp(kScrollX, half);
    sim().runFrames(1);
    EXPECT_EQ(TopRow(), "f20.vld");
}

TEST_F(FileDialogScenario, ScreenshotOfTheOpenDialogIsLegible) {
    for (const char *name : {"alpha.vls", "bravo.vls", "charlie.vls"}) WriteBytes(root_.pluginFolder() / name, "x");
    Run(true);
    if (!xpsim::render::init()) GTEST_SKIP() << "no OpenGL context";
    Click(kSaveSetButton);
    PickRow(1);
    sim().runFrames(1);
    const std::string path = ::testing::TempDir() + "file_dialog.png";
    ASSERT_TRUE(sim().screenshot(path));
    std::printf("screenshot: %s\n", path.c_str());
    xpsim::render::Image image;
    ASSERT_TRUE(xpsim::render::capture(image));
    // The selected row is highlighted: its ground differs from the row below it.
    const auto selected = image.at(850, RowY(1) - 4), plain = image.at(850, RowY(2) - 4);
    EXPECT_FALSE(selected.r == plain.r && selected.g == plain.g && selected.b == plain.b);
}

}  // namespace
