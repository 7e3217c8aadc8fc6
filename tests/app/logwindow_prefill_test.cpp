// Values the log window fills in itself count as typed ones: after the call the call book
// fills the DOK or the locator of a call logged before (in another logbook of the same
// run, on another band, or entered in the call book), the operator only presses Enter,
// and the panel while typing, after a reopen, after a recount and the header totals
// behind the files agree. A filled-in value the field refuses is refused as if typed.
// What pins the counting of a filled-in value is the multiplier label while typing (the
// save checks a record changed since its check again, so the totals after the save agree
// either way; that recheck is Abschluss.TheSaveCountsTheExchangeItStoresThoughNoCheckSawIt's).
#include "logwindow_entry_fixture.h"

#include "output/allerout.h"
#include "reference/callbook.h"
#include "support/club_calls.h"

using namespace apptest;
using namespace zv::vcl;

namespace {

struct Vorbelegt : LogFensterEingabe {
    // What a log claims.
    struct Zahlen {
        std::int64_t qso, punkte, multi, score;
        bool operator==(const Zahlen&) const = default;
    };
    friend std::ostream& operator<<(std::ostream& o, const Zahlen& z) {
        return o << z.qso << " QSO, " << z.punkte << " points, " << z.multi << " multipliers, score " << z.score;
    }
    // One QSO: the band position (0: stay), the call and the text typed into the first
    // exchange field (nullptr: Enter on what the window filled in).
    struct QSO {
        int band;
        const char* call;
        const char* getippt;
    };

    Zahlen panel() const {
        const TContestLogCtrl& c = *w->ctrl;
        return {c.panelQSO, c.panelPunkte, c.panelMulti, c.panelScore};
    }
    // A new logbook of kind typ without report fields, from a German club station.
    void neuesLog(char typ, std::uint8_t teilnahmeart) {
        fenster(typ, [&](TContestKopf& k) {
            k.aktRSTs = k.aktRSTr = 0;
            k.Teilnahmeart = teilnahmeart;
            k.Call = "DK0ZZ";
            k.DOK = "K01";
        });
    }
    void logge(const std::vector<QSO>& qsos) {
        const TContestRec rec = w->ctrl->ContestRec;
        for (const QSO& q : qsos) {
            SCOPED_TRACE(q.call);
            if (q.band != 0) w->WechsleBand(rec.BandArray[static_cast<std::size_t>(q.band)]);
            const std::size_t vorher = gespeichert().size();
            w->eCall->SetFocus();
            ASSERT_NO_FATAL_FAILURE(tippe(q.call));
            ASSERT_EQ(fokus(), w->eRSTr2);
            // A typed text replaces what the window filled in.
            if (q.getippt) {
                QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_A, Qt::ControlModifier);
                ASSERT_NO_FATAL_FAILURE(tippe(q.getippt, false));
            }
            // While typing, the panel counts the multipliers of the QSO as it will be stored.
            const std::string waehrend = w->lmulti_->Caption();
            ASSERT_NO_FATAL_FAILURE(tippe(""));
            EXPECT_EQ(w->lmulti_->Caption(), waehrend) << "multipliers while typing";
            ASSERT_EQ(gespeichert().size(), vorher + 1);
        }
    }
    void schliesse() {
        bool darf = false;
        w->FormCloseQuery(darf);
        ASSERT_TRUE(darf);
        w.reset();
    }
    // The window closed and opened again on its logbook.
    void oeffneWieder() {
        const std::int32_t nr = kopf->getRecKopf().Nummer;
        ASSERT_NO_FATAL_FAILURE(schliesse());
        ASSERT_TRUE(kopf->FindeNr(nr));
        ASSERT_TRUE(kopfZus->FindeNr(nr));
        w = CreateForm<TContestLogStd>(nullptr, nr, nullptr, *kopf, *kopfZus);
        w->Show();
        w->ctrl->LeereEingabe(0);
    }
    // The panel as typed, after a reopen and after a recount, and the totals of the header
    // recount that the cover sheet and the files print.
    void pruefe(const Zahlen& z) {
        EXPECT_EQ(panel(), z) << "as typed";
        ASSERT_NO_FATAL_FAILURE(oeffneWieder());
        EXPECT_EQ(panel(), z) << "opened again";
        w->ctrl->ZaehleAktMulties(true);
        EXPECT_EQ(panel(), z) << "recounted";
        TAlleRout& r = AlleRout();
        r.Deckblatt_ZaehleGesamt(w->ctrl->ContestRec, kopf->getRecKopf(), kopfZus->getRecKopfZus());
        const TEndergebnis e = r.Endergebnis(w->ctrl->ContestRec, kopfZus->getRecKopfZus());
        EXPECT_EQ(r.qsoges, z.qso) << "files";
        EXPECT_EQ(r.multges, z.multi) << "files";
        EXPECT_EQ(e.score, z.score) << "files";
    }
    // Call-book entries: call, DOK, locator.
    static void callbuch(const std::vector<std::array<const char*, 3>>& eintraege) {
        TdbCall cb(eCallCB, eTreiberSQLite, eDBFlushNein);
        for (const auto& [call, dok, loc] : eintraege) {
            cb.Clear();
            cb.SetCall(call);
            cb.SetDOK(dok);
            cb.SetLoc(loc);
            ASSERT_TRUE(cb.Add(eDBAddStd)) << call;
        }
    }
};

