// cslgen FOLDER: writes the model library Volantra ships into FOLDER: a package "Volantra"
// of one textured low-polygon OBJ8 model for each class of traffic with the "xsb_aircraft.txt"
// that names the type codes each stands for, and the class table "aircraft_classes.txt" the
// plug-in matches unknown types by.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "models.h"

namespace fs = std::filesystem;
using namespace cslgen;

namespace {

// Turns the built-in models into files: main goes through them once, writes a mesh and a texture
// of the same base name for each, and gathers the package list as it goes, to be written after the
// last model. The class table follows on its own. Atlas makes the pixels that WritePng stores, and
// each writer reports success as a bool that main folds into the exit code. The texture is square,
// so this one size gives its width, its height and the length of a row.
constexpr int kAtlasPixels = 64;

// Paints every cell of the grid in one flat colour, counting cells from the bottom left, row by
// row. The cheatline and tail cells take the model's own colours, and their places in the table
// must match the cells the mesh points at.
std::vector<unsigned char> Atlas(const Model &model) {
    const unsigned char colours[kCells][3] = {
        {242, 242, 244}, {196, 198, 204}, {model.cheatline[0], model.cheatline[1], model.cheatline[2]},
        {70, 72, 78},    {38, 48, 66},    {235, 30, 30},
        {255, 252, 225}, {178, 182, 190}, {model.tail[0], model.tail[1], model.tail[2]},
        {55, 55, 58}};
    std::vector<unsigned char> rgb(kAtlasPixels * kAtlasPixels * 3, 128);
    const int cell_pixels = kAtlasPixels / kAtlasCells;
    for (int y = 0; y < kAtlasPixels; ++y)
        for (int x = 0; x < kAtlasPixels; ++x) {
            // Rows come top first; texture coordinates count from the bottom.
            const int cell = (kAtlasPixels - 1 - y) / cell_pixels * kAtlasCells + x / cell_pixels;
            // Grid cells beyond the table keep the grey of 128 the image was filled with.
            if (cell >= kCells) continue;
            for (int c = 0; c < 3; ++c) rgb[(y * kAtlasPixels + x) * 3 + c] = colours[cell][c];
        }
    return rgb;
}

// The row stride is 64 * 3 = 192 bytes with no padding, and the null colour map fits an RGB image,
// which has none.
bool WritePng(const fs::path &path, const std::vector<unsigned char> &rgb) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png.height = kAtlasPixels;
    png.format = PNG_FORMAT_RGB;
    const bool written = png_image_write_to_file(&png, path.string().c_str(), 0, rgb.data(), kAtlasPixels * 3, nullptr);
    png_image_free(&png);
    return written;
}

bool WriteText(const fs::path &path, const std::string &text) {
    // Binary mode keeps each line end a single "\n" on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cslgen FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1], package = folder / "Volantra";
    // Makes missing parent folders too and accepts one that exists; a failure throws instead of
    // clearing ok.
    fs::create_directories(package);
    std::string xsb = "# The models Volantra ships: one for each class of traffic.\nEXPORT_NAME Volantra\n";
    bool ok = true;
    for (const Model &model : BuildModels()) {
        // The call stands before "&& ok" so that it still runs after an earlier failure; the other
        // way round, the first failure would skip all later files.
        ok = WriteText(package / (model.name + ".obj"), model.mesh.Obj8(model.name + ".png")) && ok;
        ok = WritePng(package / (model.name + ".png"), Atlas(model)) && ok;
        char offset[32];
        std::snprintf(offset, sizeof offset, "%.2f", model.vert_offset);
        // The object path repeats the base name written above, so the two must change together.
        xsb += "\nOBJ8_AIRCRAFT " + model.name + "\nOBJ8 SOLID YES __Volantra/" + model.name + ".obj\nVERT_OFFSET " +
               offset + "\n";
        for (const std::string &type : model.types) xsb += "ICAO " + type + "\n";
    }
    ok = WriteText(package / "xsb_aircraft.txt", xsb) && ok;
    std::string classes = "# type, wake category (L, M, H, J), description (kind, engines, engine kind)\n";
    for (const TypeClass &c : TypeClasses())
        classes += std::string(c.type) + " " + c.wake + " " + c.description + "\n";
    ok = WriteText(folder / "aircraft_classes.txt", classes) && ok;
    if (!ok) std::fprintf(stderr, "cslgen: cannot write into %s\n", folder.string().c_str());
    // A failed write gives 1, wrong usage 2.
    return ok ? 0 : 1;
}
