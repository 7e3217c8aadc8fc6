// A set of files a killed (or stopped) replacement left half done, completed at start
// or before an unpacking from a journal that may be damaged or made by hand: only the
// set's own files in the journal's folder change, no member loses both its contents,
// and the one warning says what was done.
#include "app/leftoverfiles.h"
#include "app/update/update_ctrl.h"
#include "app/update/update_fkt.h"
#include "platform/atomicfile.h"
#include "platform/leftover_files.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/test_zip_maker.h"
#include "platform/ziparchive.h"
#include "store/connections.h"
#include "support/hang_guard.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string inhalt(const fs::path& p) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (fs::is_symlink(st)) return "-> " + fs::read_symlink(p, ec).string();
    if (!fs::exists(st)) return "(none)";
    if (fs::is_directory(st)) return "(folder)";
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A folder "d" holding a.csv and b.csv, beside files and a folder outside it that a
// link in "d" points to.
struct Lage {
    zvtest::TempDir tmp;
    fs::path d = tmp.path() / "d";
    pid_t kind = 0; // a stopped replacement, ended with the fixture

    Lage() {
        fs::create_directory(d);
        tmp.write("out.txt", "outside");
        tmp.write("new.txt", "evil");
        fs::create_directory(tmp.path() / "elsewhere");
        tmp.write("elsewhere/out.txt", "outside too");
        tmp.write("elsewhere/new.txt", "evil too");
        fs::create_directory_symlink(tmp.path() / "elsewhere", d / "link");
        tmp.write("d/a.csv", "A alt");
        tmp.write("d/b.csv", "B alt");
    }
    ~Lage() {
        if (kind > 0) {
            ::kill(kind, SIGKILL);
            ::waitpid(kind, nullptr, 0);
        }
    }
    Lage(const Lage&) = delete;
    Lage& operator=(const Lage&) = delete;

