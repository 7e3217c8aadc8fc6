// The current project: made on the first project, switched by number with the held
// record saved first, closed with a save; and the default field list written entry by
// entry.
#include "project_fixture.h"

#include <cstring>

using namespace projecttest;

namespace {

using CurrentProject = ProjectTest;

std::int32_t gespeichertePrefposx(std::int32_t nr) {
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    return p.FindeNr(nr) ? p.Prefposx() : -1;
}

TEST_F(CurrentProject, EmptyTableGivesAnObjectWithoutRecord) {
    TdbProject* a = Projecte().getAktProject();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->autore(), 0);
    EXPECT_FALSE(Projecte().setAktProject(1));
    EXPECT_EQ(Projecte().GlobAktProject, 1);
}

TEST_F(CurrentProject, SwitchingSavesTheHeldRecordAndMoves) {
    auto eins = neuesProjekt("Eins");
    ASSERT_TRUE(eins->Add(eDBAddStd));
    auto zwei = neuesProjekt("Zwei");
    ASSERT_TRUE(zwei->Add(eDBAddStd));

    // a new object starts on the first project
    TdbProject* a = Projecte().getAktProject();
    EXPECT_EQ(a->Name(), "Eins");
    a->setPrefposx(40);
    ASSERT_TRUE(Projecte().setAktProject(zwei->autore()));
    EXPECT_EQ(Projecte().getAktProject()->Name(), "Zwei");
    EXPECT_EQ(gespeichertePrefposx(eins->autore()), 40);

    // the number already held: no search, the record is saved all the same
    Projecte().getAktProject()->setPrefposx(77);
    EXPECT_TRUE(Projecte().setAktProject(zwei->autore()));
    EXPECT_EQ(gespeichertePrefposx(zwei->autore()), 77);

    // an unknown number: false, the number is kept, the object stays on its record
    EXPECT_FALSE(Projecte().setAktProject(99));
    EXPECT_EQ(Projecte().GlobAktProject, 99);
    EXPECT_EQ(Projecte().getAktProject()->Name(), "Zwei");

    // closing saves; the next object is made anew
    Projecte().getAktProject()->setPrefposx(5);
    Projecte().closeAktProject();
    EXPECT_EQ(gespeichertePrefposx(zwei->autore()), 5);
}

TEST_F(CurrentProject, HandedOverObjectIsNoLongerTheCurrentOne) {
    ASSERT_TRUE(neuesProjekt("Eins")->Add(eDBAddStd));
    TdbProject* a = Projecte().getAktProject();
    std::unique_ptr<TdbProject> uebernommen(Projecte().AktProjectNil());
    EXPECT_EQ(uebernommen.get(), a);
    TdbProject* b = Projecte().getAktProject();
    EXPECT_NE(b, a);
    EXPECT_EQ(b->Name(), "Eins");
}

TEST_F(CurrentProject, DefaultEntriesAreWrittenOneByOne) {
    TLBFeld liste[100];
    std::memset(static_cast<void*>(liste), 0, sizeof(liste));
    liste[47].Optionen = 12345;
    liste[47].Datei = "keep.dat";

    ToProjecte::InitProjectVO3(48, liste, eProjectAuswertung);
    EXPECT_EQ(liste[47].FeldName.str(), "Eingreicht");
    EXPECT_EQ(liste[47].Wert, 70);
    EXPECT_EQ(liste[47].keylen, 8);
    EXPECT_EQ(liste[47].FeldLaenge, 10);
    EXPECT_EQ(liste[47].benutzt, 1);
    EXPECT_EQ(int(liste[47].Optionen), 12345);
    EXPECT_EQ(liste[47].Datei.str(), "keep.dat");
    EXPECT_EQ(liste[46].Wert, 0); // no other entry written
    EXPECT_EQ(liste[48].Wert, 0);

    ToProjecte::InitProjectVO3(48, liste, eProjectProject);
    EXPECT_EQ(liste[47].FeldName.str(), "res");
    EXPECT_EQ(liste[47].Wert, 0);
    EXPECT_EQ(liste[47].benutzt, 0);
    EXPECT_EQ(liste[47].Fest, 1);
    EXPECT_EQ(liste[47].intern, 1);

    TLBFeld vorher[100];
    std::memcpy(static_cast<void*>(vorher), liste, sizeof(liste));
    ToProjecte::InitProjectVO3(56, liste, eProjectProject);
    ToProjecte::InitProjectVO3(-1, liste, eProjectProject);
    EXPECT_EQ(std::memcmp(vorher, liste, sizeof(liste)), 0);

    ToProjecte::InitProjectVO3(0, liste, eProjectProject);
    struct Erwartet {
        int pos;
        const char* name;
        int wert, keylen, laenge, intern;
    };
    for (const Erwartet& e : {Erwartet{1, "Call", 2, 14, 14, 0}, Erwartet{15, "DXCC", 3, 6, 6, 0},
                              Erwartet{22, "US-County", 9, 10, 27, 0}, Erwartet{41, "L 6", 65, 6, 255, 0},
                              Erwartet{45, "LocPref", 49, 0, 6, 1}, Erwartet{54, "L 10", 78, 6, 255, 0},
                              Erwartet{55, "Datum ESC", 83, 8, 10, 0}}) {
        const TLBFeld& f = liste[e.pos - 1];
        SCOPED_TRACE(e.pos);
        EXPECT_EQ(f.FeldName.str(), e.name);
        EXPECT_EQ(f.Wert, e.wert);
        EXPECT_EQ(f.keylen, e.keylen);
        EXPECT_EQ(f.FeldLaenge, e.laenge);
        EXPECT_EQ(f.intern, e.intern);
    }
    EXPECT_EQ(liste[55].Wert, 0); // entries from 56 on stay
}

} // namespace

