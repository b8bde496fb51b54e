#include "commands.h"
namespace vld {
const Command kImportCommand = {"import", "x", "x", [](const Words &) { return 0; }};
}
