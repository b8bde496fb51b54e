// The archive reader's pieces on their own: numbers, lines through compression and tar
// members, as the archive's files hold them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "archive_input.h"
#include "state_vector_fixture.h"
#include "state_vectors.h"

namespace vld_test {
namespace {

// Tests the reader from the smallest piece up: number parsing first, then lines taken from plain,
// gzip and tar input. The fixture's helper writes bytes to a file, lists its parts and reads the
// first to its end, so a line test compares one vector with another. The tar test opens a later
// part directly instead.
TEST(ParseDecimalTest, AgreesWithTheLibraryOrRefuses) {
    // The comparison is exact, not within a tolerance, so texts with more digits than a double
    // holds must still round to the same double as strtod gives.
    for (const char *text : {"0", "-0.5", "37.6188061", "-122.3754170", "1714555800", "1714555800.123", "00012.3400",
                             "+5", ".5", "5.", "1e3", "-2.5E-2", "123456789012345678901234", "0.000000000000000000000000001"})
        EXPECT_EQ(vld::ParseDecimal(text), std::strtod(text, nullptr)) << text;
    // Stricter than strtod, which would take "nan", "inf" and " 1" and would read "12a" as 12:
    // here the whole text must be a plain number.
    for (const char *text : {"", "-", ".", "1.2.3", "nan", "inf", "12a", " 1", "1 "})
        EXPECT_FALSE(vld::ParseDecimal(text)) << text;
}

class PartReaderTest : public VldTest {
protected:
    // Each line is copied into a string of its own, because a string_view does not own the text it
    // shows. Calling at(0) throws if no part was listed.
    std::vector<std::string> lines(const std::string &bytes) {
        WriteBytes(in("part"), bytes);
        vld::PartReader reader(vld::ListParts(in("part").string()).at(0));
        std::vector<std::string> read;
        std::string_view line;
        while (reader.next(line)) read.emplace_back(line);
        return read;
    }
};

TEST_F(PartReaderTest, ReadsLinesOfPlainAndCompressedText) {
    const std::vector<std::string> abc = {"a", "", "b", "c"};
    EXPECT_EQ(lines("a\r\n\nb\nc"), abc) << "CR LF, an empty line, no end to the last";
    EXPECT_EQ(lines(Gzip("a\r\n\nb\nc\n")), abc);
    EXPECT_EQ(lines(Gzip("a\n\nb") + Gzip("\nc\n")), abc) << "gzip members one after the other";
    EXPECT_EQ(lines(Gzip("a\n\nb\nc\n") + std::string(300, '\0')), abc) << "padding after the last member";
    // Lines across the reader's blocks.
    std::string text;
    std::vector<std::string> many;
    // Lengths cycle from 0 to 96 characters plus the number, so line ends fall at ever different
    // offsets over a little more than 2 MB of text, and the number shows which line was lost or
    // torn.
    for (int k = 0; k < 40000; ++k) {
        many.push_back(std::string(static_cast<size_t>(k % 97), 'x') + std::to_string(k));
        text += many.back() + "\n";
    }
    EXPECT_EQ(lines(text), many);
    EXPECT_EQ(lines(Gzip(text)), many);
}

TEST_F(PartReaderTest, ListsTheCsvMembersOfATar) {
    // The text file between the two CSV members must not take up an index: b.csv is third in the
    // tar but parts[1].
    WriteBytes(in("hour.csv.tar"), Tar({{"a.csv.gz", Gzip("x\n")}, {"readme.txt", "no\n"}, {"b.csv", "y\n"}}));
    const std::vector<vld::ArchivePart> parts = vld::ListParts(in("hour.csv.tar").string());
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name(), in("hour.csv.tar").string() + ":a.csv.gz");
    EXPECT_EQ(parts[1].name(), in("hour.csv.tar").string() + ":b.csv");
    std::string_view line;
    // Opened without reading the first part, so a part must be enough to find its own member
    // within the tar.
    vld::PartReader second(parts[1]);
    ASSERT_TRUE(second.next(line));
    EXPECT_EQ(line, "y");
    EXPECT_FALSE(second.next(line)) << "the member ends where its size says, before the tar's padding";
}

}  // namespace
}  // namespace vld_test
