#include "store/datbase.h"

#include "base/messages.h"
#include "base/texttable.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/sqlite_db.h"
#include "store/dbbase.h"
#include "store/heldfile.h"
#include "store/programdebugstack.h"
#include "isam/isamdriverbase.h"
#include "isam/isamtable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

bool istTrenner(char c) { return c == '\\' || c == '/'; }

// Folder part (with its trailing separator, empty when none) and file-name part.
void teile(const std::string& pfad, std::string& ordner, std::string& name) {
    for (std::size_t i = pfad.size(); i > 0; --i)
        if (istTrenner(pfad[i - 1]) || pfad[i - 1] == ':') {
            ordner = pfad.substr(0, i);
            name = pfad.substr(i);
            return;
        }
    ordner.clear();
    name = pfad;
}

bool existiert(const std::string& pfad) {
    std::error_code ec;
    return fs::exists(zv::paths::toFs(pfad), ec);
}

// Moves the old table's files into ordner + "VOOLD"; errors end the moving silently.
void sichereAlteDateien(const std::string& ordner, const std::string& name) {
    std::error_code ec;
    fs::path ziel = zv::paths::toFs(ordner + "VOOLD");
    fs::create_directories(ziel, ec);
    if (ec) return;
    for (const char* ext : {".DAT", ".IX", ".DIA"}) {
        fs::path quelle = zv::paths::toFs(ordner + name + ext);
        if (!fs::exists(quelle, ec)) continue;
        fs::path nach = ziel / quelle.filename();
        if (fs::exists(nach, ec)) return; // never overwritten
        fs::rename(quelle, nach, ec);
        if (ec) return;
    }
}

FensterNachrichtProc& fensterNachricht() {
    static FensterNachrichtProc p;
    return p;
}

// The work-buffer size of every ISAM driver the table layer opened: a second user of a
// shared driver copies through the first user's buffer and must fit in it.
std::unordered_map<const IFDriver*, int>& pufferGroessen() {
    static std::unordered_map<const IFDriver*, int> m;
    return m;
}

// The engine's number for a step past the last key of an index.
constexpr int kEndeDesIndex = 10250;

// The engine's number for a free chain that disagrees with the data header's counts.
constexpr std::int32_t kFreieKetteDefekt = 10170;

// The engine keeps buffer and record lengths in 16 bits.
constexpr int kMaxSatzLaenge = 65535;

void pufferFehler(const std::string& tabelle, int satz, int puffer) {
    ToMessages::zvFehler(tabelle + " " + TextUebersetzen("Satzpuffer zu klein für den Datensatz:") + " " +
                         std::to_string(puffer) + " < " + std::to_string(satz));
}

// The driver's number for a defective index (or an unclean data file) met by a
// read-only open; 10120 to 10122 name an index header that cannot be true.
constexpr std::uint16_t kIndexDefektNurLesen = 16478;

// The folder beside the old table in which a copy of it is rebuilt.
constexpr const char* kArbeitsOrdner = "VOREPAIR";

// Records in use of a data file read as bytes: those whose leading four bytes are 0
// (continuation sections of variable records begin with 1).
std::int32_t lebendeSaetze(const std::string& dat) {
    std::ifstream f(zv::paths::toFs(dat), std::ios::binary);
    std::uint8_t h[21] = {};
    if (!f.read(reinterpret_cast<char*>(h), sizeof h)) return 0;
    const std::int32_t L = static_cast<std::int32_t>(h[12] | h[13] << 8 | h[14] << 16 | std::uint32_t{h[15]} << 24);
    if (L < 21) return 0;
    std::vector<char> satz(static_cast<std::size_t>(L));
    f.seekg(L);
    std::int32_t n = 0;
    while (f.read(satz.data(), L))
        if (satz[0] == 0 && satz[1] == 0 && satz[2] == 0 && satz[3] == 0) ++n;
    return n;
}

