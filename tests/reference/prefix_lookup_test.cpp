// The DXCC lookup of a call on a date over the fixture's real-world prefixes.
#include "prefix_fixture.h"


using namespace prefixtest;

namespace {

struct Ergebnis {
    int antwort;
    std::string dxcc, prefix;
};

Ergebnis suche(TdbPrefix& db, const std::string& call, int datum, bool mitEigSpec = true) {
    bool m = false;
    const int a = db.FindePrefix(call, datum, nullptr, m, nullptr, nullptr, mitEigSpec);
    return {a, db.DXCC(), db.Prefix()};
}

} // namespace

using Lookup = PrefixTest;

TEST_F(Lookup, FixtureDatesAreTheDayNumbersOfTheirNames) {
    EXPECT_EQ(ToDates::DMYtoDate(16, 9, 1973), k16Sep1973);
    EXPECT_EQ(ToDates::DMYtoDate(1, 5, 1978), k01Mai1978);
    EXPECT_EQ(ToDates::DMYtoDate(1, 6, 1985), k01Jun1985);
    EXPECT_EQ(ToDates::DMYtoDate(2, 10, 1990), k02Okt1990);
    EXPECT_EQ(ToDates::DMYtoDate(1, 1, 2000), k01Jan2000);
    EXPECT_EQ(ToDates::DMYtoDate(1, 1, 2010), k01Jan2010);
    EXPECT_EQ(ToDates::DMYtoDate(13, 7, 2011), k13Jul2011);
    EXPECT_EQ(ToDates::DMYtoDate(14, 7, 2011), k14Jul2011);
    EXPECT_EQ(ToDates::DMYtoDate(1, 1, 2012), k01Jan2012);
    EXPECT_EQ(ToDates::DMYtoDate(15, 6, 2024), k15Jun2024);
    EXPECT_EQ(ToDates::DMYtoDate(1, 1, 2100), k01Jan2100);
    EXPECT_EQ(ToDates::TodayUTC(), k15Jun2024);
}

