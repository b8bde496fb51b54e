// xpsim: the simulator stand-in on the command line. Loads the plug-in modules of a simulator
// root, runs sim time or a scenario script, shuts them down and names where its outputs are.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/script.h"
#include "driver/simulator.h"

namespace fs = std::filesystem;

namespace {

// Takes a run from the command line to an exit code. main() checks the options, parses the whole
// script and makes the output folder before it starts a simulator, so mistakes there end the run
// without loading a plug-in. It then runs the script, then the requested seconds, stops the
// simulator and copies the log. A script that fails while running still goes through the stop and
// the log copy. The code is 0 for success or help, 1 for a script that cannot be read, parsed or
// completed, and 2 for bad options or an output folder that cannot be made.
constexpr int kExitScriptFailed = 1;
constexpr int kExitUsage = 2;

// An unset seconds means no timed run was asked for. rendererGiven tells a renderer named by the
// user from the default, because only a named one is checked against the version.
struct Options {
    xpsim::HostConfig config;
    std::optional<double> seconds;
    fs::path output = "xpsim-out";
    bool rendering = true;
    bool rendererGiven = false;
    std::string script;
};

// The verb list comes from the script module, but the option texts and defaults are written out
// here by hand, so a changed default or range has to be changed here as well.
void printHelp(std::ostream &out) {
    out << "usage: xpsim --root DIR [options] [SCRIPT]\n"
           "Loads the plug-in modules of DIR/Resources/plugins/ (NAME/64/lin.xpl or NAME/lin.xpl), starts and\n"
           "enables them, runs the SCRIPT or --seconds of sim time, then disables and stops them.\n"
           "\n"
           "options:\n"
           "  --root DIR              the simulator root folder (required)\n"
           "  --seconds S             run S seconds of sim time (after the script, if one is given)\n"
           "  --out DIR               folder for screenshots, traces and the log copy (default ./xpsim-out)\n"
           "  --version N             the simulator version to report (default 12100; e.g. 849, 850, 1000)\n"
           "  --renderer R            modern (the default from 11500) or opengl (11500 to 11999 only; before\n"
           "                          11500 there is only opengl): under modern the legacy 3-D drawing phases\n"
           "                          are never called\n"
           "  --aircraft N            total aircraft, the user's included, 1 to 20 (default 20)\n"
           "  --no-colour-datarefs    leave the interface colour datarefs out\n"
           "  --fps N                 frames per simulated second (default 60)\n"
           "  --origin-shift M        move the local origin to the user once farther than M metres from it, as\n"
           "                          the simulator does as the user travels (default 50000; 0: never)\n"
           "  --no-render             no OpenGL context: no pixels, every callback still runs\n"
           "  --help                  this text\n"
           "\n"
           "script: one command a line, '#' starts a comment, quote arguments with blanks (\" and \\ escaped).\n"
           "Screen points are pixels of the 1024 x 768 screen from its bottom left. Output names are\n"
           "relative to --out, track files to the root. A bad line or a failing command ends the run with\n"
           "exit code 1 and the line's number; bad options give exit code 2.\n"
           "verbs:\n"
        << xpsim::script::help();
}

// Prints and hands back the code, so that parseOptions() can report and leave in a single return
// statement.
int usageError(const std::string &message) {
    std::cerr << "xpsim: " << message << "\n(xpsim --help lists the options)\n";
    return kExitUsage;
}

// The whole text must be a number: "5s" fails because parsing stops before the end, and an empty
// text fails too. from_chars() accepts "inf" and "nan", which isfinite() then refuses. The decimal
// point does not depend on the locale.
bool parseNumber(const std::string &text, double &value) {
    const char *end = text.data() + text.size();
    auto [next, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && next == end && std::isfinite(value);
}

// Refuses "12.5" because of the unread rest, and a number too large for an int because
// from_chars() reports it as out of range.
bool parseInteger(const std::string &text, int &value) {
    const char *end = text.data() + text.size();
    auto [next, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && next == end;
}

// Answers an exit code when the run must end here (help or a bad option).
std::optional<int> parseOptions(int argc, char **argv, Options &options) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Takes the next argument whatever it looks like, so "--seconds -1" reaches the range
        // check and gets its message rather than "unknown option". It advances i, which makes the
        // loop skip the value; arg still refers to the option itself. At the end of the list it
        // answers false.
        auto value = [&](std::string &out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        int n = 0;
        if (arg == "--help" || arg == "-h") {
            printHelp(std::cout);
            return 0;
        } else if (arg == "--root") {
            if (!value(text)) return usageError("--root needs a folder");
            options.config.root = text;
        } else if (arg == "--seconds") {
            double seconds = 0;
            // The order matters: the value must be fetched before it is parsed, and parsed before
            // its range is tested. The other numeric options follow the same pattern.
            if (!value(text) || !parseNumber(text, seconds) || seconds < 0)
                return usageError("--seconds needs a number of seconds, 0 or more");
            options.seconds = seconds;
        } else if (arg == "--out") {
            if (!value(text) || text.empty()) return usageError("--out needs a folder");
            options.output = text;
        } else if (arg == "--version") {
            if (!value(text) || !parseInteger(text, n) || n < 100)
                return usageError("--version needs a simulator version such as 850 or 12100");
            options.config.xplaneVersion = n;
        } else if (arg == "--renderer") {
            if (!value(text) || (text != "modern" && text != "opengl"))
                return usageError("--renderer needs modern or opengl");
            options.config.renderer = text == "modern" ? xpsim::Renderer::Modern : xpsim::Renderer::OpenGL;
            options.rendererGiven = true;
        } else if (arg == "--aircraft") {
            if (!value(text) || !parseInteger(text, n) || n < 1 || n > 20)
                return usageError("--aircraft needs a number from 1 to 20");
            options.config.totalAircraft = n;
        } else if (arg == "--fps") {
            if (!value(text) || !parseInteger(text, n) || n < 1 || n > 1000)
                return usageError("--fps needs a number of frames per second from 1 to 1000");
            options.config.framesPerSecond = n;
        } else if (arg == "--origin-shift") {
            double metres = 0;
            if (!value(text) || !parseNumber(text, metres) || metres < 0)
                return usageError("--origin-shift needs a distance in metres, 0 (never) or more");
            options.config.originShiftMetres = metres;
        } else if (arg == "--no-colour-datarefs") {
            options.config.colourDatarefs = false;
        } else if (arg == "--no-render") {
            options.rendering = false;
        } else if (arg.starts_with("-")) {
            // Comes after the known options, so anything left with a leading dash is an error and
            // not taken for a script name. A script whose name starts with a dash can be given as
            // "./-name".
            return usageError("unknown option " + arg);
        } else if (options.script.empty()) {
            options.script = arg;
        } else {
            return usageError("only one script can be run, got " + options.script + " and " + arg);
        }
    }
    // Checked after the loop because --version may come after --renderer. Versions from 11500 up
    // to 11999 accept both choices; "--renderer opengl" with 12100 is refused, as is "--renderer
    // modern" with 850.
    const int version = options.config.xplaneVersion;
    if (options.rendererGiven && options.config.renderer == xpsim::Renderer::OpenGL &&
        version >= xpsim::kFirstModernOnlyVersion)
        return usageError("--renderer opengl: version 12000 and later always render with the modern back end");
    if (options.rendererGiven && options.config.renderer == xpsim::Renderer::Modern &&
        version < xpsim::kFirstModernVersion)
        return usageError("--renderer modern: versions before 11500 have no modern back end");
    // The overload with an error code does not throw, so a missing or unreadable root ends in the
    // usage message. --help has already returned by now and needs no root.
    std::error_code error;
    if (options.config.root.empty()) return usageError("--root DIR is required");
    if (!fs::is_directory(options.config.root, error))
        return usageError("the root " + options.config.root + " is not a folder");
    return std::nullopt;
}

// Prints all errors the parser collected, each with the script's path, so that several bad lines
// can be mended after one run. A false answer makes main() end with exit code 1.
bool readScript(const std::string &path, std::vector<xpsim::script::Command> &commands) {
    std::ifstream file(path);
    if (!file) {
        std::cerr << "xpsim: cannot read the script " << path << "\n";
        return false;
    }
    std::stringstream text;
    // Inserting an empty file's buffer sets the stream's fail bit, which does no harm as just its
    // string is used. An empty script therefore reaches the parser as empty text.
    text << file.rdbuf();
    std::vector<std::string> errors;
    if (xpsim::script::parse(text.str(), commands, errors)) return true;
    for (const std::string &error : errors) std::cerr << "xpsim: " << path << ": " << error << "\n";
    return false;
}

// Plug-ins that were loaded but did not become enabled are listed as well, with a note at the end
// of their line.
void reportPlugins(const xpsim::Simulator &simulator) {
    for (const xpsim::LoadedPlugin &plugin : simulator.plugins())
        std::cout << "xpsim: plug-in " << plugin.id << " \"" << plugin.name << "\" (" << plugin.signature << ") from "
                  << plugin.path << (plugin.enabled ? "" : ", not enabled") << "\n";
}

// The simulator's log, copied beside the other outputs.
void copyLog(const fs::path &root, const fs::path &output) {
    const fs::path log = root / "Log.txt";
    // The log is a convenience: without one the function returns silently, and a failed copy
    // leaves the exit code alone and just drops the "copied to" part. That also happens when the
    // output folder is the root, as a file cannot be copied onto itself.
    std::error_code error;
    if (!fs::is_regular_file(log, error)) return;
    fs::copy_file(log, output / "Log.txt", fs::copy_options::overwrite_existing, error);
    std::cout << "xpsim: log " << log.string() << (error ? "" : " (copied to " + (output / "Log.txt").string() + ")")
              << "\n";
}

}  // namespace

int main(int argc, char **argv) {
    Options options;
    // A value here means the run is over, and 0 after --help is such a value, so the test is for
    // presence and not for nonzero.
    if (std::optional<int> exit = parseOptions(argc, argv, options)) return *exit;

    std::vector<xpsim::script::Command> commands;
    // Without a script the command list stays empty, and the later run call has nothing to do.
    if (!options.script.empty() && !readScript(options.script, commands)) return kExitScriptFailed;

    std::error_code error;
    // A folder that already exists is no error, so repeated runs can share one.
    fs::create_directories(options.output, error);
    if (error) {
        std::cerr << "xpsim: cannot make the output folder " << options.output.string() << ": " << error.message()
                  << "\n";
        return kExitUsage;
    }
    // Made absolute before plug-ins are loaded, so the path keeps its meaning even if one of them
    // changes the working directory.
    const fs::path output = fs::absolute(options.output).lexically_normal();

    int exitCode = 0;
    fs::path root;
    {
        // The block ends the simulator's lifetime before the closing message is printed. The
        // script context holds the simulator, so it lives inside the block too.
        xpsim::Simulator simulator(options.config, options.rendering);
        root = xpsim::config().root;
        reportPlugins(simulator);
        xpsim::script::Context context{simulator, root, output, std::cout};
        std::string failure;
        // The timed run follows only a script that succeeded. With neither script nor seconds the
        // plug-ins are just started and stopped.
        if (!xpsim::script::run(commands, context, failure)) {
            std::cerr << "xpsim: " << options.script << ": " << failure << "\n";
            exitCode = kExitScriptFailed;
        } else if (options.seconds) {
            simulator.runSeconds(*options.seconds);
        }
        // Reached after success and after a failed script command alike. The log is copied after
        // the stop, so that it includes what plug-ins write while they are disabled and stopped.
        simulator.stop();
        copyLog(root, output);
    }
    std::cout << "xpsim: outputs in " << output.string() << "\n";
    return exitCode;
}
