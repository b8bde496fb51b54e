#include <gtest/gtest.h>

#include "file_test_support.h"
#include "playback/segments.h"
#include "tracks/track_file.h"

namespace {

using namespace file_test_support;
using test_support::NumberedRecords;

class SegmentsTest : public PluginFilesTest {
protected:
    void SetUp() override {
        // The base class has to prepare the folder before a track can be written into it.
        PluginFilesTest::SetUp();
        // Conversion off: the slot plays the version 2 file as it is.
        settings.ConversionOverwritesExistingFile = 0;
        writeTrack("ten.vld", 2, 10);
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        ASSERT_EQ(LoadTrackIntoSlot("ten.vld", 3), 1);
        // Drops the messages of the load, so that a test finds just those of its own calls.
        StartLog();
    }
    std::string rangeError() const { return Notification("Volantra Plugin Error", "Segment Range Error", ""); }
    std::string segment() const { return inFolder("segment.vld"); }
};

TEST_F(SegmentsTest, SegmentHoldsTheMarkedRecordsAndACopyOfTheHeader) {
    const std::string header = ReadBytes(inFolder("ten.vld")).substr(0, kHeaderSize);
    const struct {
        int32_t mark_in, mark_out;
    } cases[] = {{1, 9}, {3, 5}, {4, 4}, {1, 10}};
    for (const auto &c : cases) {
        slots[3].mark_in = c.mark_in;
        slots[3].mark_out = c.mark_out;
        SaveSegmentFile(segment().c_str(), 3);
        std::string expected = header;
        // Marks count from 1 and include both ends, so 3 and 5 select the records at indexes 2, 3
        // and 4. Equal marks give one record, and 1 to 10 gives the whole track.
        for (int k = c.mark_in - 1; k <= c.mark_out - 1; ++k) expected += BytesOf(test_support::NumberedRecord(k));
        EXPECT_TRUE(ReadBytes(segment()) == expected) << c.mark_in << ".." << c.mark_out;
    }
    EXPECT_EQ(ReadTrackFileVersion(segment().c_str()), 2) << "a version 2 track gives a version 2 segment";
}

TEST_F(SegmentsTest, MarksOutsideTheRecordsOrSlotsWithoutThemAreRefused) {
    const struct {
        const char *name;
        int32_t slot, mark_in, mark_out;
    } cases[] = {
        {"mark in 0", 3, 0, 5},      {"mark out beyond the records", 3, 2, 11}, {"marks crossed", 3, 6, 5},
        {"negative marks", 3, -3, -1}, {"all slots", 0, 1, 5},                   {"slot without records", 4, 1, 5},
        {"slot past the table", 20, 1, 5},
    };
    for (const auto &c : cases) {
        StartLog();
        // Slot 20 has no entry to put marks into; the save itself must refuse that number before
        // using it as an index.
        if (c.slot >= 0 && c.slot < kSlotArraySize) {
            slots[c.slot].mark_in = c.mark_in;
            slots[c.slot].mark_out = c.mark_out;
        }
        SaveSegmentFile(segment().c_str(), c.slot);
        EXPECT_TRUE(logHas(rangeError())) << c.name;
        EXPECT_FALSE(fs::exists(segment())) << c.name;
    }
}

TEST_F(SegmentsTest, NothingIsSavedBeforeATrackWasRead) {
    // Slot 3 still has its records, so this flag alone causes the refusal.
    track_file_loaded = 0;
    SaveSegmentFile(segment().c_str(), 3);
    EXPECT_TRUE(logHas(Notification("Volantra Plugin Error", "No Data File Loaded", "Please Load a Data File")));
    EXPECT_FALSE(fs::exists(segment()));
}

TEST_F(SegmentsTest, FailedSaveOverAnExistingFileLeavesItIntact) {
    const std::string existing = ReadBytes(inFolder("ten.vld"));
    WriteBytes(segment(), existing);
    {
        // The marks 1 to 9 need nine records, but the limit leaves room for two, so the write
        // breaks off midway. The old file must survive that.
        FileSizeLimit limit(kHeaderSize + 2 * kRecordSize);
        SaveSegmentFile(segment().c_str(), 3);
    }
    EXPECT_TRUE(ReadBytes(segment()) == existing);
    EXPECT_TRUE(logHas(Notification("Volantra Plugin Error", "Unable to create Segment Data File.",
                                    "Check that Volantra directory exists")));
}

TEST_F(SegmentsTest, MarksMoveOnlyToTheirOwnSideOfTheOtherMark) {
    slots[3].frame_position = 4;
    // Position 4 lies below mark_out 9 and is accepted. Marking out at 4 then fails because
    // mark_out must stay greater than mark_in.
    MarkSegmentIn(3);
    EXPECT_EQ(slots[3].mark_in, 4);
    MarkSegmentOut(3);
    EXPECT_EQ(slots[3].mark_out, 9) << "a mark out at the mark in is refused";
    EXPECT_TRUE(logHas(rangeError()));

    StartLog();
    slots[3].frame_position = 9;
    MarkSegmentIn(3);
    EXPECT_EQ(slots[3].mark_in, 4) << "a mark in at the mark out is refused";
    EXPECT_TRUE(logHas(rangeError()));
    slots[3].frame_position = 7;
    MarkSegmentOut(3);
    EXPECT_EQ(slots[3].mark_out, 7);

    // Slot 0's own marks and position stay 0: both are refused.
    StartLog();
    MarkSegmentIn(0);
    MarkSegmentOut(0);
    EXPECT_EQ(slots[3].mark_in, 4);
    EXPECT_EQ(slots[3].mark_out, 7);
    // Different first and last positions prove that the message was logged at least twice, once
    // for each refusal.
    EXPECT_NE(log().find(rangeError()), log().rfind(rangeError()));
}

}  // namespace
