// The project's list answers: the field code of a list column, the sort list's key
// numbers, the match list and own columns, checked against a real QSO table, and the
// column numbers each program generation writes into the layout.
#include "project_fixture.h"

#include "logbook/qso.h"

#include <cstring>
#include <functional>

using namespace projecttest;

namespace {

using ProjectLists = ProjectTest;

TEST_F(ProjectLists, ColumnsShowTheStoredListOrTheDefaults) {
    auto p = neuesProjekt("Spalten");
    struct Fall {
        enumLbWas was;
        int spalte, code;
    };
    for (const Fall& f : {Fall{eLbLog, 1, 1}, Fall{eLbLog, 2, 44}, Fall{eLbLog, 57, 58}, Fall{eLbLog, 58, 58},
                          Fall{eLbLog, 59, 46}, Fall{eLbLog, 60, 60}, Fall{eLbQSO, 1, 46}, Fall{eLbQSO, 2, 1},
                          Fall{eLbQSO, 60, 46}, Fall{eLbFiGesamt, 3, 2}}) {
        EXPECT_EQ(p->SpaltenNr2GlobCNr(f.spalte, f.was), f.code) << f.was << " column " << f.spalte;
    }
    // A stored list in use wins, 0 entries included; one whose first byte is 0 is ignored.
    p->getLLP()->LBSpaltenIndexe[0] = 7;
    p->getLLP()->LBSpaltenIndexe[1] = 0;
    EXPECT_EQ(p->SpaltenNr2GlobCNr(1, eLbLog), 7);
    EXPECT_EQ(p->SpaltenNr2GlobCNr(2, eLbLog), 0);
    p->getLLP()->QSOSpaltenIndexe[1] = 9;
    EXPECT_EQ(p->SpaltenNr2GlobCNr(1, eLbQSO), 46);

    // the older record: its own column order; the QSO list leaves the 25th entry out
    auto alt = neuesProjekt("Alt");
    alt->getLLP()->DateiTyp = kLayoutAlt;
    alt->getLLP()->Logbuchprogramm = kLogbuchprogrammAlt;
    EXPECT_EQ(alt->SpaltenNr2GlobCNr(1, eLbLog), 2);
    EXPECT_EQ(alt->SpaltenNr2GlobCNr(25, eLbLog), 19);
    EXPECT_EQ(alt->SpaltenNr2GlobCNr(25, eLbQSO), 17);
    EXPECT_EQ(alt->SpaltenNr2GlobCNr(26, eLbQSO), 20);
    // a foreign layout shows the column's own number
    alt->getLLP()->DateiTyp = kLayoutImport;
    EXPECT_EQ(alt->SpaltenNr2GlobCNr(12, eLbLog), 12);
}

TEST_F(ProjectLists, KeyNumbersAndOwnColumnsMatchARealQsoTable) {
    auto p = neuesProjekt("Hauptlog");
    ASSERT_TRUE(p->Add(eDBAddStd));
    ASSERT_TRUE(Projecte().setAktProject(p->autore()));
    // call 5, date 6, locator 7, DXCC 8, DOK 9; the mode has no key
    for (const auto& [code, key] : {std::pair{2, 5}, {1, 6}, {6, 7}, {3, 8}, {7, 9}, {16, -1}})
        EXPECT_EQ(p->GlobCNr2KeyNr_neu(code, false), key) << code;
    EXPECT_EQ(p->KeyNr2GlobCNr(5), 2);
    EXPECT_EQ(p->KeyNr2GlobCNr(9), 7);
    EXPECT_EQ(p->KeyNr2GlobCNr(200), 1);
    bool neu = true;
    EXPECT_EQ(p->SortlistIndex2KeyNr(-1, eLbLog, neu, false, false), 0);
    EXPECT_FALSE(neu);
    EXPECT_EQ(p->GlobCNr2SortListIndex(2, false, false), 0);
    EXPECT_EQ(p->GlobCNr2KeyNr_(3, eLbLog, false), 8);
    EXPECT_EQ(p->GlobCNr2SortListIndex(16, false, false), -1);

    // Every field with a column of its own is a column of the table the QSO tables make.
    TdbQSO q(p.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(q.getDB());
    const std::string schema_ = schema(eTreiberTabUserLogbuch, "LB600001");
    int eigene = 0;
    for (int code = 1; code <= 100; ++code) {
        if (!p->IstSQLFeld(code)) continue;
        const std::string name = p->GlobCNr2Feldname(code, true, FeldOpt(eProjectFeldSQL), true, true);
        if (name.empty()) continue;
        ++eigene;
        EXPECT_NE(schema_.find("\"" + name + "\""), std::string::npos) << code << " " << name;
    }
    EXPECT_GT(eigene, 20);
    EXPECT_TRUE(p->IstSQLFeld(2));   // keyed
    EXPECT_TRUE(p->IstSQLFeld(16));  // always a column: the mode
    EXPECT_FALSE(p->IstSQLFeld(66)); // the log note has no key

    std::vector<std::string> match;
    p->getMatchItems(match, false, FeldOpt(eProjectFeldMitNr), false, false);
    ASSERT_FALSE(match.empty());
    EXPECT_EQ(match.front().substr(0, 6), "(01)  ");
    EXPECT_EQ(p->Matchliste2GlobCNr(1, false, false), 1);
}

TEST_F(ProjectLists, EachGenerationWritesItsColumnNumbers) {
    struct Fall {
        const char* programm;
        std::int32_t indexe, datum, rufz, qslvia, l7;
    };
    for (const Fall& f : {Fall{"VEZARAZIZUDI", 16, 2, 1, 9, 0}, Fall{"VEZARAZIZUDI3", 30, 1, 2, 36, 75},
                          Fall{"VEZARAZIZUDI6", 35, 1, 2, 36, 75}, Fall{"FREMD", 16, 0, 0, 0, 0}}) {
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        p.Clear();
        p.getLLP()->Logbuchprogramm = f.programm;
        p.getLLP()->SubModeNr = 44;
        p.setIndexe_und_Feldnummern();
        const TLLogbuch& ll = *p.getLLP();
        SCOPED_TRACE(f.programm);
        EXPECT_EQ(+ll.QSOIndexe, f.indexe);
        EXPECT_EQ(+ll.LBIndexe, f.indexe);
        EXPECT_EQ(+ll.DatumNr, f.datum);
        EXPECT_EQ(+ll.RufZNr, f.rufz);
        EXPECT_EQ(+ll.QSLviaNr, f.qslvia);
        EXPECT_EQ(+ll.L7Nr, f.l7);
        EXPECT_EQ(+ll.SubModeNr, 44);
    }
}

} // namespace

// The sort and column answers are kept per object; each change they depend on, made
// after a first question, must show in the next answer, also when it bypasses the
// setters (the accessors hand out pointers into the record).
TEST_F(ProjectLists, KeptAnswersFollowEveryChangeTheyDependOn) {
    auto sortNamen = [](TdbProject& p, enumsetProjectFeldOptions e) {
        std::vector<std::string> l;
        p.getSortItems(l, false, e);
        std::string s;
        for (const auto& n : l) s += n + ",";
        return s;
    };
    auto enthaelt = [&](TdbProject& p, enumsetProjectFeldOptions e, const std::string& n) {
        return sortNamen(p, e).find("," + n + ",") != std::string::npos || sortNamen(p, e).rfind(n + ",", 0) == 0;
    };
    struct Fall {
        const char* was;
        std::function<std::string(TdbProject&)> frage;
        std::function<void(TdbProject&)> aenderung;
        std::string vorher, nachher;
    };
    const enumsetProjectFeldOptions sql = FeldOpt(eProjectFeldSQL), klein = FeldOpt(eProjectFeldKlein),
                                    adif = FeldOpt(eProjectFeldADIF);
    const std::vector<Fall> faelle = {
        // The call is the first keyed entry; without its key the date comes first and
        // the call is no column of its own.
        {"key of entry 1 through the entry pointer, written",
         [&](TdbProject& p) {
             return std::to_string(p.SortlistIndex2GlobCNr_(0, sql, false, false)) + "/" +
                    (p.IstSQLFeld(2) ? "column" : "none");
         },
         [](TdbProject& p) {
             p.getLBFeldP(1, false)->keylen = 0;
             ASSERT_TRUE(p.Change(eDBChangeStd));
         },
         "2/column", "1/none"},
        // The older layout has its own fixed sort list.
        {"layout through the layout pointer", [&](TdbProject& p) { return sortNamen(p, sql).substr(0, 5); },
         [](TdbProject& p) {
             p.getLLP()->DateiTyp = kLayoutAlt;
             p.getLLP()->Logbuchprogramm = kLogbuchprogrammAlt;
         },
         "CALL,", "Datum"},
        // The extra field L1 shows under the name the settings give while it is visible.
        {"extra field hidden in the settings", [&](TdbProject& p) { return enthaelt(p, klein, "L1") ? "L1" : "-"; },
         [](TdbProject&) { Setups().getZusatzfelderP()->L[0].vis = false; }, "L1", "-"},
        {"extra field renamed in the settings", [&](TdbProject& p) { return enthaelt(p, klein, "Zone") ? "Zone" : "-"; },
         [](TdbProject&) { Setups().getZusatzfelderP()->L[0].Name = "Zone"; }, "-", "Zone"},
        // The ADIF name of the DOK field is a setting.
        {"ADIF name of the DOK field", [&](TdbProject& p) { return enthaelt(p, adif, "MY_DOK") ? "own" : "-"; },
         [](TdbProject&) { Setups().getWeitere()->DOK = "MY_DOK"; }, "-", "own"},
        // A whole new field list through the setter, written.
        {"field list through the setter, written",
         [&](TdbProject& p) { return std::to_string(p.SortlistIndex2GlobCNr_(1, sql, false, false)); },
         [](TdbProject& p) {
             TLBFeld felder[100];
             std::memcpy(static_cast<void*>(felder), p.getLBFelderP(false), sizeof(felder));
             std::swap(felder[0], felder[1]); // date first, call second
             p.setLBFelder(felder);
             ASSERT_TRUE(p.Change(eDBChangeStd));
         },
         "1", "2"},
    };
    for (const Fall& f : faelle) {
        FreigebenSetups();
        ErzeugeSetups();
        auto p = neuesProjekt("Merker");
        ASSERT_TRUE(p->Add(eDBAddStd));
        EXPECT_EQ(f.frage(*p), f.vorher) << f.was;
        EXPECT_EQ(f.frage(*p), f.vorher) << f.was << " (asked again)";
        f.aenderung(*p);
        EXPECT_EQ(f.frage(*p), f.nachher) << f.was;
    }
    FreigebenSetups();
    ErzeugeSetups();
}

namespace {

TEST_F(ProjectLists, PicturesFollowTheLayout) {
    auto p = neuesProjekt("Bilder");
    struct Fall {
        std::uint8_t dateiTyp;
        const char* programm;
        int index;
        std::string bild;
    };
    const Fall faelle[] = {
        {9, "VEZARAZIZUDI6", 1, "yyyy-mm-dd"},  {9, "VEZARAZIZUDI6", 44, "hh:mm"},
        {9, "VEZARAZIZUDI3", 18, "9999999.9999"}, {9, "VEZARAZIZUDI6", 2, std::string(16, 'c')},
        {9, "VEZARAZIZUDI6", 27, std::string(120, 'c')}, {9, "VEZARAZIZUDI6", 77, std::string(10, 'c')},
        {9, "VEZARAZIZUDI6", 13, "c"},          {9, "VEZARAZIZUDI6", 99, ""},
        {9, "FREMD", 1, ""},                    {5, "VEZARAZIZUDI", 1, std::string(14, 'c')},
        {5, "VEZARAZIZUDI", 2, "yyyy-mm-dd"},    {5, "VEZARAZIZUDI", 33, std::string(6, 'c')},
        {5, "VEZARAZIZUDI6", 2, ""},            {6, "", 1, ""},
    };
    for (const Fall& f : faelle) {
        p->getLLP()->DateiTyp = f.dateiTyp;
        p->getLLP()->Logbuchprogramm = f.programm;
        EXPECT_EQ(p->getFormatString(f.index), f.bild) << int(f.dateiTyp) << " " << f.programm << " " << f.index;
    }
    // a foreign layout: the column's own picture, date and time pictures by type, else
    // its width in "c"
    TLLogbuch* ll = p->getLLP();
    ll->DateiTyp = 7;
    ll->DBBlock[0].typ = 'T';
    ll->DBBlock[1].typ = 'C';
    ll->DBBlock[1].anz = 5;
    ll->DBBlock[2].typ = 'N';
    ll->DBBlock[2].Format = "##.#";
    ll->DBBlock[3].typ = 'D';
    ll->DBBlock[3].Format = "dd.mm";
    EXPECT_EQ(p->getFormatString(1), "hh:mm:ss");
    EXPECT_EQ(p->getFormatString(2), "ccccc");
    EXPECT_EQ(p->getFormatString(3), "##.#");
    EXPECT_EQ(p->getFormatString(4), "yyyy-mm-dd");
    EXPECT_EQ(p->getFormatString(53), "");
    ll->DateiTyp = 8;
    EXPECT_EQ(p->getFormatString(1), ""); // "T" is a time with seconds only in layout 7
}

// The list answers, kept or read anew, follow the row as last read or written: a change
// in the edit image shows once Change writes it.
TEST_F(ProjectLists, ListAnswersFollowTheRowAsWrittenNotTheEditImage) {
    auto p = neuesProjekt("Merker");
    ASSERT_TRUE(p->Add(eDBAddStd));
    const enumsetProjectFeldOptions sql = FeldOpt(eProjectFeldSQL);
    auto antworten = [&] {
        return std::to_string(p->SortlistIndex2GlobCNr_(0, sql, false, false)) + "/" +
               (p->IstSQLFeld(2) ? "column" : "none") + "/" + std::to_string(p->GlobCNr2Internindex(2));
    };
    EXPECT_EQ(antworten(), "2/column/1");
    // Date first, call second, and the call without key: in the edit image only.
    TLBFeld felder[100];
    std::memcpy(static_cast<void*>(felder), p->getLBFelderP(false), sizeof(felder));
    std::swap(felder[0], felder[1]);
    felder[1].keylen = 0;
    p->setLBFelder(felder);
    EXPECT_EQ(antworten(), "2/column/1");
    ASSERT_TRUE(p->Change(eDBChangeStd));
    EXPECT_EQ(antworten(), "1/none/2");
}

TEST_F(ProjectLists, KeyLengthsAndSortListPlaces) {
    auto p = neuesProjekt("Schluessel");
    ASSERT_TRUE(p->Add(eDBAddStd));
    EXPECT_EQ(p->getKeyLen(2, false), 14);
    EXPECT_EQ(p->getKeyLen(6, false), 6);
    EXPECT_EQ(p->getKeyLen(44, false), 0); // the time has no key
    EXPECT_EQ(p->getKeyLen(99, false), 0);

    std::vector<std::string> ts;
    p->getSortItems(ts, false, FeldOpt(eProjectFeldKlein));
    ASSERT_GE(ts.size(), 3u);
    // key 5 is the call, key 6 the date: their places in the shown list
    EXPECT_EQ(p->Key2SortlistIndex(5, false, ts, false), 0);
    EXPECT_EQ(p->Key2SortlistIndex(6, false, ts, false), 1);
    // the last equal item counts
    std::vector<std::string> doppelt = ts;
    doppelt.push_back(ts[0]);
    EXPECT_EQ(p->Key2SortlistIndex(5, false, doppelt, false), static_cast<int>(ts.size()));
    EXPECT_EQ(p->Key2SortlistIndex(200, false, ts, false), 1);
    // the log-check key, missing from a list made without it, is the place after the list
    const int lc = p->GlobCNr2KeyNr_neu(46, false);
    ASSERT_GT(lc, 4);
    EXPECT_EQ(p->Key2SortlistIndex(lc, true, ts, false), static_cast<int>(ts.size()));
    EXPECT_EQ(p->Key2SortlistIndex(lc, false, ts, false), 1);

    p->getLLP()->DateiTyp = kLayoutImport;
    for (const auto& [key, index] : {std::pair{4, 2}, {17, 3}, {9, 8}})
        EXPECT_EQ(p->Key2SortlistIndex(key, false, ts, false), index) << key;
}

} // namespace