// Whether a data file its program closed cleanly agrees with its header: the free chain
// from the header's first free record holds exactly the header's free count and ends
// there, and every other allocated record is in use (leading four bytes 0) or a
// continuation section of a variable record (byte 0 = 1). A data file left unclean may
// carry a header older than its records and is judged by its repair instead; a header
// the engine refuses anyway, or a file shorter than its header says, is left to it.
bool kopfStimmt(const std::string& dat) {
    std::ifstream f(zv::paths::toFs(dat), std::ios::binary);
    std::uint8_t h[21] = {};
    if (!f.read(reinterpret_cast<char*>(h), sizeof h) || h[20] != 0) return true;
    const auto le32 = [](const std::uint8_t* b) {
        return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t{b[3]} << 24);
    };
    const std::int32_t ersterFreier = le32(h), frei = le32(h + 4), belegt = le32(h + 8), L = le32(h + 12);
    if (L < 21 || belegt < 0 || frei < 0 || frei > belegt) return true;
    // The leading four bytes of every allocated record (a free record's link).
    std::vector<std::int32_t> kopf;
    std::vector<char> satz(static_cast<std::size_t>(L));
    f.seekg(L);
    while (static_cast<std::int32_t>(kopf.size()) < belegt && f.read(satz.data(), L))
        kopf.push_back(le32(reinterpret_cast<const std::uint8_t*>(satz.data())));
    if (static_cast<std::int32_t>(kopf.size()) < belegt) return true;
    std::vector<bool> imFreien(kopf.size(), false);
    std::int32_t nr = ersterFreier;
    for (std::int32_t i = 0; i < frei; ++i) {
        if (nr < 1 || nr > belegt || imFreien[static_cast<std::size_t>(nr - 1)]) return false;
        imFreien[static_cast<std::size_t>(nr - 1)] = true;
        nr = kopf[static_cast<std::size_t>(nr - 1)];
    }
    if (nr != -1) return false;
    for (std::size_t i = 0; i < kopf.size(); ++i)
        if (!imFreien[i] && kopf[i] != 0 && (kopf[i] & 0xFF) != 1) return false;
    return true;
}

// The process-wide text of the rebuild report: length byte first.
std::array<std::uint8_t, 256> gIndexText{};

} // namespace

// ---- ToDatBase ----------------------------------------------------------------------

std::uint8_t ToDatBase::initTreiber(enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, int SizeRec, int SizeVarRec,
                                    const std::string& DatName, const std::string& DateiName, int AnzKey,
                                    FuncBuildKey KeyFunc, bool Netz, enumTreiberTabelleGruppe TreiberTab,
                                    enumDBKonvertTyp Konverttyp, const std::vector<std::string>& sarray,
                                    FelderZuordnenProc PZuordnen, TdbTreiber*& TrLocal, TdbBase* Zusatzobject,
                                    const ToKeys* arrKey, const ToKeys* arrKeyIsam) {
    std::uint8_t result = 2;
    if (TreiberTyp == eTreiberIsam)
        return initTreiberIsam(Tr, SizeRec, SizeVarRec, DatName, DateiName, AnzKey, KeyFunc, Netz, arrKey);
    if (TreiberTyp != eTreiberSQLite) return result;
    result = initTreiberSQLite(TrLocal, TreiberTab, DatName, DateiName, SizeRec, sarray, PZuordnen, arrKey,
                               SizeRec != SizeVarRec, Zusatzobject);
    if (result != 0 || nichtkonvertieren || Konverttyp == eTreiberKonvertNo) return result;
    if (Konverttyp != eTreiberKonvertImmer && TrLocal->trUsedRecs() != 0) return result;
    // Old tables can be read only with the ISAM engine; without one they stay where
    // they are for a later start.
    if (!IFDShellInstanz()) return result;

    std::string ordner, name;
    teile(DateiName, ordner, name);
    if (zv::cp1252::equalsNoCase(name, "VO6IOTA") && existiert(ordner + "VO5IOTA.DAT") &&
        !existiert(ordner + "VO6IOTA.DAT")) {
        std::error_code ec;
        fs::rename(zv::paths::toFs(ordner + "VO5IOTA.DAT"), zv::paths::toFs(ordner) / "VO6IOTA.DAT", ec);
    }
    if (!existiert(ordner + name + ".DAT")) {
        TrLocal->wurdekonvertiert = 2;
        return result;
    }

    const ToKeys* keys = arrKeyIsam ? arrKeyIsam : arrKey;
    const int anz = std::min<int>(AnzKey, keys ? keys->getLen() : 0);
    fehlerNr_ = 0;
    const auto meldung = [&](const std::string& text) {
        std::string nr;
        const std::int32_t n = IsamErrorInClass(IFDDebug().GetMaxError());
        if (fehlerNr_ != 0) nr = " (" + std::to_string(fehlerNr_) + ")";
        else if (IFDMaxErrorClass > 0 && n != 0) nr = " (" + std::to_string(n) + ")";
        ToMessages::zvFehler(TextUebersetzen(text) + " " + zv::paths::shown(ordner + name + ".DAT") + nr);
    };
    const AlteTabelle alt{ordner, name, SizeRec, SizeVarRec, anz, KeyFunc, Netz, keys};
    // The old table is only read: no repair, creation or deletion of its files; whatever
    // fails leaves them as they are for the next start.
    bool reparieren = false;
    const std::uint8_t offen = oeffneAlt(Tr, alt, ordner + name, true);
    if (offen == 2 || offen == 1) {
        // A table its program left unclean, or whose index is missing or damaged, is
        // repaired on a copy; any other failure ends here.
        reparieren = offen == 2 && indexDefekt_;
        if (!reparieren) {
            meldung("Alte Tabelle kann nicht gelesen werden:");
            return 2;
        }
    }
    // A header that counts records in use the file does not hold (or the other way
    // round) is damaged like a broken free chain: nothing is copied and the old files
    // stay, so that no record the header promises is lost unseen.
    if (!kopfStimmt(ordner + name + ".DAT")) {
        if (!reparieren) FreigebenIsam(Tr);
        fehlerNr_ = kFreieKetteDefekt;
        meldung("Alte Tabelle kann nicht gelesen werden:");
        return 2;
    }
    bool ok = false;
    if (!reparieren) {
        altDefekt_ = false;
        ok = migriere(Tr, TrLocal, Konverttyp, SizeRec, Zusatzobject);
        FreigebenIsam(Tr);
        // The index lost records or cannot be walked to its end: the copy is rebuilt.
        reparieren = !ok && altDefekt_;
        if (!ok && !reparieren) meldung("Übernahme der alten Tabelle fehlgeschlagen:");
    }
    if (reparieren) {
        IFDDebug().InitErrorEnv();
        ok = migriereRepariert(alt, TrLocal, Konverttyp, Zusatzobject);
    }
    if (!ok) return 2;
    TrLocal->wurdekonvertiert = 1;
    sichereAlteDateien(ordner, name);
    return result;
}