    std::vector<std::pair<fs::path, std::string>> satz(bool mitC) const {
        std::vector<std::pair<fs::path, std::string>> s{{d / "a.csv", "A neu"}, {d / "b.csv", "B neu"}};
        if (mitC) s.emplace_back(d / "c.csv", "C neu");
        return s;
    }
    // The set replaced by a process killed at the rename number stopAt.
    void halb(int stopAt = 1, bool mitC = false) const { ASSERT_TRUE(zvtest::killedSetReplacement(satz(mitC), stopAt)); }
    fs::path journal() const { return zvtest::fileBeginning(d, ".a.csv.zvset-"); }
    std::string text() const { return inhalt(journal()); }
    void schreibe(const fs::path& datei, const std::string& t) const { std::ofstream(datei, std::ios::binary) << t; }
    void setzeText(const std::string& t) const { schreibe(journal(), t); }
    void ersetze(const std::string& von, const std::string& nach) const {
        std::string t = text();
        const std::size_t at = t.find(von);
        ASSERT_NE(at, std::string::npos) << von;
        setzeText(t.replace(at, von.size(), nach));
    }
    // The journal in the form the program wrote before its lines carried the contents'
    // sums ("zvset 1", member lines up to the inodes, "end").
    void frueheresFormat() const {
        if (text().rfind("zvset 3 ", 0) == 0 || text().rfind("zvset 4 ", 0) == 0) zweiteForm();
        if (text().rfind("zvset 2 ", 0) != 0) return;
        std::istringstream in(text());
        std::string zeile, t;
        while (std::getline(in, zeile)) {
            if (zeile.rfind("zvset 2 ", 0) == 0) zeile[6] = '1';
            else if (zeile.rfind("end ", 0) == 0) zeile = "end";
            else
                for (int i = 0; i < 4; ++i) zeile.erase(zeile.rfind(' '));
            t += zeile + "\n";
        }
        setzeText(t);
    }
    // The journal in the form the program wrote before it named its writer beyond the
    // process number ("zvset 2 " count), which it wrote without a lock.
    void zweiteForm() const {
        std::string t = text();
        const std::size_t kopf = t.find('\n');
        const std::size_t zahl = t.rfind(' ', kopf);
        t = "zvset 2 " + t.substr(zahl + 1);
        setzeText(mitSumme(t.substr(0, t.rfind("end ")) ));
    }
    // The set made the set of the process `neu`: its files and the names in its journal
    // carry that number, the journal's sum fits again.
    void nummer(long neu) const {
        const std::string name = journal().filename().string();
        const std::size_t von = name.find(".zvset-") + 7;
        const std::string alt = "-" + name.substr(von, name.find('-', von) - von) + "-";
        const std::string nach = "-" + std::to_string(neu) + "-";
        const auto ersetzt = [&](std::string n) {
            const std::size_t at = n.find(alt);
            return at == std::string::npos ? n : n.replace(at, alt.size(), nach);
        };
        std::istringstream in(text());
        std::string zeile, t;
        while (std::getline(in, zeile)) {
            if (zeile.rfind("zvset ", 0) != 0 && zeile.rfind("end", 0) != 0) {
                // The three names of a member line: length ":" name.
                std::string rest = zeile, neuZeile;
                for (int i = 0; i < 3; ++i) {
                    const std::size_t doppel = rest.find(':');
                    const std::size_t laenge = std::stoul(rest.substr(0, doppel));
                    const std::string n = ersetzt(rest.substr(doppel + 1, laenge));
                    neuZeile += std::to_string(n.size()) + ":" + n + " ";
                    rest = rest.substr(doppel + 1 + laenge + 1);
                }
                zeile = neuZeile + rest;
            }
            if (zeile.rfind("end", 0) == 0) break;
            t += zeile + "\n";
        }
        const bool summiert = text().find("\nend ") != std::string::npos;
        setzeText(summiert ? mitSumme(t) : t + "end\n");
        for (const std::string& n : zvtest::namesIn(d))
            if (n.find(alt) != std::string::npos) fs::rename(d / n, d / ersetzt(n));
    }
    // The blank-separated field `feld` (0: the target) of the member line of `ziel` set to
    // `wert`, the journal's own sum made to fit again.
    void setzeFeld(const std::string& ziel, std::size_t feld, const std::string& wert) const {
        std::istringstream in(text());
        std::string zeile, t;
        while (std::getline(in, zeile) && zeile.rfind("end ", 0) != 0) {
            if (zeile.rfind(n(ziel) + " ", 0) == 0) {
                std::vector<std::string> w;
                std::istringstream z(zeile);
                for (std::string x; z >> x;) w.push_back(x);
                w.at(feld) = wert;
                zeile.clear();
                for (const std::string& x : w) zeile += (zeile.empty() ? "" : " ") + x;
            }
            t += zeile + "\n";
        }
        setzeText(mitSumme(t));
    }
    // The blank-separated field `feld` of the member line of `ziel`.
    std::string feld(const std::string& ziel, std::size_t nr) const {
        std::istringstream in(text());
        for (std::string zeile; std::getline(in, zeile);)
            if (zeile.rfind(n(ziel) + " ", 0) == 0) {
                std::istringstream z(zeile);
                std::vector<std::string> w;
                for (std::string x; z >> x;) w.push_back(x);
                return w.at(nr);
            }
        ADD_FAILURE() << "no member " << ziel;
        return {};
    }
    static std::string n(const std::string& s) { return std::to_string(s.size()) + ":" + s; }
    // A journal text up to "end" closed with its sum.
    static std::string mitSumme(const std::string& t) {
        unsigned long long h = 14695981039346656037ull;
        for (const char c : t) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return t + "end " + std::to_string(h) + "\n";
    }
    // The previous contents kept by moving the targets, as on a file system without hard
    // links.
    void ohneLinks() const {
        for (const char* t : {"a.csv", "b.csv"}) {
            const fs::path alt = zvtest::fileBeginning(d, std::string(".") + t + ".zvold-");
            if (!alt.empty() && fs::exists(d / t) && fs::equivalent(alt, d / t)) fs::remove(d / t);
        }
    }
    // The folder copied as a backup restores it: every file gets a new inode.
    void kopiert() const {
        const fs::path weg = tmp.path() / "d0";
        fs::rename(d, weg);
        fs::copy(weg, d, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::remove_all(weg);
    }
    // "d" made the state the folder `vorlage` holds, without changing it: its files get
    // second names here (the same inodes), the journal is copied.
    void wieVorlage(const Lage& vorlage) const {
        for (const std::string& name : zvtest::namesIn(d)) fs::remove(d / name);
        for (const std::string& name : zvtest::namesIn(vorlage.d)) {
            if (name == "link") fs::create_directory_symlink(tmp.path() / "elsewhere", d / name);
            else if (name.find(".zvset-") != std::string::npos) fs::copy_file(vorlage.d / name, d / name);
            else fs::create_hard_link(vorlage.d / name, d / name);
        }
    }
    // Everything outside "d": names and contents.
    std::map<std::string, std::string> aussen() const {
        std::map<std::string, std::string> r;
        for (auto it = fs::recursive_directory_iterator(tmp.path()); it != fs::recursive_directory_iterator(); ++it) {
            if (it->path() == d) {
                it.disable_recursion_pending();
                continue;
            }
            r[it->path().lexically_relative(tmp.path()).string()] = inhalt(it->path());
        }
        return r;
    }
};

// A journal made by hand: "zvset 1" and the member lines given.
std::string vonHand(const std::vector<std::string>& zeilen) {
    std::string t = "zvset 1 " + std::to_string(zeilen.size()) + "\n";
    for (const std::string& z : zeilen) t += z + "\n";
    return t + "end\n";
}
std::string n(const std::string& s) { return std::to_string(s.size()) + ":" + s; }
std::string dateiNummern(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// What the user can do about a journal kept aside and the files it leaves.
constexpr const char* kWasTun = "Check these files and delete what you no longer need, the kept journal too; while "
                                "it is there, they are named again at every start.";

// The message told, from a short form: paragraphs "undone", "finished", "removed",
// "lost", "since" or "left" with the target names, and "aside", separated by "|". A
// target left to the user is followed by the names of its set's files that lie beside
// it after the run.
std::string gesagt(const Lage& l, const std::string& form) {
    const std::map<std::string, std::string> koepfe = {
        {"undone", "An interrupted replacement of files was undone; these files hold their previous content again:"},
        {"finished", "An interrupted replacement of files was finished; these files hold their new content:"},
        {"removed", "An interrupted replacement of files was undone; these files did not exist before and were "
                    "removed again:"},
        {"lost", "The previous content of these files is lost, please check them:"},
        {"since", "These files were written anew after an interrupted replacement and keep their present content:"},
        {"left", "These files of an interrupted replacement were left as they are; please check them:"},
        {"aside", "A journal of an interrupted replacement of files cannot be trusted; nothing was moved or removed "
                  "on its word, it was kept:"},
    };
    const auto beginnend = [&l](const std::string& anfang) {
        std::vector<std::string> r;
        for (const std::string& n : zvtest::namesIn(l.d))
            if (n.rfind(anfang, 0) == 0) r.push_back(n);
        return r;
    };
    std::string text, absatz;
    std::istringstream teile(form);
    while (std::getline(teile, absatz, '|')) {
        std::istringstream w(absatz);
        std::string art, datei;
        w >> art;
        if (!text.empty()) text += "\n\n";
        text += koepfe.at(art);
        if (art == "aside")
            for (const std::string& n : zvtest::namesIn(l.d))
                if (n.find(".zvbad-") != std::string::npos && !endsWith(n, ".zvleft"))
                    text += "\n" + zv::paths::fromFs(l.d / n);
        while (w >> datei) {
            text += "\n" + zv::paths::fromFs(l.d / datei);
            if (art != "left") continue;
            for (const std::string& n : beginnend("." + datei + ".zvold-"))
                text += "\n  previous content in: " + zv::paths::fromFs(l.d / n);
            for (const std::string& n : beginnend("." + datei + ".zvtmp-"))
                text += "\n  new content in: " + zv::paths::fromFs(l.d / n);
        }
    }
    if (form.find("aside") != std::string::npos) text += "\n\n" + std::string(kWasTun);
    return text;
}

// An unpacking of a.csv and b.csv into "d" (waiting briefly for another copy's set).
zv::zip::Result entpacke(const Lage& l, const std::string& a = "A zip", const std::string& b = "B zip",
                         const std::string& name = "neu.zip") {
    const fs::path archiv = l.tmp.path() / name;
    EXPECT_TRUE(zvtest::makeZip(archiv, {{"a.csv", a}, {"b.csv", b}}));
    zv::zip::Hooks hooks;
    hooks.waitForOtherCopy = std::chrono::milliseconds(300);
    const zv::zip::Result r =
        zv::zip::extractChecked(archiv, l.d, {{"a.csv", "a.csv", true}, {"b.csv", "b.csv", true}}, hooks);
    fs::remove(archiv);
    return r;
}

// A hand-made journal of the ended process `tot` naming the target `ziel` with the new
// file `neu` (the device and inode of the file `nummern` outside "d"), and no previous
// content; empty names stand for the absolute names of out.txt and new.txt outside "d".
std::function<void(Lage&)> vonHandOhneVorigen(const std::string& tot, const std::string& ziel, const std::string& neu,
                                              const std::string& nummern) {
    return [=](Lage& l) {
        const std::string z = ziel.empty() ? (l.tmp.path() / "out.txt").string() : ziel;
        const std::string t = neu.empty() ? (l.tmp.path() / "new.txt").string() : neu;
        l.schreibe(l.d / zvtest::leftoverName("a.csv", tot, ".zvset"),
                   vonHand({n(z) + " " + n(t) + " 0: " + dateiNummern(l.tmp.path() / nummern) + " 0"}));
    };
}

struct Fall {
    std::string was;
    std::function<void(Lage&)> mache;
    const char* a;      // the contents afterwards
    const char* b;
    const char* c;      // c.csv, a target that did not exist before
    std::string form;   // the message told (short form, see gesagt)
    int versteckt = 0;  // hidden files left in "d" after the leftovers went
};

} // namespace

// The contents of the regular files in a folder, each once (not the list of the files a
// journal kept aside leaves, which is made beside it, nor the empty file that carried a
// killed copy's lock of the folder, which goes with the next start).
std::set<std::string> inhalte(const fs::path& ordner) {
    std::set<std::string> r;
    for (const std::string& n : zvtest::namesIn(ordner))
        if (fs::is_regular_file(fs::symlink_status(ordner / n)) && !endsWith(n, ".zvleft") && n != ".zvsets")
            r.insert(inhalt(ordner / n));
    return r;
}

TEST(UnterbrocheneErsetzung, OnlyTheSetsOwnFilesChangeNoMemberIsLostAndTheMessageIsTrue) {
    const std::string tot = std::to_string(zvtest::endedProcess());
    // A process whose number a killed set gets afterwards; it started before any set.
    const zvtest::RunningChild andererProzess;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const long andere = andererProzess.pid();
    std::vector<Fall> faelle = {
        {"a.csv read as b.csv in a whole journal",
         [](Lage& l) {
             l.halb();
             l.frueheresFormat();
             l.ersetze("5:a.csv ", "5:b.csv ");
         },
         "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 4},
        {"a.csv read as b.csv, previous contents moved",
         [](Lage& l) {
             l.halb();
             l.ohneLinks();
             l.frueheresFormat();
             l.ersetze("5:a.csv ", "5:b.csv ");
         },
         "A neu", "(none)", "(none)", "left a.csv b.csv|aside", 4},
        {"a.csv read as b.csv, journal cut",
         [](Lage& l) {
             l.halb();
             l.ersetze("5:a.csv ", "5:b.csv ");
             fs::resize_file(l.journal(), fs::file_size(l.journal()) - 6);
         },
         "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 4},
        {"a.csv read as a.cs_",
         [](Lage& l) {
             l.halb();
             l.frueheresFormat();
             l.ersetze("5:a.csv ", "5:a.cs_ ");
         },
         "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 4},
        {"a device number changed, previous contents moved",
         [](Lage& l) {
             l.halb();
             l.ohneLinks();
             l.frueheresFormat();
             const std::string t = l.text();
             const std::size_t at = t.find(".a.csv.zvold-");
             const std::size_t zahl = t.find(' ', at) + 1;
             l.setzeText(t.substr(0, zahl) + "9" + t.substr(zahl));
         },
         "A neu", "(none)", "(none)", "left a.csv b.csv|aside", 4},
        {"a name outside the folder", vonHandOhneVorigen(tot, "../out.txt", "../new.txt", "new.txt"), "A alt",
         "B alt", "(none)", "aside", 1},
        {"an absolute name", vonHandOhneVorigen(tot, "", "", "new.txt"), "A alt", "B alt", "(none)", "aside", 1},
        {"a name through a linked folder",
         vonHandOhneVorigen(tot, "link/out.txt", "link/new.txt", "elsewhere/new.txt"), "A alt", "B alt", "(none)",
         "aside", 1},
        {"a previous content named outside the folder",
         [&tot](Lage& l) {
             l.tmp.write("d/.a.csv.zvtmp-" + tot + "-1", "A neu");
             l.schreibe(l.d / zvtest::leftoverName("a.csv", tot, ".zvset"),
                        vonHand({n("a.csv") + " " + n(".a.csv.zvtmp-" + tot + "-1") + " " + n("../out.txt") + " " +
                                 dateiNummern(l.d / "a.csv") + " " +
                                 dateiNummern(l.tmp.path() / "out.txt").substr(
                                     dateiNummern(l.tmp.path() / "out.txt").find(' ') + 1)}));
         },
         "A alt", "B alt", "(none)", "left a.csv|aside", 2},
        {"a kept previous content of the journal itself",
         [&tot](Lage& l) {
             const std::string journal = zvtest::leftoverName("a.csv", tot, ".zvset");
             l.schreibe(l.d / journal, "zvset 1 x\n");
             l.tmp.write("d/." + journal + ".zvold-" + tot + "-0", "keep me");
         },
         "A alt", "B alt", "(none)", "", 1},
        {"a link named like a kept previous content",
         [](Lage& l) {
             l.halb();
             fs::resize_file(l.journal(), 20);
             const fs::path alt = zvtest::fileBeginning(l.d, ".a.csv.zvold-");
             fs::remove(alt);
             fs::create_symlink(l.tmp.path() / "out.txt", alt);
         },
         "A neu", "B alt", "(none)", "left b.csv|aside", 4},
        {"both targets replaced since by another program",
         [](Lage& l) {
             l.halb();
             ASSERT_TRUE(zv::files::replaceFile(l.d / "a.csv", "A anders"));
             ASSERT_TRUE(zv::files::replaceFile(l.d / "b.csv", "B anders"));
         },
         "A anders", "B anders", "(none)", ""},
        {"a stopped replacement, an unpacking, then the kill",
         [](Lage& l) {
             l.kind = zvtest::stoppedAtRename(1, [&] { zvtest::replaceSet(l.satz(false)); });
             ASSERT_GT(l.kind, 0);
             EXPECT_EQ(entpacke(l).fault, zv::zip::Fault::BeingReplaced);
             ::kill(l.kind, SIGKILL);
             ::waitpid(l.kind, nullptr, 0);
             l.kind = 0;
         },
         "A neu", "B neu", "(none)", ""},
        {"the set of a running process, and an unpacking",
         [](Lage& l) {
             l.kind = zvtest::stoppedAtRename(1, [&] { zvtest::replaceSet(l.satz(false)); });
             ASSERT_GT(l.kind, 0);
             EXPECT_EQ(entpacke(l).fault, zv::zip::Fault::BeingReplaced);
         },
         // Its journal, kept contents and new file, and the file carrying its folder's lock.
         "A neu", "B alt", "(none)", "", 5},
        {"the folder copied between the renames",
         [](Lage& l) {
             l.halb();
             l.kopiert();
         },
         "A neu", "B neu", "(none)", ""},
        {"the folder copied between the renames, a new target made too",
         [](Lage& l) {
             l.halb(2, true);
             l.kopiert();
         },
         "A neu", "B neu", "C neu", ""},
        {"the folder copied, a journal of the earlier form",
         [](Lage& l) {
             l.halb();
             l.frueheresFormat();
             l.kopiert();
         },
         "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 4},
        {"a journal of the earlier form, between the renames",
         [](Lage& l) {
             l.halb(2, true);
             l.frueheresFormat();
         },
         "A neu", "B neu", "C neu", ""},
        {"an empty journal, killed while it was written",
         [](Lage& l) {
             l.halb(0);
             fs::remove(zvtest::fileBeginning(l.d, ".a.csv.zvold-"));
             fs::remove(zvtest::fileBeginning(l.d, ".b.csv.zvold-"));
             fs::resize_file(l.journal(), 0);
         },
         "A alt", "B alt", "(none)", ""},
        {"a journal cut before its first member",
         [](Lage& l) {
             l.halb(0);
             fs::remove(zvtest::fileBeginning(l.d, ".a.csv.zvold-"));
             fs::remove(zvtest::fileBeginning(l.d, ".b.csv.zvold-"));
             fs::resize_file(l.journal(), 10);
         },
         "A alt", "B alt", "(none)", ""},
        {"a journal naming no member",
         [&tot](Lage& l) { l.schreibe(l.d / zvtest::leftoverName("a.csv", tot, ".zvset"), "zvset 1 0\nend\n"); },
         "A alt", "B alt", "(none)", ""},
        {"a journal of another set's suffix",
         [](Lage& l) {
             l.halb();
             const fs::path j = l.journal();
             fs::rename(j, j.string() + "9");
         },
         "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 4},
        // The writer's number taken again: by another running process, or by this very
        // program (a start after a reboot): the set is finished all the same, and an
        // unpacking goes on.
        {"its number now another running process's",
         [andere](Lage& l) {
             l.halb();
             l.nummer(andere);
             EXPECT_TRUE(entpacke(l).ok());
         },
         "A zip", "B zip", "(none)", ""},
        {"its number now this program's own",
         [](Lage& l) {
             l.halb();
             l.nummer(::getpid());
         },
         "A neu", "B neu", "(none)", ""},
        // A journal of the second form names no start time: its number's process counts
        // as its writer only when it is not this program and started before the journal.
        {"the second form, its number this program's own",
         [](Lage& l) {
             l.halb();
             l.zweiteForm();
             l.nummer(::getpid());
         },
         "A neu", "B neu", "(none)", ""},
        {"the second form, its number a process's that started after it",
         [andere](Lage& l) {
             l.halb();
             l.zweiteForm();
             l.nummer(andere);
             fs::last_write_time(l.journal(), fs::file_time_type::clock::now() - std::chrono::hours(1));
         },
         "A neu", "B neu", "(none)", ""},
        {"the second form, its number a process's that started before it",
         [andere](Lage& l) {
             l.halb();
             l.zweiteForm();
             l.nummer(andere);
             EXPECT_EQ(entpacke(l).fault, zv::zip::Fault::BeingReplaced);
         },
         "A neu", "B alt", "(none)", "", 4},
        // Killed after both renames, one target replaced since, the journal then damaged
        // in one digit: no target is overwritten, no kept content removed.
        {"a damaged journal after both renames, one target replaced since",
         [](Lage& l) {
             l.halb();
             fs::rename(zvtest::fileBeginning(l.d, ".b.csv.zvtmp-"), l.d / "b.csv");
             ASSERT_TRUE(zv::files::replaceFile(l.d / "b.csv", "THIRD b"));
             std::string t = l.text();
             t[t.size() - 2] = t[t.size() - 2] == '1' ? '2' : '1';
             l.setzeText(t);
         },
         "A neu", "THIRD b", "(none)", "left a.csv b.csv|aside", 3},
        {"a damaged journal, a new target among the set",
         [](Lage& l) {
             l.halb(2, true);
             fs::resize_file(l.journal(), fs::file_size(l.journal()) - 6);
         },
         "A neu", "B neu", "(none)", "left a.csv b.csv c.csv|aside", 4},
        // A journal that is not trusted removes nothing, not even a new file whose bytes
        // another file holds: the message says that nothing was removed on its word.
        {"a damaged journal, b's new content copied elsewhere",
         [](Lage& l) {
             l.halb();
             l.tmp.write("d/kopie.csv", "B neu");
             fs::resize_file(l.journal(), fs::file_size(l.journal()) - 6);
         },
         "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 4},
        // A sound journal whose sums make b's new content look like its old one: b's own
        // new file shows otherwise.
        {"sums made to look like the old content",
         [](Lage& l) {
             l.halb();
             std::istringstream in(l.text());
             std::string zeile, t;
             while (std::getline(in, zeile) && zeile.rfind("end ", 0) != 0) {
                 if (zeile.rfind("5:b.csv ", 0) == 0) {
                     std::vector<std::string> w;
                     std::istringstream z(zeile);
                     for (std::string x; z >> x;) w.push_back(x);
                     w[6] = w[8];
                     w[7] = w[9];
                     zeile.clear();
                     for (const std::string& x : w) zeile += (zeile.empty() ? "" : " ") + x;
                 }
                 t += zeile + "\n";
             }
             l.setzeText(Lage::mitSumme(t));
         },
         "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 4},
        // Killed after the first second name of a previous content was made, before the
        // second's, its journal's previous sum of b then changed (the journal's own sum
        // made to fit): b is still the very file the journal names as its previous, so it
        // holds that content, and the set is finished whole.
        {"a forged previous sum of a target not yet renamed",
         [](Lage& l) {
             l.halb(0);
             fs::remove(zvtest::fileBeginning(l.d, ".b.csv.zvold-"));
             std::istringstream in(l.text());
             std::string zeile, t;
             while (std::getline(in, zeile) && zeile.rfind("end ", 0) != 0) {
                 if (zeile.rfind("5:b.csv ", 0) == 0) {
                     const std::size_t letzte = zeile.rfind(' ');
                     zeile = zeile.substr(0, letzte + 1) + "12345";
                 }
                 t += zeile + "\n";
             }
             l.setzeText(Lage::mitSumme(t));
         },
         "A neu", "B neu", "(none)", ""},
        // Killed after both renames, its journal's new sum of a then changed (the journal's
        // own sum made to fit): a is still the very file the journal names as its new
        // content, so it holds that content, whatever the sums say.
        {"a forged new sum after both renames",
         [](Lage& l) {
             l.halb();
             fs::rename(zvtest::fileBeginning(l.d, ".b.csv.zvtmp-"), l.d / "b.csv");
             l.setzeFeld("a.csv", 7, "12345");
         },
         "A neu", "B neu", "(none)", ""},
        {"a forged new sum after both renames, the other target replaced since",
         [](Lage& l) {
             l.halb();
             fs::rename(zvtest::fileBeginning(l.d, ".b.csv.zvtmp-"), l.d / "b.csv");
             ASSERT_TRUE(zv::files::replaceFile(l.d / "b.csv", "THIRD b"));
             l.setzeFeld("a.csv", 7, "12345");
         },
         "A neu", "THIRD b", "(none)", "finished a.csv|since b.csv"},
        // A set never has a database file of the program as a member, nor does a journal
        // that is not trusted name one among the files it leaves.
        {"a damaged journal, files named for the log beside it",
         [](Lage& l) {
             l.halb();
             const std::string name = l.journal().filename().string();
             const std::string suffix = name.substr(name.find(".zvset-") + 6);
             l.tmp.write("d/.userlogbuch.db.zvold" + suffix, "LOG alt");
             fs::resize_file(l.journal(), fs::file_size(l.journal()) - 6);
         },
         "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 5},
        {"a journal naming the log",
         [&tot](Lage& l) {
             l.tmp.write("d/userlogbuch.db", "LOG");
             const std::string alt = ".a.csv.zvold-" + tot + "-0";
             fs::create_hard_link(l.d / "a.csv", l.d / alt);
             const std::string log = dateiNummern(l.d / "userlogbuch.db"), a = dateiNummern(l.d / "a.csv");
             l.schreibe(l.d / zvtest::leftoverName("userlogbuch.db", tot, ".zvset"),
                        vonHand({n("userlogbuch.db") + " " + n(".userlogbuch.db.zvtmp-" + tot + "-0") + " 0: " + log +
                                     " 0",
                                 n("a.csv") + " " + n(".a.csv.zvtmp-" + tot + "-0") + " " + n(alt) + " " +
                                     a.substr(0, a.find(' ')) + " 1 " + a.substr(a.find(' ') + 1)}));
         },
         "A alt", "B alt", "(none)", "left a.csv|aside", 2},
        // A target that did not exist before its set is told as removed when the set is
        // put back; targets that never lost their previous content are not named.
        {"a set put back, one target new before the others",
         [](Lage& l) {
             ASSERT_TRUE(zvtest::killedSetReplacement(
                 {{l.d / "c.csv", "C neu"}, {l.d / "a.csv", "A neu"}, {l.d / "b.csv", "B neu"}}, 1));
             fs::remove(zvtest::fileBeginning(l.d, ".a.csv.zvtmp-"));
         },
         "A alt", "B alt", "(none)", "removed c.csv"},
        // A journal whose inodes say what cannot be (with every sum right): a kept content
        // that is its member's own new file (read as sound, a.csv would count as holding
        // its previous content and that content's only copy would go), another member's
        // new file, or one new file for two members. Nothing is moved or removed.
        {"a's kept content named as its own new file",
         [](Lage& l) {
             l.halb();
             l.setzeFeld("a.csv", 5, l.feld("a.csv", 4));
         },
         "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 4},
        {"b's new file named as a's kept content",
         [](Lage& l) {
             l.halb();
             l.setzeFeld("b.csv", 4, l.feld("a.csv", 5));
         },
         "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 4},
        {"one new file named for both members",
         [](Lage& l) {
             l.halb();
             l.setzeFeld("b.csv", 4, l.feld("a.csv", 4));
         },
         "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 4},
        // b's new file made a second name of a file outside the folder whose content the
        // journal gives as b's new one: never put in place, b never becomes that file.
        {"b's new file a second name of a file outside the folder",
         [](Lage& l) {
             l.halb();
             const fs::path neuB = zvtest::fileBeginning(l.d, ".b.csv.zvtmp-");
             fs::remove(neuB);
             fs::create_hard_link(l.tmp.path() / "new.txt", neuB);
             unsigned long long h = 14695981039346656037ull;
             for (const char c : std::string("evil")) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
             l.setzeFeld("b.csv", 4, dateiNummern(neuB).substr(dateiNummern(neuB).find(' ') + 1));
             l.setzeFeld("b.csv", 6, "4");
             l.setzeFeld("b.csv", 7, std::to_string(h));
         },
         "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 4},
    };
    if (::testing::Test::HasFatalFailure()) return;
    // The journal cut at every byte, in turn in the folder as the kill left it and in a
    // copy of it made afterwards (new inodes).
    Lage wieGelassen, kopie;
    wieGelassen.halb();
    kopie.halb();
    kopie.kopiert();
    for (std::uintmax_t bei = 0; bei < fs::file_size(kopie.journal()); ++bei)
        faelle.push_back({"journal cut at byte " + std::to_string(bei),
                          [bei, &wieGelassen, &kopie](Lage& l) {
                              l.wieVorlage(bei % 2 ? kopie : wieGelassen);
                              fs::resize_file(l.journal(), std::min(bei, fs::file_size(l.journal()) - 1));
                          },
                          "A neu", "B alt", "(none)", "left a.csv b.csv|aside", 4});

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Lage l;
        const std::map<std::string, std::string> vorher = l.aussen();
        f.mache(l);
        if (::testing::Test::HasFatalFailure()) return;
        const std::set<std::string> inhalteVorher = inhalte(l.d);
        zvtest::messages().clear();
        if (!f.form.empty()) zvtest::messages().expect(zv::seams::MessageKind::Warning);
        std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(l.d);
        zv::files::removeLeftoversIn(l.d);
        zv::app::MeldeUnterbrocheneErsetzungen(saetze);

        EXPECT_EQ(inhalt(l.d / "a.csv"), f.a);
        EXPECT_EQ(inhalt(l.d / "b.csv"), f.b);
        EXPECT_EQ(inhalt(l.d / "c.csv"), f.c);
        EXPECT_EQ(l.aussen(), vorher);
        EXPECT_EQ(inhalt(l.d / "link"), "-> " + (l.tmp.path() / "elsewhere").string());
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(zvtest::messages().seen.size(), f.form.empty() ? 0u : 1u);
        if (!f.form.empty() && !zvtest::messages().seen.empty()) {
            EXPECT_EQ(zvtest::messages().seen[0].text, gesagt(l, f.form));
        }
        // A journal that was not trusted lost no content of the folder.
        for (const zv::files::InterruptedSet& s : saetze)
            if (!s.keptAside.empty()) EXPECT_EQ(inhalte(l.d), inhalteVorher);
        int versteckt = 0;
        for (const std::string& name : zvtest::namesIn(l.d)) versteckt += name[0] == '.';
        // A journal kept aside has the list of the files it leaves beside it.
        const int liste = f.form.find("aside") != std::string::npos ? 1 : 0;
        EXPECT_EQ(versteckt, f.versteckt + liste) << ::testing::PrintToString(zvtest::namesIn(l.d));
        // Said once: a second call finds nothing more to do.
        EXPECT_TRUE(zv::files::completeInterruptedSets(l.d).empty() || l.kind > 0);
    }
}

// Every database file the store names counts as one: no set has it as a member.
TEST(UnterbrocheneErsetzung, EveryDatabaseFileOfTheStoreCountsAsOne) {
    for (int t = 0; t < kTreiberTabAnzahl; ++t) {
        const std::string name = ToSQLiteDriverListe::GetDateiName(static_cast<enumTreiberTabelleGruppe>(t));
        if (name.empty() || name == ":memory:") continue;
        EXPECT_TRUE(zv::files::isDatabaseFileName(name)) << name;
        EXPECT_TRUE(zv::files::isDatabaseFileName(name + "-wal")) << name;
    }
    EXPECT_FALSE(zv::files::isDatabaseFileName("vo6prefix.csv"));
    EXPECT_FALSE(zv::files::isDatabaseFileName(".db"));
}

// Entries named like journals that are none (a FIFO, a link to nothing), whether or not
// their number's process runs, block no unpacking: they are kept aside and told once.
TEST(UnterbrocheneErsetzung, EntriesNamedLikeJournalsThatAreNoneBlockNoUnpacking) {
    Lage l;
    const zvtest::RunningChild laeuft;
    const fs::path fifo = l.d / zvtest::leftoverName("a.csv", std::to_string(laeuft.pid()), ".zvset", "3");
    const fs::path verweis = l.d / zvtest::leftoverName("b.csv", std::to_string(zvtest::endedProcess()), ".zvset", "4");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(l.d / "nirgends", verweis);
    // They claim no target, before any start or unpacking moved them aside.
    EXPECT_FALSE(zv::files::claimedByUnfinishedSet(l.d / "a.csv"));
    EXPECT_FALSE(zv::files::claimedByUnfinishedSet(l.d / "b.csv"));

    const zv::zip::Result r = entpacke(l);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(inhalt(l.d / "a.csv"), "A zip");
    EXPECT_EQ(inhalt(l.d / "b.csv"), "B zip");
    ASSERT_EQ(r.interrupted.size(), 2u);
    std::string text;
    for (const auto& s : r.interrupted) {
        EXPECT_EQ(zvtest::describe(s), "aside");
        text += std::string(text.empty() ? "" : "\n\n") + gesagt(l, "aside").substr(0, gesagt(l, "aside").find('\n')) +
                "\n" + zv::paths::fromFs(s.keptAside);
    }
    text += "\n\n" + std::string(kWasTun);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(r.interrupted[0].keptAside)) ||
                fs::is_fifo(fs::symlink_status(r.interrupted[1].keptAside)));
    zvtest::messages().expect(zv::seams::MessageKind::Warning, false, text);
    zv::app::MeldeUnterbrocheneErsetzungen(r.interrupted);
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_FALSE(fs::exists(fs::symlink_status(fifo)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(verweis)));

    // Told once: the next unpacking finds nothing more.
    EXPECT_TRUE(entpacke(l).interrupted.empty());
}

// Random bytes in the journal of a set killed half-way (before or between its renames,
// with hard links or moved previous contents, in any form of the journal): whatever the
// journal says, nothing outside its folder changes; a set completed leaves the pair both
// old or both new, and one whose journal was not trusted moved nothing and lost no
// content.
TEST(UnterbrocheneErsetzung, NoJournalLosesAMemberOrTouchesAFileOutsideItsFolder) {
    // The states a kill leaves: before or between the renames, with hard links or moved
    // previous contents, in either form of the journal.
    std::vector<std::unique_ptr<Lage>> vorlagen;
    for (int halt = 0; halt < 2; ++halt)
        for (bool bewegt : {false, true})
            for (bool frueher : {false, true}) {
                vorlagen.push_back(std::make_unique<Lage>());
                vorlagen.back()->halb(halt);
                if (bewegt) vorlagen.back()->ohneLinks();
                if (frueher) vorlagen.back()->frueheresFormat();
            }
    std::mt19937 zufall(20261215);
    const auto bis = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(zufall); };
    for (int eingabe = 0; eingabe < 200; ++eingabe) {
        SCOPED_TRACE(eingabe);
        Lage l;
        const std::map<std::string, std::string> vorher = l.aussen();
        l.wieVorlage(*vorlagen[bis(vorlagen.size() - 1)]);
        const std::string vorlage = l.text();
        std::string t = vorlage;
        for (std::size_t k = 1 + bis(2); k > 0; --k) {
            const char byte = static_cast<char>(bis(1) ? "0123456789 :\n.-abcdz/"[bis(21)] : bis(255));
            switch (bis(4)) {
            case 0: t.insert(bis(t.size()), 1, byte); break;
            case 1: if (!t.empty()) t.erase(bis(t.size() - 1), 1); break;
            case 2: t.resize(bis(t.size())); break;
            case 3: {
                std::string z(bis(40), ' ');
                for (char& c : z) c = static_cast<char>(bis(255));
                t.insert(bis(t.size()), z);
                break;
            }
            default: if (!t.empty()) t[bis(t.size() - 1)] = byte; break;
            }
        }
        l.setzeText(t);
        const std::string a0 = inhalt(l.d / "a.csv"), b0 = inhalt(l.d / "b.csv");
        const std::set<std::string> inhalteVorher = inhalte(l.d);
        const std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(l.d);
        zv::files::removeLeftoversIn(l.d);

        EXPECT_EQ(l.aussen(), vorher) << t;
        const std::string a = inhalt(l.d / "a.csv"), b = inhalt(l.d / "b.csv");
        // A journal with a sum that was changed cannot be trusted, whatever the code
        // reports; one of the first form (no sum) may be, where the change still fits.
        const bool nichtGetraut = (t != vorlage && vorlage.rfind("zvset 1 ", 0) != 0) ||
                                  std::any_of(saetze.begin(), saetze.end(), [](const auto& s) {
                                      return !s.keptAside.empty();
                                  });
        if (nichtGetraut) {
            EXPECT_EQ(a, a0) << t;
            EXPECT_EQ(b, b0) << t;
            EXPECT_EQ(inhalte(l.d), inhalteVorher) << t;
        } else {
            EXPECT_TRUE((a == "A alt" && b == "B alt") || (a == "A neu" && b == "B neu")) << a << " / " << b << "\n" << t;
        }
    }
}

namespace {

// Whether the file descriptor is open on a file whose name holds `teil`.
bool aufDatei(int fd, const std::string& teil) {
    char ziel[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), ziel, sizeof ziel - 1);
    return n > 0 && std::string(ziel, static_cast<std::size_t>(n)).find(teil) != std::string::npos;
}

// Whether the file descriptor is open on a set's journal.
bool aufJournal(int fd) { return aufDatei(fd, ".zvset-"); }

// Another copy of the program unpacking a.csv and b.csv into "d" from its own archive,
// in a process of its own (in a PID namespace of its own when asked, as its first
// process, or with a /proc that tells nothing). It can halt, as a stopped process would,
// before it writes its journal (after its check for other sets), at the rename number
// halt of its set, or before it locks the file named `sperre` (a leftover beside its
// targets: it does so while it sweeps them, under the folder's lock, before its journal
// exists), until it is told to go on, or killed.
class Kopie {
public:
    enum class Halt { Nie, Journal, Umbenennung, Sperre };
    struct Art {
        Halt halt = Halt::Nie;
        int umbenennung = 0;
        std::string sperre;
        bool eigenerPidRaum = false;
        bool leeresProc = false;
        bool nurStart = false; // only what a start does: completeInterruptedSets (ends with their number)
        std::chrono::milliseconds warten{300};
    };

    Kopie(const Lage& l, const std::string& a, const std::string& b, const Art& art) {
        static int nummer = 0;
        const fs::path archiv = l.tmp.path() / ("kopie" + std::to_string(nummer++) + ".zip");
        EXPECT_TRUE(zvtest::makeZip(archiv, {{"a.csv", a}, {"b.csv", b}}));
        int angehalten[2], weiter[2], arbeiter[2];
        if (::pipe(angehalten) != 0 || ::pipe(weiter) != 0 || ::pipe(arbeiter) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(angehalten[0]);
            ::close(weiter[1]);
            ::close(arbeiter[0]);
            if (art.leeresProc && (::unshare(CLONE_NEWNS) != 0 ||
                                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                                   ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0))
                ::_exit(kKeinRaum);
            if (art.eigenerPidRaum) {
                if (::unshare(CLONE_NEWPID) != 0) ::_exit(kKeinRaum);
                const pid_t erster = ::fork();
                if (erster > 0) {
                    // The first process of the namespace does the work; this one tells its
                    // number outside and ends with it.
                    (void)!::write(arbeiter[1], &erster, sizeof erster);
                    int status = 0;
                    ::waitpid(erster, &status, 0);
                    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : kGetoetet);
                }
                if (erster < 0) ::_exit(kKeinRaum);
            } else {
                const pid_t selbst = ::getpid();
                (void)!::write(arbeiter[1], &selbst, sizeof selbst);
            }
            const auto halte = [&] {
                char c = 'h';
                (void)!::write(angehalten[1], &c, 1);
                (void)!::read(weiter[0], &c, 1);
            };
            int umbenannt = 0;
            bool geschrieben = false;
            if (art.halt == Halt::Umbenennung)
                zv::files::setRenameFunction([&](const char* von, const char* nach) {
                    if (umbenannt++ == art.umbenennung) halte();
                    return ::rename(von, nach);
                });
            if (art.halt == Halt::Journal)
                zv::files::setWriteFunction([&](int fd, const char* p, std::size_t n) -> long {
                    if (!geschrieben && aufJournal(fd)) {
                        geschrieben = true;
                        halte();
                    }
                    return static_cast<long>(::write(fd, p, n));
                });
            bool gesperrt = false;
            if (art.halt == Halt::Sperre)
                zv::files::setFlockFunction([&](int fd, int op) {
                    if (!gesperrt && aufDatei(fd, art.sperre)) {
                        gesperrt = true;
                        halte();
                    }
                    return ::flock(fd, op);
                });
            if (art.nurStart) ::_exit(static_cast<int>(zv::files::completeInterruptedSets(l.d).size()));
            zv::zip::Hooks hooks;
            hooks.waitForOtherCopy = art.warten;
            const zv::zip::Result r =
                zv::zip::extractChecked(archiv, l.d, {{"a.csv", "a.csv", true}, {"b.csv", "b.csv", true}}, hooks);
            ::_exit(static_cast<int>(r.fault));
        }
        ::close(angehalten[1]);
        ::close(weiter[0]);
        ::close(arbeiter[1]);
        angehalten_ = angehalten[0];
        weiter_ = weiter[1];
        if (::read(arbeiter[0], &arbeiter_, sizeof arbeiter_) != static_cast<ssize_t>(sizeof arbeiter_)) arbeiter_ = 0;
        ::close(arbeiter[0]);
    }
    ~Kopie() {
        if (pid_ > 0 && status_ < 0) {
            toeten();
        }
        ::close(angehalten_);
        ::close(weiter_);
    }
    Kopie(const Kopie&) = delete;
    Kopie& operator=(const Kopie&) = delete;

    // Waits up to `bis` for the copy to halt where it was told to (by default the guard
    // against a hang: a copy that never halts there).
    bool haelt(std::chrono::milliseconds bis = zvtest::kHangGuard) {
        pollfd p{angehalten_, POLLIN, 0};
        char c = 0;
        return ::poll(&p, 1, static_cast<int>(bis.count())) == 1 && ::read(angehalten_, &c, 1) == 1;
    }
    void weiter() {
        const char c = 'w';
        (void)!::write(weiter_, &c, 1);
    }
    // Kills the working process; once this returns, it is gone.
    void toeten() {
        if (arbeiter_ > 0) ::kill(arbeiter_, SIGKILL);
        ::kill(pid_, SIGKILL);
        ende();
    }
    // The fault the copy's unpacking ended with (kGetoetet: killed, kKeinRaum: the
    // namespace could not be made). A copy that has not ended within the guard against a
    // hang (halted where nobody lets it go on) is killed and counts as killed, so that a
    // test fails where it would otherwise wait for ever.
    int ende() {
        if (status_ >= 0) return status_;
        int status = 0;
        const auto bis = std::chrono::steady_clock::now() + zvtest::kHangGuard;
        pid_t fertig = 0;
        while ((fertig = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < bis)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (fertig == 0) {
            if (arbeiter_ > 0) ::kill(arbeiter_, SIGKILL);
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            ADD_FAILURE() << "a copy did not end within the guard against a hang";
            return status_ = kGetoetet;
        }
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : kGetoetet;
        return status_;
    }
    static constexpr int kGetoetet = 200, kKeinRaum = 201;

private:
    pid_t pid_ = -1, arbeiter_ = 0;
    int angehalten_ = -1, weiter_ = -1, status_ = -1;
};

int fehler(zv::zip::Fault f) { return static_cast<int>(f); }

// The pair as one archive left it: "A" (A zip / B zip), "B" (A2 / B2), "alt", or what it is.
std::string paar(const Lage& l) {
    const std::string a = inhalt(l.d / "a.csv"), b = inhalt(l.d / "b.csv");
    if (a == "A zip" && b == "B zip") return "A";
    if (a == "A2" && b == "B2") return "B";
    if (a == "A alt" && b == "B alt") return "alt";
    return a + " / " + b;
}

} // namespace

// Two copies unpacking into one folder at the same moment, round after round, also where
// flock fails and record locks keep them apart: the pair always comes whole from one
// archive; a copy refused says that another copy replaces the file, and then the pair is
// the other's.
TEST(UnterbrocheneErsetzung, TwoCopiesUnpackingAtOnceLeaveThePairWhole) {
    for (int runde = 0; runde < 30; ++runde) {
        SCOPED_TRACE(runde);
        std::optional<zvtest::LocksFail> flockFehlt;
        if (runde >= 20) flockFehlt.emplace(runde % 2 ? ENOLCK : EOPNOTSUPP);
        Lage l;
        Kopie::Art art;
        art.warten = std::chrono::seconds(10);
        Kopie a(l, "A zip", "B zip", art), b(l, "A2", "B2", art);
        const int fa = a.ende(), fb = b.ende();
        EXPECT_TRUE(fa == fehler(zv::zip::Fault::None) || fa == fehler(zv::zip::Fault::BeingReplaced)) << fa;
        EXPECT_TRUE(fb == fehler(zv::zip::Fault::None) || fb == fehler(zv::zip::Fault::BeingReplaced)) << fb;
        const std::string p = paar(l);
        EXPECT_TRUE(p == "A" || p == "B") << p;
        if (fa != fehler(zv::zip::Fault::None)) EXPECT_EQ(p, "B");
        if (fb != fehler(zv::zip::Fault::None)) EXPECT_EQ(p, "A");
        EXPECT_EQ(zvtest::namesIn(l.d), (std::vector<std::string>{"a.csv", "b.csv", "link"}));
    }
}

// A copy stopped after its check for other sets, before its journal: a second copy that
// comes meanwhile waits for it, and goes on once the first is done (the pair then the
// second's, whole), or is refused with the true message when the first does not end in
// time (the pair the first's). A second copy that gets between the first's renames
// cannot happen: neither copy ever finds the pair half from each.
TEST(UnterbrocheneErsetzung, ACopyStoppedBetweenItsCheckAndItsCommitKeepsTheOtherOut) {
    for (const bool rechtzeitig : {true, false}) {
        SCOPED_TRACE(rechtzeitig ? "the first goes on while the second waits" : "the second stops waiting");
        Lage l;
        Kopie::Art erste;
        erste.halt = Kopie::Halt::Journal;
        Kopie a(l, "A zip", "B zip", erste);
        ASSERT_TRUE(a.haelt());
        Kopie::Art zweite;
        // Halted before its first rename, so that the pair is the first's until it goes on.
        zweite.halt = Kopie::Halt::Umbenennung;
        zweite.umbenennung = 0;
        // In time: it waits for the first however slowly the first goes on.
        zweite.warten = rechtzeitig ? std::chrono::milliseconds(zvtest::kHangGuard) : std::chrono::milliseconds(300);
        Kopie b(l, "A2", "B2", zweite);
        if (rechtzeitig) {
            // The second comes to no rename while the first holds the folder.
            EXPECT_FALSE(b.haelt(std::chrono::milliseconds(600)));
            a.weiter();
            EXPECT_EQ(a.ende(), fehler(zv::zip::Fault::None));
            EXPECT_EQ(paar(l), "A");
            ASSERT_TRUE(b.haelt());
            b.weiter();
            EXPECT_EQ(b.ende(), fehler(zv::zip::Fault::None));
            EXPECT_EQ(paar(l), "B");
        } else {
            // The first stays halted until the second has given up, however slowly the
            // second comes to the folder.
            EXPECT_EQ(b.ende(), fehler(zv::zip::Fault::BeingReplaced));
            EXPECT_EQ(paar(l), "alt");
            a.weiter();
            EXPECT_EQ(a.ende(), fehler(zv::zip::Fault::None));
            EXPECT_EQ(paar(l), "A");
        }
        EXPECT_EQ(zvtest::namesIn(l.d), (std::vector<std::string>{"a.csv", "b.csv", "link"}));
    }
}

// A copy halted after it holds the folder's lock and before its journal exists (while
// it sweeps what a killed copy left beside its targets): a second copy that comes
// meanwhile comes to no rename of its own until the first is done, then puts its own
// pair in place whole.
TEST(UnterbrocheneErsetzung, ACopyHoldingTheFolderBeforeItsJournalExistsKeepsTheOtherOut) {
    Lage l;
    const std::string rest = zvtest::leftoverName("a.csv", std::to_string(zvtest::endedProcess()), ".zvtmp", "77");
    l.tmp.write("d/" + rest, "rest");
    Kopie::Art erste;
    erste.halt = Kopie::Halt::Sperre;
    erste.sperre = rest;
    Kopie a(l, "A zip", "B zip", erste);
    ASSERT_TRUE(a.haelt());
    EXPECT_TRUE(l.journal().empty()) << "no journal yet";
    Kopie::Art zweite;
    zweite.halt = Kopie::Halt::Umbenennung;
    zweite.umbenennung = 0;
    zweite.warten = zvtest::kHangGuard;
    Kopie b(l, "A2", "B2", zweite);
    EXPECT_FALSE(b.haelt(std::chrono::milliseconds(600)));
    EXPECT_EQ(paar(l), "alt");
    a.weiter();
    EXPECT_EQ(a.ende(), fehler(zv::zip::Fault::None));
    EXPECT_EQ(paar(l), "A");
    ASSERT_TRUE(b.haelt());
    b.weiter();
    EXPECT_EQ(b.ende(), fehler(zv::zip::Fault::None));
    EXPECT_EQ(paar(l), "B");
    EXPECT_EQ(zvtest::namesIn(l.d), (std::vector<std::string>{"a.csv", "b.csv", "link"}));
}

// Where flock fails (ENOLCK: a network mount without its lock service; EOPNOTSUPP) but
// record locks work, with or without hard links: a copy halted at each point of its set
// keeps a second copy out and a start away from its set while it lives; killed there,
// the next start makes the pair whole (its new files that no set takes up stay, as a
// sweep whose flock fails cannot tell them from those of a writer that holds its flock
// alone, and go at a sweep whose flock works), and the next unpacking puts its own pair
// in place, with nothing left beside it.
TEST(UnterbrocheneErsetzung, WhereFlockFailsASetKilledAtEveryPointIsMadeWhole) {
    const struct {
        const char* was;
        Kopie::Halt halt;
        int umbenennung;
        bool ohneLinks;
    } punkte[] = {
        {"at its journal", Kopie::Halt::Journal, 0, false},
        {"before its first rename", Kopie::Halt::Umbenennung, 0, false},
        {"between its renames", Kopie::Halt::Umbenennung, 1, false},
        {"at its journal, no hard links", Kopie::Halt::Journal, 0, true},
        {"before a is moved aside", Kopie::Halt::Umbenennung, 0, true},
        {"a moved aside", Kopie::Halt::Umbenennung, 1, true},
        {"both moved aside", Kopie::Halt::Umbenennung, 2, true},
        {"between its renames, no hard links", Kopie::Halt::Umbenennung, 3, true},
    };
    for (const int flockFehler : {ENOLCK, EOPNOTSUPP})
        for (const auto& p : punkte) {
            SCOPED_TRACE(std::string(p.was) + ", flock fails with " + std::to_string(flockFehler));
            Lage l;
            std::optional<zvtest::LocksFail> flockFehlt;
            flockFehlt.emplace(flockFehler);
            std::optional<zvtest::LinksFail> keineLinks;
            if (p.ohneLinks) keineLinks.emplace();
            Kopie::Art schreiber;
            schreiber.halt = p.halt;
            schreiber.umbenennung = p.umbenennung;
            Kopie w(l, "A zip", "B zip", schreiber);
            ASSERT_TRUE(w.haelt());
            EXPECT_EQ(Kopie(l, "A2", "B2", Kopie::Art{}).ende(), fehler(zv::zip::Fault::BeingReplaced));
            Kopie::Art start;
            start.nurStart = true;
            EXPECT_EQ(Kopie(l, "A2", "B2", start).ende(), 0);
            w.toeten();

            const std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(l.d);
            zv::files::removeLeftoversIn(l.d);
            const std::string nachStart = paar(l);
            EXPECT_TRUE(nachStart == "A" || nachStart == "alt") << nachStart;
            for (const std::string& n : zvtest::hiddenNamesIn(l.d)) EXPECT_NE(n.find(".zvtmp-"), std::string::npos) << n;
            flockFehlt.reset();
            zv::files::removeLeftoversIn(l.d);
            flockFehlt.emplace(flockFehler);
            EXPECT_EQ(zvtest::namesIn(l.d), (std::vector<std::string>{"a.csv", "b.csv", "link"}));
            EXPECT_EQ(Kopie(l, "A2", "B2", Kopie::Art{}).ende(), fehler(zv::zip::Fault::None));
            EXPECT_EQ(paar(l), "B");
            EXPECT_EQ(zvtest::namesIn(l.d), (std::vector<std::string>{"a.csv", "b.csv", "link"}));
        }
}

// Where no lock of any kind can be taken, an update is refused with the true reason and
// what the user can do, and leaves nothing in the folder; a journal of an earlier form,
// whose writer is told without a lock, is finished there by its own rules, while one of
// the lock's form stays as it is.
TEST(UnterbrocheneErsetzung, WhereNoLockCanBeTakenTheUpdateIsRefusedWithTheTrueReason) {
    {
        zvtest::TempDir dir{true};
        dir.write("vo6prefix.csv", "DL alt\n");
        dir.write("vo6prefixs.csv", "4U alt\n");
        ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                    {{"vo6prefix.csv", "DL neu\n"}, {"vo6prefixs.csv", "4U neu\n"}}));
        const std::vector<std::string> vorher = zvtest::namesIn(dir.path());
        const zvtest::LocksFail keineSperre(ENOLCK, ENOLCK);
        zvtest::messages().clear();
        zvtest::messages().expect(zv::seams::MessageKind::Error);
        TUpdateCtrl ctrl(nullptr);
        TUpdateRec item;
        item.Localname = "vo6prefix-.zip";
        bool abbruch = false;
        EXPECT_FALSE(UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr));
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text,
                  "The folder is on a file system that cannot lock files, nothing was unpacked: " +
                      zv::paths::fromFs(fs::absolute(dir.path()).lexically_normal()) +
                      "\r\nPlease move the program's data folder to a local disk and try again.");
        EXPECT_EQ(dir.read("vo6prefix.csv"), "DL alt\n");
        EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U alt\n");
        EXPECT_EQ(zvtest::namesIn(dir.path()), vorher);
    }
    for (const bool frueher : {true, false}) {
        SCOPED_TRACE(frueher ? "a journal of the second form" : "a journal of the lock's form");
        Lage l;
        l.halb();
        if (frueher) l.zweiteForm();
        const zvtest::LocksFail keineSperre(ENOLCK, ENOLCK);
        const std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(l.d);
        zv::files::removeLeftoversIn(l.d);
        if (frueher) {
            ASSERT_EQ(saetze.size(), 1u);
            EXPECT_EQ(zvtest::describe(saetze[0]), "a.csv:finished b.csv:finished");
            // The file that carried the killed copy's lock of the folder stays where no
            // lock can tell it free; the next start that can lock removes it.
            std::vector<std::string> namen = zvtest::namesIn(l.d);
            std::erase(namen, ".zvsets");
            EXPECT_EQ(namen, (std::vector<std::string>{"a.csv", "b.csv", "link"}));
        } else {
            EXPECT_TRUE(saetze.empty());
            EXPECT_FALSE(l.journal().empty());
        }
    }
}

// Whether this machine lets a test process make what a copy below asks for: a PID
// namespace of its own, or (leeresProc) a mount namespace with an empty /proc. Both need
// the right to make namespaces, which a sandbox may withhold.
static bool RaumMoeglich(bool leeresProc) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        if (leeresProc) {
            const bool ok = ::unshare(CLONE_NEWNS) == 0 &&
                            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                            ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
            ::_exit(ok ? 0 : 1);
        }
        if (::unshare(CLONE_NEWPID) != 0) ::_exit(1);
        const pid_t erster = ::fork();
        if (erster == 0) ::_exit(0);
        int status = 0;
        ::_exit(erster > 0 && ::waitpid(erster, &status, 0) == erster && WIFEXITED(status) ? 0 : 1);
    }
    int status = 0;
    return kind > 0 && ::waitpid(kind, &status, 0) == kind && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A writer halted between its renames, in the same PID namespace as the copy that looks
// at its set or in another (where both may be the namespace's first process, of the same
// number): while it lives its set is its own, neither finished by a start nor replaced
// by an unpacking; once it goes on, it finishes its set and says so; once it is killed,
// the next unpacking finishes its set and then puts its own pair in place. A start there
// leaves a live set alone.
TEST(UnterbrocheneErsetzung, AWriterInAnyPidNamespaceIsKnownByItsLock) {
    const bool raeume = RaumMoeglich(false);
    for (const bool schreiberRaum : {false, true})
        for (const bool pruefRaum : {false, true})
            for (const bool getoetet : {false, true}) {
                if ((schreiberRaum || pruefRaum) && !raeume) continue;
                SCOPED_TRACE(std::string(schreiberRaum ? "writer in a namespace of its own" : "writer here") + ", " +
                             (pruefRaum ? "checker in a namespace of its own" : "checker here") + ", " +
                             (getoetet ? "killed" : "goes on"));
                Lage l;
                Kopie::Art schreiber;
                schreiber.halt = Kopie::Halt::Umbenennung;
                schreiber.umbenennung = 1;
                schreiber.eigenerPidRaum = schreiberRaum;
                Kopie w(l, "A zip", "B zip", schreiber);
                if (!w.haelt()) {
                    ASSERT_NE(w.ende(), Kopie::kKeinRaum) << "no PID namespace can be made here";
                    FAIL() << "the writer did not come to its rename";
                }
                ASSERT_EQ(inhalt(l.d / "a.csv"), "A zip");
                ASSERT_EQ(inhalt(l.d / "b.csv"), "B alt");
                Kopie::Art pruefer;
                pruefer.eigenerPidRaum = pruefRaum;
                Kopie p(l, "A2", "B2", pruefer);
                ASSERT_NE(p.ende(), Kopie::kKeinRaum) << "no PID namespace can be made here";
                EXPECT_EQ(p.ende(), fehler(zv::zip::Fault::BeingReplaced));
                Kopie::Art start = pruefer;
                start.nurStart = true;
                EXPECT_EQ(Kopie(l, "A2", "B2", start).ende(), 0);
                EXPECT_EQ(inhalt(l.d / "b.csv"), "B alt");
                if (!getoetet) {
                    w.weiter();
                    EXPECT_EQ(w.ende(), fehler(zv::zip::Fault::None));
                    EXPECT_EQ(paar(l), "A");
                    continue;
                }
                w.toeten();
                Kopie danach(l, "A2", "B2", pruefer);
                EXPECT_EQ(danach.ende(), fehler(zv::zip::Fault::None));
                EXPECT_EQ(paar(l), "B");
                EXPECT_EQ(zvtest::namesIn(l.d), (std::vector<std::string>{"a.csv", "b.csv", "link"}));
            }
    if (!raeume) GTEST_SKIP() << "no PID namespace can be made here: only the cases in this namespace ran";
}

// A set killed at each of its renames, its writer's number then another running
// process's, and a start or an unpacking where /proc tells nothing (a hardened or
// sandboxed system): the set is finished all the same, and the unpacking goes on.
TEST(UnterbrocheneErsetzung, ASetIsFinishedWhereProcTellsNothing) {
    if (!RaumMoeglich(true)) GTEST_SKIP() << "no empty /proc can be mounted here";
    const zvtest::RunningChild andererProzess;
    for (int halt = 0; halt < 2; ++halt) {
        SCOPED_TRACE(halt);
        Lage l;
        l.halb(halt);
        l.nummer(andererProzess.pid());
        Kopie::Art art;
        art.leeresProc = true;
        Kopie k(l, "A2", "B2", art);
        ASSERT_NE(k.ende(), Kopie::kKeinRaum) << "no empty /proc can be mounted here";
        EXPECT_EQ(k.ende(), fehler(zv::zip::Fault::None));
        EXPECT_EQ(paar(l), "B");
        EXPECT_EQ(zvtest::namesIn(l.d), (std::vector<std::string>{"a.csv", "b.csv", "link"}));
    }
}

// An unpacking whose second target cannot be put in place gives the first its previous
// content back, and the message says nothing was unpacked, naming the file that could
// not be replaced with the system's reason (the archive is fine). Where that put-back fails
// too, the one message says so and which file holds what: the first keeps the new
// content, its previous content lies beside it; nothing says that nothing was unpacked.
// The next unpacking then makes the pair whole first and unpacks as any other.
TEST(UnterbrocheneErsetzung, AnUnpackingThatCannotBePutBackIsToldAsItIs) {
    const struct {
        const char* was;
        std::set<int> fehlschlag; // the renames that fail (0: the first target in place)
        const char* haupt;        // vo6prefix.csv afterwards
    } faelle[] = {
        {"put back", {1}, "DL alt\n"},
        {"not put back", {1, 2}, "DL neu\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        zvtest::TempDir dir{true};
        dir.write("vo6prefix.csv", "DL alt\n");
        dir.write("vo6prefixs.csv", "4U alt\n");
        ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                    {{"vo6prefix.csv", "DL neu\n"}, {"vo6prefixs.csv", "4U neu\n"}}));
        int umbenannt = 0;
        zv::files::setRenameFunction([&](const char* von, const char* nach) {
            if (f.fehlschlag.count(umbenannt++) != 0) {
                errno = EIO;
                return -1;
            }
            return ::rename(von, nach);
        });
        zvtest::messages().clear();
        zvtest::messages().expect(zv::seams::MessageKind::Error);
        TUpdateCtrl ctrl(nullptr);
        TUpdateRec item;
        item.Localname = "vo6prefix-.zip";
        bool abbruch = false;
        EXPECT_FALSE(UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr));
        zv::files::setRenameFunction(nullptr);

        EXPECT_EQ(dir.read("vo6prefix.csv"), f.haupt);
        EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U alt\n");
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        const fs::path vorig = zvtest::fileBeginning(dir.path(), ".vo6prefix.csv.zvold-");
        const auto voll = [](const fs::path& p) { return zv::paths::fromFs(fs::absolute(p).lexically_normal()); };
        if (f.fehlschlag.size() == 1) {
            EXPECT_TRUE(vorig.empty());
            EXPECT_EQ(zvtest::messages().seen[0].text,
                      "A file the archive is to replace could not be replaced, nothing was unpacked: " +
                          voll(dir.path() / "vo6prefixs.csv") + " (Input/output error)");
        } else {
            ASSERT_FALSE(vorig.empty());
            EXPECT_EQ(inhalt(vorig), "DL alt\n");
            EXPECT_EQ(zvtest::messages().seen[0].text,
                      "A file the archive is to replace could not be replaced: " + voll(dir.path() / "vo6prefixs.csv") +
                          " (Input/output error)\n\nThese files of an interrupted replacement were left as they are; "
                          "please check them:\n" +
                          voll(dir.path() / "vo6prefix.csv") + "\n  previous content in: " + voll(vorig));
        }

        // What the user does next: the same update again.
        zvtest::messages().clear();
        if (f.fehlschlag.size() > 1) zvtest::messages().expect(zv::seams::MessageKind::Warning);
        EXPECT_TRUE(UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr));
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(dir.read("vo6prefix.csv"), "DL neu\n");
        EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U neu\n");
        const std::vector<std::string> rest = zvtest::hiddenNamesIn(dir.path());
        EXPECT_TRUE(rest.empty()) << ::testing::PrintToString(rest);
    }
}

