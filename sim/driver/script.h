// The scenario script: one command a line, the driver's verbs for the command line.
//   menu Plugins/Volantra/Run      click 512 384      type "KSFO"      wait 2
// '#' starts a comment; arguments with blanks go in double quotes (\" and \\ inside).
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "driver/simulator.h"

namespace xpsim::script {

struct Command {
    int line;
    std::string verb;
    std::vector<std::string> arguments;
};

// Parses and checks every line; on errors answers false with one "line N: ..." message each.
bool parse(const std::string &text, std::vector<Command> &commands, std::vector<std::string> &errors);

struct Context {
    Simulator &simulator;
    std::filesystem::path root;    // relative track files are found here
    std::filesystem::path output;  // screenshots and traces go here
    std::ostream &out;             // what echo and the listing verbs print
};

// Runs the commands in order; stops at the first that fails, with its "line N: ..." message.
bool run(const std::vector<Command> &commands, Context &context, std::string &error);

// Every verb with its arguments and what it does, for --help.
std::string help();

}  // namespace xpsim::script
