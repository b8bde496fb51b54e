// vld info, export, cut and set on outside bytes: the input is a track file and a set file
// at once, and its first line (up to 300 bytes) the TRACK[:START[:IN[:OUT]]] of a set entry.
#include <cstddef>
#include <cstdint>

#include "vld_fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static vld_fuzz::Sandbox sandbox;
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    vld_fuzz::WriteFile(sandbox.in("in.vld"), bytes);
    vld_fuzz::WriteFile(sandbox.in("in.vls"), bytes);
    const std::vector<std::string> inputs = {"in.vld", "in.vls"};
    auto only = [](std::initializer_list<const char *> names) {
        return [names](const std::string &name) {
            for (const char *n : names)
                if (name == n) return true;
            return false;
        };
    };

    vld_fuzz::Run(vld::kInfoCommand, {sandbox.in("in.vld"), sandbox.in("in.vls")});
    vld_fuzz::Run(vld::kInfoCommand, {sandbox.in("in.vld"), "--origin", "37.6,-122.4,5"});
    sandbox.CheckContainment(inputs, only({}));
    for (const char *format : {"csv", "kml", "gpx", "geojson"}) {
        vld_fuzz::Run(vld::kExportCommand, {sandbox.in("in.vld"), "--to", format, "-o", sandbox.in("out.export"),
                                            "--origin", "37.6,-122.4", "--start", "2024-05-01T09:30:00Z"});
        sandbox.CheckContainment(inputs, only({"out.export"}));
    }
    vld_fuzz::Run(vld::kCutCommand, {sandbox.in("in.vld"), "--from", "2", "--to", "4", "-o", sandbox.in("cut.vld")});
    sandbox.CheckContainment(inputs, only({"cut.vld"}));

    const std::string spec = bytes.substr(0, std::min(bytes.find('\n'), size_t{300}));
    vld_fuzz::Run(vld::kSetCommand, {"new", sandbox.in("new.vls"), spec, "in.vld:2:1:3"});
    vld_fuzz::Run(vld::kSetCommand, {"show", sandbox.in("in.vls")});
    sandbox.CheckContainment(inputs, only({"new.vls"}));
    return 0;
}
