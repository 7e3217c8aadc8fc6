/*
 * Gives access to the QSO tables of a project: it finds rows by key, reads and writes single
 * fields, and moves the project's QSO counts along with the rows. The base part keeps two copies
 * of the current record, one as read and one being edited; reload_ fills them from the driver,
 * field writes change the record in memory, and Add or Change sends it to the table. The searches
 * translate a key kind into the key number of the project's layout, where 0 means no such key. The
 * old store wants fixed-width sort strings as keys, SQLite wants parts joined by a separator.
 */
#include "logbook/qso.h"

#include "base/dates.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "logbook/fieldcodec.h"
#include "logbook/fieldformat.h"
#include "logbook/matchqso.h"
#include "reference/bands.h"
#include "reference/callbook.h"
#include "reference/callsign.h"
#include "reference/locator.h"
#include "platform/cp1252.h"
#include "platform/sqlite_db.h"
#include "store/setups.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool istGepacktArt(enumQSO t) {
    return t == eQSOLVO3 || t == eQSOQVO3 || t == eQSOLVo3_2 || t == eQSOLDXAW || t == eQSOLUndo;
}

std::string upper(const std::string& s) { return ToStrings::FastUpperCase(s); }

// "dd.mm.yyyy" -> "yyyymmdd".
std::string jjjjmmtt(const std::string& d) {
    // "21.01.2018" becomes "20180121". Only the length is tested, so the text must already be in
    // German day order; a shorter text gives an empty key part.
    if (d.size() < 10) return {};
    return d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2);
}

// The list kind is passed by reference: for a temporary project it is switched to eLbQSO, and the
// caller sees the change. The program name then decides between the older record and the packed
// one. Kinds not named in the switch count as QSO lists.
enumQSO tabellenArt(TdbProject* p, enumLbWas& was) {
    if (p && p->GetTyp() == eProjectProjectTemp) was = eLbQSO;
    const bool alt = p && p->LogbuchProgramm() == kLogbuchprogrammAlt;
    switch (was) {
    case eLbLog:
    case eLbExpLog:
    case eLbLog2:
    case eLbQsoEing:
    case eLbLabelLog: return alt ? eQSOLK2000 : eQSOLVO3;
    case eLbDXAW: return eQSOLDXAW;
    case eLbUndo: return eQSOLUndo;
    default: return alt ? eQSOQK2000 : eQSOQVO3;
    }
}

// Only a rough way back from tabellenArt, since several list kinds share one table kind:
// eLbLabelLog and eLbLog can both lead to eQSOLVO3, which gives eLbLog here.
enumLbWas listenArt(enumQSO t) {
    switch (t) {
    case eQSOQVO3:
    case eQSOQK2000: return eLbQSO;
    case eQSOLDXAW: return eLbDXAW;
    case eQSOLUndo: return eLbUndo;
    default: return eLbLog;
    }
}

int feldCode(enumSchluessel e) {
    // Indexed by the enum value without a bounds check, so order and length must follow
    // enumSchluessel. A 0 stands for a key that has no field code of its own.
    static const int codes[] = {0, 1, 2, 7, 3, 11, 8, 6, 9, 4, 5, 10, 0, 0, 38, 69, 21, 60, 61, 62, 63, 64, 65, 75, 76, 77, 78, 83};
    return codes[e];
}

} // namespace

// ---- TdbQSOBase ------------------------------------------------------------------------------

TdbQSOBase::TdbQSOBase(TdbProject* p, enumQSO typ, const std::string& DName, enumTreiberTyp treiberTyp, bool keinTest)
    : TdbBase(treiberTyp), Typ(typ), keintest(keinTest), dbProject(p) {
    iRecVo3 = std::make_unique<TLogbuchVl>();
    neuRecVo3 = std::make_unique<TLogbuchVl>();
    iRecK2000 = std::make_unique<TLogBuchK2000>();
    neuRecK2000 = std::make_unique<TLogBuchK2000>();
    iRecQSLviaVo2 = std::make_unique<TQSLvia>();
    neuRecQSLviaVo2 = std::make_unique<TQSLvia>();
    iRecLognotiz = std::make_unique<TLogNotiz>();
    neuRecLognotiz = std::make_unique<TLogNotiz>();
    // The table may not be open yet, which is no error here, so the message is switched off for
    // this first question. mitopendb notes whether this object opened the table; the destructor
    // closes it only in that case.
    ohnegetDBMeldung = true;
    if (!getDB()) mitopendb = DatQSO().Open(dbProject, {Typ}, TreiberLocal, DName, TreiberTyp, !keintest);
    ohnegetDBMeldung = false;
}

TdbQSOBase::~TdbQSOBase() {
    if (mitopendb) DatQSO().Close(dbProject, {Typ}, false, TreiberLocal, TreiberTyp, !keintest);
}

TdbTreiber* TdbQSOBase::getDB() {
    // The driver is asked for anew on each call instead of being kept, so a table closed and
    // reopened by fremdKey is picked up. The locked driver serves eQSOLVO3 only.
    if (LockedDrv && Typ == eQSOLVO3) return LockedDrv;
    return DatQSO().getDB(dbProject, Typ, TreiberTyp, TreiberLocal, !keintest, !ohnegetDBMeldung);
}

bool TdbQSOBase::gepackt() const { return istGepacktArt(Typ) || Typ == eQSOLB6; }

void* TdbQSOBase::iRec() {
    // eQSOImportK98 has no buffer and gives a null pointer, so code that copies or clears through
    // this pointer has to rule that kind out first, as reload_, Change, Add and Clear do.
    switch (Typ) {
    case eQSOLK2000:
    case eQSOQK2000: return iRecK2000.get();
    case eQSOQSLviaVo2: return iRecQSLviaVo2.get();
    case eQSOLogNotiz: return iRecLognotiz.get();
    case eQSOImportK98: return nullptr;
    default: return iRecVo3.get();
    }
}

void* TdbQSOBase::neuRec() {
    switch (Typ) {
    case eQSOLK2000:
    case eQSOQK2000: return neuRecK2000.get();
    case eQSOQSLviaVo2: return neuRecQSLviaVo2.get();
    case eQSOLogNotiz: return neuRecLognotiz.get();
    case eQSOImportK98: return nullptr;
    default: return neuRecVo3.get();
    }
}

// Packed records are written only as far as they are filled: an LBLaenge of 100 gives 123, and one
// of -5 counts as 0 and gives 23. The other kinds return 0 here.
int TdbQSOBase::satzLaenge() const {
    // A stored length outside the block is written clamped.
    if (gepackt()) return std::clamp<std::int32_t>(neuRecVo3->LBLaenge, 0, kLBGroesse) + 23;
    return 0;
}

void TdbQSOBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) {
    if (!updateNeuRec && !updateIRec) return;
    if (Typ == eQSOImportK98 || Typ == eQSOLB6) return;
    TdbTreiber* db = getDB();
    if (!db) return;
    const auto n = static_cast<std::size_t>(QSOSatzGroesse(Typ));
    // A work buffer smaller than the record type is refused, because the copies below would read
    // past its end.
    if (db->SqLiteTreiber && db->SqLiteTreiber->WorkBuffer.size() < n) return;
    const void* p = getPRec(erzwingen);
    if (!p) return;
    // The row number is taken together with the record, because Change later hands it to
    // ChangeZeile along with the two copies.
    refNr_ = db->trGetWorkRefNr();
    if (updateIRec) std::memcpy(iRec(), p, n);
    if (updateNeuRec) std::memcpy(neuRec(), p, n);
}

