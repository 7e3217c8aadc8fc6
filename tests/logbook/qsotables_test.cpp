// The QSO tables of a project: the logbook's schema and keys as its layout and field
// list make them, slots, layout normalisation, key texts, adds, searches by call, date
// and time, field writes with their conversions, QSL marks and the project's counts.
#include "project_fixture.h"

#include "base/dates.h"
#include "base/strings.h"
#include "logbook/qso.h"

#include <algorithm>
#include <filesystem>

using namespace projecttest;
using zv::seams::MessageKind;

namespace {

// Each test opens QSO tables for a project it builds itself and compares what the objects answer
// with what SQL finds in the tables. The QSO objects are given a pointer to the project, so it has
// to outlive them; as a member of the fixture it does, since the locals of a test are destroyed
// first.
struct QSOTables : ProjectTest {
    std::unique_ptr<TdbProject> projekt;

    // A stored packed-layout project with the default field list as the current project.
    TdbProject& gepackt() {
        // A second call replaces the project, and a reference returned earlier then dangles.
        projekt = neuesProjekt("Hauptlog");
        EXPECT_TRUE(projekt->Add(eDBAddStd));
        EXPECT_TRUE(Projecte().setAktProject(projekt->autore()));
        return *projekt;
    }

    // Clear() comes first so that no field of the QSO written before carries over. Without a
    // `dxcc` field 3 is not written at all.
    static void qso(TdbQSO& q, const std::string& call, const std::string& datum, const std::string& zeit,
                    const std::string& dxcc = "", const std::string& mode = "CW") {
        q.Clear();
        q.LbSet(2, call);
        q.LbSet(1, datum);
        q.LbSet(44, zeit);
        q.LbSet(16, mode);
        if (!dxcc.empty()) q.LbSet(3, dxcc);
        ASSERT_TRUE(q.Add(eDBAddStd, false)) << call;
    }

    // Gives one text per index, "name|column,column". Origin 'c' keeps only indexes made by CREATE
    // INDEX. SQLite lists the newest index first, so the descending order gives the order of
    // creation, on which positions such as ix[4] rely.
    static std::vector<std::string> indexe(enumTreiberTabelleGruppe g, const std::string& tabelle) {
        return zeilen(g, "SELECT il.name, (SELECT group_concat(name, ',') FROM pragma_index_info(il.name)) "
                         "FROM pragma_index_list('" + tabelle + "') il WHERE il.origin='c' ORDER BY il.seq DESC");
    }
};

TEST_F(QSOTables, PackedLogbookOpensWithKeysFromTheFieldList) {
    TdbProject& p = gepackt();
    TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(q.getDB());
    // The unary plus hands gtest a plain value instead of a reference to the record's field.
    EXPECT_EQ(+p.getLLP()->LBIndexe, 36);
    const std::string s = schema(eTreiberTabUserLogbuch, "LB600001");
    EXPECT_NE(s.find("\"CALL\" VARCHAR"), std::string::npos) << s;
    EXPECT_NE(s.find("\"QSO_DATE\" VARCHAR"), std::string::npos) << s;
    EXPECT_NE(s.find("\"TIME_ON\" VARCHAR"), std::string::npos) << s;
    EXPECT_NE(s.find("\"RecSize\" INTEGER"), std::string::npos) << s;
    const auto ix = indexe(eTreiberTabUserLogbuch, "LB600001");
    // key 1 and keys 2..4, then one per keyed entry: 32 in the default list
    ASSERT_EQ(ix.size(), 36u);
    EXPECT_EQ(ix[1], "LB600001_index1|DXCC_PFX,QSL_RCVD,BC,MODE,QSO_DATE");
    EXPECT_EQ(ix[3], "LB600001_index3|DOK,QSL_RCVD,BC,MODE,QSO_DATE");
    EXPECT_EQ(ix[4], "LB600001_index4|CALL,QSO_DATE,TIME_ON");
    EXPECT_EQ(ix[5], "LB600001_index5|QSO_DATE,TIME_ON");
    // Key numbers count from 1 and the index names from 0: key 5 is index4 (CALL, QSO_DATE,
    // TIME_ON), key 6 is index5, and key 36 is the last one of the 36.
    EXPECT_EQ(q.Schluessel2key(eKCall), 5);
    EXPECT_EQ(q.Schluessel2key(eKDatum), 6);
    EXPECT_EQ(q.Schluessel2key(eKDatumESC), 36);

    TdbQSO liste(&p, eLbQSO, eDBFlushNein, "", eTreiberSQLite, false);
    TdbQSO award(&p, eLbDXAW, eDBFlushNein, "", eTreiberSQLite, false);
    TdbQSO undo(&p, eLbUndo, eDBFlushNein, "", eTreiberSQLite, false);
    for (const char* t : {"QSO00001", "LBDXCCAW", "LBUNDO"}) EXPECT_NE(schema(eTreiberTabUserTempMem, t), "") << t;
}

TEST_F(QSOTables, OpeningAgainBuildsOnlyAMissingIndex) {
    TdbProject& p = gepackt();
    { TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false); }
    // An index that is built again moves to the end of the creation order, so the lists are
    // compared sorted.
    auto sortiert = [] {
        auto v = indexe(eTreiberTabUserLogbuch, "LB600001");
        std::sort(v.begin(), v.end());
        return v;
    };
    const auto vorher = sortiert();
    ASSERT_EQ(vorher.size(), 36u);
    // Drops the index behind the objects' back; the count of 35 then proves that the drop worked
    // before the table is opened again.
    SQLiteDriverListe().Connection(eTreiberTabUserLogbuch)->exec("DROP INDEX \"LB600001_index5\"");
    ASSERT_EQ(indexe(eTreiberTabUserLogbuch, "LB600001").size(), 35u);
    TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    EXPECT_EQ(sortiert(), vorher);
}

