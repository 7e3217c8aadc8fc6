/*
 * Carries out the two steps of an update run. InfoLaden downloads a list with semicolon-separated
 * fields and marks items in the record; LadeDateien downloads marked items and unpacks or imports
 * them where needed. An import reads and checks its files whole before it touches a table, so a
 * file refused for its content changes nothing. Success leaves today's date in the item, failure
 * sets its fehler mark. Failures are told to the user where they occur, so callers get only a bool
 * and should not report them again.
 */
#include "app/update/update_fkt.h"

#include "app/leftoverfiles.h"
#include "app/update/update_ctrl.h"
#include "base/dates.h"
#include "base/filebase.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "base/webservice.h"
#include "platform/paths.h"
#include "platform/textcodec.h"
#include "reference/callbook.h"
#include "reference/calldatacsv.h"
#include "reference/prefixcsv.h"
#include "reference/prefixtable.h"
#include "store/lockless.h"
#include "store/setups.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Serves both as the name on the server and as the name of the local copy in the update folder.
const char* const kInfoDatei = "updinfovo6-.txt";
const char* const kCallSummeDatei = "vo6calll.txt";
const char* const kCallDatei = "vo6callupd.csv";

// Keeping the maker inside a function means it exists at the first access, even if that comes
// while other static objects are still being set up.
ZipMeldungenErzeuger& erzeuger() {
    static ZipMeldungenErzeuger e;
    return e;
}
// Not owned: points to the window of the extraction now running in EntpackeUpdateDatei and is null
// at other times.
TZipMeldungen* gMeldungen = nullptr;

// A text that is no number counts as 0; as a size that makes SetzeUpdateEintrag switch the item
// off.
std::int32_t zahl(const std::string& s) {
    try {
        return ToStrings::StrToInt(s);
    } catch (const EKonvertFehler&) {
        return 0;
    }
}

// Downloads a web address afresh (never from the memory of the last download) into
// a file whose earlier copy was removed first, so a failed download leaves no file.
bool lade(const std::string& url, const std::string& datei, TInetLabel* label, TInetProgressBar* bar, int asize) {
    TFileBaseSS::EraseDat(datei);
    // Both marks belong to the shared web service object. They are cleared even before an empty
    // address is refused, so nichtGeladen, which reads them afterwards, cannot give the reason of
    // an earlier download.
    WebSS().KeineVerbindung = false;
    WebSS().DateiFehler = 0;
    if (url.empty()) return false;
    return WebSS().ReadFile(url, datei, false, "", 0, label, bar, asize, true);
}

// What the user can do where this user lacks a right to the folder (EACCES, EPERM): the
// line that says so, else nothing.
std::string SchreibrechtGeben(int fehler) {
    // The text starts with its own line break so it can be appended directly. Other errors, such
    // as a full disk, add nothing, because a right on the folder would not help there.
    if (fehler != EACCES && fehler != EPERM) return {};
    return "\r\n" + TextUebersetzen("Geben Sie dem Benutzer, unter dem das Programm läuft, Schreibrecht auf den "
                                      "Ordner, und versuchen Sie es noch einmal.");
}

// A failed download names the file and, when the server could not be reached at all,
// says so (no network, or the server is down); where the file could not be made, it says
// why and, where it is a right of this user, what to do.
void nichtGeladen(const std::string& datei) {
    std::string text = TextUebersetzen("Die Datei konnte nicht geladen werden.") + " (" + datei + ")";
    // A file that could not be made takes precedence over a missing connection, so the message
    // gives one reason at most. With neither mark set, as for an empty address, it names the file
    // only.
    if (const int fehler = WebSS().DateiFehler; fehler != 0) {
        text += "\r\n" + TextUebersetzen("Die Datei konnte nicht erstellt werden") + ": " +
                zv::app::NichtLesbareDatei(zv::paths::toFs(datei), fehler) + SchreibrechtGeben(fehler);
    } else if (WebSS().KeineVerbindung)
        text += "\r\n" + TextUebersetzen("Der Server konnte nicht erreicht werden. Bitte prüfen Sie die "
                                          "Internetverbindung.");
    ToMessages::zvFehler(text);
}

// One message naming file, line, field and fault of a refused import.
void dateiFehler(const std::string& datei, int zeile, int feld, const std::string& fehler) {
    std::string s = TextUebersetzen("Fehler in der Datei") + " " + datei;
    if (zeile > 0) s += ", " + TextUebersetzen("Zeile") + " " + std::to_string(zeile);
    if (feld > 0) s += ", " + TextUebersetzen("Feld") + " " + std::to_string(feld);
    s += ": " + TextUebersetzen(fehler) + "\r\n" + TextUebersetzen("Es wurde nichts übernommen.");
    ToMessages::zvFehler(s);
}

