// Typing into the program's log window for the tests that walk the program's road (the
// log window's header cannot be included beside the configuration dialog's).
#include "app/contestlogstd.h"
#include "program_road_fenster.h"

#include <QApplication>
#include <QTest>

void apptest::TippeQso(TContestLogStd& log, const char* call, const char* loc) {
    QApplication::setActiveWindow(log.Widget());
    auto fokus = [&log]() -> TzvEdit* {
        for (std::size_t i = 0; i < kAnzahlFelder; ++i)
            if (TzvEdit* e = log.FeldEdit(static_cast<TFeld>(i)); e && e->Focused()) return e;
        return nullptr;
    };
    log.eCall->SetFocus();
    QTest::keyClicks(log.eCall->Widget(), QString::fromLatin1(call));
    QTest::keyClick(log.eCall->Widget(), Qt::Key_Return);
    for (int schritt = 0; schritt < 6; ++schritt) {
        TzvEdit* f = fokus();
        if (f == nullptr || f == log.eCall) break;
        if (f == log.eRSTr2) QTest::keyClicks(f->Widget(), QString::fromLatin1(loc));
        QTest::keyClick(f->Widget(), Qt::Key_Return);
    }
}
