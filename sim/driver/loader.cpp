/*
 * Finds plug-in modules on disk, loads them and takes each through start, enable, disable and
 * stop. loadAll gives a module its id, registers it with the plugins host and keeps it only if its
 * five entry points resolve and its start succeeds; a failure is reported and the next module is
 * tried. Calls into a module are made while a CallingPlugin object with its id exists. The enabled
 * flag is held both in the Module and in the plugins host, so enable and disable update the two
 * together.
 */
#include "driver/loader.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "host/host.h"
#include "host/plugins.h"
#include "host/world.h"
#include "widgets/widget_tree.h"

namespace fs = std::filesystem;

namespace xpsim::loader {
namespace {

constexpr int kInfoBufferSize = 256;

// A loader problem: on stderr, in the report and in the simulator's log.
void reportProblem(std::vector<std::string> &report, const std::string &line) {
    std::cerr << "xpsim: " << line << "\n";
    report.push_back(line);
    appendToLog("xpsim: " + line + "\n");
}

template <typename Function>
bool resolve(void *handle, const char *symbol, Function &out) {
    void *address = dlsym(handle, symbol);
    // On failure the pointer is set to null, so an entry point never keeps a stale value.
    out = reinterpret_cast<Function>(address);
    return address != nullptr;
}

std::string pluginFolderName(const std::string &modulePath) {
    fs::path folder = fs::path(modulePath).parent_path();
    // For NAME/64/lin.xpl the parent folder is "64", so one more step up is needed to reach NAME;
    // NAME/lin.xpl is there already.
    if (folder.filename() == "64") folder = folder.parent_path();
    return folder.filename().string();
}

// Copies an answer of XPluginStart, which may have filled its buffer without a terminator.
std::string bounded(const char *buffer) {
    return std::string(buffer, strnlen(buffer, kInfoBufferSize));
}

// All five must be there; each missing one is reported.
bool resolveEntryPoints(Module &module, const std::string &name, std::vector<std::string> &report) {
    bool complete = true;
    // A generic lambda, because the entry points have different function types. It doesn't stop at
    // the first missing symbol, so one run reports them all.
    auto need = [&](const char *symbol, auto &entryPoint) {
        if (resolve(module.handle, symbol, entryPoint)) return;
        reportProblem(report, name + ": failed to load: missing entry point " + symbol);
        complete = false;
    };
    need("XPluginStart", module.start);
    need("XPluginStop", module.stop);
    need("XPluginEnable", module.enable);
    need("XPluginDisable", module.disable);
    need("XPluginReceiveMessage", module.receiveMessage);
    return complete;
}

bool startModule(Module &module, const std::string &name, std::vector<std::string> &report) {
    // Zeroed, so a buffer the module leaves untouched reads as an empty string.
    char outName[kInfoBufferSize] = {};
    char outSignature[kInfoBufferSize] = {};
    char outDescription[kInfoBufferSize] = {};
    int started;
    {
        // The inner block ends this object as soon as XPluginStart returns, before the answers are
        // stored.
        plugins::CallingPlugin calling(module.info.id);
        started = module.start(outName, outSignature, outDescription);
    }
    module.info.name = bounded(outName);
    module.info.signature = bounded(outSignature);
    module.info.description = bounded(outDescription);
    // The name, signature and description are known only after the start, so they replace the
    // empty strings loadAll registered.
    plugins::setIdentity(module.info.id,
                         {module.info.path, module.info.name, module.info.signature, module.info.description});
    if (!started) {
        reportProblem(report, name + ": XPluginStart answered 0, the module is not used");
        return false;
    }
    // A refused enable is not a failed start: the module stays in the list and can be enabled
    // later.
    if (!enable(module)) reportProblem(report, name + ": XPluginEnable answered 0, the module stays disabled");
    return true;
}

}  // namespace

std::vector<std::string> findModules(const std::string &root) {
    std::vector<std::string> found;
    fs::path plugins = fs::path(root) / "Resources" / "plugins";
    std::error_code error;
    if (!fs::is_directory(plugins, error)) return found;
    std::vector<fs::path> folders;
    for (const auto &entry : fs::directory_iterator(plugins, error))
        if (entry.is_directory(error)) folders.push_back(entry.path());
    // Directory iteration has no defined order; sorting makes load order and ids repeatable.
    std::sort(folders.begin(), folders.end());
    for (const auto &folder : folders) {
        // The break below takes the first file that exists, so a folder yields at most one module
        // and the 64 subfolder wins.
        for (const fs::path &candidate : {folder / "64" / "lin.xpl", folder / "lin.xpl"}) {
            if (fs::is_regular_file(candidate, error)) {
                found.push_back(candidate.string());
                break;
            }
        }
    }
    return found;
}

std::vector<Module> loadAll(const std::string &root, std::vector<std::string> &report) {
    std::vector<Module> modules;
    // Ids start at 1 because 0 is XPLM_PLUGIN_XPLANE, the simulator itself.
    XPLMPluginID nextId = 1;
    for (const std::string &path : findModules(root)) {
        const std::string name = pluginFolderName(path);
        // The SDK symbols come from the already loaded host library; local binding keeps one
        // module's symbols away from the next.
        void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // dlerror may return null, which must not be appended to a string.
            const char *why = dlerror();
            reportProblem(report, name + ": failed to load: " + (why ? why : "unknown error"));
            continue;
        }
        Module module;
        module.handle = handle;
        if (!resolveEntryPoints(module, name, report)) {
            dlclose(handle);
            continue;
        }
        module.info.id = nextId;
        // The absolute path, as XPLMGetPluginInfo answers it, whatever the root was given as.
        module.info.path = fs::absolute(path).lexically_normal().string();
        module.info.enabled = false;
        // Known from its start on, so that it can ask for its own path.
        plugins::add(module.info.id, {module.info.path, "", "", ""});
        if (!startModule(module, name, report)) {
            plugins::remove(module.info.id);
            dlclose(handle);
            continue;
        }
        ++nextId;  // the id of a module that failed to start goes to the next
        modules.push_back(std::move(module));
    }
    return modules;
}

