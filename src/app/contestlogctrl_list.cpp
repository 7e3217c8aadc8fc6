// The log list of the log window: its header line and SQL field list, the texts of its
// columns, the rows of the string grid, the calculated columns of the SQL grid and the
// editing of the QSO under the cursor. Every routine that serves a list takes the list as
// a parameter, so the QSO list window uses the same routines on its own list.
#include "app/contestlogctrl.h"

#include "base/dates.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"
#include "contest/finalscore.h"
#include "reference/bands.h"

#include <algorithm>

namespace {

// The report (three characters), a blank, then the rest of an exchange text.
std::string trenneRapport(const std::string& s) {
    if (s.size() <= 3) return s + " ";
    return s.substr(0, 3) + " " + s.substr(3);
}

std::string ohneZeichen(std::string s, char c) {
    std::erase(s, c);
    return s;
}

std::string blankWennLeer(const std::string& s) { return s.empty() ? std::string(" ") : s; }

constexpr std::string_view kDatumBild = "yy-mm-dd";
constexpr std::string_view kZiffern = "0123456789";
// The characters of calls and exchanges as the list shows them (the row in upper case).
constexpr std::string_view kRufzeichen = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/";
// The longest sent and received exchange a QSO stores.
constexpr std::size_t kGesendetLaenge = 20;
constexpr std::size_t kEmpfangenLaenge = 24;

// The columns of the log list in the order of the header line, by what they show.
std::vector<std::string_view> spaltenFolge(const TContestRec& r) {
    std::vector<std::string_view> s = {"Nr", "Datum", "UTC", "Call", "Band", "Mode"};
    if (r.SWLMode) s.insert(s.end(), {"SWLGesendet", "Call2", "SWLGesendet2"});
    else s.insert(s.end(), {"RSTs", "RSTr"});
    if (!r.cMultiName.empty()) s.push_back("Multi1");
    if (!r.cmulti2name.empty()) s.push_back("Multi2");
    if (!r.cmulti3name.empty()) s.push_back("Multi3");
    s.insert(s.end(), {"Pkt", "sQr"});
    if (!r.SWLMode) s.insert(s.end(), {"Name", "QTH", "Freq"});
    return s;
}

} // namespace

std::string TContestLogCtrl::GetHeaderPrim(std::string& sFelder) const {
    const bool swl = ContestRec.SWLMode;
    std::vector<std::string> zellen;
    zellen.push_back(SprachText(TextUebersetzen("Nr") + " ", "No "));
    zellen.push_back(ToStrings::PadCut(SprachText(" " + TextUebersetzen("Datum") + "  ", "  Date    "), 10, true));
    zellen.push_back(ToStrings::Pad(" UTC", 5));
    zellen.push_back(" Call    ");
    zellen.push_back("Band ");
    zellen.push_back("Mode ");
    zellen.push_back(" RSTsent      ");
    if (swl) {
        zellen.push_back("Call2  ");
        zellen.push_back("RSTsent2 ");
    } else {
        zellen.push_back(" RSTrcvd      ");
    }
    for (const std::string* name : {&ContestRec.cMultiName, &ContestRec.cmulti2name, &ContestRec.cmulti3name})
        if (!name->empty()) zellen.push_back(ToStrings::Pad(*name, 6));
    zellen.push_back(TextUebersetzen("Pkt"));
    zellen.push_back("sQr");
    if (!swl) {
        zellen.push_back(ToStrings::Pad("Name", 10));
        zellen.push_back(ToStrings::Pad("QTH", 10));
        zellen.push_back("Freq.");
    }
    std::string kopf;
    for (std::size_t i = 0; i < zellen.size(); ++i) kopf += (i ? ";" : "") + zellen[i];
    sFelder = "UTC:ZeitS;" + TextUebersetzen("Datum") + ":DatumS;Mode.:Mode;";
    return kopf + std::string(200, ' ');
}

