// Contest rules of the meteor-scatter sprint (kind 'j'), the contest this edition runs:
// a sprint on 2 m in CW, SSB and FSK441; the exchange is the locator, each QSO scores
// its distance in km, there are no multipliers, and a call counts once on the band.
#include "contest/catalogue.h"
#include "contest/rulehelpers.h"

#include <array>

using namespace regelhilfe;

namespace {

void Block_j(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig) {
    Titel(r, "REZarivo-Contest", "VELMAR REZARIVO", "Velmar REZarivo Version 2012-1.0", "2012");

    Termin(r, "12.08.2012", "13.08.2012", "12:00:00", "12:00:00", false);
    r.BandBisZeit.leeren();

    Kategorien(r, {
                      {"QRP (max. 1,5 KW ERP/2.5KW EIRP)", 0, ""},
                      {"QRO (> 1,5 KW ERP/12KW EIRP)", 0, ""},
                      {"TEAM (no power limitation)", 0, ""},
                  });

    Modi(r, {"CW", "SSB", "FSK441"});
    Baender(r, {"2 m"});

    // Exchange: the locator, with distance and beam shown while it is typed.
    Feld2(r, 6);
    r.RST2caption = "LOC";
    r.sZweitRSTs = eig.EigLoc;

    r.Callbegrenzung = 2;

    r.MultiSet.reset();
    r.MultiPro = 1;
    r.cMultiName.clear();
    r.KennwortInRSTrMulti.clear();

    r.DOKErlaubtArray.leeren();
    r.DistriktErlaubtArray.leeren();
    r.CallMultiErlaubtArray.leeren();
    r.DOKMultiErlaubtArray.leeren();
    r.DistriktMultiErlaubtArray.leeren();
    r.DOKPunkteArray.leeren();
    r.DistriktPunkteArray.leeren();

    r.Drucken = Menge({1, 2, 4, 5, 6, 10});
    r.SchalterAuswertungSichtbar = false;

    kopf.NutzeZus = 1;
    // A team logs CW and SSB only.
    if (kopf.Teilnahmeart == 3) r.ModeArray[3].clear();
}

// The QSO's stored distance from the own locator.
std::int32_t BerechnePunkte_j(const TPunkteKontext& k) { return k.qso.km; }

constexpr std::array<TKatalogEintrag, 1> kEintraege = {{
    {'j', &Block_j, &BerechnePunkte_j},
}};

} // namespace

std::span<const TKatalogEintrag> KatalogMSSprint() { return kEintraege; }