std::uint8_t ToDatBase::oeffneAlt(TdbTreiber*& Tr, const AlteTabelle& alt, const std::string& datei, bool nurLesen) {
    indexDefekt_ = false;
    // A table shared by several stations is opened in network mode, so that it is read
    // under the network read lock while other stations may write to it. Its stations
    // share it through the dialogue file beside it: without one no station works on it
    // in network mode, and a read-only open cannot make one (nothing beside the old
    // table is written), so it is read on its own.
    const bool netz = alt.Netz && (!nurLesen || existiert(datei + ".DIA"));
    const std::uint8_t offen = initTreiberIsam(Tr, alt.SizeRec, alt.SizeVarRec, alt.name, datei, alt.anz, alt.KeyFunc,
                                               netz, alt.keys, nurLesen);
    if (offen == 1) FreigebenIsam(Tr);
    if (offen != 0) return offen == 1 ? 1 : 2;
    try {
        Tr->isam()->IFDOpenFile();
    } catch (const EDBError&) {
    }
    if (IFDMaxErrorClass == 0) return 0;
    // A read-only open reports a defective index (or an unclean data file) by its own
    // number and leaves the files alone.
    const DebugStack& st = IFDDebug();
    const auto defekt = [](std::uint16_t nr) {
        return nr == kIndexDefektNurLesen || nr == 10120 || nr == 10121 || nr == 10122;
    };
    indexDefekt_ = nurLesen && (defekt(st.GetFirstError()) || defekt(st.GetMaxError()));
    // The message names the error, which releasing the driver forgets.
    const std::int32_t n = IsamErrorInClass(st.GetMaxError());
    fehlerNr_ = n != 0 ? n : 0;
    FreigebenIsam(Tr);
    return 2;
}

