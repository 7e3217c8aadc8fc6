// The searches of TdbPrefix, its entity questions and text caches, the merge of the three
// tables, and the copy in memory that answers the lookup's searches for the table.
#include "prefix_fixture.h"
#include "reference/prefixtables.h"
#include "store/sqlite_driver.h"

#include <set>
#include <sqlite3.h>

using namespace prefixtest;

using Suchen = PrefixTest;

TEST_F(Suchen, SearchesByKey) {
    fuelleAlle();
    TdbPrefix db(ePrefix, eTreiberSQLite);
    EXPECT_TRUE(db.FindeADIF(230));
    EXPECT_EQ(db.Prefix(), "DL");
    EXPECT_FALSE(db.FindeADIF(999));
    EXPECT_TRUE(db.SearchADIF(248));
    EXPECT_EQ(db.DXCC(), "I");
    EXPECT_TRUE(db.FindeHauptDXCC("RA-AS"));
    EXPECT_EQ(db.Prefix(), "UA9");
    EXPECT_TRUE(db.FindeWAEPrim("IT9"));
    EXPECT_EQ(db.Country(), "Sicily");
    EXPECT_TRUE(db.FindeAutore(3));
    EXPECT_EQ(db.Prefix(), "DLDM");
    EXPECT_TRUE(db.FindeNr("KL7"));
    EXPECT_EQ(db.DXCC(), "KL7");
    EXPECT_TRUE(db.SearchDXCC("RA", eDBLimit1, eDBSearchCheckedAlle));
    EXPECT_EQ(db.DXCC(), "RA-AS");
    // The entries of a prefix from a menu code on, walked in key order.
    std::string folge;
    for (bool da = db.SearchPrefixMenue("VP8", "2", eDBLimitAll, eDBSearchCheckedAlle); da && db.Prefix() == "VP8";
         da = db.Naechste(false, true))
        folge += db.DXCC() + " ";
    EXPECT_EQ(folge, "VP8/G VP8/H ");
    EXPECT_TRUE(db.FindePrefixMenue("E5", "2"));
    EXPECT_EQ(db.DXCC(), "E5/S");
    // Two empty texts: no search, no entry.
    EXPECT_FALSE(db.FindeDXCCPrefix("", ""));
    EXPECT_EQ(db.getWorkRefNr(), -1);
    EXPECT_TRUE(db.FindeDXCCPrefix("FT5W", "FT?W"));
    EXPECT_FALSE(db.FindeDXCCPrefix("FT5W", "FT5W"));
}

TEST_F(Suchen, EntityQuestionsAndTextCaches) {
    fuelleAlle();
    eigen("XX1", "XX9");
    TdbPrefix db(ePrefix, eTreiberSQLite);
    EXPECT_EQ(db.FindeDXCC("FT5X"), 0);
    EXPECT_EQ(db.Prefix(), "FT?X");
    EXPECT_EQ(db.FindeDXCC("XX9"), 0); // only the own table knows it
    EXPECT_EQ(db.Prefix(), "XX1");
    EXPECT_EQ(db.FindeDXCC("4U1U"), 0); // a special call's entity
    EXPECT_EQ(db.Country(), "United Nations HQ");
    EXPECT_EQ(db.FindeDXCC("ZZ"), 1);
    EXPECT_EQ(db._FindeADIFNr(" DL "), "230");
    EXPECT_EQ(db._FindeADIFNr("KL7"), "  6");
    EXPECT_EQ(db._FindeADIFNr("ZZ"), "");
    EXPECT_EQ(db.FindeCountryCache("JW"), "Svalboard / Bear Isl.");
    EXPECT_EQ(db._FindeADIFNrCache("JW"), "259");
    EXPECT_EQ(db.FindeCountryCache(" FT5W"), "Crozet Island");
    EXPECT_EQ(Prefixe().TSAdifCache, (std::set<std::string>{"FT5W; 41;Crozet Island", "JW;259;Svalboard / Bear Isl."}));
    // Answered from the text cache, the table no longer asked.
    fuelle(ePrefix, {});
    bool m = false;
    EXPECT_EQ(db.FindePrefix("FT5WA", k15Jun2024, nullptr, m, nullptr, nullptr, true), 1); // the table is empty now
    EXPECT_EQ(db.FindeCountryCache("FT5W"), "Crozet Island");
    EXPECT_EQ(db._FindeADIFNrCache("FT5W"), " 41");
    EXPECT_EQ(db._FindeADIFNrCache("ZZ"), "");
    EXPECT_EQ(Prefixe().TSAdifCache.size(), 2u);
}