TEST_F(Lookup, CallsResolveToTheirEntityOnTheDate) {
    fuelleAlle();
    Prefixe().GlobPrefixMenue = false;
    struct Fall {
        const char* call;
        int datum;
        int antwort;
        const char* dxcc;
        const char* prefix;
    };
    const Fall faelle[] = {
        // Plain prefixes; a one- or two-letter answer takes the call's digit.
        {"DL1ABC", k15Jun2024, 0, "DL", "DL1"},
        {"dl1abc", k15Jun2024, 0, "DL", "DL1"},
        {"W1AW", k15Jun2024, 0, "K", "W1"},
        {"K1ABC", k15Jun2024, 0, "K", "K1"},
        {"KL7ABC", k15Jun2024, 0, "KL7", "KL7"},
        {"I1ABC", k15Jun2024, 0, "I", "I1"},
        {"IT9ABC", k15Jun2024, 0, "I", "IT9"},
        // Ranges: UA9 from UA8 up; below that the shorter prefix.
        {"UA9ABC", k15Jun2024, 0, "RA-AS", "UA9"},
        {"UA8ABC", k15Jun2024, 0, "RA-AS", "UA8"},
        {"UA0ABC", k15Jun2024, 0, "RA-AS", "UA0"},
        {"UA3ABC", k15Jun2024, 0, "RA-EU", "UA3"},
        // Wildcards: ? for a digit, ~ for a digit or a letter; the answer shows the call's character.
        {"FT5WQ", k15Jun2024, 0, "FT5W", "FT5W"},
        {"FT5XA", k15Jun2024, 0, "FT5X", "FT5X"},
        {"FT4ZA", k15Jun2024, 0, "FT5Z", "FT4Z"},
        {"KC4AAA", k15Jun2024, 0, "CE9", "KC4A"},
        {"KC4USV", k15Jun2024, 0, "CE9", "KC4U"},
        // Redirects: same length (DA like DL), "#" (TM like F), another prefix (HS0 like HS).
        {"DA1ABC", k15Jun2024, 0, "DL", "DA1"},
        {"TM5ABC", k15Jun2024, 0, "F", "TM5"},
        {"HS0ZAB", k15Jun2024, 0, "HS", "HS0"},
        {"EH8ABC", k15Jun2024, 0, "EA8", "EH8"},
        // Validity: the GDR range until 2 October 1990.
        {"Y21AB", k01Jun1985, 0, "DMY2", "Y2"},
        {"Y21AB", k01Jan2000, 2, "DMY2", "Y2"},
        // Former entity: South Sudan was Sudan up to 13 July 2011.
        {"Z81X", k01Jan2010, 0, "ST", "Z8"},
        {"Z81X", k13Jul2011, 0, "ST", "Z8"},
        {"Z81X", k14Jul2011, 0, "Z8", "Z8"},
        {"Z81X", k01Jan2012, 0, "Z8", "Z8"},
        // A former entity "RA" takes the call's digit: RA9 is Asiatic Russia.
        {"RZ9ABC", k15Jun2024, 0, "RA-AS", "RZ9"},
        // Portable calls of a special entity.
        {"JW5XX/B", k15Jun2024, 0, "JW", "JW/B"},
        {"JW5XX", k15Jun2024, 0, "JW", "JW5"},
        // Special calls before the main list; their ADIF number comes from their DXCC.
        {"4U1ITU", k15Jun2024, 0, "4U1I", "4U1ITU"},
        {"DL2024EURO", k15Jun2024, 0, "DL", "DL2024"},
        {"R1FJL", k15Jun2024, 0, "R1FJ", "R1FJ"},
        // Unknown: nothing is left of the last search.
        {"ZZ1ZZ", k15Jun2024, 1, "", ""},
        {"", k15Jun2024, 1, "", ""},
        {"Q", k15Jun2024, 1, "", ""},
    };
    TdbPrefix db(ePrefix, eTreiberSQLite);
    for (const Fall& f : faelle) {
        const Ergebnis e = suche(db, f.call, f.datum);
        EXPECT_EQ(e.antwort, f.antwort) << f.call << " " << f.datum;
        EXPECT_EQ(e.dxcc, f.dxcc) << f.call << " " << f.datum;
        EXPECT_EQ(e.prefix, f.prefix) << f.call << " " << f.datum;
    }
    ASSERT_EQ(suche(db, "4U1ITU", k15Jun2024).antwort, 0);
    EXPECT_EQ(db.ADIFNr(), 117);
    EXPECT_EQ(db.Country(), "ITU HQ Geneva");
    ASSERT_EQ(suche(db, "JW5XX/B", k15Jun2024).antwort, 0);
    EXPECT_EQ(db.WAE(), "JW/B");
    // Without the own and special tables a special call is looked up like any other.
    EXPECT_EQ(suche(db, "4U1ITU", k15Jun2024, false).antwort, 1);
}

TEST_F(Lookup, OwnEntriesComeFirstWhateverTheirDates) {
    fuelleAlle();
    eigen("DL1ABC", "JW", '\0', k01Jan2000); // a whole call, "expired" long ago
    eigen("3Y", "3Y/B", 'J');                 // a prefix for every call beginning with it
    eigen("4U1ITU", "HB");                    // also a special call: the own entry wins
    TdbPrefix db(ePrefix, eTreiberSQLite);
    Ergebnis e = suche(db, "DL1ABC", k15Jun2024);
    EXPECT_EQ(e.antwort, 0);
    EXPECT_EQ(e.dxcc, "JW");
    EXPECT_EQ(db.ADIFNr(), 259);
    EXPECT_EQ(suche(db, "DL1ABD", k15Jun2024).dxcc, "DL"); // only that call
    EXPECT_EQ(suche(db, "3Y0XYZ", k15Jun2024).dxcc, "3Y/B");
    EXPECT_EQ(suche(db, "3Y", k15Jun2024).dxcc, "3Y/B");
    EXPECT_EQ(suche(db, "4U1ITU", k15Jun2024).dxcc, "HB");
    EXPECT_EQ(suche(db, "4U1UN", k15Jun2024).dxcc, "4U1U");

    // Given table objects are used as they are.
    TdbPrefix eig(ePrefixEig, eTreiberSQLite), spez(ePrefixSpecial, eTreiberSQLite);
    EXPECT_EQ(db.FindePrefixEigSpec("4U1UN", &eig, &spez), 0);
    EXPECT_EQ(db.DXCC(), "4U1U");
    EXPECT_EQ(db.FindePrefixEigSpec("DL1XYZ", &eig, &spez), 1);
}

