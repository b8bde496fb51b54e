#include <XPLMPlanes.h>
#include <XPStandardWidgets.h>
#include <XPWidgets.h>
#include <gtest/gtest.h>

#include <climits>

#include "file_test_support.h"
#include "host/world.h"
#include "playback/track_loader.h"
#include "sets/set_file.h"
#include "ui/file_dialog.h"
#include "ui/file_dialog_parts.h"

namespace {

using namespace file_test_support;
using test_support::NumberedRecords;

class LoadingTest : public PluginFilesTest {
protected:
    // Runs the load in the name of the plug-in under test. PlanesHeldByAnotherPlugIn needs this,
    // since planes acquired under another id have to look foreign to the loader.
    int32_t load(const std::string &name, int32_t slot) {
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        return LoadTrackIntoSlot(name.c_str(), slot);
    }
    // Track headers hold the model's path relative to the simulator's root folder; slots and the
    // simulator use the full path.
    std::string modelPath() const { return xpsim::rootFolder() + test_support::kAircraftPath; }
};

TEST_F(LoadingTest, TrackOfNRecordsFillsTheSlotAndSetsTheModel) {
    writeTrack("five.vld", 3, 5);
    ASSERT_EQ(load("five.vld", 4), 1);
    EXPECT_EQ(slots[4].track_records.size(), 5u);
    EXPECT_EQ(BytesOf(slots[4].track_records[3]), BytesOf(test_support::NumberedRecord(3)));
    // Frames are numbered from 0, so 5 records give last_frame 4. The load sets mark_out to that
    // same number and mark_in to 1.
    EXPECT_EQ(slots[4].last_frame, 4);
    EXPECT_EQ(slots[4].mark_in, 1);
    EXPECT_EQ(slots[4].mark_out, 4);
    EXPECT_EQ(slots[4].loaded, 1);
    EXPECT_EQ(slots[4].track_version, 3);
    EXPECT_EQ(track_file_loaded, 1);
    EXPECT_STREQ(slots[4].slot_track_name, "five.vld");
    EXPECT_EQ(slots[4].slot_aircraft_path, modelPath());
    EXPECT_STREQ(slots[4].slot_aircraft_name, "Glider.acf");
    EXPECT_STREQ(set_table[4].track_name, "five.vld");
    EXPECT_EQ(xpsim::world::aircraftModel(4), modelPath());
    EXPECT_TRUE(logHas("Load Data File :: Aircraft Index = 4, AircraftPath = " + modelPath()));
}

TEST_F(LoadingTest, ModelPathWithForeignSeparatorsIsFound) {
    // Both spellings must end up as the same path with the separators of this platform.
    for (const char *aircraft : {"Aircraft\\Test\\Glider.acf", "Aircraft:Test:Glider.acf"}) {
        WriteBytes(folder() / "foreign.vld", TrackBytes(Header(3, aircraft), NumberedRecords(2)));
        EXPECT_EQ(load("foreign.vld", 2), 1) << aircraft;
        EXPECT_EQ(slots[2].slot_aircraft_path, modelPath()) << aircraft;
    }
}

TEST_F(LoadingTest, Version1FileIsConvertedTwiceAndPlaysAsVersion3OrAs2) {
    // The setting governs just the step from 2 to 3. The step from 1 to 2 rewrites old.vld in
    // either case, so with overwrite 0 the slot plays that version 2 file although old_V3.vld was
    // written beside it.
    for (const int32_t overwrite : {1, 0}) {
        settings.ConversionOverwritesExistingFile = overwrite;
        fs::remove(folder() / "old_V3.vld");
        WriteBytes(folder() / "old.vld", TrackBytes(Header(1), NumberedRecords(6), kVersion1RecordSize));
        StartLog();
        ASSERT_EQ(load("old.vld", 1), 1);
        EXPECT_EQ(slots[1].track_version, overwrite ? 3 : 2);
        EXPECT_EQ(slots[1].last_frame, 5);
        EXPECT_EQ(fs::exists(folder() / "old_V3.vld"), overwrite == 0);
        EXPECT_EQ(ReadTrackFileVersion(inFolder("old.vld").c_str()), overwrite ? 3 : 2);
        EXPECT_TRUE(logHas(inFolder("old.vld") + " converted\n"));
    }
}

TEST_F(LoadingTest, RefusedFilesLeaveTheSlotExactlyAsItWas) {
    const std::string long_name(255, 'n');
    const std::string unterminated(kAircraftPathSize, 'p');
    WriteBytes(folder() / "header.vld", BytesOf(Header(3)));
    WriteBytes(folder() / "short.vld", BytesOf(Header(3)).substr(0, 100));
    WriteBytes(folder() / "escaping.vld", TrackBytes(Header(3, "../../outside/Glider.acf"), NumberedRecords(3)));
    WriteBytes(folder() / "absolute.vld", TrackBytes(Header(3, "/etc/Glider.acf"), NumberedRecords(3)));
    FileHeader long_model = Header(3);
    std::memcpy(long_model.aircraft_path, unterminated.data(), unterminated.size());
    WriteBytes(folder() / "longmodel.vld", TrackBytes(long_model, NumberedRecords(3)));
    fs::create_directory(folder() / "folder.vld");
    WriteBytes(folder() / "huge.vld", BytesOf(Header(3)));
    fs::resize_file(folder() / "huge.vld", kHeaderSize + uintmax_t{INT32_MAX / kRecordSize + 1} * kRecordSize);
    WriteBytes(root_.pluginFolder().parent_path() / "outside.vld", TrackBytes(Header(3), NumberedRecords(3)));
    for (const int32_t version : {0, 4, -1}) {
        WriteBytes(folder() / ("version" + std::to_string(version) + ".vld"), TrackBytes(Header(version), NumberedRecords(3)));
    }

    // Each refusal's log line names what was refused: the file, or the name when it is the
    // name that is refused.
    const std::string missing = "Unable to Load Data File :: ", model = "Aircraft path of the track refused :: ";
    const std::string outside = "File name outside the Volantra folder :: ";
    const struct {
        std::string name;
        const char *statement;
        std::string logged;
    } cases[] = {
        {"missing.vld", "Unable to Load Data File, Message 2 = Check that Volantra directory exists", missing + inFolder("missing.vld")},
        {"folder.vld", "Unable to Load Data File, Message 2 = Check that Volantra directory exists", missing + inFolder("folder.vld")},
        {"", "Unable to Load Data File, Message 2 = Check that Volantra directory exists", missing + inFolder("")},
        {"header.vld", "Data File Holds No Frame Records", "Data File Holds No Frame Records :: " + inFolder("header.vld")},
        {"short.vld", "Data File Too Short", "Data File Too Short :: " + inFolder("short.vld")},
        {"huge.vld", "Data File Too Large", "Data File Too Large :: " + inFolder("huge.vld")},
        {"../outside.vld", "Invalid File Name", outside + "../outside.vld"},
        {"sub/../../outside.vld", "Invalid File Name", outside + "sub/../../outside.vld"},
        {"/etc/outside.vld", "Invalid File Name", outside + "/etc/outside.vld"},
        {"C:\\outside.vld", "Invalid File Name", outside + "C:\\outside.vld"},
        {long_name, "File Name Too Long", "File name too long :: " + long_name.substr(0, 254)},
        {"escaping.vld", "Invalid File Name", model + inFolder("escaping.vld")},
        {"absolute.vld", "Invalid File Name", model + inFolder("absolute.vld")},
        {"longmodel.vld", "File Name Too Long", model + inFolder("longmodel.vld")},
        {"version0.vld", "Unsupported Data File Version", "Unsupported Data File Version 0 :: " + inFolder("version0.vld")},
        {"version4.vld", "Unsupported Data File Version", "Unsupported Data File Version 4 :: " + inFolder("version4.vld")},
        {"version-1.vld", "Unsupported Data File Version", "Unsupported Data File Version -1 :: " + inFolder("version-1.vld")},
    };
    writeTrack("good.vld", 3, 7);
    ASSERT_EQ(load("good.vld", 3), 1);
    slots[3].mark_in = 2;
    slots[3].frame_position = 4;
    const std::string records = std::string(reinterpret_cast<const char *>(slots[3].track_records.data()), 7 * sizeof(FrameRecord));
    const std::string header = BytesOf(slots[3].track_header);
    for (const auto &c : cases) {
        StartLog();
        EXPECT_EQ(load(c.name, 3), 0) << c.name;
        EXPECT_TRUE(logHas(std::string("Title = Volantra Plugin Error, Message 1 = ") + c.statement)) << c.name << "\n" << log();
        EXPECT_TRUE(logHas(c.logged + "\n")) << c.name << "\n" << log();
        ASSERT_EQ(slots[3].track_records.size(), 7u) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(slots[3].track_records.data()), 7 * sizeof(FrameRecord)), records);
        EXPECT_EQ(BytesOf(slots[3].track_header), header) << c.name;
        EXPECT_EQ(slots[3].last_frame, 6);
        EXPECT_EQ(slots[3].mark_in, 2);
        EXPECT_EQ(slots[3].frame_position, 4);
        EXPECT_EQ(slots[3].loaded, 1);
        EXPECT_STREQ(slots[3].slot_track_name, "good.vld");
    }
}

