// What every command shares: its exit codes, its two kinds of failure and its arguments.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vld {

// Exit codes scripts can test.
enum ExitCode { kGood = 0, kDamaged = 1, kUsage = 2 };

// The command line asks for something the command cannot do: exit 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An input is damaged or cannot be read, or an output cannot be written: exit 1.
struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A command's arguments: positional ones in order, options by name. Options are declared
// by the command, so that a misspelt one is refused instead of ignored.
class Arguments {
public:
    // valued: options followed by a value ("-o OUT"); flags: options standing alone.
    Arguments(const std::vector<std::string> &words, const std::vector<std::string> &valued,
              const std::vector<std::string> &flags);

    const std::vector<std::string> &positional() const { return positional_; }
    bool has(const std::string &option) const;
    std::optional<std::string> value(const std::string &option) const;
    std::string required(const std::string &option) const;
    double number(const std::string &option, double fallback) const;
    int integer(const std::string &option, int fallback) const;

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> values_;
};

// The size of a regular file that can be read; InputError otherwise.
uint64_t InputFileSize(const std::string &path);

// Strict readers of numbers: the whole text must be the number.
std::optional<double> ParseNumber(const std::string &text);
std::optional<long long> ParseInteger(const std::string &text);
std::vector<std::string> SplitText(const std::string &text, char separator);
std::string LowerCase(std::string text);

// Where a version 1 or 2 track was recorded: "LAT,LON[,ELEV]" (degrees, degrees, metres).
struct Origin {
    double latitude, longitude, elevation;
};
Origin ParseOrigin(const std::string &text);
std::optional<Origin> OptionalOrigin(const Arguments &arguments);

}  // namespace vld
