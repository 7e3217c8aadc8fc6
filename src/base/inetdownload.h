// One download of a web address into a local file (TInetSS), with a time-out and the
// progress shown in a label and a bar the caller hands in. The transfer itself runs in
// the libcurl layer (platform/download.h): http and https only, certificates checked,
// an answer outside 200-299 or a transfer that breaks off is a failure and leaves no
// file under the target name.
#pragma once

#include "base/ssobject.h"

#include <string>

// What a download shows its progress in. The windows hand in their label and bar
// through small adapters; tests hand in stand-ins.
class TInetLabel {
public:
    virtual ~TInetLabel() = default;
    virtual void SetCaption(const std::string& s) = 0;
};

class TInetProgressBar {
public:
    virtual ~TInetProgressBar() = default;
    virtual int Max() const = 0;
    virtual void SetMax(int m) = 0;
    virtual int Position() const = 0;
    virtual void SetPosition(int p) = 0;
};

// The time-out of a download in milliseconds: 60000, or the caller's when above 0;
// 50000 for any address that contains "qrz" (in any letter case), whatever was asked.
int InetTimeoutMs(const std::string& fileURL, int mittimeout);

class TInetSS : public Tssobject {
public:
    // Downloads fileURL into FileName (a stored path). asize is the expected size in
    // thousands of bytes (0: 10), shown until the server announces a length. The label
    // shows "<received> von <expected> Byte" after every block. True when the transfer
    // succeeded and FileName exists afterwards. weboeffnen has no effect here.
    bool _GetInetFile(const std::string& fileURL, const std::string& FileName, bool weboeffnen, int mittimeout,
                      TInetLabel* lFortschritt, TInetProgressBar* Fortschritt, int asize);
    // The last download failed because the server could not be reached (no network,
    // unknown host, no connection, time-out).
    bool KeineVerbindung = false;
    // The last download's file could not be made: the system's reason (errno), else 0.
    int DateiFehler = 0;
};
