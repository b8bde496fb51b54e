// Loads win.xpl the way the simulator does on Windows: the SDK DLLs from Resources/plugins
// first, then the module from Resources/plugins/Volantra/64/; calls start and enable, runs two
// seconds of frames, then disable and stop. Checks what the module answered, what it wrote to
// its log, what it sent to the debugger output and the simulator's Log.txt, and that it found
// its set and track files and the aircraft models of the root.
// Then the recorder's win.xpl from Resources/plugins/VolantraRecorder/64/ records one second
// into Volantra's folder. The root may hold any characters: it is taken and handed on as UTF-8.
//   volantra_load_host ROOT     ROOT ends in a separator and holds the plug-in's set KSFO.vls
//                               with its tracks and models; exit 0 when every check holds
//   volantra_load_host --probe  exit 0 at once: tells whether Windows programs run at all
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host_control.h"
#include "volantra_version.h"

namespace {

constexpr int kInfoBufferSize = 256;
constexpr DWORD kDebugPrintException = 0x40010006;  // what OutputDebugStringA raises

// The settings the run gives the module, and the echo the module must write of them.
constexpr const char *kSettingsFile =
    "; load test\n"
    "[CONFIG]\n"
    "FrameRate = 30\n"
    "AutoStart = 1\n"
    "DefaultSetFileName =   KSFO.vls\n"
    "FindAirportRange = 7.5\n"
    "[DEBUG]\n"
    "LogFile = 1\n"
    "DebugView = 1\n"
    "DebugViewLevel = 1\n"
    "DebugLoggingLevel = 3\n";
const std::vector<std::string> kParsingLines = {
    "Parsing Volantra.ini file",
    "Maximum setting for FindAirportRange is 5",
    "FindAirportRange has been set to 5",
    "Parsing of Volantra.ini file successful",
};
const std::vector<std::string> kEchoLines = {
    "Volantra is using the following configuration settings :-",
    "DebugLogEnabled = 1",
    "DebugLoggingLevel = 3",
    "FrameRate = 30.000000",
    "AutoStart = 1",
    "DefaultSetFileName = KSFO.vls",
    "HideControlPanel = 0",
    "DisplayAircraftID = 0",
    "AutoLoadSet = 0",
    "FindAirportRange = 5.00",
    "FindAirportUpdateSeconds = 1.00",
    "ConversionOverwritesExistingFile = 1",
};
constexpr const char *kTitleStart = "Volantra v" VOLANTRA_VERSION " ";
// Written by the flight loop that runs one second after start, through LogAtLevel.
constexpr const char *kAircraftCountLine = "XPlane Aircraft Number Setting = 20";
constexpr int kFramesPerSecond = 60;

int failures = 0;
std::string debuggerOutput;

void check(bool holds, const std::string &what) {
    std::printf("%s %s\n", holds ? "ok  " : "FAIL", what.c_str());
    if (!holds) ++failures;
}

LONG CALLBACK CollectDebuggerOutput(EXCEPTION_POINTERS *exception) {
    const EXCEPTION_RECORD *record = exception->ExceptionRecord;
    if (record->ExceptionCode == kDebugPrintException && record->NumberParameters >= 2)
        debuggerOutput += reinterpret_cast<const char *>(record->ExceptionInformation[1]);
    return EXCEPTION_CONTINUE_SEARCH;
}

std::string lastError() {
    char text[256] = {};
    const DWORD code = GetLastError();
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                   sizeof text, nullptr);
    return "error " + std::to_string(code) + ": " + text;
}