// The German text is the key that the callers hand to TextUebersetzen. There is no default label,
// so a compiler can warn when Fault gains a value that has no text here. The empty results belong
// to faults for which EntpackeUpdateDatei returns before it asks for a text.
std::string zipFehlerText(zv::zip::Fault f) {
    using zv::zip::Fault;
    switch (f) {
    case Fault::None: return {};
    case Fault::NotAnArchive: return "kein vollständiges Zip-Archiv";
    case Fault::Damaged: return "beschädigt";
    case Fault::AbsoluteName: return "absoluter Pfad";
    case Fault::ParentFolder: return "Pfad mit \"..\"";
    case Fault::ControlChar: return "Steuerzeichen im Namen";
    case Fault::NameTooLong: return "Name zu lang";
    case Fault::DuplicateName: return "doppelt im Archiv";
    case Fault::NotAFile: return "keine gewöhnliche Datei";
    case Fault::Encrypted: return "verschlüsselt";
    case Fault::TooLarge: return "zu groß";
    case Fault::SizeMismatch: return "Größe stimmt nicht";
    case Fault::CrcError: return "Prüfsumme falsch";
    case Fault::MissingMember: return "fehlt";
    case Fault::WriteFailed: return "konnte nicht geschrieben werden";
    case Fault::BeingReplaced: return {}; // a message of its own (EntpackeUpdateDatei)
    case Fault::JournalUnreadable: return {}; // a message of its own (EntpackeUpdateDatei)
    case Fault::LockFileUnreadable: return {}; // a message of its own (EntpackeUpdateDatei)
    case Fault::CannotLock: return {};    // a message of its own (EntpackeUpdateDatei)
    case Fault::TargetUnreadable: return {}; // a message of its own (EntpackeUpdateDatei)
    case Fault::SetUnreadable: return {};    // a message of its own (EntpackeUpdateDatei)
    case Fault::NotReplaceable: return {};   // a message of its own (EntpackeUpdateDatei)
    case Fault::FolderNotWritable: return {}; // a message of its own (EntpackeUpdateDatei)
    case Fault::FolderUnreadable: return {};  // a message of its own (EntpackeUpdateDatei)
    }
    return {};
}

// A member name as a message can show it: control characters as "?", a long name cut.
std::string sichtbar(const std::string& s) {
    constexpr std::size_t kZeigen = 80;
    // The limit counts bytes: a name of 100 bytes is cut to 80 and shown with three dots, 83 in
    // all.
    return SichtbarerName(s.size() > kZeigen ? s.substr(0, kZeigen) + "..." : s);
}

// The callback may be empty. It gets abbruch by reference, so any progress report is also a chance
// for the window to ask for a stop.
void melde(const PFortschrittUpdateForm& cb, enumUpdateFormFortschritt e, const std::string& name, bool& abbruch) {
    if (cb) cb(e, name, abbruch);
}

// Accepts exactly https, a host and optionally a port, with the scheme in lower case. A path or
// even a closing slash is refused, because a slash is neither a host character nor a digit;
// callers can therefore append "/download/" directly.
bool istServerAdresse(const std::string& s) {
    const std::string anfang = "https://";
    if (s.compare(0, anfang.size(), anfang) != 0) return false;
    const std::string rest = s.substr(anfang.size());
    // Splits at the first colon; a second one lands in the port and fails the digit check there.
    const size_t doppelpunkt = rest.find(':');
    const std::string host = rest.substr(0, doppelpunkt);
    if (host.empty()) return false;
    for (char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
            return false;
    if (doppelpunkt == std::string::npos) return true;
    const std::string port = rest.substr(doppelpunkt + 1);
    // stoi below throws on an empty text or on a number beyond int; at least one and at most five
    // digits, checked as digits next, rule out both.
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    // Ports 1 to 65535 pass. Leading zeros are allowed, so 00080 counts as 80, while 0 is refused.
    return std::stoi(port) > 0 && std::stoi(port) < 65536;
}

} // namespace

// The cast matters where char is signed: the byte 0xC3 of a UTF-8 umlaut would be negative there,
// fall below 0x20 and turn into a question mark. The length stays the same because one byte
// replaces one byte.
std::string SichtbarerName(const std::string& name) {
    std::string r = name;
    for (char& c : r)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return r;
}

// Replaces the maker installed before; an empty one makes later extractions run without a window.
void InstalliereZipMeldungen(ZipMeldungenErzeuger e) { erzeuger() = std::move(e); }

std::unique_ptr<TZipMeldungen> ErzeugeZipMeldungen() { return erzeuger() ? erzeuger()() : nullptr; }

TZipMeldungen* AktuelleZipMeldungen() { return gMeldungen; }

// A value in the registry goes before the domain of the setup. If that value is set but has the
// wrong form, the result is empty; the domain does not step in for it. Callers have to treat an
// empty result as having no server.
std::string UpdateServer() {
    std::string s;
    if (!ToStrings::LeseRegistryString("Software\\Talvex\\Velmar Office\\6", "UpdateServer", s) || s.empty())
        s = Setups().DomainHTTPS(true, false);
    return istServerAdresse(s) ? s : std::string();
}

std::string UpdateServerHost() {
    const std::string s = UpdateServer();
    if (s.empty()) return {};
    const std::string rest = s.substr(8);
    return rest.substr(0, rest.find(':'));
}

std::string UpdateOrdner(const std::string& ordner, const std::string& DatenDir) {
    if (TFileBaseSS::IstRootDir(ordner) || DatenDir.empty()) return ordner;
    return (DatenDir.back() == '\\' ? DatenDir : DatenDir + "\\") + ordner;
}

// Reads in binary mode so the decoder sees the bytes unchanged, and removes the carriage returns
// itself. A file that opens but is empty gives true with no lines, so callers that need content
// must check for it.
bool LeseTextZeilen(const std::string& datei, std::vector<std::string>& zeilen) {
    zeilen.clear();
    std::ifstream f(zv::paths::toFs(datei), std::ios::binary);
    if (!f) return false;
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    zv::textcodec::Encoding enc;
    const std::string text = zv::textcodec::decode(bytes, enc);
    size_t start = 0;
    while (start < text.size()) {
        size_t ende = text.find('\n', start);
        // The last line may lack its break. A final break adds no empty line: "a", break, "b",
        // break gives two lines, because start then equals the text size.
        if (ende == std::string::npos) ende = text.size();
        std::string z = text.substr(start, ende - start);
        if (!z.empty() && z.back() == '\r') z.pop_back();
        zeilen.push_back(std::move(z));
        start = ende + 1;
    }
    return true;
}

