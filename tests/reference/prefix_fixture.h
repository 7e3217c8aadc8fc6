// Shared fixture of the prefix-table tests: a test in its own current folder with a fixed
// clock (15 June 2024, noon), the scripted DXCC chooser, and the prefix tables filled from
// lines in the format of the update's prefix files, through the table objects (the path
// the update's import takes).
#pragma once

#include "base/dates.h"
#include "platform/clock.h"
#include "reference/callsign.h"
#include "reference/prefixcsv.h"
#include "reference/prefixsnapshot.h"
#include "reference/prefixtable.h"
#include "store/connections.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace prefixtest {

// Day numbers (days since 1 January 1600) the lines below use.
constexpr int k16Sep1973 = 136494;
constexpr int k01Mai1978 = 138182;
constexpr int k01Jun1985 = 140770;
// Last day of the DMY2 and Y9 rows below, which carry it as their "bis".
constexpr int k02Okt1990 = 142719;
constexpr int k01Jan2000 = 146097;
constexpr int k01Jan2010 = 149750;
// This day and the next form a boundary in the Z8 row: ST applies up to and including 150308, Z8
// itself from 150309. Changing one without the other leaves a gap or an overlap.
constexpr int k13Jul2011 = 150308;
constexpr int k14Jul2011 = 150309;
constexpr int k01Jan2012 = 150480;
// Must be the same day as the fixed clock in SetUp, since lookups without a date use today.
constexpr int k15Jun2024 = 155029;
// A far end date: as "DXCC2bis" of the RZ row it keeps the former entity RA in force on the other
// dates here.
constexpr int k01Jan2100 = 182622;

// The main list, "vo6prefix.csv" format: Prefix;DXCC;Menue;WAZ;ITU;Continent;Country;
// QSLBureau;LOC;globusx;globusy;seit;bis;DXCC2bis;gLaenge;DXCC2;Breite;VonChar;ADIFNr;
// wiePref;inoff;ZeitZ;Bemerk;DXCC3bis;DXCC3;WAE;sel;istPref
inline const std::vector<std::string>& hauptListe() {
    // Rows work together, so removing one can change the answer for another. VonChar opens a range
    // downwards: UA9 with 8 also takes UA8, while UA3 falls through to UA. A wiePref such as DL in
    // the DA row redirects to that entry, and repeated prefixes such as VP8 are told apart by
    // their Menue number.
    static const std::vector<std::string> z = {
        "DL;DL;;14;28;EU;Fed. Rep. of Germany;DL;JO50;;;;;;10,5;;51.2;;230;;;-1;;;;;H;",
        "DA;DL;;14;28;EU;Fed. Rep. of Germany;DL;JO50;;;;;;;;;;230;DL;;-1;;;;;;",
        "DLDM;DLDM;;14;28;EU;Germany (1945-1973);;JO50;;;;136494;;;;;;81;;;-1;;;;;H;",
        "DMY2;DMY2;;14;28;EU;German Dem. Rep.;;JO62;;;;142719;;;;;;229;;;-1;;;;;H;",
        "Y9;DMY2;;14;28;EU;German Dem. Rep.;;JO62;;;;142719;;;;;2;229;;;-1;;;;;;",
        "F;F;;14;27;EU;France;F;JN18;;;;;;;;;;227;;;-1;;;;;H;",
        "TM;F;;14;27;EU;France;F;JN18;;;;;;;;;;227;F#;;-1;;;;;;",
        "FT?W;FT5W;;39;68;AF;Crozet Island;;LE53;;;;;;;;;;41;;;4;;;;;H;",
        "FT?X;FT5X;;39;68;AF;Kerguelen Island;;LE50;;;;;;;;;;131;;;5;;;;;H;",
        "FT?Z;FT5Z;;39;68;AF;Amsterdam & St. Paul Isl.;;ME21;;;;;;;;;;10;;;5;;;;;H;",
        "KC4~;CE9;;13;74;SA;Antarctica;;;;;;;;;;;;13;;;;;;;;H;",
        "UA;RA-EU;;16;29;EU;European Russia;UA;KO85;;;;;;;;;;54;;;3;;;;;H;",
        "UA9;RA-AS;;17;30;AS;Asiatic Russia;UA9;MO06;;;;;;;;;8;15;;;6;;;;;H;",
        "UA0;RA-AS;;18;33;AS;Asiatic Russia;UA0;NO20;;;;;;;;;;15;;;8;;;;;;",
        "RA;RA-EU;;16;29;EU;European Russia;UA;KO85;;;;;;;;;;54;;;3;;;;;;",
        "RA9;RA-AS;;17;30;AS;Asiatic Russia;UA9;MO06;;;;;;;;;8;15;;;6;;;;;;",
        "RZ;RA-EU;;16;29;EU;European Russia;UA;;;;;;182622;;RA;;;54;;;3;;;;;;",
        "ST;ST;;34;48;AF;Sudan;;KK85;;;;;;;;;;466;;;2;;;;;H;",
        "Z8;Z8;;34;48;AF;South Sudan;;KJ97;;;150309;;150308;;ST;;;521;;;3;;;;;H;",
        "E5;E5/N;1;32;62;OC;North Cook Islands;;BH83;;;;;;;;;;191;;;-10;;;;;H;",
        "E5;E5/S;2;32;62;OC;South Cook Islands;;BG08;;;;;;;;;;234;;;-10;;;;;H;",
        "VP8;VP8;1;13;16;SA;Falkland Islands;;FD88;;;;;;;;;;141;;;-3;;;;;H;",
        "VP8;VP8/G;2;13;73;SA;South Georgia Island;;GD18;;;;;;;;;;235;;;-2;;;;;H;",
        "VP8;VP8/H;3;13;73;SA;South Shetland Islands;;GC07;;;;;;;;;;241;;;-3;;;;;H;",
        "JW;JW;;40;18;EU;Svalbard;;JQ68;;;;;;;;;;259;;;1;;;;;H;",
        "JW/B;JW;;40;18;EU;Bear Island;;JQ94;;;;;;;;;;259;;;1;;;;JW/B;;",
        "I;I;;15;28;EU;Italy;I;JN61;;;;;;;;;;248;;;1;;;;;H;",
        "IT9;I;;15;28;EU;Sicily;I;JM67;;;;;;;;;;248;;;1;;;;IT9;;",
        "HS;HS;;26;49;AS;Thailand;HS;OK03;;;;;;;;;;387;;;7;;;;;H;",
        "HS0;HS;;26;49;AS;Thailand;HS;;;;;;;;;;;387;HS;;7;;;;;;",
        "EA8;EA8;;33;36;AF;Canary Islands;EA8;IL18;;;;;;;;;;29;;;;;;;;H;",
        "EH8;EA8;;33;36;AF;Canary Islands;EA8;;;;;;;;;;;29;EA8;;;;;;;;",
        "K;K;;5;8;NA;United States;W;FN20;;;;;;;;;;291;;;-5;;;;;H;",
        "W;K;;5;8;NA;United States;W;;;;;;;;;;;291;;;-5;;;;;;",
        "KL7;KL7;;1;1;NA;Alaska;KL7;BP51;;;;;;;;;;6;;;-9;;;;;H;",
    };
    // The list is built on the first call and then shared by reference, so callers must not expect
    // a copy of their own.
    return z;
}

