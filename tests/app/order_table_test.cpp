// One log, one score in every order, in every contest kind. Each kind and category gets a
// small QSO set of its own, made from what its rules record says it reads: two bands, a
// station worked again on the same band (a dupe, sending values of its own where the
// kind takes it marked), a club station, a member and a non-member of one entity, "NM",
// exchange parts typed with a blank before them. The set is typed through the log
// window's entry in time order, reversed and shuffled, imported from an ADIF file in the
// same three orders and split over two imports, the later half first. Every way must
// claim what the log typed in time order claims: on the panel and in each band's row
// after the entry, in a recount, in the log opened again, in every stored QSO (points,
// dupe mark, multiplier columns, the exchange as stored), on the cover sheet and in every
// figure of every written file.
#include "adif_dialog.h"
#include "ein_ergebnis.h"

#include "app/contestadifimport.h"
#include "base/dates.h"
#include "base/strings.h"
#include "contest/catalogue.h"
#include "contest/contestfkt.h"
#include "contest/duplicaterules.h"
#include "reference/bands.h"

#include <algorithm>
#include <tuple>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using apptest::EinErgebnis;

namespace {

// The organisers' club calls of every kind that reads one, all the same club station.
constexpr const char* kClubCall = "DL0CLB";
const char* const kClubCalls = "R;CallMulti;DL0CLB\n"
                               "L;Bonus;DL0CLB\n"
                               "D;CallMulti;DL0CLB\n"
                               "Q;Klubstation;DL0CLB\n"
                               "d;Sonderstation;DL0CLB\n"
                               "2;Klubstation;DL0CLB\n"
                               "Y;10 Punkte;DL0CLB\n"
                               "o;2 Punkte;DL0CLB\n"
                               "!;Callmulti;DL0CLB\n"
                               "A;2 Punkte;DL0CLB\n"
                               "h;Callmulti;DL0CLB\n"
                               "k;Clubstation;DL0CLB\n";

// The stations of a set and what each sends: a German station worked on both bands and
// again (the dupe), the club station, two stations of one foreign entity (a non-member,
// "NM", and a member), a station whose every exchange part is typed with a blank before
// it, one of the own DOK worked twice (kinds that count the own DOK once) whose member
// number is "0" (none), and the German station again sending values of its own (the
// repeat, where the kind takes it marked: a dupe that brought a value would show).
enum Station { kA, kClub, kNichtMitglied, kMitglied, kBlank, kEigen, kWieder, kStationen };
const char* const kCalls[kStationen] = {"DL1AA", kClubCall, "F5AAA", "F6BBB", "DL2BB", "DL3CC", "DL1AA"};

// The text a station sends for an exchange field of value kind art (contestrec.h).
std::string Wert(const TContestRec& r, int art, Station s) {
    switch (art) {
    case 4: { // DOK: where the kind counts only some, the first two of them (the repeat: the third)
        const char* d[] = {"A01", "B02", "", "", " C03", "K01", "E05"};
        if (s == kA && !r.DOKMultiErlaubtArray[1].empty()) return r.DOKMultiErlaubtArray[1];
        if (s == kA && r.DistriktMultiErlaubtArray[1] != '\0') return std::string(1, r.DistriktMultiErlaubtArray[1]) + "01";
        if (s == kClub && !r.DOKMultiErlaubtArray[2].empty()) return r.DOKMultiErlaubtArray[2];
        if (s == kWieder && !r.DOKMultiErlaubtArray[3].empty()) return r.DOKMultiErlaubtArray[3];
        if (s == kWieder && r.DistriktMultiErlaubtArray[3] != '\0') return std::string(1, r.DistriktMultiErlaubtArray[3]) + "05";
        return d[s];
    }
    case 5:
    case 6: { // locator
        const char* d[] = {"JO62QM", "JO31LK", "JN18EU", "JN03AB", " JO40AA", "JN58TE", "JO52AB"};
        return d[s];
    }
    case 7:
    case 11:
    case 13: { // serial number received
        const char* d[] = {"001", "002", "003", "004", " 45", "005", "006"};
        return d[s];
    }
    case 8: { // area (the Holyland areas: letter, two figures, area)
        const char* d[] = {"A01AK", "B02HF", "C03RA", "C03RA", " D04YZ", "A01AK", "E05TA"};
        return d[s];
    }
    case 12: { // US state
        const char* d[] = {"CA", "NY", "TX", "TX", " OH", "CA", "FL"};
        return d[s];
    }
    case 15: { // postcode
        const char* d[] = {"10115", "20095", "30159", "30159", " 40210", "80331", "50667"};
        return d[s];
    }
    case 16:
    case 19: { // member number, club exchange
        const char* d[] = {"123", "777", "NM", "456", " 45", "0", "321"};
        return d[s];
    }
    case 17: { // LDK
        const char* d[] = {"HB", "M", "B", "B", " HH", "K", "D"};
        return d[s];
    }
    case 20: { // name
        const char* d[] = {"HANS", "CLUB", "JEAN", "PIERRE", " UWE", "OTTO", "FRITZ"};
        return d[s];
    }
    default: { // free field
        const char* d[] = {"12", "34", "NM", "78", " 90", "0", "56"};
        return d[s];
    }
    }
}

// One QSO of a set: minute after 12:00, band position (1 or 2), station.
struct SetQSO {
    int minute;
    int band;
    Station station;
};
// The set in time order. Each repeat follows its first QSO at once, so where a kind
// refuses the repeat and the order keeps it in place of the first, the value that QSO
// brings is still the first in time on its band (a refused repeat sends what its first
// sent, see Reihenfolge::sendet).
const SetQSO kSatz[] = {
    {1, 1, kA}, {2, 1, kWieder}, {3, 1, kClub}, {4, 1, kNichtMitglied}, {5, 1, kMitglied}, {6, 2, kA}, {7, 2, kBlank},
    {8, 1, kEigen}, {9, 1, kEigen},
};
constexpr std::size_t kSatzGroesse = std::size(kSatz);

// The orders and paths of the table.
enum class Weg { Getippt, Importiert, ZweiImporte };
struct Lauf {
    const char* name;
    Weg weg;
    std::vector<std::size_t> folge; // positions of kSatz in the order stored
};
const std::vector<Lauf>& Laeufe() {
    static const std::vector<Lauf> l = {
        {"typed in time order", Weg::Getippt, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"typed in reverse", Weg::Getippt, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"typed shuffled", Weg::Getippt, {4, 8, 1, 6, 3, 0, 7, 5, 2}},
        {"imported in time order", Weg::Importiert, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"imported in reverse", Weg::Importiert, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"imported shuffled", Weg::Importiert, {4, 8, 1, 6, 3, 0, 7, 5, 2}},
        // The later half first, then the earlier half: the second import holds QSOs
        // earlier in time than every stored one.
        {"split over two imports, the later half first", Weg::ZweiImporte, {4, 5, 6, 7, 8, 0, 1, 2, 3}},
    };
    return l;
}

// A kind and category of the table.
struct Art {
    char typ;
    std::uint8_t kategorie;
};
std::string Name(char typ) {
    if (static_cast<unsigned char>(typ) < 32) return "ctrl" + std::to_string(static_cast<int>(typ));
    return std::string(1, typ);
}

// Every category of a kind (0 where the kind lists none).
std::vector<std::uint8_t> Kategorien(char typ) {
    TContestRec r;
    TContestKopf k{};
    k.typ = typ;
    TContestFkt::BaueContestRec(r, k, typ, TEigeneStation{"JN58TD", "", ""}, 0);
    std::vector<std::uint8_t> v;
    for (std::size_t i = 1; i <= r.Kategorien.size(); ++i)
        if (!r.Kategorien[i].s.empty()) v.push_back(static_cast<std::uint8_t>(i));
    if (v.empty()) v.push_back(0);
    return v;
}

// Differences the table finds that are being mended elsewhere, by kind and category
// (-1: every category), the text every such difference holds (the comparison it comes
// from) and what is wrong. Any other difference of the category fails; a category listed
// is checked to differ still, so that it leaves the list once mended.
struct Bekannt {
    char typ;
    int kategorie;
    const char* merkmal;
    const char* fehler;
};
const std::vector<Bekannt> kBekannteUnterschiede = {};

const Bekannt* BekannterUnterschied(char typ, std::uint8_t kategorie) {
    for (const Bekannt& b : kBekannteUnterschiede)
        if (b.typ == typ && (b.kategorie < 0 || b.kategorie == kategorie)) return &b;
    return nullptr;
}

struct DateiWahl : zv::seams::FileDialogs {
    std::string pfad;
    bool fileDialog(const zv::seams::FileDialogRequest&, std::string& chosen) override {
        chosen = pfad;
        return true;
    }
    bool folderDialog(const zv::seams::FolderDialogRequest&, std::string&) override { return false; }
};

// The print and file jobs of a kind's menu (the multiplier check lists hold values, no
// figures), the whole E-log and the CSV file, with the file name ending; paper jobs have
// none.
struct Job {
    int drucken; // element of the kind's Drucken; 0: always offered
    enumDruckContest job;
    const char* ext;
};
const Job kJobs[] = {
    {1, eDruckContest_ELogDeckblatt, "SUM"}, {2, eDruckContest_EListe, "ALL"}, {3, eDruckContest_STF, "STF"},
    {4, eDruckContest_ADIF, "ADI"},          {5, eDruckContest_PapierDeckblatt, ""}, {6, eDruckContest_PapierListe, ""},
    {7, eDruckContest_PapierBandliste, ""},  {9, eDruckContest_Cabrillo, "CBR"}, {10, eDruckContest_EBandliste, "BND"},
    {13, eDruckContest_EDI, "EDI"},          {0, eDruckContest_EGesamt, "TXT"},  {0, eDruckContest_CSV, "CSV"},
};

// What a file claims, as far as it may not depend on the order its QSOs were stored in:
// the number of its lines that name a QSO's call, and every other line that holds a
// figure (totals, claimed score, points, multipliers), blanks run together. QSO lines
// themselves may differ: a sent serial number is the one the operator gave in the order
// typed. An ADIF file claims its records.
std::vector<std::string> Figuren(const std::string& text, const std::vector<std::string>& calls, bool adif) {
    std::vector<std::string> r;
    if (adif) {
        r.push_back("records " + std::to_string(apptest::zeilenMit(text, "<EOR>").size()));
        return r;
    }
    std::int64_t qsoZeilen = 0;
    std::istringstream in(text);
    for (std::string z; std::getline(in, z);) {
        if (std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return z.find(c) != std::string::npos; })) {
            ++qsoZeilen;
            continue;
        }
        if (std::none_of(z.begin(), z.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        std::string n;
        for (char c : z) {
            if (c == '\r') continue;
            if (c == ' ' || c == '\t') {
                if (!n.empty() && n.back() != ' ') n += ' ';
            } else {
                n += c;
            }
        }
        r.push_back(n);
    }
    r.push_back("QSO lines " + std::to_string(qsoZeilen));
    return r;
}

// The printer of the paper jobs: a recording, its texts put together into lines (the
// texts of one height of a page, left to right).
struct ZeilenDrucker : TDruckerWahl {
    std::vector<std::string> zeilen;
    struct Geraet : TAufzeichnungsGeraet {
        explicit Geraet(std::vector<std::string>& z) : ziel(z) {}
        ~Geraet() override {
            std::vector<Eintrag> e = eintraege;
            std::stable_sort(e.begin(), e.end(), [](const Eintrag& a, const Eintrag& b) {
                return std::tie(a.seite, a.y, a.x) < std::tie(b.seite, b.y, b.x);
            });
            for (std::size_t i = 0; i < e.size(); ++i) {
                if (i == 0 || e[i].seite != e[i - 1].seite || e[i].y != e[i - 1].y) ziel.emplace_back();
                ziel.back() += " " + e[i].text;
            }
        }
        std::vector<std::string>& ziel;
    };
    std::unique_ptr<TSeitenGeraet> WaehleDrucker() override {
        zeilen.clear();
        return std::make_unique<Geraet>(zeilen);
    }
};
struct Reihenfolge : EinErgebnis, testing::WithParamInterface<char> {
    zvtest::AlleMeldungen alle;
    ZeilenDrucker drucker;
    TContestRec rec;
    char typ_ = '\0';