// Takes three forms: without a semicolon the result is empty, "NAME;12" gives name and size, and
// "NAME;date;12" gives all three. Whatever follows a third semicolon is ignored.
UpdateInfoZeile ZerlegeInfoZeile(const std::string& zeile) {
    UpdateInfoZeile z;
    const size_t p1 = zeile.find(';');
    if (p1 == std::string::npos) return z;
    z.name = zeile.substr(0, p1);
    const size_t p2 = zeile.find(';', p1 + 1);
    if (p2 == std::string::npos) {
        z.groesse = zeile.substr(p1 + 1);
        return z;
    }
    z.datum = zeile.substr(p1 + 1, p2 - p1 - 1);
    const size_t p3 = zeile.find(';', p2 + 1);
    z.groesse = zeile.substr(p2 + 1, p3 == std::string::npos ? std::string::npos : p3 - p2 - 1);
    return z;
}

// Callers may pass any line of the list; one for another item returns here unchanged. Only
// Infoname is put into upper case, so a name written in lower case in the list does not match.
void SetzeUpdateEintrag(TUpdateRec& item, const UpdateInfoZeile& z) {
    if (z.name != ToStrings::AnsiUpperCase(item.Infoname)) return;
    item.size = zahl(z.groesse);
    item.aktuellesDatum = ToDates::DatumConvert(z.datum);
    // A date below 1 means never loaded, which marks the item whatever date is offered; otherwise
    // the offered date has to be later than the last load.
    const bool neu = item.letztesDatum < 1 || ToDates::DateStringToDate(z.datum, ToDates::DatumBildISO) > item.letztesDatum;
    if (neu) {
        item.checked = true;
        item.Status = TextUebersetzen("laden");
    }
    item.enabled = true;
    // Runs last so that it overrides the mark set above: a size of 0, also from an unreadable
    // number, leaves nothing to load.
    if (item.size == 0) {
        item.checked = false;
        item.enabled = false;
        item.Status.clear();
    }
}

// Divides by ten and rounds halves to the even number: 25 gives 2, 35 gives 4 and 26 gives 3.
// Counts from 1 to 5 would round to 0, which SetzeUpdateEintrag takes for nothing to load, so they
// give "1"; only a count of 0 gives "0" among counts from 0 up.
std::string CallGroesseText(std::int32_t anz) {
    std::int64_t q = anz / 10;
    const std::int64_t rest = anz % 10;
    if (rest > 5 || (rest == 5 && q % 2 != 0)) ++q;
    if (q == 0 && anz > 0) return "1";
    return std::to_string(q);
}

// ---- information step ---------------------------------------------------------------

bool TUpdateFkt::InfoLaden(TUpdateCtrlRec& R, const std::string& DatenDir, TInetLabel* lanzbyte,
                           TInetProgressBar* progress) {
    const ToSetupDirs dirs = Setups().getDirs();
    const std::string ordner = UpdateOrdner(dirs.DirUpdate, DatenDir);
    // The download writes into this folder, so it has to exist before the list is fetched.
    if (!ordner.empty() && !TFileBaseSS::directoryexists(ordner)) TFileBaseSS::MkDir(ordner);
    const std::string upd = TFileBaseSS::AddBackSlash(ordner);
    const std::string server = UpdateServer();

    const std::string info = upd + kInfoDatei;
    std::vector<std::string> zeilen;
    if (!lade(server.empty() ? "" : UpdateInfoDateiname(true), info, lanzbyte, progress, 0) ||
        !LeseTextZeilen(info, zeilen) || zeilen.empty()) {
        // Reached in three cases: the download failed, the file could not be read, or it had no
        // line. The record has then not been touched by this step.
        nichtGeladen(kInfoDatei);
        return false;
    }
    if (lanzbyte) lanzbyte->SetCaption("");

    TUpdateRec& call = R.U[UCall];
    // Each line is offered to the prefix item first and then compared with the name of the call
    // data; lines of other names change nothing here.
    for (const std::string& zeile : zeilen) {
        UpdateInfoZeile z = ZerlegeInfoZeile(zeile);
        SetzeUpdateEintrag(R.U[UPrefix], z);
        if (z.name != call.Infoname) continue;

        // The call data: size, count and date come from the server's summary.
        call.anz = 0;
        const std::string summe = upd + kCallSummeDatei;
        // The change date stored by the last successful call import goes to the server with the
        // request.
        const std::string datum = Setups().getWeitere()->Upd.UpdLetztCallAendDatum;
        // The result can be ignored because lade removes the earlier copy first, so the file
        // exists only if this download left one. Without it z keeps the size and date from the
        // list, and anz stays 0.
        lade(server + "/getCalldaten.htm?f=d&lDatum=" + TWebSS::urlstr(datum), summe, lanzbyte, progress, 10);
        std::vector<std::string> sz;
        if (TFileBaseSS::fileexists(summe) && LeseTextZeilen(summe, sz)) {
            for (const std::string& l : sz) {
                // A line with an angle bracket belongs to a web page, such as an error page sent
                // in place of the summary, and is no data.
                if (l.empty() || l.find('<') != std::string::npos) continue;
                // Field 1 is the number of entries, from which the size shown is derived. If
                // several lines pass the filter, the last one decides.
                call.anz = zahl(ToStrings::FindeWertCSV(1, l, true));
                z.groesse = CallGroesseText(call.anz);
                // Only the first ten characters are used, the length of an ISO date, so a time
                // behind it is dropped.
                const std::string d = ToStrings::FindeWertCSV(2, l, true).substr(0, 10);
                z.datum = ToDates::DateToDateString(ToDates::DateStringToDate(d, ToDates::DatumBildISO),
                                                    ToDates::DatumBildDeutsch);
            }
        }
        SetzeUpdateEintrag(call, z);
    }
    return true;
}

