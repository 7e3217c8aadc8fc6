/*
 * Turns the error stack of the ISAM engine into a log entry and a message to the user. ErrorDump
 * drives it: the stack is first appended to the error file, then the entry that GetMaxErrorIndex
 * picks is reduced to its printable number, for which MessageLines supplies the text. Clean-up
 * follows the message: the index file for one error number, the caller's exit procedure, and the
 * closing of the file blocks. An empty stack, or a picked entry of class 2 or lower, ends the dump
 * before the message and the clean-up.
 */
#include "store/programdebugstack.h"

#include "base/dates.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/texttable.h"
#include "isam/isamdriverlow.h"
#include "isam/isamtable.h"
#include "platform/paths.h"
#include "store/setups.h"

#include <cstdio>
#include <filesystem>

namespace {

constexpr const char* kCrLf = "\r\n";

// Returns false on a short write, so the caller can stop at the first line that did not go out
// whole.
bool writeLine(std::FILE* f, const std::string& s) {
    const std::string line = s + kCrLf;
    return std::fwrite(line.data(), 1, line.size(), f) == line.size();
}

} // namespace

std::string SpecialDebugStack::DataFolder() { return GlobSetupsVorhanden ? Setups().getDirs().DirDaten : std::string(); }

// Appends in binary mode, so the CR LF of writeLine reaches the file unchanged and earlier dumps
// stay. If the file cannot be opened, nothing is logged and ErrorDump carries on with the message.
void SpecialDebugStack::writeFile() {
    const std::string path = DataFolder() + ErrorFileName;
    std::FILE* f = std::fopen(zv::paths::toFs(path).string().c_str(), "ab");
    if (!f) return;
    const std::string head = "*->  " + ToDates::TodayString("dd/mm/yyyy") + "  " + ToDates::CurrentTimeString("hh:mm");
    bool ok = writeLine(f, "") && writeLine(f, head);
    if (ok) {
        bool other = false;
        // The initial file block gets a line of its own only if at least one entry belongs to a
        // different driver; otherwise the entries below name it already.
        for (int i = 0; i < ErrorStackPointer; ++i)
            if (ErrorStack[static_cast<std::size_t>(i)].ErrorDriverPtr != InitialDriver) other = true;
        if (other && InitialDriver && IFDDriverValid(InitialDriver))
            ok = writeLine(f, "     InitialFileblock  " + InitialDriver->FileName);
    }
    // The array counts from 0, while GetErrorEntry, used in ErrorDump, takes numbers from 1.
    for (int i = 0; ok && i < ErrorStackPointer; ++i) {
        const ErrorEntry& e = ErrorStack[static_cast<std::size_t>(i)];
        std::string text;
        // The driver is checked before its FileName is read; an entry whose driver is not valid is
        // logged with its error number alone.
        if (IFDDriverValid(e.ErrorDriverPtr)) text = "     Fileblock  " + e.ErrorDriverPtr->FileName + kCrLf;
        text += "     - Err: " + std::to_string(IsamErrorInClass(e.Error));
        ok = writeLine(f, text);
    }
    std::fclose(f);
}

