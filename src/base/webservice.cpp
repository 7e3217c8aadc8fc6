/*
 * Fetches files from the web, opens web and mail addresses, and hands mails with their files to
 * the user's mail program. ReadFile and SendMail run as chains of fallbacks that return at the
 * first step that settles the matter; ReadFile also shares the remembered addresses and file names
 * between calls. The asynchronous download runs on one worker thread, which sends its callbacks to
 * the main thread through a shared state object that can outlive the service. The destructor has
 * to cancel and join that worker, because the worker writes to members of the service. Texts are
 * Windows-1252 and are turned into UTF-8 before percent-encoding, except in HTTPEncode and
 * htmlstr.
 */
#include "base/webservice.h"

#include "base/filebase.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "platform/atomicfile.h"
#include "platform/cp1252.h"
#include "platform/desktop_seams.h"
#include "platform/download.h"
#include "platform/mainthread.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/seams.h"
#include "platform/shell.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <vector>

namespace {

std::string lower(const std::string& s) { return ToStrings::AnsiLowerCase(s); }

// Percent-encoding of UTF-8 bytes; unreserved characters and those in `keep` stay.
std::string percentEncode(const std::string& utf8, std::string_view keep) {
    // Works byte by byte, so a character of several UTF-8 bytes gives several groups: "ä" is C3 A4
    // and becomes "%C3%A4". "%" is not among the plain characters unless `keep` names it, so a
    // text that is already encoded gets encoded a second time ("%20" becomes "%2520").
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : utf8) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || keep.find(static_cast<char>(c)) != std::string_view::npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A file address of an existing file: "file://" + the absolute path, percent-encoded.
std::string fileAddress(const std::string& storedPath) {
    // The error code overload keeps absolute() from throwing for a path that cannot be resolved.
    // Only "/" is kept plain, so a comma or an apostrophe in a file name is encoded too; SendMail
    // relies on this when it joins addresses with ",".
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(zv::paths::toFs(storedPath), ec);
    return "file://" + percentEncode(p.string(), "/");
}

// A default value of the registry store as text; a number counts as missing.
bool readText(zv::registry::Hive hive, const std::string& key, std::string& text) {
    // The result says whether the key exists, not whether it held a text: a key with a number or
    // no default value gives true and an empty text. When the key is missing, text keeps what it
    // held before.
    if (!zv::registry::keyExists(hive, key)) return false;
    auto v = zv::registry::read(hive, key, "");
    text = v && !v->isInt ? v->text : std::string();
    return true;
}

} // namespace

void TWebSS::ssProt(const std::string& s, bool erzwingen) {
    // Only a forced line is passed on to the base class; a call with erzwingen false ends here
    // without output.
    if (erzwingen) Tssobject::ssProt("webss " + s, erzwingen);
}

