// The dataref registry: named, typed values with the simulator's names.
#pragma once
#include <string>
#include <vector>

namespace xpsim::datarefs {

// Registers every dataref the simulator provides for the current configuration.
void defineStandard();

bool exists(const std::string &name);
// Scalar or array element as a double, whatever the stored type; 0 for unknown names.
double get(const std::string &name, int index = 0);
void set(const std::string &name, double value, int index = 0);
std::vector<double> getArray(const std::string &name);
void clear();  // removes every dataref

}  // namespace xpsim::datarefs
