// The words of the command line as UTF-8, the text every path of the tool is. Windows hands
// a program's narrow arguments over in the system's code page, which cannot hold every
// folder's name; its wide command line holds them all.
#pragma once
#include <string>
#include <vector>

namespace vld {

std::vector<std::string> Utf8Arguments(int argc, char **argv);

}  // namespace vld