// The key is built from the copy as read, not from the edited one, so a call or date changed in
// the edited copy does not alter it. The old store gets sort strings, SQLite the plain numbers;
// packed kinds need only their record number.
std::string TdbQSOBase::getHauptKeyStr() {
    const bool isam = TreiberTyp == eTreiberIsam;
    const std::string t = sqlTrenner();
    auto datum = [&](std::int32_t d) { return isam ? ToDates::DateToSortString(d, true) : std::to_string(d); };
    auto call = [&](const std::string& c) { return isam ? ToStrings::PadCut(c, 14, true) : c; };
    switch (Typ) {
    case eQSOLK2000:
    case eQSOQK2000:
        return call(Prefixe().CallAusCall(iRecK2000->ksCall.str())) + t + datum(iRecK2000->ksDatum) + t +
               (isam ? ToDates::TimeToSortString(iRecK2000->ksUTCf, true) : std::to_string(iRecK2000->ksUTCf));
    case eQSOQSLviaVo2:
        return call(iRecQSLviaVo2->qvCall.str()) + t + datum(iRecQSLviaVo2->qvDatum) + t +
               (isam ? ToDates::TimeToSortString(iRecQSLviaVo2->qvZeit, true) : std::to_string(iRecQSLviaVo2->qvZeit));
    case eQSOLogNotiz:
        return ToStrings::int2link(iRecLognotiz->lnLogB, isam) + t + call(iRecLognotiz->lnCall.str()) + t +
               datum(iRecLognotiz->lnDate) + t +
               (isam ? ToDates::TimeToSortString(iRecLognotiz->lnTime, true) : std::to_string(iRecLognotiz->lnTime));
    case eQSOImportK98: return {};
    default: return ToStrings::link2KeyStr(iRecVo3->autore, isam);
    }
}

void TdbQSOBase::LockDB(bool) {
    // Locking applies only to the old store. Once driver and record are held, Add, Change and
    // Clear work on the driver's own record instead of the buffers, so edits have to go through
    // the pointer GetDBRec returns.
    if (TreiberTyp != eTreiberIsam) return;
    LockedDrv = getDB();
    LockedRec = DatQSO().getRecLogbuchVl(dbProject, eLbLog, TreiberTyp, TreiberLocal);
}

TLogbuchVl* TdbQSOBase::GetDBRec() {
    if (TreiberTyp != eTreiberIsam) return neuRecVo3.get();
    if (LockedRec) return LockedRec;
    if (Typ != eQSOLVO3) return nullptr;
    TdbTreiber* db = getDB();
    return db ? static_cast<TLogbuchVl*>(db->trGetPRec(false)) : nullptr;
}

int TdbQSOBase::gesperrteLaenge() const { return std::clamp<std::int32_t>(LockedRec->LBLaenge, 0, kLBGroesse) + 23; }

bool TdbQSOBase::Change(enumDBChangeTyp Fast) {
    if (LockedDrv && LockedRec) return LockedDrv->trChange(Fast, gesperrteLaenge());
    if (Typ == eQSOImportK98 || Typ == eQSOLB6) return false;
    return ChangeZeile(Fast, refNr_, iRec(), neuRec(), static_cast<std::size_t>(QSOSatzGroesse(Typ)), satzLaenge());
}

bool TdbQSOBase::Add(enumDBAddTyp Fast) {
    if (LockedDrv && LockedRec) return LockedDrv->trAdd(Fast, gesperrteLaenge());
    ClearPrim();
    TdbTreiber* db = getDB();
    if (!db || Typ == eQSOImportK98 || Typ == eQSOLB6) return false;
    const auto n = static_cast<std::size_t>(QSOSatzGroesse(Typ));
    if (!AddZeile(Fast, neuRec(), n, satzLaenge(), refNr_)) return false;
    if (gepackt()) {
        // A QSO list keeps the logbook's numbers: only a table numbering its rows
        // itself gives the record the new row's number.
        if (db->SqLiteTreiber) {
            if (!db->SqLiteTreiber->getAutoKey().empty()) neuRecVo3->autore = std::abs(refNr_);
        }
        else neuRecVo3->autore = static_cast<const TLogbuchVl*>(getPRec(false))->autore;
    }
    // After a successful insert the edited copy also becomes the copy as read. This has to follow
    // the assignment of autore, or the two would differ in the record number.
    std::memcpy(iRec(), neuRec(), n);
    return true;
}

void TdbQSOBase::Clear() {
    if (LockedDrv) {
        LockedDrv->trClear();
        return;
    }
    ClearPrim();
    refNr_ = -1;
    if (Typ == eQSOImportK98) return;
    if (Typ == eQSOLB6) {
        std::memset(static_cast<void*>(iRecVo3.get()), 0, sizeof(TLogbuchVl));
        std::memset(static_cast<void*>(neuRecVo3.get()), 0, sizeof(TLogbuchVl));
        return;
    }
    const auto n = static_cast<std::size_t>(QSOSatzGroesse(Typ));
    std::memset(iRec(), 0, n);
    std::memset(neuRec(), 0, n);
}

void TdbQSOBase::setRec(const TLogbuchVl& r) {
    // r may be the locked record itself, as GetDBRec returns it; the address test spares the copy
    // onto itself.
    if (LockedRec && LockedRec != &r) *LockedRec = r;
    *neuRecVo3 = r;
    *iRecVo3 = r;
}

void TdbQSOBase::setRec(const TLogBuchK2000& r) {
    *neuRecK2000 = r;
    *iRecK2000 = r;
}

char TdbQSOBase::Abgleich() const { return istGepacktArt(Typ) ? neuRecVo3->abgleich : '\0'; }
void TdbQSOBase::setAbgleich(char c) {
    if (istGepacktArt(Typ)) neuRecVo3->abgleich = c;
}

std::string TdbQSOBase::getLogNotiz() const {
    if (Typ != eQSOLogNotiz) return {};
    // The note may fill its field without a closing zero, so the field size is a third stop beside
    // the zero byte and character 26, the old DOS end-of-text mark.
    const char* t = neuRecLognotiz->lnNote;
    std::size_t n = 0;
    while (n < sizeof(neuRecLognotiz->lnNote) && t[n] != '\0' && t[n] != 26) ++n;
    return std::string(t, n);
}

