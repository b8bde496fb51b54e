// The settings parser: a settings file of any bytes read, applied and echoed to the log.
#include <cstddef>
#include <cstdint>

#include "fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // No slot plays: the user's aircraft and one other.
    static fuzz::Sandbox &sandbox = fuzz::StartPlugin(2);
    fuzz::WriteFile(sandbox.pluginFolder() / "Volantra.ini", std::string(reinterpret_cast<const char *>(data), size));
    StartLog();
    SetDefaultSettings();
    LoadSettings();
    EchoSettings();
    // The plug-in runs on with what the file gave.
    test_support::RunSeconds(0.1);
    SetDefaultSettings();
    settings.AutoStart = 1;
    sandbox.CheckContainment();
    return 0;
}