void TContestLogCtrl::BrowSetHeaderFooterPrim(ILogListe& browprim) const {
    std::string felder;
    const std::string kopf = GetHeaderPrim(felder);
    browprim.SetHeaderFooter(kopf, "", felder);
}

std::size_t TContestLogCtrl::AustauschLaenge(bool gesendet) const {
    // The report, then each part the contest exchanges (a sent part also by its default
    // text), "/" between the parts as the entry joins them: a locator of six characters,
    // any other part as long as its entry field takes; no more than the QSO stores.
    const TContestRec& r = ContestRec;
    const std::int32_t arten[] = {gesendet ? r.ZweitRSTs : (r.ZweitRSTr != 0 ? r.ZweitRSTr : r.ZweitRSTs),
                                  gesendet ? r.DrittRSTs : r.DrittRSTr, gesendet ? r.ViertRSTs : r.ViertRSTr};
    const bool vorgabe[] = {!r.sZweitRSTs.empty(), gesendet && !r.sDrittRSTs.empty(),
                            gesendet && !r.sViertRSTs.empty()};
    const bool genutzt[] = {arten[0] != 0 || vorgabe[0], arten[1] != 0 || vorgabe[1], arten[2] != 0 || vorgabe[2]};
    std::size_t n = 3;
    for (int teil = 2; teil <= 4; ++teil) {
        const auto k = static_cast<std::size_t>(teil - 2);
        if (!genutzt[k]) continue;
        const bool locator = arten[k] == 5 || arten[k] == 6;
        n += (teil > 2 ? 1 : 0) + (locator ? 6 : modell.feld(gesendet ? RSTsFeld(teil) : RSTrFeld(teil)).maxLen);
    }
    return std::min(n, gesendet ? kGesendetLaenge : kEmpfangenLaenge);
}

