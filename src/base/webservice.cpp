#include "base/webservice.h"

#include "base/filebase.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "platform/cp1252.h"
#include "platform/desktop_seams.h"
#include "platform/download.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/seams.h"
#include "platform/shell.h"

#include <filesystem>
#include <vector>

namespace {

std::string lower(const std::string& s) { return ToStrings::AnsiLowerCase(s); }

// Percent-encoding of UTF-8 bytes; unreserved characters and those in `keep` stay.
std::string percentEncode(const std::string& utf8, std::string_view keep) {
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
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(zv::paths::toFs(storedPath), ec);
    return "file://" + percentEncode(p.string(), "/");
}

// A default value of the registry store as text; a number counts as missing.
bool readText(zv::registry::Hive hive, const std::string& key, std::string& text) {
    if (!zv::registry::keyExists(hive, key)) return false;
    auto v = zv::registry::read(hive, key, "");
    text = v && !v->isInt ? v->text : std::string();
    return true;
}

} // namespace

void TWebSS::ssProt(const std::string& s, bool erzwingen) {
    if (erzwingen) Tssobject::ssProt("webss " + s, erzwingen);
}

bool TWebSS::ReadFile(const std::string& fileURL, const std::string& FileName, bool nutzeCache,
                      const std::string& caches, int mittimeout, TInetLabel* lFortschritt,
                      TInetProgressBar* Fortschritt, int asize, bool Neulesenerzwingen) {
    const std::string url = lower(fileURL);
    const std::string name = lower(FileName);
    auto report = [&](const std::string& marker) { ssProt("readfile:" + fileURL + marker + FileName, false); };
    ssProt("readfile:" + fileURL + "-------->zu " + FileName + "(" + std::to_string(mittimeout) + ")", false);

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
        lastineturl.clear();
        lastinetfile.clear();
    }
    ssMeldunganAlle(WM_DOWNLOAD_FERTIG, ok ? 1 : 0, 0, "");
    if (nutzeCache && ok) CacheNachReadFile(fileURL, FileName);
    return ok;
}

void TWebSS::Go2Internet(const std::string& s) {
    const std::string target = zv::shell::addressToUrl(ToStrings::EntferneStrichNull(s));
    if (zv::shell::isSafeUrl(target))
        zv::seams::shell().openUrl(target);
    else
        zv::seams::shell().openDocument(target);
}

std::string MailtoAdresse(const std::string& ToAdress, const std::string& Subject, const std::string& Mailtext) {
    std::string to = ToAdress;
    if (lower(to.substr(0, 5)) == "smtp:") to.erase(0, 5);
    std::string m = "mailto:" + percentEncode(zv::cp1252::toUtf8(to), "@") + "?";
    if (!Subject.empty()) m += "subject=" + percentEncode(zv::cp1252::toUtf8(Subject), "");
    if (!Mailtext.empty()) m += "&Body=" + percentEncode(zv::cp1252::toUtf8(Mailtext), "");
    return m;
}

bool TWebSS::SendMail(const std::string& Subject, const std::string& Mailtext, const std::string&,
                      const std::string&, const std::string&, const std::string& ToAdress,
                      const std::string& AttachedFileName, const std::string&, const std::string& AttachedFileName2,
                      const std::string&, bool) {
    if (!AttachedFileName.empty() && !TFileBaseSS::fileexists(AttachedFileName)) {
        ToMessages::zvHinweis("", "", TextUebersetzen("Datei nicht gefunden") + " \"" + AttachedFileName + "\"",
                              false);
        return false;
    }
    const std::string mailto = MailtoAdresse(ToAdress, Subject, Mailtext);
    const std::string client = lower(GetDefaultMailApplication());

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
    const bool quoteFree = (to + attachments + Subject + Mailtext).find('\'') == std::string::npos;
    const bool thunderbird = client.find("thunderbird") != std::string::npos && quoteFree;

    if (!AttachedFileName.empty()) {
        if (!thunderbird)
            ToMessages::zvWeiter(TextUebersetzen("EMail"), TextUebersetzen("Datei versenden"),
                                 TextUebersetzen("Im sich jetzt öffnenden EMail-Fenster fügen Sie die Datei mit den "
                                                 "Tasten \"Strg+V\" oder mit rechter Maustaste und Auswahlmenü "
                                                 "\"Einfügen\" ein."),
                                 false);
        std::vector<std::string> files{AttachedFileName};
        if (!AttachedFileName2.empty()) files.push_back(AttachedFileName2);
        zv::seams::desktop().putFilesOnClipboard(files);
    }
    if (thunderbird) {
        const std::string fields = "to='" + to + "',attachment='" + attachments + "',subject='" + Subject +
                                   "',body='" + Mailtext + "'";
        ssProt("Sendmail thunderbird --- -compose " + fields, false);
        return zv::seams::desktop().startProgram("thunderbird", {"-compose", fields});
    }
    ssProt("Sendmail " + mailto, false);
    return zv::seams::shell().openUrl(mailto);
}

std::string TWebSS::GetDefaultMailApplication() {
    using zv::registry::Hive;
    ssProt("GetDefaultMail in", false);
    std::string result;
    const std::string clients = "Software\\Clients\\Mail";
    std::string name;
    readText(Hive::LocalMachine, clients, name);
    ssProt("GetDefaultMail 1 " + name, false);
    if (!name.empty()) {
        std::string command;
        readText(Hive::LocalMachine, clients + "\\" + name + "\\shell\\open\\command", command);
        ssProt("GetDefaultMail 2 " + command, false);
        if (!command.empty()) result = command;
    }
    ssProt("GetDefaultMail 3 " + result, false);
    if (result.empty() || lower(result).find("t-online") != std::string::npos) {
        // The classes root: the user's classes over the machine's.
        const std::string mailto = "Software\\Classes\\mailto\\shell\\open\\command";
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
    const int code = static_cast<int>(zv::download::fetch(request).outcome);
    ssProt("UDF:" + URL + "-------->" + Dateiname + " (" + std::to_string(code) + ")", false);
    return code;
}

namespace {

bool istBuchstabeOderZiffer(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string hex(unsigned long code, int mindestens) {
    static const char ziffern[] = "0123456789ABCDEF";
    std::string out;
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
        if (istBuchstabeOderZiffer(c) || std::string_view("&-?_~").find(static_cast<char>(c)) != std::string_view::npos)
            out += static_cast<char>(c);
        else
            out += "%" + hex(zv::cp1252::toUnicode(c), 2);
    }
    return out;
}

std::string TWebSS::urlstr(const std::string& s) { return percentEncode(zv::cp1252::toUtf8(s), ""); }

TWebSS& WebSS() {
    static TWebSS web;
    return web;
}
