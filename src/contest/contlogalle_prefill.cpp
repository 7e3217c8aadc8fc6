// The exchange prefill of the contest-log rules object: when the call of a new QSO is
// known, the values the contest exchanges and the program can know in advance go into
// the received exchange of the QSO being entered. They come from the user's call book
// (asked first), the suite's call data, the prefix table or a member list of the contest
// folder; a source without an entry or with an empty value leaves the next one to
// answer. Each field of the exchange has a value kind (TContestRec ZweitRSTr, DrittRSTr,
// ViertRSTr, see contestrec.h); a value goes into every field of its kind.
#include "contest/contlogalle.h"

#include "base/strings.h"
#include "contest/catalogue.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "contest/rulehelpers.h"
#include "reference/callbook.h"
#include "reference/callsign.h"
#include "reference/prefixtable.h"

#include <cctype>
#include <functional>
#include <memory>

namespace {

// Value kinds of the exchange fields the prefill fills.
constexpr std::int32_t kArtDOK = 4;
constexpr std::int32_t kArtLoc4 = 5;
constexpr std::int32_t kArtLoc6 = 6;
constexpr std::int32_t kArtGebiet = 8;
constexpr std::int32_t kArtMitglied = 16;
constexpr std::int32_t kArtLDK = 17;
constexpr std::int32_t kArtDistrikt = 18;
constexpr std::int32_t kArtClub = 19;
constexpr std::int32_t kArtName = 20;
constexpr std::int32_t kArtFrei = 99;

// Values from a call book, the prefix table or a member list are cut to this length
// (the locator excepted); Call2 and Land hold at most their field width.
constexpr std::size_t kWertLaenge = 8;
constexpr std::size_t kCall2Laenge = 12;
constexpr std::size_t kLandLaenge = 25;

using regelhilfe::Anfang;

// The user's call book and the suite's call data, each looked up once for the base call.
struct TCallQuellen {
    TdbCall& cb;
    TdbCall& hg;
    bool cbDa = false;
    bool hgDa = false;

    TCallQuellen(TdbCall& callbuch, TdbCall& calldaten, const std::string& basisCall) : cb(callbuch), hg(calldaten) {
        cbDa = cb.FindeCall(basisCall);
        hgDa = hg.FindeCall(basisCall);
    }
    // The value of the call book, else that of the call data; empty when neither has one.
    std::string wert(const std::function<std::string(const TdbCall&)>& feld) const {
        std::string s = cbDa ? feld(cb) : std::string();
        if (s.empty() && hgDa) s = feld(hg);
        return s;
    }
};

// The field kinds of the received exchange.
struct TFeldArten {
    std::int32_t f2, f3, f4;
    bool eines(std::int32_t a) const { return f2 == a || f3 == a || f4 == a; }
    bool zweiOderDrei(std::int32_t a) const { return f2 == a || f3 == a; }
};

// A member number of the call book in the form the Naval exchange takes: a number that
// begins with a digit gets "MF" in front; "MF" and "MF0" alone mean no number.
std::string MFNummer(const std::string& roh) {
    std::string s = Anfang(roh, kWertLaenge);
    if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0]))) s = Anfang("MF" + s, kWertLaenge);
    if (s == "MF" || s == "MF0") s.clear();
    return s;
}

// The lists whose placeholder "OP" (no member number) counts as no value.
bool istOPListe(std::string_view name) { return name == "qcwa.csv" || name == "hsc.csv" || name == "ibfd.csv"; }

} // namespace

TdbCall& TContLogAlle::prefillCallbuch() {
    if (!callbuch_) callbuch_ = std::make_unique<TdbCall>(eCallCB, eTreiberSQLite, eDBFlushNein);
    return *callbuch_;
}

TdbCall& TContLogAlle::prefillCalldaten() {
    if (!calldaten_) calldaten_ = std::make_unique<TdbCall>(eCallHG, eTreiberSQLite, eDBFlushNein);
    return *calldaten_;
}

TdbPrefix& TContLogAlle::prefillPrefixe() {
    if (!prefixe_) prefixe_ = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    return *prefixe_;
}

