/*
 * Fetches a web address into a local file and keeps a label and a bar current meanwhile.
 * _GetInetFile fills a request with two callbacks; they and the closing protocol line share the
 * local expected, which starts as the caller's guess and is corrected as data arrives.
 * KeineVerbindung and DateiFehler are set anew from each outcome, so they describe the last call
 * only.
 */
#include "base/inetdownload.h"

#include "base/filebase.h"
#include "base/strings.h"
#include "platform/download.h"
#include "platform/paths.h"

#include <algorithm>
#include <climits>

namespace {

// The bar counts in int, so sizes above INT_MAX are capped there instead of wrapping to a negative
// number.
int clampInt(std::int64_t v) { return static_cast<int>(std::min<std::int64_t>(v, INT_MAX)); }

} // namespace

int InetTimeoutMs(const std::string& fileURL, int mittimeout) {
    int timeout = mittimeout > 0 ? mittimeout : 60000;
    // Comes second so that it beats the caller's value: 120000 asked for an address with "QRZ"
    // still gives 50000.
    if (ToStrings::AnsiLowerCase(fileURL).find("qrz") != std::string::npos) timeout = 50000;
    return timeout;
}

bool TInetSS::_GetInetFile(const std::string& fileURL, const std::string& FileName, bool, int mittimeout,
                           TInetLabel* lFortschritt, TInetProgressBar* Fortschritt, int asize) {
    const int timeout = InetTimeoutMs(fileURL, mittimeout);
    if (lFortschritt) lFortschritt->SetCaption("");
    std::int64_t expected = static_cast<std::int64_t>(asize == 0 ? 10 : asize) * 1000;
    if (Fortschritt) {
        Fortschritt->SetPosition(0);
        Fortschritt->SetMax(clampInt(expected));
    }

    zv::download::Request request;
    request.url = fileURL;
    request.target = zv::paths::toFs(FileName);
    request.timeoutMs = timeout;
    request.onStart = [&](std::int64_t length) {
        if (length > 0) {
            if (Fortschritt) Fortschritt->SetMax(clampInt(length));
            expected = length;
        }
    };
    request.onBlock = [&](std::int64_t received) {
        // A guess that proves too small is raised to the bytes received, so the label does not
        // show more received than expected.
        if (expected < received) expected = received;
        if (Fortschritt && expected > 0) Fortschritt->SetPosition(clampInt(received % expected));
        if (lFortschritt)
            lFortschritt->SetCaption(std::to_string(received) + " von " + std::to_string(expected) + " Byte");
    };
    const zv::download::Result r = zv::download::fetch(request);
    KeineVerbindung = r.outcome == zv::download::Outcome::OpenFailed;
    DateiFehler = r.outcome == zv::download::Outcome::WriteFailed || r.outcome == zv::download::Outcome::NoFolder
                      ? r.error
                      : 0;
    if (r.ok())
        ssProt("getinetsys " + std::to_string(r.received) + " von " + std::to_string(expected) + " Byte", false);

    if (Fortschritt) Fortschritt->SetPosition(r.received > 0 ? Fortschritt->Max() : 0);
    return r.ok() && TFileBaseSS::fileexists(FileName);
}
