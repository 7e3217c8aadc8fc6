// The choice of entity for a prefix of several entities: from the QSO's DXCC, silently,
// or through the chooser (scripted here), and the own prefix a choice leaves behind.
#include "prefix_fixture.h"

using namespace prefixtest;

namespace {

int eigeneEintraege() {
    TdbPrefix eig(ePrefixEig, eTreiberSQLite);
    int n = 0;
    for (bool da = eig.Erste(0, eDBLimitCache); da; da = eig.Naechste(false, true)) ++n;
    return n;
}

// Ends the validity of one entry of the main list (as an update would).
void beende(const std::string& prefix, const std::string& menue, std::int32_t bis) {
    TdbPrefix db(ePrefix, eTreiberSQLite);
    ASSERT_TRUE(db.FindePrefixMenue(prefix, menue));
    db.SetBis(bis);
    ASSERT_TRUE(db.Change(eDBChangeStd));
}

} // namespace

struct Auswahl : PrefixTest {
    TdbPrefix db{ePrefix, eTreiberSQLite};
    bool menue = false;
    void SetUp() override {
        PrefixTest::SetUp();
        fuelleAlle();
    }
    int suche(const std::string& call, std::int32_t datum, const TPrefixQSODaten* qso = nullptr) {
        return db.FindePrefix(call, datum, qso, menue, nullptr, nullptr, true);
    }
};

TEST_F(Auswahl, TheQsosDxccSettlesItWithoutAsking) {
    const TPrefixQSODaten qso{"VP8ABC", "Nigel", "Stanley", "VP8/H"};
    EXPECT_EQ(suche("VP8ABC", k15Jun2024, &qso), 0);
    EXPECT_EQ(db.DXCC(), "VP8/H");
    EXPECT_EQ(db.Country(), "South Shetland Islands");
    EXPECT_TRUE(menue);
    EXPECT_FALSE(db.AuswahlOffen());
    EXPECT_EQ(eigeneEintraege(), 0);
    EXPECT_TRUE(waehler.seen.empty());
}

TEST_F(Auswahl, WithoutTheSwitchTheDefaultEntryIsTaken) {
    Prefixe().GlobPrefixMenue = false;
    EXPECT_EQ(suche("E51ABC", k15Jun2024), 0);
    EXPECT_EQ(db.DXCC(), "E5/N");
    EXPECT_EQ(db.Prefix(), "E5");
    EXPECT_FALSE(menue);
    // An entry with menu code "-" is the default when there is one.
    fuelle(ePrefix, {"E5;E5/N;1;32;62;OC;North Cook Islands", "E5;E5/S;-;32;62;OC;South Cook Islands"});
    EXPECT_EQ(suche("E51ABD", k15Jun2024), 0);
    EXPECT_EQ(db.DXCC(), "E5/S");
}

TEST_F(Auswahl, OneValidCandidateIsTakenSilently) {
    beende("E5", "1", k01Jan2000);
    EXPECT_EQ(suche("E51ABC", k15Jun2024), 0);
    EXPECT_EQ(db.DXCC(), "E5/S");
    EXPECT_TRUE(menue);
    EXPECT_EQ(eigeneEintraege(), 0);
    EXPECT_TRUE(waehler.seen.empty());
}

