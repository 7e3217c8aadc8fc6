// A seam nobody installed fails loudly: every call is reported (a protocol line and the
// handler) and answered with "cancel".
#include "platform/seams.h"
#include "support/seam_guard.h"

#include <gtest/gtest.h>

namespace {
// Static storage lets the protocol lambda reach the lines without capturing a local; the lines
// outlive a test, so the test clears them first.
std::vector<std::string>& zeilen() {
    static std::vector<std::string> z;
    return z;
}
} // namespace

TEST(FehlendeSeams, EveryCallIsReportedAndCancelled) {
    namespace s = zv::seams;
    // The cast picks the install overload, which a bare nullptr could not; a null of each kind
    // leaves that seam with nobody behind it.
    s::install(static_cast<s::MessageDialogs*>(nullptr));
    s::install(static_cast<s::FileDialogs*>(nullptr));
    s::install(static_cast<s::Shell*>(nullptr));
    s::install(static_cast<s::Progress*>(nullptr));
    s::install(static_cast<s::Beeper*>(nullptr));
    std::vector<std::string> gemeldet;
    s::setMissingHandler([&](const std::string& w) { gemeldet.push_back(w); });
    zeilen().clear();
    s::installProtocol([](const std::string& z) { zeilen().push_back(z); });

    s::MessageRequest frage;
    frage.kind = s::MessageKind::Question;
    frage.text = "Löschen?";
    EXPECT_FALSE(s::messages().show(frage));
    // A marker value: a cancelled dialog must leave the caller's path as it was, checked after
    // both dialogs.
    std::string gewaehlt = "unberührt";
    EXPECT_FALSE(s::fileDialogs().fileDialog({true, "Öffnen", "", "", "", ""}, gewaehlt));
    EXPECT_FALSE(s::fileDialogs().folderDialog({"Ordner", "", "", false, false, true}, gewaehlt));
    EXPECT_EQ(gewaehlt, "unberührt");
    EXPECT_FALSE(s::shell().openUrl("https://example.org"));
    EXPECT_FALSE(s::shell().openDocument("a.pdf"));
    EXPECT_FALSE(s::shell().composeMail("a@b", "", "", ""));
    auto fenster = s::progress().open({"Kopieren", "a.txt", 10, false, false, false});
    // Even with no window installed, open must answer an object, since callers go on to call
    // update on it.
    ASSERT_TRUE(fenster);
    bool abbruch = false;
    fenster->update("a.txt", 1, abbruch, 0);
    EXPECT_TRUE(abbruch); // a long run without its window stops
    s::beeper().beep();

    // Eight entries in call order: the update call above adds none, only opening the progress
    // window does.
    const std::vector<std::string> erwartet = {"message dialog Question [] Löschen?",
                                               "file dialog \"Öffnen\"",
                                               "folder dialog \"Ordner\"",
                                               "open address https://example.org",
                                               "open document a.pdf",
                                               "mail to a@b",
                                               "progress window \"Kopieren\" a.txt",
                                               "message beep"};
    EXPECT_EQ(gemeldet, erwartet);
    // Stops here on a wrong count, so that the index below stays in range; the protocol line is a
    // fixed prefix plus the handler's text.
    ASSERT_EQ(zeilen().size(), erwartet.size());
    EXPECT_EQ(zeilen()[0], "no window installed for: message dialog Question [] Löschen?");
    // Takes the lambda out again so that later seam calls add no lines here.
    s::installProtocol(nullptr);
}
