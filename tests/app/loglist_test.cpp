// The log list of the log window's engine: header line and SQL field list, the column
// texts, the string-grid rows (QSO, band change, listener log, marked row, missing date
// and time, a row deleted meanwhile), the calculated SQL columns, and editing the QSO
// under the cursor with renumbering.
#include "logentry_fixture.h"
#include "loglist_longest.h"

#include "base/dates.h"
#include "support/seam_guard.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

using apptest::LogFenster;

namespace {

struct FakeListe : ILogListe {
    std::string header, footer, felder;
    std::int32_t aktuell = 0; // 0: no readable row
    // Each ref asked for, in order. An empty vector proves that the list was neither moved nor
    // refreshed, which is not the same as one entry of 0.
    std::vector<std::int32_t> positioniert;
    void SetHeaderFooter(const std::string& h, const std::string& f, const std::string& fl) override {
        header = h;
        footer = f;
        felder = fl;
    }
    // ref is written even when the result is false, so the caller then holds 0 and must go by the
    // return value.
    bool iAktueller(std::int32_t& ref) override {
        ref = aktuell;
        return aktuell != 0;
    }
    void SetAndUpdateBrowser(std::int32_t ref) override { positioniert.push_back(ref); }
};

struct FakeZeile : ILogDatenZeile {
    std::int32_t ref = 0;
    std::set<std::string> gespeichert, berechnet;
    std::map<std::string, std::string> werte;
    std::int32_t Ref() const override { return ref; }
    bool FeldVorhanden(const std::string& n) const override { return gespeichert.count(n) || berechnet.count(n); }
    bool IstBerechnet(const std::string& n) const override { return berechnet.count(n) != 0; }
    void SetzeWert(const std::string& n, const std::string& t) override { werte[n] = t; }
};

// Fixture with an open log and two ways to a column's text: zeile stores the QSO and builds the
// whole grid row from its record number, while spalte formats one column of a record that is never
// stored.
struct LogListe : LogFenster {
    FakeListe liste;
    const std::int32_t k12Aug2012 = ToDates::DMYtoDate(12, 8, 2012);