    void SetUp() override {
        EinErgebnis::SetUp();
        // Israel besides the fixture's entities, for the Holyland contest.
        std::vector<std::string> liste = prefixtest::hauptListe();
        liste.emplace_back("4X;4X;;20;39;AS;Israel;4X;KM72;;;;;;;;;;336;;;2;;;;;H;");
        liste.emplace_back("4Z;4X;;20;39;AS;Israel;4X;;;;;;;;;;;336;4X;;2;;;;;;");
        fuelle(ePrefix, liste);
        InstalliereDruckerWahl(&drucker);
        // The DSW club's member list ('p' counts only the numbers on it).
        dir.write("dsw.csv", "DL1AA;Hans;123\nDL0CLB;Club;777\nF6BBB;Pierre;456\nDL2BB;Uwe;45\n");
        InstalliereAdifImportDialog({});
    }
    void TearDown() override {
        InstalliereAdifImportDialog({});
        zv::seams::install(&zvtest::messages());
        EinErgebnis::TearDown();
    }

    // The exchange fields the entry takes for the QSO with station s and their texts: the
    // received fields; a listener types what the heard station sends in the upper row
    // (where the call book's values for it stand too) and what its partner sends in the
    // lower row, with the second call.
    std::vector<std::pair<TFeld, std::string>> felder(Station s) const {
        std::vector<std::pair<TFeld, std::string>> f;
        const std::int32_t empfangen[3] = {rec.ZweitRSTr, rec.DrittRSTr, rec.ViertRSTr};
        const std::int32_t gesendet[3] = {rec.ZweitRSTs, rec.DrittRSTs, rec.ViertRSTs};
        const bool swl = rec.SWLMode;
        for (int n = 0; n < 3; ++n)
            if (empfangen[n] != 0) f.emplace_back(swl ? RSTsFeld(n + 2) : RSTrFeld(n + 2), wert(empfangen[n], n, s));
        if (!swl) return f;
        for (int n = 0; n < 3; ++n)
            if (gesendet[n] != 0) f.emplace_back(RSTrFeld(n + 2), wert(gesendet[n], n, s));
        f.emplace_back(TFeld::eCall2, s == kA || s == kWieder ? "DK7AB" : s == kEigen ? "DK9EF" : "DK8CD");
        return f;
    }
    // What station s sends in exchange field n + 2 of value kind art, where a kind reads
    // something of its own: the IPARC members' keyword ('Z'), the license classes of 'q'.
    std::string wert(std::int32_t art, int n, Station s) const {
        if (typ_ == 'Z' && art == 99) {
            const char* d[] = {"IPA", "IPA", "NM", "IPA", " IPA", "0", "IPA"};
            return d[s];
        }
        if (typ_ == 'q' && n == 1) {
            const char* d[] = {"A", "B", "C", "A", " B", "C", "B"};
            return d[s];
        }
        if (typ_ == kTypC6 && n == 1) { // YL or OM
            const char* d[] = {"YL", "OM", "YL", "OM", " YL", "OM", "OM"};
            return d[s];
        }
        if (typ_ == 'i' && art == 19) { // a naval club's abbreviation and number
            const char* d[] = {"MF123", "MF777", "NM", "MF456", " MF45", "0", "MF321"};
            return d[s];
        }
        // The foreign stations send a DOK that earns points, where the kind has one.
        if (art == 4 && (s == kNichtMitglied || s == kMitglied)) {
            if (!rec.DOKPunkteArray[1].empty()) return rec.DOKPunkteArray[1];
            if (rec.DistriktPunkteArray[1] != '\0') return std::string(1, rec.DistriktPunkteArray[1]) + "07";
        }
        return Wert(rec, art, s);
    }

