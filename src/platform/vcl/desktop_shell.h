// The shell seam over the desktop: web and mail addresses open in the user's browser or
// mail program, documents in the program registered for their type. Only what
// zv::shell allows is handed over (http, https and mailto addresses; existing documents
// that are no programs or scripts); everything else is refused with false.
#pragma once

#include "platform/seams.h"

namespace zv::vcl {

class QtShell : public seams::Shell {
public:
    bool openUrl(const std::string& url) override;
    bool openDocument(const std::string& path) override;
    // Opens a new mail through a mailto address with subject and body; an attachment
    // cannot travel in a mailto address, so an existing one is put on the clipboard as a
    // file for the user to paste into the mail.
    bool composeMail(const std::string& to, const std::string& subject, const std::string& body,
                     const std::string& attachment) override;
};

} // namespace zv::vcl
