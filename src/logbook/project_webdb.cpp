// The project's settings for sending its log elsewhere: the export address and, per web
// logbook service, the login, the upload state, what is left out of an upload, and what
// is done with the service when the program ends.
#include "logbook/project.h"
#include "logbook/projectrecordaccess.h"

#include <algorithm>
#include <string>

using projektsatz::liesElement;
using projektsatz::projektKind;
using projektsatz::schreibElement;

// A project record holds the address in two fields of 30 characters, joined here without a
// separator; an evaluation record holds it in a single field. Any other kind gives an empty
// string.
std::string TdbProjectBase::exportnachadresse() const {
    if (projektKind(Typ)) return neuRecProject->exportnachadresse1.str() + neuRecProject->exportnachadresse2.str();
    if (Typ == eProjectAuswertung) return neuRecAuswertung->exportnachadresse.str();
    return {};
}
// Splits the address so that the getter can join it again: 40 characters go in as 30 and 10. Of 65
// characters the last 5 are dropped, as the two fields end at 60.
void TdbProjectBase::setExportnachAdresse(const std::string& s) {
    if (projektKind(Typ)) {
        neuRecProject->exportnachadresse1 = s.substr(0, std::min<std::size_t>(30, s.size()));
        // The length test is needed because substr throws when the start lies behind the end of
        // the string. A short address also empties the second field, so no tail of an earlier,
        // longer address is left to be joined on.
        neuRecProject->exportnachadresse2 = s.size() > 30 ? s.substr(30, 30) : std::string();
    } else if (Typ == eProjectAuswertung) {
        neuRecAuswertung->exportnachadresse = s;
    }
}

// -- web services. e = 3..7 are the slots 1..5 of the webdb arrays.

