/*
 * Counts the QSOs of a log and lays the counters out as rectangles and texts with fixed
 * coordinates, without touching a canvas. Both counting functions pass a callback to jedesQSO,
 * which walks the log and stops as soon as the callback answers false. Both chart functions draw
 * titles and axes first, then take a scale from the largest counter. A scale of 0 puts a message
 * in place of the bars; otherwise bars and value labels share that scale.
 */
#include "app/chartmodel.h"

#include "base/dates.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"
#include "contest/contestcolumns.h"
#include "contest/contesttable.h"
#include "platform/sqlite_db.h"
#include "store/sqlite_driver.h"
#include "store/treiber.h"

#include <algorithm>

namespace {

// Bars stand on y0 + 230 and reach up to y0 + 30 at most, so the full scale is 200 pixels high.
constexpr int y0 = 20;

void rechteck(TChartModell& m, int x1, int y1, int x2, int y2, TChartFarbe f) { m.rechtecke.push_back({x1, y1, x2, y2, f}); }
void text(TChartModell& m, int x, int y, std::string t, bool fett, TChartFarbe f = TChartFarbe::Schwarz) {
    m.texte.push_back({x, y, std::move(t), fett, f});
}

// The vertical axis with its ticks.
void senkrechteAchse(TChartModell& m) {
    rechteck(m, 40, y0 + 30, 42, y0 + 240, TChartFarbe::Schwarz);
    // Ten ticks 20 pixels apart, one for each tenth of the scale; the tenth, at y0 + 30, marks the
    // full scale.
    for (int k = 1; k <= 10; ++k) rechteck(m, 30, y0 + 230 - 20 * k, 40, y0 + 233 - 20 * k, TChartFarbe::Schwarz);
}

// The scale from the largest counter: 0 stays 0, else at least 10 and a multiple of 10.
std::int32_t skala(std::int32_t groesster) {
    if (groesster <= 0) return 0;
    if (groesster < 10) return 10;
    // Rounds up by integer division: 41 gives 50 / 10 * 10 = 50, while 40 gives 49 / 10 * 10 = 40
    // and stays.
    return (groesster + 9) / 10 * 10;
}

void balken(TChartModell& m, int x, int breite, std::int32_t c, std::int32_t skal, TChartFarbe f) {
    // skal must not be 0, and c must not exceed it or the bar would rise above the axis. With skal
    // 50 and c 20 the top lies 30 * 200 / 50 = 120 pixels below the full mark, which leaves a bar
    // of 80. A count of 0 gives a height of 0. The product is taken in 64 bits so that large
    // counts do not overflow.
    const int oben = y0 + 30 + static_cast<int>(static_cast<std::int64_t>(skal - c) * 200 / skal);
    rechteck(m, x, oben, x + breite, y0 + 230, f);
}

void werteBeschriftung(TChartModell& m, std::int32_t skal) {
    std::int32_t vorher = -1;
    for (int k = 10; k >= 1; --k) {
        // The scale is a multiple of 10, so a tenth is a whole number: 50 is labelled 50, 45, 40
        // and so on down to 5.
        const std::int32_t w = skal * k / 10;
        if (vorher >= 0 && w >= vorher) continue;
        text(m, 0, y0 + 225 - 20 * k, ToStrings::LeftPad(std::to_string(w), 3), false);
        vorher = w;
    }
}

bool istQSO(const TContLog& q) { return q.ZuBand == '\0'; }

// Hands every QSO of the log to f in the order of key 1, until f answers false. A SQLite
// log is read by one statement on its table's own connection, taking only the record and
// the columns a read hands back to it (number and date, as the table layer does): a walk
// through the table layer would turn every column of every row into text. An old ISAM
// log is walked. A row whose record is too short is left out.
template <class F>
void jedesQSO(const TdbContest& log, F f) {
    // The walk moves through a table object of its own, opened for the same log, and leaves the
    // caller's alone.
    TdbContest lauf(log.GetTyp(), log.GetLogNummer(), log.getTreiberTyp());
    TdbTreiber* db = lauf.getDB();
    TSqLiteDriver* d = db ? db->SqLiteTreiber : nullptr;
    if (!d || !d->FDConnection) {
        for (bool ok = lauf.Erste(1, eDBLimitAll); ok; ok = lauf.Naechste(true, true))
            if (!f(lauf.getRecQSO())) return;
        return;
    }
    try {
        auto st = d->FDConnection->prepared("SELECT \"hrowID\", \"DatumS\", \"Rec\" FROM " +
                                            zv::sqlite::quoteIdentifier(d->TabelleName) +
                                            d->AufbauOrder(1, "", true, true));
        // Resets the statement on every way out, an early return or an exception included; a
        // SQLite statement left in mid-read would keep its read transaction open.
        struct Zuruecksetzen {
            zv::sqlite::Statement& st;
            ~Zuruecksetzen() { st.reset(); }
        } z{*st};
        TSpaltenWerte spalten;
        while (st->step()) {
            TContLog q{};
            // SQLite keeps the blob only until the next step, so it is unpacked into q within this
            // pass.
            const auto* rec = static_cast<const char*>(st->columnBlob(2));
            if (!rec || !SatzAusRec(std::string_view(rec, static_cast<std::size_t>(st->columnBytes(2))), q)) continue;
            // Cleared for each row, so that no column value of the row before is carried over.
            spalten.clear();
            spalten.SetWert("Nummer", std::to_string(st->columnInt(0)));
            spalten.SetWert("DatumS", st->columnText(1));
            SpaltenLesen(q, spalten);
            if (!f(q)) return;
        }
    } catch (const zv::sqlite::Error& e) {
        ToMessages::zvFehler(e.what());
    }
}

} // namespace