bool ToDatBase::migriereRepariert(const AlteTabelle& alt, TdbTreiber* TrLocal, enumDBKonvertTyp Konverttyp,
                                  TdbBase* Zusatzobject) {
    const std::string datei = alt.ordner + alt.name;
    const std::string arbeit = alt.ordner + kArbeitsOrdner;
    const auto fehler = [&](const std::string& text) {
        std::string nr;
        const std::int32_t n = IsamErrorInClass(IFDDebug().GetMaxError());
        if (IFDMaxErrorClass > 0 && n != 0) nr = " (" + std::to_string(n) + ")";
        ToMessages::zvFehler(TextUebersetzen("Alte Tabelle kann nicht wiederhergestellt werden:") +
                             " " + zv::paths::shown(datei + ".DAT") + nr + (text.empty() ? "" : " " + text));
    };
    // The originals stay as they are: the rebuild works on copies in a folder of its own.
    std::error_code ec;
    const fs::path ziel = zv::paths::toFs(arbeit);
    fs::remove_all(ziel, ec);
    fs::create_directories(ziel, ec);
    for (const char* ext : {".DAT", ".IX"}) {
        if (ec) break;
        const fs::path quelle = zv::paths::toFs(datei + ext);
        if (fs::exists(quelle, ec)) fs::copy_file(quelle, ziel / quelle.filename(), ec);
    }
    if (ec) {
        fehler(zv::paths::fromFs(ziel) + ": " + ec.message());
        fs::remove_all(ziel, ec);
        return false;
    }
    const std::string kopie = arbeit + "/" + alt.name;
    const std::int32_t lesbar = lebendeSaetze(kopie + ".DAT");

    bool ok = false;
    TdbTreiber* TrKopie = nullptr;
    if (initTreiberIsam(TrKopie, alt.SizeRec, alt.SizeVarRec, alt.name, kopie, alt.anz, alt.KeyFunc, false, alt.keys,
                        false) == 0) {
        IFDriver* d = TrKopie->isam();
        std::unique_ptr<zv::seams::ProgressWindow> fenster;
        d->IFDSetReXUserProc([&](const std::string&, ReXCallType typ, int KeyNr, std::int32_t gelesen, std::int32_t,
                                 const void*, int) {
            if (typ == ReXCallType::ReXFirst) {
                zv::seams::ProgressRequest r;
                r.caption = TextUebersetzen("Indexaufbau") + " " + alt.name;
                r.line = alt.name;
                r.max = std::max<std::int32_t>(lesbar, 1) * (alt.anz + 1);
                fenster = zv::seams::progress().open(r);
            } else if (typ == ReXCallType::ReXPerform && fenster && gelesen % 1000 == 0) {
                bool abbruch = false;
                fenster->update(alt.name + " (" + std::to_string(KeyNr) + ")",
                                KeyNr * std::max<std::int32_t>(lesbar, 1) + gelesen, abbruch, 0);
            } else if (typ == ReXCallType::ReXFinal) {
                fenster.reset();
            }
        });
        try {
            d->IFDRebuildIndex();
            if (IFDMaxErrorClass == 0) d->IFDOpenFile();
        } catch (const EDBError&) {
        }
        fenster.reset();
        if (IFDMaxErrorClass == 0) {
            ok = migriere(TrKopie, TrLocal, Konverttyp, alt.SizeRec, Zusatzobject);
            if (!ok) fehler("");
        } else {
            fehler("");
        }
        FreigebenIsam(TrKopie);
    } else {
        fehler("");
    }
    delete TrKopie;
    fs::remove_all(ziel, ec);
    // Rows the rebuild could not read (a damaged chain, a cut record, a key that would
    // repeat a unique one) are told once; every other row came over.
    if (ok && kopiert_ < lesbar)
        ToMessages::zvFehler(SprachText("Nicht lesbare Datensätze der alten Tabelle:",
                                        "Records of the old table that could not be read:") +
                             " " + std::to_string(lesbar - kopiert_) + " / " + std::to_string(lesbar) + " " + datei +
                             ".DAT");
    return ok;
}

bool ToDatBase::migriere(TdbTreiber* Tr, TdbTreiber* TrLocal, enumDBKonvertTyp Konverttyp, int SizeRec,
                         TdbBase* Zusatzobject) {
    TSqLiteDriver* drv = TrLocal->SqLiteTreiber;
    TConnection conn = drv->FDConnection;
    const std::string sp = "migration";
    try {
        conn->savepoint(sp);
    } catch (const zv::sqlite::Error& e) {
        ToMessages::zvFehler(DateiFehlerText(conn->name(), drv->TabelleName, e.what()));
        return false;
    }
    bool ok = true;
    if (Konverttyp == eTreiberKonvertImmer) {
        const int vorher = TrLocal->trUsedRecs();
        TrLocal->trLeereTabelle(false);
        ok = vorher == 0 || TrLocal->trUsedRecs() == 0;
    }
    // A table in network mode is read under its network read lock, held from the count
    // to the end of the walk: a station writing meanwhile waits until the copy is done,
    // and the copy sees the table as it stood between two of that station's changes.
    IFDriver* alt = Tr->isam();
    bool gesperrt = false;
    if (ok && alt && alt->IsNet()) {
        try {
            alt->IFDReadLockFileBlock();
        } catch (const EDBError&) {
        }
        gesperrt = IFDMaxErrorClass == 0;
        ok = gesperrt;
    }
    if (Zusatzobject) IsamProject = Zusatzobject;
    if (ok && Tr->trUsedRecs() > 0) ok = Konvertiere(Tr, TrLocal, Konverttyp, SizeRec);
    if (Zusatzobject) IsamProject = nullptr;
    // The copy's outcome is settled; a lock that cannot be given back goes with the file
    // block's close.
    if (gesperrt) {
        try {
            alt->IFDUnLockFileBlock();
        } catch (const EDBError&) {
        }
    }
    try {
        if (ok) {
            conn->release(sp);
        } else {
            conn->rollbackTo(sp);
            // The rolled-back rebuild left the table with its key and indexes.
            drv->Felder.FeldIndexrowID = 1;
            drv->Clear();
        }
    } catch (const zv::sqlite::Error& e) {
        ToMessages::zvFehler(DateiFehlerText(conn->name(), drv->TabelleName, e.what()));
        return false;
    }
    return ok;
}

