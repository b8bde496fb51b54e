/*
 * Reads libraries of aircraft models into one CslLibrary and prepares an object file that carries
 * a model's chosen texture. ReadCslLibraries first finds the packages under the given folders,
 * then maps export names to them, and only then reads the models, because these refer to files
 * through those names. PackageReader builds one model at a time and adds it when the next begins
 * or the file ends. Faults in a package's file are logged and cost at most the model concerned.
 * The order of the folders carries through to the order of the models.
 */
#include "playback/csl_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "config/log.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *kPackageFile = "xsb_aircraft.txt";
constexpr const char *kRelatedFile = "related.txt";
// Libraries are folders of packages, sometimes in folders of their own; nothing deeper.
constexpr int kDeepestPackage = 3;

// Going through char8_t makes the path take the bytes as UTF-8 on every host; a plain string would
// be read in the system code page on Windows.
fs::path PathOf(const std::string &utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8(const fs::path &path) {
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

bool IsFile(const fs::path &path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// A folder holding the package file is taken whole and not searched further. The library folder
// itself is depth 0, so a package three levels below it is still found, but its siblings without
// the file are not opened.
void FindPackages(const fs::path &folder, int depth, std::vector<fs::path> &packages) {
    if (IsFile(folder / kPackageFile)) {
        packages.push_back(folder);
        return;
    }
    if (depth >= kDeepestPackage) return;
    std::error_code error;
    std::vector<fs::path> children;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error)) children.push_back(it->path());
    std::sort(children.begin(), children.end());  // the same order on every host
    for (const fs::path &child : children) FindPackages(child, depth + 1, packages);
}

std::string Trimmed(std::string text) {
    // std::isspace is undefined for negative values other than EOF, hence unsigned char.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

std::string ExportNameOf(const fs::path &package) {
    std::ifstream in(package / kPackageFile);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string keyword, name;
        if (words >> keyword >> name && keyword == "EXPORT_NAME") return name;
    }
    // Without an EXPORT_NAME line, or with an unreadable file, the folder's own name serves.
    return Utf8(package.filename());
}

// One package's file, its model paths resolved through the export names of every package.
class PackageReader {
public:
    // exports and library are held by reference and must outlive the reader.
    PackageReader(const fs::path &package, const std::map<std::string, fs::path> &exports, CslLibrary &library)
        : package_(package), exports_(exports), library_(library), file_(Utf8(package / kPackageFile)) {}

    void Read() {
        std::ifstream in(package_ / kPackageFile);
        for (std::string line; std::getline(in, line);) {
            ++line_number_;
            std::istringstream words(line);
            std::string keyword;
            if (!(words >> keyword) || keyword[0] == '#') continue;
            Statement(keyword, words);
        }
        // The last model has no following OBJ8_AIRCRAFT line to close it.
        Finish();
    }

private:
    void Complain(const std::string &what) {
        LogAlwaysFormatted("CSL %s line %d: %s", file_.c_str(), line_number_, what.c_str());
    }

    // "__name/path" or "name/path" through the package of that export name.
    bool Resolve(const std::string &reference, fs::path &out) {
        // For "__Pack:sub/a.obj" the name is "Pack" and the rest "sub/a.obj", joined to that
        // package's folder. Whether the file exists is left to the caller.
        const size_t slash = reference.find_first_of("/:");
        if (slash == std::string::npos) return false;
        std::string name = reference.substr(0, slash);
        if (name.rfind("__", 0) == 0) name.erase(0, 2);
        const auto it = exports_.find(name);
        if (it == exports_.end()) return false;
        std::string rest = reference.substr(slash + 1);
        std::replace(rest.begin(), rest.end(), ':', '/');
        out = it->second / PathOf(rest);
        return true;
    }

    void Finish() {
        if (!open_) return;
        open_ = false;
        // The reason was logged when the model became unusable.
        if (!usable_) return;
        if (current_.object.empty()) {
            Complain("model " + current_.name + " names no OBJ8 file; left out");
            return;
        }
        library_.models.push_back(current_);
    }

    void Statement(const std::string &keyword, std::istringstream &words) {
        std::string a, b, c;
        if (keyword == "OBJ8_AIRCRAFT") {
            Finish();
            current_ = CslModel{};
            open_ = usable_ = true;
            if (!(words >> current_.name)) Complain("OBJ8_AIRCRAFT without a name");
        } else if (keyword == "OBJ8") {
            std::string part, lighting, object, texture;
            if (!open_) return Complain("OBJ8 outside a model");
            if (!(words >> part >> lighting >> object)) return Complain("OBJ8 needs a part, its lighting and a file");
            if (part != "SOLID") return;  // glass and lights parts are not drawn
            words >> texture;
            fs::path path;
            if (!Resolve(object, path) || !IsFile(path)) {
                // Holds for the whole model: a later OBJ8 line that resolves does not bring it
                // back.
                usable_ = false;
                return Complain("object " + object + " not found; model " + current_.name + " left out");
            }
            current_.object = Utf8(path);
            if (texture.empty()) return;
            fs::path texture_path;
            // A name with no known package before it is taken beside the object: "skin.png" for
            // /lib/A320/body.obj becomes /lib/A320/skin.png.
            if (!Resolve(texture, texture_path)) texture_path = path.parent_path() / PathOf(texture);
            if (IsFile(texture_path)) current_.texture = Utf8(texture_path);
            else Complain("texture " + texture + " not found; model " + current_.name + " drawn with its object's own");
        } else if (keyword == "VERT_OFFSET") {
            if (!open_ || !(words >> current_.vert_offset)) Complain("VERT_OFFSET needs a model and a number");
        } else if (keyword == "ICAO" || keyword == "AIRLINE" || keyword == "LIVERY" || keyword == "MATCHES") {
            if (!open_) return Complain(keyword + " outside a model");
            words >> a >> b >> c;
            // Words fill a, b and c in order, so testing the last one required proves the earlier
            // ones. MATCHES needs one and keeps up to three.
            const bool complete = keyword == "ICAO"      ? !a.empty()
                                  : keyword == "AIRLINE" ? !b.empty()
                                  : keyword == "LIVERY"  ? !c.empty()
                                                         : !a.empty();
            if (!complete) return Complain(keyword + " is incomplete");
            // Surplus words are dropped: "ICAO A320 extra" becomes {"A320", "", ""}.
            if (keyword == "ICAO") b.clear(), c.clear();
            if (keyword == "AIRLINE") c.clear();
            current_.matches.push_back({a, b, c});
        }
        // EXPORT_NAME, DEPENDENCY and statements of other model kinds need nothing here.
    }

    fs::path package_;
    const std::map<std::string, fs::path> &exports_;
    CslLibrary &library_;
    std::string file_;
    int line_number_ = 0;
    CslModel current_;
    bool open_ = false, usable_ = false;
};

void ReadRelated(const fs::path &package, CslLibrary &library) {
    std::ifstream in(package / kRelatedFile);
    for (std::string line; std::getline(in, line);) {
        if (const size_t comment = line.find(';'); comment != std::string::npos) line.erase(comment);
        std::istringstream words(line);
        std::vector<std::string> group;
        for (std::string type; words >> type;) group.push_back(type);
        // A type alone is related to nothing, so "B738 B739 ; note" is kept and "B738" is not.
        if (group.size() > 1) library.related.push_back(std::move(group));
    }
}

}  // namespace

