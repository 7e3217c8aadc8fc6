// The program's further windows with every text they pass through the text table
// recorded: the evaluation charts, the ADIF import dialog, the EDI participant dialog,
// the unpacking window of an update and the messages of a failed QSO save. What has no
// English twin fails the test, listed in the table's form. The membership chart's own
// texts are shown as they stand and never reach the table.
#include "app/chartfenster.h"
#include "app/contestadifimport.h"
#include "app/contestadifimportform.h"
#include "app/uhfteilnehmer.h"
#include "app/update/update_ctrl.h"
#include "app/update/update_fkt.h"
#include "app/update/zip_messages.h"
#include "contest/contestfkt.h"
#include "support/modal_driver.h"
#include "kit/qt_message_dialogs.h"
#include "logentry_fixture.h"
#include "platform/registry.h"
#include "platform/test_zip_maker.h"
#include "store/connections.h"
#include "support/foreign_lock.h"
#include "support/seam_guard.h"
#include "untranslated_check.h"

#include <QGroupBox>
#include <QTest>

#include <fstream>

using apptest::Bildschirmfoto;
using apptest::k15Jun2024;
using apptest::LogFenster;
using apptest::Unuebersetzt;
using zv::seams::MessageKind;

namespace {

struct Fenster : LogFenster {
    zvtest::Watchdog wache;
    void qso(std::int32_t datum, int h, const char* rstr, const char* multi = "") {
        TContLog q{};
        q.CALL = "ZZ1A";
        q.Bandcode = 'k';
        q.Datum = datum;
        q.Zeit = h * 3600;
        q.CMulti = multi;
        q.Pkt = 1;
        TContestFkt::SetRSTr(rstr, q);
        speichereDirekt(q);
    }
};

TEST_F(Fenster, EvaluationChartsSpeakEnglish) {
    Unuebersetzt rest;
    oeffne('P');
    qso(k15Jun2024, 15, "59907");
    std::int32_t x = 0, y = 0, breite = 0, hoehe = 0;
    {
        auto form = zv::vcl::CreateForm<Tpartyauswertungform>(nullptr, *ctrl->dbContestQSO);
        form->Show();
        QTest::mouseClick(form->r5->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 9));
        Bildschirmfoto("chart_mitgliedschaft");
    }
    // The hour chart warns of QSOs before the start and after the end.
    oeffne('W', [](TContestKopf& k) {
        k.DatumVon = k15Jun2024;
        k.DatumBis = k15Jun2024;
    });
    qso(k15Jun2024, 14, "599");
    qso(k15Jun2024, 16, "599", "DL");
    qso(k15Jun2024 + 3, 10, "599");
    zvtest::messages().expect(MessageKind::Warning);
    zvtest::messages().expect(MessageKind::Warning);
    zvtest::whenModal([](QWidget* w) {
        Bildschirmfoto("chart_stunden");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ZeigeStundenAuswertung(nullptr, *kopf, *kopfZus, TAuswertungsPlatz{x, y, breite, hoehe});
    EXPECT_TRUE(rest.deutsch().empty()) << rest.liste();
}

TEST_F(Fenster, MessagesOfAFailedSaveSpeakEnglish) {
    // "lfrage" is the message label's design caption, replaced by the message before it shows.
    Unuebersetzt rest({"Platte voll", "lfrage"});
    oeffne();
    ctrl->timerzeitTimer();
    ctrl->SetzeText(TFeld::eCall, "DL1ABC");
    ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
    // The messages in the kit's own windows, each looked at and closed.
    zv::kit::QtMessageDialogs fenster;
    zv::seams::install(&fenster);
    auto schliesse = [](const char* bild) {
        zvtest::whenModal([bild](QWidget* w) {
            Bildschirmfoto(bild);
            zvtest::pressKey(w, Qt::Key_Return);
        });
    };
    // A table that refuses the row, then a log another program holds.
    SQLiteDriverListe().Connection(eTreiberTabUserContest)
        ->exec("CREATE TRIGGER sperre BEFORE INSERT ON " + logTabelle() + " BEGIN SELECT RAISE(ABORT, 'Platte voll'); END;");
    schliesse("speichern_tabelle");
    EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    SQLiteDriverListe().Connection(eTreiberTabUserContest)->exec("DROP TRIGGER sperre;");
    {
        zvtest::ForeignWriteLock sperre(*SQLiteDriverListe().Connection(eTreiberTabUserContest));
        schliesse("speichern_gesperrt");
        EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    }
    zv::seams::install(&zvtest::messages());
    EXPECT_TRUE(qsos().empty());
    EXPECT_TRUE(rest.deutsch().empty()) << rest.liste();
}

TEST(Dialoge, AdifImportEdiParticipantAndUnpackingSpeakEnglish) {
    zvtest::Watchdog wache;
    zvtest::TempDir dir{true};
    Unuebersetzt rest({"Test-UKW"});
    // The ADIF import dialog with a file chosen.
    {
        TContestAdifimportCtrl ctrl;
        TAdifZuordnung modell;
        TContestRec rec;
        rec.RST2caption = "LOC";
        ctrl.Init(nullptr, rec);
        TContestAdifimportCtrlRec r;
        r.rechtszusatz_ts = {"LOC", "SRX", "STX"};
        modell.DatenInForm(r);
        const std::string pfad = dir.file("fremd.adi");
        std::ofstream(pfad, std::ios::binary) << "<ADIF_VER:5>3.1.4 <EOH>\r\n"
                                                 "<CALL:5>ZZ1AA <QSO_DATE:8>20210501 <TIME_ON:4>1234 <EOR>\r\n";
        auto form = zv::vcl::CreateForm<TContestAdifimportForm>(nullptr, ctrl, modell);
        form->DatenInForm();
        form->Show();
        zvtest::fileDialogs().expectFile(pfad);
        QTest::mouseClick(form->btndatei->Widget(), Qt::LeftButton);
        Bildschirmfoto("adifimport");
    }
    // The EDI participant dialog: its operator group in English, the section preset
    // chosen from the format's own entries.
    {
        TUhfTeilnehmerDaten d;
        d.caption = "Test-UKW";
        d.sektionen = {"01  144MHz Einmann\t", "02  144MHz Mehrmann\t"};
        d.psect = "02  144MHz Mehrmann\t";
        d.baender = {"145MHz", "435MHz"};
        zvtest::whenModal([](QWidget* w) {
            auto* gruppe = zvtest::child<QGroupBox>(w, "gMehrmann");
            ASSERT_NE(gruppe, nullptr);
            EXPECT_EQ(gruppe->title(), QStringLiteral("Multi operator"));
            Bildschirmfoto("edi_teilnehmer");
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_FALSE(ZeigeUhfteilnehmer(d));
    }
    // The unpacking window of an update.
    {
        ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                    {{"vo6prefix.csv", std::string(640 * 1024, 'x')}, {"vo6prefixs.csv", "4U1ITU\n"}}));
        bool gesehen = false;
        struct Fenster : TZipMsgform {
            bool* gesehen;
            explicit Fenster(bool* g) : TZipMsgform(nullptr), gesehen(g) {}
            void SetPanel(int nr, const std::string& s) override {
                TZipMsgform::SetPanel(nr, s);
                if (nr == 0 && s == "8" && !*gesehen) {
                    *gesehen = true;
                    Bildschirmfoto("entpacken");
                }
            }
        };
        InstalliereZipMeldungen([&gesehen] { return std::make_unique<Fenster>(&gesehen); });
        TUpdateCtrl ctrl(nullptr);
        TUpdateRec item;
        item.Localname = "vo6prefix-.zip";
        bool abbruch = false;
        const bool ok = UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr);
        InstalliereZipMeldungen(nullptr);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(gesehen);
    }
    EXPECT_TRUE(rest.deutsch().empty()) << rest.liste();
}

// The notice before an update names the server inside its sentence, which passes the
// table whole: with the program's own server it reads in English.
TEST(Dialoge, UpdateNoticeOfTheProgramsOwnServerIsEnglish) {
    zvtest::TempDir dir{true};
    zv::registry::setFolders(dir.path().string() + "/hkcu", dir.path().string() + "/hklm");
    const bool hatteSetups = GlobSetupsVorhanden;
    ErzeugeSetups();
    const std::string host = UpdateServerHost();
    if (!hatteSetups) FreigebenSetups();
    zv::registry::resetFolders();
    EXPECT_EQ(host, "www.rezarivo.example");
    EXPECT_EQ(TextUebersetzen("Das Programm lädt jetzt von " + host + " ein Update der Präfix-Datei."),
              "The program now downloads an update of the prefix file from www.rezarivo.example.");
    EXPECT_EQ(TextUebersetzen("Das Programm lädt jetzt von " + host +
                              " ein Update der Call-Datei. Dieser Vorgang kann einige Minuten dauern."),
              "The program now downloads an update of the call file from www.rezarivo.example. This can take a "
              "few minutes.");
}

} // namespace
