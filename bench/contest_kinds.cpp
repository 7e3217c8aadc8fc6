// Every contest kind of the catalogue on a 20,000-QSO log (ZV_BENCH_QSOS: another size),
// category 1 and, where the kind has one, its listener category. Each log is made from the
// kind's rules record: two bands (one where the kind has one), German stations sending what
// the kind's exchange asks, the own DOK on one QSO in ten, foreign members and non-members
// ("NM"), the organisers' club calls, a station worked again on one QSO in twenty, some
// QSOs earlier in time than the ones stored before them. Each kind's repeated value is the
// one its station of the own DOK sends on one QSO in ten: the own DOK in the DOK kinds,
// member number or keyword value "0" elsewhere ("NM" on another one in ten). The QSOs are
// stored directly in the order of entry, with the values the entry gives them (entity,
// points, multiplier columns). Where the kind marks dupes, half of the stations worked
// again are worked later in time and left unmarked, as a log whose marks the opening has
// not yet decided by time; the other half are worked again earlier in time than their
// first QSO and stored as the dupe, as the order of entry marked them: the opening moves
// those marks to the later QSO.
//
// Measured per kind and category (names BM_Art<step>/<kind>/<category>):
//   Oeffnen         the first opening of the log window's engine on a fresh copy of the
//                   log (the dupes marked and moved by time, the recount)
//   WiederOeffnen   the opening after the log was closed once
//   ErstesSpeichern the first QSO stored with Enter after an opening, with the repeated
//                   value, later than every stored one (CPU)
//   ErstesSpeichernFrueher the same, typed with a date and time earlier than the latest
//   Speichern       a QSO typed and stored with Enter, later than every stored one (CPU)
//   SpeichernFrueher the same, typed with a date and time earlier than the latest (CPU)
//   SpeichernWert, SpeichernFrueherWert  the same two with the repeated value
//   Nachzaehlen     the recount of the whole log (the points of every QSO, the tallies)
//   ImportFrueher   100 QSOs earlier in time than every stored one, through the window's
//                   ADIF import
//   ImportFrueherWert the same, every other one with the repeated value
// A single kind: --benchmark_filter='/K/'; one step of every kind: --benchmark_filter=
// 'BM_ArtSpeichern/'. Each kind's log is made once, before the first of its steps runs.
#include "app/contestadifimport.h"
#include "app/logentrymodel.h"
#include "app/logrecount.h"
#include "base/strings.h"
#include "bench_support.h"
#include "contest/catalogue.h"
#include "contest/clubcalls.h"
#include "contest/contestcolumns.h"
#include "contest/contestfamily.h"
#include "contest/contestfkt.h"
#include "contest/duplicaterules.h"
#include "contest/prefixsuche_tabellen.h"
#include "contest_kopf.h"
#include "contest_log.h"
#include "reference/bands.h"
#include "reference/callsign.h"
#include "reference/prefixcsv.h"
#include "reference/locator.h"
#include "reference/prefixtable.h"
#include "store/setups.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

const int kQSOs = zvbench::LogGroesse();
constexpr std::int32_t kTag = 155029;
constexpr int kAbstand = 4;           // seconds between two QSOs of the log
constexpr int kImport = 100;          // QSOs of one import
constexpr int kClubStationen = 80;    // the organisers' club calls
constexpr const char* kEigenerDOK = "K01";

// The kinds whose organisers name club calls (their list as the resource file has it).
constexpr const char* kClubArten[][2] = {{"R", "CallMulti"},  {"L", "Bonus"},      {"D", "CallMulti"},
                                         {"Q", "Klubstation"}, {"d", "Sonderstation"}, {"2", "Klubstation"},
                                         {"Y", "10 Punkte"},  {"o", "2 Punkte"},    {"!", "Callmulti"},
                                         {"A", "2 Punkte"},   {"h", "Callmulti"},   {"k", "Clubstation"}};

std::string clubCall(int n) { return std::string("DL0") + static_cast<char>('A' + n / 26 % 26) + static_cast<char>('A' + n % 26); }

// A kind's name in a benchmark's name: the character, a control code as "ctrl" and its number.
std::string Name(char typ) {
    if (static_cast<unsigned char>(typ) < 32) return "ctrl" + std::to_string(static_cast<int>(typ));
    return std::string(1, typ);
}

// A kind and category measured.
struct Fall {
    char typ;
    std::uint8_t kategorie;
};

TContestRec Regeln(char typ, std::uint8_t kategorie) {
    TContestRec r;
    TContestKopf k{};
    k.typ = typ;
    k.Teilnahmeart = kategorie;
    TContestFkt::BaueContestRec(r, k, typ, TEigeneStation{"JN58TD", "", ""}, 0);
    return r;
}