// Targets of a set killed before its renames that are no files now (a folder, a FIFO)
// are told as what they are, with where their previous content lies, once at the start
// that finishes the set and again at every later start while the previous content is
// there; a target whose name holds a line break is told as one name.
TEST(UnterbrocheneErsetzung, ATargetIsToldAsWhatItIsByOneName) {
    Lage l;
    const std::string zeilenbruch = "x\ny.csv";
    l.tmp.write("d/" + zeilenbruch, "X alt");
    ASSERT_TRUE(zvtest::killedSetReplacement(
        {{l.d / "a.csv", "A neu"}, {l.d / "b.csv", "B neu"}, {l.d / zeilenbruch, "X neu"}}, 0));
    const fs::path altA = zvtest::fileBeginning(l.d, ".a.csv.zvold-"), altB = zvtest::fileBeginning(l.d, ".b.csv.zvold-");
    ASSERT_FALSE(altA.empty());
    ASSERT_FALSE(altB.empty());
    fs::remove(l.d / "a.csv");
    fs::create_directory(l.d / "a.csv");
    fs::remove(l.d / "b.csv");
    ASSERT_EQ(::mkfifo((l.d / "b.csv").c_str(), 0600), 0);

    // A start: the sets, then what killed replacements left beside the targets.
    const auto start = [&l] {
        std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(l.d);
        saetze.push_back(zv::files::removeLeftoversIn(l.d));
        return saetze;
    };
    const std::vector<zv::files::InterruptedSet> saetze = start();
    ASSERT_EQ(saetze.size(), 2u);
    EXPECT_EQ(zvtest::describe(saetze[0]), "a.csv:no file(old) b.csv:no file(old) x\ny.csv:finished");
    EXPECT_EQ(zvtest::describe(saetze[1]), "a.csv:no file(old) b.csv:no file(old)");
    EXPECT_EQ(inhalt(l.d / "a.csv"), "(folder)");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(l.d / "b.csv")));
    EXPECT_EQ(inhalt(l.d / zeilenbruch), "X neu");
    EXPECT_EQ(inhalt(altA), "A alt");
    EXPECT_EQ(inhalt(altB), "B alt");

    const auto voll = [&](const std::string& name) { return zv::paths::fromFs(l.d / name); };
    std::string einName = voll(zeilenbruch);
    std::replace(einName.begin(), einName.end(), '\n', '?');
    zvtest::messages().clear();
    zvtest::messages().expect(zv::seams::MessageKind::Warning);
    zv::app::MeldeUnterbrocheneErsetzungen(saetze);
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    const std::string keineDatei =
        "These names of an interrupted replacement no longer hold a file; they were left as they are:\n" +
        voll("a.csv") + " (a folder)\n  previous content in: " + zv::paths::fromFs(altA) + "\n" + voll("b.csv") +
        " (a FIFO)\n  previous content in: " + zv::paths::fromFs(altB);
    EXPECT_EQ(zvtest::messages().seen[0].text,
              "An interrupted replacement of files was finished; these files hold their new content:\n" + einName +
                  "\n\n" + keineDatei);
    // The set is said once: a second call finds nothing more to do. The previous contents
    // left beside what is no file are told at every start while they are there.
    EXPECT_TRUE(zv::files::completeInterruptedSets(l.d).empty());
    for (int spaeter = 0; spaeter < 2; ++spaeter) {
        zvtest::messages().clear();
        zvtest::messages().expect(zv::seams::MessageKind::Warning);
        zv::app::MeldeUnterbrocheneErsetzungen(start());
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text, keineDatei);
        EXPECT_EQ(inhalt(altA), "A alt");
        EXPECT_EQ(inhalt(altB), "B alt");
    }
}