TEST_F(LoadingTest, UnsupportedVersionIsLoggedWithItsNumber) {
    WriteBytes(folder() / "future.vld", TrackBytes(Header(4), NumberedRecords(3)));
    EXPECT_EQ(load("future.vld", 2), 0);
    // The number and path go to the log line; the message shown to the user has neither and points
    // to the log.
    EXPECT_TRUE(logHas("Unsupported Data File Version 4 :: " + inFolder("future.vld") + "\n")) << log();
    EXPECT_TRUE(logHas(Notification("Volantra Plugin Error", "Unsupported Data File Version", "Check Log file for details")));
    EXPECT_TRUE(slots[2].track_records.empty());
}

TEST_F(LoadingTest, FailedVersion1ConversionStopsTheLoad) {
    const std::string v1 = TrackBytes(Header(1), NumberedRecords(4), kVersion1RecordSize);
    WriteBytes(folder() / "old.vld", v1);
    // A folder under the temporary name blocks the conversion to version 2. Without that
    // conversion there is nothing playable, so the load ends before the slot is filled.
    fs::create_directory(folder() / "old.vld.tmp");
    EXPECT_EQ(load("old.vld", 2), 0);
    EXPECT_TRUE(logHas(Notification("Volantra Plugin Info", "vld file failed to convert to new format", "File may be corrupt")));
    EXPECT_TRUE(logHas(inFolder("old.vld") + " did not convert, file may be corrupt\n"));
    EXPECT_TRUE(slots[2].track_records.empty());
    EXPECT_EQ(track_file_loaded, 0);
    EXPECT_TRUE(ReadBytes(folder() / "old.vld") == v1);
}