bool TWebSS::ReadFile(const std::string& fileURL, const std::string& FileName, bool nutzeCache,
                      const std::string& caches, int mittimeout, TInetLabel* lFortschritt,
                      TInetProgressBar* Fortschritt, int asize, bool Neulesenerzwingen) {
    const std::string url = lower(fileURL);
    const std::string name = lower(FileName);
    auto report = [&](const std::string& marker) { ssProt("readfile:" + fileURL + marker + FileName, false); };
    ssProt("readfile:" + fileURL + "-------->zu " + FileName + "(" + std::to_string(mittimeout) + ")", false);

    // With nutzeCache the cache is asked for a local copy; without it, caches itself names the
    // file to copy, and an empty name means there is none. A hit returns before the connection
    // flags are touched and before the finished message is sent.
    const std::string local = nutzeCache ? CacheVorReadFile(fileURL, FileName) : caches;
    if (!local.empty()) {
        lastineturl = url;
        TFileBaseSS::CopyFile(local, FileName);
        lastinetfile = FileName;
        report("-------->cacheexit:");
        return true;
    }

    // Answers from a memory entry: the same file, or the file moved to the new name.
    auto fromMemory = [&](std::string& file, const char* same, const char* moved) {
        // `file` is a reference to the remembered name, so a successful rename also updates the
        // memory. A failed rename gives false, and the caller goes on to the next source and
        // finally to the download.
        if (name == file) {
            report(same);
            return true;
        }
        if (TFileBaseSS::RenameDat(file, FileName)) {
            file = FileName;
            report(moved);
            return true;
        }
        return false;
    };
    if (lastineturl == url && !Neulesenerzwingen && TFileBaseSS::fileexists(lastinetfile) &&
        fromMemory(lastinetfile, "-------->cacheexit2:", "-------->cacheexit3:"))
        return true;
    const bool qrz = url.find("qrz") != std::string::npos;
    if (qrz && lastineturlqrz == url && TFileBaseSS::fileexists(lastinetfileqrz) &&
        fromMemory(lastinetfileqrz, "-------->cacheexit4:", "-------->cacheexit5:"))
        return true;

    TInetSS inet;
    const bool ok = inet._GetInetFile(fileURL, FileName, true, mittimeout, lFortschritt, Fortschritt, asize);
    // Both flags describe the last real download only: success resets them, and answers from a
    // cache or from memory leave them as they were.
    KeineVerbindung = !ok && inet.KeineVerbindung;
    DateiFehler = ok ? 0 : inet.DateiFehler;
    if (ok) {
        report("-------->ok: ");
        lastineturl = url;
        lastinetfile = name;
        // The call-book memory takes the address only once its file really arrived.
        if (qrz) {
            lastineturlqrz = url;
            lastinetfileqrz = name;
        }
        report(TFileBaseSS::fileexists(FileName) ? "-------->exist ok: " : "-------->exist nicht ok: ");
    } else {
        report("-------->not ok: ");
        // After a failure the general memory is emptied, so the next call for this address cannot
        // be answered from it. The call-book memory stays, since its file came from an earlier
        // success.
        lastineturl.clear();
        lastinetfile.clear();
    }
    // Sent after success and failure alike, with 1 or 0 as the first value. The cache is filled
    // only afterwards, so receivers must not count on the cached copy being there yet.
    ssMeldunganAlle(WM_DOWNLOAD_FERTIG, ok ? 1 : 0, 0, "");
    if (nutzeCache && ok) CacheNachReadFile(fileURL, FileName);
    return ok;
}

void TWebSS::Go2Internet(const std::string& s) {
    // The check below sees the converted target, not the text as it was passed in, and the same
    // string is what gets opened.
    const std::string target = zv::shell::addressToUrl(ToStrings::EntferneStrichNull(s));
    if (zv::shell::isSafeUrl(target))
        OeffneAdresse(target);
    else
        zv::seams::shell().openDocument(target);
}