// The DOKs typed in a first logbook come from the call book in a second logbook of the
// same kind, opened in the same run; a DOK typed on one band comes again with its call
// on the next band.
TEST_F(Vorbelegt, DOKsLoggedBeforeCountWhenTheCallBookFillsThemIn) {
    struct Fall {
        const char* name;
        char typ;
        std::uint8_t teilnahmeart;
        std::vector<QSO> erstes; // a first logbook (none: empty)
        std::vector<QSO> qsos;
        std::vector<const char*> doks; // stored in the QSOs
        Zahlen zahlen;                 // counted by hand
    };
    const Fall faelle[] = {
        // Prefixes and DOKs per band: DL1, DL2, DL3, A01, B02 on 80 m.
        {"kind X, second logbook", 'X', 1,
         {{1, "DL1ABC", "A01"}, {0, "DL2BCD", "B02"}, {0, "DL3CDE", "A01"}},
         {{1, "DL1ABC", nullptr}, {0, "DL2BCD", nullptr}, {0, "DL3CDE", nullptr}},
         {"A01", "B02", "A01"},
         {3, 3, 5, 15}},
        // Districts once in the contest: A and B (the DOKs themselves are not in the
        // kind's list of DOK multipliers).
        {"kind o, second logbook", 'o', 1,
         {{1, "DL1ABC", "A01"}, {0, "DL2BCD", "B02"}, {0, "DL3CDE", "A01"}},
         {{1, "DL1ABC", nullptr}, {0, "DL2BCD", nullptr}, {0, "DL3CDE", nullptr}},
         {"A01", "B02", "A01"},
         {3, 3, 2, 6}},
        // DOKs of district K and the organisers' club calls once in the contest: K01, K02,
        // DL1ABC, DL2BCD; SSB QSOs of 2 points, none with the own DOK K01.
        {"kind h with club calls, second logbook", 'h', 1,
         {{1, "DL1ABC", "K01"}, {0, "DL2BCD", "K02"}, {0, "DL3CDE", "A01"}},
         {{1, "DL1ABC", nullptr}, {0, "DL2BCD", nullptr}, {0, "DL3CDE", nullptr}},
         {"K01", "K02", "A01"},
         {3, 4, 4, 16}},
        // DOKs of district N and the listed Z41 per band: N01 on 80 m, N02 on 40 m, Z41 on
        // 10 m; A01 is of another district.
        {"kind 3, second logbook", '3', 1,
         {{1, "DL1ABC", "N01"}, {0, "DL2BCD", "N02"}, {0, "DL3CDE", "Z41"}, {0, "DL4DEF", "A01"}},
         {{1, "DL1ABC", nullptr}, {2, "DL2BCD", nullptr}, {3, "DL3CDE", nullptr}, {0, "DL4DEF", nullptr}},
         {"N01", "N02", "Z41", "A01"},
         {4, 4, 3, 12}},
        // One logbook: N01 and N02 on 80 m, both again on 40 m and 10 m with their calls.
        {"kind 3, the call again on another band", '3', 1,
         {},
         {{1, "DL1ABC", "N01"}, {0, "DL2BCD", "N02"}, {2, "DL1ABC", nullptr}, {0, "DL2BCD", nullptr},
          {3, "DL1ABC", nullptr}},
         {"N01", "N02", "N01", "N02", "N01"},
         {5, 5, 5, 25}},
    };
    const zvtest::ClubCallsGeladen clubs("h;Callmulti;DL1ABC\nh;Callmulti;DL2BCD\n");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (!f.erstes.empty()) {
            ASSERT_NO_FATAL_FAILURE(neuesLog(f.typ, f.teilnahmeart));
            ASSERT_NO_FATAL_FAILURE(logge(f.erstes));
            ASSERT_NO_FATAL_FAILURE(schliesse());
        }
        ASSERT_NO_FATAL_FAILURE(neuesLog(f.typ, f.teilnahmeart));
        ASSERT_NO_FATAL_FAILURE(logge(f.qsos));
        std::vector<std::string> doks;
        for (const TContLog& q : gespeichert()) doks.push_back(q.DOK1.str());
        EXPECT_EQ(doks, std::vector<std::string>(f.doks.begin(), f.doks.end()));
        ASSERT_NO_FATAL_FAILURE(pruefe(f.zahlen));
    }
}