CslLibrary ReadCslLibraries(const std::vector<std::string> &folders) {
    std::vector<fs::path> packages;
    for (const std::string &folder : folders) FindPackages(PathOf(folder), 0, packages);
    std::map<std::string, fs::path> exports;
    // All names must be known before any model is read, as it may use a package found later. The
    // first package of a name keeps it.
    for (const fs::path &package : packages) exports.try_emplace(ExportNameOf(package), package);
    CslLibrary library;
    for (const fs::path &package : packages) {
        PackageReader(package, exports, library).Read();
        ReadRelated(package, library);
    }
    return library;
}

std::vector<std::string> CslFolderList(const char *text, const std::string &root) {
    std::vector<std::string> folders;
    std::istringstream list(text);
    for (std::string folder; std::getline(list, folder, '|');) {
        folder = Trimmed(folder);
        if (folder.empty()) continue;
        // root is joined as plain text, so it must end in a separator.
        folders.push_back(PathOf(folder).is_absolute() ? folder : root + folder);
    }
    return folders;
}

std::vector<std::string> DefaultCslFolders(const std::string &root, const std::string &plugin_folder) {
    std::vector<std::string> folders;
    std::error_code error;
    std::vector<fs::path> plugins;
    for (fs::directory_iterator it(PathOf(root) / "Resources" / "plugins", error), end; !error && it != end;
         it.increment(error))
        plugins.push_back(it->path());
    std::sort(plugins.begin(), plugins.end());
    const fs::path own = fs::weakly_canonical(PathOf(plugin_folder), error);
    for (const fs::path &plugin : plugins) {
        const fs::path csl = plugin / "Resources" / "CSL";
        // The plug-in's own folder is skipped here because its library is added last, below.
        if (fs::equivalent(plugin, own, error)) continue;
        if (fs::is_directory(csl, error)) folders.push_back(Utf8(csl));
    }
    // Last: the pilot's own libraries match a type before the small one shipped here.
    folders.push_back(plugin_folder + "CSL");
    return folders;
}

// Gives the path of an object to draw: the original when the model has no texture, else a copy
// whose TEXTURE line names it. The copy is called after number, 7 giving "7.obj", so two models
// sharing a number and folder would overwrite each other.
std::string ObjectWithOwnTexture(const CslModel &model, const std::string &cache_folder, int number) {
    if (model.texture.empty()) return model.object;
    std::error_code error;
    const fs::path folder = PathOf(cache_folder);
    fs::create_directories(folder, error);
    // Relative to the copy's folder, because an OBJ8 file names its textures relative to itself.
    // An empty result, as between two Windows drives, leads to the fallback below.
    const fs::path texture = error ? fs::path() : fs::relative(PathOf(model.texture), folder, error);
    std::ifstream in(PathOf(model.object), std::ios::binary);
    const fs::path copy = folder / (std::to_string(number) + ".obj");
    std::string text;
    for (std::string line; in && !texture.empty() && std::getline(in, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        // The copy's livery has no night texture of its own: the original's would not fit it.
        if (command == "TEXTURE_LIT") continue;
        if (command == "TEXTURE") line = "TEXTURE " + Utf8(texture);
        text += line + "\n";
    }
    std::ofstream out(copy, std::ios::binary);
    // Empty text also covers an object that could not be opened.
    if (texture.empty() || text.empty() || !(out << text)) {
        LogAlwaysFormatted("Model %s: no copy of its object with its texture could be written in %s; drawn with its "
                           "object's own", model.name.c_str(), cache_folder.c_str());
        return model.object;
    }
    return Utf8(copy);
}
