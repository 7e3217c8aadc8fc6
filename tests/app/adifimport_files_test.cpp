// ADIF files the import once stored other than they say, each imported through the log
// window's button as a user does it: every record is stored as its file says, within what
// the contest takes, or refused with its reason in the one notice; the score panel after
// the import, after the entry is cleared and after a typed QSO equals a recount band by
// band.
#include "adif_dialog.h"
#include "logwindow_entry_fixture.h"

#include "app/contestadifimport.h"
#include "base/strings.h"
#include "contest/contestfkt.h"
#include "support/club_calls.h"
#include "support/seam_guard.h"

#include <array>
#include <cstring>
#include <fstream>

using namespace apptest;
using zv::seams::MessageKind;

namespace {

std::string datei(const std::string& name) { return std::string(ZV_ADIFIMPORT_DATA) + "/" + name; }

// The notice's line for the records stored on a band the contest does not have.
const std::string kNirgends1 = "1 of them on a band the contest does not have: it counts nowhere until the QSO "
                               "correction list gives it a band of the contest; the files of the whole log hold it "
                               "with 0 points";

// The notice's line for a record whose FREQ and BAND name two different bands.
const std::string kUneins1 = "1 record not imported: 1 whose FREQ and BAND name different bands";

struct AdifDateien : LogFensterEingabe {
    void TearDown() override {
        InstalliereAdifImportDialog({});
        LogFensterEingabe::TearDown();
    }
    // The dialog as the user fills it: the file chosen, each of these log fields given the
    // file field of the pair where the file has it, the check box, "Start".
    void importiere(const std::string& pfad, bool check) {
        InstalliereAdifImportDialog([this, pfad, check](zv::vcl::TComponent*, TContestAdifimportCtrl& c,
                                                        TAdifZuordnung& m) {
            m.DateiGewaehlt(c, pfad);
            const std::pair<const char*, const char*> paare[] = {
                {"CALL", "CALL"},      {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"RST_SENT", "RST_SENT"},
                {"RST_RCVD", "RST_RCVD"}, {"FREQ", "FREQ"},      {"MODE", "MODE"},       {"LOC", "GRIDSQUARE"},
                {"BAND", "BAND"},      {"NAME", "NAME"},         {"QTH", "QTH"},         {"Nr", "SRX"},
                {"DOK", "STATE"}};
            zvtest::ordneZu(m, paare);
            zvtest::ordneZu(m, zusatzFelder);
            m.keinCheck = !check;
            return true;
        });
        // The warnings of the entry check on the way are recorded, not scripted.
        zvtest::AlleMeldungen alle;
        zv::seams::install(&alle);
        w->btnadifimport->Click();
        zv::seams::install(&zvtest::messages());
        meldungen = alle.seen;
    }
    std::vector<zv::seams::MessageRequest> meldungen;
    // Log fields the dialog gives the file field of their own name besides those above.
    std::vector<std::pair<std::string, std::string>> zusatzFelder;
    // The import's notice; it is the one notice the import shows.
    std::string notiz() const {
        std::string n;
        for (const zv::seams::MessageRequest& m : meldungen)
            if (m.kind == MessageKind::Notice) {
                EXPECT_TRUE(n.empty()) << "a second notice: " << m.text;
                n = m.text;
            }
        return n;
    }
    // The score panel as the window shows it: the band rows, the totals and the tallies
    // behind them (the pooled slot included).
    std::string panel() const {
        const TContestLogCtrl& c = *w->ctrl;
        std::string s;
        for (int n = 1; n <= 7; ++n)
            for (const char* name : {"leQSO", "lePunkte", "leMulti"}) s += w->LabelNamens(name + std::to_string(n))->Caption() + "|";
        for (const char* name : {"Label19", "Label20", "Label21", "Label28", "lmulti_", "lPunkte_", "lqso_"})
            s += std::string(name) + "=" + w->LabelNamens(name)->Caption() + " ";
        s += "\n";
        for (std::size_t b = 1; b <= 255; ++b)
            if (c.arrPunkte[b] || c.arrQSO[b] || c.arrMulties[b])
                s += std::to_string(b) + ":" + std::to_string(c.arrPunkte[b]) + "/" + std::to_string(c.arrQSO[b]) + "/" +
                     std::to_string(c.arrMulties[b]) + " ";
        return s + "\nwagMulti=" + std::to_string(c.wagMulti);
    }
    // The panel against a recount of the log.
    void gleichDerNeuzaehlung(const char* wann) {
        const std::string vorher = panel();
        w->ctrl->ZaehleAktMulties(true);
        w->ZeigeModell();
        EXPECT_EQ(vorher, panel()) << wann;
    }
};

TEST_F(AdifDateien, EachRecordStoredAsItsFileSaysOrRefusedWithItsReason) {
    struct Fall {
        const char* datei;
        char typ;
        bool check;
        std::string notiz;
        // The stored QSOs: call, band code and dupe mark, one "CALL/b/d" each.
        std::vector<std::string> gespeichert;
    };
    const Fall faelle[] = {
        // FREQ 300 lies on no band: BAND 2M names the band.
        {"bad-band-checkon.adi", 'j', true, "1 record imported", {"ZZ2BB/k/0"}},
        // BAND 2M, FREQ 14.074 on 20 m: the check stores nothing off the contest's bands and
        // refuses the record for the two bands it names.
        {"band-from-BAND-stored-on-FREQ-band.adi", 'j', true, "0 records imported\r\n" + kUneins1, {}},
        // BAND 2M, FREQ 14 (as its length cuts it) on 20 m: the same.
        {"band-not-in-contest.adi", 'y', true, "0 records imported\r\n" + kUneins1, {}},
        // No MODE: both stored in the entry's mode, the second marked as the dupe it is.
        {"dupe-missed-empty-mode.adi", 'W', false, "2 records imported\r\n1 of them marked as a dupe",
         {"DL1AB/b/0", "DL1AB/b/1"}},
        {"long-call-truncated.adi", 'j', true,
         "0 records imported\r\n1 record not imported: 1 with a value too long for the log: ZZ1AAA/P/MM/QRP/ABCD "
         "(CALL)",
         {}},
        {"score-band-multi-slot.adi", '7', true, "1 record imported", {"ZZ2BB/b/0"}},
        // Without the check a QSO on 2 m goes into an HF log; it scores nothing, and its
        // entity and member number count nowhere, as the recount counts them.
        {"band-not-in-contest-checkoff.adi", '7', false, "1 record imported\r\n" + kNirgends1, {"OK1AB/k/0"}},
        // A contest whose multipliers count once in the contest: a DOK of a QSO on a band the
        // contest lacks counts nowhere; the next QSO with it on a band of the contest claims it.
        {"pooled-2m-then-80m-kindE-checkoff.adi", 'E', false, "2 records imported\r\n" + kNirgends1,
         {"DL1ABC/k/0", "DL2XYZ/b/0"}},
        // A record whose frequency lies on no band and that names no BAND is stored, without
        // the check, on the band the entry stood on (160 m); its DOK counts there, and the
        // next QSO with it claims it no more.
        {"pooled-noband-then-80m-kindE-checkoff.adi", 'E', false, "2 records imported", {"DL1ABC/a/0", "DL2XYZ/b/0"}},
        // A call that is none and a record without a call: refused for that, not as dupes.
        {"score-band-multi-extra-kind1.adi", '1', false,
         "0 records imported\r\n2 records not imported: 2 without a valid call", {}},
        // The record of a call alone names no band: the check refuses it for that, as it
        // takes no band from the entry.
        {"score-band-multi-extra-kind7.adi", '7', true,
         "0 records imported\r\n3 records not imported: 2 with a missing or wrong band, 1 with a missing or wrong "
         "mode",
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        ASSERT_NO_FATAL_FAILURE(fenster(f.typ));
        importiere(datei(f.datei), f.check);
        EXPECT_EQ(notiz(), f.notiz);
        std::vector<std::string> log;
        for (const TContLog& q : gespeichert())
            log.push_back(q.CALL.str() + "/" + std::string(1, static_cast<char>(q.Bandcode)) + "/" +
                          std::to_string(q.istdoppelt));
        EXPECT_EQ(log, f.gespeichert);
        gleichDerNeuzaehlung("after the import");
        w->btnCleara->Click();
        gleichDerNeuzaehlung("after the entry is cleared");
    }
}

// A QSO typed: the panel after its save equals the recount.
TEST_F(AdifDateien, PanelAfterATypedQSOEqualsTheRecount) {
    struct Fall {
        char typ;
        char band;
        const char* austausch; // the second received exchange field
    };
    const Fall faelle[] = {
        // Entities per band, member numbers once per contest.
        {'7', 'b', "1234"},
        // The exchange is the ITU zone or a society: "001" is neither, in no pass; 28 is one,
        // counted on the band of its QSO.
        {'\x07', 'b', "001"},
        {'\x07', 'b', "28"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(static_cast<int>(f.typ)) + " " + f.austausch);
        ASSERT_NO_FATAL_FAILURE(fenster(f.typ));
        w->ctrl->WechsleBand(f.band, false);
        w->eCall->SetFocus();
        tippe("DL1AA");
        w->eRSTr2->SetFocus();
        QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_A, Qt::ControlModifier); // typed over what is filled in
        tippe(f.austausch, false);
        w->btnSpeicherna->Click();
        ASSERT_EQ(gespeichert().size(), 1u);
        gleichDerNeuzaehlung("after the save");
    }
}

// Values the log keeps in columns of their own are stored whole or the record is refused
// and named, never cut.
TEST_F(AdifDateien, ValuesTooLongForTheLogAreRefusedAndNamed) {
    struct Fall {
        const char* felder; // beside call, date, time, frequency and mode
        const char* notiz;
    };
    const Fall faelle[] = {
        {"<NAME:20>ABCDEFGHIJKLMNOPQRST", "1 record imported"},
        {"<NAME:24>ABCDEFGHIJKLMNOPQRSTUVWX <QTH:4>BONN",
         "0 records imported\r\n1 record not imported: 1 with a value too long for the log: ZZ1AA (NAME)"},
        {"<RST_RCVD:11>599JO62QM12",
         "0 records imported\r\n1 record not imported: 1 with a value too long for the log: ZZ1AA (RST_RCVD)"},
        {"<RST_RCVD:28>599JO62QM/ABCDEFGHIJKLMNOPQRS",
         "0 records imported\r\n1 record not imported: 1 with a value too long for the log: ZZ1AA (RST_RCVD)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.felder);
        ASSERT_NO_FATAL_FAILURE(fenster('j'));
        w->ctrl->modell.feld(TFeld::eName).visible = true; // the name and QTH take part in this log
        w->ctrl->modell.feld(TFeld::eQTH).visible = true;
        const std::string pfad = dir.file("lang.adi");
        std::ofstream(pfad, std::ios::binary) << "<EOH><CALL:5>ZZ1AA <QSO_DATE:8>20240615 <TIME_ON:4>1130 "
                                                 "<FREQ:7>144.300 <MODE:2>CW "
                                              << f.felder << " <EOR>";
        importiere(pfad, true);
        EXPECT_EQ(notiz(), f.notiz);
        for (const TContLog& q : gespeichert()) EXPECT_EQ(q.Land.str(), "ABCDEFGHIJKLMNOPQRST;");
    }
}

// A part with a blank before it is measured as the log stores it, trimmed: the locator
// " JO62QM" fits its column and is stored as JO62QM, as typed.
TEST_F(AdifDateien, APartWithABlankBeforeItIsMeasuredAsStored) {
    ASSERT_NO_FATAL_FAILURE(fenster('j'));
    const std::string pfad = dir.file("blank.adi");
    std::ofstream(pfad, std::ios::binary) << "<EOH><CALL:5>ZZ1AA <QSO_DATE:8>20240615 <TIME_ON:4>1130 "
                                             "<FREQ:7>144.300 <MODE:2>CW <RST_RCVD:10>599 JO62QM <EOR>";
    importiere(pfad, true);
    EXPECT_EQ(notiz(), "1 record imported");
    const std::vector<TContLog> q = gespeichert();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].LOC.str(), "JO62QM");
    EXPECT_EQ(TContestFkt::GetRSTr(q[0]), "599JO62QM");
}

