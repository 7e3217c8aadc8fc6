// The "Zip Messages" window driven offscreen by a real unpacking: what each progress
// order and the tick count set on it.
#include "app/update/update_ctrl.h"
#include "app/update/update_fkt.h"
#include "app/update/zip_messages.h"
#include "platform/test_zip_maker.h"
#include "platform/cp1252.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

std::vector<std::string>* gProtokoll = nullptr;

// The real window, with every change written down as it happens.
struct ProtokollFenster : TZipMsgform {
    ProtokollFenster() : TZipMsgform(nullptr) {}
    void SetDateiname(const std::string& s) override {
        TZipMsgform::SetDateiname(s);
        gProtokoll->push_back("name " + FileBeingZipped->Caption());
    }
    void SetPosition1(int p) override {
        TZipMsgform::SetPosition1(p);
        gProtokoll->push_back("bar1 " + std::to_string(ProgressBar1->Position()));
    }
    void SetPosition2(int p) override {
        TZipMsgform::SetPosition2(p);
        gProtokoll->push_back("bar2 " + std::to_string(ProgressBar2->Position()));
    }
    void SetMax1(int m) override {
        TZipMsgform::SetMax1(m);
        gProtokoll->push_back("max1 " + std::to_string(ProgressBar1->Max()));
    }
    void SetMax2(int m) override {
        TZipMsgform::SetMax2(m);
        gProtokoll->push_back("max2 " + std::to_string(ProgressBar2->Max()));
    }
    void SetPanel(int nr, const std::string& s) override {
        TZipMsgform::SetPanel(nr, s);
        gProtokoll->push_back("panel" + std::to_string(nr) + " " + Panels[nr]->Caption());
        // A look at the window in the middle of a run, when asked for.
        const char* datei = std::getenv("ZV_KEEP_ZIPMSG_PNG");
        if (datei && nr == 0 && s == "8") Widget()->grab().save(QString::fromUtf8(datei));
    }
};

TEST(ZipMeldungsfenster, ShowsFilesSizesBarsAndTicksInTheirOrder) {
    zvtest::TempDir dir{true};
    std::vector<std::string> protokoll;
    gProtokoll = &protokoll;
    // 640 KiB in ten blocks of 64 KiB: ticks 1 to 10, the eighth shown.
    std::string gross(640 * 1024, 'x');
    ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip", {{"vo6prefix.csv", gross}, {"vo6prefixs.csv", "4U1ITU\n"}}));
    InstalliereZipMeldungen([] { return std::make_unique<ProtokollFenster>(); });

    TUpdateCtrl ctrl(nullptr);
    TUpdateRec item;
    item.Localname = "vo6prefix-.zip";
    bool abbruch = false;
    const bool ok = UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr);
    InstalliereZipMeldungen(nullptr);
    gProtokoll = nullptr;
    ASSERT_TRUE(ok);

    // Worked out from the archive: 2 members, 655367 bytes, 640 whole Kb.
    const std::vector<std::string> anfang = {"panel1 2 files", "panel0 Total size: 640 Kb", "bar2 1",   "max1 100",
                                             "max2 100",       "name vo6prefix.csv",        "bar1 1"};
    ASSERT_GE(protokoll.size(), anfang.size());
    EXPECT_EQ(std::vector<std::string>(protokoll.begin(), protokoll.begin() + 7), anfang);
    // The first block: 10 % of the member, 9 % of the whole.
    EXPECT_EQ(protokoll[7], "bar1 10");
    EXPECT_EQ(protokoll[8], "bar2 9");
    EXPECT_NE(std::find(protokoll.begin(), protokoll.end(), "panel0 8"), protokoll.end());
    const std::vector<std::string> ende = {"name ", "panel0 ", "panel1 ", "bar1 1", "bar2 1"};
    EXPECT_EQ(std::vector<std::string>(protokoll.end() - 5, protokoll.end()), ende);
    EXPECT_EQ(ctrl.FNewCount, 11);
}

TEST(ZipMeldungsfenster, TickCountRunsInEightsAndWrapsAt128) {
    zvtest::TempDir dir{true};
    std::vector<std::string> protokoll;
    gProtokoll = &protokoll;
    // 130 blocks of 64 KiB and one small member: 131 ticks.
    ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                {{"vo6prefix.csv", std::string(130 * 64 * 1024, '0')}, {"x", "1"}}));
    InstalliereZipMeldungen([] { return std::make_unique<ProtokollFenster>(); });
    TUpdateCtrl ctrl(nullptr);
    TUpdateRec item;
    item.Localname = "vo6prefix-.zip";
    bool abbruch = false;
    const bool ok = UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr);
    InstalliereZipMeldungen(nullptr);
    gProtokoll = nullptr;
    ASSERT_TRUE(ok);
    std::vector<std::string> gezeigt;
    for (const auto& p : protokoll)
        if (p.rfind("panel0 ", 0) == 0 && p.size() > 7 && std::isdigit(static_cast<unsigned char>(p[7])))
            gezeigt.push_back(p.substr(7));
    std::vector<std::string> erwartet;
    for (int i = 8; i <= 120; i += 8) erwartet.push_back(std::to_string(i));
    erwartet.push_back("0");
    EXPECT_EQ(gezeigt, erwartet);
    EXPECT_EQ(ctrl.FNewCount, 3);
}

} // namespace
