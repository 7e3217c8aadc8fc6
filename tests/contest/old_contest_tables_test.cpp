// Old contest tables written by the ISAM engine through the family's own keys and key
// builder migrate into SQLite when their table first opens: the headers keep their
// numbers, a logbook of 101 QSOs comes over with progress, every record byte for byte,
// and the old files lie unchanged in "VOOLD".
#include "contest_fixture.h"
#include "isam/fuzz_inputs.h"

#include "isam/isamerrorstack.h"
#include "isam/isamtable.h"
#include "store/datbase.h"

#include <filesystem>
#include <map>

using namespace contesttest;
namespace fs = std::filesystem;

namespace {

struct AlteContestTabellen : ContestDB {
    IFDShellIsam shell;
    void SetUp() override {
        IFDSetShell(&shell);
        ASSERT_TRUE(DBFkt().Initialisiere_Datenbanken());
    }
    void TearDown() override {
        std::string offen;
        DBFkt().Schliesse_Datenbanken(offen);
        IFDSetShell(nullptr);
        IFDDebug().InitErrorEnv();
        IFDSetDebugStack(nullptr);
        ContestDB::TearDown();
    }
    std::map<std::string, std::string> dateien(const fs::path& ordner, const std::string& name) const {
        std::map<std::string, std::string> r;
        for (const char* ext : {".DAT", ".IX", ".DIA"})
            if (fs::exists(ordner / (name + ext))) r[name + ext] = dir.read(fs::relative(ordner / (name + ext), dir.path()).string());
        return r;
    }
    // The stored records of a contest table, in row order.
    static std::vector<std::string> saetze(const std::string& tabelle) {
        return blobs(eTreiberTabUserContest, "SELECT \"Rec\" FROM \"" + tabelle + "\" ORDER BY \"hrowID\"");
    }
    template <class R>
    static std::string bytes(const R& r) {
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    }
};

TEST_F(AlteContestTabellen, HeadersKeepTheirNumbersAndALogComesOverWithProgress) {
    std::vector<std::string> koepfe, qsos;
    {
        TdbContest kopf(enumContest::eContestKopf, 0, eTreiberIsam);
        for (int i = 1; i <= 3; ++i) {
            TContestKopf k{};
            k.Name = "Wettbewerb ä ß € " + std::to_string(i);
            k.typ = 'D';
            kopf.Clear();
            kopf.setRec(k);
            ASSERT_TRUE(kopf.Add());
            koepfe.push_back(bytes(kopf.getRecKopf()));
        }
        // The first header goes: the numbers left are 2 and 3.
        ASSERT_TRUE(kopf.Erste(3, eDBLimit1));
        ASSERT_TRUE(kopf.Loesche());
        koepfe.erase(koepfe.begin());

        TdbContest log(enumContest::eContestQSO, 1, eTreiberIsam);
        for (int i = 1; i <= 101; ++i) {
            TContLog q = logQSO("DL" + std::to_string(i) + "ÄB", static_cast<char>('A' + i % 4), i);
            q.DOK1 = "ß€";
            log.Clear();
            log.setRec(q);
            ASSERT_TRUE(log.Add());
            qsos.push_back(bytes(log.getRecQSO()));
        }
    }
    const auto kopfDateien = dateien(dir.path(), "VOKK");
    const auto logDateien = dateien(dir.path(), "VOLK0001");
    ASSERT_FALSE(kopfDateien.empty());
    ASSERT_FALSE(logDateien.empty());

    {
        TdbContest kopf(enumContest::eContestKopf, 0, eTreiberSQLite);
        EXPECT_EQ(saetze("VOKK"), koepfe);
        // New headers are numbered on after the old numbers.
        kopf.Clear();
        ASSERT_TRUE(kopf.Add());
        EXPECT_EQ(kopf.getRecKopf().Nummer, 4);
        TdbContest log(enumContest::eContestQSO, 1, eTreiberSQLite);
        EXPECT_EQ(saetze("VOLK0001"), qsos);
    }
    EXPECT_EQ(zvtest::progress().opened.size(), 1u); // the 101 QSOs only
    EXPECT_TRUE(dateien(dir.path(), "VOKK").empty());
    EXPECT_EQ(dateien(dir.path() / "VOOLD", "VOKK"), kopfDateien);
    EXPECT_EQ(dateien(dir.path() / "VOOLD", "VOLK0001"), logDateien);
    // Opened again, nothing is taken over a second time.
    TdbContest log(enumContest::eContestQSO, 1, eTreiberSQLite);
    EXPECT_EQ(saetze("VOLK0001").size(), 101u);
}

} // namespace

// An old log whose data header counts more free records than it ever allocated, or a
// free count below zero, or records in use where the records are marked deleted (with
// its index damaged, so that a rebuild reads nothing, or whole), is damaged: its table
// gets no row, the user reads which file it is, and the old files stay where they were,
// byte for byte, for a later start.
TEST_F(AlteContestTabellen, ALogWithADamagedFreeCountIsReportedAndStaysWhereItIs) {
    enum class Art { Eingabe, NurDaten, Markiert };
    const struct {
        const char* eingabe;
        Art art;
    } faelle[] = {
        {"isam-2.bin", Art::Eingabe},
        {"isam-3.bin", Art::Eingabe},
        // The data file alone, beside the index of a log with one QSO whose head is zeroed.
        {"migration-0read.DAT", Art::NurDaten},
        // A log of one QSO whose record is marked deleted outside the free chain.
        {"marked", Art::Markiert},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        {
            // The index of a log beside the damaged data file.
            TdbContest log(enumContest::eContestQSO, 1, eTreiberIsam);
            if (fall.art != Art::Eingabe) {
                log.Clear();
                log.setRec(logQSO("DL1AB", 'A', 1));
                ASSERT_TRUE(log.Add());
            }
        }
        if (fall.art == Art::Markiert) {
            std::string dat = dir.read("VOLK0001.DAT");
            const std::size_t L = static_cast<std::uint8_t>(dat[12]) | static_cast<std::uint8_t>(dat[13]) << 8;
            ASSERT_GE(dat.size(), 2 * L);
            dat.replace(L, 4, "\xFF\xFF\xFF\xFF");
            dir.write("VOLK0001.DAT", dat);
        } else {
            const std::string dat = fall.art == Art::NurDaten ? isamtest::fuzzFile(fall.eingabe)
                                                              : isamtest::fuzzInput(fall.eingabe).dat;
            ASSERT_FALSE(dat.empty());
            dir.write("VOLK0001.DAT", dat);
        }
        if (fall.art == Art::NurDaten)
            dir.write("VOLK0001.IX", std::string(16, '\0') + dir.read("VOLK0001.IX").substr(16));
        const auto vorher = dateien(dir.path(), "VOLK0001");
        zvtest::messages().expect(zv::seams::MessageKind::Error, false, "VOLK0001.DAT (10170)");
        {
            TdbContest log(enumContest::eContestQSO, 1, eTreiberSQLite);
            EXPECT_TRUE(saetze("VOLK0001").empty());
        }
        EXPECT_EQ(dateien(dir.path(), "VOLK0001"), vorher);
        EXPECT_FALSE(fs::exists(dir.path() / "VOOLD"));
        for (const auto& d : vorher) fs::remove(dir.path() / d.first);
        SQLiteDriverListe().Connection(eTreiberTabUserContest)->exec("DROP TABLE VOLK0001");
    }
}