namespace {

// The users of the folder and of a journal written under another user (no names needed).
constexpr uid_t kOrdnerBenutzer = 61000, kAndererBenutzer = 61001;

// The two prefix files of another user, writable for all, in dir. False where root may
// not give a file to another user here.
bool fremdePrefixDateien(zvtest::TempDir& dir) {
    dir.write("vo6prefix.csv", "DL alt\n");
    dir.write("vo6prefixs.csv", "4U alt\n");
    for (const char* n : {"vo6prefix.csv", "vo6prefixs.csv"}) {
        if (::chown((dir.path() / n).c_str(), kAndererBenutzer, kAndererBenutzer) != 0) return false;
        fs::permissions(dir.path() / n, fs::perms(0666));
    }
    return true;
}

// What the user can do about a journal that cannot be read, and about a set whose other
// files cannot be read.
constexpr const char* kProtokollWasTun =
    "Start the program as the user who owns the journal, or give the user who runs the program permission to read "
    "and write the journal and to read the files of its replacement (the files it replaces, and the files beside them "
    "whose names begin with a dot and one of their names), and start the program again: the replacement is then "
    "finished or undone. Delete the journal only if you are sure that no copy of the program runs under another user "
    "and you have checked the files of its folder: the replacement is then neither finished nor undone.";
constexpr const char* kDateienWasTun =
    "Start the program as the user who owns these files, or give the user who runs the program permission to read "
    "them, and start the program again: the replacement is then finished or undone.";

} // namespace