// An exchange string whose first part is empty (a foreign station sends no DOK, then its
// locator) keeps its later parts: the fields of the contest's captions fill only the
// parts the string left out, and the log stores what the entry stores typed.
TEST_F(AdifDateien, AnEmptyFirstPartKeepsTheLaterPartsOfTheExchangeString) {
    zusatzFelder.emplace_back("SRX_STRING", "SRX_STRING");
    ASSERT_NO_FATAL_FAILURE(fenster('2'));
    const std::string pfad = dir.file("leer.adi");
    std::ofstream(pfad, std::ios::binary) << "<EOH><CALL:5>F5AAA <QSO_DATE:8>20240615 <TIME_ON:4>1130 <FREQ:7>144.300 "
                                             "<MODE:2>CW <RST_RCVD:3>599 <SRX_STRING:7>/JN18EU <EOR>";
    importiere(pfad, true);
    EXPECT_EQ(notiz(), "1 record imported");
    const std::vector<TContLog> q = gespeichert();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(TContestFkt::GetRSTr(q[0]), "599/JN18EU");
    EXPECT_EQ(q[0].LOC.str(), "JN18EU");
}

// A value too long for the log is named by the file field it came from, in an operator's
// log and in a listener's (whose record keeps the two sides swapped), for each part of
// the exchange: a long report, the exchange strings and numbers, a field the dialog
// assigns to a caption, a caption's own field ("DSW" or "PADDEL" of "DSW/Paddel").
TEST_F(AdifDateien, AValueTooLongIsNamedByTheFileFieldItCameFrom) {
    for (const char* f : {"STX_STRING", "STX", "SRX_STRING", "SRX"}) zusatzFelder.emplace_back(f, f);
    struct Fall {
        char typ;
        std::uint8_t kategorie;
        const char* felder; // beside call, date, time, frequency and mode
        const char* feld;   // the file field the notice names
    };
    const Fall faelle[] = {
        // Kind 'j' (2 m, locator exchanged), an operator's log.
        {'j', 0, "<CALL:13>ZZ1AA/P/MM/QR", "CALL"},
        {'j', 0, "<NAME:4>HANS <QTH:24>ABCDEFGHIJKLMNOPQRSTUVWX", "QTH"},
        {'j', 0, "<NAME:24>ABCDEFGHIJKLMNOPQRSTUVWX <QTH:4>BONN", "NAME"},
        {'j', 0, "<RST_SENT:24>599JO62QM/ABCDEFGHIJ/KLM", "RST_SENT"},
        {'j', 0, "<STX_STRING:21>JO62QM/ABCDEFGHIJKLMN", "STX_STRING"},
        {'j', 0, "<STX:18>JO62QM/ABCDEFGHIJK", "STX"},
        {'j', 0, "<RST_RCVD:11>599JO62QM12", "RST_RCVD"},
        {'j', 0, "<SRX_STRING:8>JO62QM12", "SRX_STRING"},
        {'j', 0, "<SRX:8>JO62QM12", "SRX"},
        {'j', 0, "<GRIDSQUARE:8>JO62QM12", "GRIDSQUARE"},
        {'j', 0, "<SRX_STRING:26>JO62QM/ABCDEFGHIJKLMNOPQRS", "SRX_STRING"},
        // Kind 'p' (DSW or paddle number, caption "DSW/Paddel"): an operator's log on 80 m...
        {'p', 0, "<SRX_STRING:7>1234567", "SRX_STRING"},
        {'p', 0, "<DSW:7>1234567", "DSW"},
        {'p', 0, "<PADDEL:7>1234567", "PADDEL"},
        {'p', 0, "<RST_RCVD:10>5991234567", "RST_RCVD"},
        // ... and a listener's.
        {'p', 4, "<STX_STRING:7>1234567", "STX_STRING"},
        {'p', 4, "<STX:7>1234567", "STX"},
        {'p', 4, "<RST_SENT:10>5991234567", "RST_SENT"},
        {'p', 4, "<SRX_STRING:21>ABCDEFGHIJ/KLMNOPQRST", "SRX_STRING"},
        // Kind 'n' (IBFD number), a listener's log on 80 m.
        {'n', 2, "<STX_STRING:5>12345", "STX_STRING"},
        {'n', 2, "<SRX_STRING:21>ABCDEFGHIJ/KLMNOPQRST", "SRX_STRING"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(1, f.typ) + std::to_string(f.kategorie) + " " + f.felder);
        ASSERT_NO_FATAL_FAILURE(fenster(f.typ, [&](TContestKopf& k) {
            k.Call = "DK0ZZ";
            k.Teilnahmeart = f.kategorie;
        }));
        ASSERT_EQ(w->ctrl->ContestRec.SWLMode, f.kategorie != 0);
        w->ctrl->modell.feld(TFeld::eName).visible = true; // the name and QTH take part in this log
        w->ctrl->modell.feld(TFeld::eQTH).visible = true;
        const std::string pfad = dir.file("lang.adi");
        const bool eigenerCall = std::string_view(f.felder).starts_with("<CALL:");
        std::ofstream(pfad, std::ios::binary)
            << "<EOH>" << (eigenerCall ? "" : "<CALL:5>ZZ1AA ") << "<QSO_DATE:8>20240615 <TIME_ON:4>1130 "
            << "<CALL_WKD:5>DL7GG " << (f.typ == 'j' ? "<FREQ:7>144.300 <MODE:2>CW " : "<FREQ:5>3.700 <MODE:3>SSB ")
            << f.felder << " <EOR>";
        importiere(pfad, true);
        const std::string call = eigenerCall ? "ZZ1AA/P/MM/QR" : "ZZ1AA";
        EXPECT_EQ(notiz(), "0 records imported\r\n1 record not imported: 1 with a value too long for the log: " + call +
                               " (" + f.feld + ")");
        EXPECT_TRUE(gespeichert().empty());
    }
}

