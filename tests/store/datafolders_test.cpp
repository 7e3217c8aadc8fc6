// Finding the suite's data folder (program folder, registry store, documents folder,
// the user) with temporary folders and registry hives, and the folder lookup in the
// suite's folder list.
#include "base/globals.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "store/datafolders.h"
#include "store/setups.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using zv::registry::Hive;
using zv::seams::MessageKind;

// Seeded under LocalMachine as a place the search may read. The version-6 key below is only read
// back under CurrentUser, to see whether a chosen folder was written there.
const std::string kReg5 = "Software\\Talvex\\Velmar Office\\5";
const std::string kReg6 = "Software\\Talvex\\Velmar Office\\6";

// Gives the search a program folder, registry hives and a documents folder that all lie under one
// temporary folder. The stored setting and GlobProgDir are process-wide, so they are set before
// each test and reset after it.
class DataFolderTest : public testing::Test {
public:
    void SetUp() override {
        // Must come before the registry write below, which would otherwise not land in the
        // temporary hive.
        zv::registry::setFolders((dir_.path() / "hkcu").string(), (dir_.path() / "hklm").string());
        Setups().ResetAllgExtern();
        Setups().getExtern()->Programme.VEZARAZizudiPfadDaten.clear();
        // The closing backslash matters: the sound-file case expects this text unchanged in front
        // of "wav\".
        GlobProgDir = "/opt/rezarivo\\";
        // The documents folder named by the registry store.
        ASSERT_TRUE(zv::registry::write(Hive::CurrentUser,
                                        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                        "Personal", {false, docs(), 0}));
    }
    void TearDown() override {
        zv::registry::resetFolders();
        Setups().ResetAllgExtern();
        GlobProgDir.clear();
    }
    // A folder inside the test folder (made), as a stored path without trailing "/".
    std::string folder(const std::string& name) {
        // An existing folder is no error here, so expectations can call this again just to get the
        // path.
        std::filesystem::create_directories(dir_.path() / name);
        return dir_.file(name);
    }
    // Asking for the path also makes the folder, so it exists again after a test loop has removed
    // it.
    std::string docs() { return folder("Dokumente"); }
    void touch(const std::string& folderName, const std::string& file) {
        folder(folderName);
        dir_.write(folderName + "/" + file, "x");
    }
    void Setups_set(const std::string& s) { Setups().getExtern()->Programme.VEZARAZizudiPfadDaten = s; }
    std::string stored() { return Setups().getExtern()->Programme.VEZARAZizudiPfadDaten; }
    std::string registry6() {
        auto v = zv::registry::read(Hive::CurrentUser, kReg6, "Datenverzeichnis");
        // A missing value and an empty one both read as "", which the tests take as nothing
        // written.
        return v ? v->text : "";
    }

    zvtest::TempDir dir_;
    ToVerzeichnisse v_;
};