// Without a usable server the long form has no host in front, which is why InfoLaden checks the
// server before it asks for it.
std::string TUpdateFkt::UpdateInfoDateiname(bool mitServer) {
    return mitServer ? UpdateServer() + "/download/" + kInfoDatei : std::string(kInfoDatei);
}

// ---- download step ------------------------------------------------------------------

bool TUpdateFkt::LadeUpdateDatei(TUpdateRec& item, std::int64_t minGroesse, TInetProgressBar* bar, TInetLabel* label,
                                 const std::string& tempOrdner, const std::string& updateOrdner,
                                 const PFortschrittUpdateForm& cb, bool& abbruch) {
    // A stop asked for during an earlier item ends this one before anything is moved or
    // downloaded.
    if (abbruch) {
        melde(cb, eUpdateFLadeAbbruch, item.Localname, abbruch);
        return false;
    }
    const std::string datei = updateOrdner + item.Localname;
    // Has to come before the download, because lade deletes whatever stands under this name; moved
    // to the temp folder, the earlier copy survives a failed download.
    TFileBaseSS::RenameDat(datei, tempOrdner + ToStrings::strBis(item.Localname, ".", false) + ".zalt");
    melde(cb, eUpdateFLadeStart, item.Localname, abbruch);
    const bool ok = lade(item.Webname, datei, label, bar, item.size);
    melde(cb, ok ? eUpdateFLadeEnde : eUpdateFLadeNichtOK, item.Localname, abbruch);
    if (!ok) {
        nichtGeladen(item.Localname);
        return false;
    }
    // Catches a short answer that arrived in place of the real file. Programs are called with 3000
    // bytes as the least size; the archives come with 0, so this test never stops them, and their
    // content is judged when they are unpacked.
    if (TFileBaseSS::SizeDat(datei) < minGroesse) {
        melde(cb, eUpdateFLadeNichtOK, item.Localname, abbruch);
        ToMessages::zvFehler(TextUebersetzen("Die Datei konnte nicht geladen werden.") + " (" +
                             zv::paths::shown(item.Localname) +
                             ")\r\n" + TextUebersetzen("Nehmen Sie mit der Hotline Kontakt auf."));
        return false;
    }
    return true;
}