// A contest whose mode list names its digital mode "Digital" (the RTTY categories of the
// WAEDC) takes a record in a digital mode under the mode check, as one naming it "DIGITAL".
TEST_F(AdifDateien, ADigitalRecordPassesTheModeCheckOfAContestWhoseModeIsDigital) {
    ASSERT_NO_FATAL_FAILURE(fenster(kTypC3, [](TContestKopf& k) {
        k.Teilnahmeart = 7;
        k.ODXLoc = "EU";
    }));
    ASSERT_EQ(w->ctrl->ContestRec.ModeArray[1], "Digital");
    const std::string pfad = dir.file("rtty.adi");
    std::ofstream(pfad, std::ios::binary) << "<EOH><CALL:5>DL1AA <QSO_DATE:8>20240615 <TIME_ON:4>1130 "
                                             "<FREQ:5>3.580 <MODE:4>RTTY <SRX:3>001 <EOR>";
    importiere(pfad, true);
    EXPECT_EQ(notiz(), "1 record imported");
    ASSERT_EQ(gespeichert().size(), 1u);
    EXPECT_EQ(gespeichert()[0].Mode.str(), "RTTY");
}

// A refused record leaves nothing in the entry: a later record without a value of its
// own takes the default that was there before the refused one, and a run that ends on a
// refused record leaves no value of it, none cut to the field's length.
TEST_F(AdifDateien, ARefusedRecordLeavesNothingALaterRecordTakes) {
    ASSERT_NO_FATAL_FAILURE(fenster('j'));
    const std::string pfad = dir.file("verworfen.adi");
    const std::string zeit = "<QSO_DATE:8>20240615 <TIME_ON:4>1130 ";
    std::ofstream(pfad, std::ios::binary)
        << "<EOH>"
        << "<CALL:5>ZZ0AA " << zeit << "<FREQ:7>144.300 <MODE:2>CW <EOR>"
        // Refused for its call; the next record has no call of its own.
        << "<CALL:21>ZZ1AAA/P/MM/QRP/ABCD " << zeit << "<FREQ:7>144.300 <MODE:2>CW <EOR>"
        << zeit << "<FREQ:7>144.300 <MODE:2>CW <EOR>"
        // Refused for its band after its mode was read; the next record has no mode.
        << "<CALL:5>ZZ2BB " << zeit << "<FREQ:7>432.100 <MODE:3>SSB <EOR>"
        << "<CALL:5>ZZ3CC " << zeit << "<FREQ:7>144.300 <EOR>"
        // The last record is refused for its call and its frequency.
        << "<CALL:21>ZZ4DDD/P/MM/QRP/ABCD " << zeit << "<FREQ:7>144.310 <MODE:2>CW <EOR>";
    importiere(pfad, true);
    EXPECT_EQ(notiz(), "2 records imported\r\n4 records not imported: 1 without a valid call, 1 with a missing or wrong "
                       "band, 2 with values too long for the log: ZZ1AAA/P/MM/QRP/ABCD (CALL), "
                       "ZZ4DDD/P/MM/QRP/ABCD (CALL)");
    std::vector<std::string> log;
    for (const TContLog& q : gespeichert()) log.push_back(q.CALL.str() + "/" + q.Mode.str());
    EXPECT_EQ(log, (std::vector<std::string>{"ZZ0AA/CW", "ZZ3CC/CW"}));
    const TLogEingabeModell& m = w->ctrl->modell;
    EXPECT_EQ(m.text(TFeld::eCall), "");
    EXPECT_EQ(m.text(TFeld::eFreq).substr(0, 7), "144.300");
    EXPECT_EQ(w->ctrl->aktBand, 'k');

    // Without the band check a record refused on another band leaves the band as it was.
    std::ofstream(pfad, std::ios::binary) << "<EOH><CALL:21>ZZ5EEE/P/MM/QRP/ABCD " << zeit
                                          << "<FREQ:7>432.100 <MODE:2>CW <EOR>";
    importiere(pfad, false);
    EXPECT_EQ(notiz(), "0 records imported\r\n1 record not imported: 1 with a value too long for the log: "
                       "ZZ5EEE/P/MM/QRP/ABCD (CALL)");
    EXPECT_EQ(m.text(TFeld::eFreq).substr(0, 7), "144.300");
    EXPECT_EQ(w->ctrl->aktBand, 'k');
    gleichDerNeuzaehlung("after a record refused on another band");
}