std::string TdbQSOBase::getQSOK2000(int position, const std::string& format, bool& IstDatum, std::int32_t& IstDatumWert) {
    IstDatum = false;
    const TLogBuchK2000& k = *neuRecK2000;
    if (position <= 0 || position > 53) return {};
    auto fmt = [&](const std::string& s) { return FormatAnwenden(s, format); };
    auto zeit = [&](std::int32_t t) { return ToDates::TimeToTimeString(t, format.empty() ? "hh:mm" : format); };
    auto freq = [&](const Real48& r) {
        // A value of 0 or less gives blanks as wide as the default picture: with 3 decimals that
        // picture is "#####,###", so 6 + 3 = 9 blanks.
        const double v = Real48ZuDouble(r);
        const int n = Setups().getWeitere()->AnzNachkomma;
        if (v <= 0) return std::string(static_cast<std::size_t>(6 + n), ' ');
        if (format == "BAND") return Baender().Freq2BandName(v, eBandnameNormal);
        std::string bild = format.empty() ? "#####," + ToStrings::PadCut(std::string(9, '#'), n, true) : format;
        if (!format.empty()) std::replace(bild.begin(), bild.end(), '9', '#');
        if (bild.find_first_of(",.") != std::string::npos) return ToStrings::trim(ToStrings::_Formansi(bild, v));
        return ToStrings::trim(ToStrings::_Formansi(bild, static_cast<double>(std::lround(v))));
    };
    switch (position) {
    case 1: return fmt(k.ksCall.str());
    case 2: {
        IstDatum = true;
        IstDatumWert = k.ksDatum;
        std::string bild = format.empty() ? "yyyy-mm-dd" : format.substr(0, 40);
        return ToDates::DateToDateString(k.ksDatum, bild);
    }
    case 3: return zeit(k.ksUTCf);
    case 4: return freq(k.ksFreq1_r48);
    case 5: return fmt(k.ksMode.str());
    case 6: return fmt(k.ksRSTs.str());
    case 7: return fmt(k.ksRSTr.str());
    case 8: return fmt(k.ksName.str());
    case 9: {
        std::string via;
        LogbuchQSLvia(k.ksCall.str(), ToDates::DateToDateString(k.ksDatum, "dd.mm.yyyy"),
                      ToDates::TimeToTimeString(k.ksUTCf, "hh:mm:ss"), via, true);
        return fmt(via);
    }
    case 10: return fmt(k.ksRemarks.str());
    case 11: {
        const std::string s = zeit(k.ksUTCt);
        // An end time of midnight is shown empty unless NullZeit is set. The test is on the
        // finished text, so a format that writes midnight in another way passes unchanged.
        return !Setups().getWeitere()->NullZeit && s == "00:00" ? std::string() : s;
    }
    case 12: return freq(k.ksFreq2_r48);
    case 13: return fmt(k.ksSat.str());
    case 14: return fmt(k.ksMyPwr.str());
    case 15: return fmt(k.ksLOC.str());
    case 16: return fmt(k.ksMyAnt.str());
    case 17: return fmt(k.ksMyTRX.str());
    case 18: return fmt(k.ksDOK8.str());
    case 19: return fmt(k.ksSpecial.str());
    case 20: return fmt(k.ksEigLoc.str());
    case 21: return fmt(k.ksQTH.str());
    case 22: return std::string(1, k.ksQSL_r);
    case 23: return std::string(1, k.ksQSL_w);
    case 24: return k.ksDXCC.str();
    case 26: return fmt(k.ksState.str());
    case 27: return fmt(k.ksIOTANr.str());
    case 28: return fmt(k._amRSTWKD.str());
    case 29: return fmt(k.ksWAZ.str());
    case 30: return fmt(k.ksITU.str());
    case 31: return fmt(k.ksContinent.str());
    case 32: return fmt(k.ksWAE.str());
    // These columns come from the callbook, and the array order is the column order: 33 gives
    // AGCW, 38 gives M1, 43 gives M6. Each call makes a look-up of its own.
    case 33: case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 41: case 42: case 43: {
        TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
        if (!cb.FindeCall(Prefixe().CallAusCall(k.ksCall.str()))) return {};
        static const CallFeld felder[] = {CallFeld::AGCW, CallFeld::DIG, CallFeld::ExCall, CallFeld::MF, CallFeld::CallBem,
                                          CallFeld::M1,   CallFeld::M2,  CallFeld::M3,     CallFeld::M4, CallFeld::M5,
                                          CallFeld::M6};
        return fmt(cb.Feld(felder[position - 33]));
    }
    case 45:
    case 49: {
        TdbCall cn(eCallCBNotiz, eTreiberSQLite, eDBFlushNein);
        const std::string notiz = cn.FindeCall(Prefixe().CallAusCall(k.ksCall.str())) ? cn.Notiz() : std::string();
        if (position == 45) return notiz;
        return notiz.empty() ? std::string() : std::string("C");
    }
    case 46: return fmt(k.lcZus.str());
    case 47: return Baender().Freq2BandName(Real48ZuDouble(k.ksFreq1_r48), eBandnameNormal);
    case 50: return k.ksLocPref.str();
    case 51: return std::string(1, static_cast<char>(k.selektiert));
    case 52: return std::string(1, k.ksFestDXCC);
    case 53: return k.ksCountyKZ.str();
    default: return {};
    }
}

// ---- QSL managers --------------------------------------------------------------------------

bool LogbuchQSLvia(const std::string& call, const std::string& datum, const std::string& zeit, std::string& ergebnis,
                   bool mitCallbuch) {
    ergebnis.clear();
    {
        TdbQSO q(Projecte().getAktProject(), eQSOQSLviaVo2, eDBFlushNein, "", eTreiberSQLite, false);
        // The manager table is keyed by call, day number and seconds: it is asked with
        // its own key (the call-date-time search of the logbooks does not serve it).
        const int tag = ToDates::DateStringToDate(datum, "yyyy-mm-dd");
        const int sek = ToDates::TimeStringToTime(zeit, zeit.size() == 5 ? "hh:mm" : "hh:mm:ss");
        // A row found ends the search even if its manager text is empty; the callbook is asked
        // only when there is no row. From the callbook an empty text counts as not found.
        if (q.getDB() && q.Finde(call + "||" + std::to_string(tag) + "||" + std::to_string(sek), 1, true, eDBLimit1)) {
            ergebnis = q.getRecQSLviaVo2().qvQSL_via.str();
            return true;
        }
    }
    if (!mitCallbuch) return false;
    TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
    if (!cb.FindeCall(Prefixe().CallAusCall(call))) return false;
    ergebnis = cb.QSLvia();
    return !ergebnis.empty();
}

// ---- TdbQSO ----------------------------------------------------------------------------------

TdbQSO::TdbQSO(TdbProject* p, enumQSO aTyp, enumDBFlushMode flush_, const std::string& DName, enumTreiberTyp treiberTyp,
               bool keinTest)
    : TdbQSOBase(p, aTyp, DName, treiberTyp, keinTest), flush(flush_), eLbWas_(listenArt(aTyp)) {
    if (aTyp == eQSOLVo3_2) {
        eProj = eProjectProject;
        eLbWas_ = eLbLog;
    }
}

namespace {
enumQSO artFuer(TdbProject* p, enumLbWas& was) { return tabellenArt(p, was); }
} // namespace

TdbQSO::TdbQSO(TdbProject* p, enumLbWas was, enumDBFlushMode flush_, const std::string& DName, enumTreiberTyp treiberTyp,
               bool keinTest)
    : TdbQSO(p, artFuer(p, was), flush_, DName, treiberTyp, keinTest) {
    // The delegated constructor can only derive a list kind from the table kind, which turns
    // eLbLabelLog into eLbLog. The kind asked for is put back here, because key choice, field
    // access and counts depend on it.
    eLbWas_ = (p && p->GetTyp() == eProjectProjectTemp) ? eLbQSO : was;
}

bool TdbQSO::istLogArt() const {
    switch (eLbWas_) {
    case eLbLog:
    case eLbExpLog:
    case eLbLog2:
    case eLbQsoEing:
    case eLbLabelLog: return true;
    default: return false;
    }
}

