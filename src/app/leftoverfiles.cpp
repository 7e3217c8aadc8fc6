#include "app/leftoverfiles.h"

#include "app/update/update_fkt.h"
#include "base/messages.h"
#include "base/texttable.h"
#include "platform/paths.h"
#include "store/setups.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace zv::app {

void RaeumeDateiresteAuf() {
    const ToSetupDirs dirs = Setups().getDirs();
    const std::string daten = Setups().getExtern()->Programme.VEZARAZizudiPfadDaten;
    // The folders as the program names them; an empty one is the current folder.
    std::vector<fs::path> ordner;
    for (const std::string& o : {dirs.DirDaten, dirs.DirExport, UpdateOrdner(dirs.DirUpdate, daten)}) {
        const fs::path p = o.empty() ? fs::path(".") : zv::paths::toFs(o);
        std::error_code ec;
        if (!fs::is_directory(p, ec)) continue;
        bool doppelt = false;
        for (const fs::path& schon : ordner) doppelt = doppelt || fs::equivalent(schon, p, ec);
        if (!doppelt) ordner.push_back(p);
    }
    // Every set first: the new files and kept contents of an unfinished one are not
    // leftovers.
    std::vector<zv::files::InterruptedSet> saetze;
    for (const fs::path& o : ordner)
        for (zv::files::InterruptedSet& s : zv::files::completeInterruptedSets(o)) saetze.push_back(std::move(s));
    for (const fs::path& o : ordner) zv::files::removeLeftoversIn(o);
    MeldeUnterbrocheneErsetzungen(saetze);
}

void MeldeUnterbrocheneErsetzungen(const std::vector<zv::files::InterruptedSet>& saetze) {
    std::string text;
    const auto absatz = [&text](const char* kopf, const std::vector<fs::path>& dateien) {
        if (!text.empty()) text += "\n\n";
        text += TextUebersetzen(kopf);
        std::error_code ec;
        for (const fs::path& d : dateien) text += "\n" + zv::paths::fromFs(fs::absolute(d, ec).lexically_normal());
    };
    for (const zv::files::InterruptedSet& s : saetze) {
        if (s.damaged) {
            // Only the files whose content the completion saw and put in place are told.
            std::vector<fs::path> dateien;
            for (const fs::path& d : s.targets)
                if (std::find(s.lost.begin(), s.lost.end(), d) == s.lost.end()) dateien.push_back(d);
            const char* kopf =
                s.forward ? "Eine unterbrochene Ersetzung von Dateien wurde abgeschlossen, diese Dateien haben ihren "
                            "neuen Inhalt:"
                          : "Eine unterbrochene Ersetzung von Dateien wurde zurückgenommen, diese Dateien haben "
                            "wieder ihren vorigen Inhalt:";
            if (!dateien.empty()) absatz(kopf, dateien);
        }
        if (!s.lost.empty()) absatz("Der vorige Inhalt dieser Dateien ist verloren, bitte prüfen Sie sie:", s.lost);
        if (!s.keptAside.empty())
            absatz("Das beschädigte Protokoll einer unterbrochenen Ersetzung von Dateien wurde aufbewahrt, bitte "
                   "prüfen Sie die Dateien daneben:",
                   {s.keptAside});
    }
    if (!text.empty()) ToMessages::zvAchtung("", text);
}

} // namespace zv::app
