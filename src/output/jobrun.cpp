#include "output/jobrun.h"

#include "base/dates.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/texttable.h"
#include "contest/contesttable.h"
#include "contest/rulehelpers.h"
#include "output/ausgabefenster.h"
#include "output/textformat.h"
#include "platform/sqlite_db.h"
#include "reference/prefixtable.h"

#include <memory>

namespace {

// The QSOs a section writes: those inside the scoring period, no band-change marker. The
// whole-log section (band NUL) writes every QSO, also one stored without a band or on a
// band the contest does not have, so that a file moving the log to another program keeps
// it; a band section only the QSOs of its band, one of the contest's. An EDI file is the
// log of one band by its format (a reader takes each record as one on the file's band and
// scores it by its locator), so it holds only the contest's bands.
bool ZeileGehoertDazu(const TContestRec& rec, const TContLog& q, const TZeitraumVonBis& zvb, char band,
                      enumPrinterContest drucker) {
    if (!TAlleRout::inzeit(q.Zeit, q.Datum, zvb) || q.ZuBand != '\0') return false;
    if (band != '\0' && q.Bandcode != band) return false;
    return (band == '\0' && drucker != ePrinterContest_EDI) || !regelhilfe::AufKeinemContestBand(rec, q);
}

// A QSO as the files write it. One the contest does not count (no band, or a band the
// contest does not have) scores nothing and claims no multiplier there, whatever an
// older version or another program stored with it, so that every file's points add up
// to the claimed score; its distance, the points of the EDI record, goes with them.
TContLog AlsDateiZeile(const TContestRec& rec, const TContLog& q) {
    if (!regelhilfe::AufKeinemContestBand(rec, q)) return q;
    TContLog z = q;
    z.Pkt = 0;
    z.km = 0;
    z.CMulti = "";
    z.cmulti2 = "";
    return z;
}

// The inputs the inner routines of one list run share.
struct ListenLauf {
    const TContestRec& rec;
    const TZeitraumVonBis& zvb;
    TContestKopf kopf;
    TContestKopfZus zus;
    TdbContest& qso;
    const std::string &edok, &eband, &epwr, &etrx, &eant;
    std::uint8_t eeinmann;
    // ADIF: one prefix handle for the whole section.
    std::unique_ptr<TdbPrefix> prefix;

    std::int32_t ZaehleZeilen(char band) {
        std::int32_t n = 0;
        TAlleRout::JederQSO(qso, [&](const TContLog& q) {
            if (ZeileGehoertDazu(rec, q, zvb, band, AlleRout().Drucker)) ++n;
        });
        return n;
    }

    // False when the head was cancelled (the EDI participant dialog).
    bool Kopf(char band) {
        TAlleRout& r = AlleRout();
        r.SetTopXY();
        switch (r.Drucker) {
        case ePrinterContest_STF: r.Liste_DruckeKopf_STF("", rec, kopf, zus); break;
        case ePrinterContest_ADIF: r.Liste_DruckeKopf_ADIF(rec); break;
        case ePrinterContest_Cabrillo: r.Liste_DruckeKopf_Cabrillo("", rec, kopf, zus); break;
        case ePrinterContest_EDI:
            return r.Liste_DruckeKopf_EDI(rec, kopf, zus, qso, edok, eband, epwr, etrx, eant, eeinmann, ZaehleZeilen(band));
        default: r.Liste_DruckeKopf_Papier(rec, kopf, band); break;
        }
        return true;
    }