TAlterZaehler ZaehleMitgliedschaft(const TdbContest& log, int schritt) {
    TAlterZaehler z{};
    jedesQSO(log, [&](const TContLog& q) {
        if (!istQSO(q) || q.Pkt == 0) return true;
        const std::string r = TContestFkt::GetRSTr(q);
        const std::string a = r.size() > 3 ? r.substr(3, 2) : std::string();
        if (a == "XX") {
            ++z[1];
            return true;
        }
        // Requiring two digits also drops a text cut short by substr and keeps the value within 0
        // to 99.
        if (a.size() != 2 || !std::all_of(a.begin(), a.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
        const int v = (a[0] - '0') * 10 + (a[1] - '0');
        // 90 to 99 share the last counter. Below that the index is the first year of the step: 23
        // goes to 23, 20 or 20 for steps of 1, 5 or 10. schritt must not be 0.
        if (v >= 90)
            ++z[90];
        else
            ++z[static_cast<std::size_t>(v / schritt * schritt)];
        return true;
    });
    return z;
}

TChartModell MitgliedschaftChart(const TAlterZaehler& zaehler, int schritt) {
    TChartModell m;
    const std::string titel = "Anzahl QSO pro Alter der DARC-Mitgliedschaft";
    text(m, 0, 0,
         schritt == 5    ? titel + " (5-Jahres-Schritte)"
         : schritt == 10 ? titel + " (10-Jahresschritte)"
                         : titel,
         true, TChartFarbe::Blau);
    text(m, 300, y0 + 270, "Lizenzalter", true);
    senkrechteAchse(m);
    rechteck(m, 40, y0 + 230, 600, y0 + 232, TChartFarbe::Schwarz);
    // One year is 5 pixels wide. t is the tick's lower end, 0 meaning no tick: tens are longest,
    // fives shorter, single years shortest, and each kind appears only where the step needs it.
    for (int v = 0; v <= 90; ++v) {
        int t = 0;
        if (v % 10 == 0)
            t = 243;
        else if (v % 5 == 0 && schritt != 10)
            t = 240;
        else if (schritt == 1)
            t = 237;
        if (t) rechteck(m, 5 * v + 42, y0 + 230, 5 * v + 44, y0 + t, TChartFarbe::Schwarz);
    }
    for (int v = 0; v <= 90; v += 5) {
        if (schritt == 10 && v % 10 != 0) continue;
        // For steps of 1 and 5 the labels are just 25 pixels apart, so the tens go 10 pixels lower
        // to keep neighbours such as 10-14 and 15-19 from running together.
        const int y = y0 + 245 + (v % 10 == 0 && schritt != 10 ? 10 : 0);
        std::string s = std::to_string(v);
        if (v == 90)
            s = "90 und mehr";
        else if (schritt == 5)
            s += "-" + std::to_string(v + 4);
        else if (schritt == 10)
            s += "-" + std::to_string(v + 9);
        text(m, 5 * v + 35, y, s, false);
    }
    const std::int32_t skal = skala(*std::max_element(zaehler.begin(), zaehler.end()));
    // Leaves before balken, which divides by the scale; the axes stay visible behind the message.
    if (skal == 0) {
        m.meldung = "keine gültigen QSO im Log";
        text(m, 200, y0 + 150, m.meldung, true);
        return m;
    }
    // Three fifths of the step's width (50, 25 or 5 pixels), which leaves a gap between
    // neighbouring bars.
    const int breite = schritt == 10 ? 30 : schritt == 5 ? 15 : 3;
    for (int v = 0; v <= 90; ++v) balken(m, 5 * v + 42, breite, zaehler[static_cast<std::size_t>(v)], skal, TChartFarbe::Blau);
    werteBeschriftung(m, skal);
    return m;
}

TStundenZaehlung ZaehleStunden(const TdbContest& log, std::int32_t datumVon) {
    TStundenZaehlung z;
    jedesQSO(log, [&](const TContLog& q) {
        if (!istQSO(q)) return true;
        const int stunde = q.Zeit < 0 ? 0 : q.Zeit / 3600;
        // Returning false ends the walk, so rows later in key order are not looked at; one late
        // QSO is enough for the notice.
        if (q.Datum > datumVon + 1) {
            z.spaet = true;
            return false;
        }
        // Hours since 15:00 UTC of the start date, from date and hour together.
        const std::int64_t seit = static_cast<std::int64_t>(q.Datum - datumVon) * 24 + stunde - 15;
        // An early QSO, such as one at 14:59 on the start date (14 - 15 = -1), is counted for the
        // notice and the walk goes on.
        if (seit < 0) {
            ++z.frueh;
            return true;
        }
        // Slots run from 1 to 24: 15:xx on the start date gives slot 1, 14:xx on the next day 24 +
        // 14 - 15 + 1 = 24, and 15:xx that day gives 25, which is late.
        const std::int64_t slot = seit + 1;
        if (slot > 24) {
            z.spaet = true;
            return false;
        }
        ++z.qso[static_cast<std::size_t>(slot)];
        // Raised only together with qso, so a slot never holds more multipliers than QSOs and the
        // QSO scale fits both bars.
        if (!q.CMulti.empty()) ++z.multi[static_cast<std::size_t>(slot)];
        return true;
    });
    return z;
}

void MeldeStundenZaehlung(const TStundenZaehlung& z) {
    // Early QSOs are reported with their number, late ones without, since the count stops at the
    // first of them.
    if (z.frueh > 0)
        ToMessages::zvAchtung("", std::to_string(z.frueh) + " " +
                                      TextUebersetzen("QSO wurden vor Beginn des Contestes geführt und werden deshalb "
                                                      "nicht angezeigt!"));
    if (z.spaet)
        ToMessages::zvAchtung("", TextUebersetzen("Ein oder mehrere QSO wurden nach Ende des Contestes geführt und "
                                                  "werden deshalb nicht angezeigt!"));
}

TChartModell StundenChart(const TStundenZaehlung& z, std::int32_t datumVon) {
    TChartModell m;
    text(m, 0, 0, TextUebersetzen("QSO pro Stunde"), true, TChartFarbe::Blau);
    text(m, 0, 20, TextUebersetzen("Multi pro Stunde"), true, TChartFarbe::Rot);
    text(m, 300, y0 + 270, "UTC", true);
    text(m, 40, y0 + 265, std::string(ToDates::DateToDateString(datumVon, ToDates::DatumBildISO)), true);
    text(m, 495, y0 + 265, std::string(ToDates::DateToDateString(datumVon + 1, ToDates::DatumBildISO)), true);
    senkrechteAchse(m);
    rechteck(m, 40, y0 + 230, 570, y0 + 232, TChartFarbe::Schwarz);
    for (int s = 1; s <= 24; ++s) {
        rechteck(m, 22 * s + 40, y0 + 230, 22 * s + 42, y0 + 240, TChartFarbe::Schwarz);
        // Slot to hour of day: 1 gives 15, 9 gives 23, 10 gives 0 and 24 gives 14.
        text(m, 22 * s + 35, y0 + 245, ToStrings::LeftPad(std::to_string(s <= 9 ? s + 14 : s - 10), 2), false);
    }
    // Slot 0 is left out because no bar is drawn for it.
    const std::int32_t skal = skala(*std::max_element(z.qso.begin() + 1, z.qso.end()));
    if (skal == 0) {
        m.meldung = TextUebersetzen("keine QSO im Contestzeitraum");
        text(m, 200, y0 + 150, m.meldung, true);
        return m;
    }
    for (int s = 1; s <= 24; ++s) {
        // The two bars meet at the hour's tick: for slot 1 blue covers 56 to 62 and red 62 to 68,
        // with 10 pixels free before the next hour's pair.
        balken(m, 22 * s + 34, 6, z.qso[static_cast<std::size_t>(s)], skal, TChartFarbe::Blau);
        balken(m, 22 * s + 40, 6, z.multi[static_cast<std::size_t>(s)], skal, TChartFarbe::Rot);
    }
    werteBeschriftung(m, skal);
    return m;
}

bool ChartStartdatumPruefen(std::int32_t datumVon) {
    // A false answer has already been explained to the user, so callers just return.
    if (datumVon > 0) return true;
    ToMessages::zvAchtung(ToMessages::caEingabe(), TextUebersetzen("Der Beginn des Contestes wurde nicht angegeben."));
    return false;
}