bool TUpdateFkt::EntpackeUpdateDatei(TUpdateRec& item, bool& abbruch, TUpdateCtrl& ctrl, const std::string& tempOrdner,
                                     const std::string& updateOrdner, const PFortschrittUpdateForm& cb) {
    // A stop raised in the last report of the download ends here without a message; the caller
    // still marks the item as failed.
    if (abbruch) return false;
    const std::string ziel = TFileBaseSS::AddBackSlash(item.Zielordner);
    // Without a target folder the extraction goes to the current directory, written as ".", while
    // ziel stays empty so that names can still be appended to it.
    const std::filesystem::path zielOrdner = zv::paths::toFs(ziel.empty() ? "." : ziel);
    if (!ziel.empty() && !TFileBaseSS::directoryexists(ziel)) TFileBaseSS::ForceDirectories(ziel);
    const std::string& zn = item.Zielname;
    // Only the prefix files are taken from an archive: the update folder may hold the
    // databases, so nothing else an archive carries is written there. The files there
    // stay as they are until the whole archive passed.
    std::vector<zv::zip::Wanted> gesucht;
    // The flag separates the file ImportierePrefixDatei cannot do without from the special file,
    // which it accepts as missing.
    if (item.Localname == "vo6prefix-.zip")
        gesucht = {{PrefixDateiname(), PrefixDateiname(), true}, {PrefixSpezialDateiname(), PrefixSpezialDateiname(), false}};

    melde(cb, eUPdateFExpandStart, item.Localname, abbruch);
    std::unique_ptr<TZipMeldungen> fenster = ErzeugeZipMeldungen();
    if (fenster) {
        fenster->Zeige();
        fenster->LeereMemo();
    }
    // Has to be set before the extraction starts: the hooks reach the window only through the
    // controller and AktuelleZipMeldungen.
    gMeldungen = fenster.get();
    // Each archive starts its tick display from the beginning, whatever the last one left.
    ctrl.FNewCount = 0;
    zv::zip::Hooks hooks;
    hooks.onProgress = [&ctrl](const zv::zip::Progress& p) { ctrl.ZipMasterProgress(p); };
    hooks.onTick = [&ctrl] { ctrl.ZipMasterTick(); };
    // The hooks refer to ctrl and run during this call, so the controller has to outlive it.
    const zv::zip::Result r = zv::zip::extractChecked(zv::paths::toFs(updateOrdner + item.Localname),
                                                      zielOrdner, gesucht, hooks);
    // Cleared before the window is destroyed, so a late progress call finds null and not a freed
    // window.
    gMeldungen = nullptr;
    fenster.reset();
    melde(cb, eUpdateFExpandEnde, item.Localname, abbruch);
    // A journal that cannot be read, or a set that waits until its files can be read, is
    // told once, with the refusal it causes.
    std::vector<zv::files::InterruptedSet> unterbrochen = r.interrupted;
    if (r.fault == zv::zip::Fault::JournalUnreadable)
        std::erase_if(unterbrochen, [](const zv::files::InterruptedSet& s) { return s.cannotRead != 0; });
    if (r.fault == zv::zip::Fault::SetUnreadable)
        std::erase_if(unterbrochen, [&r](const zv::files::InterruptedSet& s) { return s.journal == r.waiting.journal; });
    // Sets left over from earlier runs are reported whatever became of this archive, so this
    // message can appear even when the extraction succeeded.
    zv::app::MeldeUnterbrocheneErsetzungen(unterbrochen);

    if (r.ok()) {
        // A file the archive no longer carries is moved aside, so the import does not
        // take an earlier copy for new.
        for (const std::string& name : r.absent)
            if (TFileBaseSS::fileexists(ziel + name) && !TFileBaseSS::RenameDat(ziel + name, tempOrdner + name + ".alt"))
                TFileBaseSS::EraseDat(ziel + name);
        // The prefix and help items have an empty Zielname, so this block and the next one do
        // nothing for them.
        if (!zn.empty()) {
            TFileBaseSS::RenameDat(updateOrdner + zn + ".DAT", tempOrdner + zn + ".DALT");
            TFileBaseSS::RenameDat(updateOrdner + zn + ".DB", tempOrdner + zn + ".DALT");
            TFileBaseSS::RenameDat(updateOrdner + zn + ".CSV", tempOrdner + zn + ".CALT");
            TFileBaseSS::EraseDat(updateOrdner + zn + ".IX");
        }
    }
    if (!zn.empty()) {
        if (!TFileBaseSS::fileexists(updateOrdner + zn + ".CSV") && TFileBaseSS::fileexists(tempOrdner + zn + ".CALT")) {
            melde(cb, eUpdateFExpandNichtOK, item.Localname, abbruch);
            TFileBaseSS::RenameDat(tempOrdner + zn + ".CALT", updateOrdner + zn + ".CSV");
        }
        if (!TFileBaseSS::fileexists(updateOrdner + zn + ".DB") && TFileBaseSS::fileexists(tempOrdner + zn + ".DALT")) {
            melde(cb, eUpdateFExpandNichtOK, item.Localname, abbruch);
            TFileBaseSS::RenameDat(tempOrdner + zn + ".DALT", updateOrdner + zn + ".DB");
        }
    }
    // From here on the faults with a message of their own are handled one by one, each ending in
    // false. They have to stay ahead of the general refusal at the end, which would show them with
    // an empty reason, since zipFehlerText has no text for them.
    if (r.fault == zv::zip::Fault::BeingReplaced) {
        // The archive is fine: the target is another copy's until that copy ends.
        std::error_code ec;
        const std::filesystem::path datei = zielOrdner / zv::paths::toFs(r.member);
        // The form of absolute that takes an error_code does not throw; if it fails, it yields an
        // empty path and the message simply lacks the file name.
        ToMessages::zvFehler(TextUebersetzen("Eine andere laufende Kopie des Programms ersetzt gerade diese Datei, es "
                                             "wurde nichts entpackt:") +
                             " " + zv::paths::fromFs(std::filesystem::absolute(datei, ec).lexically_normal()) + "\r\n" +
                             TextUebersetzen("Bitte schließen Sie die andere Kopie des Programms und versuchen Sie es "
                                             "noch einmal."));
        return false;
    }
    if (r.fault == zv::zip::Fault::JournalUnreadable) {
        const std::filesystem::path datei = zielOrdner / zv::paths::toFs(r.member);
        ToMessages::zvFehler(TextUebersetzen("Ein Protokoll einer unterbrochenen Ersetzung von Dateien in diesem Ordner "
                                             "kann nicht gelesen werden, es wurde nichts entpackt:") +
                             " " + zv::app::NichtLesbareDatei(datei, r.error) + "\r\n" +
                             zv::app::NichtLesbaresProtokollWasTun());
        return false;
    }
    if (r.fault == zv::zip::Fault::SetUnreadable) {
        ToMessages::zvFehler(TextUebersetzen("Eine unterbrochene Ersetzung von Dateien in diesem Ordner wartet, bis alle "
                                             "ihre Dateien gelesen werden können, es wurde nichts entpackt; diese Dateien "
                                             "der Ersetzung können nicht gelesen werden:") +
                             zv::app::NichtLesbareDateienEinerErsetzung(r.waiting) + "\r\n" +
                             zv::app::NichtLesbareDateienWasTun());
        return false;
    }
    if (r.fault == zv::zip::Fault::TargetUnreadable) {
        // The archive is fine: the set keeps each target's previous content by its sum.
        const std::filesystem::path datei = zielOrdner / zv::paths::toFs(r.member);
        ToMessages::zvFehler(TextUebersetzen("Eine Datei, die das Archiv ersetzen soll, kann nicht gelesen werden, es "
                                             "wurde nichts entpackt:") +
                             " " + zv::app::NichtLesbareDatei(datei, r.error) + "\r\n" +
                             TextUebersetzen("Geben Sie dem Benutzer, unter dem das Programm läuft, Leserecht auf diese "
                                             "Datei, oder starten Sie das Programm unter dem Benutzer, dem sie gehört, "
                                             "und versuchen Sie es noch einmal."));
        return false;
    }
    if (r.fault == zv::zip::Fault::LockFileUnreadable) {
        // The archive is fine: whether another copy is at work in the folder cannot be told.
        const std::filesystem::path datei = zielOrdner / zv::paths::toFs(r.member);
        ToMessages::zvFehler(TextUebersetzen("Die Sperrdatei der Ersetzungen von Dateien in diesem Ordner kann nicht "
                                             "geöffnet werden, es wurde nichts entpackt:") +
                             " " + zv::app::NichtOeffenbareSperrdatei(datei, r.error) + "\r\n" +
                             zv::app::NichtLesbareSperrdateiWasTun(datei));
        return false;
    }
    if (r.fault == zv::zip::Fault::CannotLock) {
        // The archive is fine: the folder cannot keep a replacement safe, nor the databases.
        // Locks the system refuses are told as that, with its reason; only a file system
        // with no lock to give (ENOLCK) as one that cannot lock files.
        const std::string ordner = zv::paths::shown(zv::paths::fromFs(zv::app::VollerOrdner(zielOrdner)));
        // Splits one fault into two messages because the remedy differs: a refusal by the system
        // calls for a permission or another folder, a file system without locks for a local disk.
        if (ToSperrloseDatei::Verweigert(r.error))
            ToMessages::zvFehler(TextUebersetzen("Das System verweigert jede Sperre einer Datei in diesem Ordner, es "
                                                 "wurde nichts entpackt:") +
                                 " " + ordner + ToSperrloseDatei::SystemGrund(r.error) + "\r\n" +
                                 TextUebersetzen("Erlauben Sie dem Programm, in diesem Ordner Dateien zu sperren, oder "
                                                 "legen Sie den Datenordner des Programms in einen Ordner, in dem es "
                                                 "Dateien sperren darf, und versuchen Sie es noch einmal."));
        else
            ToMessages::zvFehler(TextUebersetzen("Der Ordner liegt auf einem Dateisystem, das keine Dateien sperren "
                                                 "kann, es wurde nichts entpackt:") +
                                 " " + ordner + "\r\n" +
                                 TextUebersetzen("Bitte legen Sie den Datenordner des Programms auf eine lokale Platte "
                                                 "und versuchen Sie es noch einmal."));
        return false;
    }
    if (r.fault == zv::zip::Fault::NotReplaceable) {
        // The archive is fine: this user may not replace the target there.
        ToMessages::zvFehler(TextUebersetzen("Eine Datei, die das Archiv ersetzen soll, kann von diesem Benutzer nicht "
                                             "ersetzt werden, es wurde nichts entpackt:") +
                             " " + zv::app::NichtErsetzbareDatei(r.refusal) + "\r\n" +
                             TextUebersetzen("Entpacken Sie das Update unter dem Benutzer, dem die Datei gehört, oder "
                                             "bitten Sie ihn, sie zu löschen, und versuchen Sie es noch einmal."));
        return false;
    }
    if (r.fault == zv::zip::Fault::FolderNotWritable) {
        // The archive is fine: this user may make no file in the folder (nor may the
        // replacement make the file that keeps another copy out meanwhile).
        const int fehler = r.refusal.error;
        // The last part is added only for EACCES and EPERM; for another error the message ends
        // with its reason.
        std::string s = TextUebersetzen("In diesem Ordner kann keine Datei angelegt werden, es wurde nichts entpackt:") +
                        " " + zv::app::NichtLesbareDatei(zv::app::VollerOrdner(zielOrdner), fehler) +
                        SchreibrechtGeben(fehler);
        ToMessages::zvFehler(s);
        return false;
    }
    if (r.fault == zv::zip::Fault::FolderUnreadable) {
        // The archive is fine: the folder cannot be listed, so the replacement cannot see
        // whether a set of another copy waits there.
        const int fehler = r.refusal.error;
        std::string s = TextUebersetzen("Dieser Ordner kann nicht gelesen werden, es wurde nichts entpackt:") + " " +
                        zv::app::NichtLesbareDatei(zv::app::VollerOrdner(zielOrdner), fehler);
        // SchreibrechtGeben would not fit here, because it asks for the right to write, while
        // listing a folder takes the right to read it.
        if (fehler == EACCES || fehler == EPERM)
            s += "\r\n" + TextUebersetzen("Geben Sie dem Benutzer, unter dem das Programm läuft, Leserecht auf den "
                                           "Ordner, und versuchen Sie es noch einmal.");
        ToMessages::zvFehler(s);
        return false;
    }
    // A failed write that names no file falls through to the two general messages below, where
    // zipFehlerText does have a text for it.
    if (r.fault == zv::zip::Fault::WriteFailed && !r.refusal.file.empty()) {
        // The archive is fine: a file could not be put in place. Where every target holds
        // its previous content again, nothing was unpacked.
        const bool zurueck = std::all_of(r.notPutBack.members.begin(), r.notPutBack.members.end(), [](const auto& m) {
            return m.outcome == zv::files::InterruptedSet::Outcome::NameKept;
        });
        // all_of is true for an empty list, so a run in which no target had to be put back also
        // says that nothing was unpacked. One member with another outcome is enough for the
        // shorter text, which makes no such promise.
        std::string s = TextUebersetzen(zurueck ? "Eine Datei, die das Archiv ersetzen soll, konnte nicht ersetzt werden, "
                                                  "es wurde nichts entpackt:"
                                                : "Eine Datei, die das Archiv ersetzen soll, konnte nicht ersetzt werden:") +
                        " " + zv::app::NichtErsetzbareDatei(r.refusal);
        if (!r.notPutBack.members.empty()) s += "\n\n" + zv::app::UnterbrocheneErsetzungenText({r.notPutBack});
        ToMessages::zvFehler(s);
        return false;
    }
    // Has to come before the general refusal, whose text says that nothing was unpacked; with
    // members listed here that may not hold.
    if (!r.notPutBack.members.empty()) {
        // Not all the targets already replaced could get their previous content back: told
        // member by member as they are.
        ToMessages::zvFehler(TextUebersetzen("Das Archiv konnte nicht entpackt werden:") + " " +
                             zv::paths::shown(item.Localname) + ": " +
                             TextUebersetzen(zipFehlerText(r.fault)) + "\n\n" +
                             zv::app::UnterbrocheneErsetzungenText({r.notPutBack}));
        return false;
    }
    if (!r.ok()) {
        std::string s = TextUebersetzen("Das Archiv wurde abgewiesen, es wurde nichts entpackt:") + " " +
                        zv::paths::shown(item.Localname);
        // The member name comes from the archive itself, so sichtbar cuts it and replaces control
        // characters before it enters the message.
        if (!r.member.empty()) s += ", " + TextUebersetzen("Eintrag") + " \"" + sichtbar(r.member) + "\"";
        ToMessages::zvFehler(s + ": " + TextUebersetzen(zipFehlerText(r.fault)));
        return false;
    }
    return true;
}

