// Filling the file dialog's list with the files of a folder that carry the dialog's extension.
#pragma once
#include <cstddef>

// The text from the name's first "." to its end equals the extension exactly.
bool HasExactExtension(const char *name, const char *extension);
// Appends every matching name to the dialog's list box, in the order the folder gives them,
// and puts the first into the name field.
void ListFolderFiles(const char *folder, const char *extension);