TEST_F(Suchen, WaeAndValidityToday) {
    fuelleAlle();
    TdbPrefix db(ePrefix, eTreiberSQLite);
    EXPECT_TRUE(db.FindeWAE("IT9"));
    EXPECT_TRUE(db.FindeWAE("JW/B"));
    EXPECT_TRUE(db.FindeWAE("DA"));
    EXPECT_TRUE(db.FindeWAE("DL1ABC")); // through the lookup
    EXPECT_FALSE(db.FindeWAE("ZZ9"));
    EXPECT_FALSE(db.FindeWAE(""));
    ASSERT_TRUE(db.FindeNr("DL"));
    EXPECT_FALSE(db.IstDeleted());
    ASSERT_TRUE(db.FindeNr("DMY2"));
    EXPECT_TRUE(db.IstDeleted()); // ended 1990
    ASSERT_TRUE(db.FindeNr("Z8"));
    EXPECT_FALSE(db.IstDeleted());
    uhr.time = {2011, 7, 13, 12, 0, 0, 0};
    EXPECT_TRUE(db.IstDeleted()); // not yet
}

TEST_F(Suchen, OwnEntriesByTheirBeginningWithoutPatterns) {
    eigen("DL2024EUROPEAN", "DL");
    eigen("DL1ABC", "JW");
    TdbPrefix eig(ePrefixEig, eTreiberSQLite);
    // Entries beginning with a text: a stored whole call is found by its first characters.
    EXPECT_TRUE(eig.SearchPrefixPrim("DL2024E", eDBLimit1, false, eDBSearchCheckedAlle));
    EXPECT_EQ(eig.Prefix(), "DL2024EUROPEAN");
    EXPECT_TRUE(eig.SearchPrefixPrim("DL1", eDBLimit1, false, eDBSearchCheckedAlle));
    EXPECT_EQ(eig.Prefix(), "DL1ABC");
    EXPECT_FALSE(eig.SearchPrefixPrim("DL3", eDBLimit1, false, eDBSearchCheckedAlle));
    EXPECT_EQ(eig.Prefix(), "");
    // "%" and "_" are characters like any other, in the memory copy and in the table.
    for (enumDBLimitTyp limit : {eDBLimit1, eDBLimitCache}) {
        EXPECT_FALSE(eig.SearchPrefixPrim("D%", limit, false, eDBSearchCheckedAlle)) << limit;
        EXPECT_FALSE(eig.SearchPrefixPrim("DL_", limit, false, eDBSearchCheckedAlle)) << limit;
        EXPECT_FALSE(eig.SearchPrefixPrim("DL2024EURO_", limit, false, eDBSearchCheckedAlle)) << limit;
        EXPECT_TRUE(eig.SearchPrefixPrim("DL2024EURO", limit, false, eDBSearchCheckedAlle)) << limit;
    }
    // Exact finds of a whole call, short or long.
    EXPECT_TRUE(eig.FindePrefixPrim("DL2024EUROPEAN"));
    EXPECT_FALSE(eig.FindePrefixPrim("DL2024"));
    EXPECT_TRUE(eig.FindePrefixPrim("DL1ABC"));
    EXPECT_FALSE(eig.FindePrefixPrim("DL1AB%"));
    // A typed call with a pattern character finds nothing it does not name.
    TdbPrefix db(ePrefix, eTreiberSQLite);
    bool m = false;
    EXPECT_EQ(db.FindePrefix("DL1AB%", k15Jun2024, nullptr, m, nullptr, nullptr, true), 1);
    EXPECT_EQ(db.FindePrefix("DL1AB_", k15Jun2024, nullptr, m, nullptr, nullptr, true), 1);
    fuelleAlle();
    // The first entry at or after "K%" (K itself sorts before it), not the first beginning with K.
    for (enumDBLimitTyp limit : {eDBLimit1, eDBLimitCache}) {
        EXPECT_TRUE(db.SearchPrefixPrim("K%", limit, true, eDBSearchCheckedAlle));
        EXPECT_EQ(db.Prefix(), "KC4~");
    }
}

