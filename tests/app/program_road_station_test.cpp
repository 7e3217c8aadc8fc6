// The own station on the program's road: a logbook keeps the locator it was first
// configured with when another logbook's dialog changes the station's locator, takes a
// corrected one in its own dialog with its QSOs recounted, and the station data the
// dialog saves are in the settings file before the program ends.
#include "app/contestlogstd.h"
#include "app/programstart.h"
#include "mainwindow_fixture.h"
#include "reference/locator.h"
#include "program_road_fenster.h"
#include "store/setuprecords.h"
#include "support/modal_driver.h"
#include "support/sql_rows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>

using namespace apptest;
using zv::seams::MessageKind;

namespace {

// The stored QSOs of a log by call.
std::map<std::string, TContLog> QsosImLog(std::int32_t nr) {
    std::map<std::string, TContLog> r;
    TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
    for (bool ok = log.Erste(4, eDBLimitAll); ok; ok = log.Naechste(true, true)) {
        const TContLog q = log.getRecQSO();
        if (q.ZuBand == '\0') r[q.CALL.str()] = q;
    }
    return r;
}

void SetzeText(QWidget* dialog, const char* feld, const char* text) {
    auto* e = dialog->findChild<QLineEdit*>(QString::fromLatin1(feld));
    ASSERT_NE(e, nullptr) << feld;
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, QString::fromLatin1(text));
}

std::string Text(QWidget* dialog, const char* feld) {
    auto* e = dialog->findChild<QLineEdit*>(QString::fromLatin1(feld));
    return e ? e->text().toStdString() : "(no field " + std::string(feld) + ")";
}

// One logbook through its dialog ("Contest starten"), its log window (imLog runs there)
// and the dialog in end mode, closed with its OK button.
void Durchlauf(const std::function<void(QWidget*)>& imDialog, const std::function<void(TContestLogStd&)>& imLog) {
    zvtest::whenModal([=](QWidget* w) {
        imDialog(w);
        zvtest::whenModal([=](QWidget*) {
            ASSERT_NE(ContestLogStd, nullptr);
            imLog(*ContestLogStd);
            zvtest::whenModal([](QWidget* k) {
                QTest::mouseClick(k->findChild<QWidget*>(QStringLiteral("btnOK")), Qt::LeftButton);
            });
            ContestLogStd->Close();
        });
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnstart")), Qt::LeftButton);
    });
}

} // namespace

