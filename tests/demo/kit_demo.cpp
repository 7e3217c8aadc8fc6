// Demo of the window kit: the window with every control class, the dialog look with
// buttons, edits, a colour ramp and a translucent block, the progress window with its
// rate chart and a message window, in the classic or the Vo5 look.
//   kit_demo [--vo5] [--png DIR]
// Without --png the windows stay on the screen until the demo window is closed; with it
// they are rendered into DIR/demo.png, DIR/look.png, DIR/progress.png and
// DIR/message.png, and the dialog with title strip and dropped-down calendar into
// DIR/title.png.
#include "../kit/demo_form.h"

#include "base/messages.h"
#include "kit/date_edit.h"
#include "kit/picture_store.h"
#include "kit/progress_window.h"
#include "kit/qt_seams.h"
#include "store/setups.h"

#include <QApplication>
#include <QDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <string>

using namespace zv::vcl;

int main(int argc, char** argv) {
    bool vo5 = false;
    QString pngDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--vo5") == 0) vo5 = true;
        else if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) pngDir = QString::fromLocal8Bit(argv[++i]);
    }
    if (!pngDir.isEmpty() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zv::kit::installQtSeams();
    Setups().getLayout()->LayoutVo5 = vo5 ? 1 : 0;

    TFormBildressourcen bilder(Application());
    auto titel = kittest::makeTitleDemoForm();
    titel->Show();
    titel->datum->KalenderKlick();
    auto demo = kittest::makeDemoForm();
    demo->Show();
    auto look = kittest::makeLookDemoForm();
    look->Show();
    TFortschrittWinCtrl progress(Application(), "Neuberechnung", "QSO 1 von 500", 500, true, false, true);
    progress.Execute();
    progress.FortschrittWinForm->SetBounds(40, 640, progress.FortschrittWinForm->Width(),
                                           progress.FortschrittWinForm->Height());
    // A run of 500 steps at a varying rate.
    int pos = 0;
    bool abort = false;
    progress.UpdateAnzeige("", 0, abort, 0);
    auto step = [&] {
        pos += 5 + (pos / 50) % 4 * 3;
        if (pos > 500) pos = 1;
        progress.UpdateAnzeige("QSO " + std::to_string(pos) + " von 500", pos, abort, 0);
    };
    if (!pngDir.isEmpty()) {
        QDir().mkpath(pngDir);
        for (int i = 0; i < 60; ++i) {
            QThread::msleep(20);
            step();
        }
        demo->Widget()->grab().save(pngDir + QStringLiteral("/demo.png"));
        look->Widget()->grab().save(pngDir + QStringLiteral("/look.png"));
        titel->Widget()->grab().save(pngDir + QStringLiteral("/title.png"));
        progress.FortschrittWinForm->Widget()->grab().save(pngDir + QStringLiteral("/progress.png"));
        QTimer::singleShot(50, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                w->grab().save(pngDir + QStringLiteral("/message.png"));
                w->close();
            }
        });
        ToMessages::zvHinweis("", "", "Die Liste wurde neu berechnet.", false);
        return 0;
    }
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, step);
    timer.start(60);
    QTimer::singleShot(300, [] { ToMessages::zvFertig("", "Die Liste wurde neu berechnet."); });
    demo->OnClose = [](TComponent*, TCloseAction&) { QApplication::quit(); };
    return app.exec();
}
