// The project tables: schema and keys of "VO6PRO", the order and stop of opening, the
// temporary label table, key texts and size columns; the project object's writes,
// finding by number, default field list and key numbers.
#include "project_fixture.h"

#include "base/strings.h"

#include <cstring>
#include <filesystem>

using namespace projecttest;
using zv::seams::MessageKind;

namespace {

using ProjectTables = ProjectTest;

TEST_F(ProjectTables, ProjectTableHasItsColumnsAndIndexes) {
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(p.getDB());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "userlogbuch.db"));
    EXPECT_EQ(schema(eTreiberTabUserLogbuch, "VO6PRO"),
              "CREATE TABLE \"VO6PRO\" (\"hrowID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE,"
              "\"Name\" VARCHAR COLLATE NOCASE,\"LL_Importdatei\" VARCHAR COLLATE NOCASE,"
              "\"Bemerkung\" VARCHAR COLLATE NOCASE,\"Rec\" BLOB ,\"RecSize\" INTEGER )");
    EXPECT_EQ(zeilen(eTreiberTabUserLogbuch,
                     "SELECT il.name, (SELECT group_concat(name, ',') FROM pragma_index_info(il.name)) "
                     "FROM pragma_index_list('VO6PRO') il WHERE il.origin='c' ORDER BY il.name"),
              (std::vector<std::string>{"VO6PRO_index0|hrowID", "VO6PRO_index1|Name", "VO6PRO_index2|LL_Importdatei",
                                        "VO6PRO_index3|Bemerkung"}));
}

TEST_F(ProjectTables, ProjectAndTemporaryProjectOpenOneTableInMemory) {
    TdbTreiber* lokal = nullptr;
    ASSERT_TRUE(DatProject().Open({eProjectProject, eProjectProjectTemp}, lokal, 0, eTreiberSQLite));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "userlogbuch.db"));
    EXPECT_NE(schema(eTreiberTabUserTempMem, "VO6PRO"), "");
    EXPECT_EQ(zeilen(eTreiberTabUserTempMem, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='VO6PRO'"),
              std::vector<std::string>{"1"});
    DatProject().Close({eProjectProject, eProjectProjectTemp}, true, lokal, eTreiberSQLite);
    delete lokal; // the handle belongs to the caller (a table object deletes its own)
}

TEST_F(ProjectTables, FailingEvaluationTableStopsBeforeTheLabelTable) {
    dir.write("userdiplom2.db", std::string(4096, 'x'));
    zvtest::messages().expect(MessageKind::Error);
    TdbTreiber* lokal = nullptr;
    EXPECT_FALSE(DatProject().Open({eProjectAuswertung, eProjectLabel}, lokal, 0, eTreiberSQLite));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "userLabel.db"));
    DatProject().Close({eProjectAuswertung, eProjectLabel}, true, lokal, eTreiberSQLite);
    delete lokal; // the handle belongs to the caller (a table object deletes its own)
}

TEST_F(ProjectTables, TemporaryLabelTableIsNumberedAndItsFolderMade) {
    ToSetupDirs d;
    d.DirTemp = (dir.path() / "tmp").string() + "/";
    Setups().setDirs(d);
    TdbTreiber* lokal = nullptr;
    ASSERT_TRUE(DatProject().Open({eProjectLabelTemp}, lokal, 3, eTreiberSQLite));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "tmp"));
    EXPECT_NE(schema(eTreiberTabUserTempMem, "VOLTEMP0003"), "");
    DatProject().Close({eProjectLabelTemp}, true, lokal, eTreiberSQLite);
    delete lokal; // the handle belongs to the caller (a table object deletes its own)
}

TEST_F(ProjectTables, TableNames) {
    const std::pair<int, const char*> faelle[] = {
        {eProjectProject, "VO6PRO"},     {eProjectProjectTemp, "VO6PRO"}, {eProjectProjectVo2, "VOPRO"},
        {eProjectAuswertung, "VODIPA"},  {eProjectAuswertungNotiz, "VODIPAN"}, {eProjectLabel, "VOLABELS"},
        {eProjectLabelVorlage2, "VOLABELV2"}, {eProjectLabelTemp, "VOLTEMP"}, {eProjectVorlageNotiz, "VOLABENV"},
        {12, ""},
    };
    for (const auto& [k, name] : faelle) EXPECT_EQ(ToDatProject::GetDatName(k), name) << k;
}