std::vector<std::string> SpecialDebugStack::MessageLines(std::int32_t n) {
    std::vector<std::string> l(6);
    const std::string nr = std::to_string(n);
    l[0] = n == 10140 ? SprachText("Datenbankzugriff verweigert!", "No data access!")
                      : SprachText("Fehlercode: " + nr, "errorcode: " + nr);
    l[1] = SprachText("Das Programm wird abgebrochen. ", "The program will be cancled. ");
    switch (n) {
    case 91:
        l[2] = SprachText("Mögliche Fehlerursache: zu wenig Filehandle", "Possible error cause: not enough filehandle");
        l[3] = SprachText("Mögliche Fehlerbehebung: Erhöhen Sie den Wert", "Possible error correction:Increase FILES in ");
        l[4] = SprachText("in der Datei CONFIG.SYS auf 100.", "the file CONFIG.SYS to 100.");
        break;
    case 10140:
    case 10141:
        l[2] = SprachText("Mögliche Ursachen: Programmpfad zu lang (>250) oder Vista-Zugriffsschutz oder Schreibschutz "
                          "auf Datei oder anderes Velmar-Programm aktiv.",
                          "Possible error cause: KESTRUN always activ.");
        l[3] = SprachText(" ", "");
        l[4] = SprachText("Mögliche Behebung: Programm in Ordner \"Programme\" installieren oder bei Vista Programm als "
                          "Administrator starten (siehe Schalter unten) oder Schreibschutz auf Dateien des Programms "
                          "entfernen oder anderes Velmar-Programm beenden!",
                          "");
        break;
    case 10075:
        l[2] = SprachText("Mögliche Fehlerursache: Zu wenig Plattenspeicher.", "Possible error cause: Not enough disk space.");
        l[3] = SprachText("Mögliche Fehlerbehebung: Erhöhen Sie den freien", "Possible error correction: Increase free space");
        l[4] = SprachText("Festplattenspeicher.", "on hard disk.");
        break;
    case 10070:
        l[2] = SprachText("Mögliche Fehlerursache: Indexdatei defekt.", "Possible error cause: incorrect index file.");
        l[3] = SprachText("Mögliche Fehlerbehebung: Tritt dieser Fehler nach", "Possible error correction: Restart the program.");
        l[4] = SprachText("Neustart wieder auf: Löschen Sie alle Dateien mit der Endung .IX im Programmordner.",
                          "If error continues: Inform the hotline.");
        l[5] = " Beim Neustart des Programms bauen diese sich wieder auf. Es gehen keine Daten verloren.\r"
               "Tritt der Fehler dann immer noch auf, nehmen Sie bitte mit der Hotline Kontakt auf.";
        break;
    case 10465:
        l[2] = SprachText("Mögliche Fehlerursache: Reorg. fehlgeschlagen.", "Possible error cause: Reorganisation failure.");
        l[3] = SprachText("Mögliche Fehlerbehebung: Tritt gleicher Fehler", "Possible error correction: Restart the program.");
        l[4] = SprachText("nach Neustart wieder auf: Benennen Sie .SAV-", "If error continues: Rename .SAV-files");
        l[5] = SprachText("Dateien in .DAT-Dateien um.", "to .DAT-files.");
        break;
    default: break;
    }
    return l;
}

void SpecialDebugStack::ErrorDump(bool /*ScreenOut*/, bool FileOut) {
    try {
        // This test uses the highest class seen, the one further down the class of the picked
        // entry, so the file can be written without a message following.
        if (IFDMaxErrorClass > 2 && FileOut) writeFile();
        const std::uint8_t idx = GetMaxErrorIndex();
        if (idx == 0) return;
        ErrorEntry e;
        GetErrorEntry(idx, e);
        if (e.ErrorClass <= 2) return;
        const std::int32_t n = IsamErrorInClass(e.Error);
        const std::vector<std::string> lines = MessageLines(n);
        std::string text = lines[0];
        // Joins the six lines with five CRs; empty lines are kept as well.
        for (std::size_t i = 1; i < lines.size(); ++i) text += "\r" + lines[i];
        if (n == 10140 || n == 10141)
            ToMessages::zvFehlerInfo(text, "wichtiger Installationshinweis bei Vista",
                                     GlobProgDir + Setups().getDirs().DirEtc + "vo4v.htm");
        else
            ToMessages::zvFehler(text);
        // The index file belongs to the driver of entry 1, the bottom of the stack, which need not
        // be the entry the message was built from. With FileName "LOG" the file removed is
        // "LOG.IX". A failed removal only sets ec, and the clean-up goes on.
        if (n == 10070) {
            ErrorEntry first;
            GetErrorEntry(1, first);
            if (IFDDriverValid(first.ErrorDriverPtr)) {
                std::error_code ec;
                std::filesystem::remove(zv::paths::toFs(first.ErrorDriverPtr->FileName + ".IX"), ec);
            }
        }
        // Runs before the file blocks are closed; if it throws, the catch below ends the dump and
        // the blocks are not closed here.
        if (UserSpecialExitProc) UserSpecialExitProc();
        // The blocks are closed only with the shell ready and no engine function under way; a dump
        // raised from inside one leaves them open.
        if (IFDShellReady && !IFDInFunction) IFDCloseAllFiles();
    } catch (...) {
        // The dump never raises an exception of its own.
    }
}