    void SetUp() override {
        LogFenster::SetUp();
        oeffne();
    }
    // Swaps the kind in the head record that kopf holds. The kind stays until the next call, so a
    // test running through several kinds must set it for each case.
    void setzeTyp(char typ) {
        TContestKopf k = kopf->getRecKopf();
        k.typ = typ;
        kopf->setRec(k);
    }
    // The QSO of the row example: number 1 on 12 Aug 2012 at 12:34 on 2 m in SSB.
    TContLog beispiel() const {
        TContLog q{};
        q.wagNummer = 1;
        q.Datum = k12Aug2012;
        // Seconds since midnight: 12 * 3600 + 34 * 60 = 45240, shown as 12:34.
        q.Zeit = 12 * 3600 + 34 * 60;
        q.CALL = "ZZ1AA";
        q.Bandcode = 'k';
        q.Mode = "SSB";
        TContestFkt::SetRSTs("599JO31AA", q);
        TContestFkt::SetRSTr("599JO62QM", q);
        q.Pkt = 532;
        q.qsls = 'J';
        // Name and QTH share this one field, parted by ";". Without a ";" the whole text counts as
        // QTH and the name stays empty.
        q.Land = "Hans;Berlin";
        q.freq = 144.3f;
        return q;
    }
    // Each call adds another QSO to the log. The row is then built for the last one qsos()
    // returns, so the new QSO has to come last there.
    std::string zeile(const TContLog& q) {
        speichereDirekt(q);
        TLogZeile rr;
        // Nummer is the record's key, not the QSO number shown in the first column: several QSOs
        // of one test share wagNummer 1 and still give separate rows.
        rr.Ref = qsos().back().Nummer;
        ctrl->BrowBuildRowPrim(rr, liste);
        return rr.Row;
    }
    std::string spalte(const std::string& name, const TContLog& q) const {
        TdbContest t(enumContest::eContestQSO, kopf->getRecKopf().Nummer, eTreiberSQLite);
        t.setRec(q);
        return ctrl->SpaltenText(name, t);
    }
};

TEST_F(LogListe, HeaderCellsFieldListAndMultiplierHeads) {
    ctrl->BrowSetHeaderFooterPrim(liste);
    EXPECT_EQ(liste.header, "No ; Date     ; UTC ; Call    ;Band ;Mode ; RSTsent      ; RSTrcvd      ;Pts;sQr;"
                            "Name      ;QTH       ;Freq." +
                                std::string(200, ' '));
    EXPECT_EQ(liste.footer, "");
    EXPECT_EQ(liste.felder, "UTC:ZeitS;Date:DatumS;Mode.:Mode;");

    // A listener log with two multiplier columns, the second caption longer than six.
    ctrl->ContestRec.SWLMode = true;
    // Only the first and third names are set. The unused second leaves no gap in the header; "DOK"
    // is padded to six characters, while "Provinz1" with its eight is kept whole.
    ctrl->ContestRec.cMultiName = "DOK";
    ctrl->ContestRec.cmulti3name = "Provinz1";
    std::string felder;
    EXPECT_EQ(ctrl->GetHeaderPrim(felder), "No ; Date     ; UTC ; Call    ;Band ;Mode ; RSTsent      ;Call2  ;RSTsent2 ;"
                                           "DOK   ;Provinz1;Pts;sQr" +
                                               std::string(200, ' '));
}

TEST_F(LogListe, ColumnTexts) {
    // With the first multiplier named, an empty value reads as one blank. The second has no name,
    // so its text is empty even when the QSO holds a value for it.
    ctrl->ContestRec.cMultiName = "DOK";
    struct Fall {
        char typ;
        const char* name;
        // Left empty when the example QSO is used as it is; calling an empty std::function would
        // throw, hence the test before the call.
        std::function<void(TContLog&)> setze;
        const char* erwartet;
    };
    // Kind 'R' shows points in tenths with a comma: 123 gives "12,3", and 5 gives " 0,5", padded
    // to four characters. In "sQr" the first character is the sent mark and the third the received
    // one, so a lone received 'N' reads "  N".
    const Fall faelle[] = {
        {'j', "RSTs", {}, "599 JO31AA"},
        {'j', "RSTr", [](TContLog& q) { TContestFkt::SetRSTr("599001/A", q); }, "599 001/A"},
        {'z', "RSTr", [](TContLog& q) { TContestFkt::SetRSTr("599001/A", q); }, "599 001A"},
        {'j', "Band", {}, "2 m"},
        {'j', "Pkt", {}, "532"},
        {'R', "Pkt", [](TContLog& q) { q.Pkt = 123; }, "12,3"},
        {'R', "Pkt", [](TContLog& q) { q.Pkt = 5; }, " 0,5"},
        // The most points a QSO holds keep every figure.
        {'R', "Pkt", [](TContLog& q) { q.Pkt = 65535; }, "6553,5"},
        {'j', "Pkt", [](TContLog& q) { q.Pkt = 65535; }, "65535"},
        {'j', "Nr", [](TContLog& q) { q.wagNummer = 42; }, "    42"},
        {'j', "sQr", {}, "J  "},
        {'j', "sQr", [](TContLog& q) { q.qsls = '\0'; q.QSLr = 'N'; }, "  N"},
        {'j', "Name", {}, "Hans"},
        {'j', "QTH", {}, "Berlin"},
        {'j', "Name", [](TContLog& q) { q.Land = "Berlin"; }, ""},
        {'j', "QTH", [](TContLog& q) { q.Land = "Berlin"; }, "Berlin"},
        {'j', "Freq", {}, "  144.300"},
        {'j', "Freq", [](TContLog& q) { q.freq = 241000.0f; }, "241000.000"},
        {'j', "Multi1", {}, " "},
        {'j', "Multi1", [](TContLog& q) { q.CMulti = "B01"; }, "B01"},
        {'j', "Multi2", [](TContLog& q) { q.cmulti2 = "X"; }, ""}, // no second column
        {'j', "Call2", [](TContLog& q) { q.Call2 = "DL1ABC"; }, "DL1ABC"},
        {'j', "Land", {}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(1, f.typ) + " " + f.name + " -> " + f.erwartet);
        setzeTyp(f.typ);
        TContLog q = beispiel();
        if (f.setze) f.setze(q);
        EXPECT_EQ(spalte(f.name, q), f.erwartet);
    }
}

TEST_F(LogListe, StringGridRows) {
    // The row differs from the single column texts: name and QTH are in capitals, and two blanks
    // instead of one part the report from the locator.
    EXPECT_EQ(zeile(beispiel()),
              "     1; 12-08-12; 12:34; ZZ1AA; 2 m; SSB; 599  JO31AA; 599  JO62QM; 532; J  ; HANS; BERLIN;   144.300");

    TContLog qsy = beispiel();
    // A set ZuBand turns the record into a band change: number, band and mode cells go blank and
    // the call cell carries the notice. Date and time stay, and the frequency is still printed, as
    // 0.000.
    qsy.ZuBand = 'k';
    qsy.Land = "";
    qsy.freq = 0;
    EXPECT_EQ(zeile(qsy), "; 12-08-12; 12:34; *** QSY 2 m ***; ; ; ; ; ; ; ; ; ;     0.000");

    TContLog ohneZeit = beispiel();
    // -1 stands for a missing date or time. Their cells keep their width as blanks, eight and five
    // characters, so the columns stay aligned. The marked row starts with the character \x01.
    ohneZeit.Datum = -1;
    ohneZeit.Zeit = -1;
    ohneZeit.selektiert = 1;
    EXPECT_EQ(zeile(ohneZeit),
              "\x01     1;         ;      ; ZZ1AA; 2 m; SSB; 599  JO31AA; 599  JO62QM; 532; J  ; HANS; BERLIN;   144.300");
    TContLog mitternacht = beispiel();
    // 0 is a real time, midnight, and must not be taken for the missing one.
    mitternacht.Zeit = 0;
    EXPECT_NE(zeile(mitternacht).find("; 12-08-12; 00:00; "), std::string::npos);

    // A change written through another handle shows in the next row built.
    {
        // A second handle on the same log, with its own record. The row built afterwards must
        // therefore come from the store, not from a record the controller read earlier.
        TdbContest log(enumContest::eContestQSO, kopf->getRecKopf().Nummer, eTreiberSQLite);
        ASSERT_TRUE(log.reloadRef(1));
        TContLog q = log.getRecQSO();
        q.CALL = "ZZ9ZZ";
        log.setRec(q);
        ASSERT_TRUE(log.Change());
    }
    TLogZeile erste;
    erste.Ref = 1;
    ctrl->BrowBuildRowPrim(erste, liste);
    EXPECT_NE(erste.Row.find("; ZZ9ZZ; "), std::string::npos) << erste.Row;

    TLogZeile weg;
    weg.Ref = 999;
    // Filled beforehand to show that a ref without a record clears the row instead of leaving the
    // old text.
    weg.Row = "alt";
    ctrl->BrowBuildRowPrim(weg, liste);
    EXPECT_EQ(weg.Row, "");
}

TEST_F(LogListe, ListenerRowsKeepCaseAndHaveNoNameQTHOrFrequency) {
    ctrl->ContestRec.SWLMode = true;
    ctrl->ContestRec.cMultiName = "DOK";
    TContLog q = beispiel();
    q.Call2 = "dl1abc";
    q.CMulti = "b01";
    // Against the usual row the exchanges change places: the received one comes first, then the
    // second call, then the sent one, with no blank inside either. The row ends after "sQr",
    // giving 12 cells instead of 13.
    EXPECT_EQ(zeile(q), "     1; 12-08-12; 12:34; ZZ1AA; 2 m; SSB; 599JO62QM; dl1abc; 599JO31AA; b01; 532; J  ");
}

// The longest values the list sizes a column by are at least as wide as every cell of
// that column, the band change's line included: the sprint's report and locator, a
// listener log with three multiplier columns, points in tenths (kind 'R') with a DOK
// exchange, a call as third multiplier (kind 'k') with a club exchange and a sent default
// in the third part (cut to the 20 characters a QSO stores).
TEST_F(LogListe, LongestValuesOfEachColumnCoverItsCells) {
    // Widths are compared in pixels of a proportional font, where a text with fewer characters can
    // still be the wider one.
    const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 9));
    auto breite = [&fm](const std::string& s) { return fm.horizontalAdvance(QString::fromLatin1(s.c_str())); };
    struct Fall {
        const char* name;
        char typ;
        bool swl;
        std::vector<std::string> multies;
        std::int32_t art2;        // kind of exchange part 2, both ways
        const char* vorgabe3;     // sent default of part 3
        std::size_t gesendet, empfangen; // the longest exchanges
    };
    const Fall faelle[] = {
        {"sprint", 'j', false, {}, 6, "", 3 + 6, 3 + 6},
        {"listener", 'j', true, {"DOK", "Prefix", "Call"}, 6, "", 3 + 6, 3 + 6},
        {"tenths", 'R', false, {"DOK"}, 4, "", 3 + 10, 24},
        {"call multiplier", 'k', false, {"DXCC", "", "QCWA"}, 19, "1234", 20, 24},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        setzeTyp(f.typ);
        // A reference into the controller: what one case sets is still there in the next, so each
        // case writes all of these fields, clearing unused multiplier names with "".
        TContestRec& r = ctrl->ContestRec;
        r.SWLMode = f.swl;
        r.cMultiName = f.multies.size() > 0 ? f.multies[0] : "";
        r.cmulti2name = f.multies.size() > 1 ? f.multies[1] : "";
        r.cmulti3name = f.multies.size() > 2 ? f.multies[2] : "";
        r.ZweitRSTs = r.ZweitRSTr = f.art2;
        r.sDrittRSTs = f.vorgabe3;
        // Checked first because the same two lengths then shape the longest QSOs built below.
        EXPECT_EQ(ctrl->AustauschLaenge(true), f.gesendet);
        EXPECT_EQ(ctrl->AustauschLaenge(false), f.empfangen);
        std::string felder;
        std::string kopf = ctrl->GetHeaderPrim(felder);
        kopf.resize(kopf.find_last_not_of(' ') + 1);
        // One column more than there are separators: the sprint's header has 12 and so 13 columns.
        const std::size_t spalten = static_cast<std::size_t>(std::count(kopf.begin(), kopf.end(), ';')) + 1;
        for (TContLog q : apptest::LaengsteQSOs(k12Aug2012, 'k', f.gesendet, f.empfangen)) {
            const std::string row = zeile(q);
            std::vector<std::string> zellen;
            // Splits at each ";" and keeps empty cells. The last cell has no ";" after it; there e
            // is npos, substr takes the rest and the loop ends.
            for (std::size_t a = 0;;) {
                const std::size_t e = row.find(';', a);
                zellen.push_back(row.substr(a, e == std::string::npos ? e : e - a));
                if (e == std::string::npos) break;
                a = e + 1;
            }
            // A band change's line is left out of the count; the loop below stops at the shorter
            // of the two, so neither is read past its end.
            if (q.ZuBand == '\0') EXPECT_EQ(zellen.size(), spalten) << row;
            for (std::size_t c = 0; c < zellen.size() && c < spalten; ++c) {
                int laengste = 0;
                // Columns are numbered from 1 here, cells from 0. One value at least as wide as
                // the cell is enough, and the cell's leading blank counts towards its width.
                for (const std::string& w : ctrl->LaengsteSpaltenWerte(static_cast<int>(c) + 1))
                    laengste = std::max(laengste, breite(w));
                EXPECT_GE(laengste, breite(zellen[c])) << "column " << c + 1 << " \"" << zellen[c] << "\" of " << row;
            }
        }
        // The valid columns run from 1 to spalten; the number just past either end gives an empty
        // list.
        EXPECT_TRUE(ctrl->LaengsteSpaltenWerte(static_cast<int>(spalten) + 1).empty());
        EXPECT_TRUE(ctrl->LaengsteSpaltenWerte(0).empty());
    }
}