TEST_F(ProjectTables, KeyTextsOfTheOldFiles) {
    auto a = std::make_unique<TAuswertung>();
    a->autore = 7;
    a->Name = "DLD 100";
    a->Mark = 'M';
    a->Kennz = 'K';
    a->ergebnis = 97;
    a->RefLBProject = 2;
    const std::string name30 = "DLD 100" + std::string(23, ' ');
    EXPECT_EQ(BuildKeyAuswertung(a.get(), 1), ToStrings::int2link(7, true));
    EXPECT_EQ(BuildKeyAuswertung(a.get(), 2), name30);
    EXPECT_EQ(BuildKeyAuswertung(a.get(), 3), "M" + name30);
    EXPECT_EQ(BuildKeyAuswertung(a.get(), 4), "K" + name30);
    EXPECT_EQ(BuildKeyAuswertung(a.get(), 5), "003");
    EXPECT_EQ(BuildKeyAuswertung(a.get(), 6), ToStrings::int2link(2, true));
    EXPECT_EQ(BuildKeyAuswertung(a.get(), 7), "");

    auto p = std::make_unique<TRecProject>();
    p->autore = 1;
    p->Name = "Mein Logbuch mit langem Namen";
    p->LL.ImportDatei = "LOG2000.DAT";
    EXPECT_EQ(BuildKeyProject(p.get(), 2), "Mein Logbuch mit lan");
    EXPECT_EQ(BuildKeyProject(p.get(), 3), "LOG2000.");
    EXPECT_EQ(BuildKeyProject(p.get(), 4), std::string(20, ' '));

    auto l = std::make_unique<TRecLabel>();
    l->Gruppe = "DX";
    l->Name = "Karte";
    l->lfdNummer = 5;
    EXPECT_EQ(BuildKeyLabel(l.get(), 1), "DX        Karte               " + ToStrings::int2link(5, true));
}

TEST_F(ProjectTables, StoredSizeOfALabelStaysInsideTheRecord) {
    // block length -> stored bytes: never none of the record, never past it
    const std::pair<std::int32_t, const char*> faelle[] = {
        {100, "3417"}, {0, "3317"}, {-5, "3317"}, {60000, "63317"}, {70000, "63317"}};
    for (const auto& [laenge, erwartet] : faelle) {
        auto l = std::make_unique<TRecLabel>();
        l->LBlockGroesse = laenge;
        TSqliteFelder f;
        f.add("RecSize", "INTEGER", "");
        f.add("lfdNummer", "INTEGER", "");
        f.add("Name", "VARCHAR", "");
        f.add("Gruppe", "VARCHAR", "");
        ZuordnenLabel(l.get(), f, false, nullptr);
        EXPECT_EQ(f.getWert("RecSize"), erwartet) << laenge;
    }
}

using ProjectObject = ProjectTest;