std::string TdbProjectBase::webdbcall(enumExternWebdb e) const {
    if (!projektKind(Typ)) return {};
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.eqslcall_.str();
    case eExternWebDBLotW: return r.lotwcall.str();
    case eExternWebDBOnlineLog: return r.OnlineLogcall_.str();
    // The array services are found by e - 3, so e = 5 reads element 2. The range test keeps the
    // index within the five elements; any other value gives an empty string.
    default: return e >= 3 && e <= 7 ? r.webdbcall[e - 3].str() : std::string();
    }
}
void TdbProjectBase::setwebdbcall(enumExternWebdb e, const std::string& s) {
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: r.eqslcall_ = s; break;
    case eExternWebDBLotW: r.lotwcall = s; break;
    case eExternWebDBOnlineLog: r.OnlineLogcall_ = s; break;
    default:
        // A value outside 3..7 is ignored without a report to the caller.
        if (e >= 3 && e <= 7) r.webdbcall[e - 3] = s;
    }
}
// The record has password fields only for the three services named here; the array services get an
// empty string. The result is a user secret and falls under the rule in projectrecord.h that
// passwords are not written to protocols, messages or dumps.
std::string TdbProjectBase::webdbpasswort(enumExternWebdb e) const {
    if (!projektKind(Typ)) return {};
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.eqslpasswort_.str();
    case eExternWebDBLotW: return r.lotwpasswort_.str();
    case eExternWebDBOnlineLog: return r.OnlineLogpasswort_.str();
    default: return {};
    }
}
void TdbProjectBase::setwebdbpasswort(enumExternWebdb e, const std::string& s) {
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: r.eqslpasswort_ = s; break;
    case eExternWebDBLotW: r.lotwpasswort_ = s; break;
    case eExternWebDBOnlineLog: r.OnlineLogpasswort_ = s; break;
    default: break;
    }
}
// The extra login value means something different per service: the nickname for eQSL, the user
// name for LoTW and the log name for the online log.
std::string TdbProjectBase::webdbspezial(enumExternWebdb e) const {
    if (!projektKind(Typ)) return {};
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.eqslnickname_.str();
    case eExternWebDBLotW: return r.lotwusername_.str();
    case eExternWebDBOnlineLog: return r.OnlineLogname.str();
    default: return {};
    }
}
void TdbProjectBase::setwebdbspezial(enumExternWebdb e, const std::string& s) {
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: r.eqslnickname_ = s; break;
    case eExternWebDBLotW: r.lotwusername_ = s; break;
    case eExternWebDBOnlineLog: r.OnlineLogname = s; break;
    default: break;
    }
}
// Only LoTW has this field. It is handed through as text, with no check that it is a date.
std::string TdbProjectBase::webdbqsosince(enumExternWebdb e) const {
    return projektKind(Typ) && e == eExternWebDBLotW ? neuRecProject->lotwqsosince_.str() : std::string();
}
void TdbProjectBase::setwebdbqsosince(enumExternWebdb e, const std::string& s) {
    if (projektKind(Typ) && e == eExternWebDBLotW) neuRecProject->lotwqsosince_ = s;
}
// A result of 0 may be a stored 0, an unknown service or a kind without a project record; the
// caller cannot tell these apart.
std::int32_t TdbProjectBase::webdbletztdatum(enumExternWebdb e) const {
    if (!projektKind(Typ)) return 0;
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.eqslletztdatum_;
    case eExternWebDBLotW: return r.lotwletztdatum_;
    case eExternWebDBOnlineLog: return r.OnlineLogletztdatum_;
    default:
        // The array is reached by byte offset and index because the record is packed: it starts at
        // offset 14470, which is not a multiple of 4, so its elements are not aligned for a 32-bit
        // access.
        return e >= 3 && e <= 7
                   ? liesElement<std::int32_t>(&r, offsetof(TRecProject, webdbexportletztdatum), e - 3)
                   : 0;
    }
}
void TdbProjectBase::setwebdbletztdatum(enumExternWebdb e, std::int32_t d) {
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: r.eqslletztdatum_ = d; break;
    case eExternWebDBLotW: r.lotwletztdatum_ = d; break;
    case eExternWebDBOnlineLog: r.OnlineLogletztdatum_ = d; break;
    default:
        if (e >= 3 && e <= 7) schreibElement<std::int32_t>(&r, offsetof(TRecProject, webdbexportletztdatum), e - 3, d);
    }
}
bool TdbProjectBase::webdbauto(enumExternWebdb e) const {
    if (!projektKind(Typ)) return false;
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.eqslauto_ != 0;
    case eExternWebDBLotW: return r.lotwauto_ != 0;
    case eExternWebDBOnlineLog: return r.OnlineLogauto_ != 0;
    // The range tests stand first so that && stops before the array is indexed with a value
    // outside 0..4.
    default: return e >= 3 && e <= 7 && r.webdbexportauto[e - 3] != 0;
    }
}
void TdbProjectBase::setwebdbauto(enumExternWebdb e, bool b) {
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    // True is stored as 255, the form the record uses for its flags; the getter accepts any
    // nonzero byte.
    const std::uint8_t v = b ? 0xFF : 0;
    switch (e) {
    case eExternWebDBEQSL: r.eqslauto_ = v; break;
    case eExternWebDBLotW: r.lotwauto_ = v; break;
    case eExternWebDBOnlineLog: r.OnlineLogauto_ = v; break;
    default:
        if (e >= 3 && e <= 7) r.webdbexportauto[e - 3] = v;
    }
}
// Evaluation records are handled first, from their own record, and hold this setting for eQSL and
// LoTW only. In a project record the named services have a short text of several characters, the
// array services a single character, returned as a string of length one.
std::string TdbProjectBase::webdbexportnicht(enumExternWebdb e) const {
    if (Typ == eProjectAuswertung) {
        if (e == eExternWebDBEQSL) return neuRecAuswertung->seqslnicht.str();
        if (e == eExternWebDBLotW) return neuRecAuswertung->slotwnicht.str();
        return {};
    }
    if (!projektKind(Typ)) return {};
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.seqslnicht_.str();
    case eExternWebDBLotW: return r.slotwnicht_.str();
    case eExternWebDBOnlineLog: return r.sOnlineLognicht_.str();
    default: return e >= 3 && e <= 7 ? std::string(1, r.webdbexportnicht[e - 3]) : std::string();
    }
}
void TdbProjectBase::setwebdbexportnicht(enumExternWebdb e, const std::string& s) {
    if (Typ == eProjectAuswertung) {
        if (e == eExternWebDBEQSL) neuRecAuswertung->seqslnicht = s;
        else if (e == eExternWebDBLotW) neuRecAuswertung->slotwnicht = s;
        // Leaves here for every service, so an evaluation never goes on to the project record.
        return;
    }
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: r.seqslnicht_ = s; break;
    case eExternWebDBLotW: r.slotwnicht_ = s; break;
    case eExternWebDBOnlineLog: r.sOnlineLognicht_ = s; break;
    default:
        // Only the first character fits: "NX" is stored as N. The empty test comes first, and an
        // empty string is stored as a zero byte.
        if (e >= 3 && e <= 7) r.webdbexportnicht[e - 3] = s.empty() ? '\0' : s[0];
    }
}
// Unlike webdbexportnicht, this also has a field for the online log in an evaluation record. A
// zero character stands for a service or kind without a field.
char TdbProjectBase::webdbexportsent(enumExternWebdb e) const {
    if (Typ == eProjectAuswertung) {
        switch (e) {
        case eExternWebDBEQSL: return neuRecAuswertung->cexporteqslsent;
        case eExternWebDBLotW: return neuRecAuswertung->cexportlotwsent;
        case eExternWebDBOnlineLog: return neuRecAuswertung->cexportOnlineLogsent;
        default: return '\0';
        }
    }
    if (!projektKind(Typ)) return '\0';
    const TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: return r.cexporteqslsent_;
    case eExternWebDBLotW: return r.cexportlotwsent_;
    case eExternWebDBOnlineLog: return r.cexportOnlineLogsent_;
    default: return e >= 3 && e <= 7 ? r.webdbexportsent[e - 3] : '\0';
    }
}
void TdbProjectBase::setwebdbexportsent(enumExternWebdb e, char c) {
    if (Typ == eProjectAuswertung) {
        switch (e) {
        case eExternWebDBEQSL: neuRecAuswertung->cexporteqslsent = c; break;
        case eExternWebDBLotW: neuRecAuswertung->cexportlotwsent = c; break;
        case eExternWebDBOnlineLog: neuRecAuswertung->cexportOnlineLogsent = c; break;
        default: break;
        }
        return;
    }
    if (!projektKind(Typ)) return;
    TRecProject& r = *neuRecProject;
    switch (e) {
    case eExternWebDBEQSL: r.cexporteqslsent_ = c; break;
    case eExternWebDBLotW: r.cexportlotwsent_ = c; break;
    case eExternWebDBOnlineLog: r.cexportOnlineLogsent_ = c; break;
    default:
        if (e >= 3 && e <= 7) r.webdbexportsent[e - 3] = c;
    }
}