// The file: the first record names its BAND only, the second its FREQ only, the
// third its BAND only. Each is stored on the band it names, with or without the check,
// at the frequency it names or the band's own.
TEST_F(AdifDateien, EachRecordIsStoredOnTheBandItsFileNames) {
    const std::string pfad = dir.file("drei.adi");
    std::ofstream(pfad, std::ios::binary)
        << "<CALL:6>DL1ABC <QSO_DATE:8>20210501 <TIME_ON:4>1200 <BAND:3>80M <MODE:2>CW <STATE:3>A01 <EOR>\n"
           "<CALL:6>DL2XYZ <QSO_DATE:8>20210501 <TIME_ON:4>1201 <FREQ:5>7.020 <MODE:2>CW <STATE:3>A01 <EOR>\n"
           "<CALL:6>DL3QQQ <QSO_DATE:8>20210501 <TIME_ON:4>1202 <BAND:3>20M <MODE:2>CW <STATE:3>B05 <EOR>\n";
    for (const bool check : {false, true}) {
        SCOPED_TRACE(check ? "check on" : "check off");
        ASSERT_NO_FATAL_FAILURE(fenster('E'));
        importiere(pfad, check);
        EXPECT_EQ(notiz(), "3 records imported");
        std::vector<std::string> log;
        for (const TContLog& q : gespeichert())
            log.push_back(q.CALL.str() + "/" + std::string(1, static_cast<char>(q.Bandcode)) + "/" +
                          ToStrings::Str(static_cast<Extended>(q.freq), 0, 3, '.'));
        EXPECT_EQ(log, (std::vector<std::string>{"DL1ABC/b/3.500", "DL2XYZ/c/7.020", "DL3QQQ/e/14.000"}));
        gleichDerNeuzaehlung("after the import");
    }
}