TEST_F(LogListe, CalculatedColumnsOfTheSqlGrid) {
    ctrl->ContestRec.cMultiName = "DOK";
    ctrl->ContestRec.cmulti2name = "Prefix";
    TContLog q = beispiel();
    q.CMulti = "B01";
    speichereDirekt(q);
    FakeZeile z;
    z.ref = qsos().back().Nummer;
    z.gespeichert = {"Call", "DOK"};
    // "Prefix" is calculated here while "DOK" is stored, so the two multipliers take different
    // roads. The QSO has no prefix, hence the single blank expected for it.
    z.berechnet = {"Band", "RSTsent", "RSTrcvd", "Pts", "sQr", "No", "Name", "QTH", "Freq.", "Prefix"};
    ctrl->LogBrowOnCalcFieldsPrim(liste, z);
    const std::map<std::string, std::string> erwartet = {
        {"Band", "2 m"},      {"RSTsent", "599 JO31AA"}, {"RSTrcvd", "599 JO62QM"}, {"Pts", "532"},
        {"sQr", "J  "},       {"No", "     1"},          {"Name", "Hans"},          {"QTH", "Berlin"},
        {"Freq.", "  144.300"}, {"Prefix", " "},
    };
    // The whole map is compared, so a value written to a stored column fails the test just as a
    // missing one does.
    EXPECT_EQ(z.werte, erwartet); // the stored DOK column is left to the grid
}

