// The names typed or picked in the file dialog: completed with the dialog's extension and held
// to the same containment and length rules as every name from outside.
#pragma once
#include <cstddef>

#include "ui/file_dialog_parts.h"

// Room for a name of kDialogNameLength characters and the extension completion may add.
inline constexpr int kCompletedNameSize = kDialogNameSize + 4;

// A name without "." gets the whole extension; one in which the extension does not occur
// gets its letters without the dot; any other stays as it is.
void CompleteExtension(const char *name, const char *extension, char (&out)[kCompletedNameSize]);

// The name field's text; false, with a message box, when it is longer than max_length or
// leaves the plug-in folder.
bool ReadAcceptedName(char (&name)[kDialogNameSize], size_t max_length);
// The plug-in folder path followed by the name, once the name is accepted with at most
// max_length characters; false, with a message box, otherwise.
bool AcceptedFolderPath(const char *name, size_t max_length, char (&path)[kDialogPathSize]);
