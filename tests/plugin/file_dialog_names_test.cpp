/*
 * Checks the naming rules of the file dialogs by calling their functions directly, without a
 * simulator: how a typed name is completed, and which file names are listed.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/file_dialog_listing.h"
#include "ui/file_dialog_names.h"

namespace {

// A name containing the extension stays unchanged; one with another dot gains only the letters, so
// "abc.x" becomes "abc.xvls".
TEST(FileDialogNames, CompletionAddsWhatTheExtensionLacks) {
    struct Case {
        const char *typed, *extension, *completed;
    } const cases[] = {
        {"abc", ".vls", "abc.vls"},         {"abc.", ".vls", "abc.vls"},
        {"abc.x", ".vls", "abc.xvls"},      {"abc.vls", ".vls", "abc.vls"},
        {"EGLL.old", ".vls", "EGLL.oldvls"}, {"seg.vls", ".vld", "seg.vlsvld"},
        {"a.vld.bak", ".vld", "a.vld.bak"}, {"", ".vld", ".vld"},
    };
    for (const Case &c : cases) {
        char out[kCompletedNameSize];
        CompleteExtension(c.typed, c.extension, out);
        EXPECT_STREQ(out, c.completed) << c.typed;
    }
}

// With no dot in the name the whole ".vls" is added, so the buffer must hold kDialogNameLength + 4
// characters and the terminator.
TEST(FileDialogNames, CompletionOfTheLongestNameKeepsEveryCharacter) {
    const std::string name(kDialogNameLength, 'n');
    char out[kCompletedNameSize];
    CompleteExtension(name.c_str(), ".vls", out);
    EXPECT_EQ(std::string(out), name + ".vls");
}

TEST(FileDialogNames, ListedNamesCarryExactlyTheExtensionAfterTheirFirstDot) {
    struct Case {
        const char *name;
        bool listed;
    } const cases[] = {
        {"track.vld", true},      {"track.VLD", false}, {"my.track.vld", false},
        {"track.vld.bak", false}, {"trackvld", false},  {".vld", true},
    };
    for (const Case &c : cases) EXPECT_EQ(HasExactExtension(c.name, ".vld"), c.listed) << c.name;
}

}  // namespace