// Records naming their band by BAND, by FREQ, by both or by neither, in files where other
// records name theirs otherwise: with the check and without it. The entry stands on
// 160 m at 1.815 MHz before each run.
TEST_F(AdifDateien, BandAndFrequencyMixesOfAFile) {
    auto satz = [](const char* call, const char* band, const char* freq) {
        std::string s = std::string("<CALL:6>") + call + " <QSO_DATE:8>20210501 <TIME_ON:4>1" + call[2] + "00 ";
        if (*band) s += "<BAND:" + std::to_string(std::strlen(band)) + ">" + band + " ";
        if (*freq) s += "<FREQ:" + std::to_string(std::strlen(freq)) + ">" + freq + " ";
        return s + "<MODE:2>CW <STATE:3>A01 <EOR>\n";
    };
    struct Fall {
        const char* name;
        std::vector<std::array<const char*, 3>> saetze; // call, BAND, FREQ
        bool check;
        std::string notiz;
        std::vector<std::string> gespeichert; // call/band code
    };
    const Fall faelle[] = {
        {"FREQ, then BAND", {{"DL1AAA", "", "7.020"}, {"DL2AAA", "20M", ""}}, true, "2 records imported",
         {"DL1AAA/c", "DL2AAA/e"}},
        {"FREQ, then BAND", {{"DL1AAA", "", "7.020"}, {"DL2AAA", "20M", ""}}, false, "2 records imported",
         {"DL1AAA/c", "DL2AAA/e"}},
        {"BAND, then FREQ", {{"DL1AAA", "80M", ""}, {"DL2AAA", "", "14.020"}}, true, "2 records imported",
         {"DL1AAA/b", "DL2AAA/e"}},
        {"BAND in lower case", {{"DL1AAA", "", "14.020"}, {"DL2AAA", "40m", ""}}, false, "2 records imported",
         {"DL1AAA/e", "DL2AAA/c"}},
        {"both agreeing", {{"DL1AAA", "", "3.520"}, {"DL2AAA", "40M", "7.020"}}, true, "2 records imported",
         {"DL1AAA/b", "DL2AAA/c"}},
        // BAND and FREQ name two bands of the contest: the check refuses the record for
        // that; without it FREQ decides its band.
        {"both disagreeing", {{"DL1AAA", "", "3.520"}, {"DL2AAA", "20M", "7.020"}}, true,
         "1 record imported\r\n" + kUneins1, {"DL1AAA/b"}},
        {"both disagreeing", {{"DL1AAA", "", "3.520"}, {"DL2AAA", "20M", "7.020"}}, false, "2 records imported",
         {"DL1AAA/b", "DL2AAA/c"}},
        // Neither: refused with the check, stored where the entry stood before the run
        // without it, never on the band of the record before.
        {"neither after FREQ", {{"DL1AAA", "", "7.020"}, {"DL2AAA", "", ""}}, true,
         "1 record imported\r\n1 record not imported: 1 with a missing or wrong band", {"DL1AAA/c"}},
        {"neither after FREQ", {{"DL1AAA", "", "7.020"}, {"DL2AAA", "", ""}}, false, "2 records imported",
         {"DL1AAA/c", "DL2AAA/a"}},
        {"a BAND no band has, after FREQ", {{"DL1AAA", "", "14.020"}, {"DL2AAA", "99M", ""}}, true,
         "1 record imported\r\n1 record not imported: 1 with a missing or wrong band", {"DL1AAA/e"}},
        {"a BAND no band has, after FREQ", {{"DL1AAA", "", "14.020"}, {"DL2AAA", "99M", ""}}, false,
         "2 records imported", {"DL1AAA/e", "DL2AAA/a"}},
        // A band the contest lacks, named by BAND after a record with FREQ.
        {"BAND off the contest, after FREQ", {{"DL1AAA", "", "7.020"}, {"DL2AAA", "2M", ""}}, true,
         "1 record imported\r\n1 record not imported: 1 with a missing or wrong band", {"DL1AAA/c"}},
        {"BAND off the contest, after FREQ", {{"DL1AAA", "", "7.020"}, {"DL2AAA", "2M", ""}}, false,
         "2 records imported\r\n" + kNirgends1, {"DL1AAA/c", "DL2AAA/k"}},
        // FREQ written in kHz names no band: BAND does, with the check and without it.
        {"FREQ in kHz beside BAND", {{"DL1AAA", "40m", "7020"}, {"DL2AAA", "20m", "14020"}}, true,
         "2 records imported", {"DL1AAA/c", "DL2AAA/e"}},
        {"FREQ in kHz beside BAND", {{"DL1AAA", "40m", "7020"}, {"DL2AAA", "20m", "14020"}}, false,
         "2 records imported", {"DL1AAA/c", "DL2AAA/e"}},
        // A FREQ on no band, or no number, gives way to BAND.
        {"FREQ on no band or no number", {{"DL1AAA", "40M", "300"}, {"DL2AAA", "80M", "3.5.2"}}, true,
         "2 records imported", {"DL1AAA/c", "DL2AAA/b"}},
        {"FREQ on no band or no number", {{"DL1AAA", "40M", "300"}, {"DL2AAA", "80M", "3.5.2"}}, false,
         "2 records imported", {"DL1AAA/c", "DL2AAA/b"}},
        // A FREQ in kHz without BAND names its band read in kHz.
        {"FREQ in kHz alone", {{"DL1AAA", "", "7020"}}, true, "1 record imported", {"DL1AAA/c"}},
        {"FREQ in kHz alone", {{"DL1AAA", "", "7020"}}, false, "1 record imported", {"DL1AAA/c"}},
        // A FREQ on no band in MHz or kHz and no BAND: refused by the check, else on the
        // entry's band.
        {"FREQ on no band alone", {{"DL1AAA", "", "15.074"}}, true,
         "0 records imported\r\n1 record not imported: 1 with a missing or wrong band",
         {}},
        {"FREQ on no band alone", {{"DL1AAA", "", "15.074"}}, false, "1 record imported", {"DL1AAA/a"}},
        // BAND names a band of the contest, FREQ one the contest lacks: the check stores
        // nothing off the contest's bands and refuses the record for the two bands; without
        // it FREQ decides its band, where it counts nowhere.
        {"FREQ off the contest, BAND on it", {{"DL1AAA", "40M", "144.300"}}, true, "0 records imported\r\n" + kUneins1,
         {}},
        {"FREQ off the contest, BAND on it", {{"DL1AAA", "40M", "144.300"}}, false, "1 record imported\r\n" + kNirgends1,
         {"DL1AAA/k"}},
        // Neither names a band of the contest: refused by the check only.
        {"both off the contest", {{"DL1AAA", "2M", "144.300"}}, true,
         "0 records imported\r\n1 record not imported: 1 with a missing or wrong band",
         {}},
        {"both off the contest", {{"DL1AAA", "2M", "144.300"}}, false, "1 record imported\r\n" + kNirgends1, {"DL1AAA/k"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + (f.check ? ", check on" : ", check off"));
        ASSERT_NO_FATAL_FAILURE(fenster('E'));
        ASSERT_EQ(w->ctrl->aktBand, 'a');
        const std::string pfad = dir.file("mix.adi");
        {
            std::ofstream d(pfad, std::ios::binary);
            for (const auto& [call, band, freq] : f.saetze) d << satz(call, band, freq);
        }
        importiere(pfad, f.check);
        EXPECT_EQ(notiz(), f.notiz);
        std::vector<std::string> log;
        for (const TContLog& q : gespeichert())
            log.push_back(q.CALL.str() + "/" + std::string(1, static_cast<char>(q.Bandcode)));
        EXPECT_EQ(log, f.gespeichert);
        gleichDerNeuzaehlung("after the import");
    }
}

// A file of a logger that writes FREQ in kHz: every record is imported, with the
// check and without it, on the band its BAND names, at the frequency its FREQ gives.
TEST_F(AdifDateien, AFileWithFreqInKilohertzImportsWhole) {
    const std::string pfad = dir.file("khz.adi");
    std::ofstream(pfad, std::ios::binary)
        << "<CALL:6>DL1ABC <QSO_DATE:8>20210501 <TIME_ON:4>1200 <FREQ:4>7020 <BAND:3>40m <MODE:2>CW <STATE:3>A01 <EOR>\n"
           "<CALL:6>DL2XYZ <QSO_DATE:8>20210501 <TIME_ON:4>1201 <FREQ:5>14020 <BAND:3>20m <MODE:2>CW <STATE:3>B05 <EOR>\n";
    for (const bool check : {true, false}) {
        SCOPED_TRACE(check ? "check on" : "check off");
        ASSERT_NO_FATAL_FAILURE(fenster('E'));
        importiere(pfad, check);
        EXPECT_EQ(notiz(), "2 records imported");
        std::vector<std::string> log;
        for (const TContLog& q : gespeichert())
            log.push_back(q.CALL.str() + "/" + std::string(1, static_cast<char>(q.Bandcode)) + "/" +
                          ToStrings::Str(static_cast<Extended>(q.freq), 0, 3, '.'));
        EXPECT_EQ(log, (std::vector<std::string>{"DL1ABC/c/7.020", "DL2XYZ/e/14.020"}));
        gleichDerNeuzaehlung("after the import");
    }
}

// A logger that writes FREQ in kHz beside BAND, on the bands from 160 m to 10 m, in a
// contest that has them all and the microwave bands as well (kind 'h', category F): FREQ
// is read in kHz where it names no band in MHz, or where BAND names another band and the
// kHz reading lies on BAND's band (10120 beside 30m is 10.120 MHz on 30 m, not 10120 MHz
// on 3 cm). With the check a record whose FREQ and BAND name different bands is refused
// for that; without it FREQ decides.
TEST_F(AdifDateien, FreqInKilohertzBesideBandOnEachBand) {
    struct Fall {
        const char* call;
        const char* band;
        const char* freq;
        const char* mitCheck;  // "band code/frequency" stored with the check; empty: refused
        const char* ohneCheck; // the same without it
    };
    const Fall faelle[] = {
        {"OK1AAA", "160m", "1815", "a/1.815", "a/1.815"},
        {"OK1BBB", "80m", "3550", "b/3.550", "b/3.550"},
        {"OK1CCC", "40m", "7020", "c/7.020", "c/7.020"},
        {"OK1DDD", "30m", "10120", "d/10.120", "d/10.120"},
        {"OK1EEE", "20m", "14020", "e/14.020", "e/14.020"},
        {"OK1FFF", "10m", "28400", "i/28.400", "i/28.400"},
        // In MHz, as other loggers write it.
        {"OK1GGG", "30m", "10.120", "d/10.120", "d/10.120"},
        // No BAND says otherwise: 10120 is 10120 MHz on 3 cm.
        {"OK1HHH", "", "10120", "q/10120.000", "q/10120.000"},
        // In kHz on 20 m beside BAND 40m.
        {"OK1III", "40m", "14020", "", "e/14.020"},
        // Beside BAND 80m the kHz reading lies on no band of BAND's: 10120 MHz on 3 cm.
        {"OK1JJJ", "80m", "10120", "", "q/10120.000"},
    };
    // The contest's club calls are known (the window tells a contest without them).
    const zvtest::ClubCallsGeladen clubs("h;Callmulti;DL0RLP\n");
    const std::string pfad = dir.file("khz-band.adi");
    {
        std::ofstream d(pfad, std::ios::binary);
        int minute = 10;
        for (const Fall& f : faelle) {
            d << "<CALL:6>" << f.call << " <QSO_DATE:8>20210103 <TIME_ON:4>12" << minute << " <FREQ:"
              << std::strlen(f.freq) << ">" << f.freq << " ";
            ++minute;
            if (*f.band) d << "<BAND:" << std::strlen(f.band) << ">" << f.band << " ";
            d << "<MODE:2>CW <EOR>\n";
        }
    }
    for (const bool check : {true, false}) {
        SCOPED_TRACE(check ? "check on" : "check off");
        ASSERT_NO_FATAL_FAILURE(fenster('h', [](TContestKopf& k) { k.Teilnahmeart = 6; }));
        importiere(pfad, check);
        std::vector<std::string> erwartet;
        for (const Fall& f : faelle) {
            const char* wo = check ? f.mitCheck : f.ohneCheck;
            if (*wo) erwartet.push_back(std::string(f.call) + "/" + wo);
        }
        EXPECT_EQ(notiz(), check ? "8 records imported\r\n2 records not imported: 2 whose FREQ and BAND name "
                                   "different bands"
                                 : "10 records imported");
        std::vector<std::string> log;
        for (const TContLog& q : gespeichert())
            log.push_back(q.CALL.str() + "/" + std::string(1, static_cast<char>(q.Bandcode)) + "/" +
                          ToStrings::Str(static_cast<Extended>(q.freq), 0, 3, '.'));
        EXPECT_EQ(log, erwartet);
        gleichDerNeuzaehlung("after the import");
    }
}

} // namespace