    void Zeilen(char band) {
        TAlleRout& r = AlleRout();
        bool vollrst = true;
        if (r.Drucker == ePrinterContest_ADIF) {
            // Nothing is asked for a file that cannot be written.
            r.PruefeGelesen();
            if (kopf.typ != 'A')
                vollrst = ToMessages::zvJaNeinFrage("", "", TextUebersetzen("Von der Kontrollnummer nur RS(T) exportieren?"),
                                                    true);
            if (!prefix) prefix = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
        }
        if (r.TestSeitenende()) Kopf(band);
        int lfdnr = 0;
        std::size_t laengste = 0;
        TAlleRout::JederQSO(qso, [&](const TContLog& satz) {
            if (r.TestSeitenende()) Kopf(band);
            if (!ZeileGehoertDazu(rec, satz, zvb, band, r.Drucker)) return;
            const TContLog q = AlsDateiZeile(rec, satz);
            ++lfdnr;
            std::string zeile;
            switch (r.Drucker) {
            case ePrinterContest_STF: zeile = r.Liste_GetZeile_STF(rec, kopf, q); break;
            case ePrinterContest_ADIF: {
                std::string nr;
                if (!ausgabe::IstLeer(q.DXCC.view())) nr = prefix->_FindeADIFNrCache(q.DXCC.str());
                zeile = r.Liste_GetZeile_ADIF(vollrst, rec, kopf, q, nr);
                break;
            }
            case ePrinterContest_Cabrillo: zeile = r.Liste_GetZeile_Cabrillo(rec, kopf, q); break;
            case ePrinterContest_EDI: zeile = r.Liste_GetZeile_EDI(rec, kopf, q); break;
            default: zeile = r.Liste_GetZeile_Papier_ELog_CSV(lfdnr, rec, kopf, q); break;
            }
            r.StrOut(zeile, true, true);
            laengste = std::max(laengste, ausgabe::Trim(zeile).size());
        });
        switch (r.Drucker) {
        case ePrinterContest_STF: r.Liste_DruckeEnde_STF(); break;
        case ePrinterContest_Cabrillo: r.Liste_DruckeEnde_Cabrillo(); break;
        case ePrinterContest_Papier:
        case ePrinterContest_ELog:
            if (band == '\0') {
                if (r.TestSeitenende()) Kopf(band);
                r.Liste_DruckeEnde_Papier_ELog(static_cast<int>(laengste), rec, kopf, zus);
            }
            break;
        default: break;
        }
    }

    void BandWechsel() {
        TAlleRout& r = AlleRout();
        if (r.Drucker == ePrinterContest_Papier)
            r.NeueSeite();
        else if (r.Drucker == ePrinterContest_ELog)
            for (int i = 0; i < 4; ++i) r.StrOut(" ", true, true);
    }
};

} // namespace

bool DruckeStdListe(const TContestRec& contestRec, const TZeitraumVonBis& zvb, TdbContest& dbContestKopf,
                    TdbContest& dbContestKopfZus, const std::string& edoktext, const std::string& ebandtext,
                    const std::string& epwrtext, const std::string& etrxtext, const std::string& eanttext,
                    std::uint8_t eeinmannitemindex, bool nachBand) {
    TAlleRout& r = AlleRout();
    bool antwort = true;
    const TContestKopf kopf = dbContestKopf.getRecKopf();
    const TContestKopfZus zus = dbContestKopfZus.getRecKopfZus();
    r.Deckblatt_ZaehleGesamt(contestRec, kopf, zus);
    TdbContest qso(enumContest::eContestQSO, kopf.Nummer, eTreiberSQLite);
    if (zvb.zv1 > 0 && zvb.zb1 > 0) r.Deckblatt_ZaehlePunkte_im_Wertungszeitraum(contestRec, zvb, qso);
    r.Liste_GetSpaltenbreiten(contestRec, qso);
    r.PruefeGelesen();
    ListenLauf lauf{contestRec, zvb,      kopf,     zus,      qso, edoktext, ebandtext, epwrtext,
                    etrxtext,   eanttext, eeinmannitemindex, nullptr};
    if (!nachBand) {
        if (lauf.Kopf('\0')) {
            lauf.Zeilen('\0');
            antwort = false;
        }
    } else {
        for (std::size_t i = 1; i <= 100; ++i) {
            const char band = contestRec.BandArray[i];
            if (band == '\0') continue;
            if (i > 1) lauf.BandWechsel();
            if (!lauf.Kopf(band)) break;
            lauf.Zeilen(band);
            antwort = false;
        }
    }
    return antwort;
}

bool DruckeStdBandliste(const TContestRec& contestRec, const TZeitraumVonBis& zvb, TdbContest& dbContestKopf,
                        TdbContest& dbContestKopfZus) {
    return DruckeStdListe(contestRec, zvb, dbContestKopf, dbContestKopfZus, "", "", "", "", "", 0, true);
}