// Works through the items in a fixed order: program, beta, call data, prefix files, help. A
// failure marks only its own item and the next one still runs. autostartnotwendig is only ever set
// here, so a true from the caller stays true.
void TUpdateFkt::LadeDateien(TUpdateCtrlRec& R, const std::string& DatenDir, const PFortschrittUpdateForm& cb,
                             TInetLabel* lAnzByte, TInetProgressBar* progress, TUpdateCtrl& ctrl,
                             bool& autostartnotwendig) {
    const ToSetupDirs dirs = Setups().getDirs();
    const std::string upd = TFileBaseSS::AddBackSlash(UpdateOrdner(dirs.DirUpdate, DatenDir));
    const std::string tmp = TFileBaseSS::AddBackSlash(UpdateOrdner(dirs.DirTemp, DatenDir));
    // The earlier copies of the downloads are moved into this folder, so it has to exist first.
    if (!tmp.empty() && !TFileBaseSS::directoryexists(tmp)) TFileBaseSS::ForceDirectories(tmp);
    bool abbruch = false;

    // For files that are only downloaded. An item that is not marked, or has no size, is passed
    // over without a report and without an error.
    auto ladeEintrag = [&](TUpdateRec& item) {
        if (!item.checked || item.size <= 0) return;
        melde(cb, eUpdateFUpdateStart, item.Localname, abbruch);
        if (LadeUpdateDatei(item, 3000, progress, lAnzByte, tmp, upd, cb, abbruch)) {
            // The day of the load is stored, not the date from the list; the next information step
            // compares the offered date with it.
            item.letztesDatum = ToDates::Today();
            autostartnotwendig = true;
            melde(cb, eUpdateFUpdateEnde, item.Localname, abbruch);
        } else {
            item.fehler = true;
        }
    };
    // False means either not marked or failed, and only the second sets fehler. The date is left
    // to the caller, because the prefix files count as loaded only after their import.
    auto ladeUndEntpacke = [&](TUpdateRec& item) {
        if (!item.checked || item.size <= 0) return false;
        if (!LadeUpdateDatei(item, 0, progress, lAnzByte, tmp, upd, cb, abbruch) ||
            !EntpackeUpdateDatei(item, abbruch, ctrl, tmp, upd, cb)) {
            item.fehler = true;
            return false;
        }
        return true;
    };

    ladeEintrag(R.U[UProgramm]);
    ladeEintrag(R.U[UBeta]);

    TUpdateRec& call = R.U[UCall];
    if (call.checked && call.size > 0) {
        const std::string server = UpdateServer();
        // Read here afresh because the stored date changes only after the run, in
        // SpeichereUpdateDaten.
        const std::string datum = Setups().getWeitere()->Upd.UpdLetztCallAendDatum;
        const bool geladen =
            lade(server.empty() ? "" : server + "/getCalldaten.htm?f=ac&reg=Contest&lDatum=" + TWebSS::urlstr(datum),
                 upd + kCallDatei, lAnzByte, progress, 10);
        // The download used the same bar; it goes back to 0 and gets the announced number of
        // entries as its end, since the import sets its position in entries.
        if (progress) {
            progress->SetPosition(0);
            progress->SetMax(1000);
            progress->SetMax(call.anz);
        }
        melde(cb, eUpdateFUpdateStart, call.Localname, abbruch);
        if (!geladen) nichtGeladen(kCallDatei);
        // The import is skipped when the download failed. On success it also fills
        // lCallaendDatum_s, which SpeichereUpdateDaten stores for the next request.
        if (geladen && ImportiereCallDatei(upd, lAnzByte, R.lCallaendDatum_s, call.anz, progress))
            call.letztesDatum = ToDates::Today();
        else
            call.fehler = true;
        // Sent after a failure too, since the start was reported for any marked call item; fehler
        // tells the two apart.
        melde(cb, eUpdateFUpdateEnde, call.Localname, abbruch);
    }

    TUpdateRec& prefix = R.U[UPrefix];
    if (ladeUndEntpacke(prefix)) {
        // Reads from the update folder, which is also the Zielordner that BaueUpdateListe gives
        // the prefix item. If one changes, the other has to follow, or the import misses the
        // unpacked files.
        if (ImportierePrefixDatei(upd))
            prefix.letztesDatum = ToDates::Today();
        else
            prefix.fehler = true;
        melde(cb, eUpdateFUpdateEnde, prefix.Localname, abbruch);
    }
    TUpdateRec& hilfe = R.U[UHilfe];
    if (ladeUndEntpacke(hilfe)) {
        // The help has no import, so it counts as loaded once it is unpacked.
        hilfe.letztesDatum = ToDates::Today();
        melde(cb, eUpdateFUpdateEnde, hilfe.Localname, abbruch);
    }
}

