// Fixture of the catalogue group tests: a fixed clock, own station data in the settings,
// a header to build a kind's rules record from, and a small QSO table to score QSOs
// with the record the block built. Expected records are written field by field from the
// contest rules on top of the frame; Abweichungen names every field that differs, so a
// failure says which field of which branch is wrong.
#pragma once

#include "base/dates.h"
#include "contest/contestfkt.h"
#include "contest/points.h"
#include "contest_doubles.h"
#include "platform/clock.h"
#include "reference/bands.h"
#include "store/setups.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace regeltest {

// The names of the fields in which a and b differ, separated by blanks.
inline std::string Abweichungen(const TContestRec& a, const TContestRec& b) {
    std::string s;
#define ZV_FELD(f)                                                                                                     \
    if (!(a.f == b.f)) s += #f " ";
    ZV_FELD(SWLMode) ZV_FELD(ModeArray) ZV_FELD(BandArray) ZV_FELD(MultiSet) ZV_FELD(BandBisZeit)
    ZV_FELD(Hilfeindex) ZV_FELD(cMultiName) ZV_FELD(cmulti2name) ZV_FELD(cmulti3name) ZV_FELD(copyrightcaption)
    ZV_FELD(ZweitRSTr) ZV_FELD(DrittRSTr) ZV_FELD(ViertRSTr) ZV_FELD(ZweitRSTs) ZV_FELD(DrittRSTs)
    ZV_FELD(ViertRSTs) ZV_FELD(sZweitRSTs) ZV_FELD(sDrittRSTs) ZV_FELD(sViertRSTs) ZV_FELD(Callbegrenzung)
    ZV_FELD(DOKErlaubtArray) ZV_FELD(DistriktErlaubtArray) ZV_FELD(CallMultiErlaubtArray)
    ZV_FELD(DOKMultiErlaubtArray) ZV_FELD(DistriktMultiErlaubtArray) ZV_FELD(DOKPunkteArray)
    ZV_FELD(DistriktPunkteArray) ZV_FELD(Druckcaption) ZV_FELD(Progname) ZV_FELD(imgtitelcaption)
    ZV_FELD(Kategorien) ZV_FELD(DatumVon) ZV_FELD(Datumbis) ZV_FELD(zeitvon) ZV_FELD(zeitbis) ZV_FELD(UTCVersatz)
    ZV_FELD(DOKMultiNichtErlaubt) ZV_FELD(SchalterAuswertungSichtbar) ZV_FELD(MultiPro)
    ZV_FELD(MultiProAbweichendMulti4) ZV_FELD(Drucken) ZV_FELD(DruckEmpfohlen) ZV_FELD(nMultiMal)
    ZV_FELD(AlleSDOKalsMulti) ZV_FELD(MultiMalPunkteProBand) ZV_FELD(KennwortInRSTrMulti)
    ZV_FELD(KennwortInRSTrPunkte) ZV_FELD(ZeitBandAuto) ZV_FELD(RST2caption) ZV_FELD(RST3caption)
    ZV_FELD(RST4caption) ZV_FELD(CabrilloBand) ZV_FELD(CabrilloMode) ZV_FELD(CabrilloTransmitter)
    ZV_FELD(CabrilloName) ZV_FELD(CabrilloPower) ZV_FELD(CabrilloAssi) ZV_FELD(CabrilloHinweis)
    ZV_FELD(CabrilloOperator) ZV_FELD(MultiSindPunkte) ZV_FELD(Digimode) ZV_FELD(LfdNr000)
#undef ZV_FELD
    if (!(a == b) && s.empty()) s = "(a field the comparison does not name)";
    return s;
}

