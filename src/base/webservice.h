// The web and mail service (TWebSS): downloads of a web address into a local file with
// a memory of the last download, web and mail addresses handed to the user's programs,
// and a file sent through the user's mail program.
//
// After every real download all open windows get message 33227 (wParam 1 after
// success, 0 after failure). An answer from the memory sends none.
//
// Mail addresses are built percent-encoded (RFC 6068), so a subject or body can add no
// header field. Thunderbird is started from an argument list, never through a command
// shell; everything else goes through the shell seam, which opens only http, https and
// mailto addresses and existing documents.
#pragma once

#include "base/inetdownload.h"
#include "base/ssobject.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <variant>

constexpr std::uint32_t WM_DOWNLOAD_FERTIG = 33227;

// The HTTP client of the direct downloads: its time-outs in milliseconds.
class THttpClient {
public:
    int ConnectionTimeout = 60000;
    int ResponseTimeout = 60000;
};

// The answer of an HTTP request: status code and text of the final answer, the
// announced length (-1: none) and the bytes received.
struct THttpResponse {
    long StatusCode = 0;
    std::string StatusText;
    std::int64_t ContentLength = -1;
    std::int64_t Received = 0;
    bool Vollstaendig = false; // the answer arrived in full
    bool Abgebrochen = false;  // the receiver cancelled the download
};

// Called on the main thread for each block the asynchronous download receives, with the
// announced length (-1: none) and the bytes read so far.
using TAsyncReceiveData = std::function<void(std::int64_t contentLength, std::int64_t readCount)>;
// Called on the main thread when the asynchronous download has ended.
using TAsyncEnddownload = std::function<void()>;

// A value that may be unassigned or null, as the scripting interfaces hand them over.
struct TVarNull {};
using TVariant = std::variant<std::monostate, TVarNull, bool, std::int64_t, double, std::string>;
// True when V is null or unassigned.
bool VarIsLeer(const TVariant& V);

class TWebSS : public Tssobject {
public:
    TWebSS() = default;
    // Cancels a running asynchronous download and waits for its thread.
    ~TWebSS() override;
    TWebSS(const TWebSS&) = delete;
    TWebSS& operator=(const TWebSS&) = delete;

    // Hands "webss " + s to the base hook only when erzwingen.
    void ssProt(const std::string& s, bool erzwingen) override;

    // Downloads fileURL into FileName (a stored path). nutzeCache asks the local cache
    // hooks (which have none here); otherwise a non-empty caches names a file copied
    // instead of downloading. The same address again is answered from the file of the
    // last download (moved to the new name when another name is asked) unless
    // Neulesenerzwingen; an address containing "qrz" has a second memory that
    // Neulesenerzwingen does not clear. The progress parameters as TInetSS.
    bool ReadFile(const std::string& fileURL, const std::string& FileName, bool nutzeCache, const std::string& caches,
                  int mittimeout, TInetLabel* lFortschritt, TInetProgressBar* Fortschritt, int asize,
                  bool Neulesenerzwingen);
    // The last ReadFile that downloaded failed because the server could not be reached.
    bool KeineVerbindung = false;
    // The last ReadFile that downloaded could not make its file: the system's reason (errno), else 0.
    int DateiFehler = 0;
    // Forgets the address of the last download.
    void resetLastURL() { lastineturl.clear(); }

    // Hooks of a local file cache; there is none here.
    void CacheIntern(const std::string&, const std::string&) {}
    std::string CacheVorReadFile(const std::string&, const std::string&) { return {}; }
    void CacheNachReadFile(const std::string&, const std::string&) {}

    // Opens a web address in the browser, a mail address ("@" without a web scheme) in
    // the mail program, anything else as a document. Slashed zeros become "0". A web or
    // mail address no program could open is told (OeffneAdresse); other failures are
    // swallowed.
    void Go2Internet(const std::string& s);

    // A new mail to ToAdress with subject and text; the attachments go to Thunderbird on
    // its command line, or onto the clipboard for the user to paste, which a notice
    // then tells once the mail window was started. Only Subject, Mailtext, ToAdress,
    // AttachedFileName and AttachedFileName2 take effect. True when the mail program was
    // started; false with a notice when the attachment is missing, and with an error
    // naming the address when no mail program could be started.
    bool SendMail(const std::string& Subject, const std::string& Mailtext, const std::string& FromName,
                  const std::string& FromAdress, const std::string& ToName, const std::string& ToAdress,
                  const std::string& AttachedFileName, const std::string& DisplayFileName,
                  const std::string& AttachedFileName2, const std::string& DisplayFileName2, bool ShowDialog);