// A set killed between its renames whose journal the user cannot open (mode 0600 and
// another user's, as under another user's umask 077, or mode 000): the start tells it by
// name with its reason and what to do, the update refuses with that reason, nothing of
// the set is moved or removed and no pair is put in; once the journal can be read, the
// next start finishes the set and the update goes on. Where the tests run as root, the
// starts and updates run as the folder's user (root reads any file: the process's
// effective user is switched, as only root may); elsewhere a journal of another user
// cannot be made, and only mode 000 is tried.
TEST(UnterbrocheneErsetzung, AJournalThatCannotBeReadClaimsItsFolderUntilItCanBeRead) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* was;
        bool andererBenutzer;
    } faelle[] = {{"mode 0600, another user's", true}, {"mode 000", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        if (f.andererBenutzer && !root) continue;
        zvtest::TempDir dir{true};
        dir.write("vo6prefix.csv", "DL alt\n");
        dir.write("vo6prefixs.csv", "4U alt\n");
        ASSERT_TRUE(zvtest::killedSetReplacement(
            {{dir.path() / "vo6prefix.csv", "DL neu\n"}, {dir.path() / "vo6prefixs.csv", "4U neu\n"}}, 1));
        ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                    {{"vo6prefix.csv", "DL zip\n"}, {"vo6prefixs.csv", "4U zip\n"}}));
        const fs::path journal = zvtest::fileBeginning(dir.path(), ".vo6prefix.csv.zvset-");
        ASSERT_FALSE(journal.empty());
        if (root) {
            // A sandbox may map no other user into this process's user namespace.
            if (::chown(dir.path().c_str(), kOrdnerBenutzer, kOrdnerBenutzer) != 0)
                GTEST_SKIP() << "root may not give a file to another user here";
            for (const std::string& name : zvtest::namesIn(dir.path()))
                ASSERT_EQ(::lchown((dir.path() / name).c_str(), kOrdnerBenutzer, kOrdnerBenutzer), 0);
        }
        if (f.andererBenutzer) {
            ASSERT_EQ(::chown(journal.c_str(), kAndererBenutzer, kAndererBenutzer), 0);
        }
        fs::permissions(journal, f.andererBenutzer ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
        // The file that carried the killed copy's lock of the folder goes with the start.
        std::vector<std::string> namen = zvtest::namesIn(dir.path());
        std::erase(namen, ".zvsets");
        const auto unveraendert = [&] {
            EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
            EXPECT_EQ(dir.read("vo6prefix.csv"), "DL neu\n");
            EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U alt\n");
            EXPECT_EQ(inhalt(zvtest::fileBeginning(dir.path(), ".vo6prefixs.csv.zvtmp-")), "4U neu\n");
            EXPECT_EQ(inhalt(zvtest::fileBeginning(dir.path(), ".vo6prefix.csv.zvold-")), "DL alt\n");
        };
        const std::string genannt = zv::paths::fromFs(journal) + " (permission denied)";
        const std::string wasTun = kProtokollWasTun;
        TUpdateCtrl ctrl(nullptr);
        TUpdateRec item;
        item.Localname = "vo6prefix-.zip";
        bool abbruch = false;
        {
            const zvtest::AsUser als(kOrdnerBenutzer);
            if (!als.ok()) GTEST_SKIP() << "root may not act as another user here";
            // The start: told once, by name, with its reason and what to do.
            zvtest::messages().clear();
            zvtest::messages().expect(zv::seams::MessageKind::Warning);
            const std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(dir.path());
            zv::files::removeLeftoversIn(dir.path());
            zv::app::MeldeUnterbrocheneErsetzungen(saetze);
            ASSERT_EQ(zvtest::messages().seen.size(), 1u);
            EXPECT_EQ(zvtest::messages().seen[0].text,
                      "A journal of an interrupted replacement of files cannot be read; until it can be read, no file "
                      "of its folder is replaced and nothing is moved or removed on its word:\n" +
                          genannt + "\n\n" + wasTun);
            unveraendert();
            // It claims every target of its folder.
            EXPECT_TRUE(zv::files::claimedByUnfinishedSet(dir.path() / "vo6prefixs.csv"));
            EXPECT_TRUE(zv::files::claimedByUnfinishedSet(dir.path() / "other.csv"));

            // The update: refused with the true reason, told once; no pair is put in.
            zvtest::messages().clear();
            zvtest::messages().expect(zv::seams::MessageKind::Error);
            EXPECT_FALSE(UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr));
            ASSERT_EQ(zvtest::messages().seen.size(), 1u);
            EXPECT_EQ(zvtest::messages().seen[0].text,
                      "A journal of an interrupted replacement of files in this folder cannot be read, nothing was "
                      "unpacked: " +
                          genannt + "\r\n" + wasTun);
            unveraendert();
        }

        // The journal made readable again: the next start finishes the set, the update
        // goes on.
        if (root) {
            ASSERT_EQ(::chown(journal.c_str(), kOrdnerBenutzer, kOrdnerBenutzer), 0);
        }
        fs::permissions(journal, fs::perms::owner_read | fs::perms::owner_write);
        const zvtest::AsUser als(kOrdnerBenutzer);
        zvtest::messages().clear();
        const std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(dir.path());
        zv::files::removeLeftoversIn(dir.path());
        ASSERT_EQ(saetze.size(), 1u);
        EXPECT_EQ(zvtest::describe(saetze[0]), "vo6prefix.csv:finished vo6prefixs.csv:finished");
        EXPECT_EQ(dir.read("vo6prefix.csv"), "DL neu\n");
        EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U neu\n");
        EXPECT_TRUE(UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr));
        EXPECT_TRUE(zvtest::messages().seen.empty());
        EXPECT_EQ(dir.read("vo6prefix.csv"), "DL zip\n");
        EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U zip\n");
        const std::vector<std::string> rest = zvtest::hiddenNamesIn(dir.path());
        EXPECT_TRUE(rest.empty()) << ::testing::PrintToString(rest);
    }
}