// List fillers for expected records, written independently of the blocks' helpers:
// modes by name, bands by their codes ("bc" = 80 m, 40 m).
inline void modi(TContestRec& r, std::initializer_list<const char*> m) {
    r.ModeArray.leeren();
    std::size_t i = 1;
    for (const char* x : m) r.ModeArray[i++] = x;
}
inline void baender(TContestRec& r, std::string_view codes) {
    r.BandArray.leeren();
    for (std::size_t i = 0; i < codes.size(); ++i) r.BandArray[i + 1] = codes[i];
}
inline void kategorien(TContestRec& r, std::initializer_list<TKategorie> k) {
    r.Kategorien.leeren();
    std::size_t i = 1;
    for (const TKategorie& x : k) r.Kategorien[i++] = x;
}
inline TBandBisZeit fenster(const char* datum, const char* von, const char* bis, std::string_view codes) {
    TBandBisZeit z;
    z.Datumvon = datum;
    z.zeitvon = von;
    z.zeitbis = bis;
    for (std::size_t i = 0; i < codes.size(); ++i) z.band[i + 1] = codes[i];
    return z;
}
inline void doks(TDOKArray& a, std::initializer_list<const char*> d) {
    a.leeren();
    std::size_t i = 1;
    for (const char* x : d) a[i++] = x;
}
// The titles every block sets: captions, help context and the footer, the edition name
// followed by the maker's notice of rights.
inline void titel(TContestRec& r, const char* druck, const char* img, const char* prog) {
    r.Druckcaption = druck;
    r.imgtitelcaption = img;
    r.Progname = prog;
    r.Hilfeindex = 500010401;
    r.copyrightcaption = std::string(prog) + " " + kRechteHinweis2012;
}

class Regeln : public ::testing::Test {
protected:
    void SetUp() override {
        uhr.time = zv::LocalDateTime{2024, 5, 6, 10, 0, 0, 0};
        uhr.bias = -120;
        zv::setClock(&uhr);
        Baender().reset();
        contesttest::setzeEigLoc("JO43KM");
        Setups().GlobCall_.assign("DL1ABC/P");
        eig = TEigeneStation{"JO43KM", "Erika Mustermann", ""};
        kopf.edit.Nummer = 12;
        kopf.edit.DatumVon = ToDates::DMYtoDate(14, 3, 2021); // the logbook's year 2021
        kopf.edit.DOK = "Z99";
        kopf.edit.LDK = "HB";
    }
    void TearDown() override {
        zv::setClock(nullptr);
        contesttest::setzeEigLoc("JO62MM");
        Setups().GlobCall_.assign("");
    }

    // The record of kind typ for the current header and own station data; the header
    // as the block left it goes back into kopf.
    TContestRec baue(char typ) {
        TContestRec r;
        TContestKopf k = kopf.edit;
        TContestFkt::BaueContestRec(r, k, typ, eig, uhr.bias);
        kopf.edit = k;
        return r;
    }
    TContestRec baue(char typ, std::uint8_t teilnahmeart) {
        kopf.edit.Teilnahmeart = teilnahmeart;
        return baue(typ);
    }
    // The frame every kind starts from.
    TContestRec rahmen() const {
        TContestRec r;
        ContestRecRahmen(r, uhr.bias);
        return r;
    }
    // Points of q by kind typ with the record the block builds for the current header.
    std::int32_t punkte(char typ, const TContLog& q) {
        const TContestRec r = baue(typ);
        qsos.aktuell = q;
        return BerechnePunkte(typ, r, kopf, qsos, nullptr, nullptr, nullptr);
    }

    zv::FixedClock uhr;
    TEigeneStation eig;
    contesttest::KopfTabelle kopf;
    contesttest::QSOTabelle qsos;
};

// A QSO with a call, the received exchange text, mode, band code and distance.
inline TContLog qso(std::string_view call, std::string_view rstr = "", std::string_view mode = "",
                    char band = '\0', std::int32_t km = 0) {
    TContLog q = contesttest::qso(call, km);
    TContestFkt::SetRSTr(rstr, q);
    q.Mode = mode;
    q.Bandcode = band;
    return q;
}

} // namespace regeltest
