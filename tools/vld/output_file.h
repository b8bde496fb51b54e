// Text output written as the plug-in writes its files: into a temporary file beside the
// target, moved over it only when every byte is written; nothing is left on failure.
// Without a path, the text goes to standard output.
#pragma once
#include <cstdio>
#include <string>

namespace vld {

class OutputFile {
public:
    explicit OutputFile(const std::string &path);  // "" or "-": standard output
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    void write(const std::string &text);
#ifdef __MINGW32__
    void print(const char *format, ...) __attribute__((format(gnu_printf, 2, 3)));  // MinGW's printf is Microsoft's
#else
    void print(const char *format, ...) __attribute__((format(printf, 2, 3)));
#endif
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
