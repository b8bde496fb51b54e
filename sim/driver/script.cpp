/*
 * Turns scenario text into checked commands and carries them out on a Simulator, with one table,
 * kVerbs, steering both steps. parse splits a line into words, looks up the verb and tests the
 * arguments against the verb's kinds string. The command functions count on that and read their
 * arguments without testing them again, so commands must have passed parse before they reach run.
 * run calls the table's function for each command, which acts through the Context and gives a
 * reason when it answers false. Many verbs run one frame after acting, so that the plug-ins can
 * react before the next command.
 */
#include "driver/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "driver/keys.h"
#include "render/render.h"

namespace fs = std::filesystem;

namespace xpsim::script {
namespace {

// Argument kinds, one letter each: n number, i whole number, t text, k key name. After '|'
// they are optional; a final '*' takes any number of further texts.
struct Verb {
    const char *name;
    const char *kinds;
    // Shown in the help and also added to the message when the arguments don't fit.
    const char *usage;
    const char *help;
    // Answers false with the reason in error; run puts the line number and the verb in front, so
    // the reason needs neither.
    bool (*run)(Context &, const Command &, std::string &error);
};

// The whole text must be one finite number: "12x" fails because next stops before end, and "inf"
// and "nan" parse but are refused by isfinite. from_chars is used because it ignores the locale;
// it takes no leading blank or '+'.
bool toNumber(const std::string &text, double &value) {
    const char *end = text.data() + text.size();
    auto [next, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && next == end && std::isfinite(value);
}

// As toNumber, for a decimal int: "2.5" stops at the dot and fails, and a number too large for an
// int comes back as a failure, not as a wrapped value.
bool toInteger(const std::string &text, int &value) {
    const char *end = text.data() + text.size();
    auto [next, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && next == end;
}

// Reads an argument that checkArgument has already accepted as 'n', which is why the result of
// toNumber is dropped. For an optional argument the caller must look at arguments.size() first,
// since at() throws past the end.
double number(const Command &command, size_t index) {
    double value = 0;
    toNumber(command.arguments.at(index), value);
    return value;
}

// The same for an argument of kind 'i'; used on another kind it would quietly give 0.
int integer(const Command &command, size_t index) {
    int value = 0;
    toInteger(command.arguments.at(index), value);
    return value;
}

// "name" or "name[3]".
bool splitDataref(const std::string &text, std::string &name, int &index) {
    // Without brackets the index stays 0, so a plain name and NAME[0] mean the same element.
    index = 0;
    const size_t open = text.find('[');
    if (open == std::string::npos) {
        name = text;
        return !name.empty();
    }
    name = text.substr(0, open);
    // The order of the tests matters: substr gets a sensible length only once the last character
    // is known to be ']'. For "name[3]" open is 4 and the size 7, so one character from position 5
    // is read. "name[]" fails in toInteger, "name[-1]" at the last test.
    return !name.empty() && text.back() == ']' && toInteger(text.substr(open + 1, text.size() - open - 2), index) &&
           index >= 0;
}

// One argument is split at the slashes, several are taken as the names themselves. So an item
// whose own name has a slash can be reached by giving each level as a separate, quoted argument.
std::vector<std::string> menuPath(const Command &command) {
    if (command.arguments.size() > 1) return command.arguments;
    std::vector<std::string> path;
    std::stringstream parts(command.arguments[0]);
    for (std::string part; std::getline(parts, part, '/');) path.push_back(part);
    return path;
}

// Creates the folders in between, so a name such as "run1/a.png" works at once. A failure to
// create them is ignored here because opening the file then fails, and the calling command reports
// it.
fs::path inOutput(const Context &context, const std::string &name) {
    fs::path path = context.output / name;
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    return path;
}

// Shared by press, drag, hover and release, which differ just in the Simulator method they hand
// over. The frame comes after the event, so flight loops and drawing see its effect before the
// next command.
bool pointVerb(Context &context, const Command &command, void (Simulator::*event)(int, int)) {
    (context.simulator.*event)(integer(command, 0), integer(command, 1));
    context.simulator.runFrames(1);
    return true;
}

// Finds the widget anew for each call: a press and a later release with the same caption each aim
// at where the widget is at that moment, even if it moved in between.
bool captionVerb(Context &context, const Command &command, void (Simulator::*event)(int, int),
                 std::string &error) {
    int x, y;
    if (!context.simulator.captionCentre(command.arguments[0], x, y)) {
        error = "no visible widget with the caption \"" + command.arguments[0] + "\"";
        return false;
    }
    (context.simulator.*event)(x, y);
    context.simulator.runFrames(1);
    return true;
}

// The frame runs only after a successful pick; on failure sim time stands still and the path is
// joined with slashes again for the message, whichever way it was written.
bool menuCommand(Context &context, const Command &command, std::string &error) {
    if (context.simulator.pickMenu(menuPath(command))) {
        context.simulator.runFrames(1);
        return true;
    }
    std::string joined;
    for (const std::string &name : menuPath(command)) joined += (joined.empty() ? "" : "/") + name;
    error = "menu item " + joined + " is absent, disabled or a submenu";
    return false;
}

bool commandCommand(Context &context, const Command &command, std::string &error) {
    if (context.simulator.runCommand(command.arguments[0])) {
        context.simulator.runFrames(1);
        return true;
    }
    error = "no command " + command.arguments[0];
    return false;
}

// Needs no runFrames of its own, unlike the other mouse verbs: Simulator::click already runs a
// frame after the press and one after the release.
bool clickCommand(Context &context, const Command &command, std::string &) {
    context.simulator.click(integer(command, 0), integer(command, 1));
    return true;
}

bool clickCaptionCommand(Context &context, const Command &command, std::string &error) {
    if (context.simulator.clickCaption(command.arguments[0])) return true;
    error = "no visible widget with the caption \"" + command.arguments[0] + "\"";
    return false;
}

// The characters all go out before the single frame, so a flight loop sees the finished text and
// not one letter a frame.
bool typeCommand(Context &context, const Command &command, std::string &) {
    context.simulator.typeText(command.arguments[0]);
    context.simulator.runFrames(1);
    return true;
}

bool keyCommand(Context &context, const Command &command, std::string &) {
    // Dereferenced without a test because kind 'k' let the line through parse only if byName knows
    // the name.
    const keys::KeyStroke stroke = *keys::byName(command.arguments[0]);
    context.simulator.pressKey(stroke.key, stroke.virtualKey, stroke.flags);
    context.simulator.runFrames(1);
    return true;
}

bool waitCommand(Context &context, const Command &command, std::string &) {
    // runSeconds rounds up to whole frames, so a short wait can last a little longer than asked.
    context.simulator.runSeconds(number(command, 0));
    return true;
}

bool waitMotionCommand(Context &context, const Command &, std::string &) {
    // Waits for the time left, not the whole length of the flight: a motion ending at 60 with sim
    // time at 45 gives 15 seconds. With no motion under way it does nothing and succeeds, so the
    // verb may follow a flight that other commands have already outlasted.
    if (context.simulator.motionActive()) context.simulator.runSeconds(context.simulator.motionEndTime() - simTime());
    return true;
}

bool framesCommand(Context &context, const Command &command, std::string &) {
    context.simulator.runFrames(integer(command, 0));
    return true;
}

// "hh:mm[:ss]" or seconds after midnight.
bool timeOfDayCommand(Context &context, const Command &command, std::string &error) {
    const std::string &text = command.arguments[0];
    int hours = 0, minutes = 0, seconds = 0;
    char rest = 0;
    double value = 0;
    // The first form needs at least hours and minutes; seconds stay 0 when left out. The final %c
    // catches a character after the seconds, as in "12:30:15x", and rest is then no longer 0.
    if (std::sscanf(text.c_str(), "%d:%d:%d%c", &hours, &minutes, &seconds, &rest) >= 2 && rest == 0 &&
        hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60 && seconds >= 0 && seconds < 60) {
        // "6:30" gives 6 * 3600 + 30 * 60 = 23400, the same as writing 23400. A text such as
        // "24:00" fails the range test above and also the plain number form below, where the ':'
        // is read as a second item, so it is refused and not taken as 24 seconds.
        value = hours * 3600.0 + minutes * 60.0 + seconds;
    } else if (std::sscanf(text.c_str(), "%lf%c", &value, &rest) != 1 || value < 0 || value >= 86400) {
        error = "the time of day is hh:mm[:ss] or seconds after midnight below 86400";
        return false;
    }
    // Goes through the simulator's own write, and the frame lets the plug-ins notice the jump in
    // time.
    context.simulator.setDataref("sim/time/zulu_time_sec", value);
    context.simulator.runFrames(1);
    return true;
}

bool userCommand(Context &context, const Command &command, std::string &) {
    // Runs no frame: the position is set at once, but flight loops and the picture see it with the
    // next verb that runs one.
    context.simulator.setUserPosition(number(command, 0), number(command, 1), number(command, 2), number(command, 3));
    return true;
}

bool originShiftCommand(Context &context, const Command &command, std::string &error) {
    const double metres = number(command, 0);
    // Kind 'n' lets negative numbers through, so the sign has to be tested here; 0 is valid and
    // turns the shifting off.
    if (metres < 0) {
        error = "the distance must be 0 (never) or more metres";
        return false;
    }
    context.simulator.setOriginShift(metres);
    return true;
}

bool flyToCommand(Context &context, const Command &command, std::string &) {
    // Only sets the motion going and returns. The aircraft moves during the frames of later
    // commands, so a script needs a wait or wait-motion after it to see the flight.
    context.simulator.flyTo(number(command, 0), number(command, 1), number(command, 2), number(command, 3));
    return true;
}

bool flyTrackCommand(Context &context, const Command &command, std::string &error) {
    // The path is joined to the root, not to the output folder or the working directory. The
    // reason for a failure comes from flyTrack itself.
    return context.simulator.flyTrack((context.root / command.arguments[0]).string(), error);
}

bool cameraCommand(Context &, const Command &command, std::string &) {
    render::Camera &camera = render::camera();
    // Has to be switched off here, as an earlier camera-follow would otherwise leave the point
    // below to be taken as an offset from the aircraft.
    camera.followUser = false;
    camera.x = number(command, 0);
    camera.y = number(command, 1);
    camera.z = number(command, 2);
    camera.targetX = number(command, 3);
    camera.targetY = number(command, 4);
    camera.targetZ = number(command, 5);
    // Without the optional seventh argument the field of view keeps its last value; it does not go
    // back to a default.
    if (command.arguments.size() > 6) camera.fieldOfViewDegrees = number(command, 6);
    return true;
}

bool cameraFollowCommand(Context &, const Command &command, std::string &) {
    render::Camera &camera = render::camera();
    camera.followUser = true;
    camera.x = number(command, 0);
    camera.y = number(command, 1);
    camera.z = number(command, 2);
    // With followUser set, the eye and the target are offsets from the aircraft, so a target of
    // zero aims at the aircraft itself. Left alone, it would keep the point of an earlier camera
    // command.
    camera.targetX = camera.targetY = camera.targetZ = 0;
    if (command.arguments.size() > 3) camera.fieldOfViewDegrees = number(command, 3);
    return true;
}

bool screenshotCommand(Context &context, const Command &command, std::string &error) {
    const fs::path path = inOutput(context, command.arguments[0]);
    if (context.simulator.screenshot(path.string())) return true;
    // Without rendering there are no pixels to write, which counts as success with a printed note,
    // so the same script can run with and without rendering. With rendering available, a false
    // answer is a real failure and stops the script.
    if (!render::available()) {
        context.out << "xpsim: no pixels without rendering, " << command.arguments[0] << " not written\n";
        return true;
    }
    error = "cannot write the screenshot " + path.string();
    return false;
}

// Rows are written by the frames that follow, so the state before the next frame is not in the
// file.
bool traceStartCommand(Context &context, const Command &command, std::string &error) {
    const fs::path path = inOutput(context, command.arguments[0]);
    if (context.simulator.startTrace(path.string())) return true;
    error = "cannot write the trace " + path.string();
    return false;
}

bool traceStopCommand(Context &context, const Command &, std::string &) {
    context.simulator.stopTrace();
    return true;
}

bool echoCommand(Context &context, const Command &command, std::string &) {
    // Joins the words with one blank each; longer gaps survive only inside quotes.
    std::string text;
    for (const std::string &word : command.arguments) text += (text.empty() ? "" : " ") + word;
    context.out << text << "\n";
    return true;
}

bool datarefCommand(Context &context, const Command &command, std::string &) {
    std::string name;
    int index;
    // The result is not tested: checkDatarefName has already accepted this argument for the three
    // dataref verbs.
    splitDataref(command.arguments[0], name, index);
    context.out << command.arguments[0] << " = " << context.simulator.dataref(name, index) << "\n";
    return true;
}

bool setDatarefCommand(Context &context, const Command &command, std::string &) {
    std::string name;
    int index;
    splitDataref(command.arguments[0], name, index);
    // Runs no frame, so several datarefs can be set together before a flight loop sees any of
    // them.
    context.simulator.setDataref(name, number(command, 1), index);
    return true;
}

bool expectDatarefCommand(Context &context, const Command &command, std::string &error) {
    std::string name;
    int index;
    splitDataref(command.arguments[0], name, index);
    const double expected = number(command, 1);
    const double tolerance = command.arguments.size() > 2 ? number(command, 2) : 1e-6;
    const double actual = context.simulator.dataref(name, index);
    // Both ends count, so a difference equal to the tolerance passes. A value that is not a number
    // fails, since every comparison with it is false.
    if (std::fabs(actual - expected) <= tolerance) return true;
    std::ostringstream message;
    message << command.arguments[0] << " is " << actual << ", expected " << expected << " within " << tolerance;
    error = message.str();
    return false;
}

bool expectCaptionCommand(Context &context, const Command &command, std::string &error) {
    // Tests the present state and does not wait; a widget that appears some frames later needs a
    // wait before this verb.
    if (context.simulator.findWidget(command.arguments[0])) return true;
    error = "no visible widget with the caption \"" + command.arguments[0] + "\"";
    return false;
}

bool expectNoCaptionCommand(Context &context, const Command &command, std::string &error) {
    if (!context.simulator.findWidget(command.arguments[0])) return true;
    error = "a visible widget has the caption \"" + command.arguments[0] + "\"";
    return false;
}

// Disables or enables the plug-in that answered the name to its start.
bool pluginCommand(Context &context, const Command &command, bool enable, std::string &error) {
    // Disabled plug-ins stay in the simulator's list, which is how enable-plugin can find by name
    // one that disable-plugin has switched off.
    const XPLMPluginID id = context.simulator.pluginNamed(command.arguments[0]);
    if (id == XPLM_NO_PLUGIN_ID) {
        error = "no plug-in named \"" + command.arguments[0] + "\" is loaded";
        return false;
    }
    if (enable ? !context.simulator.enablePlugin(id) : !context.simulator.disablePlugin(id)) {
        error = "the plug-in \"" + command.arguments[0] + "\" refused to be enabled";
        return false;
    }
    context.simulator.runFrames(1);
    return true;
}

bool windowsCommand(Context &context, const Command &, std::string &) {
    for (const display::WindowInfo &window : context.simulator.windows())
        context.out << "window " << window.id << " (" << window.left << ", " << window.top << ", " << window.right
                    << ", " << window.bottom << ")" << (window.visible ? "" : " hidden") << "\n";
    return true;
}

bool widgetsCommand(Context &context, const Command &, std::string &) {
    for (const widgets::WidgetInfo &widget : context.simulator.widgetList())
        context.out << "widget " << widget.id << " class " << widget.widgetClass << " \"" << widget.descriptor
                    << "\" (" << widget.left << ", " << widget.top << ", " << widget.right << ", " << widget.bottom
                    << ")" << (widget.visible ? "" : " hidden") << "\n";
    return true;
}

// The one list of verbs: findVerb searches it, parse checks against its kinds and help prints it
// in this order. A new verb needs just a row and its function. The kinds must cover each argument
// the function reads, and the function must test the count for those after the '|'. The lambdas
// capture nothing, as they have to convert to the plain function pointer in run.
const Verb kVerbs[] = {
    {"menu", "t*", "menu PATH", "pick a menu item: Plugins/Volantra/Run, or each name quoted", menuCommand},
    {"command", "t", "command NAME", "trigger a command as its bound key does: volantra/recorder/toggle (then a frame)",
     commandCommand},
    {"click", "ii", "click X Y", "press and release the mouse at a screen point (a frame after each)",
     clickCommand},
    {"click-caption", "t", "click-caption TEXT", "click the centre of the newest visible widget with that caption",
     clickCaptionCommand},
    {"press", "ii", "press X Y", "press the mouse at a point and hold it (then a frame)",
     [](Context &c, const Command &m, std::string &) { return pointVerb(c, m, &Simulator::mouseDown); }},
    {"drag", "ii", "drag X Y", "move the held mouse to a point (then a frame)",
     [](Context &c, const Command &m, std::string &) { return pointVerb(c, m, &Simulator::mouseDrag); }},
    {"hover", "ii", "hover X Y", "move the mouse to a point without a button (then a frame)",
     [](Context &c, const Command &m, std::string &) { return pointVerb(c, m, &Simulator::moveMouse); }},
    {"release", "ii", "release X Y", "release the mouse at a point (then a frame)",
     [](Context &c, const Command &m, std::string &) { return pointVerb(c, m, &Simulator::mouseUp); }},
    {"press-caption", "t", "press-caption TEXT", "press and hold the mouse on the widget with that caption",
     [](Context &c, const Command &m, std::string &e) { return captionVerb(c, m, &Simulator::mouseDown, e); }},
    {"release-caption", "t", "release-caption TEXT", "release the mouse on the widget with that caption",
     [](Context &c, const Command &m, std::string &e) { return captionVerb(c, m, &Simulator::mouseUp, e); }},
    {"type", "t", "type TEXT", "type the text into the window holding keyboard focus (then a frame)", typeCommand},
    {"key", "k", "key NAME", "press and release a key (then a frame)", keyCommand},
    {"wait", "n", "wait SECONDS", "let sim time pass", waitCommand},
    {"wait-motion", "", "wait-motion", "let sim time pass until the user aircraft's motion ends", waitMotionCommand},
    {"frames", "i", "frames N", "run N frames", framesCommand},
    {"time-of-day", "t", "time-of-day HH:MM[:SS]",
     "set the UTC time of day as the user does, a jump (then a frame)", timeOfDayCommand},
    {"user", "nnnn", "user LAT LON ELEV HEADING",
     "put the user aircraft at a position (degrees, metres MSL, degrees true)", userCommand},
    {"origin-shift", "n", "origin-shift METRES",
     "move the local origin to the user once the user is farther than the metres from it (0: never)",
     originShiftCommand},
    {"fly-to", "nnnn", "fly-to LAT LON ELEV SECONDS",
     "fly the user aircraft in a straight line over the sim seconds, while the next commands run", flyToCommand},
    {"fly-track", "t", "fly-track FILE",
     "fly the user aircraft along a track data file (path relative to the root), while the next commands run",
     flyTrackCommand},
    {"camera", "nnnnnn|n", "camera X Y Z TX TY TZ [FOV]",
     "aim the 3-D view from a local point (metres) at another, with a field of view in degrees", cameraCommand},
    {"camera-follow", "nnn|n", "camera-follow DX DY DZ [FOV]",
     "keep the 3-D view at an offset (metres, local axes) from the user aircraft, aimed at it", cameraFollowCommand},
    {"screenshot", "t", "screenshot NAME.png", "draw a frame and write it into the output folder", screenshotCommand},
    {"trace-start", "t", "trace-start FILE.csv",
     "write the user's position and the multiplayer aircraft datarefs to a CSV file, one row a frame",
     traceStartCommand},
    {"trace-stop", "", "trace-stop", "close the trace", traceStopCommand},
    {"echo", "*", "echo TEXT", "print the text", echoCommand},
    {"dataref", "t", "dataref NAME[INDEX]", "print a dataref's value", datarefCommand},
    {"set-dataref", "tn", "set-dataref NAME[INDEX] VALUE", "write a dataref as the simulator does", setDatarefCommand},
    {"expect-dataref", "tn|n", "expect-dataref NAME[INDEX] VALUE [TOLERANCE]",
     "fail unless the dataref holds the value (default tolerance 1e-6)", expectDatarefCommand},
    {"expect-caption", "t", "expect-caption TEXT", "fail unless a visible widget has the caption",
     expectCaptionCommand},
    {"expect-no-caption", "t", "expect-no-caption TEXT", "fail if a visible widget has the caption",
     expectNoCaptionCommand},
    {"disable-plugin", "t", "disable-plugin NAME",
     "disable a plug-in by its name, as the plug-in admin does (then a frame)",
     [](Context &c, const Command &m, std::string &e) { return pluginCommand(c, m, false, e); }},
    {"enable-plugin", "t", "enable-plugin NAME", "enable a disabled plug-in again (then a frame)",
     [](Context &c, const Command &m, std::string &e) { return pluginCommand(c, m, true, e); }},
    {"windows", "", "windows", "list the windows, back to front", windowsCommand},
    {"widgets", "", "widgets", "list the widgets, in creation order", widgetsCommand},
};

// Compares whole names with case; null for an unknown verb, which parse turns into an error.
const Verb *findVerb(const std::string &name) {
    for (const Verb &verb : kVerbs)
        if (name == verb.name) return &verb;
    return nullptr;
}

// Splits a line into words; false with the reason for an unterminated quote.
bool tokenize(const std::string &line, std::vector<std::string> &words, std::string &error) {
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A comment starts only where a word could start, so "a#b" is one word while "a #b" is the
        // word "a" and a comment.
        if (line[i] == '#') break;
        std::string word;
        // A quote opens only at the start of a word; further in, it is an ordinary character. The
        // closing quote ends the word even without a blank after it, so "a"b gives two words.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash. Before anything else it
                // stays in the text, so "C:\dir" keeps its backslash.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) {
                // Words found so far stay in the vector; parse drops them together with the line.
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
        }
        // Reached for an empty pair of quotes too, which makes an empty argument that counts as
        // one.
        words.push_back(word);
    }
    return true;
}

// Only tests; the converted values are dropped and number, integer or byName read the text again
// when the command runs. Both sides use the same functions, so what passes here also converts
// there.
bool checkArgument(char kind, const std::string &text, std::string &error) {
    double n;
    int i;
    switch (kind) {
    case 'n':
        if (toNumber(text, n)) return true;
        error = "\"" + text + "\" is not a number";
        return false;
    case 'i':
        if (toInteger(text, i)) return true;
        error = "\"" + text + "\" is not a whole number";
        return false;
    case 'k':
        if (keys::byName(text)) return true;
        error = "unknown key \"" + text + "\" (keys: " + keys::namesForHelp() + ")";
        return false;
    // Text, kind 't', takes anything, the empty string included.
    default:
        return true;
    }
}

bool checkArguments(const Verb &verb, const std::vector<std::string> &arguments, std::string &error) {
    const std::string kinds = verb.kinds;
    const bool more = !kinds.empty() && kinds.back() == '*';
    // For "nnnnnn|n" required is 6 and fixed becomes seven letters once the bar is gone, so 6 or 7
    // arguments pass. For "t*" fixed is "t" and required 1, with no upper limit. For "*" alone
    // both are empty and even no argument will do.
    std::string fixed = more ? kinds.substr(0, kinds.size() - 1) : kinds;
    const size_t bar = fixed.find('|');
    const size_t required = bar == std::string::npos ? fixed.size() : bar;
    if (bar != std::string::npos) fixed.erase(bar, 1);
    if (arguments.size() < required || (!more && arguments.size() > fixed.size())) {
        error = std::string("wrong number of arguments, usage: ") + verb.usage;
        return false;
    }
    // Stops at the shorter of the two: optional arguments may be missing, and texts taken by the
    // '*' have no letter to be tested against.
    for (size_t a = 0; a < arguments.size() && a < fixed.size(); ++a)
        if (!checkArgument(fixed[a], arguments[a], error)) {
            error += std::string(", usage: ") + verb.usage;
            return false;
        }
    return true;
}

// The form NAME[INDEX] has no kind letter, so the verbs that take it are listed here; a new verb
// that calls splitDataref must be added. Reads arguments[0], which is there only after
// checkArguments has passed.
bool checkDatarefName(const Command &command, std::string &error) {
    const std::string verb = command.verb;
    if (verb != "dataref" && verb != "set-dataref" && verb != "expect-dataref") return true;
    std::string name;
    int index;
    if (splitDataref(command.arguments[0], name, index)) return true;
    error = "\"" + command.arguments[0] + "\" is not a dataref name or NAME[INDEX]";
    return false;
}

std::string lineMessage(int line, const std::string &message) { return "line " + std::to_string(line) + ": " + message; }

}  // namespace

bool parse(const std::string &text, std::vector<Command> &commands, std::vector<std::string> &errors) {
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before anything is skipped, so blank lines and comments count and the messages
        // match the lines of the script.
        ++number;
        std::vector<std::string> words;
        std::string error;
        if (!tokenize(line, words, error)) {
            errors.push_back(lineMessage(number, error));
            // Goes on with the next line, so that one pass reports the problems of the whole
            // script.
            continue;
        }
        if (words.empty()) continue;
        Command command{number, words[0], {words.begin() + 1, words.end()}};
        const Verb *verb = findVerb(command.verb);
        if (!verb) {
            errors.push_back(lineMessage(number, "unknown verb \"" + command.verb + "\" (xpsim --help lists them)"));
            continue;
        }
        // The order matters: checkDatarefName reads the first argument and must not be reached
        // when checkArguments found the count wrong.
        if (!checkArguments(*verb, command.arguments, error) || !checkDatarefName(command, error)) {
            errors.push_back(lineMessage(number, command.verb + ": " + error));
            continue;
        }
        commands.push_back(std::move(command));
    }
    // Both vectors are added to and never cleared, so errors must come in empty for the answer to
    // be about this text. On false, commands still holds the lines that passed.
    return errors.empty();
}

bool run(const std::vector<Command> &commands, Context &context, std::string &error) {
    for (const Command &command : commands) {
        std::string why;
        // findVerb cannot answer null here for commands made by parse, which refuses unknown
        // verbs.
        if (!findVerb(command.verb)->run(context, command, why)) {
            // What earlier commands did stays done; nothing is rolled back.
            error = lineMessage(command.line, command.verb + ": " + why);
            return false;
        }
    }
    return true;
}

std::string help() {
    std::ostringstream text;
    for (const Verb &verb : kVerbs) text << "  " << verb.usage << "\n      " << verb.help << "\n";
    text << "  keys: " << keys::namesForHelp() << "\n";
    return text.str();
}

}  // namespace xpsim::script