namespace {

// The addressee of a mailto address as it was typed: the text between "mailto:" and the
// first "?", percent-decoded; the whole address where it names none.
std::string MailEmpfaenger(const std::string& mailto) {
    // The address must begin with "mailto:", as both callers ensure: substr(7) skips these seven
    // characters and would throw for a shorter text. For "mailto:a%40b?subject=x" the part is
    // "a%40b", and the result is "a@b".
    const std::size_t ende = mailto.find('?');
    const std::string teil = mailto.substr(7, ende == std::string::npos ? std::string::npos : ende - 7);
    auto wert = [](char c) {
        // Gives the value of a hexadecimal digit in either case, or -1 for any other character,
        // which the loop below takes as "no escape here".
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    std::string utf8;
    for (std::size_t i = 0; i < teil.size(); ++i) {
        // A "%" counts as an escape only when two hexadecimal digits follow within the part; "%4"
        // at the end or "%zz" stays as typed. "%40" gives 4 * 16 + 0 = 64, which is "@", and i
        // then skips both digits.
        if (teil[i] == '%' && i + 2 < teil.size() && wert(teil[i + 1]) >= 0 && wert(teil[i + 2]) >= 0) {
            utf8 += static_cast<char>(wert(teil[i + 1]) * 16 + wert(teil[i + 2]));
            i += 2;
        } else {
            utf8 += teil[i];
        }
    }
    const std::string empfaenger = zv::cp1252::fromUtf8(utf8);
    return ToStrings::trim(empfaenger).empty() ? mailto : empfaenger;
}

// A mail no program took: the user is told to whom it was meant, so they can write it
// with another program.
void MeldeKeinMailprogramm(const std::string& mailto) {
    ToMessages::zvFehler(TextUebersetzen("Kein E-Mail-Programm konnte gestartet werden für") + " " +
                         MailEmpfaenger(mailto) + ".");
}

} // namespace

bool OeffneAdresse(const std::string& url) {
    // On failure the user has already been told here where a message applies, so callers only pass
    // the false on and show nothing more.
    if (zv::seams::shell().openUrl(url)) return true;
    // A web or mail address the shell would have handed on names the missing program,
    // with the address; a refused address says nothing of one.
    const std::string low = lower(url);
    if (!zv::shell::isSafeUrl(url)) return false;
    // rfind with start 0 can match only at the very beginning, which makes it a prefix test. An
    // accepted address with any other scheme fails without a message.
    if (low.rfind("http://", 0) == 0 || low.rfind("https://", 0) == 0)
        ToMessages::zvFehler(TextUebersetzen("Kein Webbrowser konnte gestartet werden für") + " " + url + ".");
    else if (low.rfind("mailto:", 0) == 0)
        MeldeKeinMailprogramm(url);
    return false;
}

std::string MailtoAdresse(const std::string& ToAdress, const std::string& Subject, const std::string& Mailtext) {
    std::string to = ToAdress;
    // Drops a leading "smtp:" in any case; substr copes with addresses shorter than five
    // characters.
    if (lower(to.substr(0, 5)) == "smtp:") to.erase(0, 5);
    // "@" stays readable in the addressee only. In the subject and the text "&", "=" and "?" are
    // encoded, so their content cannot begin another field: the subject "A & B" becomes
    // "subject=A%20%26%20B".
    std::string m = "mailto:" + percentEncode(zv::cp1252::toUtf8(to), "@") + "?";
    if (!Subject.empty()) m += "subject=" + percentEncode(zv::cp1252::toUtf8(Subject), "");
    if (!Mailtext.empty()) m += "&Body=" + percentEncode(zv::cp1252::toUtf8(Mailtext), "");
    return m;
}

bool TWebSS::SendMail(const std::string& Subject, const std::string& Mailtext, const std::string&,
                      const std::string&, const std::string&, const std::string& ToAdress,
                      const std::string& AttachedFileName, const std::string&, const std::string& AttachedFileName2,
                      const std::string&, bool) {
    // Only the first file is required to exist, and this is tested before anything is started. The
    // parameters without a name have no influence.
    if (!AttachedFileName.empty() && !TFileBaseSS::fileexists(AttachedFileName)) {
        ToMessages::zvHinweis("", "", TextUebersetzen("Datei nicht gefunden") + " \"" + AttachedFileName + "\"",
                              false);
        return false;
    }
    const std::string mailto = MailtoAdresse(ToAdress, Subject, Mailtext);
    const std::string client = lower(GetDefaultMailApplication());

    // Thunderbird takes the plain address and not the encoded one inside the mailto text, so the
    // "smtp:" prefix has to be removed here as well.
    std::string to = ToAdress;
    if (lower(to.substr(0, 5)) == "smtp:") to.erase(0, 5);
    // Thunderbird's compose argument: a value holding "'" would close its field and
    // could add another, so such a mail goes the mailto way.
    std::string attachments;
    for (const std::string* f : {&AttachedFileName, &AttachedFileName2}) {
        if (f->empty() || !TFileBaseSS::fileexists(*f)) continue;
        if (!attachments.empty()) attachments += ",";
        attachments += fileAddress(*f);
    }
    // Apostrophes in file names are already "%27" in the file addresses, so in practice the
    // addressee, the subject or the mail text decides this test.
    const bool quoteFree = (to + attachments + Subject + Mailtext).find('\'') == std::string::npos;
    // It is enough that the registered command contains the word in any case, for instance within
    // a path. The program is then started by its plain name, not by that command.
    const bool thunderbird = client.find("thunderbird") != std::string::npos && quoteFree;

    std::vector<std::string> files;
    if (!AttachedFileName.empty()) {
        files.push_back(AttachedFileName);
        if (!AttachedFileName2.empty()) files.push_back(AttachedFileName2);
    }
    if (thunderbird) {
        const std::string fields = "to='" + to + "',attachment='" + attachments + "',subject='" + Subject +
                                   "',body='" + Mailtext + "'";
        ssProt("Sendmail thunderbird --- -compose " + fields, false);
        // A failed start ends the call with the message; the mailto way is not tried afterwards.
        // All fields travel as one single argument after "-compose".
        if (!zv::seams::desktop().startProgram("thunderbird", {"-compose", fields})) {
            MeldeKeinMailprogramm(mailto);
            return false;
        }
        // The files go on the clipboard as with any other mail program.
        if (!files.empty()) zv::seams::desktop().putFilesOnClipboard(files);
        return true;
    }
    ssProt("Sendmail " + mailto, false);
    // OeffneAdresse has reported the failure itself. The clipboard is touched only after the mail
    // window was requested, so a failed attempt leaves the user's clipboard alone.
    if (!OeffneAdresse(mailto)) return false;
    // The mail window is open: the files wait on the clipboard for the user to paste.
    if (!files.empty()) {
        zv::seams::desktop().putFilesOnClipboard(files);
        ToMessages::zvWeiter(TextUebersetzen("EMail"), TextUebersetzen("Datei versenden"),
                             TextUebersetzen("Im sich jetzt öffnenden EMail-Fenster fügen Sie die Datei mit den "
                                             "Tasten \"Strg+V\" oder mit rechter Maustaste und Auswahlmenü "
                                             "\"Einfügen\" ein."),
                             false);
    }
    return true;
}

std::string TWebSS::GetDefaultMailApplication() {
    using zv::registry::Hive;
    ssProt("GetDefaultMail in", false);
    std::string result;
    const std::string clients = "Software\\Clients\\Mail";
    std::string name;
    // The machine-wide default value names the mail client, and the open command below that
    // client's key is the first candidate for the result.
    readText(Hive::LocalMachine, clients, name);
    ssProt("GetDefaultMail 1 " + name, false);
    if (!name.empty()) {
        std::string command;
        readText(Hive::LocalMachine, clients + "\\" + name + "\\shell\\open\\command", command);
        ssProt("GetDefaultMail 2 " + command, false);
        if (!command.empty()) result = command;
    }
    ssProt("GetDefaultMail 3 " + result, false);
    // A t-online command is also replaced by the mailto handler, but only if one of the two keys
    // exists; otherwise readText leaves result alone and the t-online command is returned.
    if (result.empty() || lower(result).find("t-online") != std::string::npos) {
        // The classes root: the user's classes over the machine's.
        const std::string mailto = "Software\\Classes\\mailto\\shell\\open\\command";
        // The machine's class is read only when the user's key is missing. A user key without a
        // text empties result, and the desktop is asked next.
        if (!readText(Hive::CurrentUser, mailto, result)) readText(Hive::LocalMachine, mailto, result);
    }
    if (result.empty()) result = zv::seams::desktop().defaultMailHandler();
    ssProt("GetDefaultMail 4 " + result, false);
    return result;
}

int TWebSS::UrlDownloadFile(const std::string& URL, const std::string& Dateiname) {
    ssProt("UDF:" + URL + "-------->" + Dateiname, false);
    zv::download::Request request;
    request.url = URL;
    request.target = zv::paths::toFs(Dateiname);
    // Callers get the outcome of the fetch as its bare number, so the order of the outcome values
    // is part of this method's contract.
    const int code = static_cast<int>(zv::download::fetch(request).outcome);
    ssProt("UDF:" + URL + "-------->" + Dateiname + " (" + std::to_string(code) + ")", false);
    return code;
}

namespace {

// Covers ASCII only and does not depend on the locale, so umlauts fall through to the encoding in
// HTTPEncode and htmlstr.
bool istBuchstabeOderZiffer(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string hex(unsigned long code, int mindestens) {
    static const char ziffern[] = "0123456789ABCDEF";
    std::string out;
    // The loop runs at least once, so 0 gives "0" and not an empty text; the padding then makes it
    // "00" for two digits. Digits come lowest first and are put in front: 0xE4 gives "4", then
    // "E4", and 10 gives "A", then "0A".
    do {
        out.insert(out.begin(), ziffern[code & 15]);
        code >>= 4;
    } while (code > 0);
    while (static_cast<int>(out.size()) < mindestens) out.insert(out.begin(), '0');
    return out;
}

} // namespace

std::string TWebSS::HTTPEncode(const std::string& AStr) {
    std::string out;
    for (unsigned char c : AStr) {
        // Encodes the Windows-1252 byte itself: "ä" becomes "%E4", where urlstr gives "%C3%A4". A
        // blank becomes "+", and a real "+" is not in the list and becomes "%2B", so the two stay
        // distinct.
        if (istBuchstabeOderZiffer(c) || std::string_view("!$'()*-.@_").find(static_cast<char>(c)) != std::string_view::npos)
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else
            out += "%" + hex(c, 2);
    }
    return out;
}

std::string TWebSS::htmlstr(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        // Encodes the Unicode number of the character and not its UTF-8 bytes, and a blank becomes
        // "%20" instead of the "+" of HTTPEncode.
        if (istBuchstabeOderZiffer(c) || std::string_view("&-?_~").find(static_cast<char>(c)) != std::string_view::npos)
            out += static_cast<char>(c);
        else
            out += "%" + hex(zv::cp1252::toUnicode(c), 2);
    }
    return out;
}

std::string TWebSS::urlstr(const std::string& s) { return percentEncode(zv::cp1252::toUtf8(s), ""); }

bool VarIsLeer(const TVariant& V) {
    // True for a variant without a value and for a database-style null; an empty text or a 0 is a
    // value and gives false.
    return std::holds_alternative<std::monostate>(V) || std::holds_alternative<TVarNull>(V);
}

bool TWebSS::IsOnline() { return zv::download::isOnline(); }

bool TWebSS::LadeDateiSynchron(std::unique_ptr<THttpClient>& httpclient, const std::string& FileOnNet,
                               const std::string& LocalFilename) {
    // A missing client is created and stays with the caller; only its two timeouts are used for
    // the request.
    if (!httpclient) httpclient = std::make_unique<THttpClient>();
    std::string inhalt;
    zv::download::GetRequest r;
    r.url = FileOnNet;
    r.connectTimeoutMs = httpclient->ConnectionTimeout;
    r.responseTimeoutMs = httpclient->ResponseTimeout;
    // Collects the whole answer in memory, so the target is not touched until the transfer is
    // over. Returning true asks for the next block.
    r.onData = [&inhalt](std::string_view block, std::int64_t, std::int64_t) {
        inhalt.append(block);
        return true;
    };
    const zv::download::Response antwort = zv::download::get(r);
    // Without any answer the local file stays as it was.
    if (!antwort.answered) {
        ssProt("LadeDatei nein iResponse=nil " + LocalFilename, false);
        return false;
    }
    bool ok = antwort.status == 200 && antwort.statusText == "OK";
    // The answer is kept whatever its status; a file that cannot be written is a failure.
    if (!zv::files::replaceFile(zv::paths::toFs(LocalFilename), inhalt)) ok = false;
    ssProt(std::string("LadeDatei ") + (ok ? "ja" : "nein") + " " + std::to_string(antwort.status) + " " +
               antwort.statusText + " " + LocalFilename,
           false);
    return ok;
}

// What the worker of an asynchronous download shares with the main thread. It outlives
// the service when windows still hold queued calls: `verworfen` tells them to do nothing.
struct TWebSS::AsyncZustand {
    TAsyncReceiveData receive;
    TAsyncEnddownload ende;
    std::atomic<bool> verworfen{false};
    // True from creation on, so a second start is refused even before the thread runs. It turns
    // false only after the end callback returned; a new download started from within that callback
    // is therefore refused, which keeps it from joining a worker that waits for this very
    // callback.
    std::atomic<bool> laeuft{true};
    std::mutex m;
    std::condition_variable cv;
    // Guarded by m; together with verworfen it is what the worker waits for before it ends.
    bool endeGelaufen = false;
};

TWebSS::~TWebSS() {
    if (async_) {
        // The flag is set before the lock is taken, so the worker either sees it in its test or is
        // already waiting when notify_all comes. Without it the join below could hang: the worker
        // waits for a call queued for the main thread, which may be the one standing here.
        async_->verworfen = true;
        FAsync_LCancel = true;
        std::lock_guard<std::mutex> lock(async_->m);
        async_->cv.notify_all();
    }
    if (asyncThread_.joinable()) asyncThread_.join();
}

bool TWebSS::Async_Laeuft() const { return async_ && async_->laeuft; }

bool TWebSS::Async_DownloadFile(const std::string& FileOnNet, const std::string& LocalFileName,
                                TAsyncReceiveData ReceiveData, TAsyncEnddownload Enddownload, int timeout) {
    if (Async_Laeuft()) return false;
    // The previous worker has finished its job but still has to be joined, because assigning to a
    // joinable std::thread ends the program.
    if (asyncThread_.joinable()) asyncThread_.join();
    // One value serves both the connection and the response; 0 or a negative timeout means 60000
    // ms.
    const int zeit = timeout > 0 ? timeout : 60000;
    FAsync_Client.ConnectionTimeout = zeit;
    FAsync_Client.ResponseTimeout = zeit;
    // The address is tested before the replacement file is created, so a refused address leaves
    // nothing on disk.
    if (!zv::download::isFetchableUrl(FileOnNet)) return false;
    const std::filesystem::path ziel = zv::paths::toFs(LocalFileName);
    auto datei = std::make_unique<zv::files::ReplacementFile>(ziel);
    if (!datei->create()) return false;

    auto st = std::make_shared<AsyncZustand>();
    st->receive = std::move(ReceiveData);
    st->ende = std::move(Enddownload);
    async_ = st;
    // All progress members are reset before the thread starts; from then on the worker writes
    // them.
    FAsync_LCancel = false;
    FAsync_LTime = 0;
    FAsync_LSpeed = 0;
    FAsync_AsyncResponse = {};
    const auto start = std::chrono::steady_clock::now();
    // Milliseconds of the steady clock cut to 32 bits: good for differences, not a time of day,
    // and starting again from 0 after about 49.7 days.
    FAsync_GlobalStart = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(start.time_since_epoch()).count());

