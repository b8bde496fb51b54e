/*
 * Reads a folder once through the simulator's directory call and copies the names with the wanted
 * extension into the dialog's list box. The dialog's widgets must exist before ListFolderFiles
 * runs, and the list must be emptied first if it is being refilled.
 */
#include "ui/file_dialog_listing.h"

#include <XPLMUtilities.h>
#include <XPWidgets.h>

#include <cstring>
#include <vector>

#include "config/bounded_text.h"
#include "config/log.h"
#include "sets/airports.h"
#include "ui/file_dialog_parts.h"
#include "widgets/list_box.h"
#include "widgets/widget_text.h"

// The comparison starts at the first "." and respects case: for ".vls", "KSEA.vls" matches, while
// "KSEA.old.vls" and "KSEA.VLS" do not.
bool HasExactExtension(const char *name, const char *extension) {
    const char *dot = std::strchr(name, '.');
    return dot != nullptr && std::strcmp(dot, extension) == 0;
}

void ListFolderFiles(const char *folder, const char *extension) {
    char listed_folder[kDialogPathSize];
    DirectoryListingPath(folder, listed_folder, sizeof listed_folder);
    // Large and used once per opening: kept off the stack.
    std::vector<char> names(kListingNameBufferSize);
    // These pointers lead into the names buffer, so that buffer must outlive the loop.
    std::vector<char *> indices(kListingIndexCount);
    int total = 0;
    int returned = 0;
    XPLMGetDirectoryContents(listed_folder, 0, names.data(), kListingNameBufferSize, indices.data(),
                             kListingIndexCount, &total, &returned);
    LogAtLevel("Contents of Volantra directory :-", 1);
    bool first = true;
    for (int i = 0; i < returned && indices[i] != nullptr; ++i) {
        const char *name = indices[i];
        if (!HasExactExtension(name, extension)) continue;
        if (first) XPSetWidgetDescriptor(file_dialog_widgets.name_field, name);
        first = false;
        char item[kWidgetTextSize];
        CopyBounded(item, name);
        // The list box takes a new item from its own text, so the text has to be set before
        // ListBoxAppend is.
        XPSetWidgetDescriptor(file_dialog_widgets.list_box, item);
        XPSetWidgetProperty(file_dialog_widgets.list_box, ListBoxAppend, 1);
        LogAtLevel(name, 1);
    }
}