std::vector<std::string> TContestLogCtrl::LaengsteSpaltenWerte(int i, bool sqlRaster) const {
    const std::vector<std::string_view> spalten = spaltenFolge(ContestRec);
    if (i < 1 || static_cast<std::size_t>(i) > spalten.size()) return {};
    const std::string_view name = spalten[static_cast<std::size_t>(i) - 1];
    // A cell of the string grid after the first begins with the blank of the row's
    // separator; the SQL grid shows the same values without it, the date in another form.
    std::vector<std::string> r;
    auto jedes = [&r](const std::string& vor, std::size_t n, std::string_view zeichen, const std::string& nach = {}) {
        for (const char c : zeichen) r.push_back(vor + std::string(n, c) + nach);
    };
    auto nurZiffern = [](std::string s) {
        std::replace_if(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }, '8');
        return s;
    };
    if (name == "Nr") jedes({}, 6, kZiffern);
    else if (name == "Datum") {
        // The SQL grid shows the stored date text.
        if (sqlRaster) r.push_back(nurZiffern(ToDates::DateToDateString(150704, ToDates::DatumBildISO)));
        else r.push_back(" " + nurZiffern(ToDates::DateToDateString(150704, kDatumBild)));
    } else if (name == "UTC") r.push_back(" 88:88");
    else if (name == "Call") {
        // Any character of a call, as many as the call field takes; a band change's line
        // stands in this column too.
        jedes(" ", modell.feld(TFeld::eCall).maxLen, kRufzeichen);
        for (int b = ToBaender::MinIndex(); b <= ToBaender::MaxIndex(); ++b)
            r.push_back(" *** QSY " + Baender().Code2BandName(Baender().Index2BandCode(b), false) + " ***");
    } else if (name == "Band") {
        // Every band of the band table: a QSO may stand on a band the contest lacks.
        for (int b = ToBaender::MinIndex(); b <= ToBaender::MaxIndex(); ++b)
            r.push_back(" " + Baender().Code2BandName(Baender().Index2BandCode(b), false));
    } else if (name == "Mode") {
        for (const std::string& m : modell.listmode.items) r.push_back(" " + ToStrings::AnsiUpperCase(m));
    } else if (name == "RSTs" || name == "RSTr") {
        // The longest exchange of the contest, split after the report as the row splits it.
        const std::size_t n = AustauschLaenge(name == "RSTs");
        for (const char c : kRufzeichen) r.push_back(" " + trenneRapport(trenneRapport(std::string(n, c))));
    } else if (name == "SWLGesendet") jedes(" ", AustauschLaenge(false), kRufzeichen);
    else if (name == "SWLGesendet2") jedes(" ", AustauschLaenge(true), kRufzeichen);
    else if (name == "Call2") jedes(" ", decltype(TContLog::Call2)::capacity, kRufzeichen);
    else if (name == "Multi1" || name == "Multi2" || name == "Multi3") {
        const std::string& caption = name == "Multi1"   ? ContestRec.cMultiName
                                     : name == "Multi2" ? ContestRec.cmulti2name
                                                        : ContestRec.cmulti3name;
        // The third column holds a call, and so may a column of the Call2 kinds (a second
        // call shown whole); the SQL grid shows a caption that names a stored column (the
        // DOK of eight characters) from that column.
        const std::uint8_t nr = name == "Multi1" ? 1 : name == "Multi2" ? 2 : 3;
        const bool call2 = nr == 3 || TContLogAlle::CheckMultiNamen(16, nr, ContestRec) ||
                           TContLogAlle::CheckMultiNamen(19, nr, ContestRec);
        std::size_t n = call2 ? decltype(TContLog::Call2)::capacity : decltype(TContLog::CMulti)::capacity;
        if (caption == "DOK") n = std::max<std::size_t>(n, 8);
        jedes(" ", n, kRufzeichen);
    } else if (name == "Pkt") {
        // Every rule's points are clamped into the 16-bit field: 65535 at most, in tenths
        // for kind 'R'.
        const std::string hoechste = std::to_string(65535);
        if (GetContestTyp() == 'R') jedes(" ", hoechste.size() - 1, kZiffern, ",8");
        else jedes(" ", hoechste.size(), kZiffern);
    } else if (name == "sQr") {
        for (const char c : kRufzeichen) r.push_back(" " + std::string(1, c) + " " + std::string(1, c));
    } else if (name == "Name" || name == "QTH") {
        // Name and QTH share the 25 characters of one field, parted by ";".
        const std::size_t n = decltype(TContLog::Land)::capacity - (name == "Name" ? 1 : 0);
        jedes(" ", n, kRufzeichen);
    } else if (name == "Freq") jedes(" ", 6, kZiffern, ".888");
    return r;
}

std::string TContestLogCtrl::SpaltenText(const std::string& name, const TdbContest& table) const {
    const TContLog q = table.getRecQSO();
    const bool swl = ContestRec.SWLMode;
    const char typ = GetContestTyp();
    if (name == "RSTs") {
        const std::string s = TContestFkt::GetRSTs(q);
        return swl ? s : trenneRapport(s);
    }
    if (name == "RSTr") {
        const std::string s = TContestFkt::GetRSTr(q);
        if (swl) return s;
        const std::string t = trenneRapport(s);
        return typ == 'z' ? ohneZeichen(t, '/') : t;
    }
    if (name == "Band") return Baender().Code2BandName(q.Bandcode, false);
    if (name == "Pkt") {
        if (typ == 'R') return ZehntelText(q.Pkt, 2);
        return std::to_string(q.Pkt);
    }
    if (name == "Call2") return q.Call2.str();
    if (name == "Nr") return ToStrings::Str(q.wagNummer, 6);
    if (name == "sQr") {
        std::string s(1, q.qsls == '\0' ? ' ' : q.qsls);
        s += q.QSLr == '\0' ? std::string("  ") : std::string(" ") + q.QSLr;
        return s;
    }
    const std::string land = q.Land.str();
    const std::size_t semi = land.find(';');
    if (name == "Name") return semi == std::string::npos ? std::string() : land.substr(0, semi);
    if (name == "QTH") return semi == std::string::npos ? land : land.substr(semi + 1);
    // Five places before the point; a frequency with more (241 GHz) keeps all of them.
    if (name == "Freq") return FrequenzText(q.freq, 3, 5);
    if (name == "Multi1")
        return ContestRec.cMultiName.empty() ? std::string() : blankWennLeer(TContLogAlle::MultiSpalteText(q, 1, ContestRec));
    if (name == "Multi2")
        return ContestRec.cmulti2name.empty() ? std::string() : blankWennLeer(TContLogAlle::MultiSpalteText(q, 2, ContestRec));
    if (name == "Multi3")
        return ContestRec.cmulti3name.empty() ? std::string() : blankWennLeer(TContLogAlle::Spalte3Text(q, ContestRec, typ));
    return {};
}