// Defined by exclusion, so a new member of enumLbWas counts as a QSO list until it is named here
// or in istLogArt.
bool TdbQSO::istListenArt() const { return !istLogArt() && eLbWas_ != eLbDXAW && eLbWas_ != eLbUndo; }

bool TdbQSO::zaehltImProject() const { return istGepacktArt(Typ) || Typ == eQSOLB6; }

std::string TdbQSO::abschneiden(const std::string& s, int n) const {
    return ToStrings::PadCut(s, std::clamp(n, 1, 36), TreiberTyp == eTreiberIsam);
}

// Maps a key kind to the key number by one of three ways. The older program has a fixed table,
// where kind 11 gives key 16; the four programs named below ask the project; others go to
// fremdKey. 0 means no key, and the searches that use this method then return false without asking
// the table.
std::uint8_t TdbQSO::Schluessel2key(enumSchluessel e) {
    if (!dbProject) return 0;
    const std::string P = dbProject->LogbuchProgramm();
    if (P == kLogbuchprogrammAlt) {
        static const std::uint8_t fest[] = {1, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 16, 12, 13};
        return e < std::size(fest) ? fest[e] : 0;
    }
    if (P == "VEZARAZIZUDI3" || P == "VEZARAZIZUDI4" || P == "VEZARAZIZUDI5" || P == "VEZARAZIZUDI6") {
        if (e == eKAll) return 1;
        if (e == eKDxccQSLrBCMCDatum) return 2;
        if (e == eKDxccQSLrMCBCDatum) return 3;
        // A field without key has no key number: the search answers false untouched.
        const int k = dbProject->GlobCNr2KeyNr_neu(feldCode(e), LbWasMitEGB(eLbWas_));
        return k > 0 && k <= 255 ? static_cast<std::uint8_t>(k) : 0;
    }
    return fremdKey(e);
}

// Finds the key for a named column of a foreign layout and, if there is none yet, creates it. A
// mere search can therefore change the stored project and reopen the table.
std::uint8_t TdbQSO::fremdKey(enumSchluessel e) {
    if (e == eKAll) return 1;
    static const char* const namen[] = {nullptr, "QSO_DATE", "CALL", "DOK", "DXCC", "WAE", "STATE", "GRIDSQUARE",
                                        "CNTY",  "CQZ",      "CONT", "IOTA"};
    if (e > eKIOTA) return 0;
    TLLogbuch ll{};
    dbProject->getLL_(ll);
    int c = 0;
    for (int i = 52; i >= 1; --i)
        if (ll.DBBlock[i - 1].s.str() == namen[e]) {
            c = i;
            break;
        }
    if (c == 0) return 0;
    const bool log = istLogArt();
    std::uint8_t* liste = log ? ll._LBSchluessel : ll._QSOSchluessel;
    int frei = 0;
    // The key list is filled from the front and ends at the first 0. Key 1 is taken by eKAll, so
    // slot p stands for key p + 1: a column in slot 3 has key 4.
    for (int p = 1; p <= 52; ++p) {
        if (liste[p - 1] == 0) {
            frei = p;
            break;
        }
        if (liste[p - 1] == c) return static_cast<std::uint8_t>(p + 1);
    }
    // A full key list takes no further column.
    if (frei == 0) return 0;
    // The object's own table is reopened with the longer key list, so that the new
    // key gets its index and works at once.
    DatQSO().Close(dbProject, {Typ}, false, TreiberLocal, TreiberTyp, true);
    // The order matters: the table is closed, the longer list is saved with the project, and only
    // then is the table opened again, since Open is handed that project.
    liste[frei - 1] = static_cast<std::uint8_t>(c);
    (log ? ll.LBIndexe : ll.QSOIndexe) += 1;
    dbProject->setLL(ll);
    dbProject->Change(eDBChangeFast);
    DatQSO().SchluesselListeBehalten = true;
    DatQSO().Open(dbProject, {Typ}, TreiberLocal, "", TreiberTyp, true);
    DatQSO().SchluesselListeBehalten = false;
    return static_cast<std::uint8_t>(frei + 1);
}

bool TdbQSO::Erste(enumSchluessel e, enumDBLimitTyp dbLimit, const SQLZusatz& z) {
    const std::uint8_t k = Schluessel2key(e);
    return k != 0 && TdbBase::Erste(k, dbLimit, z);
}

bool TdbQSO::Letzte(enumSchluessel e, enumDBLimitTyp dbLimit) {
    const std::uint8_t k = Schluessel2key(e);
    return k != 0 && TdbBase::Letzte(k, dbLimit);
}

bool TdbQSO::Search_(enumSchluessel e, const std::string& Wert, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                     const SQLZusatz& z) {
    const std::uint8_t k = Schluessel2key(e);
    if (k == 0) return false;
    // Under SQLite a request for the full result with an extra condition goes to Finde, and the
    // comparison kind gleich is not passed on there. Search2_ is the variant that keeps it.
    if (!z.empty() && dbLimit == eDBLimitAll && TreiberTyp != eTreiberIsam) return Finde(Wert, k, true, dbLimit, z);
    return SearchPrim(Wert, k, dbLimit, gleich, z);
}

bool TdbQSO::Search2_(enumSchluessel e, const std::string& Wert, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                      const SQLZusatz& z) {
    const std::uint8_t k = Schluessel2key(e);
    return k != 0 && SearchPrim(Wert, k, dbLimit, gleich, z);
}

bool TdbQSO::FindeNr(std::int32_t i) {
    if (!istGepacktArt(Typ) && Typ != eQSOLB6) return false;
    return Finde(ToStrings::link2KeyStr(i, TreiberTyp == eTreiberIsam), 1, true, eDBLimit1);
}

bool TdbQSO::SearchCall_(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z) {
    if (Typ == eQSOLB6) {
        if (TreiberTyp == eTreiberIsam) return SearchPrim(ToStrings::PadCutUpcase(s, 20, true), 2, dbLimit, gleich);
        return SearchPrim(s, 2, dbLimit, gleich, SQLZusatz::Vergleich("Fe1", "=", s));
    }
    const std::uint8_t typ = dbProject ? dbProject->DateiTyp() : 0;
    // The key text is cut to a width that depends on the layout: 14 when packed, 20 for the import
    // layout, otherwise the length of the text given. An empty text gives 0, which abschneiden
    // raises to 1.
    const int n = typ == kLayoutGepackt ? 14 : typ == kLayoutImport ? 20 : static_cast<int>(s.size());
    return Search_(eKCall, abschneiden(Prefixe().CallAusCall(s), n), dbLimit, gleich, z);
}

bool TdbQSO::SearchCall2(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z) {
    if (Typ == eQSOLB6) {
        if (TreiberTyp == eTreiberIsam) return SearchPrim(ToStrings::PadCutUpcase(s, 20, true), 2, dbLimit, gleich);
        return SearchPrim(s, 2, dbLimit, gleich);
    }
    const std::uint8_t typ = dbProject ? dbProject->DateiTyp() : 0;
    const int n = typ == kLayoutGepackt ? 14 : typ == kLayoutImport ? 20 : static_cast<int>(s.size());
    return Search2_(eKCall, abschneiden(Prefixe().CallAusCall(s), n), dbLimit, gleich, z);
}

