// vld: look into, convert, export, plot, import and cut track and set files outside the
// simulator.
#include <cstdio>
#include <exception>

#include <volantra_version.h>

#include "cli.h"
#include "command_line.h"
#include "commands.h"

namespace {

using namespace vld;

// The usage text lists the commands in this order. The table holds addresses only, so it does not
// depend on when the command objects themselves are initialised.
const Command *const kCommands[] = {&kInfoCommand, &kExportCommand, &kConvertCommand, &kCutCommand,
                                    &kSetCommand,  &kImportCommand, &kPlotCommand, &kDayCommand};

// Goes to stdout when help was asked for and to stderr when the command line was wrong.
void PrintUsage(FILE *out) {
    std::fputs("usage: vld COMMAND [ARGUMENTS]   (vld COMMAND --help tells more)\n\n", out);
    for (const Command *command : kCommands) std::fprintf(out, "  %-8s %s\n", command->name, command->summary);
    std::fputs("\nvld --version tells the version. Exit codes: 0 good, 1 damaged input or failed output, 2 usage.\n", out);
}

}  // namespace

int main(int argc, char **argv) {
    const Words arguments = Utf8Arguments(argc, argv);
    // Element 0 is the program's own name, so fewer than two means no command was given.
    if (arguments.size() < 2) {
        PrintUsage(stderr);
        return kUsage;
    }
    if (arguments[1] == "--help" || arguments[1] == "help") {
        PrintUsage(stdout);
        return kGood;
    }
    if (arguments[1] == "--version") {
        std::puts("vld v" VOLANTRA_VERSION " (Volantra)");
        return kGood;
    }
    for (const Command *command : kCommands) {
        if (arguments[1] != command->name) continue;
        // The command sees only what follows its name.
        const Words words(arguments.begin() + 2, arguments.end());
        // --help wins wherever it stands, even where an option's value would be expected, and the
        // command does not run.
        for (const std::string &word : words) {
            if (word == "--help") {
                std::fputs(command->help, stdout);
                return kGood;
            }
        }
        // UsageError gives exit code 2 and everything else derived from std::exception gives 1, so
        // its handler must stay ahead of the general one.
        try {
            return command->run(words);
        } catch (const UsageError &error) {
            std::fprintf(stderr, "vld %s: %s\n(vld %s --help tells how to call it)\n", command->name, error.what(),
                         command->name);
            return kUsage;
        } catch (const InputError &error) {
            std::fprintf(stderr, "vld %s: %s\n", command->name, error.what());
            return kDamaged;
        } catch (const std::exception &error) {
            std::fprintf(stderr, "vld %s: %s\n", command->name, error.what());
            return kDamaged;
        }
    }
    // Reached only when no name matched, since a matching command returns on every path.
    std::fprintf(stderr, "vld: unknown command \"%s\"\n\n", arguments[1].c_str());
    PrintUsage(stderr);
    return kUsage;
}