void TContestLogCtrl::BrowBuildRowPrim(TLogZeile& RR, ILogListe& /*browPrim*/) const {
    const std::string sep = "; ";
    RR.Row.clear();
    if (!dbContestQSO) return;
    // One handle serves every row (opening a table object per row costs more than the row).
    if (!zeilenHandle_)
        zeilenHandle_ = std::make_unique<TdbContest>(enumContest::eContestQSO, dbContestQSO->GetLogNummer(),
                                                     dbContestQSO->getTreiberTyp());
    TdbContest& t = *zeilenHandle_;
    // A row deleted meanwhile stays empty.
    if (!t.reloadRef(RR.Ref)) return;
    const TContLog q = t.getRecQSO();
    const bool swl = ContestRec.SWLMode;

    const std::string datum =
        q.Datum <= 0 ? std::string(kDatumBild.size(), ' ') : std::string(ToDates::DateToDateString(q.Datum, kDatumBild));
    // Only "no time" blanks the cell; midnight shows as such.
    const std::string zeit = q.Zeit < 0 ? std::string(5, ' ') : std::string(ToDates::TimeToTimeString(q.Zeit, "hh:mm"));
    std::string gesendet = SpaltenText("RSTs", t);
    std::string empfangen = SpaltenText("RSTr", t);
    if (swl) {
        const std::string s = gesendet;
        gesendet = empfangen;
        empfangen = q.Call2.str() + sep + s;
    } else {
        gesendet = trenneRapport(gesendet);
        empfangen = trenneRapport(empfangen);
    }
    std::string multies;
    for (const char* m : {"Multi1", "Multi2", "Multi3"}) {
        const std::string s = SpaltenText(m, t);
        if (!s.empty()) multies += s + sep;
    }
    const std::string nr = q.ZuBand != '\0' ? std::string() : SpaltenText("Nr", t);

    // Outside a listener log the row shows in upper case, the band as the band table
    // writes it ("2 m").
    auto text = [swl](const std::string& t) { return swl ? t : ToStrings::AnsiUpperCase(t); };
    std::string row;
    if (q.ZuBand != '\0') {
        row = text(nr + sep + datum + sep + zeit + sep) + "*** QSY " + Baender().Code2BandName(q.ZuBand, false) + " ***";
        for (int i = 0; i < 7; ++i) row += sep;
    } else {
        row = text(nr + sep + datum + sep + zeit + sep + q.CALL.str() + sep) + SpaltenText("Band", t) +
              text(sep + q.Mode.str() + sep + gesendet + sep + empfangen + sep + multies + SpaltenText("Pkt", t) + sep +
                   SpaltenText("sQr", t));
    }
    if (!swl) row += text(sep + SpaltenText("Name", t) + sep + SpaltenText("QTH", t) + sep + SpaltenText("Freq", t));
    if (q.selektiert == 1) row.insert(row.begin(), '\x01');
    RR.Row = std::move(row);
}

