// Text output written as the plug-in writes its files: into a temporary file beside the
// target, moved over it only when every byte is written; nothing is left on failure.
// Without a path, the text goes to standard output.
#pragma once
#include <cstdio>
#include <string>

// MinGW names the checks of its own printf; every other compiler's printf is the standard one.
#ifdef __MINGW_PRINTF_FORMAT
#define VLD_PRINTF_FORMAT __MINGW_PRINTF_FORMAT
#else
#define VLD_PRINTF_FORMAT printf
#endif

namespace vld {

class OutputFile {
public:
    explicit OutputFile(const std::string &path);  // "" or "-": standard output
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    void write(const std::string &text);
    void print(const char *format, ...) __attribute__((format(VLD_PRINTF_FORMAT, 2, 3)));
    // Closes and moves the file into place; InputError when any of it failed.
    void commit();

private:
    std::string path_, temporary_;
    FILE *file_;
    bool failed_ = false;
};

// Refuses an output that would replace one of the inputs.
void RefuseOverwritingInput(const std::string &output, const std::string &input);

}  // namespace vld
