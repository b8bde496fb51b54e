/*
 * Picks the library model that shows a flight by trying ever looser rules until one finds a model,
 * and reports which rule that was. Each rule is a test handed to the same linear search, so among
 * equal matches the library's order decides. The class table, read from a text file, matters only
 * after the rules on types have failed. Nothing is kept between calls.
 */
#include "playback/csl_matching.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "config/log.h"

namespace {

// What an unknown type is most likely to be at an airport with traffic.
constexpr const char *kDefaultClass = "M L2J";

// Ignores case. The sizes are compared first because this form of std::equal reads as many
// characters from b as a holds.
bool SameText(const std::string &a, const std::string &b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::toupper(x) == std::toupper(y); });
}

// The result points into library.models and holds only while that vector is unchanged. A model
// without match lines is never found here.
template <typename Accept>
const CslModel *FirstModel(const CslLibrary &library, Accept accept) {
    for (const CslModel &model : library.models)
        for (const CslMatch &match : model.matches)
            if (accept(match)) return &model;
    return nullptr;
}

// Groups are not chained: with groups "A B" and "B C", A and C are unrelated.
bool Related(const CslLibrary &library, const std::string &a, const std::string &b) {
    for (const auto &group : library.related) {
        const auto has = [&](const std::string &type) {
            return std::any_of(group.begin(), group.end(), [&](const std::string &t) { return SameText(t, type); });
        };
        if (has(a) && has(b)) return true;
    }
    return false;
}

// Looks the type up in capitals while the table keeps its keys as the file spells them, so the
// file has to list types in capitals. Empty when the type is not listed.
std::string ClassOf(const AircraftClasses &classes, const std::string &type) {
    std::string upper = type;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    const auto it = classes.find(upper);
    return it == classes.end() ? std::string() : it->second;
}

}  // namespace

AircraftClasses ReadAircraftClasses(const std::string &path) {
    AircraftClasses classes;
    std::ifstream in(path);
    if (!in) {
        LogAlwaysFormatted("Aircraft classes %s cannot be read: models are matched by type only", path.c_str());
        return classes;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Cut before the words are split, so a line holding only a comment has no first word and
        // is skipped without a log entry.
        if (const size_t comment = line.find('#'); comment != std::string::npos) line.erase(comment);
        std::istringstream words(line);
        std::string type, wake, description;
        if (!(words >> type)) continue;
        if (!(words >> wake >> description) || wake.size() != 1 || description.size() != 3) {
            LogAlwaysFormatted("Aircraft classes %s line %d: needs a type, a wake category and a description",
                               path.c_str(), number);
            continue;
        }
        classes[type] = wake + " " + description;
    }
    return classes;
}

const char *MatchKindName(MatchKind kind) {
    switch (kind) {
    case MatchKind::kLivery: return "type, operator and livery";
    case MatchKind::kOperator: return "type and operator";
    case MatchKind::kType: return "type";
    case MatchKind::kRelated: return "related type";
    case MatchKind::kClass: return "same class";
    case MatchKind::kDefault: return "default";
    case MatchKind::kNone: break;
    }
    return "none";
}

ModelChoice ChooseModel(const CslLibrary &library, const AircraftClasses &classes, const std::string &type,
                        const std::string &airline, const std::string &livery) {
    const auto choice = [](const CslModel *model, MatchKind kind) { return ModelChoice{model, kind}; };
    const bool has_type = !type.empty();
    // SameText finds two empty texts equal, so without these checks a flight lacking an operator
    // or livery would match lines that name none.
    if (has_type && !airline.empty() && !livery.empty())
        if (const CslModel *m = FirstModel(library, [&](const CslMatch &x) {
                return SameText(x.type, type) && SameText(x.airline, airline) && SameText(x.livery, livery);
            }))
            return choice(m, MatchKind::kLivery);
    // Takes only lines without a livery, so a special livery does not stand for the operator's
    // ordinary one at this step.
    if (has_type && !airline.empty())
        if (const CslModel *m = FirstModel(library, [&](const CslMatch &x) {
                return SameText(x.type, type) && SameText(x.airline, airline) && x.livery.empty();
            }))
            return choice(m, MatchKind::kOperator);
    if (has_type) {
        if (const CslModel *m = FirstModel(library, [&](const CslMatch &x) {
                return SameText(x.type, type) && x.airline.empty();
            }))
            return choice(m, MatchKind::kType);
        // No line of the type is free of an operator: another operator's colours on the right type
        // come before a different type.
        if (const CslModel *m = FirstModel(library, [&](const CslMatch &x) { return SameText(x.type, type); }))
            return choice(m, MatchKind::kType);
        if (const CslModel *m = FirstModel(library, [&](const CslMatch &x) { return Related(library, x.type, type); }))
            return choice(m, MatchKind::kRelated);
    }
    const std::string own_class = ClassOf(classes, type);
    // An unlisted type has an empty class, which would equal that of every library type missing
    // from the table.
    if (!own_class.empty())
        if (const CslModel *m =
                FirstModel(library, [&](const CslMatch &x) { return ClassOf(classes, x.type) == own_class; }))
            return choice(m, MatchKind::kClass);
    if (const CslModel *m =
            FirstModel(library, [&](const CslMatch &x) { return ClassOf(classes, x.type) == kDefaultClass; }))
        return choice(m, MatchKind::kDefault);
    // Reached when no match line has the default class, for instance with an empty class table.
    if (!library.models.empty()) return choice(&library.models.front(), MatchKind::kDefault);
    return {};
}