bool TdbQSO::SearchDXCC(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z) {
    const std::uint8_t typ = dbProject ? dbProject->DateiTyp() : 0;
    return Search_(eKDXCC, abschneiden(s, typ == kLayoutGepackt ? 6 : typ == kLayoutImport ? 20 : 4), dbLimit, gleich, z);
}
bool TdbQSO::SearchLoc(const std::string& s, enumDBLimitTyp l, enumDBSearch g, const SQLZusatz& z) {
    return Search_(eKLoc, s, l, g, z);
}
bool TdbQSO::SearchMLoc(const std::string& s, enumDBLimitTyp l, enumDBSearch g, const SQLZusatz& z) {
    return Search_(eKLoc, abschneiden(s, 4), l, g, z);
}
bool TdbQSO::SearchDOK(const std::string& s, enumDBLimitTyp l, enumDBSearch g, const SQLZusatz& z) {
    return Search_(eKDOK, abschneiden(s, 8), l, g, z);
}
bool TdbQSO::SearchLDK(const std::string& s, enumDBLimitTyp l, enumDBSearch g, const SQLZusatz& z) {
    return Search_(eKLDK, abschneiden(s, 6), l, g, z);
}
bool TdbQSO::SearchIOTA(const std::string& s, enumDBLimitTyp l, enumDBSearch g, const SQLZusatz& z) {
    return Search_(eKIOTA, abschneiden(s, 6), l, g, z);
}
bool TdbQSO::SearchState(const std::string& s, enumDBLimitTyp l, enumDBSearch g, const SQLZusatz& z) {
    return Search_(eKState, abschneiden(s, 2), l, g, z);
}
bool TdbQSO::SearchCounty(const std::string& s, enumDBLimitTyp l, enumDBSearch g, const SQLZusatz& z) {
    return Search_(eKCounty, abschneiden(s, 6), l, g, z);
}

bool TdbQSO::SearchDatum(std::int32_t von, std::int32_t bis, enumDBLimitTyp dbLimit, enumDBSearch gleich) {
    if (TreiberTyp == eTreiberIsam) return Search_(eKDatum, ToDates::DateToSortString(von, true), dbLimit, gleich);
    SQLZusatz z;
    // A last day of 0 or less means open-ended. The first day is the key value and the last day a
    // condition on field 1, so Search2_ is used: it passes both gleich and z on. The old store
    // gets no upper bound at all.
    if (bis > 0)
        z = ToMatchQSO::ErstelleSQL(1, eMatchKleinerGleich, ToDates::DateToDateString(bis, "dd.mm.yyyy"), sicht(), true);
    return Search2_(eKDatum, jjjjmmtt(ToDates::DateToDateString(von, "dd.mm.yyyy")), dbLimit, gleich, z);
}

// Uses key 5 of call, day and time with only its first two parts. With the base call QA1XYZ and
// "21.01.2018" the SQLite key is "QA1XYZ||20180121". The old store joins its parts without a
// separator, so the call must have a fixed width.
bool TdbQSO::SearchCallDatum(const std::string& call, const std::string& datum, enumDBLimitTyp dbLimit,
                             enumDBSearch gleich) {
    const std::string basis = Prefixe().CallAusCall(call);
    const std::string key =
        TreiberTyp == eTreiberIsam
            ? ToStrings::PadCut(basis, 14, true) +
                  ToDates::DateToSortString(ToDates::DateStringToDate(datum, "yyyy-mm-dd"), true)
            : basis + "||" + jjjjmmtt(datum);
    return SearchPrim(key, 5, dbLimit, gleich);
}

// The same key with the time added. Under SQLite it is written as hours and minutes, so 13:45
// gives "||1345" at the end and seconds take no part.
bool TdbQSO::SearchCallDatumUTC(const std::string& call, std::int32_t datum, std::int32_t utc, enumDBLimitTyp dbLimit,
                                enumDBSearch gleich) {
    const std::string basis = Prefixe().CallAusCall(call);
    const std::string key =
        TreiberTyp == eTreiberIsam
            ? ToStrings::PadCut(basis, 14, true) + ToDates::DateToSortString(datum, true) +
                  ToDates::TimeToSortString(utc, true)
            : basis + "||" + jjjjmmtt(ToDates::DateToDateString(datum, "dd.mm.yyyy")) + "||" +
                  ToDates::TimeToTimeString(utc, "hhmm");
    return SearchPrim(key, 5, dbLimit, gleich);
}

bool TdbQSO::FindeCallDatumUTC(const std::string& call, const std::string& datum, const std::string& utc) {
    if (!istGepacktArt(Typ)) return false;
    const std::string basis = Prefixe().CallAusCall(call);
    if (TreiberTyp == eTreiberIsam) {
        const std::string key =
            ToStrings::PadCut(basis, 14, true) +
            ToDates::DateToSortString(ToDates::DateStringToDate(datum, "yyyy-mm-dd"), true) +
            ToDates::TimeToSortString(ToDates::TimeStringToTime(utc, utc.size() == 5 ? "hh:mm" : "hh:mm:ss"), true);
        return Finde(key, 5, true, eDBLimit1);
    }
    std::string T = utc;
    T.erase(std::remove(T.begin(), T.end(), ':'), T.end());
    if (T.size() > 4) T.resize(4);
    const std::string D = jjjjmmtt(datum);
    if (Finde(basis + "||" + D + "||" + T, 5, true, eDBLimit1)) return true;
    // A midnight time may be stored as an empty text, so a failed search for "0000" is repeated
    // with an empty last part.
    return T == "0000" && Finde(basis + "||" + D + "||", 5, true, eDBLimit1);
}

bool TdbQSO::FindeCallDatumUTC(const std::string& call, std::int32_t datum, std::int32_t utc) {
    // The text form reads the day as "yyyy-mm-dd" over the old store and as "dd.mm.yyyy"
    // over SQLite: the day is given in the form of the object's store.
    const char* format = TreiberTyp == eTreiberIsam ? "yyyy-mm-dd" : "dd.mm.yyyy";
    return FindeCallDatumUTC(call, ToDates::DateToDateString(datum, format), ToDates::TimeToTimeString(utc, "hh:mm"));
}

