/*
 * Computes the points of the QSO in the edit record and offers the DOK and club-station tests that
 * points rules can use. PunkteMethode wraps the calculation for the log window: it checks the band
 * first, then calls BerechnePunkte, which finds the rule in the catalogue by contest kind and
 * clamps its result. The DOK tests all compare the text joined by QSODOK.
 */
#include "contest/points.h"

#include "contest/clubcalls.h"
#include "contest/rulehelpers.h"

#include <algorithm>

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::int32_t PunkteKappen(std::int64_t punkte) {
    // Clamps while the value is still 64 bits wide, so narrowing cannot wrap: 70000 gives 65535
    // and -5 gives 0.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(punkte, 0, 65535));
}

std::int32_t BerechnePunkte(char contesttyp, const TContestRec& contestrec, TContestKopfZugriff& dbContestKopf,
                            TContestQSOZugriff& dbContestQSO, TdbPrefix* dPrefix, TdbPrefix* dbPrefixEig,
                            TdbPrefix* dbPrefixSpezial, TContLogAlle* contlogalle) {
    const TContLog qso = dbContestQSO.getRecQSO();
    if (qso.istdoppelt != 0) return 0;
    if (qso.CALL.size() < 3) return 0;

    const TKatalogEintrag* e = KatalogEintrag(contesttyp);
    if (e == nullptr) return 0; // no contest kind: no rule
    const TPunkteKontext k{contestrec, dbContestKopf, dbContestQSO, qso,
                           dPrefix,    dbPrefixEig,   dbPrefixSpezial, contlogalle};
    return PunkteKappen(e->punkte(k));
}

TBerechnePunkteFunc PunkteMethode(std::function<char()> contestTyp, TContLogAlle* contlogalle) {
    // contlogalle is captured as a bare pointer, so the object, if given, must outlive the
    // returned function.
    return [contestTyp = std::move(contestTyp), contlogalle](
               const TContestRec& contestrec, TContestKopfZugriff& kopf, TContestQSOZugriff& qso, TdbPrefix* p1,
               TdbPrefix* p2, TdbPrefix* p3) {
        // A QSO on a band the contest does not have scores nothing in the log (see
        // regelhilfe::AufKeinemContestBand); one not yet given a band is scored as the entry
        // shows it.
        const TContLog q = qso.getRecQSO();
        if (!regelhilfe::IstOhneBand(q) && regelhilfe::AufKeinemContestBand(contestrec, q)) return std::int32_t{0};
        return BerechnePunkte(contestTyp(), contestrec, kopf, qso, p1, p2, p3, contlogalle);
    };
}

std::string QSODOK(const TContLog& qso) {
    std::string dok(qso.DOK1.view());
    dok.append(qso.DOK2.view());
    if (dok.size() > 8) dok.resize(8);
    return dok;
}

bool IstClubStation(std::string_view call) {
    // The built-in special station of the club-call table (empty until named).
    for (const std::string& c : ClubCalls('*', "Sonderstation"))
        if (!c.empty() && call == c) return true;
    if (call.size() >= 3 && call[0] == 'D') {
        const char z = call[1];
        if (std::string_view("ACFKLNO").find(z) != std::string_view::npos && call[2] == '0') return true;
        if (z == 'Q' || z == 'R') return true;
    }
    // Only the length and the first two characters count here: "DB" plus any two characters
    // passes, while a longer call starting with "DB" does not.
    return call.size() == 4 && call[0] == 'D' && call[1] >= 'A' && call[1] <= 'R';
}

bool IstDOKSchonVorhanden(TContestQSOZugriff& dbContestQSO) {
    const TContLog qso = dbContestQSO.getRecQSO();
    std::int32_t nummer = 0;
    if (!dbContestQSO.FindeErstenDOK(QSODOK(qso), nummer)) return false;
    // The search can return the current QSO itself; comparing the numbers keeps a QSO from
    // counting as its own predecessor.
    return nummer != qso.Nummer;
}

bool PunkteLesenErstenDOK(char contesttyp) { return contesttyp == 'K' || contesttyp == 'U'; }

bool IstPunkteDOK(const TContestRec& contestrec, const TContestQSOZugriff& dbContestQSO) {
    const std::string dok = QSODOK(dbContestQSO.getRecQSO());
    for (const std::string& e : contestrec.DOKPunkteArray)
        if (!e.empty() && e == dok) return true;
    return false;
}

bool IstPunkteDistrikt(const TContestRec& contestrec, const TContestQSOZugriff& dbContestQSO) {
    const std::string dok = QSODOK(dbContestQSO.getRecQSO());
    // The length is tested first so that the index accesses stay in range. With 'F' in the array
    // "F12" passes, while "F1" and "FX2" fail.
    if (dok.size() != 3 || !ziffer(dok[1]) || !ziffer(dok[2])) return false;
    for (char d : contestrec.DistriktPunkteArray)
        if (d != '\0' && d == dok[0]) return true;
    return false;
}

bool IstEigenerDOK(const TContestKopfZugriff& dbContestKopf, const TContestQSOZugriff& dbContestQSO) {
    const TContestKopf& kopf = dbContestKopf.leseKopf();
    // Without the empty test, a QSO lacking a DOK would match a header lacking one.
    return !kopf.DOK.empty() && QSODOK(dbContestQSO.getRecQSO()) == kopf.DOK.view();
}