// Category 1 of every kind, and the first listener category where the kind has one.
std::vector<Fall> Faelle() {
    std::vector<Fall> f;
    for (char typ : kContestArten) {
        f.push_back({typ, 1});
        const TContestRec r = Regeln(typ, 1);
        if (r.SWLMode) continue;
        for (std::size_t i = 2; i <= r.Kategorien.size(); ++i) {
            if (r.Kategorien[i].s.empty()) continue;
            if (Regeln(typ, static_cast<std::uint8_t>(i)).SWLMode) {
                f.push_back({typ, static_cast<std::uint8_t>(i)});
                break;
            }
        }
    }
    return f;
}

// Distinct German calls of the usual shapes, none of them in `ausser`.
std::vector<std::string> DeutscheCalls(std::size_t anzahl, const std::unordered_set<std::string>& ausser) {
    const char* const prefixe[] = {"DL", "DK", "DJ", "DF", "DG", "DH", "DB", "DC", "DD", "DM", "DO"};
    std::vector<std::string> r;
    std::unordered_set<std::string> schon;
    std::mt19937 zufall(815);
    while (r.size() < anzahl) {
        std::string s = prefixe[zufall() % std::size(prefixe)];
        s += static_cast<char>('1' + zufall() % 9);
        const int n = 2 + static_cast<int>(zufall() % 2);
        for (int i = 0; i < n; ++i) s += static_cast<char>('A' + zufall() % 26);
        if (ausser.count(s) == 0 && schon.insert(s).second) r.push_back(s);
    }
    return r;
}

// The stations of the log, as the order table of the kinds knows them: a German station,
// a club station, a foreign non-member ("NM") and member, a German station whose number is
// typed with a blank before it, and one of the own DOK.
enum Station { kA, kClub, kNichtMitglied, kMitglied, kBlank, kEigen };

std::string zahl(int v, int breite) {
    std::string s = std::to_string(v);
    return s.size() < static_cast<std::size_t>(breite) ? std::string(static_cast<std::size_t>(breite) - s.size(), '0') + s : s;
}

// The text station s (values numbered v) sends in exchange field n + 2 of value kind art.
std::string Wert(const TContestRec& r, char typ, std::int32_t art, int n, Station s, int v) {
    const std::string blank = s == kBlank ? " " : "";
    if (typ == 'Z' && art == 99) {
        const char* d[] = {"IPA", "IPA", "NM", "IPA", " IPA", "0"};
        return d[s];
    }
    if (typ == 'q' && n == 1) return std::string(1, "ABC"[v % 3]);
    if (typ == kTypC6 && n == 1) return v % 2 == 0 ? "YL" : "OM";
    if (typ == 'i' && art == 19) {
        if (s == kNichtMitglied) return "NM";
        if (s == kEigen) return "0";
        return blank + "MF" + std::to_string(1 + v % 999);
    }
    switch (art) {
    case 4: { // DOK
        if (s == kNichtMitglied || s == kMitglied) {
            if (!r.DOKPunkteArray[1].empty()) return r.DOKPunkteArray[1];
            if (r.DistriktPunkteArray[1] != '\0') return std::string(1, r.DistriktPunkteArray[1]) + "07";
            return "";
        }
        if (s == kEigen) return kEigenerDOK;
        if (v % 2 == 0) {
            // The DOKs the kind counts, but for the long special ones an exchange of three
            // parts has no room for.
            std::vector<std::string> erlaubt;
            for (std::size_t n = 1; n <= r.DOKMultiErlaubtArray.size() && !r.DOKMultiErlaubtArray[n].empty(); ++n)
                if (r.DOKMultiErlaubtArray[n].size() <= 5) erlaubt.push_back(r.DOKMultiErlaubtArray[n]);
            if (!erlaubt.empty()) return erlaubt[static_cast<std::size_t>(v / 2) % erlaubt.size()];
            std::size_t distrikte = 0;
            while (distrikte < r.DistriktMultiErlaubtArray.size() && r.DistriktMultiErlaubtArray[distrikte + 1] != '\0')
                ++distrikte;
            if (distrikte > 0)
                return std::string(1, r.DistriktMultiErlaubtArray[1 + static_cast<std::size_t>(v / 2) % distrikte]) +
                       zahl(1 + v / 7 % 30, 2);
        }
        // Any district letter but J (a J with a figure is no DOK the entry takes).
        static const char buchstaben[] = "ABCDEFGHIKLMNOPQRSTUVWXYZ";
        return std::string(1, buchstaben[v / 3 % 25]) + zahl(1 + v * 7 % 45, 2);
    }
    case 5:
    case 6: { // locator
        static const char* const felder[] = {"JO", "JN", "IO", "KO", "JP", "IN"};
        std::string l = felder[v % 6];
        l += static_cast<char>('0' + v / 6 % 10);
        l += static_cast<char>('0' + v / 60 % 10);
        l += static_cast<char>('A' + v / 7 % 24);
        l += static_cast<char>('A' + v / 11 % 24);
        return l;
    }
    case 7:
    case 11:
    case 13: // serial number received
        return blank + zahl(1 + v % 999, 3);
    case 8: // area: letter, two figures, two letters
        return blank + std::string(1, static_cast<char>('A' + v % 26)) + zahl(1 + v / 26 % 40, 2) +
               static_cast<char>('A' + v / 3 % 26) + static_cast<char>('A' + v / 5 % 26);
    case 12: {
        static const char* const staaten[] = {"CA", "NY", "TX", "OH", "FL", "WA", "MA", "IL", "PA", "AZ"};
        return staaten[v % 10];
    }
    case 15: // postcode
        return zahl(10000 + v * 37 % 89999, 5);
    case 16:
    case 19: // member number, club exchange
        if (s == kNichtMitglied) return "NM";
        if (s == kEigen) return "0";
        return blank + std::to_string(1 + v % (art == 16 ? 5000 : 50000));
    case 17: {
        static const char* const ldk[] = {"HB", "M", "B", "HH", "K", "F", "N", "S", "D", "L"};
        return ldk[v % 10];
    }
    case 20: {
        static const char* const namen[] = {"HANS", "CLUB", "JEAN", "PIERRE", "UWE", "OTTO", "ANNA", "KARL"};
        return namen[v % 8];
    }
    default: // free field
        if (s == kNichtMitglied) return "NM";
        if (s == kEigen) return "0";
        return blank + std::to_string(1 + v % 90);
    }
}