std::wstring wide(const std::string &utf8) {
    std::wstring text(MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

std::string utf8(const std::wstring &text) {
    std::string bytes(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

HMODULE load(const std::string &path) {
    HMODULE module = LoadLibraryW(wide(path).c_str());
    check(module != nullptr, "loads " + path + (module ? "" : " (" + lastError() + ")"));
    return module;
}

template <typename Function>
Function resolve(HMODULE module, const char *name) {
    FARPROC address = GetProcAddress(module, name);
    check(address != nullptr, std::string("resolves ") + name);
    return reinterpret_cast<Function>(reinterpret_cast<void *>(address));
}

std::string readFile(const std::string &path) {
    std::ifstream file(std::filesystem::path(wide(path)), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> splitLines(const std::string &text, const std::string &end) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
        lines.push_back(text.substr(from, at - from));
    return lines;
}

// True when the wanted lines appear one after the other somewhere in lines.
bool containsRun(const std::vector<std::string> &lines, const std::vector<std::string> &wanted) {
    for (size_t first = 0; first + wanted.size() <= lines.size(); ++first)
        if (std::equal(wanted.begin(), wanted.end(), lines.begin() + first)) return true;
    return false;
}

void checkLog(const std::string &folder) {
    const std::string log = readFile(folder + "VolantraLog.txt");
    check(!log.empty(), "the log VolantraLog.txt exists in the plug-in folder and is not empty");
    // Text mode on Windows: every line ends in carriage return and line feed.
    const std::vector<std::string> lines = splitLines(log, "\r\n");
    check(!lines.empty() && splitLines(log, "\n").size() == lines.size(),
          "every log line ends in CR LF");
    check(!lines.empty() && lines[0].rfind(kTitleStart, 0) == 0,
          "the first log line is the title line \"" + (lines.empty() ? "" : lines[0]) + "\"");
    check(containsRun(lines, kParsingLines), "the log holds the parsing lines of the settings file");
    check(containsRun(lines, kEchoLines), "the log holds the echo of the effective settings");
    check(std::find(lines.begin(), lines.end(), kAircraftCountLine) != lines.end(),
          "the log holds the aircraft count of the first flight loop");
    check(debuggerOutput.rfind(kTitleStart, 0) == 0 &&
              debuggerOutput.find("\nFrameRate = 30.000000\n") != std::string::npos &&
              debuggerOutput.find(std::string("\n") + kAircraftCountLine + "\n") != std::string::npos,
          "the title line, the settings echo and the aircraft count went to OutputDebugStringA");
}

// The set KSFO.vls that AutoStart plays, its tracks and their aircraft models, all found below
// the root; the airports with sets found by listing the plug-in folder.
void checkFilesFound(const std::vector<std::string> &lines) {
    check(containsRun(lines, {"Nearest Airport Filter List :-", "KOAK", "KSFO"}),
          "the listing of the plug-in folder found the sets KOAK.vls and KSFO.vls");
    const std::string set_line = "Auto Start :: Set Loaded :- ";
    const auto set = std::find_if(lines.begin(), lines.end(),
                                  [&](const std::string &line) { return line.rfind(set_line, 0) == 0; });
    check(set != lines.end() && set->size() > 8 && set->compare(set->size() - 8, 8, "KSFO.vls") == 0,
          "the set KSFO.vls was read: \"" + (set == lines.end() ? std::string() : *set) + "\"");
    const auto tracks = std::count_if(lines.begin(), lines.end(), [](const std::string &line) {
        return line.rfind("Auto Start :: Aircraft = (", 0) == 0;
    });
    check(tracks > 0 && std::find(lines.begin(), lines.end(), "Aircraft Not Found") == lines.end(),
          "every track of the set and its aircraft model were read (" + std::to_string(tracks) + " tracks)");
}

void checkSimulatorLog(const std::string &root) {
    const std::vector<std::string> lines = splitLines(readFile(root + "Log.txt"), "\n");
    check(!lines.empty() && lines[0].rfind(kTitleStart, 0) == 0 && containsRun(lines, kEchoLines),
          "the title line and the settings echo reached the simulator's Log.txt");
}

bool writeSettings(const std::string &folder) {
    std::ofstream file(std::filesystem::path(wide(folder + "Volantra.ini")), std::ios::binary);
    file << kSettingsFile;
    return static_cast<bool>(file);
}

// One second recorded at the default rate: ten whole records after the header.
void runRecorder(const std::string &plugins, XPSimSetCallingPluginFunction setCallingPlugin,
                 XPSimRunFramesFunction runFrames, XPSimRunCommandFunction runCommand) {
    HMODULE module = load(plugins + "VolantraRecorder\\64\\win.xpl");
    if (!module) return;
    auto start = resolve<int (*)(char *, char *, char *)>(module, "XPluginStart");
    auto enable = resolve<int (*)()>(module, "XPluginEnable");
    auto disable = resolve<void (*)()>(module, "XPluginDisable");
    auto stop = resolve<void (*)()>(module, "XPluginStop");
    if (!start || !enable || !disable || !stop) return;
    setCallingPlugin(2);
    char name[kInfoBufferSize] = {}, signature[kInfoBufferSize] = {}, description[kInfoBufferSize] = {};
    check(start(name, signature, description) == 1, "the recorder's XPluginStart answers 1");
    check(std::strcmp(name, "Volantra Recorder") == 0, std::string("name \"") + name + "\"");
    check(enable() == 1, "the recorder's XPluginEnable answers 1");
    setCallingPlugin(-1);
    check(runCommand("volantra/recorder/toggle"), "the command volantra/recorder/toggle exists");
    runFrames(kFramesPerSecond);
    runCommand("volantra/recorder/toggle");
    setCallingPlugin(2);
    disable();
    stop();
    setCallingPlugin(-1);
    check(FreeLibrary(module) != 0, "unloads the recorder's win.xpl");

    std::vector<std::filesystem::path> recordings;
    for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::path(wide(plugins + "Volantra"))))
        if (entry.path().filename().string().rfind("REC_", 0) == 0) recordings.push_back(entry.path());
    check(recordings.size() == 1, "one recording in Volantra's folder");
    if (recordings.size() == 1)
        check(std::filesystem::file_size(recordings[0]) == 280 + 10 * 144,
              "it holds the header and ten records: " + std::to_string(std::filesystem::file_size(recordings[0])));
    const std::string log = readFile(plugins + "VolantraRecorder\\VolantraRecorderLog.txt");
    check(log.rfind("Volantra Recorder v" VOLANTRA_VERSION "\r\n", 0) == 0, "the recorder's log starts with its title line");
}

void run(const std::string &root) {
    const std::string plugins = root + "Resources\\plugins\\";
    const std::string folder = plugins + "Volantra\\";
    check(writeSettings(folder), "writes " + folder + "Volantra.ini");

    HMODULE xplm = load(plugins + "XPLM_64.dll");
    HMODULE widgets = load(plugins + "XPWidgets_64.dll");
    if (!xplm || !widgets) return;
    auto beginRun = resolve<XPSimBeginRunFunction>(xplm, kXPSimBeginRun);
    auto setCallingPlugin = resolve<XPSimSetCallingPluginFunction>(xplm, kXPSimSetCallingPlugin);
    auto runFrames = resolve<XPSimRunFramesFunction>(xplm, kXPSimRunFrames);
    auto runCommand = resolve<XPSimRunCommandFunction>(xplm, kXPSimRunCommand);
    if (!beginRun || !setCallingPlugin || !runFrames || !runCommand) return;
    beginRun(root.c_str());

    HMODULE module = load(folder + "64\\win.xpl");
    if (!module) return;
    auto start = resolve<int (*)(char *, char *, char *)>(module, "XPluginStart");
    auto enable = resolve<int (*)()>(module, "XPluginEnable");
    auto disable = resolve<void (*)()>(module, "XPluginDisable");
    auto stop = resolve<void (*)()>(module, "XPluginStop");
    auto receiveMessage = resolve<void (*)(int, int, void *)>(module, "XPluginReceiveMessage");
    if (!start || !enable || !disable || !stop || !receiveMessage) return;

    void *collector = AddVectoredExceptionHandler(1, CollectDebuggerOutput);
    setCallingPlugin(1);
    char name[kInfoBufferSize] = {}, signature[kInfoBufferSize] = {}, description[kInfoBufferSize] = {};
    check(start(name, signature, description) == 1, "XPluginStart answers 1");
    check(std::strcmp(name, "Volantra") == 0, std::string("name \"") + name + "\"");
    check(std::strcmp(signature, "corvelstrand.projects.volantra") == 0,
          std::string("signature \"") + signature + "\"");
    check(std::strcmp(description, "A plug-in that displays traffic.") == 0,
          std::string("description \"") + description + "\"");
    check(enable() == 1, "XPluginEnable answers 1");
    setCallingPlugin(-1);
    runFrames(2 * kFramesPerSecond);
    setCallingPlugin(1);
    disable();
    stop();
    setCallingPlugin(-1);
    RemoveVectoredExceptionHandler(collector);
    check(FreeLibrary(module) != 0, "unloads win.xpl");

    checkLog(folder);
    checkFilesFound(splitLines(readFile(folder + "VolantraLog.txt"), "\r\n"));
    checkSimulatorLog(root);
    runRecorder(plugins, setCallingPlugin, runFrames, runCommand);
}

}  // namespace

// Wide arguments: the root may hold characters outside the system code page.
int wmain(int argc, wchar_t **argv) {
    if (argc == 2 && std::wcscmp(argv[1], L"--probe") == 0) return 0;
    if (argc != 2) {
        std::fprintf(stderr, "usage: volantra_load_host ROOT | --probe\n");
        return 2;
    }
    run(utf8(argv[1]));
    std::printf("%s\n", failures == 0 ? "win.xpl loads and runs" : "win.xpl failed the load test");
    return failures == 0 ? 0 : 1;
}