    // A new logbook of the kind and category.
    void neu(char typ, std::uint8_t kategorie) {
        ASSERT_NO_FATAL_FAILURE(oeffne(typ, [&](TContestKopf& k) {
            k.Teilnahmeart = kategorie;
            k.Call = "DK0ZZ";
            k.DOK = "K01";
            k.startinssb = 0;
        }));
        rec = ctrl->ContestRec;
        typ_ = typ;
    }
    // Whether the kind's dupe rule passes over the band (the same call anywhere in the
    // log, on the same day, in the same mode class).
    bool ohneBand() const {
        const std::uint8_t cb = rec.Callbegrenzung;
        return cb == 3 || cb == 5 || cb == 10 || ((cb == 11 || cb == 12 || cb == 13) && typ_ != 'h');
    }
    // Whether the German station's QSO on the second band repeats its first: the rule
    // passes over the band, or the category has one band only.
    bool zweitesBandWiederholt() const { return ohneBand() || band(2) == band(1); }
    // Whether the kind refuses a repeat rather than taking it marked: then whichever QSO
    // of the station the order stores first is kept.
    bool verweigert() const { return rec.Callbegrenzung != 0 && rec.Callbegrenzung != 6 && !DuplikatWirdMarkiert(rec.Callbegrenzung); }
    // The station whose values a QSO of the set sends. A repeat the kind refuses sends
    // what its first QSO sent, so whichever of the two the order keeps scores alike; a
    // repeat taken marked sends values of its own, as does the German station on the
    // second band where that QSO is a dupe too: a dupe brings none of them.
    Station sendet(const SetQSO& q) const {
        if (q.station == kWieder && verweigert()) return kA;
        if (q.station == kA && q.band == 2 && zweitesBandWiederholt() && !verweigert()) return kWieder;
        return q.station;
    }
    // The call of a QSO of the set. Where that QSO on the second band would be a repeat the
    // kind refuses, it is another station sending the same (a refused repeat kept in place
    // of its first would be later in time than other QSOs of the value).
    std::string call(const SetQSO& q) const {
        if (q.station == kA && q.band == 2 && zweitesBandWiederholt() && verweigert()) return "DL4DD";
        // The Holyland contest scores its own country's stations only.
        if (typ_ == 'H' && q.station == kNichtMitglied) return "4X1AA";
        if (typ_ == 'H' && q.station == kMitglied) return "4Z4BB";
        // Where DOKs earn points, a German station sends the first of them (the member of
        // the foreign entity matters only in kind '6').
        if (q.station == kMitglied && typ_ != '6' && (!rec.DOKPunkteArray[1].empty() || rec.DistriktPunkteArray[1] != '\0'))
            return "DL5EE";
        // A fixed station of kind '9' scores its QSOs with portable stations only.
        if (typ_ == '9' && q.station == kMitglied) return "F6BBB/P";
        return kCalls[q.station];
    }
    char band(int position) const {
        const char b = rec.BandArray[static_cast<std::size_t>(position)];
        return b != '\0' ? b : rec.BandArray[1];
    }

