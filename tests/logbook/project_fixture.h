// Tests of the project and QSO tables run in a fresh current folder (the data folders
// of the settings are empty, so every database file lies there); the current project
// and all connections are closed afterwards.
#pragma once

#include "logbook/project.h"
#include "store/connections.h"
#include "store/setups.h"
#include "support/seam_guard.h"
#include "support/sql_rows.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace projecttest {

struct ProjectTest : testing::Test {
    zvtest::TempDir dir{true};
    void SetUp() override {
        ErzeugeSetups();
        Setups().setDirs(ToSetupDirs{});
        Projecte().GlobAktProject = 0;
    }
    void TearDown() override {
        Projecte().EntferneTreiber();
        Projecte().GlobAktProject = 0;
        SQLiteDriverListe().SchliesseConnections(false);
    }

    // Rows of a query on a table group's connection, the columns of a row joined by "|".
    static std::vector<std::string> zeilen(enumTreiberTabelleGruppe gruppe, const std::string& sql) {
        return zvtest::zeilen(gruppe, sql);
    }

    static std::string schema(enumTreiberTabelleGruppe gruppe, const std::string& tabelle) {
        const auto z = zeilen(gruppe, "SELECT sql FROM sqlite_master WHERE name='" + tabelle + "'");
        return z.empty() ? std::string() : z.front();
    }

    // A packed-layout project with the default field list, stored as a new row.
    static std::unique_ptr<TdbProject> neuesProjekt(const std::string& name) {
        auto p = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        p->Clear();
        p->neuProject()->Name = name;
        TLLogbuch* ll = p->getLLP();
        ll->DateiTyp = 9;
        ll->Logbuchprogramm = "VEZARAZIZUDI6";
        for (int i = 1; i <= 60; ++i) p->getLBFeldP(i, false);
        return p;
    }
};

} // namespace projecttest
