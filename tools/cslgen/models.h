// The models of the shipped library: one low-polygon aircraft for each class of traffic, with
// the type codes it stands for.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "mesh.h"

namespace cslgen {

struct Model {
    std::string name;
    // The livery's colours, red green blue: cheatline and fin.
    std::array<unsigned char, 3> cheatline, tail;
    double vert_offset;  // metres from the wheels up to the object's origin
    std::vector<std::string> types;
    Mesh mesh;
};

std::vector<Model> BuildModels();

// The type codes the class table names, each with its wake category and description.
struct TypeClass {
    const char *type, *wake, *description;
};
const std::vector<TypeClass> &TypeClasses();

}  // namespace cslgen