TEST_F(Suchen, MergeOfTheThreeTables) {
    fuelleAlle();
    eigen("DL", "DL", 'J');
    eigen("D_", "XX", 'J'); // "_" is no pattern: nothing begins with it
    eigen("IT9ABC", "I");
    TdbPrefix misch(ePrefixAll, eTreiberSQLite);
    std::multiset<std::string> prefixe;
    for (bool da = misch.Erste(1, eDBLimitCache); da; da = misch.Naechste(false, true)) prefixe.insert(misch.Prefix());
    EXPECT_EQ(prefixe.count("DL"), 1u);     // the own entry only
    EXPECT_EQ(prefixe.count("DLDM"), 0u);   // began with DL
    EXPECT_EQ(prefixe.count("DA"), 1u);
    EXPECT_EQ(prefixe.count("D_"), 1u);
    EXPECT_EQ(prefixe.count("IT9ABC"), 1u);
    EXPECT_EQ(prefixe.count("4U1ITU"), 1u);
    EXPECT_EQ(prefixe.count("E5"), 2u);
    // Everything but DL, DLDM and DL2024EURO, and the three own entries.
    EXPECT_EQ(prefixe.size(), hauptListe().size() + spezialListe().size() - 3 + 3);
    // The indexes are back and the rows numbered.
    EXPECT_TRUE(misch.FindeNr("4U1ITU"));
    EXPECT_GT(misch.autore(), 0);
    EXPECT_TRUE(misch.FindeAutore(misch.autore()));
    EXPECT_EQ(misch.Prefix(), "4U1ITU");

    // A merge whose rows cannot be written (here: more values than the connection takes) keeps
    // the merged table as it was.
    eigen("IT9XYZ", "I");
    sqlite3* h = misch.getDB()->SqLiteTreiber->FDConnection->handle();
    const int grenze = sqlite3_limit(h, SQLITE_LIMIT_VARIABLE_NUMBER, 3);
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, "too many SQL variables");
    TdbPrefix nochmal(ePrefixAll, eTreiberSQLite);
    sqlite3_limit(h, SQLITE_LIMIT_VARIABLE_NUMBER, grenze);
    std::multiset<std::string> danach;
    for (bool da = nochmal.Erste(1, eDBLimitCache); da; da = nochmal.Naechste(false, true)) danach.insert(nochmal.Prefix());
    EXPECT_EQ(danach, prefixe);
}

// A fill that fails half-way keeps the entries the table held and counts none.
TEST_F(Suchen, AFillThatFailsKeepsTheOldEntries) {
    ASSERT_EQ(fuelle(ePrefix, {"DL;DL;;14;28;EU;Fed. Rep. of Germany;DL;JO50;;;;;;;;;;230;;;-1;;;;;H;"}), 1);
    {
        TdbPrefix db(ePrefix, eTreiberSQLite);
        db.getDB()->SqLiteTreiber->FDConnection->exec(
            "CREATE TRIGGER sperre BEFORE INSERT ON " + ToDatPrefix::GetDatName(ePrefix) +
            " WHEN NEW.Prefix = 'TM' BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;");
    }
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, "gesperrt");
    EXPECT_EQ(fuelle(ePrefix, hauptListe()), 0);
    TdbPrefix db(ePrefix, eTreiberSQLite);
    EXPECT_EQ(db.UsedRecs(), 1);
    EXPECT_TRUE(db.FindePrefixPrim("DL"));
}

