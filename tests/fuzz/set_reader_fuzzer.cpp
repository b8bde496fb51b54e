// The set reader: a set file of any bytes read into the set table and applied as the automatic
// start applies it, each used entry loaded, prepared and output.
#include <cstddef>
#include <cstdint>

#include "fuzz_sandbox.h"
#include "sets/set_file.h"

namespace {

// Tracks the seed sets name.
void WriteTracks(const fuzz::Sandbox &sandbox) {
    test_support::WriteTrackFile(sandbox.pluginFolder() / "a.vld", 3, test_support::NumberedRecords(20));
    test_support::WriteTrackFile(sandbox.pluginFolder() / "b.vld", 3, test_support::NumberedRecords(7));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static fuzz::Sandbox &sandbox = fuzz::StartPlugin();
    static const bool tracks_written = (WriteTracks(sandbox), true);
    (void)tracks_written;
    sandbox.ClearPluginFolder({"Volantra.ini", "a.vld", "b.vld"});
    StartLog();
    test_support::ClearTrackTable();
    const fuzz::fs::path path = sandbox.pluginFolder() / "fuzz.vls";
    fuzz::WriteFile(path, std::string(reinterpret_cast<const char *>(data), size));
    {
        xpsim::plugins::CallingPlugin calling(test_support::kPluginId);
        if (LoadSetFile(path.c_str()) == 1) ApplySetTable(SetCaller::AutoStart);
    }
    sandbox.CheckContainment();
    return 0;
}
