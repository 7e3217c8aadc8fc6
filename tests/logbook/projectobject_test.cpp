// The project object's record operations: notes, label search, list positions, copying,
// the defaults of a new project, the start-up repair of label records, and the plain
// accessors of evaluation, label and note records.
#include "project_fixture.h"

#include "platform/screen.h"

#include <cstring>

using namespace projecttest;

namespace {

using ProjectRecords = ProjectTest;

// Stands in for the real screen with a fixed width of 1024 and a chosen height. The constructor
// installs the object and the destructor uninstalls it, so it acts for one scope, and two must not
// overlap: the end of either would remove the installed screen.
class HoherSchirm : public zv::screen::Screen {
public:
    explicit HoherSchirm(int h) : h_(h) { zv::screen::install(this); }
    // Installing null takes the pointer to this object back before the object dies.
    ~HoherSchirm() override { zv::screen::install(nullptr); }
    zv::screen::Rect virtualDesktop() const override { return {0, 0, 1024, h_}; }
    zv::screen::Rect primary() const override { return {0, 0, 1024, h_}; }
    int logicalDpi() const override { return 96; }
    bool fontExists(std::string_view) const override { return true; }
    zv::screen::Point cursorPos() const override { return {}; }
    void setCursorPos(zv::screen::Point) override {}
    bool lockWindowUpdate(zv::screen::Control*) override { return true; }
    void forget(zv::screen::Control*) override {}

private:
    int h_;
};

// Builds a label record in memory only; nothing reaches the table until the caller runs Add on it.
// Clear comes first because it would wipe the values set after it.
std::unique_ptr<TdbProject> label(enumProject typ, const std::string& gruppe, const std::string& name, int lfd,
                                  const std::string& programm = "VEZARAZIZUDI6", const std::string& datei = "") {
    auto p = std::make_unique<TdbProject>(typ, 0, eDBFlushNein, eTreiberSQLite);
    p->Clear();
    p->setGruppe(gruppe);
    p->setName(name);
    p->setlfdNummer(lfd);
    p->getLLP()->Logbuchprogramm = programm;
    p->getLLP()->ImportDatei = datei;
    return p;
}

TEST_F(ProjectRecords, NotesAreKeptInTheirOwnTable) {
    TdbProject e(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    e.Clear();
    e.setName("DLD");
    ASSERT_TRUE(e.Add(eDBAddStd));
    EXPECT_EQ(e.getNotiz(), "");
    // The returned number identifies the note record, and the evaluation keeps the same number as
    // its reference, which RefNotiz gives back.
    const std::int32_t nr = e.setNotiz("erste Notiz", true);
    EXPECT_GT(nr, 0);
    EXPECT_EQ(e.RefNotiz(), nr);
    EXPECT_EQ(e.getNotiz(), "erste Notiz");
    // a second note text replaces the first in the same note record
    EXPECT_EQ(e.setNotiz("zweite", true), nr);
    // A second object reads the row by its number, so the reference and the text must have reached
    // the tables and not just the memory of the first object.
    TdbProject wieder(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(wieder.FindeNr(e.autore()));
    EXPECT_EQ(wieder.RefNotiz(), nr);
    EXPECT_EQ(wieder.getNotiz(), "zweite");

    // 70,000 characters keep 60,000
    TdbProject n(eProjectAuswertungNotiz, 0, eDBFlushNein, eTreiberSQLite);
    n.Clear();
    n.setSNotiz(std::string(70000, 'x'));
    EXPECT_EQ(n.SNotiz().size(), 60000u);
    // An empty text clears the note again, and a note record itself reports 0 as its note
    // reference.
    n.setSNotiz("");
    EXPECT_EQ(n.SNotiz(), "");
    EXPECT_EQ(n.RefNotiz(), 0);

    // a project has no notes
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    EXPECT_EQ(p.setNotiz("x", false), 0);
}

TEST_F(ProjectRecords, LabelsAreFoundByGroupNameAndNumber) {
    // Both labels share group and name and differ only in the running number, so the search has to
    // compare all three parts: number 2 is found, number 3 is not.
    ASSERT_TRUE(label(eProjectLabel, "DARC", "Karte", 1)->Add(eDBAddStd));
    ASSERT_TRUE(label(eProjectLabel, "DARC", "Karte", 2)->Add(eDBAddStd));
    TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
    EXPECT_TRUE(l.FindeGruppeName("DARC", "Karte", 2));
    EXPECT_EQ(l.lfdNummer(), 2);
    EXPECT_FALSE(l.FindeGruppeName("DARC", "Karte", 3));
    EXPECT_FALSE(l.FindeNr(1)); // labels are not found by number
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    // A matching label row exists, yet an object of the project kind does not find it.
    EXPECT_FALSE(p.FindeGruppeName("DARC", "Karte", 1));
}

TEST_F(ProjectRecords, ListPositionsBelongToTheObject) {
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.setLogitemindex(7);
    p.setLogGesperrtitemindex(3);
    // The positions must be saved before Clear, which sets the current ones to 0. The saved pair 7
    // and 3 survives it, and ResetLogIndexe brings it back.
    p.SaveLogIndexe();
    p.Clear();
    EXPECT_EQ(p.getLogitemindex(), 0);
    EXPECT_EQ(p.getLogGesperrtitemindex(), 0);
    p.ResetLogIndexe();
    EXPECT_EQ(p.getLogitemindex(), 7);
    EXPECT_EQ(p.getLogGesperrtitemindex(), 3);
}

TEST_F(ProjectRecords, CopyingStaysWithinItsFamily) {
    auto quelle = neuesProjekt("Quelle");
    quelle->setPrefposx(12);
    TdbProject ziel(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    // Copying with eDBcopyAdd also stores the copy as a row, hence the record number above 0 on an
    // object that was never added by itself.
    ASSERT_TRUE(ziel.copyFrom_(quelle.get(), eDBcopyAdd));
    EXPECT_GT(ziel.autore(), 0);
    EXPECT_EQ(ziel.Name(), "Quelle");
    EXPECT_EQ(ziel.Prefposx(), 12);

    auto l = label(eProjectLabel, "G", "N", 1);
    // The comparison below covers the whole record byte for byte, so the filler bytes get a known
    // value before the snapshot is taken.
    std::memset(static_cast<void*>(l->neuLabel()->dummy), 0, sizeof(l->neuLabel()->dummy));
    const TRecLabel vorher = l->getRecLabel();
    // A label refuses a project as its source: the copy returns false and must leave the label's
    // record untouched. A null source is refused too.
    EXPECT_FALSE(l->copyFrom_(quelle.get(), eDBcopyPrim));
    EXPECT_EQ(std::memcmp(&vorher, l->neuLabel(), sizeof(TRecLabel)), 0);
    EXPECT_FALSE(ziel.copyFrom_(nullptr, eDBcopyPrim));
}

TEST_F(ProjectRecords, NewProjectDefaultsFollowTheScreenHeight) {
    // Eight characters go in and the new project's default keeps the first six, "JO31AB".
    Setups().getEigDaten()->EigLoc = "JO31AB12";
    // The two heights lie on either side of the limit: 700 still counts as tall, 699 is the first
    // small one.
    for (int hoehe : {700, 699}) {
        // The screen has to be installed before InitProjectVonNull asks for the height; it is
        // removed at the end of each pass.
        HoherSchirm schirm(hoehe);
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        p.Clear();
        p.InitProjectVonNull();
        SCOPED_TRACE(hoehe);
        const bool klein = hoehe < 700;
        // Just these three switches are expected to change with the height; the ones checked after
        // them have the same value in both passes.
        EXPECT_EQ(p.stabnam(), klein);
        EXPECT_EQ(p.stabnsstv(), klein);
        EXPECT_EQ(p.stabclnwae(), klein);
        EXPECT_TRUE(p.stabn3c() && p.stabn630m() && p.stabnwae() && p.stabclnrtty());
        EXPECT_FALSE(p.stabn2m() || p.stabncw() || p.stabndxcc() || p.stabclndxcc());
        EXPECT_TRUE(p.abgleichnachimport());
        EXPECT_EQ(p.neuProject()->LogVorgabe.L_.ksQSL_w, ' ');
        EXPECT_EQ(p.neuProject()->LogVorgabe.L_.ksEigLoc.str(), "JO31AB");
        EXPECT_EQ(p.neuProject()->LBFelder_50[0].FeldName.str(), "Call");
        // The field list is split into two blocks. Element 4 of the second one follows the 50
        // entries of the first, so it is entry 55, with field code 83.
        EXPECT_EQ(p.neuProject()->LBFelder_10[4].Wert, 83);
    }
}

TEST_F(ProjectRecords, RepairMovesOldLabelsAndRemovesDuplicateTemplates) {
    // Three cases for the repair: an old program name with "LB40" in capitals changes both program
    // and file name, the same path in small letters changes the program only, and a label already
    // on the new program keeps its file name although it contains "LB40".
    ASSERT_TRUE(label(eProjectLabel, "G", "Alt", 1, "VEZARAZIZUDI4", "C:\\LOG\\LB40ABC.DAT")->Add(eDBAddStd));
    ASSERT_TRUE(label(eProjectLabel, "G", "Klein", 1, "VEZARAZIZUDI4", "c:\\log\\lb40abc.dat")->Add(eDBAddStd));
    ASSERT_TRUE(label(eProjectLabel, "G", "Neu", 1, "VEZARAZIZUDI6", "LB40.DAT")->Add(eDBAddStd));
    TdbProject l(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
    l.Korrektur(1);
    struct Erwartet {
        const char* name;
        const char* programm;
        const char* datei;
    };
    for (const Erwartet& e : {Erwartet{"Alt", "VEZARAZIZUDI6", "C:\\LOG\\LB60ABC.DAT"},
                              Erwartet{"Klein", "VEZARAZIZUDI6", "c:\\log\\lb40abc.dat"},
                              Erwartet{"Neu", "VEZARAZIZUDI6", "LB40.DAT"}}) {
        ASSERT_TRUE(l.FindeGruppeName("G", e.name, 1)) << e.name;
        EXPECT_EQ(l.LogbuchProgramm(), e.programm);
        EXPECT_EQ(l.ImportDatei(), e.datei);
    }

    // The two "A" templates agree in group, name and number, so the repair leaves one of them; "B"
    // has no double and stays.
    for (const char* name : {"A", "A", "B"}) ASSERT_TRUE(label(eProjectLabelVorlage, "G", name, 1)->Add(eDBAddStd));
    TdbProject v(eProjectLabelVorlage, 0, eDBFlushNein, eTreiberSQLite);
    v.Korrektur(1);
    std::vector<std::string> namen;
    for (bool da = v.Erste(0, eDBLimitAll); da; da = v.Naechste(false, true)) namen.push_back(v.Name());
    EXPECT_EQ(namen, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ProjectRecords, EvaluationAndLabelAccessorsServeTheirKindOnly) {
    TdbProject e(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    e.Clear();
    e.setDName("DLD Diplom");
    e.setDLinien(true);
    e.setErgebnis(4);
    e.setMark('M');
    e.setRefNotiz(9);
    // This flag is stored as 1, while the label flag set by setBestaetigungErster further down is
    // stored as 0xFF. The bytes are part of the record, so the two forms must not be mixed.
    EXPECT_EQ(e.neuAuswertung()->DLinien, 1); // a plain 0/1 byte
    EXPECT_EQ(e.neuAuswertung()->ergebnis, 4);
    EXPECT_EQ(e.DName(), "DLD Diplom");
    EXPECT_EQ(e.Mark(), 'M');
    EXPECT_EQ(e.RefNotiz(), 9);
    // Column 53 is out of range and is refused. For a valid column the result tells whether the
    // value changed: true for the first 0x1234, false for the same value again. Column 1 is
    // element 0.
    EXPECT_FALSE(e.setVorauswahlSpalte(53, 10));
    EXPECT_TRUE(e.setVorauswahlSpalte(1, 0x1234));
    EXPECT_FALSE(e.setVorauswahlSpalte(1, 0x1234));
    EXPECT_EQ(e.VorauswahlSpalten_()[0], 0x1234);
    EXPECT_EQ(e.Gruppe(), "");
    // An evaluation has no group, so the setter has no effect and the getter stays empty.
    e.setGruppe("X");
    EXPECT_EQ(e.Gruppe(), "");

    auto l = label(eProjectLabel, "G", "N", 1);
    // The 20 characters are spread over two fields, 15 in the first and the remaining 5 in the
    // second; drucker() joins them again.
    l->setdrucker("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(l->neuLabel()->drucker_.str(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(l->neuLabel()->drucker2.str(), "PQRST");
    EXPECT_EQ(l->drucker(), "ABCDEFGHIJKLMNOPQRST");
    l->SetVersatzH(-3);
    l->setBestaetigungErster(true);
    l->setVhoehe(38.1);
    EXPECT_EQ(l->VersatzH(), -3);
    EXPECT_EQ(l->neuLabel()->druckeinzel1, 0xFF);
    EXPECT_DOUBLE_EQ(l->vhoehe(), 38.1);
    EXPECT_EQ(l->DName(), "");
    // Column 1 is valid for an evaluation, but a label has no such columns, so even this call
    // returns false. The note text is likewise dropped.
    EXPECT_FALSE(l->setVorauswahlSpalte(1, 5));
    l->setSNotiz("x");
    EXPECT_EQ(l->SNotiz(), "");
}

} // namespace