TEST_F(LoadingTest, FailedVersion3WriteIsReportedAndTheVersion2FilePlays) {
    writeTrack("two.vld", 2, 4);
    // Blocks just the version 3 copy, whose temporary name derives from two_V3.vld. Unlike a
    // failed step from 1 to 2, this is reported but does not stop the load, because the version 2
    // file can be played.
    fs::create_directory(folder() / "two_V3.vld.tmp");
    settings.ConversionOverwritesExistingFile = 0;
    EXPECT_EQ(load("two.vld", 2), 1);
    EXPECT_TRUE(logHas(Notification("Volantra Plugin Error", "Unable to write converted Data File", "Check Log file for details")));
    EXPECT_TRUE(logHas(inFolder("two.vld") + " could not be written as version 3\n"));
    EXPECT_EQ(slots[2].track_version, 2);
}

TEST_F(LoadingTest, MissingModelKeepsTheRecordsButTakesTheSlotOutOfPlayback) {
    const std::string default_model = xpsim::world::aircraftModel(5);
    // The message points to the log: the model's path is there even with the default LogFile = 0.
    for (const int32_t log_file : {1, 0})
    // A folder is no model file, though it opens for reading.
    for (const char *aircraft : {"Aircraft/None/Missing.acf", "Aircraft/Test"}) {
        settings.LogFile = log_file;
        StartLog();
        WriteBytes(folder() / "nomodel.vld", TrackBytes(Header(3, aircraft), NumberedRecords(3)));
        EXPECT_EQ(load("nomodel.vld", 5), 0) << aircraft;
        // The records are already in the slot when the model is looked up. The return value 0 and
        // loaded 0 keep the slot from playing, and the aircraft keeps its former model.
        EXPECT_EQ(slots[5].track_records.size(), 3u);
        EXPECT_EQ(slots[5].loaded, 0) << aircraft;
        const std::string missing = xpsim::rootFolder() + aircraft;
        EXPECT_TRUE(logHas("Aircraft Not Found\n" + missing + "\n")) << aircraft;
        // The notification reaches the log just with LogFile 1, whereas the missing path checked
        // above is written under both settings.
        EXPECT_EQ(logHas(Notification("Volantra Plugin Error", "Aircraft Not Found", "Check Log file for details")),
                  log_file == 1);
        EXPECT_EQ(xpsim::world::aircraftModel(5), default_model) << aircraft;
    }
}

