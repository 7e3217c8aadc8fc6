// Shared fixture of the main-window and log-window tests: a fresh current folder, a fixed
// clock, the settings services installed, and contest windows that record what the main
// window asks of them and answer as the test says.
#pragma once

#include "app/contestbrow.h"
#include "app/hilfe.h"
#include "base/globals.h"
#include "contest/contestfenster.h"
#include "contest/contesttable.h"
#include "logbook/project.h"
#include "kit/setup_window_adapter.h"
#include "platform/clock.h"
#include "reference/prefixcsv.h"
#include "reference/prefixtable.h"
#include "reference/setup_reference_adapter.h"
#include "store/connections.h"
#include "store/setupload.h"
#include "store/setups.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

// 12 and 13 August 2012 as day numbers: 1 January 2012 is day 150480, then 213 days to
// 1 August.
constexpr std::int32_t k12Aug2012 = 150704;
constexpr std::int32_t k13Aug2012 = 150705;

struct AufzeichnendeFenster : TContestFenster {
    std::vector<std::string> aufrufe;
    std::function<std::int32_t(std::uint8_t wie, bool ende, TdbContest&, TdbContest&)> konfiguration;
    std::function<void(std::int32_t logNr)> logfenster;
    std::int32_t ZeigeContestKonfiguration(std::uint8_t wie, bool BeimEnde, char, TdbContest& k,
                                           TdbContest& z) override {
        aufrufe.push_back(std::string("Konfiguration ") + std::to_string(wie) + (BeimEnde ? " Ende" : ""));
        return konfiguration ? konfiguration(wie, BeimEnde, k, z) : 0;
    }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t logNr, TContestRec*, TdbContest&, TdbContest&) override {
        aufrufe.push_back("Log " + std::to_string(logNr));
        if (logfenster) logfenster(logNr);
    }
    bool EingabeMemo(const TMemoAufruf&, TFensterPlatz*) override { return false; }
};

struct AufzeichnendeHilfe : THilfe {
    std::vector<int> kontexte;
    void ZeigeKontext(int k) override { kontexte.push_back(k); }
};

struct HauptFensterTest : testing::Test {
    zvtest::TempDir dir{true};
    zv::FixedClock uhr;
    SetupReferenzAdapter referenz;
    SetupFensterAdapter fensterDienste;
    AufzeichnendeFenster fenster;
    AufzeichnendeHilfe hilfe;
    std::unique_ptr<TContestBrow> haupt;

    void SetUp() override {
        uhr.time = {2024, 6, 15, 12, 0, 0, 0};
        zv::setClock(&uhr);
        GlobDeutsch = 1;
        Setups().ResetLayout();
        SetupDiensteInstallieren(&referenz, &fensterDienste);
        InstalliereContestFenster(&fenster);
        InstalliereHilfe(&hilfe);
    }
    void TearDown() override {
        haupt.reset();
        InstalliereHilfe(nullptr);
        InstalliereContestFenster(nullptr);
        SetupDiensteInstallieren(nullptr, nullptr);
        // A test that ended before its window closed may leave the process-wide current
        // project the start made: the next test starts without one.
        Projecte().FreigebenAktProject();
        Projecte().GlobAktProject = 0;
        SQLiteDriverListe().SchliesseConnections(false);
        zv::setClock(nullptr);
        GlobDeutsch = 1;
    }

    // Header rows stored before the window opens (the tables are closed again after).
    static std::int32_t kopf(char typ, const std::string& name, std::int32_t von = 0, std::int32_t bis = 0) {
        TdbContest k(enumContest::eContestKopf, 0, eTreiberSQLite);
        k.Clear();
        TContestKopf r = k.getRecKopf();
        r.typ = typ;
        r.Name = name;
        r.DatumVon = von;
        r.DatumBis = bis;
        r.DatumAuto = 1;
        r.ZeitAuto = 1;
        k.setRec(r);
        EXPECT_TRUE(k.Add());
        return k.getWorkRefNr();
    }
    // A prefix table with one entry, so the start reports nothing about it.
    static void prefixTabelle() {
        TdbPrefix db(ePrefix, eTreiberSQLite);
        FuellePrefixTabelle(db, {"DL;DL;;14;28;EU;Fed. Rep. of Germany;DL;JO50;;;;;;;;;;230;;;1;;;;;H;"});
    }
    void oeffne() {
        haupt = zv::vcl::CreateForm<TContestBrow>(nullptr);
        if (haupt->Abbruchcode == 0) haupt->Show();
    }

    // The rows the list's database grid shows: the text of each column, each followed by "|".
    std::vector<std::string> zeilen() const {
        std::vector<std::string> r;
        TzvBrowDBGridCtrl* ctrl = haupt->Brow->BrowDBGridCtrl.get();
        if (!ctrl || !ctrl->BrowGridDB || !ctrl->GetDataSet()) return r;
        TLiveTable* ds = ctrl->GetDataSet();
        const std::vector<zv::vcl::TColumn> spalten = ctrl->BrowGridDB->VisibleColumns();
        for (int rec = 1; rec <= ds->RecordCount(); ++rec) {
            std::string z;
            for (const zv::vcl::TColumn& c : spalten) z += ds->FieldText(rec, ds->FieldIndex(c.FieldName)) + "|";
            r.push_back(z);
        }
        return r;
    }
};

} // namespace apptest
