/*
 * Shows the real dialog briefly, reads the evaluation labels from it and hides it again; this
 * needs a running QApplication.
 */
#include "konfig_auswertung_fenster.h"

#include "app/contestkonfig.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "platform/vcl/std_controls.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

namespace konfigtest {

namespace {

TGezeigteZahl gezeigt(const zv::vcl::TLabel* l) {
    const auto* q = static_cast<const QLabel*>(l->Widget());
    TGezeigteZahl z;
    z.text = l->Caption();
    // The text comes from the caption, but the fit is judged on the Qt label's own text and font:
    // a star in it or a width above the label's gives false.
    z.ganz = !q->text().contains(QLatin1Char('*')) &&
             QFontMetrics(q->font()).horizontalAdvance(q->text()) <= l->Width();
    return z;
}

} // namespace

TGezeigteAuswertung AuswertungImDialog(TdbContest& kopf, TdbContest& zus, char typ, const std::string& png) {
    TContestRec rec{};
    TContestFkt::InitContestRec(rec, kopf, typ, true);
    TEingContestStd dlg(1, true, typ, kopf, zus, rec);
    dlg.Show();
    // Handles the pending show and layout events before label widths are measured.
    QApplication::processEvents();
    TGezeigteAuswertung a;
    for (std::size_t i = 0; i < 7; ++i) {
        a.qso[i] = gezeigt(dlg.leQSO[i]);
        a.punkte[i] = gezeigt(dlg.lePunkte[i]);
    }
    a.punkteTotal = gezeigt(dlg.lpunktetotal);
    a.gesamt = gezeigt(dlg.lpunktegesamt);
    if (!png.empty()) dlg.Widget()->grab().save(QString::fromUtf8(png.c_str()));
    dlg.Hide();
    return a;
}

} // namespace konfigtest