bool ToDatBase::Konvertiere(TdbTreiber* TrIsam, TdbTreiber* TrSQLite, enumDBKonvertTyp Konverttyp, int SizeRec) {
    // Every record is copied from the ISAM buffer into the table's work buffer: both
    // must hold a whole record.
    const int zielPuffer = TrSQLite->SqLiteTreiber ? TrSQLite->SqLiteTreiber->SizeRec : 0;
    const std::string name = TrSQLite->SqLiteTreiber ? TrSQLite->SqLiteTreiber->TabelleName : std::string();
    if (SizeRec <= 0 || SizeRec > kMaxSatzLaenge || TrIsam->IsamSize < SizeRec || zielPuffer < SizeRec) {
        pufferFehler(name, SizeRec, std::min(TrIsam->IsamSize, zielPuffer));
        return false;
    }
    bool ok = true;
    if (Konverttyp == eTreiberKonvertAutokey) ok = TrSQLite->trLoescheIndexe();
    if (!ok || !TrSQLite->trStartCache(true)) return false;
    std::unique_ptr<zv::seams::ProgressWindow> fortschritt;
    const std::string tabelle = TrSQLite->SqLiteTreiber ? TrSQLite->SqLiteTreiber->TabelleName : std::string();
    if (TrIsam->trUsedRecs() > 100) {
        zv::seams::ProgressRequest r;
        r.caption = SprachText("Konvertiere", "Converting") + " " + tabelle;
        r.line = tabelle;
        r.max = 5000;
        fortschritt = zv::seams::progress().open(r);
    }
    // Every record must come over: the walk along key 1 has to reach that index's end and
    // copy as many records as the table holds (variable records fill several places of
    // the data file each: their count is that of the unique key 1).
    IFDriver* alt = TrIsam->isam();
    const std::int32_t soll = !alt ? -1 : alt->IsVarRec() ? alt->IFDUsedKeys(1) : alt->IFDUsedRecs();
    if (soll < 0) ok = false, altDefekt_ = true;
    kopiert_ = 0;
    try {
        int anzahl = 0;
        for (bool gefunden = ok && TrIsam->trErste(1, eDBLimitAll); gefunden; gefunden = TrIsam->trNaechste(1)) {
            ++anzahl;
            TrSQLite->trClear();
            void* ziel = TrSQLite->trGetPRec(false);
            if (!ziel || !TrIsam->IsamRec) {
                ok = false;
                break;
            }
            // A variable-length record comes over as long as it was stored.
            const int laenge = alt->IsVarRec() ? std::min<int>(alt->IFDGetWorkLen(), SizeRec) : 0;
            std::memcpy(ziel, TrIsam->IsamRec, static_cast<std::size_t>(laenge > 0 ? laenge : SizeRec));
            if (!TrSQLite->trAdd(eDBAddFast, laenge)) {
                ok = false;
                break;
            }
            if (fortschritt && anzahl % 100 == 0) {
                bool abbruch = false;
                fortschritt->update(tabelle + " (" + std::to_string(anzahl) + ")", anzahl % 5000, abbruch, 0);
            }
        }
        // The walk ends with the soft error of the index's end; anything else is a read
        // error, and fewer records than the table holds is a defective index.
        kopiert_ = anzahl;
        if (ok && (IFDMaxErrorClass != 1 || IFDErrorNumber != kEndeDesIndex || anzahl != soll)) {
            ok = false;
            // An index that ends early or breaks off with an engine error is rebuilt; a
            // failure of another kind is only reported.
            altDefekt_ = IFDMaxErrorClass == 4 || (IFDMaxErrorClass == 1 && IFDErrorNumber == kEndeDesIndex);
        }
    } catch (...) {
        ok = false;
    }
    // A copy that failed anywhere is rolled back whole.
    if (!TrSQLite->trEndcache(ok)) ok = false;
    if (ok && Konverttyp == eTreiberKonvertAutokey) ok = TrSQLite->trErstelleIndexe();
    return ok;
}

