/*
 * Holds the constant performance figures of the demo's aircraft and a table of pointers to them.
 * The header must stay included: its extern declarations give these constants external linkage,
 * which a namespace-scope const lacks by default. Each entry is filled by position, so a field
 * added to AircraftType in the middle shifts every number after it.
 */
#include "aircraft_types.h"

namespace {
// Metres per second in one knot. Speeds are typed in knots and stored converted, so 145 knots
// becomes about 74.6 m/s; climb and descent rates are in m/s already and take no factor.
constexpr double kKnot = 0.514444;
}

// model, name, ground height, retractable, taxi, rotate, climb, cruise, approach (knots),
// take-off accel, climb rate, descent rate, bank, roll rate, alpha, flaps (take-off, approach, landing),
// flare height, span.
const AircraftType kNarrowbody{"Aircraft/Airliners/Twinjet 200/twinjet200.acf", "Twinjet 200", 3.0, true,
    16 * kKnot, 145 * kKnot, 165 * kKnot, 220 * kKnot, 140 * kKnot, 2.0, 12.0, 8.0, 25, 4, 6.0, 0.25, 0.5, 1.0, 12, 35.8};
const AircraftType kWidebody{"Aircraft/Airliners/Widebody 350/widebody350.acf", "Widebody 350", 4.5, true,
    15 * kKnot, 155 * kKnot, 175 * kKnot, 230 * kKnot, 148 * kKnot, 1.7, 10.0, 8.0, 25, 3, 5.5, 0.25, 0.5, 1.0, 15, 64.8};
const AircraftType kRegionalJet{"Aircraft/Regional/Regional Jet 90/regionaljet90.acf", "Regional Jet 90", 2.5, true,
    15 * kKnot, 135 * kKnot, 155 * kKnot, 210 * kKnot, 132 * kKnot, 2.2, 13.0, 8.0, 25, 5, 6.0, 0.3, 0.5, 1.0, 10, 26.0};
const AircraftType kBusinessJet{"Aircraft/Business/Midsize Jet/midsizejet.acf", "Midsize Jet", 1.8, true,
    18 * kKnot, 120 * kKnot, 150 * kKnot, 220 * kKnot, 118 * kKnot, 2.6, 17.0, 8.0, 25, 6, 6.5, 0.3, 0.5, 1.0, 8, 19.0};
const AircraftType kFreighter{"Aircraft/Cargo/Freighter 60/freighter60.acf", "Freighter 60", 4.2, true,
    14 * kKnot, 158 * kKnot, 178 * kKnot, 230 * kKnot, 150 * kKnot, 1.5, 9.0, 8.0, 25, 3, 5.5, 0.25, 0.5, 1.0, 15, 47.6};
// The propeller types rotate below their approach speed, here 110 against 115 knots, while the
// jets rotate above it.
const AircraftType kTurboprop{"Aircraft/Regional/Turboprop 72/turboprop72.acf", "Turboprop 72", 2.0, true,
    14 * kKnot, 110 * kKnot, 130 * kKnot, 180 * kKnot, 115 * kKnot, 2.0, 9.0, 6.0, 25, 5, 5.0, 0.3, 0.6, 1.0, 8, 27.0};
// The one type with fixed gear. It takes off without flaps, like the light twin.
const AircraftType kTrainer{"Aircraft/General Aviation/Trainer 172/trainer172.acf", "Trainer 172", 1.2, false,
    10 * kKnot, 55 * kKnot, 74 * kKnot, 85 * kKnot, 65 * kKnot, 1.3, 3.5, 4.0, 30, 8, 4.0, 0.0, 0.5, 1.0, 4, 11.0};
const AircraftType kLightTwin{"Aircraft/General Aviation/Light Twin 58/lighttwin58.acf", "Light Twin 58", 1.4, true,
    14 * kKnot, 85 * kKnot, 105 * kKnot, 150 * kKnot, 90 * kKnot, 1.8, 7.0, 5.0, 25, 8, 5.5, 0.0, 0.5, 1.0, 5, 11.5};

const AircraftType kLongHaul{"Aircraft/Airliners/Widebody 380/widebody380.acf", "Widebody 380", 4.8, true,
    15 * kKnot, 150 * kKnot, 172 * kKnot, 230 * kKnot, 145 * kKnot, 1.6, 10.0, 8.0, 25, 3, 5.5, 0.25, 0.5, 1.0, 15, 60.3};
const AircraftType kShortHaul{"Aircraft/Airliners/Twinjet 300/twinjet300.acf", "Twinjet 300", 3.1, true,
    16 * kKnot, 148 * kKnot, 168 * kKnot, 220 * kKnot, 142 * kKnot, 1.9, 11.0, 8.0, 25, 4, 6.0, 0.25, 0.5, 1.0, 12, 35.9};
const AircraftType kCommuter{"Aircraft/Regional/Turboprop 42/turboprop42.acf", "Turboprop 42", 1.9, true,
    13 * kKnot, 105 * kKnot, 125 * kKnot, 170 * kKnot, 110 * kKnot, 2.0, 8.5, 6.0, 25, 5, 5.0, 0.3, 0.6, 1.0, 8, 24.6};

// The bound of 11 is repeated in the header. A new type needs both raised: too many entries fail
// to compile, while too few leave null pointers at the end.
const AircraftType *const kAircraftTypes[11] = {&kNarrowbody, &kWidebody,  &kRegionalJet, &kBusinessJet,
                                                &kFreighter,  &kTurboprop, &kTrainer,     &kLightTwin,
                                                &kLongHaul,   &kShortHaul, &kCommuter};
