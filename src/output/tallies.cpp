// The scoring-period test and the log totals the cover sheet and the lists print.
#include "output/allerout.h"

#include "contest/contesttable.h"
#include "contest/contlogalle.h"
#include "contest/rulehelpers.h"
#include "output/textformat.h"
#include "platform/sqlite_db.h"
#include "store/sqlite_driver.h"
#include "store/treiber.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace {

bool inzeitFenster(std::int32_t zv, std::int32_t zb, std::int32_t dv, std::int32_t db, std::int32_t zeit,
                   std::int32_t datum) {
    if (zv == 0) return true;
    if (dv == 0) return zv <= zeit && zeit <= zb;
    if (datum < dv || (datum == dv && zeit < zv)) return false;
    if (datum > db || (datum == db && zeit > zb)) return false;
    return true;
}

// Walks every record of the QSO table in date and time order.
template <class F>
void JederSatz(TdbContest& db, F f) {
    TAlleRout::JederQSO(db, f);
}

} // namespace

bool TAlleRout::inzeit(std::int32_t azeit, std::int32_t adatum, const TZeitraumVonBis& z) {
    bool r = inzeitFenster(z.zv1, z.zb1, z.dv1, z.db1, azeit, adatum);
    if (!r && z.zv2 > 0) r = inzeitFenster(z.zv2, z.zb2, z.dv2, z.db2, azeit, adatum);
    if (!r && z.zv3 > 0) r = inzeitFenster(z.zv3, z.zb3, z.dv3, z.db3, azeit, adatum);
    if (!r && z.zv4 > 0) r = inzeitFenster(z.zv4, z.zb4, z.dv4, z.db4, azeit, adatum);
    return r;
}

void TAlleRout::Deckblatt_ZaehleGesamt(const TContestRec&, const TContestKopf& k, const TContestKopfZus& z) {
    if (k.NutzeZus == 0) {
        std::int32_t q = 0, m = 0, p = 0, c1 = 0, c2 = 0;
        for (int i = 0; i < 5; ++i) {
            q += k.wagKopf1[i];
            m += k.wagKopf1[5 + i];
            p += k.wagKopf2[i];
            c1 += k.zcmultiKopf1[i];
            c2 += k.zcmultiKopf2[i];
        }
        q += k.wagKopf1_6_1 + k.wagKopf1_7_1;
        m += k.wagKopf1_6_2 + k.wagKopf1_7_2;
        p += k.wagKopf2_6 + k.wagKopf2_7;
        c1 += k.zcmultiKopf1_6 + k.zcmultiKopf1_7;
        c2 += k.zcmultiKopf2_6 + k.zcmultiKopf2_7;
        qsoges = q, multges = m, pktges = p, zcmultiges = c1, zcmulti2ges = c2, zcmulti3ges = 0;
        if (k.typ == '0') pktges = k.GesKm * k.PunktepKm;
        return;
    }
    std::int32_t q = 0, m = 0, p = 0, c1 = 0, c2 = 0, c3 = 0;
    for (int i = 0; i < 100; ++i) {
        q += z.datzusQSO[i];
        m += z.datzusMulti[i];
        p += z.datzusPunkte[i];
        c1 += z.datzuscmulti1[i];
        c2 += z.datzuscmulti2[i];
        c3 += z.datzuscmulti3[i];
    }
    if (k.typ == '\x03') {
        // The contest weighs a band's multipliers by the band (4, 3, 2, 2, 2): the column
        // totals count them as the score does.
        auto gewichtet = [](const auto& a) { return 4 * a[0] + 3 * a[1] + 2 * (a[2] + a[3] + a[4]); };
        m = gewichtet(z.datzusMulti);
        c1 = gewichtet(z.datzuscmulti1);
        c2 = gewichtet(z.datzuscmulti2);
        c3 = gewichtet(z.datzuscmulti3);
    }
    qsoges = q, multges = m, pktges = p, zcmultiges = c1, zcmulti2ges = c2, zcmulti3ges = c3;
}

void TAlleRout::BeginneLesen(bool an) {
    liestJob = an;
    lesenAb = TSqLiteDriver::FehlerStand();
}

void TAlleRout::PruefeGelesen() const {
    if (liestJob && TSqLiteDriver::FehlerStand() != lesenAb) throw TLesenFehlgeschlagen{};
}