struct Aendern : LogListe {
    // Gives ZZ1A, ZZ1B and ZZ1C at 10:00, 10:05 and 10:10. All three are stored with the example's
    // wagNummer 1, so the log is renumbered before a test edits it.
    void dreiQSOs() {
        fuelleZeiten({0, 5, 10});
        ctrl->NeuNummerierung(false, false);
    }
    void fuelleZeiten(const std::vector<int>& minuten) {
        // Four calls, so minuten may hold at most four entries.
        const char* calls[] = {"ZZ1A", "ZZ1B", "ZZ1C", "ZZ1D"};
        for (std::size_t i = 0; i < minuten.size(); ++i) {
            TContLog q = beispiel();
            q.CALL = calls[i];
            q.Datum = apptest::k15Jun2024;
            q.Zeit = 10 * 3600 + minuten[i] * 60;
            speichereDirekt(q);
        }
    }
};

TEST_F(Aendern, BandChangeRowOrNoRowOpensNothing) {
    TContLog qsy = beispiel();
    qsy.ZuBand = 'k';
    speichereDirekt(qsy);
    liste.aktuell = 0;
    EXPECT_FALSE(ctrl->browAendernClick(liste));
    liste.aktuell = qsos().back().Nummer;
    EXPECT_FALSE(ctrl->browAendernClick(liste));
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "Bearbeite"), 0);
    // Neither case touches the list, unlike a row whose QSO has been deleted.
    EXPECT_TRUE(liste.positioniert.empty());
}

