// Which library model shows a flight of a type, operator and livery.
#pragma once
#include <map>
#include <string>

#include "playback/csl_library.h"

// A type's class: its wake category and its description (kind, engine count, engine kind),
// "M L2J" for a medium twin jet.
using AircraftClasses = std::map<std::string, std::string>;
// Reads "type wake description" lines; "#" starts a comment. Lines it cannot use are logged.
AircraftClasses ReadAircraftClasses(const std::string &path);

enum class MatchKind { kLivery, kOperator, kType, kRelated, kClass, kDefault, kNone };
const char *MatchKindName(MatchKind kind);

struct ModelChoice {
    const CslModel *model = nullptr;  // null only when the library has no model at all
    MatchKind kind = MatchKind::kNone;
};

// Type, operator and livery; type and operator; type; a related type; a model of the same
// class; then the default: the first model of a medium twin jet's class, or the first model.
ModelChoice ChooseModel(const CslLibrary &library, const AircraftClasses &classes, const std::string &type,
                        const std::string &airline, const std::string &livery);
