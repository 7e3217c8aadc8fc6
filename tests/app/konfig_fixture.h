// Shared fixture of the configuration dialog tests: a fresh current folder for the
// contest tables, the program folder for the station files, a fixed clock, own station
// data of N0CALL, and helpers that open the dialog's engine (with a view that records
// what it marks and focuses) or the real dialog over the header tables.
#pragma once

#include "app/contestkonfig.h"
#include "app/konfigctrl.h"
#include "base/globals.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "kit/edit.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/menus.h"
#include "store/connections.h"
#include "store/setups.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace konfigtest {

using zv::seams::MessageKind;

inline std::string lies(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The engine's view: records the fields marked and focused.
struct MerkView : IKonfigView {
    std::vector<TKonfigFeld> markiert, fokus;
    void Markiere(TKonfigFeld f) override { markiert.push_back(f); }
    void Fokus(TKonfigFeld f) override { fokus.push_back(f); }
};

struct Konfig : testing::Test {
    zvtest::TempDir dir{true};
    zv::FixedClock uhr;
    ToSetupEigDaten alteEig;
    std::string alterCall, altProgDir;
    std::int32_t altUTC = 0;
    std::unique_ptr<TdbContest> kopf, zus;
    TContestRec rec;
    MerkView view;

    void SetUp() override {
        uhr.time = {2026, 12, 14, 10, 20, 30, 0};
        zv::setClock(&uhr);
        alteEig = *Setups().getEigDaten();
        alterCall = Setups().GlobCall_.str();
        altProgDir = GlobProgDir;
        altUTC = GlobUTCVersatz;
        GlobProgDir = zv::paths::fromFs(dir.path()) + "\\";
        Setups().GlobCall_.assign("N0CALL");
        ToSetupEigDaten& e = *Setups().getEigDaten();
        e = ToSetupEigDaten{};
        e.Name_ = "Erika Muster";
        e.VStrasse.assign("Hauptstr. 1");
        e.VOrt.assign("12345 Musterstadt");
        e.VEMail.assign("n0call@example.org");
        e.EigLoc.assign("JO62QM");
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        zus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
    }
    void TearDown() override {
        kopf.reset();
        zus.reset();
        SQLiteDriverListe().SchliesseConnections(false);
        Setups().setEigDaten(alteEig);
        Setups().GlobCall_.assign(alterCall);
        GlobProgDir = altProgDir;
        GlobUTCVersatz = altUTC;
        zv::setClock(nullptr);
    }

    // A stored header of kind typ (and its tallies row); the table objects stand on it.
    // A sprint header: name "Sprint", call N0CALL, the first participation kind.
    static TContestKopf sprintKopf() {
        TContestKopf k{};
        k.Name = "Sprint";
        k.Call = "N0CALL";
        k.Teilnahmeart = 1;
        return k;
    }
    std::int32_t lege(char typ, TContestKopf k, TContestKopfZus z = {}) {
        k.typ = typ;
        kopf->setRec(k);
        EXPECT_TRUE(kopf->Add());
        const std::int32_t nr = kopf->getRecKopf().Nummer;
        z.Nummer = nr;
        zus->setRec(z);
        EXPECT_TRUE(zus->Add());
        EXPECT_TRUE(kopf->FindeNr(nr));
        EXPECT_TRUE(zus->FindeNr(nr));
        return nr;
    }

    // The dialog as the catalogue's routine builds it, not shown.
    std::unique_ptr<TEingContestStd> oeffne(char typ, std::uint8_t wie, bool ende = false) {
        TContestFkt::InitContestRec(rec, *kopf, typ, wie != 0);
        return std::make_unique<TEingContestStd>(wie, ende, typ, *kopf, *zus, rec);
    }

    // The engine as the dialog opens it, without a window.
    std::unique_ptr<TContestKonfigCtrl> engine(char typ, std::uint8_t wie, bool ende = false) {
        TContestFkt::InitContestRec(rec, *kopf, typ, wie != 0);
        auto c = std::make_unique<TContestKonfigCtrl>(wie, ende, typ, *kopf, *zus, rec, view);
        c->Oeffnen();
        return c;
    }

    int zeilen(enumContest art) {
        TdbContest t(art, 0, eTreiberSQLite);
        return t.UsedRecs();
    }
    TContestKopf gespeicherterKopf(std::int32_t nr) {
        TdbContest t(enumContest::eContestKopf, 0, eTreiberSQLite);
        EXPECT_TRUE(t.FindeNr(nr));
        return t.getRecKopf();
    }
    TContestKopfZus gespeicherteZus(std::int32_t nr) {
        TdbContest t(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        EXPECT_TRUE(t.FindeNr(nr));
        return t.getRecKopfZus();
    }
    std::filesystem::path stationsDatei(std::int32_t nr) const {
        std::string n = std::to_string(nr);
        return dir.path() / ("rezarivo" + std::string(6 - n.size(), ' ') + n + ".STN");
    }

    // Fills a new sprint so that every check passes; the first category stores the header
    // without checks, as its click in the dialog does.
    static void gueltig(TContestKonfigCtrl& c) {
        c.felder.name = "Sprint";
        c.felder.zeitUTC = true;
        c.felder.stationsZeilen = {"IC-9700", "4x 17el"};
        c.felder.teilnahmeart = 0;
        c.Speichern(TSpeicherAnlass::keiner);
        c.TeilnahmeartGewaehlt();
    }
};

} // namespace konfigtest