TEST_F(Auswahl, TheUsersChoiceIsRememberedForTheCall) {
    // Without a QSO the prefix alone is settled, and nothing is remembered.
    waehler.expect(2);
    EXPECT_EQ(suche("VP8ABC", k15Jun2024), 0);
    EXPECT_EQ(db.DXCC(), "VP8/G");
    EXPECT_EQ(db.Country(), "South Georgia Island");
    EXPECT_TRUE(menue);
    ASSERT_EQ(waehler.seen.size(), 1u);
    const TDXCCAuswahlAnfrage a = waehler.seen[0];
    EXPECT_EQ(a.pref, "VP8");
    EXPECT_EQ(a.call, "");
    EXPECT_EQ(a.datum, k15Jun2024);
    ASSERT_EQ(a.zeilen.size(), 3u);
    EXPECT_EQ(a.zeilen[1].Nr, 2);
    EXPECT_EQ(a.zeilen[1].dxcc, "VP8/G");
    EXPECT_EQ(a.zeilen[1].Country, "South Georgia Island");
    EXPECT_EQ(a.zeilen[1].waz, "13");
    EXPECT_EQ(a.zeilen[1].itu, "73");
    EXPECT_EQ(a.zeilen[1].Bemerk, "");
    EXPECT_EQ(eigeneEintraege(), 0);

    // For a QSO the window shows its texts, and the call is remembered as an own prefix.
    const TPrefixQSODaten qso{"VP8XYZ", "Nigel", "Stanley", ""};
    waehler.expect(2);
    EXPECT_EQ(suche("VP8XYZ", k15Jun2024, &qso), 0);
    ASSERT_EQ(waehler.seen.size(), 2u);
    EXPECT_EQ(waehler.seen[1].call, "VP8XYZ");
    EXPECT_EQ(waehler.seen[1].name, "Nigel");
    EXPECT_EQ(waehler.seen[1].qth, "Stanley");
    EXPECT_EQ(eigeneEintraege(), 1);
    // The next lookup of the call asks nothing.
    TdbPrefix neu(ePrefix, eTreiberSQLite);
    EXPECT_EQ(neu.FindePrefix("VP8XYZ", k15Jun2024, &qso, menue, nullptr, nullptr, true), 0);
    EXPECT_EQ(neu.DXCC(), "VP8/G");
    EXPECT_EQ(neu.Prefix(), "VP8XYZ");
    EXPECT_EQ(waehler.seen.size(), 2u);
    // A call of 3 characters is never remembered.
    const TPrefixQSODaten kurz{"VP8", "", "", ""};
    waehler.expect(3);
    EXPECT_EQ(suche("VP8", k15Jun2024, &kurz), 0);
    EXPECT_EQ(db.DXCC(), "VP8/H");
    EXPECT_EQ(eigeneEintraege(), 1);
}

TEST_F(Auswahl, ACancelledChoiceLeavesTheEntityOpen) {
    waehler.expect(0);
    EXPECT_EQ(suche("VP8ABC", k15Jun2024), 0);
    EXPECT_EQ(db.DXCC(), "");
    EXPECT_EQ(db.Country(), "");
    EXPECT_TRUE(db.AuswahlOffen());
    EXPECT_EQ(eigeneEintraege(), 0);
    // The cached answer keeps the mark; another call clears it.
    EXPECT_EQ(suche("VP8ABC", k15Jun2024), 0);
    EXPECT_TRUE(db.AuswahlOffen());
    EXPECT_EQ(suche("DL1ABC", k15Jun2024), 0);
    EXPECT_FALSE(db.AuswahlOffen());
}

TEST_F(Auswahl, EntriesNotValidOnTheDate) {
    beende("E5", "1", k01Jan2000);
    beende("E5", "2", k01Jan2000);
    // None valid: no candidate, an empty entry, nothing asked.
    EXPECT_EQ(suche("E51ABC", k15Jun2024), 0);
    EXPECT_EQ(db.DXCC(), "");
    EXPECT_FALSE(db.AuswahlOffen());
    // Without a date every row is offered, each marked.
    // The entry taken is still not valid today.
    waehler.expect(1);
    EXPECT_EQ(suche("E51ABC", 0), 2);
    ASSERT_EQ(waehler.seen.size(), 1u);
    EXPECT_EQ(waehler.seen[0].zeilen[0].Bemerk, "  (deleted)");
    EXPECT_EQ(waehler.seen[0].zeilen[1].Bemerk, "  (deleted)");
    EXPECT_EQ(db.DXCC(), "E5/N");
}

TEST_F(Auswahl, WithoutAChooserEveryChoiceIsCancelled) {
    InstalliereDXCCWaehler(nullptr);
    EXPECT_FALSE(DXCCWaehlerInstalliert());
    std::vector<std::string> gemeldet;
    zv::seams::setMissingHandler([&gemeldet](const std::string& w) { gemeldet.push_back(w); });
    EXPECT_EQ(suche("VP8ABC", k15Jun2024), 0);
    EXPECT_TRUE(db.AuswahlOffen());
    EXPECT_EQ(gemeldet, (std::vector<std::string>{"DXCC choice for VP8"}));
}
