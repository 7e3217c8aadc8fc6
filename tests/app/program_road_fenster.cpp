// The program's contest windows with the configuration dialog in place of the name-only
// stand-in, for the tests that walk the program's road (the dialog's header and the log
// window's cannot be included in one file).
#include "app/contestbrow.h"
#include "app/contestkonfig.h"
#include "app/programmfenster.h"
#include "program_road_fenster.h"
#include "support/seam_guard.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void klicke(QWidget* w) {
    // On a null widget the assertion records the failure and leaves only this function, so the
    // caller carries on with its next step.
    ASSERT_NE(w, nullptr);
    // Aims 6 pixels in from the left edge, at half height: a radio button stretched wider than its
    // label may ignore a click at its centre.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->height() / 2));
}

// Returns the first button whose text begins with text, case-sensitively, or null, which klicke
// then reports as a failure.
QRadioButton* knopfMitText(QWidget* w, const QString& text) {
    for (QRadioButton* r : w->findChildren<QRadioButton*>())
        if (r->text().startsWith(text)) return r;
    return nullptr;
}

struct FensterMitKonfig : TProgrammFenster {
    TKonfigContestFenster konfig;
    std::int32_t ZeigeContestKonfiguration(std::uint8_t wie, bool BeimEnde, char contesttyp, TdbContest& k,
                                           TdbContest& z) override {
        // Handed over anew on each call, as the browser or its control may not exist yet; the
        // dialog then gets null instead of a record.
        konfig.SetzeContestRec(ContestBrow && ContestBrow->ContestBrowCtrl ? &ContestBrow->ContestBrowCtrl->ContestRec
                                                                            : nullptr);
        return konfig.ZeigeContestKonfiguration(wie, BeimEnde, contesttyp, k, z);
    }
};

} // namespace

std::unique_ptr<TContestFenster> apptest::FensterMitKonfiguration() { return std::make_unique<FensterMitKonfig>(); }

void apptest::ScriptedDialogeZurueck() {
    zv::seams::install(&zvtest::messages());
    zv::seams::install(&zvtest::fileDialogs());
    zv::seams::install(&zvtest::shell());
    zv::seams::install(&zvtest::progress());
    zv::seams::install(&zvtest::beeper());
    zv::seams::install(&zvtest::fontDialog());
}

// Keys are typed without clearing the field first, so an empty loc or call leaves what the dialog
// put there.
void apptest::FuelleKonfiguration(QWidget* w, const char* loc, const char* call) {
    for (const auto& [feld, text] : {std::pair{"eName", "Sprint"}, std::pair{"ePLZ", "12345"},
                                     std::pair{"eOrt", "Berlin"}, std::pair{"eLoc", loc}, std::pair{"eCall_", call}}) {
        auto* e = w->findChild<QWidget*>(QString::fromLatin1(feld));
        ASSERT_NE(e, nullptr) << feld;
        e->setFocus();
        QTest::keyClicks(e, QString::fromLatin1(text));
    }
    // The memo may be either Qt class, and neither derives from the other, so each needs its own
    // lookup.
    if (auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("memogroupzusatz3")))
        memo->setPlainText(QStringLiteral("IC-9700"));
    else if (auto* memoText = w->findChild<QTextEdit*>(QStringLiteral("memogroupzusatz3")))
        memoText->setPlainText(QStringLiteral("IC-9700"));
    QWidget* gruppe = w->findChild<QWidget*>(QStringLiteral("eteilnahmeart"));
    ASSERT_NE(gruppe, nullptr);
    // Searching inside the group keeps a button elsewhere in the dialog that also begins with QRP
    // from being hit.
    klicke(knopfMitText(gruppe, QStringLiteral("QRP")));
    klicke(w->findChild<QRadioButton*>(QStringLiteral("rZeitUTC")));
}
