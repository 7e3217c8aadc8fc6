// The paper QSO list through the real page device: a PDF through QPrinter whose head is
// printed again, with the next page number, after each page break.
#include "base/dates.h"
#include "output_fixture.h"

#include <array>
#include <cstdio>
#include <filesystem>

using namespace ausgabetest;

namespace {

struct PdfDrucker : TDruckerWahl {
    std::string pfad;
    std::unique_ptr<TSeitenGeraet> WaehleDrucker() override { return std::make_unique<TPdfSeitenGeraet>(pfad); }
};

std::string Befehl(const std::string& befehl) {
    std::string aus;
    FILE* p = popen(befehl.c_str(), "r");
    if (p == nullptr) return aus;
    std::array<char, 4096> puffer{};
    while (std::fgets(puffer.data(), static_cast<int>(puffer.size()), p) != nullptr) aus += puffer.data();
    pclose(p);
    return aus;
}

TEST_F(AusgabeTest, PaperQsoListRendersToPdfWithItsHeadOnEveryPage) {
    const std::int32_t tag = ToDates::DMYtoDate(12, 8, 2012);
    std::vector<TContLog> qsos;
    for (int i = 0; i < 120; ++i) {
        const std::string call = "DL" + std::to_string(i) + "ABC";
        qsos.push_back(qso(call.c_str(), 'k', "CW", tag, 12 * 3600 + i * 60, "599JO62QM", "599JO70FD", 300));
    }
    TContestKopf k{};
    k.Call = "N0CALL";
    Logbuch log('j', k, qsos);
    PdfDrucker pdf;
    pdf.pfad = dir.file("liste.pdf");
    InstalliereDruckerWahl(&pdf);
    log.lauf(eDruckContest_PapierListe);
    InstalliereDruckerWahl(&drucker);
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "liste.pdf"));

    // The text of the pages with each run of blanks as one blank.
    std::string text;
    for (char c : Befehl("pdftotext -layout '" + pdf.pfad + "' - 2>&1"))
        if (c != ' ' || text.empty() || text.back() != ' ') text += c;
    ASSERT_NE(text.find("QSO list"), std::string::npos) << "pdftotext (poppler-utils) missing or no text: " << text;
    const auto seite1 = text.find("Page :1"), seite2 = text.find("Page :2");
    ASSERT_NE(seite1, std::string::npos);
    ASSERT_NE(seite2, std::string::npos);
    EXPECT_EQ(text.find("Page :3"), std::string::npos);
    // The column head on both pages, the first line of the list on page 1 and the last
    // on page 2, then the end line.
    EXPECT_NE(text.find("Nr DATE UTC CALL BAND MODE SENT RCVD Pkt", seite1), std::string::npos);
    EXPECT_NE(text.find("Nr DATE UTC CALL BAND MODE SENT RCVD Pkt", seite2), std::string::npos);
    EXPECT_LT(text.find("DL0ABC"), seite2);
    EXPECT_GT(text.find("DL119ABC"), seite2);
    EXPECT_NE(text.find("0 Points", seite2), std::string::npos);
}

} // namespace
