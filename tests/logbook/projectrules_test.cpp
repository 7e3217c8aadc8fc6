// The project accessors with rules of their own: window byte codes and layouts, splitter
// positions, web-service slots and program-end switches, the export address, the
// single-mode names and the field-list bounds.
#include "project_fixture.h"

#include <cstring>

using namespace projecttest;

namespace {

using ProjectRules = ProjectTest;

TEST_F(ProjectRules, WindowByteCodesBothWays) {
    struct Fall {
        enumLEFenster fenster;
        std::uint8_t byte;
        enumLEFenster zurueck;
    };
    // Each row gives the window, its stored byte and the window read back. The way back differs
    // for efEingabe only: it is stored as 0, which reads as efNone.
    const Fall faelle[] = {
        {efEingabe, 0, efNone},       {efLog, 1, efLog},
        {efStat, 2, efStat},          {efCluster, 3, efCluster},
        {efKarte, 4, efKarte},        {efSat, 5, efSat},
        {efNone, 6, efNone},          {efRunde, 7, efRunde},
        {efWeitere, 8, efWeitere},    {efQuickCheck, 9, efQuickCheck},
        {efSchnelleingabe, 10, efSchnelleingabe}, {efWebBrowserHaupt1, 11, efWebBrowserHaupt1},
        {efWebBrowserHaupt2, 13, efWebBrowserHaupt2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.fenster));
        EXPECT_EQ(TdbProjectBase::LEFenster2byte(f.fenster), f.byte);
        EXPECT_EQ(TdbProjectBase::Byte2LEFenster(f.byte), f.zurueck);
    }
    // Bytes without a window, including the gap at 12 between the two browser windows, read as
    // efNone instead of being cast to an undefined code.
    for (int b : {12, 14, 200, 255}) EXPECT_EQ(TdbProjectBase::Byte2LEFenster(static_cast<std::uint8_t>(b)), efNone);
}

TEST_F(ProjectRules, LayoutsKeepTheirOwnPanesAndSplitters) {
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    // The same pane is set for two layouts with different windows, so a setter that wrote to the
    // wrong layout's field would show in the reads below.
    p.setLEAnzeigeUnten1(efWebBrowserHaupt2, eLELayoutStd);
    p.setLEAnzeigeUnten1(efCluster, eLELayoutPapier);
    p.setLEAnzeigerechts2(efKarte, eLELayoutXPress);
    EXPECT_EQ(p.LEAnzeigeUnten1(eLELayoutStd), efWebBrowserHaupt2);
    EXPECT_EQ(p.neuProject()->LEAnzeigeUnten1Std, 13);
    EXPECT_EQ(p.LEAnzeigeUnten1(eLELayoutPapier), efCluster);
    EXPECT_EQ(p.neuProject()->LEAnzeigeRechts2XPress, 4);
    // The input window has byte 0, so setting it overwrites the 13 and the pane then reads as
    // empty.
    p.setLEAnzeigeUnten1(efEingabe, eLELayoutStd);
    EXPECT_EQ(p.LEAnzeigeUnten1(eLELayoutStd), efNone);

    // a layout code outside 0..2 reads nothing and writes nothing
    TRecProject vorher;
    // A byte snapshot of the whole record also catches a write that lands in a neighbouring field.
    std::memcpy(&vorher, p.neuProject(), sizeof(vorher));
    const auto falsch = static_cast<enumLELayoutMode>(3);
    p.setLEAnzeigeUnten2(efLog, falsch);
    p.setSplittervh_unten(true, falsch);
    p.setexternauto(7, falsch);
    EXPECT_EQ(std::memcmp(&vorher, p.neuProject(), sizeof(vorher)), 0);
    EXPECT_EQ(p.LEAnzeigeUnten1(falsch), efNone);

    p.setSplittervh_unten(true, eLELayoutPapier);
    p.setLEEingabeunten(true, eLELayoutXPress);
    p.setexternclusternichtschliessen(5, eLELayoutStd);
    // True is stored as 0xFF in these flags, and setting the paper layout's flag leaves the
    // standard layout's at false. The extern value after them is a number and is kept as it is, 5.
    EXPECT_EQ(p.neuProject()->splittervh_untenPapier, 0xFF);
    EXPECT_EQ(p.neuProject()->LEEingabeUntenXPress, 0xFF);
    EXPECT_FALSE(p.splittervh_unten(eLELayoutStd));
    EXPECT_EQ(p.externclusternichtschliessen(eLELayoutStd), 5);

    // the current layout: 0 standard, 2 paper, 3 express, anything else standard
    p.setaktlbmode(eLELayoutPapier);
    EXPECT_EQ(p.neuProject()->aktlbmode, 2);
    EXPECT_EQ(p.aktlbmode(), eLELayoutPapier);
    // The byte is written past the setter, because 1 is a value the setter is not seen to store
    // for these layouts; it must read as standard.
    p.neuProject()->aktlbmode = 1;
    EXPECT_EQ(p.aktlbmode(), eLELayoutStd);

    // splitters: the standard layout only, element of the window's byte code, low 16 bits
    p.setsplitterrechts1(efLog, 0x12345, eLELayoutStd);
    EXPECT_EQ(p.getSplitterrechts1(efLog, eLELayoutStd), 0x2345);
    EXPECT_EQ(p.getSplitterrechts1(efLog, eLELayoutPapier), 0);
    std::uint16_t erstes = 0;
    // The element is read from the raw record, not through the getter, so a setter and getter that
    // shared a wrong index could not hide it.
    std::memcpy(&erstes, reinterpret_cast<const std::uint8_t*>(p.neuProject()) + offsetof(TRecProject, splitterrechts1), 2);
    EXPECT_EQ(erstes, 0x2345); // efLog is byte 1, the first element
    // Byte code 13 is the highest window code, so this uses the 13th element.
    p.setsplitteruntenv3(efWebBrowserHaupt2, 77, eLELayoutStd);
    EXPECT_EQ(p.getsplitteruntenv3(efWebBrowserHaupt2, eLELayoutStd), 77);
    std::memcpy(&vorher, p.neuProject(), sizeof(vorher));
    // Neither call may write: byte 0 of the input window would mean an element before the first,
    // and the express layout has no splitter positions.
    p.setsplitterunten2(efEingabe, 9, eLELayoutStd);
    p.setsplitterunten2(efLog, 9, eLELayoutXPress);
    EXPECT_EQ(std::memcmp(&vorher, p.neuProject(), sizeof(vorher)), 0);
    EXPECT_EQ(p.getsplitterunten2(efEingabe, eLELayoutStd), 0);
}