// The special calls, "vo6prefixs.csv" format: prefix or call;DXCC;WAZ;ITU;Continent;
// Country;LOC;(unused);istPref;Bemerk;WAE
inline const std::vector<std::string>& spezialListe() {
    // Only R1FJ carries the "J" that makes it a prefix, so R1FJL finds it; the other rows stand
    // for whole calls. This format has no ADIF number.
    static const std::vector<std::string> z = {
        "4U1ITU;4U1I;14;28;EU;ITU HQ Geneva;JN36;x;;ITU Headquarters;",
        "4U1UN;4U1U;5;8;NA;United Nations HQ;FN30;;;UN Headquarters;",
        "R1FJ;R1FJ;40;75;EU;Franz Josef Land;LR40;;J;;",
        "DL2024EURO;DL;14;28;EU;Fed. Rep. of Germany;JO50;;;Special event station;",
    };
    return z;
}

// The clock, the chooser, the prefix settings and the connections are process-wide, so TearDown
// has to undo what SetUp and the test did.
struct PrefixTest : testing::Test {
    // Declared first and therefore destroyed last, after the clock and the chooser.
    zvtest::TempDir dir{true};
    zv::FixedClock uhr;
    ScriptedDXCCWaehler waehler;

    void SetUp() override {
        uhr.time = {2024, 6, 15, 12, 0, 0, 0};
        zv::setClock(&uhr);
        Prefixe().reset();
        // The clock and the chooser are handed over as pointers to members of this fixture, so
        // both must be withdrawn before it is destroyed.
        InstalliereDXCCWaehler(&waehler);
    }
    void TearDown() override {
        // A leftover choice means that the lookup never asked the question the test had prepared
        // for.
        EXPECT_TRUE(waehler.allUsed()) << "a scripted DXCC choice was not used";
        InstalliereDXCCWaehler(nullptr);
        zv::reference::PrefixAbbild::vergesseAlle();
        // Runs while the folder still exists, because the members are destroyed only after
        // TearDown.
        SQLiteDriverListe().SchliesseConnections(false);
        zv::setClock(nullptr);
        Prefixe().reset();
    }

    static int fuelle(enumPrefix typ, const std::vector<std::string>& zeilen) {
        TdbPrefix db(typ, eTreiberSQLite);
        return FuellePrefixTabelle(db, zeilen);
    }
    // The main list and the special calls of the fixture.
    static void fuelleAlle() {
        // Tests that need unusual rows, such as redirect cycles, call fuelle directly with their
        // own lines.
        fuelle(ePrefix, hauptListe());
        fuelle(ePrefixSpecial, spezialListe());
    }
    // An own entry as the program adds one.
    static void eigen(const std::string& prefix, const std::string& dxcc, char istPref = '\0', std::int32_t bis = 0) {
        // With istPref left at '\0' the entry stands for that one call; with 'J' it covers longer
        // calls too, so "3Y" also answers 3Y0XYZ. A "bis" of 0 sets no end date.
        TdbPrefix db(ePrefixEig, eTreiberSQLite);
        db.Clear();
        db.SetPrefix(prefix);
        db.SetDXCC(dxcc);
        db.SetIstPref(istPref);
        db.SetBis(bis);
        // A failed ASSERT leaves only this helper, not the calling test, which runs on without the
        // entry. It also requires the function to return void.
        ASSERT_TRUE(db.Add(eDBAddStd));
    }
};

} // namespace prefixtest
