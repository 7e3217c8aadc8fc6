// QSOs whose every list column holds the longest value its kind can: the widest call,
// band and mode, the contest's longest exchanges, multipliers, name and QTH, the highest points, a QSL
// mark in each column, a six-place frequency; a sprint QSO of four-digit points and a
// band change to the band of the widest name. Written by hand for the list tests.
#pragma once

#include "contest/contestfkt.h"
#include "contest/contestrecords.h"
#include "reference/bands.h"

#include <functional>
#include <string>
#include <vector>

namespace apptest {

// The band whose name is widest by breite (a text's width in pixels).
inline char BreitestesBand(const std::function<int(const std::string&)>& breite) {
    char band = 'k';
    int best = -1;
    for (int i = ToBaender::MinIndex(); i <= ToBaender::MaxIndex(); ++i) {
        const char c = Baender().Index2BandCode(i);
        if (const int b = breite(Baender().Code2BandName(c, false)); b > best) {
            best = b;
            band = c;
        }
    }
    return band;
}

// gesendet and empfangen: the longest sent and received exchange of the contest.
inline std::vector<TContLog> LaengsteQSOs(std::int32_t datum, char band, std::size_t gesendet = 20,
                                          std::size_t empfangen = 24) {
    const std::string w12(12, 'W');
    TContLog lang{};
    lang.CALL = w12;
    lang.wagNummer = 888888;
    lang.Datum = datum;
    lang.Zeit = 23 * 3600 + 59 * 60;
    lang.Mode = "FSK441";
    lang.Bandcode = band;
    TContestFkt::SetRSTs("599" + std::string(gesendet - 3, 'W'), lang);
    TContestFkt::SetRSTr("599" + std::string(empfangen - 3, 'W'), lang);
    lang.CMulti = std::string(6, 'W');
    lang.cmulti2 = std::string(6, 'W');
    lang.Call2 = w12;
    lang.Pkt = 65535;
    lang.qsls = 'W';
    lang.QSLr = 'W';
    lang.Land = std::string(24, 'W') + ";";
    lang.freq = 241000.0f;

    TContLog qth = lang;
    qth.wagNummer = 888887;
    qth.Zeit -= 60;
    qth.Land = std::string(25, 'W');

    // EA3XYZ in JN11CK worked from JO62PK: 1480 points in the sprint.
    TContLog sprint{};
    sprint.CALL = "EA3XYZ";
    sprint.wagNummer = 1000;
    sprint.Datum = datum;
    sprint.Zeit = 22 * 3600;
    sprint.Mode = "FSK441";
    sprint.Bandcode = 'k';
    TContestFkt::SetRSTs("26 JO62PK", sprint);
    TContestFkt::SetRSTr("26 JN11CK", sprint);
    sprint.Pkt = 1480;
    sprint.freq = 144.36f;

    TContLog qsy = sprint;
    qsy.CALL = "";
    qsy.ZuBand = band;
    qsy.Zeit = 22 * 3600 + 60;
    return {sprint, qsy, qth, lang};
}

} // namespace apptest