// The prefix table the log's stations are found in.
std::vector<std::string> PrefixZeilen() {
    auto zeile = [](const std::string& p, const std::string& dxcc, const char* kont, const char* name, const char* loc,
                    int nr, bool haupt) {
        return p + ";" + dxcc + ";;14;28;" + kont + ";" + name + ";" + dxcc + ";" + loc + ";;;;;;;;;;" +
               std::to_string(nr) + ";;;1;;;;;" + (haupt ? "H" : "") + ";";
    };
    std::vector<std::string> z;
    z.push_back(zeile("DL", "DL", "EU", "Fed. Rep. of Germany", "JO50", 230, true));
    for (const char* p : {"DA", "DB", "DC", "DD", "DF", "DG", "DH", "DJ", "DK", "DM", "DO"})
        z.push_back(zeile(p, "DL", "EU", "Fed. Rep. of Germany", "", 230, false));
    struct E {
        const char *p, *dxcc, *kont;
        int nr;
    };
    const E e[] = {{"OE", "OE", "EU", 206}, {"HB9", "HB", "EU", 287}, {"PA", "PA", "EU", 263}, {"ON", "ON", "EU", 209},
                   {"F", "F", "EU", 227},   {"G", "G", "EU", 223},    {"M", "G", "EU", 223},   {"EA", "EA", "EU", 281},
                   {"I", "I", "EU", 248},   {"SM", "SM", "EU", 284},  {"OK", "OK", "EU", 503}, {"SP", "SP", "EU", 269},
                   {"HA", "HA", "EU", 239}, {"YO", "YO", "EU", 275},  {"LZ", "LZ", "EU", 212}, {"UA", "UA", "EU", 54},
                   {"UR", "UR", "EU", 288}, {"W", "K", "NA", 291},    {"K", "K", "NA", 291},   {"N", "K", "NA", 291},
                   {"VE", "VE", "NA", 1},   {"JA", "JA", "AS", 339},  {"VK", "VK", "OC", 150}, {"ZL", "ZL", "OC", 170},
                   {"PY", "PY", "SA", 108}, {"LU", "LU", "SA", 100},  {"4X", "4X", "AS", 336}, {"4Z", "4X", "AS", 336}};
    std::unordered_set<std::string> haupt;
    for (const E& x : e) {
        z.push_back(zeile(x.p, x.dxcc, x.kont, x.dxcc, "", x.nr, haupt.insert(x.dxcc).second));
    }
    return z;
}

// The logbook of one kind and category: the log as made (a header of its own, never
// opened) and the log measured, a copy of it.
struct Umgebung {
    Fall fall;
    zvbench::BenchOrdner ordner;
    std::unique_ptr<TdbContest> kopf, kopfZus;
    TLeereLogFensterView view;
    std::unique_ptr<TContestLogCtrl> ctrl;
    TContestRec rec;
    std::int32_t vorlage = 0, logNr = 0;
    TContestKopf kopfSatz{};
    TContestKopfZus zusSatz{};
    std::vector<std::string> deutsche, fremde;
    std::size_t naechsterDeutscher = 0, naechsterFremder = 0;
    std::string mode;
    int importe = 0;
    bool frisch = false; // the measured log is a copy not yet opened