std::uint8_t ToDatBase::initTreiberIsam(TdbTreiber*& Tr, int SizeRec, int SizeVarRec, const std::string& DatName,
                                        const std::string& DateiName, int AnzKey, FuncBuildKey KeyFunc, bool Netz,
                                        const ToKeys* arrKey, bool nurLesen) {
    IFDShell* shell = IFDShellInstanz();
    if (!shell || SizeRec <= 0) return 2;
    if (SizeRec > kMaxSatzLaenge || SizeVarRec > kMaxSatzLaenge) {
        pufferFehler(DatName, std::max(SizeRec, SizeVarRec), kMaxSatzLaenge);
        return 2;
    }
    if (IFDriver* d = shell->IFDFindDriver(DatName)) {
        const auto it = pufferGroessen().find(d);
        const int puffer = it != pufferGroessen().end() ? it->second : 0;
        if (puffer < SizeRec) {
            pufferFehler(DatName, SizeRec, puffer);
            return 2;
        }
        if (!Tr) Tr = new TdbTreiber;
        Tr->IsamTreiber = d->adresse;
        ++d->ifdAnzahl;
        Tr->IsamRec = d->IFDGetWorkBufferAddress();
        Tr->IsamSize = puffer;
        return 1;
    }
    if (!Tr) Tr = new TdbTreiber;
    Tr->IsamBlock = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(SizeRec));
    Tr->IsamRec = Tr->IsamBlock.get();
    Tr->IsamSize = SizeRec;
    Tr->IsamDrv = shell->NeuerTreiber().release();
    IFDOeffnen w;
    w.DriverName = DatName.substr(0, 40);
    w.FileName = DateiName.substr(0, 255);
    w.Net = Netz;
    w.VarRec = SizeRec != SizeVarRec;
    w.DatSLen = static_cast<std::uint16_t>(SizeVarRec);
    w.NrOfKeys = static_cast<std::uint16_t>(AnzKey);
    w.WorkBuffer = Tr->IsamRec;
    w.BufferSize = static_cast<std::uint16_t>(SizeRec);
    w.KeyBuild = std::move(KeyFunc);
    w.ReadOnly = nurLesen;
    w.CreateOnFail = !nurLesen;
    bool offen = false;
    try {
        offen = Tr->IsamDrv && Tr->IsamDrv->InitEMS(&Tr->IsamDrv, w);
    } catch (...) {
        offen = false;
    }
    if (!offen) {
        delete Tr->IsamDrv;
        Tr->IsamDrv = nullptr;
        Tr->IsamTreiber = nullptr;
        Tr->IsamBlock.reset();
        Tr->IsamRec = nullptr;
        Tr->IsamSize = 0;
        return 2;
    }
    Tr->IsamTreiber = &Tr->IsamDrv;
    pufferGroessen()[Tr->IsamDrv] = SizeRec;
    // The engine takes a read-only open as one in which every station only reads, which
    // needs no lock at all. A shared table that other stations may write to is read only
    // by this one: it takes the network locks.
    if (nurLesen && Netz) {
        if (auto* t = dynamic_cast<IFDTableDriver*>(Tr->IsamDrv)) {
            try {
                t->IFDSetReadOnlyMode(true, false);
            } catch (const EDBError&) {
            }
        }
    }
    if (arrKey) {
        for (int k = 1; k <= AnzKey && IFDMaxErrorClass == 0; ++k) {
            TRecKey key = arrKey->get(static_cast<std::uint8_t>(k));
            Tr->IsamDrv->IFDDefineKey(static_cast<std::uint16_t>(k), key.len, key.dup);
        }
        if (IFDMaxErrorClass == 0) Tr->IsamDrv->IFDSetReXUserProc(IndexRebuildProgress);
    }
    return 0;
}