namespace {

// A folder of the program's prefix files, the folder's user's where the tests run as
// root (see above). False where root may not give a file to another user here.
bool OrdnerDesBenutzers(const zvtest::TempDir& dir) {
    if (::geteuid() != 0) return true;
    if (::chown(dir.path().c_str(), kOrdnerBenutzer, kOrdnerBenutzer) != 0) return false;
    for (const std::string& name : zvtest::namesIn(dir.path()))
        if (::lchown((dir.path() / name).c_str(), kOrdnerBenutzer, kOrdnerBenutzer) != 0) return false;
    return true;
}

// The file made one the folder's user cannot read: another user's of mode 0600 where the
// tests run as root (as under that user's umask 077), of mode 000 elsewhere.
void Unlesbar(const fs::path& p) {
    if (::geteuid() == 0) {
        ASSERT_EQ(::lchown(p.c_str(), kAndererBenutzer, kAndererBenutzer), 0);
    }
    fs::permissions(p, ::geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
}

std::string voll(const fs::path& p) { return zv::paths::fromFs(fs::absolute(p).lexically_normal()); }

} // namespace

// A set killed between its renames by another user whose umask kept its files to itself
// (its targets, kept contents and new file of mode 0600), whose journal the user made
// readable as the start's advice said: the start tells the set as what it is, which files
// cannot be read, why and what to do, at every start while they cannot be read; the
// journal is not taken for untrusted (nothing is kept aside, moved or removed), and the
// set's targets stay claimed: the update refuses with the true reason and puts no pair
// in. Once the files can be read, the next start finishes the set and the update goes on.
TEST(UnterbrocheneErsetzung, ASetWhoseFilesCannotBeReadWaitsWholeUntilAStartCanReadThem) {
    zvtest::TempDir dir{true};
    dir.write("vo6prefix.csv", "DL alt\n");
    dir.write("vo6prefixs.csv", "4U alt\n");
    fs::permissions(dir.path() / "vo6prefix.csv", fs::perms(0600));
    fs::permissions(dir.path() / "vo6prefixs.csv", fs::perms(0600));
    ASSERT_TRUE(zvtest::killedSetReplacement(
        {{dir.path() / "vo6prefix.csv", "DL neu\n"}, {dir.path() / "vo6prefixs.csv", "4U neu\n"}}, 1));
    ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                {{"vo6prefix.csv", "DL zip\n"}, {"vo6prefixs.csv", "4U zip\n"}}));
    const fs::path journal = zvtest::fileBeginning(dir.path(), ".vo6prefix.csv.zvset-");
    ASSERT_FALSE(journal.empty());
    if (!OrdnerDesBenutzers(dir)) GTEST_SKIP() << "root may not give a file to another user here";
    // The files of the set, as the message names them: by name, each once.
    std::vector<fs::path> dateien;
    for (const std::string& n : zvtest::namesIn(dir.path()))
        if (n.find(".zvold-") != std::string::npos || n.find(".zvtmp-") != std::string::npos ||
            n == "vo6prefix.csv" || n == "vo6prefixs.csv")
            dateien.push_back(dir.path() / n);
    ASSERT_EQ(dateien.size(), 5u) << ::testing::PrintToString(zvtest::namesIn(dir.path()));
    for (const fs::path& p : dateien) Unlesbar(p);
    // The lock file a killed copy left goes with the first sweep.
    std::vector<std::string> namen = zvtest::namesIn(dir.path());
    std::erase(namen, ".zvsets");

    std::string nichtLesbar;
    for (const fs::path& p : dateien) nichtLesbar += "\n" + voll(p) + " (permission denied)";
    const std::string gesagt =
        "An interrupted replacement of these files can be finished or undone only once all its files can be read; "
        "until then none of them is replaced and nothing is moved or removed:\n" +
        voll(dir.path() / "vo6prefix.csv") + "\n" + voll(dir.path() / "vo6prefixs.csv") +
        "\n\nThese files of the replacement cannot be read:" + nichtLesbar + "\n\n" + kDateienWasTun;
    TUpdateCtrl ctrl(nullptr);
    TUpdateRec item;
    item.Localname = "vo6prefix-.zip";
    bool abbruch = false;
    {
        const zvtest::AsUser als(kOrdnerBenutzer);
        if (!als.ok()) GTEST_SKIP() << "root may not act as another user here";
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            zvtest::messages().clear();
            zvtest::messages().expect(zv::seams::MessageKind::Warning);
            std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(dir.path());
            saetze.push_back(zv::files::removeLeftoversIn(dir.path()));
            ASSERT_EQ(saetze.size(), 2u);
            EXPECT_EQ(zvtest::describe(saetze[0]).substr(0, 46), "vo6prefix.csv:waiting vo6prefixs.csv:waiting c");
            EXPECT_EQ(saetze[0].filesCannotRead.size(), 5u);
            EXPECT_TRUE(saetze[1].members.empty());
            zv::app::MeldeUnterbrocheneErsetzungen(saetze);
            ASSERT_EQ(zvtest::messages().seen.size(), 1u);
            EXPECT_EQ(zvtest::messages().seen[0].text, gesagt);
            EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
        }
        // Its targets stay claimed, and only they.
        EXPECT_TRUE(zv::files::claimedByUnfinishedSet(dir.path() / "vo6prefix.csv"));
        EXPECT_TRUE(zv::files::claimedByUnfinishedSet(dir.path() / "vo6prefixs.csv"));
        EXPECT_FALSE(zv::files::claimedByUnfinishedSet(dir.path() / "other.csv"));

        // The update: refused with the true reason, told once; no pair is put in.
        zvtest::messages().clear();
        zvtest::messages().expect(zv::seams::MessageKind::Error);
        EXPECT_FALSE(UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr));
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text,
                  "An interrupted replacement of files in this folder waits until all its files can be read, nothing "
                  "was unpacked; these files of the replacement cannot be read:" +
                      nichtLesbar + "\r\n" + kDateienWasTun);
        EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
    }

    // The files made readable: the next start finishes the set, the update goes on.
    for (const fs::path& p : dateien) fs::permissions(p, fs::perms(0644));
    const zvtest::AsUser als(kOrdnerBenutzer);
    zvtest::messages().clear();
    const std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(dir.path());
    ASSERT_EQ(saetze.size(), 1u);
    EXPECT_EQ(zvtest::describe(saetze[0]), "vo6prefix.csv:finished vo6prefixs.csv:finished");
    EXPECT_EQ(dir.read("vo6prefix.csv"), "DL neu\n");
    EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U neu\n");
    EXPECT_TRUE(UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr));
    EXPECT_TRUE(zvtest::messages().seen.empty());
    EXPECT_EQ(dir.read("vo6prefix.csv"), "DL zip\n");
    EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U zip\n");
    const std::vector<std::string> rest = zvtest::hiddenNamesIn(dir.path());
    EXPECT_TRUE(rest.empty()) << ::testing::PrintToString(rest);
}