void DruckeContestJob(enumDruckContest J, const TContestRec& rec, TdbContest& dbContestKopf,
                      TdbContest& dbContestKopfZus) {
    TAlleRout& r = AlleRout();
    // One action of the user: a file another program holds is asked about once.
    zv::sqlite::Handlung handlung(zv::sqlite::Handlung::Art::Ausgabe);
    TZeitraumVonBis zvb;
    const TContestKopf kopf = dbContestKopf.getRecKopf();
    if (kopf.typ == 'E') {
        std::string von, bis;
        if (AusgabeFenster().Wertungsstunde(kopf.Nummer, von, bis)) {
            zvb.zv1 = ToDates::TimeStringToTime(von, "hh:mm:ss");
            zvb.zb1 = ToDates::TimeStringToTime(bis, "hh:mm:ss");
        }
    }
    r.englisch = GlobDeutsch == 0;
    r.BeginneLesen(true);
    struct LesenEnde {
        TAlleRout& r;
        ~LesenEnde() { r.BeginneLesen(false); }
    } lesenEnde{r};
    if (!r.InitDrucker(J, TAlleRout::DruckDateiName(J, kopf, rec))) return;
    if (!r.InitDatei(J, kopf, rec)) {
        r.Entferne_Drucker();
        return;
    }

    bool meldung = false;
    auto liste = [&] { return DruckeStdListe(rec, zvb, dbContestKopf, dbContestKopfZus, "", "", "", "", "", 0, false); };
    try {
        if (J == eDruckContest_PapierDeckblatt || J == eDruckContest_PapierKomplett) {
            AusgabeFenster().DruckeStdDeckblatt(rec, zvb, dbContestKopf, dbContestKopfZus);
            if (J == eDruckContest_PapierKomplett) r.NeueSeite();
        }
        if (J == eDruckContest_PapierMultiListe || J == eDruckContest_PapierKomplett)
            AusgabeFenster().DruckeStdMultiListe(rec, dbContestKopf, dbContestKopfZus);
        if (J == eDruckContest_PapierBandliste || J == eDruckContest_PapierKomplett) {
            if (J == eDruckContest_PapierKomplett) r.NeueSeite();
            DruckeStdBandliste(rec, zvb, dbContestKopf, dbContestKopfZus);
        }
        if (J == eDruckContest_PapierListe || J == eDruckContest_PapierKomplett) {
            if (J == eDruckContest_PapierKomplett) r.NeueSeite();
            liste();
        }
        if (J == eDruckContest_ELogDeckblatt || J == eDruckContest_EGesamt)
            AusgabeFenster().DruckeStdDeckblatt(rec, zvb, dbContestKopf, dbContestKopfZus);
        if (J == eDruckContest_EListe || J == eDruckContest_EGesamt) {
            const bool b = J == eDruckContest_EGesamt && kopf.typ == 'i'
                               ? DruckeStdBandliste(rec, zvb, dbContestKopf, dbContestKopfZus)
                               : liste();
            if (!b) meldung = true;
        }
        if (J == eDruckContest_EBandliste && !DruckeStdBandliste(rec, zvb, dbContestKopf, dbContestKopfZus))
            meldung = true;
        if (J == eDruckContest_EMultiListe && !AusgabeFenster().DruckeStdMultiListe(rec, dbContestKopf, dbContestKopfZus))
            meldung = true;
        if ((J == eDruckContest_STF || J == eDruckContest_ADIF || J == eDruckContest_CSV ||
             J == eDruckContest_Cabrillo || J == eDruckContest_EDI) &&
            !liste())
            meldung = true;
        // A read that failed anywhere in the job (a header, a count, the check list) left
        // what was written short of the log.
        r.PruefeGelesen();
    } catch (const TLesenFehlgeschlagen&) {
        // Nothing is written, printed or claimed; the table layer told the user which file
        // could not be read and why.
        r.VerwirfDrucker();
        r.VerwirfDatei();
        return;
    } catch (...) {
        r.Entferne_Drucker();
        r.VerwirfDatei();
        throw;
    }
    r.Entferne_Drucker();
    r.Entferne_Datei(rec, meldung);
}
