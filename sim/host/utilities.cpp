// Paths, versions, folder listings and the log: the SDK's utility functions.
#include <XPLMUtilities.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/bounded_copy.h"
#include "host/host.h"
#include "host/utf8_path.h"

namespace {

constexpr int kSystemPathSize = 512;

// Every entry of the folder, files and folders alike (hidden ones too, as the simulator lists
// them), sorted by name so that runs are reproducible. A path ending in separators names the
// same folder as without them. An unreadable folder answers false.
bool listFolder(const char *path, std::vector<std::string> &names) {
    namespace fs = std::filesystem;
    if (!path || !*path) return false;
    const std::string folder = path;
    // The service wants the folder without a trailing separator; strict here, so that a caller
    // that passes one is caught rather than served.
    if (folder.size() > 1 && folder.back() == '/') return false;
    std::error_code ec;
    fs::directory_iterator it(xpsim::utf8Path(folder), ec);
    if (ec) return false;
    for (const fs::directory_entry &entry : it) names.push_back(xpsim::utf8String(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return true;
}

}  // namespace

void XPLMGetSystemPath(char *outSystemPath) {
    xpsim::copyBounded(outSystemPath, xpsim::rootFolder(), kSystemPathSize);
}

const char *XPLMGetDirectorySeparator(void) { return "/"; }

void XPLMGetVersions(int *outXPlaneVersion, int *outXPLMVersion,
                     XPLMHostApplicationID *outHostID) {
    if (outXPlaneVersion) *outXPlaneVersion = xpsim::config().xplaneVersion;
    if (outXPLMVersion) *outXPLMVersion = xpsim::config().xplmVersion;
    if (outHostID) *outHostID = xplm_Host_XPlane;
}

// Names from inFirstReturn on go into the buffer one after the other, each with its
// terminating zero, and one empty string closes the list; the index array gets a pointer to
// each name and a closing NULL. A name goes in only when it, the closing empty string and the
// closing NULL all still fit. Answers 1 when every name from inFirstReturn on went in.
int XPLMGetDirectoryContents(const char *inDirectoryPath, int inFirstReturn, char *outFileNames,
                             int inFileNameBufSize, char **outIndices, int inIndexCount,
                             int *outTotalFiles, int *outReturnedFiles) {
    std::vector<std::string> names;
    const bool readable = listFolder(inDirectoryPath, names);
    const int total = static_cast<int>(names.size());
    const int first = std::clamp(inFirstReturn, 0, total);
    const int bufferSize = outFileNames ? std::max(inFileNameBufSize, 0) : 0;
    const int indexSlots = outIndices ? std::max(inIndexCount, 0) : -1;  // -1: no limit

    int used = 0;
    int returned = 0;
    for (int i = first; i < total; ++i) {
        const int length = static_cast<int>(names[i].size()) + 1;
        if (used + length + 1 > bufferSize) break;
        if (indexSlots >= 0 && returned + 2 > indexSlots) break;
        std::memcpy(outFileNames + used, names[i].c_str(), length);
        if (outIndices) outIndices[returned] = outFileNames + used;
        used += length;
        ++returned;
    }
    if (used < bufferSize) outFileNames[used] = '\0';
    if (outIndices && returned < indexSlots) outIndices[returned] = nullptr;

    if (outTotalFiles) *outTotalFiles = total;
    if (outReturnedFiles) *outReturnedFiles = returned;
    return readable && first + returned == total ? 1 : 0;
}

char *XPLMExtractFileAndPath(char *inFullPath) {
    if (!inFullPath) return nullptr;
    char *separator = std::strrchr(inFullPath, '/');
    if (!separator) return inFullPath;
    *separator = '\0';
    return separator + 1;
}

void XPLMDebugString(const char *inString) {
    if (inString) xpsim::appendToLog(inString);
}