TEST_F(Lookup, GermanLicensingPeriodsNeedThePrefixList) {
    fuelleAlle();
    TdbPrefix db(ePrefix, eTreiberSQLite);
    EXPECT_EQ(suche(db, "DL1ABC", k01Mai1978).dxcc, "DL");
    db.InitPrefixCache(true);
    ASSERT_TRUE(db.tscache);
    EXPECT_EQ(Prefixe().PrefixDMY2.DXCC.str(), "DMY2");
    struct Fall {
        const char* call;
        int datum;
        const char* dxcc;
    };
    const Fall faelle[] = {{"DL1ABC", k15Jun2024, "DL"},  {"DL1ABC", k16Sep1973, "DLDM"}, {"DM2ABC", k16Sep1973, "DLDM"},
                           {"DM2ABC", k01Mai1978, "DMY2"}, {"DM2ABC", k01Jun1985, "DL"},  {"DJ1AB", k01Mai1978, "DL"}};
    for (const Fall& f : faelle) {
        const Ergebnis e = suche(db, f.call, f.datum);
        EXPECT_EQ(e.antwort, 0) << f.call;
        EXPECT_EQ(e.dxcc, f.dxcc) << f.call << " " << f.datum;
        EXPECT_EQ(e.prefix, std::string(f.call).substr(0, 3)) << f.call;
    }
    db.InitPrefixCache(false);
    EXPECT_FALSE(db.tscache);
}

TEST_F(Lookup, TheLastAnswerIsKeptWhileTheObjectStaysWhereItWas) {
    fuelleAlle();
    TdbPrefix db(ePrefix, eTreiberSQLite);
    // Without a date the cache holds today's date: the repeated lookup runs again.
    EXPECT_EQ(suche(db, "DL1ABC", 0).dxcc, "DL");
    eigen("DL1ABC", "JW");
    EXPECT_EQ(suche(db, "DL1ABC", 0).dxcc, "JW");
    // With a date, or answered from the own table, the answer comes from the cache.
    EXPECT_EQ(suche(db, "DL1XYZ", k15Jun2024).dxcc, "DL");
    eigen("DL1XYZ", "JW");
    EXPECT_EQ(suche(db, "DL1XYZ", k15Jun2024).dxcc, "DL");
    EXPECT_EQ(suche(db, "DL1ABC", 0).dxcc, "JW");
    EXPECT_EQ(db.LastDatum, 0);
    // A search in between moves the object: the lookup runs again.
    EXPECT_EQ(suche(db, "KL7ABC", k15Jun2024).dxcc, "KL7");
    ASSERT_TRUE(db.SearchPrefixPrim("F", eDBLimit1, true, eDBSearchCheckedAlle));
    EXPECT_EQ(suche(db, "KL7ABC", k15Jun2024).dxcc, "KL7");
    // The menu switch is part of the question.
    Prefixe().GlobPrefixMenue = false;
    EXPECT_EQ(suche(db, "KL7ABC", k15Jun2024).dxcc, "KL7");
    EXPECT_FALSE(db.LastPMenue);
}

TEST_F(Lookup, WildcardThatComesRoundAgainEndsWithNotFound) {
    // The call FT4XAB meets FT?W at FT4 and at FT?, and no entry for FT?X exists.
    fuelle(ePrefix, {"FT?W;FT5W;;39;68;AF;Crozet Island;;LE53;;;;;;;;;;41;;;4;;;;;H;"});
    TdbPrefix db(ePrefix, eTreiberSQLite);
    EXPECT_EQ(suche(db, "FT4XAB", k15Jun2024).antwort, 1);
    EXPECT_EQ(db.DXCC(), "");
    // The walk ends because FT?W comes round again, long before its guard would end it:
    // FT4XAB is cut down to FT4 (6, 5, 4 characters), FT? is tried as FT?XAB and cut
    // down again, and FT4 would bring FT? round once more.
    EXPECT_LT(db.Suchschritte, 20);
    EXPECT_EQ(suche(db, "FT5WAB", k15Jun2024).dxcc, "FT5W");
    // With a shorter prefix in the list the search goes on to it.
    fuelle(ePrefix, {"FT?W;FT5W;;39;68;AF;Crozet Island;;LE53;;;;;;;;;;41;;;4;;;;;H;", "F;F;;14;27;EU;France;;;;;;;;;;;;227;"});
    EXPECT_EQ(suche(db, "FT4XAB", k15Jun2024).dxcc, "F");
    EXPECT_LT(db.Suchschritte, 20);
}