TEST_F(ProjectObject, AddNumbersTheProjectAndFindeNrReadsItBack) {
    auto p = neuesProjekt("Hauptlog");
    p->neuProject()->LBlockGroesse = 3;
    p->neuProject()->LBB[0] = 'a';
    p->neuProject()->LBB[1] = 'b';
    p->neuProject()->LBB[2] = 'c';
    p->neuProject()->LBB[3] = 'z'; // behind the used part: not stored
    ASSERT_TRUE(p->Add(eDBAddStd));
    EXPECT_EQ(p->autore(), 1);
    auto q = neuesProjekt("Zweitlog");
    ASSERT_TRUE(q->Add(eDBAddStd));
    EXPECT_EQ(q->autore(), 2);

    EXPECT_EQ(zeilen(eTreiberTabUserLogbuch, "SELECT hrowID, Name, RecSize, length(Rec) FROM VO6PRO ORDER BY hrowID"),
              (std::vector<std::string>{"1|Hauptlog|14702|14702", "2|Zweitlog|14699|14699"}));

    TdbProject r(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(r.FindeNr(1));
    EXPECT_EQ(r.Name(), "Hauptlog");
    EXPECT_EQ(r.autore(), 1);
    EXPECT_EQ(r.neuProject()->LBB[2], 'c');
    EXPECT_EQ(r.neuProject()->LBB[3], 0);
    EXPECT_FALSE(r.FindeNr(9));
}

// The stored row as any other program sees it: the record's bytes read from the file
// with the SQLite library itself, at the offsets of the record layout.
TEST_F(ProjectObject, StoredRowHoldsTheRecordLayoutByteForByte) {
    auto gespeichert = [&] {
        return zvtest::blobAusDatei((dir.path() / "userlogbuch.db").string(), "SELECT Rec FROM VO6PRO WHERE hrowID = 1");
    };
    auto p = neuesProjekt("Hauptlog");
    p->neuProject()->LBlockGroesse = 3;
    std::memcpy(&p->neuProject()->LBB, "abc", 3);
    ASSERT_TRUE(p->Add(eDBAddStd));
    p->setLogbuchAnzahl(0x0129);
    ASSERT_TRUE(p->Change(eDBChangeFast));

    const std::string b = gespeichert();
    ASSERT_EQ(b.size(), 14699u + 3u); // the fixed part and the used part of the block
    EXPECT_EQ(b.substr(4, 4), std::string("\x01\0\0\0", 4));            // autore: the row number
    EXPECT_EQ(b.substr(8, 9), "\x08Hauptlog");                             // Name
    EXPECT_EQ(b[29 + 1984], '\x09');                                       // LL.DateiTyp
    EXPECT_EQ(b.substr(29 + 2104, 14), "\x0dVEZARAZIZUDI6");               // LL.Logbuchprogramm
    EXPECT_EQ(b.substr(29 + 2129, 4), std::string("\x29\x01\0\0", 4));  // LL.LogbuchAnzahl
    EXPECT_EQ(b.substr(3102, 4), std::string("\x03\0\0\0", 4));         // LBlockGroesse
    EXPECT_EQ(b.substr(14699), "abc");                                     // LBB, used part

    // Read back, the record is the stored bytes; one setter and a write change the
    // bytes of that field only.
    TdbProject r(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(r.FindeNr(1));
    EXPECT_EQ(std::memcmp(r.neuProject(), b.data(), b.size()), 0);
    ASSERT_TRUE(r.Change(eDBChangeStd));
    EXPECT_EQ(gespeichert(), b);
    r.setQSOAnzahl(7);
    ASSERT_TRUE(r.Change(eDBChangeStd));
    std::string erwartet = b;
    erwartet.replace(29 + 2125, 4, std::string("\x07\0\0\0", 4)); // LL.QSOAnzahl
    EXPECT_EQ(gespeichert(), erwartet);
}

TEST_F(ProjectObject, CountsAndLayoutAreStoredByChange) {
    auto p = neuesProjekt("Log");
    ASSERT_TRUE(p->Add(eDBAddStd));
    p->setLogbuchAnzahl(41);
    p->setQSOAnzahl(3);
    TLLogbuch ll{};
    p->getLL_(ll);
    ll.ImportDatei = "ALT.DAT";
    p->setLL(ll);
    ASSERT_TRUE(p->Change(eDBChangeFast));

    TdbProject r(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(r.FindeNr(p->autore()));
    EXPECT_EQ(r.LogbuchAnzahl(), 41);
    EXPECT_EQ(r.QSOAnzahl(), 3);
    EXPECT_EQ(r.ImportDatei(), "ALT.DAT");
    EXPECT_EQ(zeilen(eTreiberTabUserLogbuch, "SELECT count(*), LL_Importdatei FROM VO6PRO"),
              std::vector<std::string>{"1|ALT.DAT"});
}

TEST_F(ProjectObject, OlderProjectKindWritesNothing) {
    TdbProject p(eProjectProjectVo2, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(p.getDB());
    EXPECT_FALSE(p.Add(eDBAddStd));
    EXPECT_FALSE(p.Change(eDBChangeStd));
}

TEST_F(ProjectObject, CurrentProjectStaysWhereItsCallerPutIt) {
    neuesProjekt("Eins")->Add(eDBAddStd);
    neuesProjekt("Zwei")->Add(eDBAddStd);
    ASSERT_TRUE(Projecte().setAktProject(2));
    TdbProject* a = Projecte().getAktProject();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Zwei");
    // a caller's own search holds: the next call answers the same object where it is
    ASSERT_TRUE(a->FindeNr(1));
    EXPECT_EQ(Projecte().getAktProject(), a);
    EXPECT_EQ(a->Name(), "Eins");
}

TEST_F(ProjectObject, DefaultFieldListFillsEntriesWithoutCode) {
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    const TLBFeld* f = p.getLBFeldP(1, false);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->FeldName.str(), "Call");
    EXPECT_EQ(f->Wert, 2);
    EXPECT_EQ(f->keylen, 14);
    EXPECT_EQ(p.getLBFeldP(55, false)->Wert, 83);
    EXPECT_EQ(p.getLBFeldP(44, false)->intern, 1);
    // reserve entries stay without code
    EXPECT_EQ(p.getLBFeldP(48, false)->Wert, 0);
    EXPECT_EQ(p.getLBFeldP(61, false), nullptr);

    // An entry the user set keeps its own code.
    TdbProject q(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    q.Clear();
    q.neuProject()->LBFelder_50[0].Wert = 19;
    EXPECT_EQ(q.getLBFeldP(1, false)->Wert, 19);

    // An evaluation's status entries appear with egb only.
    TdbProject a(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    a.Clear();
    EXPECT_EQ(a.getLBFelderP(false)[48].Wert, 0);
    EXPECT_EQ(a.getLBFelderP(true)[48].Wert, 71);
    EXPECT_EQ(a.getLBFelderP(true)[48].keylen, 8);
}

TEST_F(ProjectObject, FieldListAccessorsByKind) {
    struct Fall {
        enumProject typ;
        int wert1, wert55; // codes of getLBFeld(1) and (55)
        bool feld70;       // getLBFeldP(70) answers an entry
        const char* liste; // getLBFelderP: "eigen", "vorgabe" (the program's list), "keine"
    };
    const Fall faelle[] = {
        {eProjectProject, 2, 83, false, "eigen"},     {eProjectProjectTemp, 2, 83, false, "eigen"},
        {eProjectProjectVo2, 0, 0, false, "keine"},   {eProjectAuswertung, 0, 83, false, "eigen"},
        {eProjectLabel, 2, 83, true, "vorgabe"},      {eProjectLabelTemp, 2, 83, true, "vorgabe"},
        {eProjectLabelNotiz, 0, 0, false, "keine"},
    };
    for (const Fall& f : faelle) {
        TdbProject p(f.typ, 0, eDBFlushNein, eTreiberSQLite);
        p.Clear();
        EXPECT_EQ(p.getLBFeld(1, false).Wert, f.wert1) << f.typ;
        EXPECT_EQ(p.getLBFeld(55, false).Wert, f.wert55) << f.typ;
        EXPECT_EQ(p.getLBFeldP(70, false) != nullptr, f.feld70) << f.typ;
        const TLBFeld* l = p.getLBFelderP(false);
        const std::string liste = !l ? "keine" : l == Projecte().VO3LBFelder ? "vorgabe" : "eigen";
        EXPECT_EQ(liste, f.liste) << f.typ;
        EXPECT_EQ(p.getLBFelder(false)[54].Wert, l ? l[54].Wert : 0) << f.typ;
        EXPECT_EQ(p.FindeLBFeld(83, false), f.wert55 ? 55 : -1) << f.typ;
    }
}

TEST_F(ProjectObject, FieldListOfAProjectIsPackedFromTheRowAsLastReadOrWritten) {
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    // A stored field list all zero: entries 1..50 as the row holds them (zero), 51..60
    // the defaults while the row's entry 51 has no code, the rest empty; packing writes
    // nothing into the record.
    const TLBFeld* l = p.getLBFelderP(false);
    EXPECT_EQ(l[0].Wert, 0);
    EXPECT_EQ(l[50].Wert, 75);
    EXPECT_EQ(l[54].Wert, 83);
    EXPECT_EQ(l[60].Wert, 0);
    EXPECT_EQ(p.neuProject()->LBFelder_50[0].Wert, 0);
    // A further entry without code is answered from the defaults and not copied; a write
    // through the answer reaches neither the record nor the program's default list.
    p.getLBFeldP(55, false)->keylen = 99;
    EXPECT_EQ(p.neuProject()->LBFelder_10[4].Wert, 0);
    EXPECT_EQ(Projecte().VO3LBFelder[54].keylen, 8);
    // An entry 1..50 without code takes its default into the edit image; the packed list
    // still answers the stored row's entries 1..50, all zero.
    EXPECT_EQ(p.getLBFeldP(5, false)->Wert, 16);
    EXPECT_EQ(p.neuProject()->LBFelder_50[4].Wert, 16);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(p.getLBFelderP(false)[i].Wert, 0) << i;
    // Entry 51 set in the edit image: the further entries stay the defaults until the
    // record is written, then they come from it.
    p.neuProject()->LBFelder_10[0].Wert = 51;
    EXPECT_EQ(p.getLBFelderP(false)[50].Wert, 75);
    ASSERT_TRUE(p.Add(eDBAddStd));
    EXPECT_EQ(p.getLBFelderP(false)[4].Wert, 16);
    EXPECT_EQ(p.getLBFelderP(false)[50].Wert, 51);
    EXPECT_EQ(p.getLBFelderP(false)[54].Wert, 0);
    // An entry changed in the edit image of a stored project counts once Change writes it.
    p.getLBFeldP(5, false)->keylen = 77;
    EXPECT_NE(p.getLBFelderP(false)[4].keylen, 77);
    EXPECT_EQ(p.FindeLBFeld(16, false), 5);
    ASSERT_TRUE(p.Change(eDBChangeStd));
    EXPECT_EQ(p.getLBFelderP(false)[4].keylen, 77);
    TLBFelderVO3_100 gepackt{};
    gepackt[99].Wert = 7;
    p.PackLBFelder(gepackt);
    EXPECT_EQ(gepackt[50].Wert, 51);
    EXPECT_EQ(gepackt[99].Wert, 0);
    // Other kinds leave the list as it is.
    TdbProject a(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    a.Clear();
    a.PackLBFelder(gepackt);
    EXPECT_EQ(gepackt[50].Wert, 51);
}

TEST_F(ProjectObject, EvaluationStatusEntriesHaveNoKeyWithoutEgb) {
    TdbProject a(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    a.Clear();
    a.neuAuswertung()->LBFelder_50[47].keylen = 8;
    EXPECT_EQ(a.getLBFelderP(true)[47].Wert, 70);
    EXPECT_EQ(a.getLBFelderP(true)[47].keylen, 8);
    for (int i = 47; i < 50; ++i) EXPECT_EQ(a.getLBFelderP(false)[i].keylen, 0) << i;
    // the stored entries themselves stay as they are
    EXPECT_EQ(a.getLBFeldP(48, false)->keylen, 8);
}

TEST_F(ProjectObject, LegacyPartOfTheEntryDefaults) {
    auto p = neuesProjekt("Log");
    ASSERT_TRUE(p->Add(eDBAddStd));
    ASSERT_TRUE(Projecte().setAktProject(p->autore()));
    TdbProject* akt = Projecte().getAktProject();
    EXPECT_EQ(akt->getLogVorgabePL(), &akt->neuProject()->LogVorgabe.L_);
    TdbProject a(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    a.Clear();
    EXPECT_EQ(a.getLogVorgabePL(), &akt->neuProject()->LogVorgabe.L_);
    TdbProject n(eProjectLabelNotiz, 0, eDBFlushNein, eTreiberSQLite);
    EXPECT_EQ(n.getLogVorgabePL(), nullptr);
}

TEST_F(ProjectObject, KeyNumbersAndSortItemsFollowTheKeyedEntries) {
    auto p = neuesProjekt("Log");
    ASSERT_TRUE(p->Add(eDBAddStd));
    // Keyed entries of the default list in order: Call(2) Datum(1) Locator(6) DXCC(3)
    // DOK(7) IOTA(10) WAZ(4) ...
    const std::pair<int, int> faelle[] = {{2, 5}, {1, 6}, {6, 7}, {3, 8}, {7, 9}, {10, 10}, {4, 11},
                                          {83, 36}, {44, -1}, {99, -1}};
    for (const auto& [code, key] : faelle) EXPECT_EQ(p->GlobCNr2KeyNr_neu(code, false), key) << code;

    EXPECT_EQ(p->SortlistIndex2GlobCNr_(0, FeldOpt(eProjectFeldSQL), false, false), 2);
    EXPECT_EQ(p->SortlistIndex2GlobCNr_(1, FeldOpt(eProjectFeldSQL), false, false), 1);
    EXPECT_EQ(p->SortlistIndex2GlobCNr_(500, FeldOpt(eProjectFeldSQL), false, false), 0);

    std::vector<std::string> items;
    p->getSortItems(items, false, FeldOpt(eProjectFeldSQL));
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0], "CALL");
    EXPECT_EQ(items[1], "QSO_DATE");
    p->getSortItems(items, false, FeldOpt(eProjectFeldSQL) | FeldOpt(eProjectFeldMitNr));
    EXPECT_EQ(items[1], "(02)  QSO_DATE");

    TLLogbuch ll{};
    p->getLL_(ll);
    ll.DateiTyp = 5;
    ll.Logbuchprogramm = "VEZARAZIZUDI";
    p->setLL(ll);
    EXPECT_EQ(p->GlobCNr2KeyNr_neu(2, false), 4);
    p->getSortItems(items, true, 0);
    EXPECT_EQ(items, (std::vector<std::string>{"Datum", "Call", "DOK", "DXCC", "Zusatz"}));
}

} // namespace