namespace {
// The program-end slot of a service: eQSL, LoTW, online log 5..7, the others 0..4, the
// picture exchange 8; -1 for none.
int endeSlot(enumExternWebdb e) {
    // The order of the tests matters: 0, 1, 2 become 5, 6, 7 first, then 3..7 become 0..4. Callers
    // must test for -1 before they use the slot as an index.
    if (e <= 2) return e + 5;
    if (e <= 7) return e - 3;
    if (e == eExternWebDBBildertausch) return 8;
    return -1;
}
// Turns wo 1, 2, 3 into the bits 1, 2, 4. Any other wo gives 0, which both callers reject.
int woBit(int wo) { return wo == 1 ? 1 : wo == 2 ? 2 : wo == 3 ? 4 : 0; }
} // namespace

// Each slot's byte is a set of three bits: a stored 5 means that wo 1 and wo 3 are on and wo 2 is
// off.
bool TdbProjectBase::webdbprogrammende(enumExternWebdb e, int wo) const {
    const int slot = endeSlot(e), bit = woBit(wo);
    if (!projektKind(Typ) || slot < 0 || bit == 0) return false;
    return (neuRecProject->webdbexportProgrammende[slot] & bit) != 0;
}
void TdbProjectBase::setwebdbProgrammende(enumExternWebdb e, int wo, bool b) {
    const int slot = endeSlot(e), bit = woBit(wo);
    if (!projektKind(Typ) || slot < 0 || bit == 0) return;
    std::uint8_t& v = neuRecProject->webdbexportProgrammende[slot];
    // The bit is added or subtracted only when its state really changes. Adding it twice would
    // carry into the next one: 2 + 2 gives 4, which switches wo 2 off and wo 3 on.
    const bool gesetzt = (v & bit) != 0;
    if (b && !gesetzt) v = static_cast<std::uint8_t>(v + bit);
    else if (!b && gesetzt) v = static_cast<std::uint8_t>(v - bit);
}
std::uint8_t TdbProjectBase::webdbprogrammendeWann(enumExternWebdb e, int wo) const {
    const int slot = endeSlot(e);
    if (!projektKind(Typ) || slot < 0 || wo < 1 || wo > 3) return 0;
    // Three bytes per slot, one for each wo: slot 5 with wo 2 is element 16. The highest slot, 8,
    // with wo 3 gives 26, within the 30 elements.
    return neuRecProject->webdbexportProgrammendeWann[3 * slot + wo - 1];
}
// Stores the byte as given and leaves the on/off bit of webdbprogrammende alone; the two are set
// independently.
void TdbProjectBase::setwebdbProgrammendeWann(enumExternWebdb e, int wo, std::uint8_t b) {
    const int slot = endeSlot(e);
    if (!projektKind(Typ) || slot < 0 || wo < 1 || wo > 3) return;
    neuRecProject->webdbexportProgrammendeWann[3 * slot + wo - 1] = b;
}
