/*
 * Turns a command's words into checked values: the constructor sorts words into positional ones
 * and options, and the getters read options back through value() and convert them with the strict
 * number readers. What the user typed wrongly ends in UsageError, while an input file that cannot
 * be opened ends in InputError, so the two keep their separate exit codes. The number readers
 * return nullopt and leave the wording of the failure to their callers, who know the option's
 * name.
 */
#include "cli.h"
#include "utf8_path.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace vld {

Arguments::Arguments(const std::vector<std::string> &words, const std::vector<std::string> &valued,
                     const std::vector<std::string> &flags) {
    auto known = [](const std::vector<std::string> &list, const std::string &word) {
        return std::find(list.begin(), list.end(), word) != list.end();
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string &word = words[i];
        // A lone "-" and a negative number such as -5 count as positional, so only other words
        // with a dash are looked up as options.
        if (word.size() < 2 || word[0] != '-' || ParseNumber(word)) {
            positional_.push_back(word);
        } else if (known(valued, word)) {
            if (i + 1 >= words.size()) throw UsageError(word + " needs a value");
            // The next word is taken whatever it looks like, which lets a value begin with a dash,
            // as in "--at -33.9,151.2". An option given twice keeps its last value.
            values_[word] = words[++i];
        } else if (known(flags, word)) {
            values_[word] = "";
        } else {
            throw UsageError("unknown option " + word);
        }
    }
}

bool Arguments::has(const std::string &option) const { return values_.count(option) != 0; }

std::optional<std::string> Arguments::value(const std::string &option) const {
    const auto found = values_.find(option);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::string Arguments::required(const std::string &option) const {
    const auto found = value(option);
    if (!found) throw UsageError(option + " is required");
    return *found;
}

double Arguments::number(const std::string &option, double fallback) const {
    const auto text = value(option);
    if (!text) return fallback;
    const auto parsed = ParseNumber(*text);
    if (!parsed) throw UsageError(option + " takes a number, not \"" + *text + "\"");
    return *parsed;
}

int Arguments::integer(const std::string &option, int fallback) const {
    const auto text = value(option);
    if (!text) return fallback;
    const auto parsed = ParseInteger(*text);
    // The range is checked while the value is still a long long: 3000000000 is refused here
    // instead of being narrowed to some other int.
    if (!parsed || *parsed < -2147483647LL || *parsed > 2147483647LL)
        throw UsageError(option + " takes a whole number, not \"" + *text + "\"");
    return static_cast<int>(*parsed);
}

uint64_t InputFileSize(const std::string &path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(Utf8Path(path), error))
        throw InputError(path + ": cannot be opened: no such file, or not a regular file");
    const uint64_t size = std::filesystem::file_size(Utf8Path(path), error);
    if (error) throw InputError(path + ": cannot be opened: " + error.message());
    return size;
}

std::optional<double> ParseNumber(const std::string &text) {
    // strtod skips leading blanks by itself, so they have to be refused beforehand.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char *end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // "12x" stops before the end of the text, 1e999 overflows, and "nan" or "inf" parse but are
    // not finite; all of these give nullopt.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseInteger(const std::string &text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    char *end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
    return value;
}

std::vector<std::string> SplitText(const std::string &text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // Empty parts are kept, so "1,,2" gives three parts and an empty text gives one; a caller
        // can rely on at least one.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

Origin ParseOrigin(const std::string &text) {
    const std::vector<std::string> parts = SplitText(text, ',');
    std::vector<double> values;
    for (const std::string &part : parts) {
        const auto value = ParseNumber(part);
        // Stopping here leaves fewer values than parts, which the count check below turns into the
        // error.
        if (!value) break;
        values.push_back(*value);
    }
    if ((parts.size() != 2 && parts.size() != 3) || values.size() != parts.size())
        throw UsageError("--origin takes LAT,LON or LAT,LON,ELEV in degrees and metres, not \"" + text + "\"");
    if (std::abs(values[0]) > 90.0 || std::abs(values[1]) > 180.0)
        throw UsageError("--origin " + text + " lies outside latitudes -90 to 90 and longitudes -180 to 180");
    return {values[0], values[1], values.size() == 3 ? values[2] : 0.0};
}

std::optional<Origin> OptionalOrigin(const Arguments &arguments) {
    const auto text = arguments.value("--origin");
    if (!text) return std::nullopt;
    return ParseOrigin(*text);
}

}  // namespace vld
