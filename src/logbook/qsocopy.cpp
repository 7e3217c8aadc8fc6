// Copies between QSO tables and the pass that writes every QSO of a table again.
#include "base/messages.h"
#include "logbook/qso.h"
#include "platform/seams.h"
#include "store/connections.h"

#include <cstring>

namespace {

bool istAwardListe(enumLbWas w) { return w == eLbFiEingereicht || w == eLbFiBestaetigt || w == eLbFiGesperrt; }
bool istAuswahl(enumLbWas w) { return w == eLbFiVorauswahl || w == eLbFiAuswahl; }

// The mapping of the driver's row copy for a pair of list kinds.
std::string abbildung(enumLbWas ziel, enumLbWas quelle) {
    // The first line that fits decides. A pair that no line covers, such as two award lists, gives
    // an empty mapping, which CopyAddSQL hands on to the driver as it is.
    if (ziel == eLbQSO) return "QSO";
    if (istAwardListe(ziel) && quelle == eLbFiGesamt) return "LOG2DIPEBG";
    if (istAwardListe(ziel) && istAuswahl(quelle)) return "DIP2DIPEBG";
    if (istAuswahl(ziel) && quelle == eLbFiGesamt) return "LOG2DIP";
    if (istAuswahl(ziel) && istAwardListe(quelle)) return "DIPEBG2DIP";
    return {};
}

// Must name the same group under which ToDatQSO opens each kind. VorbereitungCopyAddSQL looks up
// the connection by it, and with another group it would attach a different database file.
enumTreiberTabelleGruppe gruppeVon(enumQSO t) {
    switch (t) {
    case eQSOLVO3:
    case eQSOLVo3_2:
    case eQSOLogNotiz: return eTreiberTabUserLogbuch;
    case eQSOLK2000:
    case eQSOQSLviaVo2: return eTreiberTabUserImport;
    default: return eTreiberTabUserTempMem;
    }
}

} // namespace

// The row goes from table to table inside the SQLite drivers, past setRec and Add. Whoever calls
// this must therefore keep the project's QSO count itself, as CopyFrom does.
bool TdbQSO::CopyAddSQL(TdbQSO* db2, const std::string& zusatz) {
    if (!db2 || TreiberTyp != eTreiberSQLite) return false;
    TdbTreiber* ziel = getDB();
    TdbTreiber* quelle = db2->getDB();
    if (!ziel || !quelle || !ziel->SqLiteTreiber || !quelle->SqLiteTreiber) return false;
    return ziel->SqLiteTreiber->Copy(quelle->SqLiteTreiber, abbildung(eLbWas_, db2->getLbWas()), zusatz);
}

// Takes one of three ways: the driver's row copy for a fast add between two SQLite tables, a byte
// copy for ISAM to SQLite, or else the source's record through setRec followed by Add or Change.
bool TdbQSO::CopyFrom(TdbBase* d, enumDBcopyWie wie, bool schnell, const std::string& Zusatz, bool MitProjectChange) {
    if (!dbProject || !d) return false;
    auto* dq = dynamic_cast<TdbQSO*>(d);
    if (wie == eDBcopyAdd && schnell && dq && TreiberTyp == eTreiberSQLite && d->getTreiberTyp() == eTreiberSQLite) {
        if (!CopyAddSQL(dq, Zusatz)) return false;
        // The row copy went past Add, so the project's counter for the logbook or the list is
        // raised by one here.
        if (zaehltImProject()) {
            if (istLogArt()) dbProject->setLogbuchAnzahl(dbProject->LogbuchAnzahl() + 1);
            else if (istListenArt()) dbProject->setQSOAnzahl(dbProject->QSOAnzahl() + 1);
            if (MitProjectChange) {
                // The project is written once with this table's flush mode, then gets its own mode
                // back, so that later writes of the project are not affected.
                const enumDBFlushMode alt = dbProject->getFlush();
                dbProject->setFlush(flush);
                dbProject->Change(eDBChangeFast);
                dbProject->setFlush(alt);
            }
        }
        return true;
    }
    auto* quelle = dynamic_cast<TdbQSOBase*>(d);
    if (!quelle) return false;
    const std::uint8_t L = dbProject->DateiTyp();
    if (L == kLayoutAlt) {
        Clear();
        setRec(quelle->getRecK2000());
    } else {
        // The own record number is read before Clear and put into the copy below, so that a Change
        // does not go to the source's number.
        const std::int32_t n = getAutore();
        if (wie == eDBcopyAdd) Clear();
        if (TreiberTyp == eTreiberSQLite && d->getTreiberTyp() == eTreiberIsam) {
            TdbTreiber* db = getDB();
            void* p = db ? db->trGetPRec(false) : nullptr;
            if (!p) return false;
            // The whole record goes into the driver's buffer, with the source's LBLaenge and
            // number, and is added from there. This way ends before the length rules below.
            std::memcpy(p, &quelle->getRecVo3(), sizeof(TLogbuchVl));
            return db->trAdd(eDBAddStd, 0);
        }
        auto r = std::make_unique<TLogbuchVl>(quelle->getRecVo3());
        // QSO lists and the DXCC table of the packed layout keep the source's number: their key 1
        // is a plain "autore" without AUTOKEY.
        if (!(L == kLayoutGepackt && (Typ == eQSOQVO3 || Typ == eQSOLDXAW))) r->autore = n;
        const TLLogbuch* ll = dbProject->getLLP();
        if (L == 1 && ll) {
            r->LBLaenge = ll->Satzlaenge;
        } else if (L == 2 || L == 3) {
            // LB[0] counts the bytes after itself, so a row with LB[0] = 80 uses 81 bytes.
            r->LBLaenge = r->LB[0] + 1;
        } else if (L == kLayoutImport) {
            // A block without a zero byte is used whole.
            const void* null = std::memchr(r->LB, 0, sizeof(r->LB));
            // The zero byte counts as used: found at index 120 it gives length 121.
            r->LBLaenge = null ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(null) - r->LB) + 1 : kLBGroesse;
        }
        setRec(*r);
    }
    // Any other way of copying only fills the edited record and answers true without a write.
    switch (wie) {
    case eDBcopyAdd: return schnell ? Add(eDBAddFast, false) : Add(eDBAddStd, true);
    case eDBcopyAddFastChecked: return Add(eDBAddFastChecked, false);
    case eDBcopyChange: return Change(schnell ? eDBChangeFast : eDBChangeStd);
    default: return true;
    }
}

