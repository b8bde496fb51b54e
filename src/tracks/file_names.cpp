/*
 * Turns a refused name or path into a log line and a message box, leaving the caller a plain yes
 * or no. AcceptRelativeName relies on CheckRelativeName for the verdict, while BuildFolderPath
 * only joins the strings and checks the length.
 */
#include "tracks/file_names.h"

#include <cstdio>
#include <cstring>

#include "config/log.h"
#include "config/messages.h"

bool AcceptRelativeName(const char *name, size_t max_length) {
    const NameProblem problem = CheckRelativeName(name, max_length);
    if (problem == NameProblem::kNone) return true;
    // The name may lack its terminating zero: never print more than the buffer holds.
    const int shown = static_cast<int>(max_length < 400 ? max_length : 400);
    if (problem == NameProblem::kTooLong) {
        LogFormatted(1, "File name too long :: %.*s", shown, name);
        ReportMessage(kErrorTitle, "File Name Too Long", "Check Log file for details");
    } else {
        LogFormatted(1, "File name outside the Volantra folder :: %.*s", shown, name);
        ReportMessage(kErrorTitle, "Invalid File Name", "Check Log file for details");
    }
    return false;
}

bool BuildFolderPath(const char *folder, const char *name, char *out, size_t out_size) {
    // snprintf answers the length the whole text needs without its terminating zero, so a length
    // equal to out_size is already too long: 260 characters do not fit 260 bytes.
    const int length = std::snprintf(out, out_size, "%s%s", folder, name);
    if (length >= 0 && static_cast<size_t>(length) < out_size) return true;
    LogFormatted(1, "Path too long :: %.400s", name);
    ReportMessage(kErrorTitle, "File Name Too Long", "Check Log file for details");
    return false;
}
