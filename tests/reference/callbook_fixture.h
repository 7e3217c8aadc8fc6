// Tests of the call-book tables run in a fresh current folder (the data folders of the
// settings are empty, so every database file lies there); all connections are closed
// afterwards.
#pragma once

#include "reference/callbook.h"
#include "store/connections.h"
#include "support/seam_guard.h"
#include "support/sql_rows.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace callbooktest {

struct CallbookTest : testing::Test {
    zvtest::TempDir dir{true};
    void TearDown() override { SQLiteDriverListe().SchliesseConnections(false); }

    // Rows of a query on a table group's connection, the columns of a row joined by "|".
    static std::vector<std::string> zeilen(enumTreiberTabelleGruppe gruppe, const std::string& sql) {
        return zvtest::zeilen(gruppe, sql);
    }
};

} // namespace callbooktest
