// vld import: the first byte picks the log's format (IGC, GPX, KML or CSV, the state
// vectors' layout among them) and the second the options (--verbose, --force, --start and
// --end); the rest is the log, imported with each --gaps mode into OUT.vld and the names of
// its pieces.
#include <cstddef>
#include <cstdint>
#include <regex>

#include "vld_fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static vld_fuzz::Sandbox sandbox;
    if (size < 2) return 0;
    const char *const formats[] = {"igc", "gpx", "kml", "csv"};
    const std::string log = std::string("log.") + formats[data[0] % 4];
    vld_fuzz::WriteFile(sandbox.in(log), std::string(reinterpret_cast<const char *>(data + 2), size - 2));
    vld::Words options;
    if (data[1] & 1) options.push_back("--verbose");
    if (data[1] & 2) options.push_back("--force");
    if (data[1] & 4) options.insert(options.end(), {"--start", "+1"});
    if (data[1] & 8) options.insert(options.end(), {"--end", "12:00"});
    // OUT.vld, or OUT_ID.vld and OUT_ID_N.vld of many tracks, ids cut to their safe characters.
    static const std::regex named("OUT(_[A-Za-z0-9-]+)*\\.vld");
    for (const char *gaps : {"split", "end", "bridge"}) {
        vld::Words words = {sandbox.in(log), "-o", sandbox.in("OUT.vld"), "--gaps", gaps};
        words.insert(words.end(), options.begin(), options.end());
        vld_fuzz::Run(vld::kImportCommand, words);
        sandbox.CheckContainment({log}, [](const std::string &name) { return std::regex_match(name, named); });
    }
    vld_fuzz::fs::remove(sandbox.in(log));
    return 0;
}