TEST_F(DataFolderTest, FindsTheSuiteDataFolder) {
    // The setup and the expectation are functions of the fixture because the temporary paths are
    // known only at run time. storesSetting tells whether the stored setting holds the answer
    // afterwards; the rows that name a version expect it to stay empty.
    struct Case {
        const char* what;
        const char* progdir;
        const char* version;
        std::function<void(DataFolderTest&)> setup;
        std::function<std::string(DataFolderTest&)> expected;
        bool storesSetting;
    } cases[] = {
        {"the stored setting answers at once", "prog", "",
         [](DataFolderTest& t) {
             // This folder is not made, and the list in the program folder would give a different
             // answer, so the result can only come from the setting.
             t.Setups_set("D:\\Daten\\");
             t.touch("prog", "VOVerzeichnisse.dat");
         },
         [](DataFolderTest&) { return std::string("D:\\Daten\\"); }, true},
        {"German list in the program folder", "prog", "5",
         [](DataFolderTest& t) { t.touch("prog", "VOVerzeichnisse.dat"); },
         [](DataFolderTest& t) { return t.dir_.file("prog") + "\\"; }, false},
        {"German list in the program folder, kept", "prog", "",
         [](DataFolderTest& t) { t.touch("prog", "VOVerzeichnisse.dat"); },
         [](DataFolderTest& t) { return t.dir_.file("prog") + "\\"; }, true},
        {"version 5 from the registry store", "prog", "5",
         [](DataFolderTest& t) {
             // The registry value has no closing separator; the answer is the same path with "\"
             // added.
             t.touch("daten5", "VOVerzeichnisse.dat");
             zv::registry::write(Hive::LocalMachine, kReg5, "Datenverzeichnis", {false, t.dir_.file("daten5"), 0});
         },
         [](DataFolderTest& t) { return t.dir_.file("daten5") + "\\"; }, false},
        {"a version-4 program folder skips the version-5 registry", "Velmar Office 4", "5",
         [](DataFolderTest& t) {
             // Both places hold a list file, so the answer shows which one was used: with a
             // program folder named "Velmar Office 4" it is the documents folder, not the
             // registry's daten5.
             t.touch("daten5", "VOVerzeichnisse.dat");
             zv::registry::write(Hive::LocalMachine, kReg5, "Datenverzeichnis", {false, t.dir_.file("daten5"), 0});
             t.touch("Dokumente/Velmar Office 5", "VOVerzeichnisse.dat");
         },
         [](DataFolderTest& t) { return t.docs() + "\\Velmar Office 5\\"; }, false},
        {"version 4 in the documents folder with two blanks", "prog", "4",
         [](DataFolderTest& t) { t.touch("Dokumente/Velmar Office  4", "VOVerzeichnisse.dat"); },
         [](DataFolderTest& t) { return t.docs() + "\\Velmar Office  4\\"; }, false},
        {"the English marker skips the German list", "prog", "",
         [](DataFolderTest& t) {
             // Either list would give this same folder. The next test leaves out VOFolder.dat and
             // so tells the two apart.
             t.touch("prog", "vo_e.txt");
             t.touch("prog", "VOVerzeichnisse.dat");
             t.touch("prog", "VOFolder.dat");
         },
         [](DataFolderTest& t) { return t.dir_.file("prog") + "\\"; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts without the folders of the row before. The hkcu hive stays, because the
        // "Personal" value written in SetUp names the documents folder there.
        std::filesystem::remove_all(dir_.path() / "prog");
        std::filesystem::remove_all(dir_.path() / "Velmar Office 4");
        std::filesystem::remove_all(dir_.path() / "daten5");
        std::filesystem::remove_all(dir_.path() / "Dokumente");
        std::filesystem::remove_all(dir_.path() / "hklm");
        // A setting kept by an earlier row would answer at once and hide the search.
        Setups_set("");
        // Needed for rows whose setup puts nothing in the program folder, such as the version-4
        // one.
        folder(c.progdir);
        c.setup(*this);
        const std::string expected = c.expected(*this);
        EXPECT_EQ(v_.GetVezaraZizudiPfadDaten(dir_.file(c.progdir), c.version), expected);
        EXPECT_EQ(stored(), c.storesSetting ? expected : "");
        // A folder found without asking is not written to the registry, even where the setting
        // keeps it.
        EXPECT_EQ(registry6(), "");
    }
}

TEST_F(DataFolderTest, TheEnglishMarkerNeverLooksForTheGermanList) {
    touch("prog", "vo_e.txt");
    touch("prog", "VOVerzeichnisse.dat");
    zvtest::messages().expect(MessageKind::Continue, true, "the database was not found");
    // No value stands for a cancelled dialog. The search then reports the missing list and falls
    // back to the documents folder, which is not stored.
    zvtest::fileDialogs().expectFolder(std::nullopt);
    zvtest::messages().expect(MessageKind::Error, false, "nicht gefunden!");
    EXPECT_EQ(v_.GetVezaraZizudiPfadDaten(dir_.file("prog"), ""), docs() + "\\");
    EXPECT_EQ(stored(), "");
}

TEST_F(DataFolderTest, TheUserChoosesTheFolderAndOnlyAConfirmedChoiceIsKept) {
    touch("gewaehlt", "VOFolder.dat");
    folder("leer");
    struct Case {
        const char* what;
        std::optional<std::string> answer;
        std::string expected;
        bool found;
    } cases[] = {
        {"cancelled", std::nullopt, docs() + "\\", false},
        {"a folder without the list file", folder("leer"), folder("leer") + "\\", false},
        {"a folder with the list file", folder("gewaehlt"), folder("gewaehlt") + "\\", true},
    };
    // The confirmed choice has to be the last row: it fills the stored setting, which is not
    // cleared between rows and would answer the next call without a question.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The checks at the end of the loop look at seen[0], which must be this row's question.
        zvtest::messages().clear();
        // The folders are named with this system's separator.
        zvtest::messages().expect(MessageKind::Continue, true, "\"/opt/rezarivo/\".) ");
        zvtest::fileDialogs().expectFolder(c.answer);
        if (!c.found)
            zvtest::messages().expect(MessageKind::Error, false,
                                      "Datei \"" + zv::paths::shown(c.expected) + "VOFolder.dat\" nicht gefunden!");
        EXPECT_EQ(v_.GetVezaraZizudiPfadDaten(folder("prog"), ""), c.expected);
        // The setting and the version-6 registry value go together: both get the confirmed folder
        // with its closing "\", or both stay empty.
        EXPECT_EQ(stored(), c.found ? c.expected : "");
        EXPECT_EQ(registry6(), c.found ? c.expected : "");
        ASSERT_FALSE(zvtest::messages().seen.empty());
        EXPECT_EQ(zvtest::messages().seen[0].caption, "VELMAR OFFICE");
        EXPECT_EQ(zvtest::messages().seen[0].heading, "Database not found");
    }
}

TEST_F(DataFolderTest, FolderLookupInTheSuiteList) {
    Setups_set("D:\\Suite\\");
    EXPECT_FALSE(v_.InitExtern()) << "no list yet";
    std::string unchanged = "C:\\vorher\\";
    // Without a list the call still returns true and leaves an absolute path as it was.
    EXPECT_TRUE(v_.Finde(eVerzeichnisLogbuch, unchanged));
    EXPECT_EQ(unchanged, "C:\\vorher\\");

    // The English list, with CR LF line ends, a line without ":" and a 64 KiB line.
    Setups_set(folder("suite") + "/");
    const std::string base = folder("suite") + "/";
    // DirLogbuch stands here twice and the first line counts, so the answer is "Logbuch\" and not
    // "zweite\". The line that begins with ":" has an empty key.
    dir_.write("suite/VOFolder.dat", "DirLogbuch:Logbuch\\\r\nohne Doppelpunkt\r\nDirData:daten\\\r\nDirWAV:wav\\\r\n"
                                     "L3:lbl\\\r\nDirExport:\\\\srv\\export\\\r\nDirImport:HotImport\\\r\n"
                                     "WebDBx:web\\\r\nCallbook:a@b\\\r\nDirTemp:" +
                                         std::string(65536, 't') + "\r\n:ohne Schluessel\\\r\nDirLogbuch:zweite\\\r\n");
    ASSERT_TRUE(v_.InitExtern());
    struct Case {
        const char* what;
        const char* keyD;
        // Tried when the list has no line for keyD: DirDaten is missing, so DirData gives
        // "daten\". An empty keyE does not match the line with the empty key, as the DirUpdate row
        // shows.
        const char* keyE;
        // The value before the call. A line found replaces it, as "x\" is replaced; otherwise it
        // is kept and set behind the data folder, so "upd\" becomes base + "upd\".
        std::string given;
        std::string expected;
    } cases[] = {
        {"relative to the data folder", "DirLogbuch", "", "", base + "Logbuch\\"},
        {"the English key", "DirDaten", "DirData", "", base + "daten\\"},
        {"sound files under the program folder", "DirWAV", "", "", "/opt/rezarivo\\wav\\"},
        {"label lists stay relative", "L3", "", "", "lbl\\"},
        {"a network path is absolute", "DirExport", "", "", "\\\\srv\\export\\"},
        {"the hot import folder is no import folder", "DirImport", "", "", base + "Import\\"},
        {"no hot import line", "DirHotImport", "", "", base + "HotImport\\"},
        {"web keys stay relative", "WebDBx", "", "", "web\\"},
        {"an at sign stays relative", "Callbook", "", "", "a@b\\"},
        {"a long line", "DirTemp", "", "", base + std::string(65536, 't')},
        {"a kind without key", "", "", "x\\", base + "ohne Schluessel\\"},
        {"no line keeps the value, made absolute", "DirUpdate", "", "upd\\", base + "upd\\"},
    };
    for (const auto& c : cases) {
        std::string v = c.given;
        EXPECT_TRUE(v_.FindePrim(c.keyD, c.keyE, v));
        EXPECT_EQ(v, c.expected) << c.what;
    }
    std::string v;
    // This kind has no key of its own and therefore gets the line with the empty key.
    EXPECT_TRUE(v_.Finde(eVerzeichnisDatensicherungAuto, v));
    EXPECT_EQ(v, base + "ohne Schluessel\\");
    // Dropping the list empties the optional, so no entries of this folder remain for a later
    // lookup.
    v_.EntferneExtern();
    EXPECT_FALSE(v_.DatVerzeichnisse.has_value());
}

TEST_F(DataFolderTest, TheGermanListWinsOverTheEnglishOne) {
    Setups_set(folder("suite") + "/");
    // The two files give different folders for the same kind, so the result shows which one was
    // read. No vo_e.txt lies in this folder.
    dir_.write("suite/VOFolder.dat", "DirLogbook:english\\\n");
    dir_.write("suite/VOVerzeichnisse.dat", "DirLogbuch:deutsch\\\n");
    ASSERT_TRUE(v_.InitExtern());
    std::string v;
    v_.Finde(eVerzeichnisLogbuch, v);
    EXPECT_EQ(v, folder("suite") + "/deutsch\\");
}

} // namespace