    explicit Umgebung(const Fall& f)
        : fall(f), ordner("contest_kinds-" + Name(f.typ) + "-" + std::to_string(f.kategorie), true, [] {
              DatContest();
              Setups();
              Prefixe();
          }) {
        ToSetupDirs d = Setups().getDirs();
        d.DirDaten = ordner.alsEinstellung();
        d.DirContest = ordner.alsEinstellung();
        Setups().setDirs(d);
        Setups().getEigDaten()->EigLoc = "JN58TD";
        InstalliereTabellenPrefixSuche();
        Prefixe().GlobPrefixMenue = false;
        {
            TdbPrefix p(ePrefix, eTreiberSQLite);
            if (FuellePrefixTabelle(p, PrefixZeilen()) == 0) std::abort();
        }
        {
            const std::vector<std::string> r = zvbench::RealistischeCalls(static_cast<std::size_t>(kQSOs));
            const std::unordered_set<std::string> alle(r.begin(), r.end());
            for (const std::string& c : r)
                if (c[0] != 'D') fremde.push_back(c);
            deutsche = DeutscheCalls(static_cast<std::size_t>(kQSOs) + 1000, alle);
        }
        // The member list of the DSW club: the German stations' numbers.
        {
            std::ofstream dsw(ordner.pfad() / "dsw.csv");
            for (int i = 0; i < kQSOs; ++i) dsw << deutsche[static_cast<std::size_t>(i)] << ";Name;" << 1 + i % 5000 << "\n";
        }
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        kopfZus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        TContestKopf k{};
        k.typ = f.typ;
        k.Teilnahmeart = f.kategorie;
        k.Call = "DK0ZZ";
        k.DOK = kEigenerDOK;
        k.aktRSTs = k.aktRSTr = k.DatumAuto = k.ZeitAuto = 1;
        k.kqslw = 'N';
        k.DatumVon = kTag;
        vorlage = zvbench::LegeKopfAn(*kopf, *kopfZus, k);
        logNr = zvbench::LegeKopfAn(*kopf, *kopfZus, k);
        kopfSatz = kopf->getRecKopf();
        zusSatz = kopfZus->getRecKopfZus();
        { TdbContest anlegen(enumContest::eContestQSO, logNr, eTreiberSQLite); }
        fuelle();
        frischeKopie();
    }
    ~Umgebung() {
        if (ctrl) (void)ctrl->Schliesse();
        ctrl.reset();
        kopfZus.reset();
        kopf.reset();
    }

    std::string deutscher() { return deutsche[naechsterDeutscher++ % deutsche.size()]; }

    // The exchange of QSO i as typed: the fields with their texts (the received ones, and
    // a listener's sent ones with the second call).
    zvbench::TFelder felder(Station s, int v, const std::string& zweiterCall) const {
        zvbench::TFelder f;
        const std::int32_t empfangen[3] = {rec.ZweitRSTr, rec.DrittRSTr, rec.ViertRSTr};
        const std::int32_t gesendet[3] = {rec.ZweitRSTs, rec.DrittRSTs, rec.ViertRSTs};
        for (int n = 0; n < 3; ++n)
            if (empfangen[n] != 0) f.emplace_back(RSTrFeld(n + 2), Wert(rec, fall.typ, empfangen[n], n, s, v));
        if (!rec.SWLMode) return f;
        for (int n = 0; n < 3; ++n)
            if (gesendet[n] != 0) f.emplace_back(RSTsFeld(n + 2), Wert(rec, fall.typ, gesendet[n], n, s, v));
        f.emplace_back(TFeld::eCall2, zweiterCall);
        return f;
    }

    char band(int i) const {
        const char b = rec.BandArray[2];
        return i % 2 == 1 && b != '\0' ? b : rec.BandArray[1];
    }

