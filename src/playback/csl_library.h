// Model libraries in the convention other traffic plug-ins share: folders with an
// "xsb_aircraft.txt" naming OBJ8 models and the types, operators and liveries they show, and
// an optional "related.txt" of type codes that may stand for each other.
#pragma once
#include <string>
#include <vector>

struct CslMatch {
    std::string type, airline, livery;  // airline and livery empty when the line names none
};

struct CslModel {
    std::string name;     // OBJ8_AIRCRAFT
    std::string object;   // full path of the .obj
    std::string texture;  // full path of the texture the model line names; empty: the object's own
    float vert_offset = 0.0f;
    std::vector<CslMatch> matches;
};

struct CslLibrary {
    std::vector<CslModel> models;
    // Groups of type codes from the related.txt files read.
    std::vector<std::vector<std::string>> related;
};

// Reads every package in the folders: a folder holding "xsb_aircraft.txt" is a package, any
// other is searched for packages beneath it. A line the reader cannot use, a model without
// its object file and a missing texture are logged with their file and line; the rest of the
// package is read. Folders that do not exist are skipped silently.
CslLibrary ReadCslLibraries(const std::vector<std::string> &folders);

// The object file that draws the model: its own, or when its line names a texture of its own
// (a livery of a shared object), a copy with that texture, written as <number>.obj into the
// cache folder; the simulator takes an object's texture from its TEXTURE line only. Without a
// copy it is the model's own object, logged.
std::string ObjectWithOwnTexture(const CslModel &model, const std::string &cache_folder, int number);

// The folders of a CSLFolders text ("|" between them); relative ones from the simulator's
// folder (root, ending in a separator).
std::vector<std::string> CslFolderList(const char *text, const std::string &root);
// Where the models are looked for when CSLFolders is empty: the "Resources/CSL" folders of
// the other plug-ins that have one, then the library shipped in the plug-in folder.
std::vector<std::string> DefaultCslFolders(const std::string &root, const std::string &plugin_folder);