// ---- imports --------------------------------------------------------------------------

bool TUpdateFkt::ImportierePrefixDatei(const std::string& ordner) {
    // Carries one file through both passes: the lines read in the first fill the table in the
    // second, and eintraege is the number of rows the fill has to reach.
    struct Datei {
        std::string name;
        enumPrefix typ;
        bool spezial;
        std::vector<std::string> zeilen;
        size_t eintraege = 0;
    };
    std::vector<Datei> dateien = {{PrefixDateiname(), ePrefix, false, {}, 0},
                                  {PrefixSpezialDateiname(), ePrefixSpecial, true, {}, 0}};
    if (!TFileBaseSS::fileexists(ordner + dateien[0].name)) {
        dateiFehler(dateien[0].name, 0, 0, "Die Datei fehlt.");
        return false;
    }
    // The special file may be missing and its table then stays as it is. pop_back removes it
    // because it is the second of the two, so their order in the list matters.
    if (!TFileBaseSS::fileexists(ordner + dateien[1].name)) dateien.pop_back();

    // Both files are checked whole before either table is emptied.
    for (Datei& d : dateien) {
        if (!LeseTextZeilen(ordner + d.name, d.zeilen)) {
            dateiFehler(d.name, 0, 0, "Die Datei kann nicht gelesen werden.");
            return false;
        }
        for (size_t i = 0; i < d.zeilen.size(); ++i) {
            PrefixZeilenFehler f;
            if (!PrefixZeilePruefen(d.zeilen[i], d.spezial, f)) {
                dateiFehler(d.name, static_cast<int>(i + 1), f.feld, f.fehler);
                return false;
            }
            // A line with an empty first field may pass the check but is no entry, so it must not
            // count towards the number expected in the table.
            if (!ToStrings::FindeWertCSV(1, d.zeilen[i], true).empty()) ++d.eintraege;
        }
        // A file without an entry is refused because the fill empties the table and would have
        // nothing to put into it.
        if (d.eintraege == 0) {
            dateiFehler(d.name, 0, 0, "Die Datei enthält keinen Eintrag.");
            return false;
        }
    }
    for (const Datei& d : dateien) {
        TdbPrefix db(d.typ, eTreiberSQLite);
        const int n = FuellePrefixTabelle(db, d.zeilen);
        // No entry stored: the fill was undone, and the table layer has told the user why
        // (another program holds the file, a write failed). One message is enough.
        if (n <= 0) return false;
        // Some rows were stored, but not as many as the check counted, so the update does not
        // count as done and the item keeps its old date.
        if (static_cast<size_t>(n) != d.eintraege) {
            dateiFehler(d.name, 0, 0, "Die Tabelle konnte nicht geschrieben werden.");
            return false;
        }
    }
    return true;
}

