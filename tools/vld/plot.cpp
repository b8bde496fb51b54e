#include "commands.h"
namespace vld {
const Command kPlotCommand = {"plot", "x", "x", [](const Words &) { return 0; }};
}
