/*
 * Turns addresses, paths and mail fields into a QUrl and hands it to QDesktopServices once
 * zv::shell has agreed. A refusal at any check returns false with nothing opened.
 */
#include "platform/vcl/desktop_shell.h"

#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/vcl/qt_bridge.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMimeData>
#include <QUrl>
#include <QUrlQuery>
#include <filesystem>

namespace zv::vcl {

bool QtShell::openUrl(const std::string& url) {
    if (!shell::isSafeUrl(url)) return false;
    QUrl u(qt::q(url), QUrl::TolerantMode);
    if (!u.isValid()) return false;
    return QDesktopServices::openUrl(u);
}

bool QtShell::openDocument(const std::string& path) {
    std::string fs = paths::toFs(path).string();
    // Checked in its file-system form, the same string that is opened below, so both steps speak
    // of one path.
    if (!shell::isSafeDocument(fs)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fs)));
}

bool QtShell::composeMail(const std::string& to, const std::string& subject, const std::string& body,
                          const std::string& attachment) {
    QUrl u;
    u.setScheme(QStringLiteral("mailto"));
    u.setPath(qt::q(to));
    QUrlQuery query;
    if (!subject.empty()) query.addQueryItem(QStringLiteral("subject"), qt::q(subject));
    if (!body.empty()) query.addQueryItem(QStringLiteral("body"), qt::q(body));
    u.setQuery(query);
    // The check sees the finished address with its escapes, so a subject "a b" is tested as a%20b.
    std::string text = qt::s(u.toString(QUrl::FullyEncoded));
    if (to.empty() || !shell::isSafeUrl(text)) return false;
    if (!attachment.empty()) {
        std::filesystem::path fs = paths::toFs(attachment);
        std::error_code ec;
        // With the error code a failed lookup gives false instead of throwing. The return comes
        // before the clipboard is replaced, so a missing attachment costs the user nothing there.
        if (!std::filesystem::is_regular_file(fs, ec)) return false;
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QString::fromStdString(fs.string()))});
        QApplication::clipboard()->setMimeData(data);
    }
    return QDesktopServices::openUrl(u);
}

} // namespace zv::vcl