// A fresh install: the first logbook is made while the station has no locator and is
// configured from JO62PK; the second logbook, made with JO62PK as the station's locator,
// is saved with JO62QQ. Each keeps the locator it was configured with; reopened, the
// first still sends JO62PK and scores a new QSO from there, as its earlier one.
TEST_F(HauptFensterTest, LogbookKeepsItsLocatorWhenAnotherLogbooksDialogChangesTheStations) {
    zv::app::TProgrammEinrichtung einrichtung;
    apptest::ScriptedDialogeZurueck();
    zvtest::Watchdog wache;
    std::int32_t erstes = 0;
    std::string locVorher = "?", gesendet;

    zvtest::messages().expect(MessageKind::Notice); // the version notice
    Durchlauf(
        [&](QWidget* w) {
            locVorher = Text(w, "eLoc");
            FuelleKonfiguration(w, "JO62PK", "DL1ABC");
        },
        [&](TContestLogStd& log) {
            erstes = log.LogNr;
            TippeQso(log, "G4ABC", "JO22AB");
        });
    oeffne();
    EXPECT_EQ(locVorher, ""); // the station had no locator when the logbook was made

    // The second logbook's dialog: the locator typed, "Beenden".
    zvtest::messages().expect(MessageKind::Notice);
    zvtest::whenModal([&](QWidget* w) {
        FuelleKonfiguration(w, "", "");
        SetzeText(w, "eLoc", "JO62QQ");
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    haupt->btnNeuClick();
    EXPECT_EQ(Setups().getEigDaten()->EigLoc.str(), "JO62QQ");
    std::map<std::int32_t, std::string> eigene;
    {
        TdbContest t(enumContest::eContestKopf, 0, eTreiberSQLite);
        for (bool ok = t.Erste(1, eDBLimitAll); ok; ok = t.Naechste(true, true))
            eigene[t.getRecKopf().Nummer] = t.getRecKopf().MLOC.str();
    }
    ASSERT_EQ(eigene.size(), 2u);
    EXPECT_EQ(eigene[erstes], "JO62PK");
    EXPECT_EQ(std::prev(eigene.end())->second, "JO62QQ");

    std::string locWiederOffen;
    haupt->Brow->SetAndUpdateBrowser(erstes, eBrowRefExakt, true);
    Durchlauf([&](QWidget* w) { locWiederOffen = Text(w, "eLoc"); },
              [&](TContestLogStd& log) {
                  gesendet = log.ctrl->ContestRec.sZweitRSTs.str();
                  TippeQso(log, "PA0XYZ", "JO22AB");
              });
    haupt->btnAendernClick();
    EXPECT_EQ(locWiederOffen, "JO62PK");
    EXPECT_EQ(gesendet, "JO62PK");

    const std::map<std::string, TContLog> q = QsosImLog(erstes);
    ASSERT_EQ(q.size(), 2u);
    // Copies: the record is packed.
    const std::int32_t kmAlt = q.at("G4ABC").km, kmNeu = q.at("PA0XYZ").km;
    const std::int32_t pktAlt = q.at("G4ABC").Pkt, pktNeu = q.at("PA0XYZ").Pkt;
    EXPECT_GT(kmAlt, 600);
    EXPECT_EQ(kmNeu, kmAlt);
    EXPECT_EQ(pktNeu, pktAlt);
}

// A square corrected after the contest: the logbook made from JO62PK holds two QSOs; its
// dialog reopened takes JO62QQ with "Beenden" and Yes to the question. The header holds
// the new locator, each QSO its distance from there and the points the sprint gives for
// it; the dialog reopened shows the new locator and a score equal to the one the log
// window counts when it opens, which is that of the new distances.
TEST_F(HauptFensterTest, LocatorCorrectedInTheLogbooksOwnDialogRecountsItsQsos) {
    zv::app::TProgrammEinrichtung einrichtung;
    apptest::ScriptedDialogeZurueck();
    zvtest::Watchdog wache;
    std::int32_t nr = 0;
    zvtest::messages().expect(MessageKind::Notice); // the version notice
    Durchlauf([&](QWidget* w) { FuelleKonfiguration(w, "JO62PK", "DL1ABC"); },
              [&](TContestLogStd& log) {
                  nr = log.LogNr;
                  TippeQso(log, "G4ABC", "JO22AB");
                  TippeQso(log, "EA3XYZ", "JN11CK");
              });
    oeffne();
    ASSERT_GT(nr, 0);
    const std::map<std::string, TContLog> vorher = QsosImLog(nr);
    ASSERT_EQ(vorher.size(), 2u);

    haupt->Brow->SetAndUpdateBrowser(nr, eBrowRefExakt, true);
    zvtest::messages().expect(MessageKind::Question, true, "New locator of the logbook: JO62QQ");
    zvtest::whenModal([&](QWidget* w) {
        SetzeText(w, "eLoc", "JO62QQ");
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    haupt->btnAendernClick();
    ASSERT_FALSE(zvtest::messages().seen.empty());
    EXPECT_NE(zvtest::messages().seen.back().text.find("2 QSOs"), std::string::npos);
    // The recount ran under its progress window.
    bool mitFortschritt = false;
    for (const auto& p : zvtest::progress().opened) mitFortschritt |= p.line == "Recalculating QSO points";
    EXPECT_TRUE(mitFortschritt);

    {
        TdbContest t(enumContest::eContestKopf, 0, eTreiberSQLite);
        ASSERT_TRUE(t.FindeNr(nr));
        EXPECT_EQ(t.getRecKopf().MLOC.str(), "JO62QQ");
    }
    const std::map<std::string, TContLog> q = QsosImLog(nr);
    ASSERT_EQ(q.size(), 2u);
    std::int64_t summe = 0;
    for (const auto& [call, loc] : {std::pair{"G4ABC", "JO22AB"}, std::pair{"EA3XYZ", "JN11CK"}}) {
        SCOPED_TRACE(call);
        double entf = 0, beam = 0, laenge = 0;
        ASSERT_TRUE(ToLocator::LocLoc2EntfEx("JO62QQ", loc, entf, beam, laenge));
        const std::int32_t km = static_cast<std::int32_t>(std::nearbyint(entf));
        EXPECT_NE(km, +vorher.at(call).km);
        EXPECT_EQ(+q.at(call).km, km);
        EXPECT_EQ(+q.at(call).Pkt, km); // the sprint scores the distance
        summe += km;
    }

    // The dialog reopened, then the log window started from it.
    std::string loc, gesamt;
    std::int64_t panel = -1;
    Durchlauf(
        [&](QWidget* w) {
            loc = Text(w, "eLoc");
            auto* l = w->findChild<QLabel*>(QStringLiteral("lpunktegesamt"));
            gesamt = l ? l->text().toStdString() : "(no total)";
        },
        [&](TContestLogStd& log) { panel = log.ctrl->panelScore; });
    haupt->btnAendernClick();
    EXPECT_EQ(loc, "JO62QQ");
    EXPECT_EQ(panel, summe);
    EXPECT_NE(gesamt.find(std::to_string(summe)), std::string::npos) << gesamt;
}

// The dialog's save puts the own call, name and locator into the settings file at once:
// a reader of the file sees them while the program still runs.
TEST_F(HauptFensterTest, DialogSaveWritesTheStationDataIntoTheSettingsFileAtOnce) {
    const auto pf = FensterMitKonfiguration();
    InstalliereContestFenster(pf.get());
    zvtest::messages().expect(MessageKind::Notice); // the version notice
    zvtest::whenModal([&](QWidget* w) {
        FuelleKonfiguration(w, "JO62PK", "DL1ABC");
        SetzeText(w, "ecname", "Erika");
        // "Beenden" saves and closes without starting the contest.
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    oeffne();
    ASSERT_TRUE(haupt && haupt->Visible());

    // The file read with the SQLite library itself, beside the program's open connection.
    const std::string rec = zvtest::blobAusDatei(dir.file("usereinstellungen.db"), "SELECT Rec FROM VOSETUP");
    ASSERT_GE(rec.size(), sizeof(TSetupVo));
    auto vo = std::make_unique<TSetupVo>();
    std::memcpy(vo.get(), rec.data(), sizeof(TSetupVo));
    EXPECT_EQ(vo->_call.str(), "DL1ABC");
    EXPECT_EQ(vo->VNName.str(), "Erika");
    EXPECT_EQ(vo->eiglocator.str(), "JO62PK");
    haupt.reset();
    InstalliereContestFenster(nullptr);
}