// A journal an earlier version kept aside (with the list of the files it left) where it
// could read the journal but not the set's files: a start that can read every file takes
// it up and finishes the set. One that proves less stays aside, told as before: a cut
// journal, one of the first form (no sums), one whose set cannot go one way whole (a
// target replaced since, every new and previous content of a member gone).
TEST(UnterbrocheneErsetzung, AJournalKeptAsideWhereItsFilesCouldNotBeReadIsTakenUpByAStartThatCanReadThem) {
    const struct {
        const char* was;
        std::function<void(Lage&)> mache;
        bool aufgenommen;
    } faelle[] = {
        {"whole", [](Lage&) {}, true},
        {"whole, its list gone", [](Lage&) {}, true},
        {"cut", [](Lage& l) { fs::resize_file(l.journal(), fs::file_size(l.journal()) - 3); }, false},
        {"first form", [](Lage& l) { l.frueheresFormat(); }, false},
        {"a target replaced since",
         [](Lage& l) {
             l.schreibe(l.d / "anders", "A anders");
             fs::rename(l.d / "anders", l.d / "a.csv");
         },
         false},
        {"a member's contents gone",
         [](Lage& l) {
             fs::remove(zvtest::fileBeginning(l.d, ".b.csv.zvtmp-"));
             fs::remove(zvtest::fileBeginning(l.d, ".a.csv.zvold-"));
         },
         false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Lage l;
        l.halb();
        f.mache(l);
        // As the earlier version kept it aside: the list of the set's files first, then
        // the journal under its kept-aside name.
        const std::string name = l.journal().filename().string();
        const std::string beiseite = ".a.csv.zvbad" + name.substr(name.find(".zvset") + 6);
        std::string liste;
        for (const std::string& n : zvtest::namesIn(l.d))
            if (n.find(".zvold-") != std::string::npos || n.find(".zvtmp-") != std::string::npos)
                liste += std::string(n.find(".zvold-") != std::string::npos ? "o" : "n") + " " + ::n(n.substr(1, 5)) +
                         " " + ::n(n) + "\n";
        if (std::string(f.was) != "whole, its list gone") l.schreibe(l.d / (beiseite + ".zvleft"), liste);
        fs::rename(l.journal(), l.d / beiseite);
        std::vector<std::string> vorher = zvtest::namesIn(l.d);
        std::erase(vorher, ".zvsets"); // the lock file a killed copy left goes with the first sweep

        const std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(l.d);
        if (!f.aufgenommen) {
            EXPECT_TRUE(saetze.empty());
            EXPECT_EQ(zvtest::namesIn(l.d), vorher);
            ASSERT_EQ(zv::files::keptAsideSets(l.d).size(), 1u);
            continue;
        }
        ASSERT_EQ(saetze.size(), 1u);
        EXPECT_EQ(zvtest::describe(saetze[0]), "a.csv:finished b.csv:finished");
        EXPECT_TRUE(saetze[0].worthTelling()) << "the user learnt of it as kept aside";
        EXPECT_EQ(paar(l), "A neu / B neu");
        EXPECT_TRUE(zv::files::keptAsideSets(l.d).empty());
        EXPECT_EQ(zvtest::namesIn(l.d), (std::vector<std::string>{"a.csv", "b.csv", "link"}));
    }
}

// An update over a target the user cannot read (another user's file of mode 0600, or of
// mode 000): the archive is whole and nothing failed to be written; the refusal says
// which file cannot be read, why, and what to do. Nothing changes; once the file can be
// read, the update goes on.
TEST(UnterbrocheneErsetzung, AnUpdateOverATargetThatCannotBeReadSaysSoByName) {
    zvtest::TempDir dir{true};
    dir.write("vo6prefix.csv", "DL alt\n");
    dir.write("vo6prefixs.csv", "4U alt\n");
    ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                {{"vo6prefix.csv", "DL zip\n"}, {"vo6prefixs.csv", "4U zip\n"}}));
    if (!OrdnerDesBenutzers(dir)) GTEST_SKIP() << "root may not give a file to another user here";
    Unlesbar(dir.path() / "vo6prefixs.csv");
    const std::vector<std::string> namen = zvtest::namesIn(dir.path());
    TUpdateCtrl ctrl(nullptr);
    TUpdateRec item;
    item.Localname = "vo6prefix-.zip";
    bool abbruch = false;
    {
        const zvtest::AsUser als(kOrdnerBenutzer);
        if (!als.ok()) GTEST_SKIP() << "root may not act as another user here";
        const zv::zip::Result r = zv::zip::extractChecked(
            dir.path() / "vo6prefix-.zip", dir.path(),
            {{"vo6prefix.csv", "vo6prefix.csv", true}, {"vo6prefixs.csv", "vo6prefixs.csv", false}});
        EXPECT_EQ(fehler(r.fault), fehler(zv::zip::Fault::TargetUnreadable));
        EXPECT_EQ(r.member, "vo6prefixs.csv");
        EXPECT_EQ(r.error, EACCES);
        zvtest::messages().clear();
        zvtest::messages().expect(zv::seams::MessageKind::Error);
        EXPECT_FALSE(UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr));
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text,
                  "A file the archive is to replace cannot be read, nothing was unpacked: " +
                      voll(dir.path() / "vo6prefixs.csv") +
                      " (permission denied)\r\nGive the user who runs the program permission to read this file, or "
                      "start the program as the user who owns it, and try again.");
        EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
        EXPECT_EQ(dir.read("vo6prefix.csv"), "DL alt\n");
    }
    fs::permissions(dir.path() / "vo6prefixs.csv", fs::perms(0644));
    EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U alt\n");
    const zvtest::AsUser als(kOrdnerBenutzer);
    zvtest::messages().clear();
    EXPECT_TRUE(UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr));
    EXPECT_TRUE(zvtest::messages().seen.empty());
    EXPECT_EQ(dir.read("vo6prefix.csv"), "DL zip\n");
    EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U zip\n");
}