    // What the entry makes of the exchange typed: the exchange texts and the values the
    // received parts fill (DOK, locator with its distance, state, member number).
    void austausch(TContLog& q, const zvbench::TFelder& f) const {
        std::string r[5], g[5];
        for (const auto& [feld, text] : f) {
            for (int n = 2; n <= 4; ++n) {
                if (feld == RSTrFeld(n)) r[n] = ToStrings::trim(text);
                if (feld == RSTsFeld(n)) g[n] = ToStrings::trim(text);
            }
            if (feld == TFeld::eCall2) q.Call2 = text;
        }
        const std::string rapport = fall.typ == 'j' ? "" : mode == "CW" ? "599" : "59";
        // A listener's heard exchange is typed into the sent fields and kept as received.
        const std::string* empfangen = rec.SWLMode ? g : r;
        const std::string* gesendet = rec.SWLMode ? r : g;
        TContestFkt::SetRSTs(TContLogAlle::ErstelleRST(rapport, gesendet[2], gesendet[3], gesendet[4]), q);
        TContestFkt::SetRSTr(TContLogAlle::ErstelleRST(rapport, empfangen[2], empfangen[3], empfangen[4]), q);
        const std::int32_t arten[] = {rec.ZweitRSTr, rec.DrittRSTr, rec.ViertRSTr};
        for (int n = 2; n <= 4; ++n) {
            const std::string& t = empfangen[n];
            switch (arten[n - 2]) {
            case 4:
                if (TContLogAlle::IstDLCall(q.CALL.view(), *kopf) && TContLogAlle::DOKok(t, *kopf)) q.DOK1 = t.substr(0, 6);
                break;
            case 5:
            case 6:
                if (t.size() > 3 && ToLocator::CheckLocPrim(t)) {
                    q.LOC = t.substr(0, 6);
                    q.km = TContLogAlle::GetContEntf(q.LOC.view());
                }
                break;
            case 8:
            case 17: q.DOK1 = t.substr(0, 6); break;
            case 12: q.WAZ_USStaat = TContLogAlle::USStaatok(t); break;
            case 15: q.WAZ_USStaat = t.substr(0, 2); break;
            case 16:
            case 19:
                if (!rec.SWLMode && !t.empty() && t.size() <= TContLogAlle::MitgliedsBreite(arten[n - 2])) q.Call2 = t;
                break;
            default: break;
            }
        }
    }

    // The log as made: its QSOs in the order of entry, each with the entity, points and
    // multiplier columns the entry gives it against the QSOs stored before it.
    void fuelle() {
        ctrl = zvbench::OeffneLog(*kopf, *kopfZus, view, vorlage);
        if (!ctrl) std::abort();
        rec = ctrl->ContestRec;
        mode = ToStrings::trim(ctrl->aktMode);
        const std::uint8_t cb = rec.Callbegrenzung;
        // Where the kind refuses a dupe the station is worked again on the other band; where
        // its rule passes over the band, not at all.
        const bool markiert = DuplikatWirdMarkiert(cb) || cb == 0 || cb == 6;
        const bool mitBand = cb == 1 || cb == 2 || cb == 4 || cb == 7 || cb == 8 || cb == 9;
        const bool nochmal = markiert || (mitBand && rec.BandArray[2] != '\0');
        const bool deutschePunkte = !rec.DOKPunkteArray[1].empty() || rec.DistriktPunkteArray[1] != '\0';

        struct Gemacht {
            std::string call;
            Station s;
            int v;
            int t; // seconds after the log's first day began
        };
        std::vector<Gemacht> gemacht;
        gemacht.reserve(static_cast<std::size_t>(kQSOs));
        TdbContest log(enumContest::eContestQSO, vorlage, eTreiberSQLite);
        TdbContest pruef(enumContest::eContestQSO2, vorlage, eTreiberSQLite);
        TdbContest& werte = *ctrl->dbContestQSO;
        std::array<std::int32_t, 256> bandNr{};
        if (!log.StartCache(true)) std::abort();
        for (int i = 0; i < kQSOs; ++i) {
            Gemacht g{"", kA, i, 0};
            const int zurueck = 2 * (1 + i / 20 % 7) - (markiert ? 0 : 1);
            const bool wieder = i % 20 == 19 && nochmal && i >= zurueck;
            if (wieder) {
                g = gemacht[static_cast<std::size_t>(i - zurueck)];
            } else if (i % 250 == 1 && i / 250 < kClubStationen) {
                g = {clubCall(i / 250), kClub, i};
            } else {
                const Station s = i % 10 == 9 ? kEigen
                                  : i % 10 == 3 ? kNichtMitglied
                                  : i % 10 == 5 ? kMitglied
                                  : i % 10 == 7 ? kBlank
                                                : kA;
                std::string call;
                if (s == kNichtMitglied || s == kMitglied) {
                    if (fall.typ == 'H') call = (s == kMitglied ? "4Z" : "4X") + deutscher().substr(2);
                    else if (s == kMitglied && fall.typ != '6' && deutschePunkte) call = deutscher();
                    else call = fremde[naechsterFremder++ % fremde.size()];
                    if (fall.typ == '9' && s == kMitglied) call += "/P";
                } else {
                    call = deutscher();
                }
                g = {call, s, i, 0};
            }
            // Later in time QSO by QSO, but every 37th half an hour earlier; a station
            // worked again on one QSO in forty, where the kind marks it, two seconds before
            // its first QSO, stored as the dupe.
            int t = i * kAbstand;
            if (i % 37 == 36 && !wieder && t >= 1800) t -= 1800;
            const bool falschMarkiert = wieder && DuplikatWirdMarkiert(cb) && i % 40 == 39 && g.t >= 2;
            if (falschMarkiert) t = g.t - 2;
            g.t = t;
            gemacht.push_back(g);

            TContLog q{};
            q.CALL = g.call;
            q.Bandcode = band(i);
            q.Mode = mode;
            q.Datum = kTag + t / 86400;
            q.Zeit = t % 86400;
            austausch(q, felder(g.s, g.v, deutsche[static_cast<std::size_t>((i * 7) % kQSOs)]));
            werte.Clear();
            werte.setRec(q);
            (void)ctrl->contlogalle.GetWerteStd(werte, *kopf, rec, ctrl->BerechnePunkte);
            q = werte.getRecQSO();
            ctrl->PruefeQSOMulties(q, &pruef);
            if (q.CMulti.empty()) q.CMulti = " ";
            if (q.cmulti2.empty()) q.cmulti2 = " ";
            q.istdoppelt = falschMarkiert ? 1 : 0;
            if (falschMarkiert) {
                q.Pkt = 0;
                q.CMulti = " ";
                q.cmulti2 = " ";
            }
            q.wagNummer = i + 1;
            q.wagBandNr = q.wagBandNrIntern = ++bandNr[static_cast<unsigned char>(q.Bandcode)];
            q.modenr = static_cast<std::uint16_t>(i + 1);
            log.Clear();
            log.setRec(q);
            if (!log.Add()) std::abort();
        }
        if (!log.EndCache(true)) std::abort();
        ctrl->NeuMulties = TNeuMultiesArray{};
        ctrl.reset();
        MerkeLogOffen(vorlage, false);
    }

