// The command registry and the SDK's command functions on top of it.
#include "host/commands.h"

#include <XPLMUtilities.h>

#include <map>
#include <memory>
#include <vector>

#include "host/plugins.h"

namespace xpsim::commands {
namespace {

// Keeps named commands with their handlers and sends them begin and end phases, whether the
// trigger comes by name or through a plug-in's handle. A handle is the address of a registry
// entry, which stays put as the map grows because the map holds entries by pointer. Handles are
// compared with the current entries before use, so a null or unknown one is not dereferenced.
struct Handler {
    XPLMCommandCallback_f callback;
    bool before;
    void *refcon;
    XPLMPluginID owner;
};

struct Command {
    std::string name, description;
    std::vector<Handler> handlers;
};

std::map<std::string, std::unique_ptr<Command>> &registry() {
    static std::map<std::string, std::unique_ptr<Command>> r;
    return r;
}

Command *live(XPLMCommandRef ref) {
    for (auto &[name, command] : registry())
        if (command.get() == ref) return command.get();
    return nullptr;
}

// Before-handlers first; one answering 0 stops the rest, the simulator's own handling included.
// A disabled plug-in's handlers are not called.
void run(Command &command, XPLMCommandPhase phase) {
    const std::vector<Handler> handlers = command.handlers;  // a handler may unregister itself
    for (bool before : {true, false}) {
        for (const Handler &h : handlers) {
            // Asked at each handler's turn, so a plug-in that an earlier handler disabled is
            // passed over although the copied list still names it.
            if (h.before != before || !plugins::enabled(h.owner)) continue;
            plugins::CallingPlugin calling(h.owner);
            if (h.callback(&command, phase, h.refcon) == 0 && before) return;
        }
    }
}

// A before-handler answering 0 to the begin phase ends that run only; the end phase starts again
// from the first handler.
void once(Command &command) {
    run(command, xplm_CommandBegin);
    run(command, xplm_CommandEnd);
}

}  // namespace

bool invoke(const std::string &name) {
    auto it = registry().find(name);
    if (it == registry().end()) return false;
    once(*it->second);
    return true;
}

void reset() { registry().clear(); }

}  // namespace xpsim::commands

using namespace xpsim::commands;

XPLMCommandRef XPLMFindCommand(const char *inName) {
    if (!inName) return nullptr;
    auto it = registry().find(inName);
    return it == registry().end() ? nullptr : it->second.get();
}

XPLMCommandRef XPLMCreateCommand(const char *inName, const char *inDescription) {
    if (!inName || !inName[0]) return nullptr;
    auto &slot = registry()[inName];
    // A name already taken keeps its entry, description and handlers, so plug-ins creating the
    // same command share one handle.
    if (!slot) slot = std::make_unique<Command>(Command{inName, inDescription ? inDescription : "", {}});
    return slot.get();
}

void XPLMRegisterCommandHandler(XPLMCommandRef inComand, XPLMCommandCallback_f inHandler, int inBefore,
                                void *inRefcon) {
    Command *command = live(inComand);
    if (command && inHandler)
        command->handlers.push_back({inHandler, inBefore != 0, inRefcon, xpsim::plugins::current()});
}

void XPLMUnregisterCommandHandler(XPLMCommandRef inComand, XPLMCommandCallback_f inHandler, int inBefore,
                                  void *inRefcon) {
    Command *command = live(inComand);
    if (!command) return;
    // Removes every registration with this callback, side and refcon, whichever plug-in made it;
    // one registered twice goes in a single call.
    std::erase_if(command->handlers, [&](const Handler &h) {
        return h.callback == inHandler && h.before == (inBefore != 0) && h.refcon == inRefcon;
    });
}

void XPLMCommandOnce(XPLMCommandRef inCommand) {
    if (Command *command = live(inCommand)) once(*command);
}