// Kind N exchanges the locator alone: the call book's locators fill it.
TEST_F(Vorbelegt, LocatorsFromTheCallBookCountAsTyped) {
    ASSERT_NO_FATAL_FAILURE(callbuch({{"F5ABC", "", "JN18AB"},
                                      {"I1ABC", "", "JN45CD"},
                                      {"UA3ABC", "", "KO85EF"},
                                      {"F6XYZ", "", "JN18GH"}}));
    ASSERT_NO_FATAL_FAILURE(neuesLog('N', 1));
    ASSERT_NO_FATAL_FAILURE(logge({{0, "F5ABC", nullptr}, {0, "I1ABC", nullptr}, {0, "UA3ABC", nullptr},
                                   {0, "F6XYZ/P", nullptr}}));
    std::vector<std::string> locs;
    for (const TContLog& q : gespeichert()) locs.push_back(q.LOC.str());
    EXPECT_EQ(locs, (std::vector<std::string>{"JN18AB", "JN45CD", "KO85EF", "JN18GH"}));
    // Locator fields JN18, JN45, KO85; the score is the points (the portable call 2).
    ASSERT_NO_FATAL_FAILURE(pruefe({4, 5, 3, 5}));
}

// A call-book value the field refuses is refused as if typed: the field's warning, and
// nothing of it in the QSO or the multipliers. Enter in the field tells it again and
// stores nothing; emptied, the field lets the QSO be stored without it.
TEST_F(Vorbelegt, ACallBookValueTheFieldRefusesIsRefusedAsTyped) {
    struct Fall {
        const char* name;
        char typ;
        std::array<const char*, 3> eintrag; // call, DOK, locator
        const char* warnung;
        Zahlen zahlen; // counted by hand
    };
    const Fall faelle[] = {
        // The prefix DL7 alone.
        {"kind X, a DOK of J and a digit", 'X', {"DL7XYZ", "J12", ""}, "Error in the DOK given", {1, 1, 1, 1}},
        // No locator field: the points alone.
        {"kind N, no locator", 'N', {"F4XYZ", "", "ZZ99AA"}, "Not a locator: ZZ99AA", {1, 1, 0, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_NO_FATAL_FAILURE(callbuch({f.eintrag}));
        ASSERT_NO_FATAL_FAILURE(neuesLog(f.typ, 1));
        w->eCall->SetFocus();
        zvtest::messages().expect(zv::seams::MessageKind::Warning, false, f.warnung);
        ASSERT_NO_FATAL_FAILURE(tippe(f.eintrag[0]));
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(zeigt(TFeld::eRSTr2), f.typ == 'N' ? f.eintrag[2] : f.eintrag[1]);
        zvtest::messages().expect(zv::seams::MessageKind::Warning, false, f.warnung);
        ASSERT_NO_FATAL_FAILURE(tippe(""));
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_TRUE(gespeichert().empty());
        ASSERT_EQ(fokus(), w->eRSTr2);
        QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->eRSTr2->Widget(), Qt::Key_Backspace);
        ASSERT_EQ(zeigt(TFeld::eRSTr2), "");
        ASSERT_NO_FATAL_FAILURE(tippe(""));
        const std::vector<TContLog> q = gespeichert();
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].DOK1.str(), "");
        EXPECT_EQ(q[0].LOC.str(), "");
        ASSERT_NO_FATAL_FAILURE(pruefe(f.zahlen));
    }
}

} // namespace
