// The dataref registry: named, typed values with the simulator's names.
#pragma once
#include <XPLMDataAccess.h>
#include <string>
#include <vector>

namespace xpsim::datarefs {

enum class Kind { Int, Float, Double, FloatArray, IntArray, Bytes };

// Adds a dataref (or replaces one of the same name) holding zeros. Floating scalars answer
// reads and writes in single and double precision, as the simulator's own ones do; every
// other kind answers only its own accessors.
void define(const std::string &name, Kind kind, int size = 1, bool writable = true);

// Registers every dataref the simulator provides for the current configuration.
void defineStandard();

bool exists(const std::string &name);
// The XPLMGetDataRefTypes bits of the dataref; 0 for unknown names.
XPLMDataTypeID types(const std::string &name);
// Number of elements: 1 for a scalar, 0 for unknown names.
int size(const std::string &name);
// Scalar or array element as a double, whatever the stored type; 0 for unknown names.
double get(const std::string &name, int index = 0);
// Writes even a dataref plug-ins cannot write (the simulator's own side); rounds to the stored
// type; does nothing for unknown names or indices outside the array.
void set(const std::string &name, double value, int index = 0);
std::vector<double> getArray(const std::string &name);
// Takes one dataref away, as a simulator that lacks it; handles to it reach nothing.
void remove(const std::string &name);
void clear();  // removes every dataref

}  // namespace xpsim::datarefs