bool enable(Module &module) {
    if (module.info.enabled) return true;
    int enabled;
    {
        plugins::CallingPlugin calling(module.info.id);
        enabled = module.enable();
    }
    module.info.enabled = enabled != 0;
    plugins::setEnabled(module.info.id, module.info.enabled);
    return module.info.enabled;
}

void disable(Module &module) {
    if (!module.info.enabled) return;
    {
        // The module is still marked enabled while its XPluginDisable runs; the flags and its hold
        // on the planes go afterwards.
        plugins::CallingPlugin calling(module.info.id);
        module.disable();
    }
    module.info.enabled = false;
    plugins::setEnabled(module.info.id, false);
    world::releasePlanesHeldBy(module.info.id);
}

void sendMessage(std::vector<Module> &modules, int message, void *param) {
    for (Module &module : modules) {
        if (!module.info.enabled) continue;
        plugins::CallingPlugin calling(module.info.id);
        module.receiveMessage(XPLM_PLUGIN_XPLANE, message, param);
    }
}

void unloadAll(std::vector<Module> &modules) {
    // Closing waits for a second loop, because widgets::reset may still call into module code.
    // disable does nothing for a module that is already disabled, so each one can be passed to it.
    for (auto module = modules.rbegin(); module != modules.rend(); ++module) {
        disable(*module);
        plugins::CallingPlugin calling(module->info.id);
        module->stop();
        plugins::remove(module->info.id);
    }
    // What the modules left gets its destroy messages while their code is still there.
    widgets::reset();
    for (auto module = modules.rbegin(); module != modules.rend(); ++module) dlclose(module->handle);
    modules.clear();
}

}  // namespace xpsim::loader