// Looks for a QSO with the same base call, band and, if given, mode: first in the very minute,
// then, when mindiff is not 0, within that many minutes on either side. Under the old store only
// the exact minute is searched.
bool TdbQSO::SearchCallDatumUTCminuteModeBand(const std::string& call, const std::string& datum, const std::string& utc,
                                              const std::string& mode, const std::string& band, enumDBLimitTyp dbLimit,
                                              int mindiff) {
    if (!istGepacktArt(Typ)) return false;
    if (TreiberTyp == eTreiberIsam) return SearchCallDatumUTCminuteModeBand_alt(call, datum, utc, mode, band, dbLimit);
    const std::string basis = Prefixe().CallAusCall(call);
    std::string T = utc;
    T.erase(std::remove(T.begin(), T.end(), ':'), T.end());
    if (T.size() > 4) T.resize(4);
    const std::string D = jjjjmmtt(datum);
    const int t = ToStrings::IstZahl(T, false) ? ToStrings::StrToInt(T) : 0;
    const TProjektSicht* p = sicht();
    auto M = [&](int c, enumMatchOperator op, const std::string& v) { return ToMatchQSO::ErstelleSQL(c, op, v, p, true); };
    auto verschoben = [&](int minuten) {
        const int zeit = ToDates::TimeStringToTime(T, "hhmm");
        const int neu = minuten >= 0 ? ToDates::IncTime(zeit, 0, minuten, 0) : ToDates::DecTime(zeit, 0, -minuten, 0);
        return ToDates::TimeToTimeString(neu, "hhmm");
    };
    auto versuch = [&](int m) {
        // With m = 10 the window touches midnight from 2350 on (2350 > 2349) and before 0010 (t <
        // 10). The test compares hhmm numbers, so it holds for windows of up to an hour.
        const bool ueberMitternacht = m > 0 && (t > 2359 - m || t < m);
        std::string key;
        // The wider the window, the shorter the key: call, day and minute for the exact try, call
        // and day within one day, the call alone across midnight. At "0000" the exact try leaves
        // the minute out too, since the time may be stored empty.
        if (m == 0 && T != "0000") key = basis + "||" + D + "||" + T;
        else if (!ueberMitternacht) key = basis + "||" + D;
        else key = basis;
        std::vector<SQLZusatz> teile;
        if (!mode.empty()) teile.push_back(M(16, eMatchGleich, mode));
        teile.push_back(M(17, eMatchGleich, band));
        if (m == 0) {
            SQLZusatz zeit = T != "0000" ? M(28, eMatchGroesserGleich, T)
                                         : SQLZusatz::Liste({M(28, eMatchGroesserGleich, T), M(28, eMatchGroesserGleich, "")},
                                                            false);
            // The next minute closes the range. At 2359 that bound would wrap to 0000 and rule out
            // every row, so it is left out.
            if (t < 2359) zeit = zeit.Und(M(28, eMatchKleinerAls, verschoben(1)));
            teile.push_back(zeit);
        } else if (!ueberMitternacht) {
            teile.push_back(M(28, eMatchGroesserGleich, verschoben(-m)).Und(M(28, eMatchKleinerGleich, verschoben(m))));
        } else {
            const int tag = ToDates::DateStringToDate(datum, "yyyy-mm-dd");
            // d1 is the day before midnight, d2 the day after it. At 2355 with m = 10 that means
            // the given day from 2345 and the next day up to 0005; at 0005 it means the day before
            // from 2355 and the given day up to 0015.
            const int d1 = t > 2359 - m ? tag : ToDates::IncDate(tag, -1, 0, 0);
            const int d2 = t > 2359 - m ? ToDates::IncDate(tag, 1, 0, 0) : tag;
            auto ymd = [](int d) { return jjjjmmtt(ToDates::DateToDateString(d, "dd.mm.yyyy")); };
            teile.push_back(M(1, eMatchGleich, ymd(d1))
                                .Und(M(28, eMatchGroesserGleich, verschoben(-m)))
                                .Oder(M(1, eMatchGleich, ymd(d2)).Und(M(28, eMatchKleinerGleich, verschoben(m)))));
        }
        const SQLZusatz bedingung = SQLZusatz::Liste(teile, true);
        if (SearchPrim(key, 5, dbLimit, eDBSearchCheckedAlle, bedingung)) return true;
        // A call with a slash and one digit behind it ("QA1XYZ/5") is also looked for without them.
        const auto s = call.find('/');
        if (s != std::string::npos && s + 2 == call.size() && call.back() >= '0' && call.back() <= '9') {
            const auto k = key.find('/');
            if (k != std::string::npos) {
                // The slash and digit are cut out of the key only: "QA1XYZ/5||20180121" becomes
                // "QA1XYZ||20180121". If the base call holds no slash any more, there is nothing
                // to cut and no second try.
                key = key.substr(0, k) + key.substr(std::min(k + 2, key.size()));
                return SearchPrim(key, 5, dbLimit, eDBSearchCheckedAlle, bedingung);
            }
        }
        return false;
    };
    const bool r = versuch(0);
    if (r || mindiff == 0) return r;
    return versuch(mindiff);
}

bool TdbQSO::SearchCallDatumUTCminuteModeBand_alt(const std::string& call, const std::string& datum, const std::string& utc,
                                                  const std::string& mode, const std::string& band, enumDBLimitTyp dbLimit) {
    if (!istGepacktArt(Typ)) return false;
    const std::string basis = Prefixe().CallAusCall(call);
    std::string key;
    SQLZusatz bedingung;
    if (TreiberTyp == eTreiberIsam) {
        const std::string u = utc.size() == 5 ? utc : utc.substr(0, 5);
        key = ToStrings::PadCut(basis, 14, true) +
              ToDates::DateToSortString(ToDates::DateStringToDate(datum, "yyyy-mm-dd"), true) +
              ToDates::TimeToSortString(ToDates::TimeStringToTime(u, "hh:mm"), true);
    } else {
        std::string T = utc;
        T.erase(std::remove(T.begin(), T.end(), ':'), T.end());
        if (T.size() > 4) T.resize(4);
        key = basis + "||" + jjjjmmtt(datum) + "||" + T;
        bedingung = ToMatchQSO::ErstelleSQL(16, eMatchGleich, mode, sicht(), true)
                        .Und(ToMatchQSO::ErstelleSQL(17, eMatchGleich, band, sicht(), true));
    }
    const int tag = ToDates::DateStringToDate(datum, "yyyy-mm-dd");
    const std::string u5 = utc.substr(0, 5);
    // The key holds only the base call, day and time, so the rows are compared one by one for the
    // full call, mode and band, the last two without regard to case. Rows follow in key order, so
    // the first with another base call, day or minute ends the search.
    for (bool ok = SearchPrim(key, 5, dbLimit, eDBSearchCheckedAlle, bedingung); ok; ok = Naechste(false, true)) {
        const std::string c = LbGet(2);
        const int d = ToDates::DateStringToDate(LbGet(1), "yyyy-mm-dd");
        const std::string z = LbGet(28).substr(0, 5);
        if (c == call && d == tag && upper(LbGet(16)) == upper(mode) && upper(LbGet(17)) == upper(band) && z == u5)
            return true;
        if (Prefixe().CallAusCall(c) != basis || d != tag || z != u5) return false;
    }
    return false;
}

// Empties field 3 of QSOs marked "Z6" that are dated before 21.01.2018. The search starts afresh
// after each write, since the emptied row no longer answers to "Z6"; the loop ends when nothing is
// found or at the first hit on or after that day.
void TdbQSO::Korrektur() {
    if (Typ != eQSOLVO3) return;
    const int grenze = ToDates::DateStringToDate("21.01.2018", "dd.mm.yyyy");
    bool geaendert = false;
    while (SearchDXCC("Z6", eDBLimit1, eDBSearchCheckedGleich)) {
        if (LbGet(3) != "Z6") break;
        if (ToDates::DateStringToDate(LbGet(1), "yyyy-mm-dd") >= grenze) break;
        LbSet(3, "", nullptr);
        // A refused write would find the same QSO again and again: stop there.
        if (!Change(eDBChangeFast)) break;
        geaendert = true;
    }
    if (geaendert && dbProject)
        ToMessages::zvHinweis("Velmar Office", TextUebersetzen("Logbuch") + " " + dbProject->Name(),
                              "Z6: " + TextUebersetzen("Die DXCC-Zuordnung wurde im aktuellen Log geändert. Bauen Sie "
                                                       "über den Menüpunkt \"Statistik\" die Statistik neu auf."),
                              false);
}

// ---- Fields --------------------------------------------------------------------------------------