TEST_F(Suchen, ThePrefixListShortcuts) {
    fuelleAlle();
    TdbPrefix db(ePrefix, eTreiberSQLite);
    db.InitPrefixCache(true);
    EXPECT_TRUE(db.FindePrefixPrim("HS"));
    EXPECT_EQ(db.cache3, 1);
    EXPECT_TRUE(db.FindePrefixPrim("HS")); // already there
    EXPECT_EQ(db.cache0, 1);
    EXPECT_FALSE(db.FindePrefixPrim("HT")); // not in the list
    EXPECT_FALSE(db.FindePrefixPrim("HT")); // between the neighbours found last
    EXPECT_EQ(db.cache1, 1);
    EXPECT_EQ(db.cache3, 1);
    EXPECT_TRUE(db.FindePrefixPrim("FT?X"));
    EXPECT_EQ(db.DXCC(), "FT5X");
}

// The copy in memory answers every search exactly as the table does.
TEST_F(Suchen, TheMemoryCopyAnswersAsTheTable) {
    fuelleAlle();
    std::vector<std::string> proben = {"", "!", "#", "%", "0", "9", "?", "A", "Z", "[", "_", "a", "z", "~", "\xC4",
                                       "\x7F", std::string(1, '\0'), "D ", "D", "DA", "DL", "DL1ABC", "dl", "Dl1", "DLDM", "DLDMX", "DM", "E5", "E51",
                                       "FT", "FT5", "FT?", "FT?W", "FT?WA", "FT?Y", "KC4", "KC4~", "KC4~A", "UA",
                                       "UA5", "UA9", "UA:", "VP8", "VP8/G", "Y2", "Z8", "ZZ", "ZZZZZZZZ", "~~"};
    for (const auto& z : hauptListe()) proben.push_back(z.substr(0, z.find(';')));
    TdbPrefix schnell(ePrefix, eTreiberSQLite), tabelle(ePrefix, eTreiberSQLite);
    for (const std::string& p : proben) {
        const bool a = schnell.SearchPrefixPrim(p, eDBLimit1, true, eDBSearchCheckedAlle);
        const bool b = tabelle.SearchPrefixPrim(p, eDBLimitCache, true, eDBSearchCheckedAlle);
        EXPECT_EQ(a, b) << p;
        EXPECT_EQ(schnell.autore(), tabelle.autore()) << p;
        EXPECT_EQ(schnell.Prefix(), tabelle.Prefix()) << p;
        // The handle follows the copy: the next entry is the table's next one.
        EXPECT_EQ(schnell.Naechste(false, true), tabelle.Naechste(false, true)) << p;
        EXPECT_EQ(schnell.autore(), tabelle.autore()) << p;
    }
    eigen("DL1ABC", "JW");
    eigen("DL1ABCDEFGH", "JW");
    eigen("DL1ABCD", "JW");
    eigen("dl1abcz", "JW");
    eigen("DL2", "JW", 'J');
    TdbPrefix eigS(ePrefixEig, eTreiberSQLite), eigT(ePrefixEig, eTreiberSQLite);
    for (const std::string p : {"D", "[", "DL||1ABC", "DL1ABC||", "DL", "DL1", "DL1ABC", "DL1ABCD", "DL1ABCDE", "DL1ABCDEFGH", "DL1ABCDEFGHI", "DL1ABCZ",
                                  "dl1abcd", "DL2", "DL3", "E", ""}) {
        for (bool folgende : {true, false}) {
            const bool a = eigS.SearchPrefixPrim(p, eDBLimit1, folgende, eDBSearchCheckedAlle);
            const bool b = eigT.SearchPrefixPrim(p, eDBLimitCache, folgende, eDBSearchCheckedAlle);
            EXPECT_EQ(a, b) << p << folgende;
            EXPECT_EQ(eigS.Prefix(), eigT.Prefix()) << p << folgende;
        }
        // Exact finds against a walk over all entries.
        bool da = false;
        for (bool z = eigT.Erste(0, eDBLimitCache); z; z = eigT.Naechste(false, true))
            da = da || zv::reference::PrefixAbbild::falte(eigT.Prefix()) == zv::reference::PrefixAbbild::falte(p);
        EXPECT_EQ(eigS.FindePrefixPrim(p), da) << p;
        if (da) {
            EXPECT_EQ(zv::reference::PrefixAbbild::falte(eigS.Prefix()), zv::reference::PrefixAbbild::falte(p)) << p;
        }
    }
}