void TAlleRout::JederQSO(TdbContest& db, const std::function<void(const TContLog&)>& f) {
    const std::uint64_t fehlerVorher = TSqLiteDriver::FehlerStand();
    // SQLite: the stored records in one statement, in the order of the date-and-time key
    // (equal keys in the order of the rows, as the key's index gives them).
    TdbTreiber* t = db.getDB();
    if (db.istQSOTabelle() && t != nullptr && t->SqLiteTreiber != nullptr && t->SqLiteTreiber->FDConnection) {
        const std::string& name = t->SqLiteTreiber->TabelleName;
        const bool schlicht = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        });
        if (schlicht) {
            bool begonnen = false;
            try {
                auto st = t->SqLiteTreiber->FDConnection->prepared("SELECT \"Rec\" FROM \"" + name +
                                                                   "\" ORDER BY \"Datum\",\"Zeit\",\"hrowID\"");
                TContLog q{};
                while (st->step()) {
                    begonnen = true;
                    const auto* b = static_cast<const char*>(st->columnBlob(0));
                    if (b != nullptr &&
                        SatzAusRec(std::string_view(b, static_cast<std::size_t>(st->columnBytes(0))), q))
                        f(q);
                }
                st->reset();
                return;
            } catch (const zv::sqlite::Error& e) {
                // A walk that broke off is no end of the rows: told as the table layer
                // tells a failed read. One that could not begin is left to the table
                // layer's walk below, which reports what it cannot read.
                if (begonnen) {
                    t->SqLiteTreiber->melde(e);
                    throw TLesenFehlgeschlagen{};
                }
            }
        }
    }
    for (bool ok = db.Erste(1, eDBLimitCache); ok; ok = db.Naechste(true, true)) f(db.getRecQSO());
    // A table that could not be opened or read ends the walk as the last row would.
    if (TSqLiteDriver::FehlerStand() != fehlerVorher) throw TLesenFehlgeschlagen{};
}

void TAlleRout::Deckblatt_ZaehlePunkte_im_Wertungszeitraum(const TContestRec& rec, const TZeitraumVonBis& zvb,
                                                           TdbContest& db) {
    std::int32_t p = 0;
    JederQSO(db, [&](const TContLog& q) {
        if (inzeit(q.Zeit, q.Datum, zvb) && q.ZuBand == '\0' && !regelhilfe::AufKeinemContestBand(rec, q)) p += q.Pkt;
    });
    pktges = p;
}

void TAlleRout::Deckblatt_Get_GesODX_Loc_DXCC(const TContestRec& rec, std::int32_t& gesodx, std::int32_t& gesloc,
                                              std::int32_t& gesdxcc, std::string& gesodxs, TdbContest& db) {
    gesodx = 0;
    gesodxs.clear();
    std::set<std::string> dxcc, loc;
    JederSatz(db, [&](const TContLog& q) {
        // Entities and squares are counted from QSOs that name one; a QSO without a band or
        // on a band the contest does not have counts nowhere.
        if (q.ZuBand == '\0' && regelhilfe::AufKeinemContestBand(rec, q)) return;
        if (q.ZuBand == '\0') {
            if (!q.DXCC.empty()) dxcc.insert(q.DXCC.str());
            if (!q.LOC.empty()) loc.insert(ausgabe::Teil(q.LOC.view(), 1, 4));
        }
        if (q.Pkt > gesodx) {
            gesodx = q.Pkt;
            gesodxs = q.CALL.str() + ";" + q.LOC.str() + ";" + std::to_string(q.Pkt);
        }
    });
    gesdxcc = static_cast<std::int32_t>(dxcc.size());
    gesloc = static_cast<std::int32_t>(loc.size());
}

void TAlleRout::Deckblatt_Vorbereitung_VFDBTage(std::string& sdokk, const TContestKopf& kopf, TdbContest& db) {
    if (kopf.typ != 'o') return;
    sdokk.clear();
    for (bool ok = db.Erste(19, eDBLimitCache); ok; ok = db.Naechste(true, true)) {
        const TContLog q = db.getRecQSO();
        if (!q.CMulti.empty()) sdokk += q.CMulti.str() + " ";
    }
}

void TAlleRout::Deckblatt_Vorbereitung_Naval(TInt255& arrqsoanz, TInt255& arrmulti, TInt255& arrpts,
                                             const TContestRec& rec, TdbContest& kopf, TdbContest& db) {
    if (kopf.getRecKopf().typ != 'i') return;
    arrqsoanz.leeren();
    arrmulti.leeren();
    arrpts.leeren();
    JederSatz(db, [&](const TContLog& q) {
        if (q.ZuBand != '\0' || regelhilfe::AufKeinemContestBand(rec, q)) return;
        const auto b = static_cast<unsigned char>(q.Bandcode);
        arrqsoanz[b] += 1;
        arrpts[b] += q.Pkt;
    });
    // The multiplier column by the count of the header tallies, not by the marks a QSO
    // carries (a QSO stored without the log window carries none).
    TContLogAlle regeln;
    regeln.ZaehleSpalteNachBand(1, rec, kopf, db, arrmulti);
}
