// Shared fixture of the contest table tests: every test runs in a fresh current folder
// (the contest databases are created there) and closes all connections afterwards; raw
// SQL helpers look at what the tables really hold.
#pragma once

#include "contest/contesttable.h"
#include "store/connections.h"
#include "support/seam_guard.h"
#include "support/sql_rows.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace contesttest {

using zvtest::blobs;
using zvtest::zeilen;

struct ContestDB : testing::Test {
    zvtest::TempDir dir{true};
    void TearDown() override { SQLiteDriverListe().SchliesseConnections(false); }

    static void ausfuehren(enumTreiberTabelleGruppe gruppe, const std::string& sql) {
        SQLiteDriverListe().Connection(gruppe)->exec(sql);
    }
};

// A QSO as the log window stores it.
inline TContLog logQSO(std::string_view call, char band, std::int32_t nr) {
    TContLog q{};
    q.CALL = call;
    q.Bandcode = band;
    q.Mode = "CW";
    q.Datum = 150000;
    q.Zeit = 3600 + nr * 60;
    q.wagBandNr = nr;
    q.wagBandNrIntern = nr;
    q.wagNummer = nr;
    q.modenr = static_cast<std::uint16_t>(nr);
    return q;
}

} // namespace contesttest