std::uint8_t ToDatBase::initTreiberSQLite(TdbTreiber*& Tr, enumTreiberTabelleGruppe TreiberTab,
                                          const std::string& DatName, const std::string& DateiPfad, int sizerec,
                                          const std::vector<std::string>& sarray, FelderZuordnenProc PZuordnen,
                                          const ToKeys* arrKey, bool varrec, TdbBase* Zusatzobject) {
    if (!Tr) Tr = new TdbTreiber;
    if (Tr->istDummy || Tr->SqLiteTreiber) return 1;
    // Names go into SQL: only plain identifiers of our own definitions.
    if (!zv::sqlite::isIdentifier(DatName)) {
        ToMessages::zvFehler(TextUebersetzen("Ungültiger Tabellenname:") + " " + DatName);
        return 2;
    }
    TConnection conn = SQLiteDriverListe().InitConnection(TreiberTab, DateiPfad);
    if (!conn) return 2;

    TSqliteFelder felder;
    for (const auto& definition : sarray) {
        std::string name, typ, schluessel;
        if (!SpalteAusSpezifikation(definition, name, typ, schluessel) || !zv::sqlite::isIdentifier(name) || name == "hrowID") {
            ToMessages::zvFehler(DatName + " " + TextUebersetzen("Ungültige Spaltendefinition:") + " " + definition);
            return 2;
        }
        felder.add(name, SqlTypAusTyp(typ), schluessel);
    }
    if (varrec) felder.add("RecSize", "INTEGER", "");

    auto drv = std::make_unique<TSqLiteDriver>(sizerec, conn, DatName, felder, std::move(PZuordnen), varrec, Zusatzobject);
    if (arrKey) {
        for (int k = 1; k <= arrKey->getLen(); ++k) {
            std::string text = arrKey->get(static_cast<std::uint8_t>(k)).sql;
            if (auto p = text.find(" AUTOKEY"); p != std::string::npos) {
                text.resize(p);
                drv->setAutokey(text);
            }
            drv->sortkeys.push_back(text);
        }
    }
    drv->InitKeys();
    for (const auto& k : drv->sortkeys) {
        std::vector<TKeySpalte> cols;
        if (!k.empty() && !KeySpaltenAusText(k, cols)) {
            ToMessages::zvFehler(DatName + " " + TextUebersetzen("Ungültige Schlüsseldefinition:") + " " + k);
            return 2;
        }
    }
    if (!drv->InitTable(true)) return 2;
    Tr->SqLiteDrv = std::move(drv);
    Tr->SqLiteTreiber = Tr->SqLiteDrv.get();
    return 0;
}

void ToDatBase::CloseTreiber(enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, bool komplett, TdbTreiber*& TrLocal) {
    if (!Tr) return;
    if (TreiberTyp == eTreiberIsam || komplett) {
        FreigebenIsam(Tr);
        while (komplett && Tr->isam()) FreigebenIsam(Tr);
    }
    if ((TreiberTyp == eTreiberSQLite || komplett) && TrLocal) FreigebenSQLite(TrLocal);
    if (komplett && !Tr->isam() && !Tr->istDummy) {
        // Tr and TrLocal may be the same variable: the handle is taken out first.
        TdbTreiber* weg = Tr;
        if (TrLocal == weg) TrLocal = nullptr;
        Tr = nullptr;
        delete weg;
    }
}

void ToDatBase::FreigebenIsam(TdbTreiber* Tr) {
    if (!Tr || !Tr->IsamTreiber) return;
    IFDriver* d = *Tr->IsamTreiber;
    if (!d) {
        Tr->IsamTreiber = nullptr;
        return;
    }
    if (d->ifdAnzahl > 0) {
        --d->ifdAnzahl;
        return;
    }
    pufferGroessen().erase(d);
    delete d;
    *Tr->IsamTreiber = nullptr;
    Tr->IsamTreiber = nullptr;
    Tr->IsamBlock.reset();
    Tr->IsamRec = nullptr;
    Tr->IsamSize = 0;
}

void ToDatBase::FreigebenSQLite(TdbTreiber* Tr) {
    if (!Tr || !Tr->SqLiteTreiber) return;
    Tr->SqLiteTreiber = nullptr;
    Tr->SqLiteDrv.reset();
}

void ToDatBase::SetAutoKey_(TdbTreiber* Treiber, std::uint8_t KeyNr, std::int32_t& Wert, enumTreiberTyp TreiberTyp) {
    if (TreiberTyp == eTreiberIsam && Treiber && Treiber->isam()) Treiber->isam()->IFDSetAutoKey(KeyNr, Wert);
}

void ToDatBase::InitFlush(TdbTreiber* Treiber, bool an, enumTreiberTyp TreiberTyp) {
    if (TreiberTyp == eTreiberIsam && Treiber && Treiber->isam()) Treiber->isam()->IFDSetFlushAfterWrite_(an);
}