TEST_F(ProjectRules, WebServicesUseTheirSlots) {
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    p.setwebdbcall(eExternWebDBQRZ, "DL1ABCDEFG");
    EXPECT_EQ(p.neuProject()->webdbcall[1].str(), "DL1ABCDE"); // element 2, 8 characters
    EXPECT_EQ(p.webdbcall(eExternWebDBQRZ), "DL1ABCDE");
    // The picture exchange keeps no call, so the value is dropped. The online log has a field of
    // its own that is longer than the 8 characters of the slots.
    p.setwebdbcall(eExternWebDBBildertausch, "X");
    EXPECT_EQ(p.webdbcall(eExternWebDBBildertausch), "");
    p.setwebdbcall(eExternWebDBOnlineLog, "DL1ABCDEFGHIJKLMN");
    EXPECT_EQ(p.neuProject()->OnlineLogcall_.str(), "DL1ABCDEFGHIJK"); // 14

    p.setwebdbletztdatum(eExternWebDB5, 155029);
    std::int32_t d = 0;
    // An offset of 16 bytes skips four dates of 4 bytes each, so service 5 uses the fifth element.
    std::memcpy(&d, reinterpret_cast<const std::uint8_t*>(p.neuProject()) + offsetof(TRecProject, webdbexportletztdatum) + 16, 4);
    EXPECT_EQ(d, 155029);
    EXPECT_EQ(p.webdbletztdatum(eExternWebDB5), 155029);

    // A project holds one character per service here, so "NX" keeps the "N"; an empty text stores
    // a zero byte.
    p.setwebdbexportnicht(eExternWebDBDCL, "NX");
    EXPECT_EQ(p.neuProject()->webdbexportnicht[2], 'N');
    EXPECT_EQ(p.webdbexportnicht(eExternWebDBDCL), "N");
    p.setwebdbexportnicht(eExternWebDBDCL, "");
    EXPECT_EQ(p.neuProject()->webdbexportnicht[2], '\0');
    p.setwebdbexportsent(eExternWebDBLotW, 'Y');
    EXPECT_EQ(p.neuProject()->cexportlotwsent_, 'Y');
    EXPECT_EQ(p.webdbpasswort(eExternWebDBClubLog), "");
    EXPECT_EQ(p.webdbqsosince(eExternWebDBEQSL), "");

    // program end: eQSL is slot 5, ClubLog slot 0, the picture exchange slot 8
    p.setwebdbProgrammende(eExternWebDBEQSL, 2, true);
    // The repeated call shows that a switch is a bit that is set, not a value that is added: the
    // byte stays 2. Switch 3 adds bit value 4, giving 6, and switch 1 would be bit value 1, which
    // 6 does not contain.
    p.setwebdbProgrammende(eExternWebDBEQSL, 2, true);
    EXPECT_EQ(p.neuProject()->webdbexportProgrammende[5], 2);
    p.setwebdbProgrammende(eExternWebDBEQSL, 3, true);
    EXPECT_EQ(p.neuProject()->webdbexportProgrammende[5], 6);
    EXPECT_TRUE(p.webdbprogrammende(eExternWebDBEQSL, 2));
    EXPECT_TRUE(p.webdbprogrammende(eExternWebDBEQSL, 3));
    EXPECT_FALSE(p.webdbprogrammende(eExternWebDBEQSL, 1));
    p.setwebdbProgrammende(eExternWebDBEQSL, 2, false);
    p.setwebdbProgrammende(eExternWebDBEQSL, 3, false);
    EXPECT_EQ(p.neuProject()->webdbexportProgrammende[5], 0);
    p.setwebdbProgrammende(eExternWebDBClubLog, 4, true); // no such switch
    p.setwebdbProgrammende(eExternWebDBNone, 1, true);
    // Each slot has three times, so slot 8 with switch 3 lands on element 8 * 3 + 2 = 26.
    p.setwebdbProgrammendeWann(eExternWebDBBildertausch, 3, 9);
    // Switches run from 1 to 3. Unchecked, 0 would point before the array and 4 would hit the
    // first time of the next slot, element 3.
    p.setwebdbProgrammendeWann(eExternWebDBClubLog, 0, 9);
    p.setwebdbProgrammendeWann(eExternWebDBClubLog, 4, 9);
    EXPECT_EQ(p.neuProject()->webdbexportProgrammendeWann[26], 9);
    EXPECT_EQ(p.webdbprogrammendeWann(eExternWebDBBildertausch, 3), 9);
    // The eQSL bits were cleared above, and the calls with switch 4 and with no service must have
    // written nothing, so the ten bytes are zero.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(p.neuProject()->webdbexportProgrammende[i], 0) << i;
    for (int i = 0; i < 30; ++i) {
        if (i != 26) {
            EXPECT_EQ(p.neuProject()->webdbexportProgrammendeWann[i], 0) << i;
        }
    }

    // an evaluation keeps the not-sent marks and sent characters of its own
    TdbProject e(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    e.Clear();
    // Unlike the project's single character, the evaluation's field keeps both characters of "NI".
    // A call is not kept by an evaluation and reads back empty.
    e.setwebdbexportnicht(eExternWebDBLotW, "NI");
    e.setwebdbexportsent(eExternWebDBOnlineLog, 'S');
    e.setwebdbcall(eExternWebDBEQSL, "DL1ABC");
    EXPECT_EQ(e.neuAuswertung()->slotwnicht.str(), "NI");
    EXPECT_EQ(e.neuAuswertung()->cexportOnlineLogsent, 'S');
    EXPECT_EQ(e.webdbcall(eExternWebDBEQSL), "");
}

TEST_F(ProjectRules, ExportAddressAndSingleModes) {
    // 45 characters: 26 letters, 10 digits and 9 capitals. The address is stored in two fields, so
    // it splits into 30 and 15.
    const std::string s45 = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI";
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    p.setExportnachAdresse(s45);
    EXPECT_EQ(p.neuProject()->exportnachadresse1.str(), s45.substr(0, 30));
    EXPECT_EQ(p.neuProject()->exportnachadresse2.str(), s45.substr(30));
    EXPECT_EQ(p.exportnachadresse(), s45);

    TdbProject e(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    e.Clear();
    // 90 characters exceed what the two fields hold together; the first 60 stay and the rest is
    // cut.
    e.setExportnachAdresse(s45 + s45);
    EXPECT_EQ(e.exportnachadresse(), (s45 + s45).substr(0, 60));

    // Entries count from 1 to 30, and a name keeps 12 of these 13 characters. Numbers 31 and 0 are
    // ignored, and the empty entry 1 shows that 0 did not slip into it.
    p.setStabnEinzelModi(30, "JT65-ABCDEFGH");
    p.setStabnEinzelModi(31, "X");
    p.setStatalleEinzelModi(0, "X");
    EXPECT_EQ(p.getStabnEinzelModi(30), "JT65-ABCDEFG");
    EXPECT_EQ(p.getStabnEinzelModi(31), "");
    EXPECT_EQ(p.getStatalleEinzelModi(1), "");
}

TEST_F(ProjectRules, FieldListBoundsAndSearch) {
    struct Fall {
        enumProject typ;
        int min, max;
    };
    // Kinds without a field list report 0 for both bounds, so a loop from minimum to maximum still
    // runs once, with 0, unless its caller checks for that.
    for (const Fall& f : {Fall{eProjectProject, 1, 60}, Fall{eProjectAuswertung, 1, 60}, Fall{eProjectLabel, 1, 100},
                          Fall{eProjectLabelNotiz, 0, 0}, Fall{eProjectProjectVo2, 0, 0}}) {
        TdbProject p(f.typ, 0, eDBFlushNein, eTreiberSQLite);
        SCOPED_TRACE(static_cast<int>(f.typ));
        EXPECT_EQ(p.LBFeldMin(), f.min);
        EXPECT_EQ(p.LBFeldMax(), f.max);
    }
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    // The result is the entry's place counted from 1, not an array index, which is why a miss is
    // -1.
    EXPECT_EQ(p.FindeLBFeld(3, false), 15);  // DXCC of the default list
    EXPECT_EQ(p.FindeLBFeld(83, false), 55); // "Datum ESC"
    EXPECT_EQ(p.FindeLBFeld(99, false), -1);
    TdbProject n(eProjectLabelNotiz, 0, eDBFlushNein, eTreiberSQLite);
    // Code 3 is in a project's default list, but a label note has no list to search, so the answer
    // is -1.
    EXPECT_EQ(n.FindeLBFeld(3, false), -1);
}

} // namespace