void TContestLogCtrl::LogBrowOnCalcFieldsPrim(ILogListe& /*browprim*/, ILogDatenZeile& DataSet) {
    if (!dbContestQSO) return;
    if (!dbContestQSOBuildrow)
        dbContestQSOBuildrow = std::make_unique<TdbContest>(enumContest::eContestQSO, dbContestQSO->GetLogNummer(),
                                                            dbContestQSO->getTreiberTyp());
    TdbContest& t = *dbContestQSOBuildrow;
    // The handle stands on the grid's row; a row deleted meanwhile keeps its cells empty.
    if (!t.reloadRef(DataSet.Ref())) return;
    static const std::pair<const char*, const char*> kFelder[] = {
        {"Band", "Band"}, {"RSTsent", "RSTs"}, {"RSTrcvd", "RSTr"}, {"Pkt", "Pkt"}, {"sQr", "sQr"},
        {"Nr", "Nr"},     {"Name", "Name"},    {"QTH", "QTH"},      {"Freq.", "Freq"},
    };
    for (const auto& [feld, spalte] : kFelder) {
        // The number and points heads are named as the header names them.
        const std::string name = std::string_view(feld) == "Nr"    ? SprachText(TextUebersetzen("Nr"), "No")
                                 : std::string_view(feld) == "Pkt" ? TextUebersetzen(feld)
                                                                   : std::string(feld);
        if (DataSet.FeldVorhanden(name)) DataSet.SetzeWert(name, SpaltenText(spalte, t));
    }
    const std::pair<const std::string*, const char*> multies[] = {
        {&ContestRec.cMultiName, "Multi1"}, {&ContestRec.cmulti2name, "Multi2"}, {&ContestRec.cmulti3name, "Multi3"}};
    for (const auto& [caption, spalte] : multies)
        if (!caption->empty() && DataSet.FeldVorhanden(*caption) && DataSet.IstBerechnet(*caption))
            DataSet.SetzeWert(*caption, SpaltenText(spalte, t));
}

bool TContestLogCtrl::browAendernClick(ILogListe& brow) {
    if (!dbContestQSO) return false;
    std::int32_t ref = 0;
    if (!brow.iAktueller(ref)) return false;
    if (!dbContestQSO->FindByRef(ref)) {
        // Deleted meanwhile: nothing to edit, the list shows what is there.
        brow.SetAndUpdateBrowser(0);
        return false;
    }
    if (dbContestQSO->ZuBand() != '\0') return false;
    const TContLog vorher = dbContestQSO->getRecQSO();
    bool dosetze = false;
    const bool bestaetigt = view_.BearbeiteQSO(*this, dosetze);
    if (bestaetigt) {
        NeuMulties = TNeuMultiesArray{};
        std::int32_t ziel = ref;
        if (dosetze) {
            // Read back what the dialog stored, to find the QSO again after the rebuild.
            TContLog gespeichert = vorher;
            {
                TdbContest t(enumContest::eContestQSO, dbContestQSO->GetLogNummer(), dbContestQSO->getTreiberTyp());
                if (t.reloadRef(ref)) gespeichert = t.getRecQSO();
            }
            NeuNummerierung(true, true);
            BerechneAlleMultiesUndAnzQSO();
            ZaehleAktMulties(true);
            AktualisiereMultiesUndPunkteImEditor(false);
            ziel = findeWieder(gespeichert);
        }
        brow.SetAndUpdateBrowser(ziel);
    }
    dbContestQSO->Clear();
    LeereEingabe(0);
    return bestaetigt;
}

std::int32_t TContestLogCtrl::findeWieder(const TContLog& q) const {
    TdbContest t(enumContest::eContestQSO, dbContestQSO->GetLogNummer(), dbContestQSO->getTreiberTyp());
    for (bool ok = t.Erste(1, eDBLimitAll); ok; ok = t.Naechste(true, true)) {
        const TContLog r = t.getRecQSO();
        if (r.Datum == q.Datum && r.Zeit == q.Zeit && r.CALL.view() == q.CALL.view() && r.Bandcode == q.Bandcode &&
            r.Mode.view() == q.Mode.view())
            return r.Nummer;
    }
    return 0;
}