TEST_F(Aendern, ConfirmedEditWithBandOrTimeChangeRenumbersAndStaysOnTheQSO) {
    dreiQSOs();
    liste.aktuell = 3;
    // The dialog moves ZZ1C before the other two.
    view.bearbeite = [](TContestLogCtrl& c, bool& dosetze) {
        TContLog q = c.dbContestQSO->getRecQSO();
        EXPECT_EQ(q.CALL.str(), "ZZ1C");
        // 9:55 lies before the first QSO at 10:00, so the edit changes the order of the log.
        q.Zeit = 9 * 3600 + 55 * 60;
        c.dbContestQSO->setRec(q);
        EXPECT_TRUE(c.dbContestQSO->Change());
        dosetze = true;
        return true;
    };
    EXPECT_TRUE(ctrl->browAendernClick(liste));
    const std::vector<TContLog> log = qsos();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].CALL.str(), "ZZ1C");
    EXPECT_EQ(static_cast<int>(log[0].wagNummer), 1);
    EXPECT_EQ(log[2].CALL.str(), "ZZ1B");
    // The edited QSO was number 3 and is number 1 after the renumbering; the list must go to the
    // new number, since 3 now belongs to ZZ1B.
    EXPECT_EQ(liste.positioniert, std::vector<std::int32_t>{1});
}

TEST_F(Aendern, CancelledEditChangesNothing) {
    dreiQSOs();
    liste.aktuell = 2;
    // Copied before the click, as qsos() afterwards returns the log as it then stands.
    const std::vector<TContLog> vorher = qsos();
    // No dialog answer is set in this test, so the view's default one counts as cancelled.
    EXPECT_FALSE(ctrl->browAendernClick(liste));
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "Bearbeite"), 1);
    EXPECT_TRUE(liste.positioniert.empty());
    ASSERT_EQ(qsos().size(), vorher.size());
    // Compares the records byte by byte, so a change in a field no other check names would show
    // too.
    for (std::size_t i = 0; i < vorher.size(); ++i) EXPECT_EQ(std::memcmp(&qsos()[i], &vorher[i], sizeof(TContLog)), 0);
}

TEST_F(Aendern, RowDeletedMeanwhileRefreshesTheList) {
    dreiQSOs();
    // Only numbers 1 to 3 exist. The cursor does name a row, so the list is refreshed with 0,
    // whereas a cursor on no row leaves it alone.
    liste.aktuell = 7;
    EXPECT_FALSE(ctrl->browAendernClick(liste));
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "Bearbeite"), 0);
    EXPECT_EQ(liste.positioniert, std::vector<std::int32_t>{0});
}

} // namespace