    void tippe(const std::vector<std::size_t>& folge) {
        for (std::size_t i : folge) {
            const SetQSO& q = kSatz[i];
            uhr.time.hour = 12;
            uhr.time.minute = q.minute;
            const char b = band(q.band);
            if (b != ctrl->aktBand) ctrl->WechsleBand(b, false);
            ctrl->timerzeitTimer();
            ctrl->Fokussiere(TFeld::eCall);
            ctrl->SetzeText(TFeld::eCall, call(q));
            ctrl->Enter(TFeld::eCall);
            for (const auto& [feld, text] : felder(sendet(q))) {
                ctrl->Fokussiere(feld);
                ctrl->SetzeText(feld, text);
            }
            // A dupe the kind refuses is not stored: the entry is cleared for the next.
            if (!ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf)) ctrl->LeereEingabe(0);
        }
    }

    static std::string adifFeld(const char* name, const std::string& wert) {
        return std::string("<") + name + ":" + std::to_string(wert.size()) + ">" + wert + " ";
    }
    // The ADIF file of the QSOs at the positions given, in that order.
    std::string adif(const std::vector<std::size_t>& folge, const std::string& mode) const {
        std::string t = "<ADIF_VER:5>3.1.4 <EOH>\n";
        for (std::size_t i : folge) {
            const SetQSO& q = kSatz[i];
            char zeit[8];
            std::snprintf(zeit, sizeof zeit, "12%02d00", q.minute);
            const double mhz = Baender().Code2Freq(band(q.band), ' ');
            char freq[32];
            std::snprintf(freq, sizeof freq, "%.3f", mhz);
            // The exchange parts of each row joined by "/" in their fields' places.
            std::string teile[2], call2;
            bool erstes[2] = {true, true}, etwas[2] = {false, false};
            for (const auto& [feld, text] : felder(sendet(q))) {
                if (feld == TFeld::eCall2) {
                    call2 = text;
                    continue;
                }
                const int reihe = feld == TFeld::eRSTs2 || feld == TFeld::eRSTs3 || feld == TFeld::eRSTs4 ? 1 : 0;
                if (!erstes[reihe]) teile[reihe] += "/";
                erstes[reihe] = false;
                teile[reihe] += text;
                etwas[reihe] = etwas[reihe] || !text.empty();
            }
            t += adifFeld("CALL", call(q)) + adifFeld("QSO_DATE", "20240615") + adifFeld("TIME_ON", zeit) +
                 adifFeld("MODE", mode) + adifFeld("FREQ", freq) + adifFeld("RST_SENT", mode == "CW" ? "599" : "59") +
                 adifFeld("RST_RCVD", mode == "CW" ? "599" : "59");
            if (etwas[0]) t += adifFeld("SRX_STRING", teile[0]);
            if (etwas[1]) t += adifFeld("STX_STRING", teile[1]);
            if (!call2.empty()) t += adifFeld("CALL_WKD", call2);
            t += "<EOR>\n";
        }
        return t;
    }
    void importiere(const std::vector<std::size_t>& folge, const std::string& name) {
        const std::string pfad = dir.file(name);
        std::ofstream(pfad, std::ios::binary) << adif(folge, ToStrings::trim(ctrl->aktMode));
        const std::vector<std::pair<std::string, std::string>> z = {
            {"CALL", "CALL"},         {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"},       {"FREQ", "FREQ"},
            {"MODE", "MODE"},         {"RST_SENT", "RST_SENT"}, {"RST_RCVD", "RST_RCVD"},     {"SRX_STRING", "SRX_STRING"},
            {"STX_STRING", "STX_STRING"}};
        InstalliereAdifImportDialog([pfad, z](zv::vcl::TComponent*, TContestAdifimportCtrl& c, TAdifZuordnung& m) {
            m.DateiGewaehlt(c, pfad);
            zvtest::ordneZu(m, z);
            m.keinCheck = false;
            return true;
        });
        ctrl->btnadifimportClick();
        InstalliereAdifImportDialog({});
    }

    // The stored QSOs, one line each, sorted: which QSO of the set it is (call, band and
    // minute; where the kind refuses a repeat, the minute of the station's first QSO on
    // the band, as the order decides which of the two is kept), its points, dupe mark and
    // multiplier columns, and the received exchange behind the report, DOK and locator as
    // stored. (The sent serial number is the one the operator gave in the order typed; the
    // report is the entry's own where typed, the file's where imported.)
    std::vector<std::string> zeilen() const {
        std::vector<std::string> r;
        for (const TContLog& q : qsos()) {
            int h = 0, m = 0, sek = 0;
            ToDates::TimeToHMS(q.Zeit, h, m, sek);
            int minute = m;
            for (std::size_t p = 0; p < kSatzGroesse; ++p) {
                const SetQSO& s = kSatz[p];
                if (s.minute != m || call(s) != q.CALL.view() || band(s.band) != static_cast<char>(q.Bandcode)) continue;
                for (std::size_t v = 0; v < p && verweigert(); ++v)
                    if (call(kSatz[v]) == call(s) && band(kSatz[v].band) == band(s.band)) {
                        minute = kSatz[v].minute;
                        break;
                    }
            }
            const std::string empfangen = TContestFkt::GetRSTr(q);
            char zeit[16];
            std::snprintf(zeit, sizeof zeit, "%02d:%02d", h, minute);
            r.push_back(q.CALL.str() + " " + Baender().Code2BandName(static_cast<char>(q.Bandcode), false) + " " + zeit +
                        ": points " + std::to_string(q.Pkt) + (q.istdoppelt != 0 ? ", dupe" : "") + ", columns [" +
                        q.CMulti.str() + "] [" + q.cmulti2.str() + "] [" + q.Call2.str() + "], received [" +
                        empfangen.substr(std::min<std::size_t>(3, empfangen.size())) + "] DOK [" + QSODOK(q) +
                        "] locator [" + q.LOC.str() + "]");
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    // The panel's row of every band of the kind (QSOs, points, multipliers) and the
    // multipliers counted over all bands.
    std::string baender() const {
        std::string t;
        for (std::size_t n = 1; n <= rec.BandArray.size(); ++n) {
            const char b = rec.BandArray[n];
            if (b == '\0') continue;
            t += Baender().Code2BandName(b, false) + " " + std::to_string(ctrl->arrQSO[TallySlot(b)]) + "/" +
                 std::to_string(ctrl->arrPunkte[TallySlot(b)]) + "/" + std::to_string(ctrl->arrMulties[TallySlot(b)]) + "; ";
        }
        return t + "all bands " + std::to_string(ctrl->arrMulties[kTallyGepoolt]);
    }
    // The QSOs and points of every band of the kind as its stored QSOs hold them, in the
    // form of baender() without the multipliers.
    std::string baenderGespeichert() const {
        std::map<char, std::pair<std::int64_t, std::int64_t>> je;
        for (const TContLog& q : qsos()) {
            ++je[static_cast<char>(q.Bandcode)].first;
            je[static_cast<char>(q.Bandcode)].second += q.Pkt;
        }
        std::string t;
        for (std::size_t n = 1; n <= rec.BandArray.size(); ++n) {
            const char b = rec.BandArray[n];
            if (b == '\0') continue;
            t += Baender().Code2BandName(b, false) + " " + std::to_string(je[b].first) + "/" + std::to_string(je[b].second) + "; ";
        }
        return t;
    }
    static std::string OhneMultis(const std::string& baender) {
        std::string t;
        std::istringstream in(baender);
        for (std::string teil; std::getline(in, teil, ';');)
            if (teil.find("all bands") == std::string::npos) t += ToStrings::trim(teil.substr(0, teil.rfind('/'))) + "; ";
        return t;
    }

    // The log stored one way: the figures, band rows and stored QSOs after the entry,
    // opened again and recounted.
    struct Ergebnis {
        Zahlen eingabe, wieder, gezaehlt;
        std::string bandEingabe, bandWieder, bandGezaehlt;
        std::vector<std::string> zeilenEingabe, zeilenWieder, zeilenGezaehlt;
        std::string bandGespeichert; // the QSOs and points of each band as the stored QSOs hold them
        std::size_t gespeichert = 0, markiert = 0;
        std::int64_t multiGezaehlt = 0; // the tallies' multipliers, before the panel raises 0 to 1
    };
    void speichere(char typ, std::uint8_t kategorie, const Lauf& l, Ergebnis& e) {
        zv::seams::install(&alle);
        neu(typ, kategorie);
        if (ctrl) {
            switch (l.weg) {
            case Weg::Getippt: tippe(l.folge); break;
            case Weg::Importiert: importiere(l.folge, "ganz.adi"); break;
            case Weg::ZweiImporte: {
                const std::size_t h = kSatzGroesse / 2;
                importiere({l.folge.begin(), l.folge.begin() + static_cast<std::ptrdiff_t>(h + 1)}, "spaeter.adi");
                importiere({l.folge.begin() + static_cast<std::ptrdiff_t>(h + 1), l.folge.end()}, "frueher.adi");
                break;
            }
            }
            e.eingabe = panel();
            e.bandEingabe = baender();
            e.zeilenEingabe = zeilen();
            e.bandGespeichert = baenderGespeichert();
            for (std::size_t i = 1; i <= 255; ++i) e.multiGezaehlt += ctrl->arrMulties[i];
            // The multiplier table of the band and its count as the entry left them (kept by
            // each save, taken back by the import on changing band) are those a count of the
            // log gives.
            {
                auto tabelle = [&] {
                    std::string t;
                    for (const TMultiItem& m : *ctrl->Multies)
                        if (!m.s.empty()) t += m.s.str() + "/" + std::to_string(m.si) + " ";
                    return t + "band " + std::to_string(ctrl->wagMulti);
                };
                const std::string gelassen = tabelle();
                ctrl->ZaehleAktMulties(false);
                EXPECT_EQ(gelassen, tabelle()) << typ << " category " << static_cast<int>(kategorie) << ", " << l.name;
            }
            for (const TContLog& q : qsos()) {
                // ZV_ORDER_DEBUG set: every stored QSO of every run, to read a difference by.
                if (std::getenv("ZV_ORDER_DEBUG") != nullptr)
                    std::printf("%s: %s %c t=%d rstr=[%s] rsts=[%s] loc=%s km=%d pkt=%d m1=[%s] m2=[%s] c2=[%s] dupe=%d\n", l.name,
                                q.CALL.str().c_str(), static_cast<char>(q.Bandcode), static_cast<int>(q.Zeit),
                                TContestFkt::GetRSTr(q).c_str(), TContestFkt::GetRSTs(q).c_str(), q.LOC.str().c_str(),
                                static_cast<int>(q.km), static_cast<int>(q.Pkt), q.CMulti.str().c_str(),
                                q.cmulti2.str().c_str(), q.Call2.str().c_str(), static_cast<int>(q.istdoppelt));
                ++e.gespeichert;
                if (q.istdoppelt != 0) ++e.markiert;
            }
            if (ctrl->Schliesse()) {
                oeffneWieder();
                e.wieder = panel();
                e.bandWieder = baender();
                e.zeilenWieder = zeilen();
                ctrl->ZaehleAktMulties(true);
                e.gezaehlt = panel();
                e.bandGezaehlt = baender();
                e.zeilenGezaehlt = zeilen();
                ctrl->Schliesse();
            }
        }
        zv::seams::install(&zvtest::messages());
    }

    DateiWahl dateiWahl;
    std::int64_t csvPunkte = 0;
    // Every file and print of the closed log's menu, the whole E-log and the CSV file, each
    // written into a folder of the run's own under one name, and their figures by job.
    void dateien(const std::vector<std::string>& calls, const std::string& lauf,
                 std::map<std::string, std::vector<std::string>>& r) {
        // Files are written at one time whatever QSO was stored last.
        uhr.time.hour = 14;
        uhr.time.minute = 0;
        const std::string ordner = dir.file("lauf" + lauf);
        std::filesystem::create_directories(ordner);
        zv::seams::install(&alle);
        zv::seams::install(&dateiWahl);
        for (const Job& j : kJobs) {
            if (j.drucken != 0 && !rec.Drucken.test(static_cast<std::size_t>(j.drucken))) continue;
            std::string text;
            const std::string name = *j.ext != '\0' ? std::string(j.ext) : "paper" + std::to_string(j.drucken);
            if (*j.ext != '\0') {
                dateiWahl.pfad = ordner + "/log." + j.ext;
                DruckeContestJob(j.job, ctrl->ContestRec, *kopf, *kopfZus);
                std::ifstream f(dateiWahl.pfad, std::ios::binary);
                std::stringstream t;
                t << f.rdbuf();
                text = t.str();
            } else {
                DruckeContestJob(j.job, ctrl->ContestRec, *kopf, *kopfZus);
                for (const std::string& z : drucker.zeilen) text += z + "\n";
            }
            EXPECT_FALSE(text.empty()) << name;
            r[name] = Figuren(text, calls, j.job == eDruckContest_ADIF);
            if (j.job == eDruckContest_CSV) {
                const auto zeilen = apptest::zeilenMit(text, ";");
                csvPunkte = 0;
                for (std::size_t i = 1; i < zeilen.size(); ++i)
                    csvPunkte += zvtest::zahlenIn(zeilen[i].substr(zeilen[i].rfind(';'))).at(0);
            }
        }
        zv::seams::install(&zvtest::fileDialogs());
        zv::seams::install(&zvtest::messages());
    }

    static std::string text(const Zahlen& z) {
        return std::to_string(z.qso) + " QSOs, " + std::to_string(z.punkte) + " points, " + std::to_string(z.multi) +
               " multipliers, score " + std::to_string(z.score);
    }

    // A category already tried in every order: its rules record (but for the category's
    // names and the Cabrillo header's words) and what its log typed in time order stored.
    struct Versucht {
        TContestRec regeln;
        std::vector<std::string> zeilen;
    };
    std::vector<Versucht> versucht;
    static TContestRec Regeln(TContestRec r) {
        r.Kategorien.leeren();
        for (std::string* t : {&r.CabrilloBand, &r.CabrilloMode, &r.CabrilloTransmitter, &r.CabrilloName, &r.CabrilloPower,
                               &r.CabrilloAssi, &r.CabrilloHinweis, &r.CabrilloOperator})
            t->clear();
        return r;
    }

    void pruefe(char typ, std::uint8_t kategorie) {
        const std::string art = Name(typ) + " category " + std::to_string(kategorie);
        SCOPED_TRACE(art);
        const zvtest::ClubCallsGeladen clubs(kClubCalls);
        std::vector<std::string> calls(std::begin(kCalls), std::end(kCalls));
        for (const char* c : {"DL4DD", "4X1AA", "4Z4BB", "DL5EE"}) calls.emplace_back(c);
        // Every difference found, by run; a known one is checked to be there still.
        std::map<std::string, std::vector<std::string>> unterschiede;
        const Lauf& zeitFolge = Laeufe()[0];
        Ergebnis ref;
        ASSERT_NO_FATAL_FAILURE(speichere(typ, kategorie, zeitFolge, ref));
        SCOPED_TRACE("in time order: " + text(ref.eingabe));
        const Zahlen z = ref.eingabe;
        // The set is no trivial one: QSOs and points, multipliers where the kind has any,
        // and the repeat refused or stored marked.
        EXPECT_GT(z.qso, 0) << art;
        // (The listeners of kind 'q' score no points by its rules.)
        if (!(typ == 'q' && rec.SWLMode)) EXPECT_GT(z.punkte, 0) << art;
        // (The listeners of kind 'W' count districts, and no district letter is allowed
        // them: no QSO brings one.)
        if (rec.MultiSet.any() && !(typ == 'W' && rec.SWLMode)) EXPECT_GT(ref.multiGezaehlt, 0) << art;
        // (A category that checks no dupes stores the repeat as any other QSO.)
        const bool dupeRegel = rec.Callbegrenzung != 0 && rec.Callbegrenzung != 6;
        if (dupeRegel)
            EXPECT_TRUE(ref.gespeichert < kSatzGroesse || ref.markiert > 0)
                << art << ": the repeat neither refused nor marked";
        // Each band's row holds the QSOs and points stored on the band; a dupe holds no
        // points and no multiplier column: it brings nothing.
        if (OhneMultis(ref.bandEingabe) != ref.bandGespeichert)
            unterschiede[zeitFolge.name].push_back("the bands " + ref.bandEingabe + " against the stored QSOs " +
                                                   ref.bandGespeichert);
        for (const std::string& zeile : ref.zeilenEingabe)
            if (zeile.find(", dupe") != std::string::npos && zeile.find("points 0, dupe, columns [] []") == std::string::npos)
                unterschiede[zeitFolge.name].push_back("a dupe that brings something: " + zeile);
        // Every way, after the entry, opened again and recounted, claims the figures, band
        // rows and stored QSOs of the log typed in time order after its entry.
        auto vergleiche = [&](const std::string& lauf, const Ergebnis& e) {
            auto& u = unterschiede[lauf];
            const std::tuple<const char*, const Zahlen&, const std::string&, const std::vector<std::string>&> stufen[] = {
                {"after the entry", e.eingabe, e.bandEingabe, e.zeilenEingabe},
                {"opened again", e.wieder, e.bandWieder, e.zeilenWieder},
                {"recounted", e.gezaehlt, e.bandGezaehlt, e.zeilenGezaehlt}};
            for (const auto& [wann, zahlen, band, zeilen] : stufen) {
                const std::string w = wann;
                if (zahlen != z) u.push_back(w + " " + text(zahlen) + " against " + text(z));
                if (band != ref.bandEingabe) u.push_back(w + " the bands " + band + " against " + ref.bandEingabe);
                if (zeilen == ref.zeilenEingabe) continue;
                std::string t = w + " stored";
                for (const std::string& zeile : zeilen)
                    if (!std::binary_search(ref.zeilenEingabe.begin(), ref.zeilenEingabe.end(), zeile)) t += " [" + zeile + "]";
                t += " against";
                for (const std::string& zeile : ref.zeilenEingabe)
                    if (!std::binary_search(zeilen.begin(), zeilen.end(), zeile)) t += " [" + zeile + "]";
                u.push_back(t);
            }
        };
        vergleiche(zeitFolge.name, ref);
        std::map<std::string, std::vector<std::string>> refDateien;
        ASSERT_NO_FATAL_FAILURE(dateien(calls, "0", refDateien));
        // The claim of the files is the panel's: the points of the CSV file's QSOs, the
        // score on every cover sheet.
        ASSERT_NE(refDateien.find("CSV"), refDateien.end());
        if (csvPunkte != z.punkte)
            unterschiede[zeitFolge.name].push_back("the CSV file's points " + std::to_string(csvPunkte) +
                                                   " against the panel's " + std::to_string(z.punkte));
        for (const std::string& d : {"SUM", "TXT", "paper5"}) {
            const auto f = refDateien.find(d);
            if (f == refDateien.end()) continue;
            for (const std::string& zeile : f->second) {
                if (zeile.find("Claimed score:") == std::string::npos || typ == 'R') continue;
                const auto n = zvtest::zahlenIn(zeile);
                if (n.empty() || (n.back() != z.score && n.front() != z.score))
                    unterschiede[zeitFolge.name].push_back(d + ": " + zeile + " against the panel's score " +
                                                           std::to_string(z.score));
            }
        }

        // A category whose rules and whose log typed in time order are those of one tried
        // already behaves as that one in every order: the other orders are passed over.
        const TContestRec regeln = Regeln(rec);
        const bool schonVersucht = std::any_of(versucht.begin(), versucht.end(), [&](const Versucht& v) {
            return v.regeln == regeln && v.zeilen == ref.zeilenEingabe;
        });
        if (!schonVersucht) versucht.push_back({regeln, ref.zeilenEingabe});
        for (std::size_t n = 1; n < Laeufe().size() && !schonVersucht; ++n) {
            const Lauf& l = Laeufe()[n];
            SCOPED_TRACE(l.name);
            Ergebnis e;
            ASSERT_NO_FATAL_FAILURE(speichere(typ, kategorie, l, e));
            vergleiche(l.name, e);
            std::map<std::string, std::vector<std::string>> d;
            ASSERT_NO_FATAL_FAILURE(dateien(calls, std::to_string(n), d));
            for (const auto& [name, figuren] : refDateien) {
                if (d[name] == figuren) continue;
                std::string t = "the file " + name + ":";
                for (std::size_t i = 0; i < std::max(figuren.size(), d[name].size()); ++i) {
                    const std::string a = i < d[name].size() ? d[name][i] : "", b = i < figuren.size() ? figuren[i] : "";
                    if (a != b) t += " [" + a + "] against [" + b + "]";
                }
                unterschiede[l.name].push_back(t);
            }
        }

        // A known difference of the category is checked to be there still.
        const Bekannt* bekannt = BekannterUnterschied(typ, kategorie);
        bool irgendeiner = false;
        for (const auto& [lauf, u] : unterschiede)
            for (const std::string& t : u) {
                const bool istBekannt = bekannt != nullptr && t.find(bekannt->merkmal) != std::string::npos;
                irgendeiner = irgendeiner || istBekannt;
                if (!istBekannt) ADD_FAILURE() << art << ", " << lauf << ": " << t;
            }
        if (bekannt != nullptr)
            EXPECT_TRUE(irgendeiner) << art << ": no difference left; take it off the known differences ("
                                     << bekannt->fehler << ")";
    }
};

TEST_P(Reihenfolge, EveryOrderAndPathClaimsTheScoreOfTheLogTypedInTimeOrder) {
    const char typ = GetParam();
    for (std::uint8_t kategorie : Kategorien(typ)) pruefe(typ, kategorie);
}

INSTANTIATE_TEST_SUITE_P(AlleArten, Reihenfolge, testing::ValuesIn(kContestArten.begin(), kContestArten.end()),
                         [](const testing::TestParamInfo<char>& i) {
                             const char c = i.param;
                             if (static_cast<unsigned char>(c) < 32) return "Steuer" + std::to_string(static_cast<int>(c));
                             if (c == '!') return std::string("Ausruf");
                             if (c == '.') return std::string("Punkt");
                             if (std::isdigit(static_cast<unsigned char>(c)) != 0) return "Ziffer" + std::string(1, c);
                             return std::string(std::isupper(static_cast<unsigned char>(c)) != 0 ? "Gross" : "Klein") + c;
                         });

} // namespace