    zv::download::GetRequest r;
    r.url = FileOnNet;
    r.connectTimeoutMs = FAsync_Client.ConnectionTimeout;
    r.responseTimeoutMs = FAsync_Client.ResponseTimeout;
    // The worker owns the replacement file, which makes the lambda move-only, and it must be
    // mutable because it changes r and datei. It uses this, so the service has to outlive it,
    // which the join in the destructor ensures.
    asyncThread_ = std::thread([this, st, r, ziel, start, datei = std::move(datei)]() mutable {
        bool schreibfehler = false;
        r.onData = [&](std::string_view block, std::int64_t laenge, std::int64_t gelesen) {
            if (!datei->write(block.data(), block.size())) {
                // Remembered separately, because returning false stops the transfer just as a
                // cancel does, and the result must not report a full disk as a cancelled download.
                schreibfehler = true;
                return false;
            }
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                                .count();
            FAsync_LTime = static_cast<std::uint32_t>(ms);
            // Within the first millisecond the speed is taken over one.
            FAsync_LSpeed = static_cast<std::int32_t>(std::min<std::int64_t>(
                gelesen * 1000 / std::max<std::int64_t>(ms, 1), INT32_MAX));
            // Captures st by value and not this, since the queued call may run after the service
            // is gone; verworfen then turns it into nothing.
            zv::mainthread::post([st, laenge, gelesen] {
                if (!st->verworfen && st->receive) st->receive(laenge, gelesen);
            });
            return !FAsync_LCancel && !st->verworfen;
        };
        r.cancelled = [this, st] { return FAsync_LCancel || st->verworfen; };
        const zv::download::Response antwort = zv::download::get(r);

        THttpResponse a;
        a.StatusCode = antwort.status;
        a.StatusText = antwort.statusText;
        a.ContentLength = antwort.contentLength;
        a.Received = antwort.received;
        a.Abgebrochen = antwort.stopped && !schreibfehler;
        // The order matters: commit runs only when an answer came and every block was written. The
        // HTTP status plays no part here, so the end callback has to look at StatusCode itself.
        a.Vollstaendig = antwort.answered && !schreibfehler && datei->commit();
        datei.reset(); // an uncommitted file is removed
        if (!a.Vollstaendig) {
            std::error_code ec;
            // Also removes a file that stood under the target name before the download began. The
            // error code keeps a missing file from throwing.
            std::filesystem::remove(ziel, ec);
        }
        // Stored before the end call is queued, so the callback finds the complete result.
        FAsync_AsyncResponse = a;

        // The end runs on the main thread; the worker waits for it (or for the service
        // to go away).
        zv::mainthread::post([st] {
            if (!st->verworfen && st->ende) st->ende();
            st->laeuft = false;
            // The flag changes under the lock so that the worker cannot miss the notification
            // between its test and its sleep.
            std::lock_guard<std::mutex> lock(st->m);
            st->endeGelaufen = true;
            st->cv.notify_all();
        });
        std::unique_lock<std::mutex> lock(st->m);
        st->cv.wait(lock, [&] { return st->endeGelaufen || st->verworfen; });
    });
    return true;
}

TWebSS& WebSS() {
    // Created at the first call and destroyed at the end of the program, where the destructor
    // cancels and joins a download that is still running.
    static TWebSS web;
    return web;
}