std::string TdbQSO::LbGet(std::uint8_t Wert, TdbCall* dbCall, TdbCall* dbCallNotiz) {
    // Takes a field code, while Logbuch_GetQSOStr and Logbuch_SetQSOStr take the place in the
    // layout that GlobCNr2Feldindex gives. In the packed layout the two numbers are the same, so a
    // mix-up shows only in the others.
    return LogbuchGetFeld(sicht(), this, Wert, eLbWas_, aktRec(), dbCall, dbCallNotiz, false);
}

std::string TdbQSO::Logbuch_GetQSOStr(int index, const std::string& FormatString, bool& IstDatum,
                                      std::int32_t& IstDatumWert, TdbCall* dbCall, TdbCall* dbCallNotiz) {
    return LogbuchGetFeldPrim(sicht(), this, index, FormatString, eLbWas_, IstDatum, IstDatumWert, nullptr, dbCall,
                              dbCallNotiz, false);
}

bool TdbQSO::Logbuch_SetQSOStr(int index, const std::string& qsostr, TdbCall* dbCall) {
    return LogbuchSetFeld(sicht(), this, index, qsostr, eLbWas_, dbCall);
}

// Writes one field in memory; the table changes only with a following Change or Add. The value is
// first brought into the form the layout stores, and the write is skipped if the field already
// reads the same. In the packed layout, writing a locator field also updates field 68.
bool TdbQSO::LbSet(std::uint8_t Wert, const std::string& s_, TdbCall* dbCall) {
    if (!dbProject) return false;
    std::string s = s_;
    TLLogbuch ll{};
    dbProject->getLL_(ll);
    int code = Wert;
    // The length of the text decides the time code: "13:45" is 28, "13:45:30" is 44. The packed
    // layout uses the long form, so "13:45" is completed to "13:45:00" and written under 44.
    if (code == 44 && s.size() == 5) code = 28;
    if (code == 28 && s.size() == 8) code = 44;
    const bool gepackt = ll.DateiTyp == kLayoutGepackt;
    if (gepackt) {
        if (code == 28) {
            if (s.size() == 5) s += ":00";
            code = 44;
        }
        if (code == 1) s = ToDates::DatumDeutsch(s);
    }
    int p = dbProject->GlobCNr2Feldindex(code);
    bool d = false;
    std::int32_t dw = 0;
    auto modus = [&] { return Logbuch_GetQSOStr(dbProject->GlobCNr2Feldindex(16), "", d, dw); };
    // The older record has no band column. The look-up gives 0 for code 17, so the band name is
    // turned into a frequency and written to the column of code 18, which is 4.
    if (p == 0 && ll.Logbuchprogramm.str() == kLogbuchprogrammAlt && (code == 17 || code == 40)) {
        p = dbProject->GlobCNr2Feldindex(code == 17 ? 18 : 41);
        s = Baender().BandName2FreqS(s, modus());
    }
    if (gepackt) {
        // A band is kept as a frequency here too, so this write replaces field 18. The mode is
        // read first because the conversion takes it as input.
        if (code == 17) {
            p = 18;
            s = Baender().BandName2FreqS(s, modus());
        } else if (code == 18) {
            // A point becomes the decimal comma. Text that is no number is tried as a frequency
            // name and stays as typed if no frequency above 0 comes out.
            std::replace(s.begin(), s.end(), '.', ',');
            if (!s.empty() && !ToStrings::IstZahl(s, false)) {
                const double f = Baender().FreqName2Freq(s);
                if (f > 0) s = ToStrings::FloatToStr(f);
            }
        }
    }
    bool r;
    // The manager is read from another table or the callbook, as getQSOK2000 shows for column 9,
    // so comparing with the present reading would not tell whether a write is needed.
    if (ll.DateiTyp == kLayoutAlt && code == 36) {
        r = Logbuch_SetQSOStr(p, s, dbCall);
    } else if (Logbuch_GetQSOStr(p, "", d, dw) != s) {
        r = Logbuch_SetQSOStr(p, s, dbCall);
    } else {
        r = true;
    }
    if (gepackt) {
        // Field 68 holds the distance between the own locator in 42 and the one in 6, with 49 used
        // when 6 is empty. A write to any of the three has to refresh it, or it would keep the
        // value of an earlier pair.
        auto entfernung = [&](const std::string& a, const std::string& b) {
            double entf = 0, beam = 0;
            Locator().LocLoc2Entf(a, b, entf, beam, "lbset");
            return ToStrings::Str(static_cast<std::int32_t>(std::lround(entf)), 6);
        };
        const std::string st = ToStrings::trim(s);
        if (code == 6) {
            if (st == "JO51" || st.empty()) Logbuch_SetQSOStr(68, "", dbCall);
            else if (const std::string eig = LbGet(42); !eig.empty()) Logbuch_SetQSOStr(68, entfernung(eig, s), dbCall);
        } else if (code == 49) {
            if (LbGet(6).empty()) {
                if (st == "JO51" || st.empty()) Logbuch_SetQSOStr(68, "", dbCall);
                else if (const std::string eig = LbGet(42); LbGet(3) != "DL" && !eig.empty())
                    Logbuch_SetQSOStr(68, entfernung(eig, s), dbCall);
            }
        } else if (code == 42) {
            if (st.empty()) {
                Logbuch_SetQSOStr(68, "", dbCall);
            } else {
                std::string g = LbGet(6);
                if (g.empty()) g = LbGet(49);
                if (!g.empty() && LbGet(3) != "DL") Logbuch_SetQSOStr(68, entfernung(s, g), dbCall);
            }
        }
    }
    // In this layout codes 28 and 44 share column 3, so the time with its seconds is set in the
    // record directly after the field write.
    if (ll.DateiTyp == kLayoutAlt && code == 44) {
        TLogBuchK2000 k = getRecK2000();
        k.ksUTCf = ToDates::TimeStringToTime(s, "hh:mm:ss");
        setRec(k);
    }
    return r;
}

std::string TdbQSO::getADIFPrim(const std::string& wert) {
    if (!dbProject) return {};
    const TLLogbuch* ll = dbProject->getLLP();
    int p = 0;
    for (int i = 1; ll && i <= 52 && p == 0; ++i)
        if (zv::cp1252::equalsNoCase(ll->DBBlock[i - 1].s.str(), wert)) p = i;
    bool d = false;
    std::int32_t dw = 0;
    return Logbuch_GetQSOStr(p, "", d, dw);
}

char TdbQSO::getQSLRS(std::uint8_t Wert, char check) { return qslZeichen(Wert, check, aktRec()); }

char TdbQSO::getQSLRS_Prim(std::uint8_t Wert, char check, const TLogbuchVl* pc) {
    if (!dbProject) return '\0';
    return qslZeichen(Wert, check, pc);
}

// With a check character the answer is that character in upper case if the field holds it. With
// '\0' the question is whether field 12 holds a confirming mark, or field 13 a mark for sent or to
// be sent, and the answer is 'J'. Otherwise the result is '\0'.
char TdbQSO::qslZeichen(std::uint8_t Wert, char check, const TLogbuchVl* rec) {
    const char c = upper(std::string(1, check))[0];
    const std::string t = upper(LogbuchGetFeld(sicht(), this, Wert, eLbWas_, rec, nullptr, nullptr, false));
    const ToSetupQSL& q = *Setups().getQSL();
    if (c != '\0') return t.find(c) != std::string::npos ? c : '\0';
    if (Wert == 12) {
        for (char ch : t)
            if (q.BestaetigtZeichen.find(ch) != std::string::npos) return 'J';
        return '\0';
    }
    if (Wert == 13) {
        if (q.QSLversenden[0] != '\0' && t.find(q.QSLversenden[0]) != std::string::npos) return 'J';
        for (char g : q.QSLgesendet)
            if (g != '\0' && t.find(g) != std::string::npos) return 'J';
    }
    return '\0';
}