    // The measured log a fresh copy of the log as made, its header and tallies row as they
    // were before any opening.
    void frischeKopie() {
        if (ctrl) (void)ctrl->Schliesse();
        ctrl.reset();
        auto conn = SQLiteDriverListe().Connection(eTreiberTabUserContest);
        const std::string quelle = ContestTabellenName(enumContest::eContestQSO, vorlage);
        const std::string kopie = ContestTabellenName(enumContest::eContestQSO, logNr);
        conn->exec("DELETE FROM " + kopie + "; INSERT INTO " + kopie + " SELECT * FROM " + quelle + ";");
        if (!kopf->FindeNr(logNr) || !kopfZus->FindeNr(logNr)) std::abort();
        kopf->setRec(kopfSatz);
        kopfZus->setRec(zusSatz);
        if (!kopf->Change() || !kopfZus->Change()) std::abort();
        frisch = true;
    }

    void oeffne() {
        ctrl.reset();
        ctrl = zvbench::OeffneLog(*kopf, *kopfZus, view, logNr);
        if (!ctrl) std::abort();
        frisch = false;
    }
    // The engine open on the measured log, opened once before.
    TContestLogCtrl& offen() {
        if (frisch || !ctrl) {
            oeffne();
        }
        return *ctrl;
    }

    // A new QSO typed: a station not in the log with the exchange of QSO v (wert: the
    // kind's repeated value, as the station of the own DOK sends it).
    zvbench::TFelder neuesQSO(std::string& call, int v, bool wert = false) {
        call = deutscher();
        return felder(wert ? kEigen : kA, v, deutscher());
    }

