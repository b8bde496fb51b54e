// Model libraries written here, read as pilots have them installed, and the model each
// flight gets from them: the order of the matches, related types, the class table, and the
// lines, objects and textures a library lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/log.h"
#include "file_test_support.h"
#include "playback/csl_library.h"
#include "playback/csl_matching.h"

namespace {

using namespace file_test_support;

// The library is written to disk anew before each test, so the tests share no state and may run in
// any order. Two packages cross-reference each other's files, and two tables cover the types that
// have no model of their own.
class CslMatchingTest : public PluginFilesTest {
protected:
    void SetUp() override {
        PluginFilesTest::SetUp();
        const fs::path a = libraryFolder() / "PackageA";
        // The log test quotes rows of this text by number: retro.png stands in row 11, missing.obj
        // in row 14, the bare ICAO in row 16 and the short AIRLINE in row 17. A row added or
        // removed above them changes the expected messages. Object paths appear with and without
        // the leading underscores, and both spellings must resolve.
        write(a / "xsb_aircraft.txt",
              "# a package with a missing object, a missing texture and bad lines\n"
              "EXPORT_NAME TestA\n"
              "OBJ8_AIRCRAFT A320_generic\nOBJ8 SOLID YES __TestA/a320.obj\nVERT_OFFSET 2.5\nICAO A320\n"
              "OBJ8_AIRCRAFT A320_DLH\nOBJ8 SOLID YES __TestA/a320.obj __TestA/dlh.png\nAIRLINE A320 DLH\n"
              "OBJ8_AIRCRAFT A320_DLH_retro\nOBJ8 SOLID YES TestA/a320.obj retro.png\nLIVERY A320 DLH RETRO\n"
              "OBJ8_AIRCRAFT B738_lost\nOBJ8 SOLID YES __TestA/missing.obj\nICAO B738\n"
              "ICAO\n"
              "AIRLINE B744\n"
              "OBJ8_AIRCRAFT C172\nOBJ8 SOLID YES __TestA/c172.obj\nMATCHES C172\n"
              "OBJ8_AIRCRAFT B744\nOBJ8 SOLID YES __TestA/b744.obj\nICAO B744\nMATCHES B744 BAW\n");
        write(a / "a320.obj", "I\n800\nOBJ\n");
        // An empty file is enough, because the tests expect only the path of the texture.
        write(a / "dlh.png", "");
        write(a / "c172.obj", "I\n800\nOBJ\n");
        write(a / "b744.obj", "I\n800\nOBJ\n");
        // In a folder of its own beneath the library, using the first package's object.
        const fs::path b = libraryFolder() / "Second/PackageB";
        // This B738 is the one that matches, since B738_lost has no object. The A20N model has no
        // object in its own folder and is found only if TestA resolves to the first package.
        write(b / "xsb_aircraft.txt",
              "EXPORT_NAME TestB\nDEPENDENCY TestA\n"
              "OBJ8_AIRCRAFT B738\nOBJ8 SOLID YES __TestB/b738.obj\nICAO B738\n"
              "OBJ8_AIRCRAFT A20N\nOBJ8 SOLID YES __TestA/a320.obj\nICAO A20N\n");
        write(b / "b738.obj", "I\n800\nOBJ\n");
        // Each row is one family, and the row starting with a semicolon must not count as a third.
        // A20N is in neither family, so it can only match by its own type.
        write(b / "related.txt", "; family\nA318 A319 A320 A321\nB736 B737 B738 B739\n");
        // B748 shares H L4J with B744, and PA28 shares L L1P with C172, which gives the class
        // matches. The E190 row lacks its third column.
        write(libraryFolder() / "classes.txt",
              "# type wake description\nA320 M L2J\nB738 M L2J\nB744 H L4J\nB748 H L4J\nC172 L L1P\nPA28 L L1P\n"
              "E190 M\n");
    }
    fs::path libraryFolder() const { return root_.pluginFolder() / "CSL"; }
    // Creates the missing parent folders and replaces a file that exists. The temporary stream
    // closes at the end of the statement, so the text is on disk before a reader opens it.
    static void write(const fs::path &path, const std::string &text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
};

TEST_F(CslMatchingTest, EachFlightGetsTheClosestModel) {
    const CslLibrary library = ReadCslLibraries({libraryFolder().string()});
    const AircraftClasses classes = ReadAircraftClasses((libraryFolder() / "classes.txt").string());
    // The rows run from the narrowest match to the widest. For example, B748 has no model and no
    // family, but its class H L4J leads to B744, so the kind is kClass. An unknown livery falls
    // back to the operator's model, and an unknown operator to the plain type.
    const struct {
        const char *type, *airline, *livery, *model;
        MatchKind kind;
    } cases[] = {
        {"A320", "DLH", "RETRO", "A320_DLH_retro", MatchKind::kLivery},
        {"a320", "dlh", "", "A320_DLH", MatchKind::kOperator},
        {"A320", "DLH", "OTHER", "A320_DLH", MatchKind::kOperator},
        {"A320", "BAW", "", "A320_generic", MatchKind::kType},
        {"B744", "BAW", "", "B744", MatchKind::kOperator},
        {"B738", "", "", "B738", MatchKind::kType},  // the package that lost its object does not count
        {"A20N", "", "", "A20N", MatchKind::kType},
        {"A321", "", "", "A320_generic", MatchKind::kRelated},
        {"B737", "RYR", "", "B738", MatchKind::kRelated},
        {"B748", "DLH", "", "B744", MatchKind::kClass},
        {"PA28", "", "", "C172", MatchKind::kClass},
        {"E190", "", "", "A320_generic", MatchKind::kDefault},  // its class line is bad
        {"ZZZZ", "", "", "A320_generic", MatchKind::kDefault},
        {"", "", "", "A320_generic", MatchKind::kDefault},
    };
    for (const auto &c : cases) {
        const ModelChoice choice = ChooseModel(library, classes, c.type, c.airline, c.livery);
        // Stops the test here on a null model, since the next check dereferences it.
        ASSERT_NE(choice.model, nullptr) << c.type;
        EXPECT_EQ(choice.model->name, c.model) << c.type << " " << c.airline << " " << c.livery;
        EXPECT_EQ(choice.kind, c.kind) << c.type << " " << c.airline << " " << c.livery;
    }
}

TEST_F(CslMatchingTest, ALibraryWithErrorsLoadsWhatIsGoodAndLogsTheRest) {
    // The second folder does not exist; it must add no models and not stop the first from being
    // read.
    const CslLibrary library = ReadCslLibraries({libraryFolder().string(), (root_.pluginFolder() / "absent").string()});
    std::vector<std::string> names;
    for (const CslModel &model : library.models) names.push_back(model.name);
    // Models keep the order of their manifests, PackageA before PackageB. The indexes used below
    // rely on it: 1 is A320_DLH, 2 the retro livery and 6 is A20N.
    EXPECT_EQ(names, (std::vector<std::string>{"A320_generic", "A320_DLH", "A320_DLH_retro", "C172", "B744", "B738",
                                               "A20N"}));
    const CslModel &generic = library.models[0];
    EXPECT_FLOAT_EQ(generic.vert_offset, 2.5f);
    EXPECT_EQ(fs::path(generic.object), libraryFolder() / "PackageA/a320.obj");
    EXPECT_EQ(fs::path(library.models[1].texture), libraryFolder() / "PackageA/dlh.png");
    EXPECT_TRUE(library.models[2].texture.empty()) << "drawn with the object's own texture";
    EXPECT_EQ(fs::path(library.models[6].object), libraryFolder() / "PackageA/a320.obj") << "through the export name";
    ASSERT_EQ(library.related.size(), 2u);

    const std::string text = log();
    // Forward slashes, as the expected messages have them.
    const std::string file = (libraryFolder() / "PackageA/xsb_aircraft.txt").generic_string();
    for (const std::string &line : {
             "CSL " + file + " line 11: texture retro.png not found; model A320_DLH_retro drawn with its object's own",
             "CSL " + file + " line 14: object __TestA/missing.obj not found; model B738_lost left out",
             "CSL " + file + " line 16: ICAO is incomplete",
             "CSL " + file + " line 17: AIRLINE is incomplete",
         })
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\n" << text;
}

TEST_F(CslMatchingTest, FoldersComeFromTheSettingOrTheConventionalPlaces) {
    const std::string root = root_.path();
    // The bars cut the setting into four pieces. Blanks around a piece are trimmed and the two
    // empty ones dropped; a relative folder is put under the root, while an absolute one stays as
    // it is.
    EXPECT_EQ(CslFolderList(" Custom Data/CSL | /opt/csl||", root),
              (std::vector<std::string>{root + "Custom Data/CSL", "/opt/csl"}));

    write(fs::path(root) / "Resources/plugins/OtherTraffic/Resources/CSL/readme.txt", "");
    // A plug-in with a Resources folder but no CSL folder inside must not be listed.
    write(fs::path(root) / "Resources/plugins/NoLibrary/Resources/readme.txt", "");
    write(root_.pluginFolder() / "Resources/CSL/readme.txt", "");  // our own folder is not another's
    const std::vector<std::string> folders = DefaultCslFolders(root, plugin_folder_path);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(fs::path(folders[0]), fs::path(root) / "Resources/plugins/OtherTraffic/Resources/CSL");
    EXPECT_EQ(folders[1], std::string(plugin_folder_path) + "CSL") << "the shipped library last";
}

}  // namespace
