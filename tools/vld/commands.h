// The tool's commands. Each takes the words after its name and returns its exit code; it
// throws UsageError or InputError for the caller to report.
#pragma once
#include <string>
#include <vector>

namespace vld {

using Words = std::vector<std::string>;

struct Command {
    const char *name;
    const char *summary;  // one line for the list of commands
    const char *help;     // the full text of --help
    int (*run)(const Words &words);
};

extern const Command kInfoCommand, kExportCommand, kConvertCommand, kCutCommand, kSetCommand, kImportCommand,
    kPlotCommand, kDayCommand;

}  // namespace vld