void TContLogAlle::TrageDOKEin(const TContestRec& ContestRec, const TContestKopfZugriff& dbContestKopf,
                               TdbContest& dbContestQSO, std::string& aLoc, std::string_view manuellloc) {
    const char typ = dbContestKopf.getRecKopf().typ;
    const TFeldArten arten{ContestRec.ZweitRSTr, ContestRec.DrittRSTr, ContestRec.ViertRSTr};
    const std::string call = dbContestQSO.getRecQSO().CALL.str();
    const std::string basisCall = Prefixe().CallAusCall(call);

    // Writes one value into every exchange field of its kind (in kind 'W' always into
    // field 2) and, with kopie, into Call2, on which member numbers count as multipliers;
    // not in a listener log, whose Call2 holds the second call.
    auto schreibe = [&](const std::string& wert, std::int32_t art, bool kopie) {
        TContLog q = dbContestQSO.getRecQSO();
        std::string s1, s2, s3, s4;
        ZerlegeRST(TContestFkt::GetRSTr(q), s1, s2, s3, s4);
        if (typ == 'W' || arten.f2 == art) s2 = wert;
        if (arten.f3 == art) s3 = wert;
        if (arten.f4 == art) s4 = wert;
        TContestFkt::SetRSTr(ErstelleRST(s1, s2, s3, s4), q);
        if (kopie && !ContestRec.SWLMode) q.Call2 = Anfang(wert, kCall2Laenge);
        dbContestQSO.setRec(q);
    };
    auto schreibeWennDa = [&](const std::string& wert, std::int32_t art, bool kopie) {
        if (!wert.empty()) schreibe(wert, art, kopie);
    };
    // The value column of the line of the call in a member list; empty when the call is
    // not listed.
    auto listenWert = [&](std::string_view name, int spalte, std::uint8_t nr) -> std::string {
        const int i = FindeInMitgliederliste(name, call, nr);
        if (i < 0) return {};
        std::string s = Anfang(Mitgliederliste(name, nr)->feld(static_cast<std::size_t>(i), spalte), kWertLaenge);
        if (istOPListe(name) && s.find("OP") != std::string::npos) s.clear();
        return s;
    };

    aLoc.clear();
    const TCallQuellen quellen(prefillCallbuch(), prefillCalldaten(), basisCall);

    // DOK of a German station.
    std::string dok;
    if (IstDLCall(call, dbContestKopf) && (arten.eines(kArtDOK) || arten.eines(kArtDistrikt) || typ == 'W')) {
        dok = Anfang(quellen.wert([](const TdbCall& c) { return c.DOK(); }), kWertLaenge);
        if ((typ == '!' || typ == 'z') && !DOKokalle(dok, dbContestKopf)) dok.clear();
        schreibeWennDa(dok, kArtDOK, false);
    }

    // Locator, unless the user typed one.
    if (manuellloc.empty()) {
        aLoc = quellen.wert([](const TdbCall& c) { return c.Loc(); });
        if (arten.eines(kArtLoc4) || arten.eines(kArtLoc6)) {
            schreibeWennDa(aLoc, kArtLoc6, false);
            schreibeWennDa(Anfang(aLoc, 4), kArtLoc4, false);
        }
    }

    // Area (Holyland square): the call book's DOK field when it knows the call.
    if (arten.zweiOderDrei(kArtGebiet))
        schreibeWennDa(quellen.cbDa ? Anfang(quellen.cb.DOK(), kWertLaenge) : dok, kArtGebiet, false);

    if (arten.zweiOderDrei(kArtLDK))
        schreibeWennDa(Anfang(quellen.wert([](const TdbCall& c) { return c.LDK(); }), kWertLaenge), kArtLDK, false);

    if (arten.zweiOderDrei(kArtName))
        schreibeWennDa(Anfang(quellen.wert([](const TdbCall& c) { return c.Name(); }), kWertLaenge), kArtName, false);

    // Club numbers of the call book: DIG, AGCW.
    if (arten.f2 == kArtMitglied && typ == '7')
        schreibeWennDa(Anfang(quellen.wert([](const TdbCall& c) { return c.DIG(); }), kWertLaenge), kArtMitglied, true);
    if (typ == 'f' && (arten.f2 == kArtMitglied || arten.f3 == kArtMitglied))
        schreibeWennDa(Anfang(quellen.wert([](const TdbCall& c) { return c.AGCW(); }), kWertLaenge), kArtMitglied, true);

    // Naval: the MF number of the call book, else of the call data.
    if (arten.f2 == kArtClub && typ == 'i') {
        std::string mf = quellen.cbDa ? MFNummer(quellen.cb.MF()) : std::string();
        if (mf.empty() && quellen.hgDa) mf = MFNummer(quellen.hg.MF());
        schreibeWennDa(mf, kArtClub, true);
    }

    // Zones of the entity: ITU zone in the IARU contest, CQ zone in the CQ WW contest.
    const bool ituZone = arten.f2 == kArtClub && typ == kTypC7;
    const bool cqZone = arten.f2 == kArtMitglied && typ == kTypC2;
    if (ituZone || cqZone) {
        TdbPrefix& prefix = prefillPrefixe();
        if (prefix.FindePrefixHeute(call, false, nullptr, nullptr, true) == 0)
            schreibeWennDa(Anfang(ituZone ? prefix.ITU() : prefix.WAZ(), kWertLaenge), ituZone ? kArtClub : kArtMitglied,
                           true);
    }

    if (arten.f2 == kArtClub && typ == 'k') schreibeWennDa(listenWert("qcwa.csv", 3, 1), kArtClub, true);

    // HSC: a call missing from the list is no member ("NM").
    if (arten.f2 == kArtFrei && typ == '6') {
        std::string hsc = listenWert("hsc.csv", 2, 1);
        schreibe(hsc.empty() ? "NM" : hsc, kArtFrei, false);
    }

    if (typ == 'v') {
        if (arten.f2 == kArtClub) schreibeWennDa(listenWert("mrr.csv", 2, 1), kArtClub, false);
        if (arten.f3 == kArtFrei) schreibeWennDa(listenWert("mrr-rig.csv", 2, 2), kArtFrei, false);
    }

    // Naval list: the number in column 1 of the line that holds the call in column 2.
    if (arten.f2 == kArtClub && typ == 'i') {
        const std::string nr = listenWert("naval.csv", 1, 1);
        if (!nr.empty()) schreibe(Anfang("MF" + nr, kWertLaenge), kArtClub, false);
    }

    // DSW: the member number, and the member's name in front of the country text.
    if (arten.f2 == kArtClub && typ == 'p') {
        schreibeWennDa(listenWert("dsw.csv", 3, 1), kArtClub, false);
        const std::string name = listenWert("dsw.csv", 2, 1);
        if (!name.empty()) {
            TContLog q = dbContestQSO.getRecQSO();
            const std::string land = q.Land.str();
            const std::size_t p = land.find(';');
            q.Land = Anfang(name + (p == std::string::npos ? std::string() : land.substr(p)), kLandLaenge);
            dbContestQSO.setRec(q);
        }
    }

    if (arten.f2 == kArtMitglied && typ == 'n') schreibeWennDa(listenWert("ibfd.csv", 3, 1), kArtMitglied, true);
}

void TContLogAlle::GetNameQTH(std::string_view Call, std::string& Name, std::string& QTH) {
    constexpr std::size_t kKapazitaet = 255;
    Name.clear();
    QTH.clear();
    const std::string basisCall = Prefixe().CallAusCall(std::string(Call));
    TdbCall& cb = prefillCallbuch();
    if (cb.FindeCall(basisCall)) {
        Name = Anfang(cb.Name(), kKapazitaet);
        QTH = Anfang(cb.QTH(), kKapazitaet);
    }
    if (!Name.empty()) return;
    TdbCall& hg = prefillCalldaten();
    if (hg.FindeCall(basisCall)) {
        Name = Anfang(hg.Name(), kKapazitaet);
        QTH = Anfang(hg.QTH(), kKapazitaet);
    }
}
