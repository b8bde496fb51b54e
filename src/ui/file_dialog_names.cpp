/*
 * Turns the text of the dialog's name field into a checked name and then into a path in the
 * plug-in folder. Callers that complete the extension do so between the two checks, so the final
 * name is tested again.
 */
#include "ui/file_dialog_names.h"

#include <cstdio>
#include <cstring>

#include "config/bounded_text.h"
#include "config/plugin_state.h"
#include "tracks/file_names.h"
#include "ui/widget_values.h"

void CompleteExtension(const char *name, const char *extension, char (&out)[kCompletedNameSize]) {
    const char *addition = "";
    if (std::strchr(name, '.') == nullptr)
        addition = extension;
    else if (std::strstr(name, extension) == nullptr)
        addition = extension + 1;
    // The longest result is 255 characters plus the 4 of the extension and the terminator, which
    // is exactly kCompletedNameSize. "leg" becomes "leg.vls", and so does "leg.".
    std::snprintf(out, sizeof out, "%.*s%s", kDialogNameLength, name, addition);
}

bool ReadAcceptedName(char (&name)[kDialogNameSize], size_t max_length) {
    // One character more than a name may have, so that the check sees a cut text as too long.
    char text[kDialogNameSize + 1];
    ReadWidgetText(file_dialog_widgets.name_field, text, sizeof text);
    if (!AcceptRelativeName(text, max_length)) return false;
    CopyBounded(name, text);
    return true;
}

bool AcceptedFolderPath(const char *name, size_t max_length, char (&path)[kDialogPathSize]) {
    // The path is built only for an accepted name, so its content must not be used after false.
    return AcceptRelativeName(name, max_length) && BuildFolderPath(plugin_folder_path, name, path, sizeof path);
}