    // The open command of the default mail program from the registry store; without an
    // entry there, the desktop's mailto handler; empty when none is named.
    std::string GetDefaultMailApplication();

    // Downloads URL into Dateiname without progress and without the memory; 0 on
    // success, else a failure code (1 refused address, 2 no folder, 3 no connection,
    // 4 error status, 5 broken transfer, 6 not written).
    int UrlDownloadFile(const std::string& URL, const std::string& Dateiname);

    // GET of FileOnNet, the answer kept in memory and saved to LocalFilename (a stored
    // path) whatever its status. Makes the client when httpclient holds none. True only
    // for the status 200 with the text "OK"; a failed connection or a transfer that
    // breaks off, or a file that cannot be written, answers false (nothing is saved
    // after a broken transfer).
    bool LadeDateiSynchron(std::unique_ptr<THttpClient>& httpclient, const std::string& FileOnNet,
                           const std::string& LocalFilename);

    // Starts downloading FileOnNet into LocalFileName (a stored path) on a worker thread,
    // with timeout (milliseconds, 0 or less: 60000) as connection and response time-out.
    // ReceiveData gets each block on the main thread; setting FAsync_LCancel there ends
    // the download at the next block or within about a second. At the end the answer is
    // in FAsync_AsyncResponse and Enddownload runs on the main thread. The file is put
    // in place only when the answer arrived in full; otherwise no file is left under
    // that name. True when the download started; false while another one runs or when
    // the address is refused or the file cannot be made.
    bool Async_DownloadFile(const std::string& FileOnNet, const std::string& LocalFileName,
                            TAsyncReceiveData ReceiveData, TAsyncEnddownload Enddownload, int timeout);
    // Whether an asynchronous download is running (until its Enddownload has run).
    bool Async_Laeuft() const;

    // Whether a network connection other than loopback is up.
    static bool IsOnline();

    // Form encoding: letters, digits and ! $ ' ( ) * - . @ _ stay, a blank becomes "+",
    // any other byte "%" and two upper-case hexadecimal digits.
    static std::string HTTPEncode(const std::string& AStr);
    // Letters, digits and & - ? _ ~ stay; any other character becomes "%" and its
    // Unicode code in upper-case hexadecimal, at least two digits ("€" gives "%20AC").
    static std::string htmlstr(const std::string& s);
    // Percent-encoding of the UTF-8 form; letters, digits and - . _ ~ stay.
    static std::string urlstr(const std::string& s);

    // The memory of the last downloads (read by tests).
    const std::string& LastInetUrl() const { return lastineturl; }
    const std::string& LastInetFile() const { return lastinetfile; }
    const std::string& LastInetUrlQrz() const { return lastineturlqrz; }
    const std::string& LastInetFileQrz() const { return lastinetfileqrz; }

    // The asynchronous download: start tick, time and speed at the last block, the
    // cancel request, its answer and client.
    std::uint32_t FAsync_GlobalStart = 0;
    std::atomic<std::uint32_t> FAsync_LTime{0};
    std::atomic<std::int32_t> FAsync_LSpeed{0};
    std::atomic<bool> FAsync_LCancel{false};
    THttpResponse FAsync_AsyncResponse;
    THttpClient FAsync_Client;

private:
    struct AsyncZustand;
    std::shared_ptr<AsyncZustand> async_;
    std::thread asyncThread_;
    std::string lastineturl;
    std::string lastinetfile;
    std::string lastineturlqrz;
    std::string lastinetfileqrz;
};

// The mailto address of a mail: "mailto:" + address + "?" + "subject=" + subject +
// "&Body=" + text, the parts left out when empty, each percent-encoded as UTF-8. A
// leading "SMTP:" of the address is dropped.
std::string MailtoAdresse(const std::string& ToAdress, const std::string& Subject, const std::string& Mailtext);

// Opens a web or mail address through the shell; true when a program took it. A web
// or mail address that no program could open is told with the address (a mail address
// with its addressee), so the user can open it elsewhere.
bool OeffneAdresse(const std::string& url);

// The process-wide web service.
TWebSS& WebSS();
