// Fixture of the catalogue group tests, on the rules tests' frame (rules_support.h): a
// fixed clock, own station data in the settings, a header to build a kind's rules record
// from, and a small QSO table to score QSOs with the record the block built. Expected records are written field by field from the
// contest rules on top of the frame; Abweichungen names every field that differs with
// both values (contestrec_diff.h), so a failure says which field of which branch is wrong.
#pragma once

#include "base/dates.h"
#include "rules_support.h"
#include "store/setups.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace regeltest {

// The fields in which a and b differ, one line each with both values; empty when the
// records are equal.
inline std::string Abweichungen(const TContestRec& a, const TContestRec& b) { return contesttest::Unterschiede(a, b); }

// List fillers for expected records, written independently of the blocks' helpers:
// modes by name, bands by their codes ("bc" = 80 m, 40 m).
inline void modi(TContestRec& r, std::initializer_list<const char*> m) { r.ModeArray = contesttest::Modi(m); }
inline void baender(TContestRec& r, std::string_view codes) { r.BandArray = contesttest::Baender(codes); }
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
inline void doks(TDOKArray& a, std::initializer_list<const char*> d) { a = contesttest::DOKs(d); }
// The titles every block sets: captions, help context and the footer, the edition name
// followed by the maker's notice of rights.
inline void titel(TContestRec& r, const char* druck, const char* img, const char* prog) {
    r.Druckcaption = druck;
    r.imgtitelcaption = img;
    r.Progname = prog;
    r.Hilfeindex = 500010401;
    r.copyrightcaption = std::string(prog) + " " + kRechteHinweis2012;
}

class Regeln : public contesttest::RegelnTest {
protected:
    Regeln() : RegelnTest({2024, 5, 6, 10, 0, 0, 0}, -120) {}
    void SetUp() override {
        RegelnTest::SetUp();
        contesttest::setzeEigLoc("JO43KM");
        Setups().GlobCall_.assign("DL1ABC/P");
        eig = TEigeneStation{"JO43KM", "Erika Mustermann", ""};
        kopfTabelle.edit.Nummer = 12;
        kopfTabelle.edit.DatumVon = ToDates::DMYtoDate(14, 3, 2021); // the logbook's year 2021
        kopfTabelle.edit.DOK = "Z99";
        kopfTabelle.edit.LDK = "HB";
    }
    void TearDown() override {
        RegelnTest::TearDown();
        contesttest::setzeEigLoc("JO62MM");
        Setups().GlobCall_.assign("");
    }

    // The record of kind typ for the current header and own station data; the header
    // as the block left it goes back into the header double.
    TContestRec baue(char typ) {
        TContestKopf k = kopfTabelle.edit;
        const TContestRec r = baueFuer(typ, k, eig);
        kopfTabelle.edit = k;
        return r;
    }
    TContestRec baue(char typ, std::uint8_t teilnahmeart) {
        kopfTabelle.edit.Teilnahmeart = teilnahmeart;
        return baue(typ);
    }
    // The frame every kind starts from.
    TContestRec rahmen() const {
        TContestRec r;
        ContestRecRahmen(r, uhr.bias);
        return r;
    }
    // Points of q by kind typ with the record the block builds for the current header.
    std::int32_t punkte(char typ, const TContLog& q) { return punkteMit(typ, baue(typ), q); }

    TEigeneStation eig;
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