// Walks d by record number and adds each QSO with the standard Add, as schnell is false. The way
// asked for is not looked at, and a d that is no TdbQSO copies nothing.
void TdbQSO::CopyFromAlle(TdbBase* d, enumDBcopyWie) {
    auto* quelle = dynamic_cast<TdbQSO*>(d);
    if (!quelle) return;
    for (bool ok = quelle->Erste(eKAll, eDBLimitAll); ok; ok = quelle->Naechste(false, true))
        CopyFrom(quelle, eDBcopyAdd, false, {}, true);
}

// Runs once until NachbereitungCopyAddSQL has reset CopyVorbereitet; a second call in between
// answers false and attaches nothing.
bool TdbQSO::VorbereitungCopyAddSQL(TdbQSO* db2) {
    if (CopyVorbereitet || !db2) return false;
    // A phase still open on either side ends first; one that cannot be committed stops the copy.
    if (!EndCache(true) || !db2->EndCache(true)) return false;
    if (TreiberTyp != eTreiberSQLite) return false;
    TdbTreiber* db = getDB();
    TdbTreiber* db2t = db2->getDB();
    if (!db || !db->SqLiteTreiber || !db2t || !db2t->SqLiteTreiber) return false;
    // The file of db2's table group, as our own connection list opened it: bound, never
    // pasted into the statement.
    const TConnection zweite = SQLiteDriverListe().Connection(gruppeVon(db2->GetTyp()));
    // Attaching ":memory:" would open a new, empty database instead of the one db2 works in.
    if (!zweite || zweite->name() == ":memory:") return false;
    try {
        zv::sqlite::Statement st(db->SqLiteTreiber->FDConnection->handle(), "ATTACH DATABASE ?1 AS SecondaryDB;");
        st.bindText(1, zweite->name());
        while (st.step()) {
        }
    } catch (const zv::sqlite::Error& e) {
        ToMessages::zvFehler(db->SqLiteTreiber->TabelleName + " " + e.what());
        return false;
    }
    // Column list and mark are set only after the attach has worked, so a failed attempt can be
    // repeated.
    copyaddfelder = db2t->SqLiteTreiber->GetAlleFelder();
    CopyVorbereitet = true;
    return true;
}

// When the detach fails, CopyVorbereitet stays set: the file is still attached, and the detach can
// be tried again.
bool TdbQSO::NachbereitungCopyAddSQL(TdbQSO*) {
    if (!CopyVorbereitet || TreiberTyp != eTreiberSQLite) return false;
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber) return false;
    try {
        db->SqLiteTreiber->FDConnection->exec("DETACH DATABASE SecondaryDB;");
    } catch (const zv::sqlite::Error& e) {
        ToMessages::zvFehler(db->SqLiteTreiber->TabelleName + " " + e.what());
        return false;
    }
    CopyVorbereitet = false;
    return true;
}

// Works through a second object on the same table, so this object's record and position stay as
// they are. Each Change runs the column mapper again, which is what fills columns added later.
bool TdbQSO::PostNeueFelder() {
    TdbQSO zweit(dbProject, Typ, eDBFlushNein, "", eTreiberSQLite, false);
    TdbTreiber* db = zweit.getDB();
    if (!db || !db->SqLiteTreiber) return false;
    TSqLiteDriver* drv = db->SqLiteTreiber;
    drv->InitQuery(2);
    zv::seams::ProgressRequest req;
    req.caption = "Import";
    req.max = 0;
    std::unique_ptr<zv::seams::ProgressWindow> fenster = zv::seams::progress().open(req);
    // A phase that cannot begin (another program holds the file; the table layer has
    // said so) writes nothing.
    if (!zweit.StartCache(true)) return false;
    // Query 1 carries the walk and query 2 the writes. Without the switch around Change the write
    // would use the query that Naechste still reads from.
    drv->aktFDQuery = 1;
    int n = 0;
    for (bool ok = zweit.Erste(eKAll, eDBLimitAll); ok; ok = zweit.Naechste(false, true)) {
        if (++n % 100 == 0 && fenster) {
            bool abbruch = false;
            fenster->update("", n, abbruch, 0);
        }
        drv->aktFDQuery = 2;
        zweit.Change(eDBChangeFast);
        drv->aktFDQuery = 1;
    }
    // A phase that cannot be committed has been reported by the table layer.
    const bool gespeichert = zweit.EndCache(true);
    drv->aktFDQuery = 0;
    return gespeichert;
}