// Gathers all rows in memory before the table is opened, so one faulty line refuses the whole file
// with nothing written. lCallaendDatum is set only at the very end; after a failure the stored
// date stays and the same changes are requested again.
bool TUpdateFkt::ImportiereCallDatei(const std::string& ordner, TInetLabel* label, std::string& lCallaendDatum,
                                     std::int32_t erwartet, TInetProgressBar* bar) {
    const std::string name = kCallDatei;
    std::vector<std::string> zeilen;
    // A file that exists but cannot be read gets the same message as a missing one.
    if (!TFileBaseSS::fileexists(ordner + name) || !LeseTextZeilen(ordner + name, zeilen)) {
        dateiFehler(name, 0, 0, "Die Datei fehlt.");
        return false;
    }
    std::vector<CallDatenZeile> daten;
    daten.reserve(zeilen.size());
    std::string groessteDatum;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        CallDatenZeile z;
        int feld = 0;
        std::string fehler;
        // The continue moves on to the next line of the file, while the break leaves only the
        // switch and lets the row be stored below.
        switch (CallZeileLesen(zeilen[i], z, feld, fehler)) {
        case CallZeileArt::Ueberspringen: continue;
        case CallZeileArt::Fehler: dateiFehler(name, static_cast<int>(i + 1), feld, fehler); return false;
        case CallZeileArt::Daten: break;
        }
        // Compared as text, which gives the latest date as long as the dates are written with the
        // year first. It has to happen before the move below, which leaves z without its content.
        if (z.aendDatum > groessteDatum) groessteDatum = z.aendDatum;
        daten.push_back(std::move(z));
    }
    TdbCall db(eCallHG, eTreiberSQLite, eDBFlushNein);
    if (!CallDatenMischen(db, daten)) {
        dateiFehler(name, 0, 0, "Die Tabelle konnte nicht geschrieben werden.");
        return false;
    }
    const auto n = static_cast<std::int32_t>(daten.size());
    if (bar) {
        bar->SetPosition(n);
        if (label) {
            // Shows at least the announced number, so skipped lines do not look like a shortfall:
            // 7 rows of 10 show "10 von 10", while 12 show "12 von 10".
            const std::int32_t zeige = n < erwartet ? erwartet : n;
            label->SetCaption(std::to_string(zeige) + " von " + std::to_string(erwartet));
        }
    }
    // Stays empty when no row carried a date; SpeichereUpdateDaten then keeps the one already
    // stored.
    lCallaendDatum = groessteDatum;
    return true;
}

// ---- the kept controller ----------------------------------------------------------------

bool TUpdateFkt::StartUpdate(zv::vcl::TComponent* aowner) {
    // Only one controller is kept at a time; while it exists a further start is refused with
    // false. The new one stays kept whatever Execute answers, until EntferneWennVohanden releases
    // it.
    if (UpdateCtrl) return false;
    UpdateCtrl = std::make_unique<TUpdateCtrl>(aowner);
    return UpdateCtrl->Execute();
}

// Answers whether there was a controller to remove, so calling it twice does no harm: the second
// call gives false.
bool TUpdateFkt::EntferneWennVohanden() {
    if (!UpdateCtrl) return false;
    UpdateCtrl.reset();
    return true;
}

// One object for the whole program, made at the first call. The kept controller and
// sprachumschaltung live in it, so a change by one caller is seen by all the others.
TUpdateFkt& UpdateFkt() {
    static TUpdateFkt f;
    return f;
}