namespace {

std::int16_t gespeicherteSatzlaenge(const std::string& name) {
    TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
    return l.FindeGruppeName("DARC", name, 0) ? l.getLLP()->Satzlaenge : -1;
}

TEST_F(CurrentProject, CurrentLabelMovesByGroupAndNameAndSaves) {
    for (const char* name : {"Brief", "Karte"}) {
        TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
        l.Clear();
        l.setGruppe("DARC");
        l.setName(name);
        ASSERT_TRUE(l.Add(eDBAddStd));
    }
    TdbProject* a = Projecte().getAktLabel();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Brief"); // the first label
    EXPECT_EQ(Projecte().getAktLabel(), a);

    ASSERT_TRUE(Projecte().setAktLabel("DARC", "Karte"));
    EXPECT_EQ(Projecte().getAktLabel()->Name(), "Karte");
    EXPECT_EQ(Projecte().GlobAktLabelGruppe, "DARC");
    EXPECT_EQ(Projecte().GlobAktLabelName, "Karte");

    // leaving a label saves it
    Projecte().getAktLabel()->getLLP()->Satzlaenge = 77;
    ASSERT_TRUE(Projecte().setAktLabel("DARC", "Brief"));
    EXPECT_EQ(gespeicherteSatzlaenge("Karte"), 77);

    // a label that is not there: false, group and name kept all the same
    EXPECT_FALSE(Projecte().setAktLabel("RSGB", "Card"));
    EXPECT_EQ(Projecte().GlobAktLabelGruppe, "RSGB");
    EXPECT_EQ(Projecte().GlobAktLabelName, "Card");

    // closing saves the held label; the label object is its own, the project's stays
    ASSERT_TRUE(Projecte().setAktLabel("DARC", "Brief"));
    Projecte().getAktLabel()->getLLP()->Satzlaenge = 12;
    Projecte().closeAktLabel();
    EXPECT_EQ(gespeicherteSatzlaenge("Brief"), 12);
    EXPECT_NE(Projecte().getAktLabel(), nullptr);
}

TEST_F(CurrentProject, FieldListFollowsTheRecordTheObjectHolds) {
    auto eins = neuesProjekt("Eins");
    eins->getLBFeldP(1, false)->keylen = 11;
    ASSERT_TRUE(eins->Add(eDBAddStd));
    auto zwei = neuesProjekt("Zwei");
    zwei->getLBFeldP(1, false)->keylen = 22;
    ASSERT_TRUE(zwei->Add(eDBAddStd));

    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(p.FindeNr(eins->autore()));
    EXPECT_EQ(p.getLBFelderP(false)[0].keylen, 11);
    // a list read once and kept would still show the first project's here
    ASSERT_TRUE(p.FindeNr(zwei->autore()));
    EXPECT_EQ(p.getLBFelderP(false)[0].keylen, 22);
    // an entry written through the edit image counts once the record is written
    p.getLBFeldP(1, false)->keylen = 33;
    EXPECT_EQ(p.getLBFelderP(false)[0].keylen, 22);
    ASSERT_TRUE(p.Change(eDBChangeStd));
    EXPECT_EQ(p.getLBFelderP(false)[0].keylen, 33);
}

} // namespace
