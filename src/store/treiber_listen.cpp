// TdbTreiber: what the lists and the searches ask of either engine: the row read of a
// list under its lock rule, the read lock around a page, saved and estimated positions,
// and the key text of a value. Only here and in treiber.cpp does the table layer set the
// ISAM engine's process-wide values (error class, lock pause, retry question).
#include "store/treiber_isam.h"

#include "base/strings.h"
#include "isam/isamlocks.h"

namespace {

int klasse() { return IFDMaxErrorClass; }

} // namespace

FuncUserYesNo& BrowseLockSaved() {
    static FuncUserYesNo saved;
    return saved;
}

bool BrowseLockAnswer(const std::string& DrName, IFDUserMsgType Msg) {
    const std::string name = DrName.substr(0, 40);
    switch (Msg) {
    case IFDUserMsgType::IULockViolation:
    case IFDUserMsgType::IULockRec:
    case IFDUserMsgType::IULockFile: return false;
    default: break;
    }
    const FuncUserYesNo& f = BrowseLockSaved();
    return f ? f(name, Msg) : false;
}

int TdbTreiber::trLiesRef(int Ref, const TLeseRegel& regel) {
    IFDriver* d = isam();
    if (!d) return trFindByRef(Ref) ? 0 : 1;
    if (d->IsVarRec()) {
        d->IFDSetReadWorkLen(regel.ganz ? 65520 : regel.teilLaenge);
        if (klasse() != 0) return klasse();
    }
    if (regel.fragen) {
        d->IFDGetRecByRefNr(Ref);
        return klasse();
    }
    // Lock conflicts are retried a few times with a short pause and then given up
    // silently; the engine's settings are put back afterwards.
    std::uint16_t alteVersuche = 0;
    FuncUserYesNo alteFrage;
    const std::uint16_t altePause = IsamLockDelay;
    d->IFDGetLockRetries(alteVersuche, alteFrage);
    if (klasse() != 0) return klasse();
    FuncUserYesNo vorherGemerkt = BrowseLockSaved();
    BrowseLockSaved() = alteFrage;
    IsamLockDelay = regel.pause;
    d->IFDSetLockRetries(regel.versuche, BrowseLockAnswer);
    d->IFDGetRecByRefNr(Ref);
    const int gelesen = klasse();
    IsamLockDelay = altePause;
    d->IFDSetLockRetries(alteVersuche, alteFrage);
    const int zurueck = klasse();
    BrowseLockSaved() = vorherGemerkt;
    if (zurueck != 0 && gelesen == 0) return zurueck;
    IFDMaxErrorClass = static_cast<std::uint8_t>(gelesen);
    return gelesen;
}

int TdbTreiber::trOeffneDateien() {
    IFDriver* d = isam();
    if (!d) return 0;
    d->IFDOpenFile();
    return klasse();
}

bool TdbTreiber::trMitLesesperre() const {
    IFDriver* d = isam();
    return d && d->IsNet();
}

int TdbTreiber::trLesesperre() {
    IFDriver* d = isam();
    if (!d) return 0;
    d->IFDReadLockFileBlock();
    return klasse();
}

int TdbTreiber::trEntsperre() {
    IFDriver* d = isam();
    if (!d) return 0;
    d->IFDUnLockFileBlock();
    return klasse();
}

bool TdbTreiber::trIstGesperrt() const {
    IFDriver* d = isam();
    return d && (d->biFileBlockIsReadLocked(true) || d->biFileBlockIsLocked(true));
}

bool TdbTreiber::trBereit() { return !IFDFunctionActive(); }

void TdbTreiber::trSperrpause(int ms) { IsamDelay(ms); }

int TdbTreiber::trZaehleKeys(std::uint8_t keynr, std::int32_t& anzahl) {
    IFDMaxErrorClass = 0;
    anzahl = trUsedKeys(keynr);
    return isam() ? klasse() : 0;
}

int TdbTreiber::trSichereStand(std::uint16_t keyNr, TTreiberStand& stand) {
    IFDriver* d = isam();
    if (!d) return 0;
    DStat ds;
    d->IFDSaveDriverStatus(keyNr, ds);
    stand.keyNr = ds.SaveSKeyNr;
    stand.ref = ds.SaveSRefNr;
    stand.key = ds.SaveSKey;
    stand.treiber = ds.SaveSDriverPtr;
    // A saved position is no failure of the list.
    return 0;
}

int TdbTreiber::trStelleStandHer(TTreiberStand& stand) {
    IFDriver* d = isam();
    if (!d) return 0;
    DStat ds;
    ds.SaveSKeyNr = stand.keyNr;
    ds.SaveSRefNr = stand.ref;
    ds.SaveSKey = stand.key;
    ds.SaveSDriverPtr = const_cast<IFDriver*>(static_cast<const IFDriver*>(stand.treiber));
    d->IFDRestoreDriverStatus(ds, IFDStatusRestoreOption::ISNoAlternativ);
    return klasse();
}

int TdbTreiber::trGeschaetztePos(std::uint16_t keyNr, std::uint16_t& relPos, std::uint16_t scale,
                                 const std::string& key, std::int32_t ref) {
    IFDriver* d = isam();
    if (!d) return 0;
    d->IFDGetApprRelPos(keyNr, relPos, scale, key, ref);
    return klasse();
}

int TdbTreiber::trGeschaetzterKey(std::uint16_t keyNr, std::uint16_t relPos, std::uint16_t scale, std::string& key,
                                  std::int32_t& ref) {
    IFDriver* d = isam();
    if (!d) return 0;
    d->IFDGetApprKeyAndRef(keyNr, relPos, scale, key, ref);
    return klasse();
}

std::string TdbTreiber::KeyText(std::string_view wert, int breite, enumTreiberTyp typ) {
    return ToStrings::PadCut(wert, breite, typ == eTreiberIsam);
}

std::string TdbTreiber::KeyNummer(std::int32_t nr, enumTreiberTyp typ) {
    return ToStrings::int2link(nr, typ == eTreiberIsam);
}

std::string TdbTreiber::trTabellenName() const {
    if (IFDriver* d = isam()) return d->DriverName;
    return SqLiteTreiber ? SqLiteTreiber->TabelleName : std::string();
}

int TdbTreiber::trFehlerklasse() { return klasse(); }

std::uint8_t TdbTreiber::trFehlerArt() { return IFDErrorKind(); }
