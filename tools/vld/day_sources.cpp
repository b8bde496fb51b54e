/*
 * Reads the side tables that describe a day's aircraft: two CSV tables and one plain text map of
 * types to models. Table finds columns by header name and hands out rows split by Fields; both CSV
 * readers fetch their column numbers first, then keep only rows whose address the caller asked
 * for. ReadModelMap stands apart and parses its lines itself.
 */
#include "day_sources.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "archive_input.h"
#include "cli.h"
#include "geo.h"
#include "tracks/track_format.h"

namespace vld {

namespace {

// Fields of a CSV line; text may be quoted with the quote given (the database's newer
// exports use single quotes), a doubled quote standing for one.
std::vector<std::string> Fields(std::string_view line, char quote) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote is tested before a single one, or it would close the
        // field: with single quotes, 'it''s',b gives it's and b.
        if (quoted && c == quote && i + 1 < line.size() && line[i + 1] == quote) {
            fields.back() += quote;
            // A quote opens a field only at its very start; further in, an unquoted field keeps it
            // as text.
            ++i;
        } else if (c == quote && (quoted || fields.back().empty())) {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // A field of spaces alone ends up empty: the first erase clears it, and in the second npos + 1
    // wraps to 0.
    for (std::string &f : fields) {
        f.erase(0, f.find_first_not_of(' '));
        f.erase(f.find_last_not_of(' ') + 1);
    }
    return fields;
}

// A table read by the names of its columns.
class Table {
public:
    // Only the first part of the path is read. The member order matters, since lines_ is built
    // from part_.
    explicit Table(const std::string &path) : part_(ListParts(path).at(0)), lines_(part_) {
        std::string_view line;
        if (!lines_.next(line)) throw InputError(path + ": empty: no header line naming the columns");
        // The header's first character settles the quote for the whole table; with the double
        // quote, apostrophes in the text stay ordinary characters.
        quote_ = !line.empty() && line[0] == '\'' ? '\'' : '"';
        // Header names are stored in lower case, so column and required must be asked in lower
        // case.
        for (std::string &name : Fields(line, quote_)) header_.push_back(LowerCase(name));
    }
    int column(const char *name) const {
        const auto found = std::find(header_.begin(), header_.end(), name);
        return found == header_.end() ? -1 : static_cast<int>(found - header_.begin());
    }
    int required(const char *name) const {
        const int found = column(name);
        if (found < 0) throw InputError(part_.name() + ": line 1: no column " + name);
        return found;
    }
    // The next row with as many fields as the header; others are left out.
    bool next(std::vector<std::string> &row) {
        std::string_view line;
        while (lines_.next(line)) {
            row = Fields(line, quote_);
            // Equal lengths are what let callers index a row by a required column without a
            // further check.
            if (row.size() == header_.size()) return true;
        }
        return false;
    }
    // An absent optional column (-1) reads as empty text. The result refers to the row or to the
    // static string, so it holds only until the row is refilled.
    static const std::string &at(const std::vector<std::string> &row, int column) {
        static const std::string none;
        return column < 0 ? none : row[static_cast<size_t>(column)];
    }

private:
    ArchivePart part_;
    PartReader lines_;
    char quote_;
    std::vector<std::string> header_;
};

// Times may be plain seconds or ISO text; the number is tried first, and text that is neither
// gives no value.
std::optional<double> Seconds(const std::string &text) {
    if (const auto number = ParseNumber(text)) return number;
    return ParseIsoTime(text);
}

}  // namespace

void ReadAircraftDatabase(const std::string &path, std::map<std::string, AircraftFacts> &facts) {
    Table table(path);
    const int icao24 = table.required("icao24"), type = table.required("typecode");
    const int operator_code = table.column("operatoricao"), registration = table.column("registration");
    std::vector<std::string> row;
    while (table.next(row)) {
        // The keys of facts must be in lower case to be found. An address without a row keeps what
        // it held, and a later row for the same address replaces the earlier one.
        const auto found = facts.find(LowerCase(row[static_cast<size_t>(icao24)]));
        if (found == facts.end()) continue;
        found->second = {row[static_cast<size_t>(type)], Table::at(row, operator_code), Table::at(row, registration)};
    }
}

std::multimap<std::string, ListedFlight> ReadFlightList(const std::string &path, const std::set<std::string> &icao24s) {
    Table table(path);
    const int icao24 = table.required("icao24"), type = table.required("typecode");
    const int first = table.required("firstseen"), last = table.required("lastseen");
    const int registration = table.column("registration");
    std::multimap<std::string, ListedFlight> flights;
    std::vector<std::string> row;
    while (table.next(row)) {
        const std::string id = LowerCase(row[static_cast<size_t>(icao24)]);
        if (icao24s.count(id) == 0) continue;
        const auto from = Seconds(row[static_cast<size_t>(first)]), to = Seconds(row[static_cast<size_t>(last)]);
        // A row is dropped when either time cannot be read, so each listed flight has both ends.
        if (!from || !to) continue;
        flights.emplace(id, ListedFlight{row[static_cast<size_t>(type)], Table::at(row, registration), *from, *to});
    }
    return flights;
}

std::map<std::string, std::string> ReadModelMap(const std::string &path) {
    InputFileSize(path);
    FILE *file = std::fopen(path.c_str(), "r");
    if (file == nullptr) throw InputError(path + ": cannot be opened");
    std::map<std::string, std::string> models;
    char line[1024];
    for (int number = 1; std::fgets(line, sizeof line, file) != nullptr; ++number) {
        std::string text(line);
        text.erase(text.find_last_not_of("\r\n") + 1);
        // A semicolon anywhere makes the whole line a comment, not just the text after it.
        if (text.find(';') != std::string::npos || text.find_first_not_of(" \t") == std::string::npos) continue;
        const size_t type_start = text.find_first_not_of(" \t"), type_end = text.find_first_of(" \t", type_start);
        const size_t model_start = type_end == std::string::npos ? std::string::npos : text.find_first_not_of(" \t", type_end);
        // With no path after the type, the first test ends the condition before the subtractions
        // see npos. In "A1 Aircraft/My Jet/jet.acf" the type ends at 2 and the path starts at 3,
        // spaces included.
        if (model_start == std::string::npos || type_end - type_start > 7 ||
            text.size() - model_start >= static_cast<size_t>(kAircraftPathSize)) {
            std::fprintf(stderr, "%s: line %d left out: not \"TYPE path\" with a path of at most 255 characters\n",
                         path.c_str(), number);
            continue;
        }
        // A type listed twice keeps its last path.
        models[text.substr(type_start, type_end - type_start)] = text.substr(model_start);
    }
    std::fclose(file);
    return models;
}

}  // namespace vld