TEST_F(Suchen, WritingAfterALookupHitsTheEntryFound) {
    fuelleAlle();
    TdbPrefix db(ePrefix, eTreiberSQLite);
    bool m = false;
    ASSERT_EQ(db.FindePrefix("KL7ABC", k15Jun2024, nullptr, m, nullptr, nullptr, true), 0);
    db.SetCountry("Alaska (USA)");
    ASSERT_TRUE(db.Change(eDBChangeStd));
    TdbPrefix pruef(ePrefix, eTreiberSQLite);
    ASSERT_TRUE(pruef.FindeNr("KL7"));
    EXPECT_EQ(pruef.Country(), "Alaska (USA)");
    ASSERT_TRUE(pruef.FindeNr("K"));
    EXPECT_EQ(pruef.Country(), "United States");
    // The next lookup sees the change.
    EXPECT_EQ(db.FindePrefix("KL7XYZ", k15Jun2024, nullptr, m, nullptr, nullptr, true), 0);
    EXPECT_EQ(db.Country(), "Alaska (USA)");
}

TEST_F(Suchen, TheMemoryCopyForgetsAChangeThatWasUndone) {
    // The copy is made again after the change; once the change is undone (the whole
    // transaction or back to a savepoint) it must answer from the table as it is again.
    struct Fall {
        const char* name;
        bool savepoint;
    };
    for (const Fall& f : {Fall{"rollback", false}, Fall{"rollback to a savepoint", true}}) {
        SCOPED_TRACE(f.name);
        fuelleAlle();
        auto c = SQLiteDriverListe().Connection(eTreiberTabDaten);
        ASSERT_NE(c, nullptr);
        TdbPrefix db(ePrefix, eTreiberSQLite);
        bool m = false;
        ASSERT_EQ(db.FindePrefix("KL7ABC", k15Jun2024, nullptr, m, nullptr, nullptr, true), 0);
        const std::string vorher = db.Country();
        c->begin();
        if (f.savepoint) c->savepoint("s");
        db.SetCountry("Alaska (USA)");
        ASSERT_TRUE(db.Change(eDBChangeStd));
        ASSERT_EQ(db.FindePrefix("KL7XYZ", k15Jun2024, nullptr, m, nullptr, nullptr, true), 0);
        ASSERT_EQ(db.Country(), "Alaska (USA)");
        if (f.savepoint) {
            c->rollbackTo("s");
            c->commit();
        } else {
            c->rollback();
        }
        TdbPrefix pruef(ePrefix, eTreiberSQLite);
        ASSERT_TRUE(pruef.FindeNr("KL7"));
        ASSERT_EQ(pruef.Country(), vorher) << "the table itself";
        TdbPrefix neu(ePrefix, eTreiberSQLite);
        ASSERT_EQ(neu.FindePrefix("KL7XYZ", k15Jun2024, nullptr, m, nullptr, nullptr, true), 0);
        EXPECT_EQ(neu.Country(), vorher);
    }
}