TEST_F(QSOTables, ReopeningFindsTheSameSlot) {
    TdbProject& p = gepackt();
    int slot = 0;
    {
        TdbQSO a(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
        slot = p.getLogitemindex();
        // Slots in use count from 1, because 0 stands for "no slot".
        ASSERT_GE(slot, 1);
        // Opened while `a` still holds the table; `c` below is opened after both are gone. The
        // slot must be the same in both cases, as it is found by the project's number.
        TdbQSO b(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
        EXPECT_EQ(p.getLogitemindex(), slot);
    }
    TdbQSO c(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    EXPECT_EQ(p.getLogitemindex(), slot);
    EXPECT_EQ(DatQSO().slots(eQSOLVO3)[static_cast<std::size_t>(slot)].ProjectNr, p.autore());
}

TEST_F(QSOTables, LayoutZeroBecomesAnImportTableAndListKeysAreClamped) {
    auto p = neuesProjekt("Import");
    TLLogbuch ll{};
    // Works on a copy of the layout: nothing changes in the project until setLL() writes it back,
    // and that has to happen before Add() for the values to be stored.
    p->getLL_(ll);
    ll.DateiTyp = 0;
    ll.Logbuchprogramm = "ADIF";
    ll.QSOIndexe = 150;
    p->setLL(ll);
    ASSERT_TRUE(p->Add(eDBAddStd));
    TdbQSO q(p.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(q.getDB());
    // Opening the logbook has rewritten the layout in the project itself: kind 0 has become 6,
    // with 50 columns.
    EXPECT_EQ(p->DateiTyp(), 6);
    EXPECT_EQ(+p->getLLP()->LBIndexe, 50);
    const std::string s = schema(eTreiberTabUserLogbuch, "LB600001");
    // The closing quote belongs to the search text: without it "Fe1" would also be found in
    // "Fe10".
    EXPECT_NE(s.find("\"Fe1\" VARCHAR"), std::string::npos);
    EXPECT_NE(s.find("\"Fe50\" VARCHAR"), std::string::npos);
    EXPECT_EQ(s.find("\"Fe51\""), std::string::npos);

    TdbQSO liste(p.get(), eLbQSO, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(liste.getDB());
    // key 1 only: the stored 150 is no key count of a list
    EXPECT_EQ(indexe(eTreiberTabUserTempMem, "QSO00001").size(), 2u);
}

TEST_F(QSOTables, LabelProjectUsesTheCurrentProjectsLogbook) {
    // Only the side effect is wanted: a current project whose logbook the label project can fall
    // back on.
    gepackt();
    TdbProject label(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
    label.Clear();
    label.neuLabel()->Gruppe = "DX";
    label.neuLabel()->Name = "Karten";
    label.neuLabel()->LL.DateiTyp = 9;
    label.neuLabel()->LL.Logbuchprogramm = "VEZARAZIZUDI6";
    // The label project was never stored and has no logbook of its own, so the number is that of
    // the current project's logbook.
    EXPECT_EQ(LogbuchNummer(&label, eQSOLVO3), 1);
    TdbQSO q(&label, eLbLabelLog, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(q.getDB());
    const LogDriverItem& s = DatQSO().slots(eQSOLVO3)[static_cast<std::size_t>(label.getLogitemindex())];
    // The slot is entered under -2 instead of a project number, and the name tells label projects
    // apart: the group filled with blanks to 10 characters, then the name filled to 20.
    EXPECT_EQ(s.ProjectNr, -2);
    EXPECT_EQ(s.ProjectName, "DX        Karten              ");
}

TEST_F(QSOTables, AddNumbersTheQSOAndCountsItInTheStoredProject) {
    TdbProject& p = gepackt();
    TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    q.Clear();
    q.LbSet(2, "DL1ABC");
    q.LbSet(1, "01.02.2024");
    q.LbSet(44, "12:00:00");
    ASSERT_TRUE(q.Add(eDBAddStd));
    EXPECT_EQ(q.getAutore(), 1);
    EXPECT_EQ(q.iVo3().autore, 1);
    EXPECT_EQ(p.LogbuchAnzahl(), 1);
    // A second project object reads the stored row, so its count of 1 shows that Add() saved the
    // count and did not only raise it in `p`.
    TdbProject r(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(r.FindeNr(p.autore()));
    EXPECT_EQ(r.LogbuchAnzahl(), 1);
    // The key columns hold sortable texts: 01.02.2024 becomes 20240201 and 12:00:00 becomes 1200,
    // without the seconds.
    EXPECT_EQ(zeilen(eTreiberTabUserLogbuch, "SELECT hrowID, CALL, QSO_DATE, TIME_ON FROM LB600001"),
              std::vector<std::string>{"1|DL1ABC|20240201|1200"});
}

TEST_F(QSOTables, SearchesByCallDateAndTime) {
    TdbProject& p = gepackt();
    TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    qso(q, "QA1XYZ", "03.05.2023", "14:30:00");
    qso(q, "DL2XYZ", "04.05.2023", "09:15:00");
    qso(q, "QA1XYZ/P", "05.05.2023", "18:00:00");

    TdbQSO s(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    // The search goes by the base call, so "QA1XYZ/P" matches both QA1XYZ and QA1XYZ/P. The key
    // sorts by date after the call, so the QSO of 3 May comes first.
    ASSERT_TRUE(s.SearchCall_("QA1XYZ/P", eDBLimit1, eDBSearchGleich));
    EXPECT_EQ(s.LbGet(2), "QA1XYZ");
    // Dates are read back as year-month-day, although they were written as day.month.year.
    EXPECT_EQ(s.LbGet(1), "2023-05-03");
    // The other way round: the base call together with day and time finds the QSO that was stored
    // with "/P".
    ASSERT_TRUE(s.FindeCallDatumUTC("QA1XYZ", "05.05.2023", "18:00"));
    EXPECT_EQ(s.LbGet(2), "QA1XYZ/P");
    EXPECT_FALSE(s.FindeCallDatumUTC("QA1XYZ", "05.05.2023", "18:01"));
    // The same search with a day number and seconds since midnight: 9 * 3600 + 15 * 60 = 33300 is
    // 09:15.
    ASSERT_TRUE(s.FindeCallDatumUTC("DL2XYZ", ToDates::DateStringToDate("04.05.2023", "dd.mm.yyyy"), 9 * 3600 + 15 * 60));
    ASSERT_TRUE(s.SearchCallDatum("dl2xyz", "04.05.2023", eDBLimit1, eDBSearchGleich));
    EXPECT_EQ(s.LbGet(2), "DL2XYZ");
    ASSERT_TRUE(s.FindeNr(2));
    EXPECT_EQ(s.LbGet(2), "DL2XYZ");

    const int tag = ToDates::DateStringToDate("04.05.2023", "dd.mm.yyyy");
    // With 0 as the second day only the first day is searched; the two calls below give a range
    // instead. The day after has QA1XYZ/P, the two days after that have nothing.
    ASSERT_TRUE(s.SearchDatum(tag, 0, eDBLimit1, eDBSearchGleich));
    EXPECT_EQ(s.LbGet(2), "DL2XYZ");
    EXPECT_TRUE(s.SearchDatum(tag + 1, tag + 1, eDBLimit1, eDBSearchGleich));
    EXPECT_FALSE(s.SearchDatum(tag + 2, tag + 3, eDBLimit1, eDBSearchGleich));

    // A field without key answers false without touching the table.
    EXPECT_EQ(s.Schluessel2key(eKDatum), 6);
    TdbQSO a(&p, eQSOQSLviaVo2, eDBFlushNein, "", eTreiberSQLite, false);
    EXPECT_FALSE(a.FindeCallDatumUTC("QA1XYZ", "03.05.2023", "14:30"));
}

TEST_F(QSOTables, FieldWritesConvertTimesFrequenciesAndDistances) {
    TdbProject& p = gepackt();
    TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    q.Clear();
    // Codes 28 and 44 write the same time: either way it is read back through 44, with the missing
    // seconds filled in.
    for (int code : {28, 44}) {
        q.LbSet(static_cast<std::uint8_t>(code), "14:30");
        EXPECT_EQ(q.LbGet(44), "14:30:00") << code;
    }
    q.LbSet(18, "14.025");
    EXPECT_EQ(q.LbGet(18), "14,025");
    q.LbSet(68, "500");
    // Writing field 6 empties field 68, so the 500 has to be set before it for the check to mean
    // something.
    q.LbSet(6, "JO51");
    EXPECT_EQ(q.LbGet(68), "");
    // the same text again writes nothing and answers true
    q.LbSet(19, "Hans");
    EXPECT_TRUE(q.LbSet(19, "Hans"));
}

TEST_F(QSOTables, QSLMarks) {
    TdbProject& p = gepackt();
    TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    // field before -> after setting the confirmed mark J
    const std::pair<const char*, const char*> faelle[] = {{"N", "J"}, {"X", "JX"}, {"J", "J"}, {"", "J"}};
    // Traced through the cases: "N" is replaced by the mark, "X" stays behind it as "JX", and a
    // "J" already there is not doubled.
    for (const auto& [vorher, nachher] : faelle) {
        q.Clear();
        q.LbSet(12, vorher);
        q.setQSLRS(12, 'J', '\0');
        EXPECT_EQ(q.LbGet(12), nachher) << vorher;
    }
    q.Clear();
    q.LbSet(12, "Y");
    // A "Y" in the field counts as confirmed and is reported as 'J'; an "N" is reported as no
    // mark.
    EXPECT_EQ(q.getQSLRS(12, '\0'), 'J');
    q.LbSet(12, "N");
    EXPECT_EQ(q.getQSLRS(12, '\0'), '\0');
    q.LbSet(13, "J");
    // A blank as the mark empties the field.
    q.setQSLRS(13, ' ', '\0');
    EXPECT_EQ(q.LbGet(13), "");
}

TEST_F(QSOTables, QSLMarksOfAGivenRecord) {
    TdbProject& p = gepackt();
    TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    q.Clear();
    q.LbSet(12, "xN");
    q.LbSet(13, "J");
    // The copy is taken before Clear(), so it keeps "xN" and "J" while the edited record goes on
    // to other marks.
    auto anderer = std::make_unique<TLogbuchVl>(q.getRecVo3());
    // the edited record now holds other marks: the given record is read, not the edited one
    q.Clear();
    q.LbSet(12, "J");
    const struct {
        std::uint8_t feld;
        char check;
        char erwartet;
    } faelle[] = {{12, '\0', '\0'}, {12, 'x', 'X'}, {12, 'J', '\0'}, {13, '\0', 'J'}, {13, 'j', 'J'}};
    for (const auto& f : faelle) {
        EXPECT_EQ(q.getQSLRS_Prim(f.feld, f.check, anderer.get()), f.erwartet) << +f.feld << f.check;
    }
    EXPECT_EQ(q.getQSLRS(12, '\0'), 'J');

    // Without a project there is no layout to read by, so even field 13, which holds "J" in this
    // record, answers with no mark.
    TdbQSO ohne(nullptr, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    EXPECT_EQ(ohne.getQSLRS_Prim(13, 'J', anderer.get()), '\0');
    EXPECT_EQ(ohne.getADIFPrim("CALL"), "");
}

TEST_F(QSOTables, ForeignColumnByItsName) {
    auto p = neuesProjekt("Fremd");
    TLLogbuch ll{};
    p->getLL_(ll);
    ll.DateiTyp = 1;
    ll.Trennz = ';';
    ll.Logbuchprogramm = "ADIF";
    // "Call" and "CALL" are the same name once case is ignored, so the lookup has two candidates.
    const char* namen[] = {"QSO_DATE", "Call", "MODE", "CALL"};
    for (int i = 0; i < 4; ++i) {
        ll.DBBlock[i].s = namen[i];
        ll.DBBlock[i].anz = 10;
    }
    p->setLL(ll);
    ASSERT_TRUE(p->Add(eDBAddStd));
    TdbQSO q(p.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(q.getDB());
    q.Clear();
    // Positions count from 1 and the array from 0: position 2 is namen[1], "Call", and position 4
    // is namen[3], "CALL".
    q.Logbuch_SetQSOStr(2, "DL1ABC");
    q.Logbuch_SetQSOStr(3, "CW");
    q.Logbuch_SetQSOStr(4, "QA9ZZZ");
    // the first column of that name, case ignored; an unknown name reads position 0
    EXPECT_EQ(q.getADIFPrim("call"), "DL1ABC");
    EXPECT_EQ(q.getADIFPrim("Mode"), "CW");
    bool d = false;
    std::int32_t dw = 0;
    EXPECT_EQ(q.getADIFPrim("FREQ"), q.Logbuch_GetQSOStr(0, "", d, dw));
    EXPECT_EQ(q.getADIFPrim(""), q.Logbuch_GetQSOStr(0, "", d, dw));
}

TEST_F(QSOTables, Z6IsClearedOnlyBeforeItsEndDate) {
    TdbProject& p = gepackt();
    {
        TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
        // The three dates lie around the limit: 20.01.2018 loses its Z6, 21.01.2018 is the first
        // day that keeps it, and the QSO of 2017 loses it too.
        qso(q, "Z60A", "20.01.2018", "10:00:00", "Z6");
        qso(q, "Z60B", "21.01.2018", "10:00:00", "Z6");
        qso(q, "Z60C", "01.01.2017", "10:00:00", "Z6");
    }
    // One notice is expected for the two calls of Korrektur() below; it belongs to the first,
    // which has two QSOs to repair.
    zvtest::messages().expect(MessageKind::Notice, false, "Z6");
    TdbQSO q(&p, eQSOLVO3, eDBFlushNein, "", eTreiberSQLite, false);
    q.Korrektur();
    std::vector<std::string> dxcc;
    for (bool ok = q.Erste(eKAll, eDBLimitAll); ok; ok = q.Naechste(true, true)) dxcc.push_back(q.LbGet(2) + ":" + q.LbGet(3));
    EXPECT_EQ(dxcc, (std::vector<std::string>{"Z60A:", "Z60B:Z6", "Z60C:"}));
    // nothing left to repair: no further notice
    q.Korrektur();
}

TEST_F(QSOTables, ForeignLayoutAddsAKeyColumnAndAnswersItAtOnce) {
    auto p = neuesProjekt("Fremd");
    TLLogbuch ll{};
    p->getLL_(ll);
    ll.DateiTyp = 2;
    ll.Trennz = ';';
    ll.Logbuchprogramm = "ADIF";
    const char* namen[] = {"QSO_DATE", "TIME_ON", "MODE", "CALL", "RST", "X6", "X7", "X8", "DXCC"};
    for (int i = 0; i < 9; ++i) {
        ll.DBBlock[i].s = namen[i];
        ll.DBBlock[i].anz = 10;
    }
    p->setLL(ll);
    ASSERT_TRUE(p->Add(eDBAddStd));
    TdbQSO q(p.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(q.getDB());
    // the opener filled the key list from the layout's columns: make it 5, 9, 0
    p->getLL_(ll);
    // The list ends at its first 0, so it is cleared before the two columns are entered; a new key
    // then goes to the third place.
    std::memset(ll._LBSchluessel, 0, 52);
    ll._LBSchluessel[0] = 5;
    ll._LBSchluessel[1] = 9;
    ll.LBIndexe = 2;
    p->setLL(ll);
    // Key 1 is the main key, so the first list entry is key 2 and the second key 3. DXCC is column
    // 9, the second entry, and is therefore found as key 3.
    EXPECT_EQ(q.Schluessel2key(eKDXCC), 3);
    // CALL is column 4 and not in the list. The question itself appends it as the third entry,
    // which makes it key 4 and raises LBIndexe from 2 to 3.
    EXPECT_EQ(q.Schluessel2key(eKCall), 4);
    EXPECT_EQ(p->getLLP()->_LBSchluessel[2], 4);
    EXPECT_EQ(+p->getLLP()->LBIndexe, 3);
    // Read through another object to show that the longer key list was stored and not only changed
    // in `p`.
    TdbProject r(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(r.FindeNr(p->autore()));
    EXPECT_EQ(r.getLLP()->_LBSchluessel[2], 4);
    // the reopened table has the new key's index and the key works at once
    bool callIndex = false;
    // Compares from the "|" on, so the name of the index does not matter, only that CALL is its
    // single column.
    for (const auto& z : indexe(eTreiberTabUserLogbuch, "LB600001")) callIndex |= z.substr(z.find('|')) == "|CALL";
    EXPECT_TRUE(callIndex);
    EXPECT_FALSE(q.Erste(eKCall, eDBLimit1)); // an empty table, but a key it knows
    // Asking again finds the entry made before and adds no second one.
    EXPECT_EQ(q.Schluessel2key(eKCall), 4);
}

TEST_F(QSOTables, KeyTextsOfTheOldFiles) {
    TdbProject& p = gepackt();
    auto rec = std::make_unique<TLogbuchVl>();
    TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    q.Clear();
    q.LbSet(2, "DL1ABC/P");
    // The latest date and time of the descending key: it counts down from here, so key 36 below
    // becomes eight zero bytes.
    q.LbSet(1, "31.12.3999");
    q.LbSet(44, "23:59:59");
    q.LbSet(3, "DL");
    *rec = q.getRecVo3();
    const TProjektSicht& s = p.Sicht();
    EXPECT_EQ(SchluesselTextLog(s, eLbLog, *rec, 36), std::string(8, '\0'));
    // 876581 and 86399 are the day number and the seconds of the date and time set above; 86399 is
    // 24 * 3600 - 1.
    const std::string datum = ToDates::DateToSortString(876581, true), zeit = ToDates::TimeToSortString(86399, true);
    // The call part is the base call without "/P", filled with blanks to 14 characters.
    EXPECT_EQ(SchluesselTextLog(s, eLbLog, *rec, 5), "DL1ABC        " + datum + zeit);
    EXPECT_EQ(SchluesselTextLog(s, eLbLog, *rec, 6), datum + zeit);
    EXPECT_EQ(SchluesselTextLog(s, eLbLog, *rec, 2).substr(0, 6), "DL    ");

    // The older record files a received "Y" under "J".
    auto k = std::make_unique<TLogBuchK2000>();
    k->ksCall = "QA1XYZ";
    k->ksDXCC = "QA";
    for (char mark : {'Y', 'N'}) {
        k->ksQSL_r = mark;
        const char erwartet = mark == 'Y' ? 'J' : mark;
        // The mark follows the six characters of the DXCC in keys 12 and 13, hence position 6; in
        // key 15 it stands at position 8. Only "Y" is changed, "N" is filed as it is.
        EXPECT_EQ(BuildKeyLogK2000(k.get(), 12)[6], erwartet);
        EXPECT_EQ(BuildKeyLogK2000(k.get(), 13)[6], erwartet);
        EXPECT_EQ(BuildKeyLogK2000(k.get(), 15)[8], erwartet);
    }
}

TEST_F(QSOTables, MinuteSearchWithModeBandAndAWindowOverMidnight) {
    TdbProject& p = gepackt();
    TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    q.Clear();
    q.LbSet(2, "QA1XYZ");
    q.LbSet(1, "03.05.2023");
    q.LbSet(44, "23:58:00");
    q.LbSet(16, "CW");
    q.LbSet(18, "14,025");
    ASSERT_TRUE(q.Add(eDBAddStd, false));
    // The band was never written: it follows from the frequency in field 18, and the searches
    // below need it as text.
    const std::string band = q.LbGet(17);
    ASSERT_FALSE(band.empty());

    TdbQSO s(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    struct Fall {
        const char* datum;
        const char* zeit;
        const char* mode;
        // Minutes allowed on either side of the given time; 0 asks for the same minute.
        int mindiff;
        bool gefunden;
    };
    // The stored QSO is at 23:58 on 3 May. 00:01 on the next day is 3 minutes later, so 5 finds it
    // across midnight and 2 does not; 23:50 is 8 minutes earlier, so 10 finds it.
    const Fall faelle[] = {
        {"03.05.2023", "23:58", "CW", 0, true},  {"03.05.2023", "23:59", "CW", 0, false},
        {"03.05.2023", "23:58", "SSB", 0, false}, {"04.05.2023", "00:01", "CW", 5, true},
        {"04.05.2023", "00:01", "CW", 2, false}, {"03.05.2023", "23:50", "CW", 10, true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(s.SearchCallDatumUTCminuteModeBand("QA1XYZ", f.datum, f.zeit, f.mode, band, eDBLimit1, f.mindiff),
                  f.gefunden)
            << f.datum << " " << f.zeit << " " << f.mode << " " << f.mindiff;
    // The table of the notes cannot answer this search: it returns false even for values that
    // match the stored QSO.
    TdbQSO notiz(&p, eQSOLogNotiz, eDBFlushNein, "", eTreiberSQLite, false);
    EXPECT_FALSE(notiz.SearchCallDatumUTCminuteModeBand("QA1XYZ", "03.05.2023", "23:58", "CW", band, eDBLimit1, 0));
}

TEST_F(QSOTables, WithAllSlotsTakenTheLogbookStaysClosed) {
    TdbProject& p = gepackt();
    // The slot table is shared by all tests in the process, so its state is kept here and put back
    // at the end.
    auto gemerkt = DatQSO().arrTreiberLogbuchVl;
    // Every free slot, marked by -1, gets a number that belongs to no project here.
    for (int i = 1; i <= 100; ++i)
        if (DatQSO().arrTreiberLogbuchVl[static_cast<std::size_t>(i)].ProjectNr == -1)
            DatQSO().arrTreiberLogbuchVl[static_cast<std::size_t>(i)].ProjectNr = 1000 + i;
    // A slot that already carries this project's number would simply be found again, so it is
    // renumbered as well.
    for (auto& s : DatQSO().arrTreiberLogbuchVl)
        if (s.ProjectNr == p.autore()) s.ProjectNr = 999;
    zvtest::messages().expect(MessageKind::Error, false, "LB600001");
    {
        TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
        EXPECT_EQ(q.getDB(), nullptr);
        // Slot 0 means that none was assigned. The object can still be used: its searches answer
        // false.
        EXPECT_EQ(p.getLogitemindex(), 0);
        EXPECT_FALSE(q.SearchCall_("DL1ABC", eDBLimit1, eDBSearchGleich));
    }
    // Without this, later tests in the same process would find no free slot for their logbooks.
    for (std::size_t i = 0; i < gemerkt.size(); ++i) {
        DatQSO().arrTreiberLogbuchVl[i].ProjectNr = gemerkt[i].ProjectNr;
        DatQSO().arrTreiberLogbuchVl[i].ProjectName = gemerkt[i].ProjectName;
    }
}

TEST_F(QSOTables, KeyedFieldWithoutAPlainNameGetsNoColumn) {
    // The blank in the name is the point: such a name cannot become a column, although the field
    // is given a key below.
    Setups().getZusatzfelderP()->M[0].Name = "Mein Feld";
    Setups().getZusatzfelderP()->M[0].vis = true;
    projekt = neuesProjekt("Log");
    auto felder = projekt->getLBFelder(false);
    felder[55].Wert = 51;
    felder[55].keylen = 10;
    felder[55].benutzt = 1;
    // The changed field list has to be in the project before Add() stores it and before the
    // logbook is built from it.
    projekt->setLBFelder(felder.data());
    ASSERT_TRUE(projekt->Add(eDBAddStd));
    // The message names the field, but the table opens all the same.
    zvtest::messages().expect(MessageKind::Error, false, "Mein Feld");
    TdbQSO q(projekt.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(q.getDB());
    EXPECT_EQ(schema(eTreiberTabUserLogbuch, "LB600001").find("Mein"), std::string::npos);
    q.Clear();
    q.LbSet(2, "DL1ABC");
    q.LbSet(51, "Wert");
    ASSERT_TRUE(q.Add(eDBAddStd, false));
    // Reads the QSO back from the table, so the value checked next comes from the stored record:
    // the field is kept there without a column of its own.
    ASSERT_TRUE(q.FindeNr(q.getAutore()));
    EXPECT_EQ(q.LbGet(51), "Wert");
    // The setup is shared between tests, so the extra field is reset to an empty one.
    Setups().getZusatzfelderP()->M[0] = ToSetupZusatzfelderRec{};
}

TEST_F(QSOTables, TableNamesAndARecordBufferThatIsMissing) {
    const std::pair<enumQSO, const char*> namen[] = {{eQSOLVO3, "LB6"},      {eQSOQVO3, "QSO"},
                                                      {eQSOLDXAW, "LBDXCCAW"}, {eQSOQSLviaVo2, "VOQSLVIA"},
                                                      {eQSOLVo3_2, ""},        {eQSOImportK98, ""}};
    for (const auto& [k, n] : namen) EXPECT_EQ(ToDatQSO::GetDatName(k), n);
    TdbProject& p = gepackt();
    TdbTreiber* kein = nullptr;
    // A kind without a table name has no table to open, so there is no driver either.
    EXPECT_EQ(DatQSO().getDat(&p, eQSOImportK98, eTreiberSQLite, kein, false), nullptr);
    TdbQSO q(&p, eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    // the shared handle of a SQLite logbook holds no buffer: one notice, then silence
    zvtest::messages().expect(MessageKind::Notice, false, "Datenbank nicht initialisiert (1 1)");
    EXPECT_EQ(DatQSO().getRecLogbuchVl(&p, eLbLog, eTreiberSQLite, kein), nullptr);
    // The second call fails in the same way, but the flag set by the first keeps it silent; only
    // one message is expected.
    EXPECT_EQ(DatQSO().getRecLogbuchVl(&p, eLbLog, eTreiberSQLite, kein), nullptr);
    // The flag outlives this test, so it is reset for a later test that expects the notice.
    DatQSO().recMeldungGezeigt = false;
}

TEST_F(QSOTables, MainKeyOfAnOlderFormatRecord) {
    TdbProject& p = gepackt();
    TdbQSO q(&p, eQSOQK2000, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(q.getDB());
    TLogBuchK2000 k{};
    k.ksCall = "QA1XYZ/P";
    k.ksDatum = 738000;
    k.ksUTCf = 3600;
    q.setRec(k);
    // The main key is made of the base call without "/P", the day number and the seconds, joined
    // by "||".
    EXPECT_EQ(q.getHauptKeyStr(), "QA1XYZ||738000||3600");
    EXPECT_EQ(q.getHauptKeyNr(), 2);
}

} // namespace