    // An ADIF file of kImport QSOs, all of them a day before the log (wert: every other
    // one with the kind's repeated value).
    std::string adif(std::int32_t tag, bool wert) {
        std::string t = "<ADIF_VER:5>3.1.4 <EOH>\n";
        auto feld = [](const char* name, const std::string& wert) {
            return std::string("<") + name + ":" + std::to_string(wert.size()) + ">" + wert + " ";
        };
        int jahr = 0, monat = 0, tagImMonat = 0;
        ToDates::DecodeDate(ToDates::DateToDateTime(tag), jahr, monat, tagImMonat);
        const std::string datum = zahl(jahr, 4) + zahl(monat, 2) + zahl(tagImMonat, 2);
        for (int i = 0; i < kImport; ++i) {
            std::string call;
            const zvbench::TFelder f = neuesQSO(call, i, wert && i % 2 == 0);
            const char b = band(i);
            char freq[32];
            std::snprintf(freq, sizeof freq, "%.3f", Baender().Code2Freq(b, ' '));
            char zeit[8];
            std::snprintf(zeit, sizeof zeit, "%02d%02d00", 8 + i / 60, i % 60);
            std::string teile[2], call2;
            bool erstes[2] = {true, true}, etwas[2] = {false, false};
            for (const auto& [fd, text] : f) {
                if (fd == TFeld::eCall2) {
                    call2 = text;
                    continue;
                }
                const int reihe = fd == TFeld::eRSTs2 || fd == TFeld::eRSTs3 || fd == TFeld::eRSTs4 ? 1 : 0;
                if (!erstes[reihe]) teile[reihe] += "/";
                erstes[reihe] = false;
                teile[reihe] += text;
                etwas[reihe] = etwas[reihe] || !text.empty();
            }
            t += feld("CALL", call) + feld("QSO_DATE", datum) + feld("TIME_ON", zeit) + feld("MODE", mode) +
                 feld("FREQ", freq) + feld("RST_SENT", mode == "CW" ? "599" : "59") +
                 feld("RST_RCVD", mode == "CW" ? "599" : "59");
            if (etwas[0]) t += feld("SRX_STRING", teile[0]);
            if (etwas[1]) t += feld("STX_STRING", teile[1]);
            if (!call2.empty()) t += feld("CALL_WKD", call2);
            t += "<EOR>\n";
        }
        return t;
    }
};

// ZV_BENCH_MELDUNGEN set: every message the engine shows is written to the error output
// (answered "no" as in the silent run), to find why a step stored less than it should.
struct GezeigteMeldungen : zv::seams::MessageDialogs {
    bool show(const zv::seams::MessageRequest& r) override {
        std::fprintf(stderr, "message: %s | %s\n", r.heading.c_str(), r.text.c_str());
        return false;
    }
};

// The environment of the case measured last; freed in main, before the services it stands
// on go at exit.
std::unique_ptr<Umgebung> gUmgebung;

Umgebung& umgebung(const Fall& f) {
    if (!gUmgebung || gUmgebung->fall.typ != f.typ || gUmgebung->fall.kategorie != f.kategorie) {
        gUmgebung.reset();
        gUmgebung = std::make_unique<Umgebung>(f);
        static GezeigteMeldungen gezeigt;
        if (std::getenv("ZV_BENCH_MELDUNGEN") != nullptr) zv::seams::install(&gezeigt);
    }
    return *gUmgebung;
}

void Oeffnen(benchmark::State& state, Fall f) {
    Umgebung& u = umgebung(f);
    for (auto _ : state) {
        state.PauseTiming();
        u.frischeKopie();
        state.ResumeTiming();
        u.oeffne();
    }
    // The dupes the opening marked.
    std::int64_t markiert = 0;
    TdbContest log(enumContest::eContestQSO, u.logNr, eTreiberSQLite);
    for (bool ok = log.Erste(4, eDBLimitAll); ok; ok = log.Naechste(true, true)) markiert += log.getRecQSO().istdoppelt != 0;
    state.counters["dupes"] = static_cast<double>(markiert);
}

void WiederOeffnen(benchmark::State& state, Fall f) {
    Umgebung& u = umgebung(f);
    (void)u.offen();
    for (auto _ : state) {
        state.PauseTiming();
        if (!u.ctrl->Schliesse()) state.SkipWithError("not closed");
        u.ctrl.reset();
        state.ResumeTiming();
        u.oeffne();
    }
}

// A new QSO typed into the open engine (k: the how-manyth of the step), outside the time
// measured, and stored with Enter, measured. false (the step's error set) where it was not
// stored as typed.
bool TippeUndSpeichere(benchmark::State& state, Umgebung& u, TContestLogCtrl& c, int k, bool frueher, bool wert) {
    state.PauseTiming();
    std::string call;
    const zvbench::TFelder felder = u.neuesQSO(call, k, wert);
    std::optional<std::pair<std::int32_t, std::int32_t>> wann;
    // Within the log's span, earlier than its latest QSO.
    if (frueher) {
        const int t = (k * 7919) % (kQSOs * kAbstand - 60);
        wann = std::make_pair(kTag + t / 86400, t % 86400);
    }
    zvbench::TippeQSO(c, call, felder, wann);
    state.ResumeTiming();
    if (!zvbench::SpeichereMitEnter(c)) {
        state.SkipWithError("not stored");
        return false;
    }
    // The clock's date stands after the log's last day; a date typed, within the log's days.
    const std::int32_t letzterTag = kTag + kQSOs * kAbstand / 86400;
    if (frueher ? c.AltDatum > letzterTag : c.AltDatum <= letzterTag) {
        state.SkipWithError(frueher ? "not stored earlier in time" : "not stored later in time");
        return false;
    }
    return true;
}

