/*
 * Gives the program's arguments as UTF-8, converting Windows' wide command line itself and passing
 * argv on unchanged elsewhere.
 */
#include "command_line.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace vld {

#ifdef _WIN32
std::vector<std::string> Utf8Arguments(int, char **) {
    int count = 0;
    wchar_t **words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; words != nullptr && i < count; ++i) {
        // A length of -1 converts up to and including the terminating zero, so "ab" gives size 3
        // and pop_back leaves 2; a failed conversion becomes an empty argument.
        const int size = WideCharToMultiByte(CP_UTF8, 0, words[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(size > 0 ? static_cast<size_t>(size) : 1, '\0');
        if (size > 0) WideCharToMultiByte(CP_UTF8, 0, words[i], -1, text.data(), size, nullptr, nullptr);
        text.pop_back();  // the terminating zero
        arguments.push_back(std::move(text));
    }
    LocalFree(words);
    return arguments;
}
#else
std::vector<std::string> Utf8Arguments(int argc, char **argv) { return {argv, argv + argc}; }
#endif

}  // namespace vld