// Changes one mark in a QSL field that may hold several characters and leaves the others in place.
// The result goes through LbSet, so the table still needs a Change.
void TdbQSO::setQSLRS(std::uint8_t Wert, char csetzen, char cloeschen) {
    const char b = csetzen == '\0' ? '\0' : upper(std::string(1, csetzen))[0];
    const char d = cloeschen == '\0' ? '\0' : upper(std::string(1, cloeschen))[0];
    std::string t = upper(LbGet(Wert));
    // If the mark is already there the method returns at once, and the character in cloeschen is
    // not removed either.
    if (b != '\0' && t.find(b) != std::string::npos) return;
    const ToSetupQSL& q = *Setups().getQSL();
    auto entferne = [&](char c) {
        if (c == '\0') return false;
        const auto p = t.find(c);
        if (p == std::string::npos) return false;
        t.erase(p, 1);
        return true;
    };
    auto ersetze = [&](char c) {
        if (c == '\0') return false;
        const auto p = t.find(c);
        if (p == std::string::npos) return false;
        t[p] = b;
        return true;
    };
    auto genau = [&](std::initializer_list<char> cs) {
        for (char c : cs)
            if (c != '\0' && t == std::string(1, c)) return true;
        return false;
    };
    if (Wert == 12 || Wert == 13) {
        std::vector<char> marken;
        if (Wert == 12) marken = {q.QSLbestaetigt[0]};
        else marken = {q.QSLversenden[0], q.QSLgesendet[0], q.QSLsentAutoQSL};
        // 'N' has to stay the last element: the test below leaves out the end of the list to find
        // the positive marks, and the indexes used further down rely on the order.
        marken.push_back('N');
        const bool istMarke = std::find(marken.begin(), marken.end(), b) != marken.end();
        if (b != 'N' && b != '\0' && std::find(marken.begin(), marken.end() - 1, b) != marken.end() - 1 &&
            (Wert == 12 || b != q.QSLsentAutoQSL))
            entferne('N');
        const bool exakt = Wert == 12 ? genau({marken[0], 'N'}) : genau({marken[0], marken[1], marken[2], 'N'});
        // A blank or '\0' takes a mark away: a field of one single mark becomes empty, otherwise
        // just the first mark found in list order is removed.
        if (b == '\0' || b == ' ') {
            if (exakt) t.clear();
            else
                for (char m : marken)
                    if (entferne(m)) break;
        } else if (istMarke) {
            // A field of one mark is replaced as a whole; in a longer one the first known mark is
            // exchanged in place. If none is left, b goes to the front: with 'J' as the mark for
            // field 12 and 'X' no mark, "NX" loses its 'N' above and becomes "JX".
            if (exakt) {
                t = std::string(1, b);
            } else {
                bool ok = false;
                for (char m : marken)
                    if ((ok = ersetze(m))) break;
                if (!ok) t = std::string(1, b) + t;
            }
        } else {
            t += b;
        }
        if (d != '\0') entferne(d);
    }
    LbSet(Wert, t, nullptr);
}

// ---- Writes and counts --------------------------------------------------------------------------

bool TdbQSO::Add(enumDBAddTyp Fast, bool MitProjectChange) {
    if (!getDB()) return false;
    if (!mitFlush(flush, [&] { return TdbQSOBase::Add(Fast); })) return false;
    // The counter moves only after the row was written. With MitProjectChange false the new count
    // stays in memory, and the caller has to save the project later.
    if (zaehltImProject() && dbProject) {
        if (istLogArt()) dbProject->setLogbuchAnzahl(dbProject->LogbuchAnzahl() + 1);
        else if (istListenArt()) dbProject->setQSOAnzahl(dbProject->QSOAnzahl() + 1);
        // The project is saved with the flush mode of this object and gets its own mode back
        // afterwards, so its later writes are not affected.
        const enumDBFlushMode alt = dbProject->getFlush();
        dbProject->setFlush(flush);
        if (MitProjectChange) dbProject->Change(eDBChangeFast);
        dbProject->setFlush(alt);
    }
    return true;
}

bool TdbQSO::Change(enumDBChangeTyp Fast) {
    if (!getDB()) return false;
    return mitFlush(flush, [&] { return TdbQSOBase::Change(Fast); });
}

// The counter is not taken below 0, even if the stored count was too low. LoescheSchnell does not
// save the project, so after a run of deletions the caller has to do it once.
bool TdbQSO::loescheZaehle(bool speichern) {
    if (!getDB()) return false;
    if (!mitFlush(flush, [&] { return TdbBase::Loesche(); })) return false;
    if (zaehltImProject() && dbProject) {
        if (istLogArt() && dbProject->LogbuchAnzahl() > 0) dbProject->setLogbuchAnzahl(dbProject->LogbuchAnzahl() - 1);
        else if (istListenArt() && dbProject->QSOAnzahl() > 0) dbProject->setQSOAnzahl(dbProject->QSOAnzahl() - 1);
        if (speichern) {
            const enumDBFlushMode alt = dbProject->getFlush();
            dbProject->setFlush(flush);
            dbProject->Change(eDBChangeFast);
            dbProject->setFlush(alt);
        }
    }
    return true;
}

bool TdbQSO::Loesche() { return loescheZaehle(true); }
bool TdbQSO::LoescheSchnell() { return loescheZaehle(false); }

void TdbQSO::LeereTabelle(bool loeschen) {
    if (!getDB()) return;
    TdbBase::LeereTabelle(loeschen);
    // The buffers would otherwise still hold a row that is gone from the table.
    Clear();
    if (zaehltImProject() && dbProject) {
        if (istLogArt()) dbProject->setLogbuchAnzahl(0);
        else if (istListenArt()) dbProject->setQSOAnzahl(0);
        dbProject->Change(eDBChangeStd);
    }
}

int TdbQSO::Zaehle(const SQLZusatz& sqlzusatz, const std::string& distinct) {
    if (!getDB()) return 0;
    const int n = TdbBase::Zaehle(sqlzusatz, distinct);
    // A count with a condition covers only part of the table, so the project's stored total is
    // left alone then.
    if (sqlzusatz.empty() && zaehltImProject() && dbProject && (istLogArt() || istListenArt())) {
        if (istLogArt()) dbProject->setLogbuchAnzahl(n);
        else dbProject->setQSOAnzahl(n);
        dbProject->Change(eDBChangeFast);
    }
    return n;
}

int TdbQSO::getAnzQSO() {
    // Packed logbooks and lists answer from the counter in the project without asking the table.
    // The older record, award and undo kinds ask the table instead and give 0 without a driver;
    // kinds not listed give 0.
    switch (Typ) {
    case eQSOLVO3:
    case eQSOLVo3_2: return dbProject ? dbProject->LogbuchAnzahl() : 0;
    case eQSOQVO3: return dbProject ? dbProject->QSOAnzahl() : 0;
    case eQSOLK2000:
    case eQSOLDXAW:
    case eQSOLUndo:
    case eQSOQK2000: return getDB() ? UsedRecs() : 0;
    default: return 0;
    }
}