TEST_F(LoadingTest, PlanesHeldByAnotherPlugInLoadTheTrackWithoutItsModel) {
    constexpr XPLMPluginID kOtherPlugin = 2;
    {
        // The other plug-in takes the planes first, so the loader cannot get them. It then leaves
        // the model alone, writes no model line to the log and still counts the load as a success.
        xpsim::plugins::CallingPlugin other(kOtherPlugin);
        ASSERT_NE(XPLMAcquirePlanes(nullptr, nullptr, nullptr), 0);
    }
    const std::string before = xpsim::world::aircraftModel(4);
    writeTrack("five.vld", 3, 5);
    EXPECT_EQ(load("five.vld", 4), 1);
    EXPECT_EQ(slots[4].loaded, 1);
    EXPECT_EQ(xpsim::world::aircraftModel(4), before);
    EXPECT_FALSE(logHas("Load Data File ::"));
    // The planes have to be given back by the plug-in that holds them, hence the change of caller.
    xpsim::plugins::CallingPlugin other(kOtherPlugin);
    XPLMReleasePlanes();
}

TEST_F(LoadingTest, TheDialogsNameGoesIntoTheSetEntryEvenWhenTheLoadFails) {
    writeTrack("picked.vld", 3, 5);
    const struct {
        const char *typed;
        int32_t loaded;
    } cases[] = {{"picked.vld", 1}, {"missing.vld", 0}};
    // The dialog takes its target slot from this global.
    selected_slot = 4;
    for (const auto &c : cases) {
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        OpenLoadFileDialog();
        XPSetWidgetDescriptor(file_dialog_widgets.name_field, c.typed);
        XPWidgetID ok = file_dialog_widgets.ok_button;
        // Plays the user's click: the button's own id travels as the parameter, and the message
        // climbs the parent chain until a handler takes it.
        XPSendMessageToWidget(ok, xpMsg_PushButtonPressed, xpMode_UpChain, reinterpret_cast<intptr_t>(ok), 0);
        // After the dialog's failed load the slot is marked as not loaded, although the first case
        // had loaded it. A direct call with a refused file leaves the mark at 1, as
        // RefusedFilesLeaveTheSlotExactlyAsItWas shows.
        EXPECT_EQ(slots[4].loaded, c.loaded) << c.typed;
        EXPECT_STREQ(set_table[4].track_name, c.typed);
        DestroyFileDialog();
    }
    ASSERT_EQ(load("picked.vld", 4), 1);
    EXPECT_EQ(load("missing.vld", 4), 0);
    EXPECT_STREQ(slots[4].slot_track_name, "picked.vld") << "the failed load keeps the slot's track";
}

TEST_F(LoadingTest, OnlyTrackSlotsAreLoaded) {
    writeTrack("five.vld", 3, 5);
    const std::string user_model = xpsim::world::aircraftModel(0);
    // Slot 0 belongs to the user's aircraft and 20 is already past the table.
    for (const int32_t slot : {0, -1, 20, 25}) {
        EXPECT_EQ(load("five.vld", slot), 0) << slot;
    }
    ReadSimulatorVersion();
    xpsim::config().xplaneVersion = 849;
    // The slot limit follows the version read here, so changing the configuration has no effect
    // until this call. With 849 slot 9 is the highest that loads.
    ReadSimulatorVersion();
    EXPECT_EQ(load("five.vld", 10), 0) << "beyond the last slot of an old simulator";
    EXPECT_EQ(load("five.vld", 9), 1);
    for (const int32_t slot : {0, 10}) EXPECT_TRUE(slots[slot].track_records.empty()) << slot;
    EXPECT_EQ(xpsim::world::aircraftModel(0), user_model);
    EXPECT_EQ(track_file_loaded, 1);
}

TEST_F(LoadingTest, ModelComparisonIsExactToTheByte) {
    writeTrack("five.vld", 3, 5);
    ASSERT_EQ(load("five.vld", 6), 1);
    EXPECT_EQ(AircraftModelDiffers(6, modelPath().c_str()), 0);
    // One extra byte at the end must count as a difference, which a comparison over the shorter
    // length would miss.
    EXPECT_EQ(AircraftModelDiffers(6, (modelPath() + "x").c_str()), 1);
}

}  // namespace
