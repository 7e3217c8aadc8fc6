/*
 * Hands work to the desktop through Qt and reports the outcome as a bool, or as a string that may
 * be empty. Starting a program and asking for the mail handler both look the executable up first,
 * so a missing one ends the call before a process is made. The printer dialogs edit the QPrinter
 * inside the device passed in, so accepted settings stay with that device.
 */
#include "platform/vcl/desktop_services.h"

#include "platform/paths.h"
#include "platform/vcl/qt_bridge.h"
#include "platform/vcl/qt_printer.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace zv::vcl {

bool QtDesktop::startProgram(const std::string& program, const std::vector<std::string>& args) {
    const QString exe = QStandardPaths::findExecutable(qt::q(program));
    if (exe.isEmpty()) return false;
    QStringList list;
    for (const auto& a : args) list << qt::q(a);
    // True means only that the process was started; its exit code is not seen here.
    return QProcess::startDetached(exe, list);
}

bool QtDesktop::putFilesOnClipboard(const std::vector<std::string>& files) {
    QList<QUrl> urls;
    for (const auto& f : files) urls << QUrl::fromLocalFile(QString::fromStdString(paths::toFs(f).string()));
    if (urls.isEmpty() || !QApplication::clipboard()) return false;
    // Made only after the checks above, because setMimeData takes ownership and an earlier return
    // would leak it.
    auto* data = new QMimeData;
    data->setUrls(urls);
    QApplication::clipboard()->setMimeData(data);
    return true;
}

bool QtDesktop::putTextOnClipboard(const std::string& text) {
    if (!QApplication::clipboard()) return false;
    QApplication::clipboard()->setText(qt::q(text));
    return true;
}

void QtBeeper::beep() { QApplication::beep(); }

std::string QtDesktop::defaultMailHandler() {
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (exe.isEmpty()) return {};
    QProcess p;
    p.start(exe, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    // Blocks the caller for up to three seconds. After a timeout the process is killed and given
    // one more second to end before p is destroyed.
    if (!p.waitForFinished(3000) || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    return qt::s(QString::fromUtf8(p.readAllStandardOutput()).trimmed());
}

bool QtPrinterDialogs::printSetupDialog(print::Device& printer) {
    auto* qt = dynamic_cast<QtPrinter*>(&printer);
    // A device that is no QtPrinter answers false, which the caller cannot tell from a cancelled
    // dialog.
    if (!qt) return false;
    QPageSetupDialog dialog(&qt->qprinter());
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinterDialogs::printDialog(print::Device& printer) {
    auto* qt = dynamic_cast<QtPrinter*>(&printer);
    if (!qt) return false;
    QPrintDialog dialog(&qt->qprinter());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace zv::vcl