bool ToDatBase::DBIstInitialisiert(enumTreiberTyp TreiberTyp) {
    if (TreiberTyp != eTreiberIsam) return true;
    IFDShell* shell = IFDShellInstanz();
    return shell && shell->IFDIsInitialized();
}

// ---- ToDBFkt ------------------------------------------------------------------------

ToDBFkt::ToDBFkt() : DummyTreiber(new TdbTreiber) { DummyTreiber->istDummy = true; }

ToDBFkt::~ToDBFkt() { delete DummyTreiber; }

ToDBFkt& DBFkt() {
    static ToDBFkt fkt;
    return fkt;
}

bool ToDBFkt::Initialisiere_Datenbanken() {
    IFDShell* shell = IFDShellInstanz();
    if (!shell) return true;
    // The program's error stack, kept to the end of the process: the exit procedure
    // dumps it when the program ends.
    static auto* stapel = new SpecialDebugStack;
    shell->SetDebugStack(stapel);
    shell->SetErrorFileName("ZV.ERR");
    shell->IFDInitShell(2, 160, 32);
    if (IFDMaxErrorClass != 0) {
        ToMessages::zvFehler(SprachText("Dateiverwaltung konnte nicht initialisiert werden",
                                        "Error initializising file manager"));
        return false;
    }
    shell->SetErrorFileName("IFD.ERR");
    shell->IFDSetYesNoRequestDefault(FrageWiederholen);
    return true;
}

void ToDBFkt::Schliesse_Datenbanken(std::string& openfilename) {
    openfilename.clear();
    if (IFDShell* shell = IFDShellInstanz()) shell->IFDExitShell(true, openfilename);
    SQLiteDriverListe().SchliesseConnections(false);
}

// ---- Callbacks ----------------------------------------------------------------------

bool FrageWiederholen(const std::string& DrName, IFDUserMsgType Meldung) {
    std::string text;
    switch (Meldung) {
    case IFDUserMsgType::IULockViolation:
        text = SprachText(" Record oder Datei gelockt. Noch einmal versuchen? ", " Record or file locked. Retry ? ");
        break;
    case IFDUserMsgType::IULockRec:
        text = SprachText(" LockRec gescheitert. Noch einmal versuchen? ", " LockRec failed. Retry ? ");
        break;
    case IFDUserMsgType::IULockFile:
        text = SprachText(" LockFileBlock gescheitert. Noch einmal versuchen? ", " LockFileBlock failed. Retry ? ");
        break;
    case IFDUserMsgType::IURecDeleted:
        text = SprachText(" Satz bereits gel”scht. Neuanlegen? ", " Record already deleted. New add ? ");
        break;
    case IFDUserMsgType::IUIndexDefect:
    case IFDUserMsgType::IUFileNotExist: return true;
    case IFDUserMsgType::IUDriveNotReady:
        text = SprachText(" Laufwerk nicht bereit. Noch einmal versuchen? ", " Drive not ready. Retry ? ");
        break;
    default: text = SprachText(" undefinierter Fehler. Noch einmal versuchen? ", " undefined Error. Retry ? "); break;
    }
    return ToMessages::zvJaNeinFrage("", "", DrName.substr(0, 40) + ": " + text, true);
}

void IndexRebuildProgress(const std::string& DrName, ReXCallType CallType, int, std::int32_t DatSNrR, std::int32_t,
                          const void*, int) {
    switch (CallType) {
    case ReXCallType::ReXFirst: {
        std::string t = (" Indexaufbau Datei: " + DrName.substr(0, 40)).substr(0, 60) + " ";
        t = t.substr(0, 61);
        gIndexText[0] = static_cast<std::uint8_t>(t.size());
        std::memcpy(gIndexText.data() + 1, t.data(), t.size());
        SendToAllForms(33232, 1, reinterpret_cast<std::intptr_t>(gIndexText.data()));
        break;
    }
    case ReXCallType::ReXPerform:
        if (DatSNrR < 500 || DatSNrR % 1000 == 0) SendToAllForms(33232, 2, DatSNrR % 10000);
        break;
    case ReXCallType::ReXFinal:
        gIndexText[0] = 0;
        SendToAllForms(33232, 3, 0);
        break;
    }
}

void SendToAllFormsSetzen(FensterNachrichtProc proc) { fensterNachricht() = std::move(proc); }

void SendToAllForms(int msg, std::intptr_t wparam, std::intptr_t lparam) {
    if (fensterNachricht()) fensterNachricht()(msg, wparam, lparam);
}