void Speichern(benchmark::State& state, Fall f, bool frueher, bool wert) {
    Umgebung& u = umgebung(f);
    TContestLogCtrl& c = u.offen();
    int k = 0;
    for (auto _ : state)
        if (!TippeUndSpeichere(state, u, c, k++, frueher, wert)) break;
}

// The first Enter after an opening, with the repeated value: the log closed and opened
// again before each.
void ErstesSpeichern(benchmark::State& state, Fall f, bool frueher) {
    Umgebung& u = umgebung(f);
    (void)u.offen();
    int k = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        if (!u.ctrl->Schliesse()) {
            state.SkipWithError("not closed");
            break;
        }
        u.oeffne();
        state.ResumeTiming();
        if (!TippeUndSpeichere(state, u, *u.ctrl, k++, frueher, true)) break;
    }
}

void Nachzaehlen(benchmark::State& state, Fall f) {
    TContestLogCtrl& c = umgebung(f).offen();
    for (auto _ : state) c.ZaehleAktMulties(true);
    std::int64_t punkte = 0;
    for (std::int32_t p : c.arrPunkte) punkte += p;
    state.counters["qso"] = c.wagQSO;
    state.counters["points"] = static_cast<double>(punkte);
    state.counters["multis"] = c.wagMulti;
}

void ImportFrueher(benchmark::State& state, Fall f, bool wert) {
    Umgebung& u = umgebung(f);
    TContestLogCtrl& c = u.offen();
    const std::string pfad = (u.ordner.pfad() / "frueher.adi").string();
    for (auto _ : state) {
        state.PauseTiming();
        // Each import a day earlier than the one before: earlier than every stored QSO.
        {
            std::ofstream(pfad, std::ios::binary) << u.adif(kTag - 1 - u.importe++, wert);
        }
        InstalliereAdifImportDialog([pfad](zv::vcl::TComponent*, TContestAdifimportCtrl& a, TAdifZuordnung& m) {
            m.DateiGewaehlt(a, pfad);
            for (const char* feld : {"CALL", "QSO_DATE", "TIME_ON", "FREQ", "MODE", "RST_SENT", "RST_RCVD", "SRX_STRING",
                                     "STX_STRING", "CALL_WKD"}) {
                const auto r = std::find(m.rechts.begin(), m.rechts.end(), feld);
                const auto l = std::find(m.links.begin(), m.links.end(), feld);
                if (r != m.rechts.end() && l != m.links.end())
                    m.Ablegen(static_cast<int>(r - m.rechts.begin()), static_cast<int>(l - m.links.begin()));
            }
            m.keinCheck = false;
            return true;
        });
        const std::int32_t vorher = c.wagQSO;
        state.ResumeTiming();
        c.btnadifimportClick();
        state.PauseTiming();
        InstalliereAdifImportDialog({});
        if (c.wagQSO != vorher + kImport) {
            state.SkipWithError(("imported " + std::to_string(c.wagQSO - vorher)).c_str());
            break;
        }
        state.ResumeTiming();
    }
}

void Registriere() {
    std::string clubs;
    for (const auto& a : kClubArten)
        for (int n = 0; n < kClubStationen; ++n) clubs += std::string(a[0]) + ";" + a[1] + ";" + clubCall(n) + "\n";
    InstalliereClubCalls(clubs);
    for (const Fall& f : Faelle()) {
        const std::string name = "/" + Name(f.typ) + "/" + std::to_string(f.kategorie);
        benchmark::RegisterBenchmark(("BM_ArtOeffnen" + name).c_str(), Oeffnen, f)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark(("BM_ArtWiederOeffnen" + name).c_str(), WiederOeffnen, f)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark(("BM_ArtErstesSpeichern" + name).c_str(), ErstesSpeichern, f, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        benchmark::RegisterBenchmark(("BM_ArtErstesSpeichernFrueher" + name).c_str(), ErstesSpeichern, f, true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        for (const bool wert : {false, true}) {
            const std::string w = wert ? "Wert" : "";
            benchmark::RegisterBenchmark(("BM_ArtSpeichern" + w + name).c_str(), Speichern, f, false, wert)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
            benchmark::RegisterBenchmark(("BM_ArtSpeichernFrueher" + w + name).c_str(), Speichern, f, true, wert)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
        }
        benchmark::RegisterBenchmark(("BM_ArtNachzaehlen" + name).c_str(), Nachzaehlen, f)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
        // One import: it costs seconds where the figures are far off.
        for (const bool wert : {false, true})
            benchmark::RegisterBenchmark(("BM_ArtImportFrueher" + std::string(wert ? "Wert" : "") + name).c_str(),
                                         ImportFrueher, f, wert)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Registriere();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gUmgebung.reset();
    InstalliereProgrammClubCalls();
    return 0;
}
