// Fixture of the log-window entry tests: the real window, offscreen and active, on a
// contest logbook in a fresh folder (prefix tables, fixed clock on 15 June 2024 at
// 12:00:00 UTC, own locator JN58TD); keys go to the focused entry field with QTest.
#pragma once

#include "app/contestlogstd.h"
#include "logentry_fixture.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace apptest {

// A logbook whose exchange has no reports: the call and the locator make the QSO.
inline void ohneRapporte(TContestKopf& k) {
    k.aktRSTs = 0;
    k.aktRSTr = 0;
}

struct LogFensterEingabe : LogFenster {
    std::unique_ptr<TContestLogStd> w;
    // Runs after the header is stored and before the window opens (QSOs stored directly).
    std::function<void()> vorOeffnen;
    // false: the window's clock does not tick after the opening.
    bool uhrTick = true;
    // Runs on the window built from its design, before its creation (OnCreate) sets it up.
    std::function<void(TContestLogStd&)> imAufbau;
    // Runs on the window set up, before it is shown (where the program gives it its place).
    std::function<void(TContestLogStd&)> vorZeigen;

    void TearDown() override {
        w.reset();
        LogFenster::TearDown();
    }
    // The window on a new logbook of kind typ (reports typed unless anpassen says other).
    void fenster(char typ, const std::function<void(TContestKopf&)>& anpassen = {},
                 const std::function<void(TContestKopfZus&)>& zusAnpassen = {}) {
        w.reset();
        TContestKopf k = eingabeKopf(typ);
        k.Name = "Sprint";
        if (anpassen) anpassen(k);
        std::int32_t nr = 0;
        ASSERT_NO_FATAL_FAILURE(legeLogbuchAn(k, zusAnpassen, nr));
        if (vorOeffnen) vorOeffnen();
        // As CreateForm builds it, with the hook between the design and the creation.
        w = std::make_unique<TContestLogStd>(nullptr, nr, nullptr, *kopf, *kopfZus);
        if (imAufbau) imAufbau(*w);
        w->AfterConstruction();
        if (vorZeigen) vorZeigen(*w);
        if (wieProgramm) {
            // As the program opens it: the entry reset, then the showing; the focus is the
            // window's own doing, the activation the desktop's.
            w->ctrl->LeereEingabe(0);
            w->Show();
            return;
        }
        w->Show();
        QApplication::setActiveWindow(w->Widget());
        w->ctrl->LeereEingabe(0);
        if (uhrTick) w->timerzeit->Fire();
        w->eCall->SetFocus();
    }
    // true: fenster() opens the window as the program does (no focus or activation given).
    bool wieProgramm = false;
    // The contest record changed after the opening and the exchange fields laid out again
    // from it, as the set-up lays them out before the resize spreads them.
    void maske(const std::function<void(TContestRec&)>& anpassen) {
        anpassen(w->ctrl->ContestRec);
        w->ContestRec = w->ctrl->ContestRec;
        w->ctrl->SetzeFeldSichtbarkeit();
        w->InitMaskeFelder();
        w->InitMaskeRest();
    }
    TzvEdit* feld(TFeld f) const { return w->FeldEdit(f); }
    // The entry field that has the focus (nullptr: none).
    TzvEdit* fokus() const {
        for (std::size_t i = 0; i < kAnzahlFelder; ++i)
            if (w->FeldEdit(static_cast<TFeld>(i))->Focused()) return w->FeldEdit(static_cast<TFeld>(i));
        return nullptr;
    }
    // Text typed into the focused field, then Enter.
    void tippe(const std::string& text, bool enter = true) {
        TzvEdit* e = fokus();
        ASSERT_NE(e, nullptr);
        if (!text.empty()) QTest::keyClicks(e->Widget(), QString::fromLatin1(text.c_str()));
        if (enter) QTest::keyClick(e->Widget(), Qt::Key_Return);
    }
    std::string zeigt(TFeld f) const {
        std::string s;
        feld(f)->GetValue(s);
        return s;
    }
    std::vector<TContLog> gespeichert() const { return qsos(); }
};

} // namespace apptest
