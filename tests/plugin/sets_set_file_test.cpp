/*
 * Checks how a set is saved, read and applied, where a set file is a plain 6000-byte image of
 * set_table. Saving first copies the state of the loaded slots into the table and then writes it
 * out; reading fills the table from a file; applying loads the named tracks into the slots. The
 * table, the slots and last_loaded_set are globals, so the tests plant values in them, make one
 * call and compare. The failure cases check that a refused read or save leaves the table as it
 * was.
 */
#include <XPLMDataAccess.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "file_test_support.h"
#include "playback/datarefs.h"
#include "sets/set_file.h"

namespace {

using namespace file_test_support;

class SetFileTest : public PluginFilesTest {
protected:
    // The length is passed explicitly, so zero bytes inside the table are kept and the string can
    // be compared with the bytes of a file.
    static std::string TableBytes() { return std::string(reinterpret_cast<const char *>(set_table), sizeof set_table); }
    // Starts from an all-zero entry, so fields without a parameter, such as reserved, compare
    // predictably. The name is cut to fit and is still terminated.
    static SetEntry Entry(const char *name, int32_t offset, int32_t loaded_flag, int32_t in, int32_t out, int32_t looped) {
        SetEntry entry{};
        entry.in_use = 1;
        std::snprintf(entry.track_name, sizeof entry.track_name, "%s", name);
        entry.offset = offset;
        entry.loaded = loaded_flag;
        entry.mark_in = in;
        entry.mark_out = out;
        entry.loop = looped;
        return entry;
    }
    int32_t loadSet(const std::string &name) { return LoadSetFile(inFolder(name).c_str()); }
    // Applying loads tracks, and loading asks for the aircraft on behalf of the calling plug-in,
    // so the call is made under the plug-in's id.
    void apply(SetCaller caller) {
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        ApplySetTable(caller);
    }
};

// Slots 2 and 5 are loaded, so their entries take the slot's values on saving: entry 5 goes in
// with offset 105 and comes out with frame 45. Slot 4 is not loaded, so its entry keeps offset
// 104. Entry 7 starts as unused and is marked in use because its slot is loaded.
TEST_F(SetFileTest, SavedSetLoadsBackByteForByte) {
    // Entries of slots that are not loaded, entry 0 and the reserved bytes go out as they are.
    for (int s = 0; s < kSetEntryCount; ++s) {
        set_table[s] = Entry(("track" + std::to_string(s) + ".vld").c_str(), 100 + s, 0, s, 2 * s, s & 1);
        // The cast wraps at 256: s = 13 and b = 0 give 260, stored as 4. The pattern shows up a
        // reserved byte that is dropped or moved.
        for (int b = 0; b < 20; ++b) set_table[s].reserved[b] = static_cast<uint8_t>(s * 20 + b);
    }
    set_table[7].in_use = 0;
    for (const int s : {2, 5}) {
        slots[s].loaded = 1;
        slots[s].frame_position = 40 + s;
        slots[s].mark_in = 3;
        slots[s].mark_out = 30;
        slots[s].loop = 1;
    }
    slots[7].loaded = 1;
    SaveSetFile(inFolder("evening.vls").c_str());

    // Taken after the save, because saving updates the table; the file has to match the updated
    // table and not the one filled above.
    std::string expected = TableBytes();
    ASSERT_EQ(expected.size(), 6000u);
    const std::string saved = ReadBytes(folder() / "evening.vls");
    EXPECT_TRUE(saved == expected);
    EXPECT_EQ(set_table[5].offset, 45);
    EXPECT_EQ(set_table[5].loop, 1);
    EXPECT_EQ(set_table[7].in_use, 1);
    EXPECT_EQ(set_table[4].loaded, 0);
    EXPECT_EQ(set_table[4].offset, 104);
    EXPECT_TRUE(logHas("Create Set File :: Set Created :- " + inFolder("evening.vls") + "\n"
                       "Create Set File :: Aircraft = (2) :: Offset = 42 ***\n"
                       "Create Set File :: Aircraft = (5) :: Offset = 45 ***\n"));

    // Without this the comparison below would pass even if the load read nothing.
    ZeroSetTable();
    ASSERT_EQ(loadSet("evening.vls"), 1);
    EXPECT_TRUE(TableBytes() == saved);
    EXPECT_STREQ(last_loaded_set, "evening.vls");
}

// The file holds three whole entries and 150 bytes of a fourth. Entry 3 must come out as zeros and
// not half filled, and the stale entry 10, far past the end of the file, must be cleared as well.
TEST_F(SetFileTest, ShortFileFillsTheTableFromItsStartAndZeroesPartialEntries) {
    std::string bytes;
    for (int s = 0; s < 3; ++s) bytes += BytesOf(Entry("a.vld", 1, 1, 1, 2, 0));
    bytes += BytesOf(Entry("partial.vld", 1, 1, 1, 2, 0)).substr(0, 150);
    WriteBytes(folder() / "short.vls", bytes);
    set_table[10] = Entry("stale.vld", 1, 1, 1, 2, 0);
    ASSERT_EQ(loadSet("short.vls"), 1);
    EXPECT_STREQ(set_table[2].track_name, "a.vld");
    const std::string zero(sizeof(SetEntry), '\0');
    for (int s = 3; s < kSetEntryCount; ++s) EXPECT_EQ(BytesOf(set_table[s]), zero) << s;
}

TEST_F(SetFileTest, SetsThatCannotBeOpenedLeaveTheTableAlone) {
    // A directory does exist under this name, so a check for existence alone would let it through.
    fs::create_directory(folder() / "folder.vls");
    set_table[1] = Entry("kept.vld", 1, 1, 1, 2, 0);
    for (const char *name : {"missing.vls", "folder.vls", ""}) {
        StartLog();
        EXPECT_EQ(loadSet(name), 0) << name;
        EXPECT_TRUE(logHas(Notification("Volantra Plugin Error", "Unable to Load Set File", "Check that Volantra directory exists")))
            << name;
        EXPECT_STREQ(set_table[1].track_name, "kept.vld");
    }
}

// The limit of 3000 bytes is half a set, so the save fails part-way. The old file must survive
// whole, and entry 3 must keep offset 0 although its slot stands at frame 77: the table takes the
// slots' values only when the save succeeds.
TEST_F(SetFileTest, FailedSaveLeavesTheOldSetAndTheTableIntact) {
    const std::string old(6000, '\x11');
    WriteBytes(folder() / "old.vls", old);
    set_table[3] = Entry("x.vld", 0, 0, 0, 0, 0);
    slots[3].loaded = 1;
    slots[3].frame_position = 77;
    {
        // The block confines the limit to the save, so the checks that follow run without it.
        FileSizeLimit limit(3000);
        SaveSetFile(inFolder("old.vls").c_str());
    }
    EXPECT_TRUE(ReadBytes(folder() / "old.vls") == old);
    EXPECT_EQ(set_table[3].offset, 0);
    EXPECT_TRUE(logHas(Notification("Volantra Plugin Error", "Unable to create Set File.", "Check that Volantra directory exists")));
    EXPECT_FALSE(logHas("Set Created"));
}

TEST_F(SetFileTest, OnlyEntriesWithATerminatedNonEmptyNameAreInUse) {
    set_table[1] = Entry("a.vld", 0, 1, 0, 0, 0);
    set_table[2] = Entry("", 0, 1, 0, 0, 0);
    set_table[3] = Entry("a.vld", 0, 1, 0, 0, 0);
    // Fills the name to its last byte, leaving no terminator; treating it as a C string would read
    // on into the next field.
    std::memset(set_table[3].track_name, 'x', sizeof set_table[3].track_name);
    set_table[4] = Entry("a.vld", 0, 1, 0, 0, 0);
    set_table[4].in_use = 0;
    EXPECT_TRUE(SetEntryInUse(1));
    EXPECT_FALSE(SetEntryInUse(2));
    EXPECT_FALSE(SetEntryInUse(3));
    EXPECT_FALSE(SetEntryInUse(4));
    EXPECT_FALSE(SetEntryInUse(20));

    writeTrack("a.vld", 3, 4);
    apply(SetCaller::LoadSetFile);
    EXPECT_EQ(slots[1].track_records.size(), 4u);
    // These entries carry loaded = 1, yet their slots stay empty and unloaded, because the in-use
    // test comes before the flag.
    for (const int s : {2, 3, 4}) {
        EXPECT_TRUE(slots[s].track_records.empty()) << s;
        EXPECT_EQ(slots[s].loaded, 0) << s;
    }
}

TEST_F(SetFileTest, ApplyingSetsStartFramesMarksAndFlags) {
    writeTrack("ten.vld", 3, 11);  // last_frame 10
    // With last_frame 10, an offset below 1 starts at 1, offsets 1 to 10 are kept, and anything
    // beyond starts at last_frame - 1. So 10 stays 10, but 11 and 5000 both give 9.
    const struct {
        int32_t offset, start;
    } starts[] = {{0, 1}, {-5, 1}, {4, 4}, {10, 10}, {11, 9}, {5000, 9}};
    for (const auto &c : starts) {
        ZeroSetTable();
        set_table[2] = Entry("ten.vld", c.offset, 0, 3, 7, 1);
        StartLog();
        apply(SetCaller::AutoStart);
        EXPECT_EQ(slots[2].frame_position, c.start) << c.offset;
        EXPECT_EQ(slots[2].record_index, c.start) << c.offset;
        EXPECT_EQ(slots[2].loaded, 0) << "the entry's loaded flag wins";
        EXPECT_EQ(slots[2].mark_in, 3);
        EXPECT_EQ(slots[2].mark_out, 7);
        EXPECT_EQ(slots[2].loop, 1);
        EXPECT_TRUE(logHas("Auto Start :: Aircraft = (2) ten.vld :: Offset = " + std::to_string(c.start) + "\n"))
            << log();
    }
    ZeroSetTable();
    set_table[2] = Entry("ten.vld", 3, 1, 1, 10, 0);
    StartLog();
    apply(SetCaller::LoadSetFile);
    EXPECT_TRUE(logHas("Load Set File :: Aircraft = (2) ten.vld :: Offset = 3\n"));
    EXPECT_EQ(slots[2].loaded, 1);
}

TEST_F(SetFileTest, UnattendedCallersPutTheAircraftAtItsStartFrameAtOnce) {
    // The version 2 file plays from its local fields as they stand.
    settings.ConversionOverwritesExistingFile = 0;
    writeTrack("two.vld", 2, 11);
    {
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        BindDatarefs();
    }
    const double start_x = test_support::NumberedRecord(6).local_x;
    // AutoStart and AutoLoad move the aircraft to record 6 during the call itself. LoadSetFile
    // sets the slot's frame but leaves the aircraft where it was, so -1.0 is still there.
    const struct {
        SetCaller caller;
        double plane_x;
    } cases[] = {{SetCaller::AutoStart, start_x}, {SetCaller::AutoLoad, start_x}, {SetCaller::LoadSetFile, -1.0}};
    for (const auto &c : cases) {
        // Put back on each pass; otherwise the LoadSetFile case would read the position left by
        // AutoLoad.
        XPLMSetDatad(dataref_blocks[2][kRefX], -1.0);
        ZeroSetTable();
        set_table[2] = Entry("two.vld", 6, 1, 1, 10, 0);
        apply(c.caller);
        EXPECT_EQ(slots[2].frame_position, 6);
        EXPECT_EQ(XPLMGetDatad(dataref_blocks[2][kRefX]), c.plane_x) << static_cast<int>(c.caller);
    }
}

// Version 849 has 10 slots, so entry 9 is the last one applied. Saving clears the loaded flag of
// entries 10 and up, but the file keeps its full 6000 bytes.
TEST_F(SetFileTest, OlderSimulatorsSaveAndApplyOnlyTheirOwnSlots) {
    xpsim::config().xplaneVersion = 849;
    ReadSimulatorVersion();
    writeTrack("a.vld", 3, 4);
    for (const int s : {9, 10, 19}) set_table[s] = Entry("a.vld", 2, 1, 1, 3, 0);
    apply(SetCaller::LoadSetFile);
    EXPECT_EQ(slots[9].loaded, 1);
    for (const int s : {10, 19}) {
        EXPECT_TRUE(slots[s].track_records.empty()) << s;
        EXPECT_EQ(slots[s].loaded, 0) << s;
    }
    SaveSetFile(inFolder("old.vls").c_str());
    EXPECT_EQ(set_table[9].loaded, 1);
    for (int s = 10; s < kSetEntryCount; ++s) EXPECT_EQ(set_table[s].loaded, 0) << s;
    EXPECT_EQ(fs::file_size(folder() / "old.vls"), 6000u);
}

// A result of 1 means a set was read. Asking again for the set last loaded gives 0, and reading
// KOAK in between makes KSFO readable once more.
TEST_F(SetFileTest, AutomaticLoadingReadsEachSetOnceUntilAnotherIsRead) {
    set_table[1] = Entry("a.vld", 0, 1, 0, 0, 0);
    WriteBytes(folder() / "KSFO.vls", std::string(reinterpret_cast<const char *>(set_table), sizeof set_table));
    WriteBytes(folder() / "KOAK.vls", std::string(sizeof set_table, '\0'));
    ZeroSetTable();
    EXPECT_EQ(ReadAutoLoadSetFile(inFolder("KSFO.vls").c_str()), 1);
    EXPECT_STREQ(set_table[1].track_name, "a.vld");
    EXPECT_STREQ(last_loaded_set, "KSFO.vls");
    // A marker that reading the file again would overwrite with the saved offset of 0.
    set_table[1].offset = 99;
    EXPECT_EQ(ReadAutoLoadSetFile(inFolder("KSFO.vls").c_str()), 0) << "the set last loaded";
    EXPECT_EQ(set_table[1].offset, 99);
    EXPECT_EQ(ReadAutoLoadSetFile(inFolder("MISSING.vls").c_str()), 0);
    EXPECT_EQ(set_table[1].offset, 99) << "nothing cleared for a file that cannot be opened";
    EXPECT_FALSE(logHas("MessageBox")) << "no message either";
    EXPECT_EQ(ReadAutoLoadSetFile(inFolder("KOAK.vls").c_str()), 1);
    EXPECT_EQ(ReadAutoLoadSetFile(inFolder("KSFO.vls").c_str()), 1);
}

TEST_F(SetFileTest, AutomaticLoadingOfASetThatWillNotOpenClearsNothing) {
    std::strcpy(last_loaded_set, "KOAK.vls");
    set_table[1] = Entry("a.vld", 0, 1, 0, 0, 0);
    WriteBytes(folder() / "KSFO.vls", std::string(reinterpret_cast<const char *>(set_table), sizeof set_table));
    test_support::PutTrack(2, 3, test_support::NumberedRecords(5));
    set_table[2] = Entry("b.vld", 3, 1, 1, 4, 0);
    {
        // The file is there, but no further file opens.
        rlimit previous{};
        getrlimit(RLIMIT_NOFILE, &previous);
        // dup returns the lowest free descriptor, and closing it frees that number again. A soft
        // limit equal to it leaves no number for a new file: if 0 to 2 are open, dup gives 3, and
        // a limit of 3 allows just 0 to 2.
        const int lowest_free = dup(0);
        close(lowest_free);
        rlimit limit = previous;
        limit.rlim_cur = static_cast<rlim_t>(lowest_free);
        setrlimit(RLIMIT_NOFILE, &limit);
        const int32_t result = ReadAutoLoadSetFile(inFolder("KSFO.vls").c_str());
        // Restored before the checks, which may need descriptors themselves. The hard limit was
        // never lowered, so the soft one may be raised again.
        setrlimit(RLIMIT_NOFILE, &previous);
        EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(slots[2].loaded, 1);
    EXPECT_EQ(slots[2].last_frame, 4);
    EXPECT_STREQ(set_table[2].track_name, "b.vld");
    EXPECT_STREQ(last_loaded_set, "KOAK.vls");
}

// A set whose tracks are all gone says so once and names each in the log; where some are
// there, each missing one is refused by the box of a load, as a single missing track is.
TEST_F(SetFileTest, ASetWhoseTracksAreAllMissingSaysSoOnceAndNamesThem) {
    const auto count = [this](const std::string &text) {
        const std::string all = log();
        int n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    };
    const std::string missing_box =
        Notification("Volantra Plugin Error", "Unable to Load Data File", "Check that Volantra directory exists");
    const std::string once_box =
        Notification("Volantra Plugin Error", "No Track of the Set Found", "Check Log file for details");
    const std::string not_found = "Data File of the Set Not Found :: ";
    writeTrack("here.vld", 3, 10);
    const struct {
        const char *what;
        std::vector<std::string> names;
        int once_boxes, missing_boxes;
        std::vector<std::string> named;  // each in a line of its own
    } cases[] = {
        {"three tracks, none there", {"gone1.vld", "gone2.vld", "gone3.vld"}, 1, 0,
         {not_found + inFolder("gone1.vld"), not_found + inFolder("gone2.vld"), not_found + inFolder("gone3.vld")}},
        {"a set of one missing track", {"gone1.vld"}, 0, 1, {"Unable to Load Data File :: " + inFolder("gone1.vld")}},
        {"one of two missing", {"here.vld", "gone2.vld"}, 0, 1, {"Unable to Load Data File :: " + inFolder("gone2.vld")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Entries of the previous case must be gone, or the set of one missing track would still
        // hold gone2.vld and gone3.vld in entries 2 and 3.
        test_support::ClearTrackTable();
        StartLog();
        for (size_t i = 0; i < c.names.size(); ++i) set_table[i + 1] = Entry(c.names[i].c_str(), 1, 1, 1, 5, 0);
        apply(SetCaller::LoadSetFile);
        EXPECT_EQ(count(once_box), c.once_boxes) << log();
        EXPECT_EQ(count(missing_box), c.missing_boxes) << log();
        for (const std::string &line : c.named) EXPECT_EQ(count(line + "\n"), 1) << line << "\n" << log();
    }
    EXPECT_EQ(slots[1].loaded, 1) << "the track that is there plays";
}

// The result tells whether a separator was found. Without one it is 0 and the output buffer is not
// written, so a caller has to handle a bare name itself.
TEST_F(SetFileTest, FileNameIsThePartAfterTheLastSeparator) {
    char out[32] = "unchanged";
    EXPECT_EQ(ExtractFileName("a/b/KSFO.vls", out, sizeof out), 1);
    EXPECT_STREQ(out, "KSFO.vls");
    std::strcpy(out, "unchanged");
    EXPECT_EQ(ExtractFileName("KSFO.vls", out, sizeof out), 0);
    EXPECT_STREQ(out, "unchanged");
}

}  // namespace