TEST_F(Lookup, RedirectChainsAndCyclesEndWithNotFound) {
    fuelle(ePrefix, {
                        "QA;QQ;;;;;;;;;;;;;;;;;;QB", // QA like QB like QA ...
                        "QB;QQ;;;;;;;;;;;;;;;;;;QA",
                        "QC1;QQ;;;;;;;;;;;;;;;;;;QD", // QC1 like QD, QD like QC1 (another length)
                        "QD;QQ;;;;;;;;;;;;;;;;;;QC1",
                        "QE;QE;;;;;;;;;;;;182622;;QG", // QE was QG, which is like QE
                        "QG;QG;;;;;;;;;;;;;;;;;;QE-NT",
                    });
    TdbPrefix db(ePrefix, eTreiberSQLite);
    for (const char* call : {"QA1X", "QB1X", "QC1X", "QD1X", "QE1X", "QG1X"}) {
        EXPECT_EQ(suche(db, call, k15Jun2024).antwort, 1) << call;
        EXPECT_EQ(db.DXCC(), "") << call;
    }
}

TEST_F(Lookup, EmptyOrMissingTablesFindNothing) {
    {
        TdbPrefix db(ePrefix, eTreiberSQLite);
        EXPECT_EQ(suche(db, "DL1ABC", k15Jun2024).antwort, 1);
        EXPECT_EQ(suche(db, "DL1ABC", 0).antwort, 1);
        EXPECT_EQ(db.FindeDXCC("DL"), 1);
        EXPECT_EQ(db._FindeADIFNr("DL"), "");
    }
    SQLiteDriverListe().SchliesseConnections(false);
    // The data file cannot be opened at all (a folder in its place).
    zvtest::TempDir anders(true);
    std::filesystem::create_directory(anders.path() / "daten.db");
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, "daten.db");
    TdbPrefix db(ePrefix, eTreiberSQLite);
    EXPECT_FALSE(db.getDB());
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, "daten.db");
    EXPECT_EQ(suche(db, "DL1ABC", k15Jun2024).antwort, 1);
    EXPECT_FALSE(db.FindePrefixPrim("DL"));
}

TEST_F(Lookup, HeuteAndTheMenuSwitch) {
    fuelleAlle();
    TdbPrefix db(ePrefix, eTreiberSQLite);
    // Without the switch a prefix of several entities takes its default entry.
    EXPECT_EQ(db.FindePrefixHeute("VP8ABC", false, nullptr, nullptr, true), 0);
    EXPECT_EQ(db.DXCC(), "VP8");
    EXPECT_EQ(db.Prefix(), "VP8");
    EXPECT_TRUE(Prefixe().GlobPrefixMenue);
    // The answer of a lookup on today's local date.
    EXPECT_EQ(db.FindePrefixHeute("Y21AB", false, nullptr, nullptr, true), 2);
}

TEST_F(Lookup, ResolvingAnEntryForADate) {
    fuelleAlle();
    TdbPrefix db(ePrefix, eTreiberSQLite);
    // Before its first day an entry is "not current", whatever its former entity.
    ASSERT_TRUE(db.FindeDXCCPrefix("Z8", "Z8"));
    EXPECT_EQ(db.GetPrefDXCC(k01Jan2010), "Z8");
    db.GetPref(k01Jan2010);
    EXPECT_EQ(db.Country(), "not current");
    EXPECT_EQ(db.Prefix(), "Z8");
    // A redirect resolves to the entry it names.
    ASSERT_TRUE(db.FindeDXCCPrefix("HS", "HS0"));
    EXPECT_EQ(db.GetPrefDXCC(k15Jun2024), "HS");
    ASSERT_TRUE(db.FindeDXCCPrefix("DL", "DA"));
    db.GetPref(k15Jun2024);
    EXPECT_EQ(db.Prefix(), "DL");
    EXPECT_EQ(db.wiePref(), "");
    // A former entity that applies on the date.
    ASSERT_TRUE(db.FindeDXCCPrefix("RA-EU", "RZ"));
    EXPECT_EQ(db.GetPrefDXCC(k15Jun2024), "RA-EU");
    EXPECT_EQ(db.Prefix(), "RA");
}