// An update in a folder open to all where only owners may replace files (mode 1777, as
// /tmp), over files of another user that are writable for all: refused before anything
// is made, naming the file and why, at every attempt; nothing is left beside the targets
// and the next start tells nothing. Second names of those files that an earlier copy of
// this user left there (with its journal) are told with why at the start, once in its
// message, and the start says nothing was undone; the next update tells them too and
// adds none. The owner's
// update goes through and takes them away.
TEST(UnterbrocheneErsetzung, AnUpdateOverAnotherUsersFilesInASharedFolderSaysWhyAndLeavesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file is made only as root";
    zvtest::TempDir dir{true};
    if (!fremdePrefixDateien(dir)) GTEST_SKIP() << "root may not give a file to another user here";
    ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                {{"vo6prefix.csv", "DL zip\n"}, {"vo6prefixs.csv", "4U zip\n"}}));
    fs::permissions(dir.path(), fs::perms(01777));
    TUpdateCtrl ctrl(nullptr);
    TUpdateRec item;
    item.Localname = "vo6prefix-.zip";
    bool abbruch = false;
    const std::string fremd = " (belongs to another user in a folder where only owners may replace files)";
    // `zuvor`: what the update tells before (second names it cannot remove), if anything.
    const auto abgewiesen = [&](const std::string& zuvor) {
        const std::vector<std::string> namen = zvtest::namesIn(dir.path());
        zvtest::messages().clear();
        if (!zuvor.empty()) zvtest::messages().expect(zv::seams::MessageKind::Warning);
        zvtest::messages().expect(zv::seams::MessageKind::Error);
        EXPECT_FALSE(UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr));
        ASSERT_EQ(zvtest::messages().seen.size(), zuvor.empty() ? 1u : 2u);
        if (!zuvor.empty()) EXPECT_EQ(zvtest::messages().seen[0].text, zuvor);
        EXPECT_EQ(zvtest::messages().seen.back().text,
                  "A file the archive is to replace cannot be replaced by this user, nothing was unpacked: " +
                      voll(dir.path() / "vo6prefix.csv") + fremd +
                      "\r\nUnpack the update as the user who owns the file, or ask that user to delete it, and try "
                      "again.");
        EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
        EXPECT_EQ(dir.read("vo6prefix.csv"), "DL alt\n");
        EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U alt\n");
    };
    // What a start of this user tells of the folder.
    const auto start = [&] {
        std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(dir.path());
        saetze.push_back(zv::files::removeLeftoversIn(dir.path()));
        return zv::app::UnterbrocheneErsetzungenText(saetze);
    };
    for (int versuch = 0; versuch < 2; ++versuch) {
        SCOPED_TRACE(versuch);
        const zvtest::AsUser als(kOrdnerBenutzer);
        ASSERT_TRUE(als.ok());
        abgewiesen("");
        EXPECT_EQ(zvtest::namesIn(dir.path()),
                  (std::vector<std::string>{"vo6prefix-.zip", "vo6prefix.csv", "vo6prefixs.csv"}));
        EXPECT_EQ(start(), "");
    }

    // As an earlier copy of this user left the folder: its journal and second names of
    // the owner's files (made by the owner's copy killed before its first rename here).
    {
        const zvtest::AsUser als(kAndererBenutzer);
        ASSERT_TRUE(als.ok());
        ASSERT_TRUE(zvtest::killedSetReplacement(
            {{dir.path() / "vo6prefix.csv", "DL neu\n"}, {dir.path() / "vo6prefixs.csv", "4U neu\n"}}, 0));
    }
    for (const char* weg : {".vo6prefix.csv.zvtmp-", ".vo6prefixs.csv.zvtmp-"})
        fs::remove(zvtest::fileBeginning(dir.path(), weg));
    fs::remove(dir.path() / ".zvsets");
    const fs::path journal = zvtest::fileBeginning(dir.path(), ".vo6prefix.csv.zvset-");
    ASSERT_FALSE(journal.empty());
    ASSERT_EQ(::chown(journal.c_str(), kOrdnerBenutzer, kOrdnerBenutzer), 0);
    const fs::path zweitA = zvtest::fileBeginning(dir.path(), ".vo6prefix.csv.zvold-");
    const fs::path zweitB = zvtest::fileBeginning(dir.path(), ".vo6prefixs.csv.zvold-");
    ASSERT_FALSE(zweitA.empty() || zweitB.empty());
    const std::string zweiteNamen =
        "The program could not remove a second name a replacement made of these files; the files themselves are as "
        "they should be:\n" +
        voll(dir.path() / "vo6prefix.csv") + "\n  second name: " + voll(zweitA) + fremd + "\n" +
        voll(dir.path() / "vo6prefixs.csv") + "\n  second name: " + voll(zweitB) + fremd +
        "\n\nThe owner of such a file can delete its second name.";
    {
        const zvtest::AsUser als(kOrdnerBenutzer);
        ASSERT_TRUE(als.ok());
        EXPECT_EQ(start(), zweiteNamen);
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_EQ(start(), zweiteNamen);
        abgewiesen(zweiteNamen);
        EXPECT_EQ(zvtest::hiddenNamesIn(dir.path()),
                  (std::vector<std::string>{zweitA.filename().string(), zweitB.filename().string()}));
    }
    const zvtest::AsUser als(kAndererBenutzer);
    ASSERT_TRUE(als.ok());
    zvtest::messages().clear();
    EXPECT_TRUE(UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr));
    EXPECT_TRUE(zvtest::messages().seen.empty());
    EXPECT_EQ(dir.read("vo6prefix.csv"), "DL zip\n");
    EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U zip\n");
    EXPECT_TRUE(zvtest::hiddenNamesIn(dir.path()).empty());
}

namespace {

// Makes this process the root of a user namespace of its own that maps only its own user
// and group (as `unshare -r` does); false where the kernel forbids user namespaces.
bool EigenerBenutzerRaum() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER) != 0) return false;
    const auto schreibe = [](const char* datei, const std::string& text) {
        const int fd = ::open(datei, O_WRONLY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (fd >= 0) ::close(fd);
        return ok;
    };
    return schreibe("/proc/self/setgroups", "deny") &&
           schreibe("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           schreibe("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

} // namespace

// The root of a user namespace (as `unshare -r` makes it) acts for no owner outside its
// namespace, whatever its capabilities there: an update of its own over another user's
// files in a folder open to all where only owners may replace files (mode 1777, the
// folder another user's too) is refused before anything is made, as for any other user,
// naming the file and why, at each of two tries; no journal, second name or new file is
// left, and a start after them tells nothing.
TEST(UnterbrocheneErsetzung, AUserNamespacesRootIsRefusedOverAnotherUsersFilesBeforeAnythingIsMade) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file is made only as root";
    zvtest::TempDir dir{true};
    if (!fremdePrefixDateien(dir)) GTEST_SKIP() << "root may not give a file to another user here";
    ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                {{"vo6prefix.csv", "DL zip\n"}, {"vo6prefixs.csv", "4U zip\n"}}));
    fs::permissions(dir.path() / "vo6prefix-.zip", fs::perms(0644));
    ASSERT_EQ(::chown(dir.path().c_str(), kOrdnerBenutzer, kOrdnerBenutzer), 0);
    fs::permissions(dir.path(), fs::perms(01777));
    const std::vector<std::string> namen = zvtest::namesIn(dir.path());
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(rohr[0]);
        std::string bericht;
        if (!EigenerBenutzerRaum()) {
            bericht = "no user namespace";
        } else {
            TUpdateCtrl ctrl(nullptr);
            TUpdateRec item;
            item.Localname = "vo6prefix-.zip";
            bool abbruch = false;
            for (int versuch = 0; versuch < 2; ++versuch) {
                zvtest::messages().clear();
                zvtest::messages().expect(zv::seams::MessageKind::Error);
                bericht += UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr) ? "unpacked" : "refused";
                for (const auto& m : zvtest::messages().seen) bericht += "\n" + m.text;
                for (const std::string& n : zvtest::namesIn(dir.path())) bericht += "\n" + n;
                bericht += "\n";
            }
            std::vector<zv::files::InterruptedSet> saetze = zv::files::completeInterruptedSets(dir.path());
            saetze.push_back(zv::files::removeLeftoversIn(dir.path()));
            bericht += "start: " + zv::app::UnterbrocheneErsetzungenText(saetze);
        }
        (void)!::write(rohr[1], bericht.data(), bericht.size());
        ::_exit(0);
    }
    ::close(rohr[1]);
    std::string bericht;
    char puffer[4096];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) bericht.append(puffer, static_cast<std::size_t>(n));
    ::close(rohr[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    fs::permissions(dir.path(), fs::perms(0700));
    if (bericht == "no user namespace") GTEST_SKIP() << "the kernel forbids user namespaces here";
    std::string versuch = "refused\nA file the archive is to replace cannot be replaced by this user, nothing was "
                          "unpacked: " +
                          voll(dir.path() / "vo6prefix.csv") +
                          " (belongs to another user in a folder where only owners may replace files)\r\nUnpack the "
                          "update as the user who owns the file, or ask that user to delete it, and try again.";
    for (const std::string& n : namen) versuch += "\n" + n;
    EXPECT_EQ(bericht, versuch + "\n" + versuch + "\nstart: ");
    EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
    EXPECT_EQ(dir.read("vo6prefix.csv"), "DL alt\n");
    EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U alt\n");
}
