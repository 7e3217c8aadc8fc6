// The log-entry window's layouts kept in the project: for each of the standard, paper
// and express layouts which window stands in each place below and to the right, the
// splitter positions, and the switches of the entry line and the external windows.
#include "logbook/project.h"
#include "logbook/projectrecordaccess.h"

#include <cstddef>
#include <iterator>

using projektsatz::liesElement;
using projektsatz::projektKind;
using projektsatz::schreibElement;

// Turns a stored pane byte into a window value by table lookup. The position in the table is the
// stored code, so the entries must stay in step with LEFenster2byte, and a new code may only go at
// the end or replace a filler. Code 3 gives efCluster, code 13 gives efWebBrowserHaupt2. The pane
// getters generated further down pass the byte they read through here, so a zeroed byte comes out
// as efNone.
enumLEFenster TdbProjectBase::Byte2LEFenster(std::uint8_t b) {
    // Codes 0, 6 and 12 hold efNone. The filler at 12 keeps efWebBrowserHaupt2 at 13: without it a
    // stored 13 would lie behind the end of the table and read as efNone.
    static const enumLEFenster kFenster[] = {efNone, efLog,     efStat,     efCluster,        efKarte,
                                             efSat,  efNone,    efRunde,    efWeitere,        efQuickCheck,
                                             efSchnelleingabe, efWebBrowserHaupt1, efNone, efWebBrowserHaupt2};
    // The table has 14 entries, so bytes 14 to 255 are caught here and read as efNone instead of
    // indexing past its end.
    return b < std::size(kFenster) ? kFenster[b] : efNone;
}

// Gives the code under which a window is stored. The codes are written out case by case, so the
// bytes in saved projects do not depend on the order of the enumerators. The splitter functions
// use the same code as a one-based index: efWebBrowserHaupt2 has code 13 and thus element 12 of a
// splitter array, while code 0 lies below their range, reads as position 0 and is not written.
// Changing a code here therefore affects the panes and the splitter positions of existing
// projects.
std::uint8_t TdbProjectBase::LEFenster2byte(enumLEFenster f) {
    switch (f) {
    case efEingabe: return 0;
    case efLog: return 1;
    case efStat: return 2;
    case efCluster: return 3;
    case efKarte: return 4;
    case efSat: return 5;
    // efNone is written as 6, not 0. For the splitters this is an ordinary code that selects
    // element 5.
    case efNone: return 6;
    case efRunde: return 7;
    case efWeitere: return 8;
    case efQuickCheck: return 9;
    case efSchnelleingabe: return 10;
    case efWebBrowserHaupt1: return 11;
    case efWebBrowserHaupt2: return 13;
    }
    // A value without a case of its own is stored like efNone.
    return 6;
}

// Only the stored codes 2 and 3 are told apart; 0, 1 and anything above 3 count as the standard
// layout, so an unknown byte still gives a usable mode.
enumLELayoutMode TdbProjectBase::aktlbmode() const {
    // neuRecProject is used only when projektKind accepts Typ; the other accessors here make the
    // same test before they touch the record.
    if (!projektKind(Typ)) return eLELayoutStd;
    switch (neuRecProject->aktlbmode) {
    case 2: return eLELayoutPapier;
    case 3: return eLELayoutXPress;
    default: return eLELayoutStd;
    }
}
// Writes 2 or 3 for the paper and express layouts and 0 for any other mode, so a stored 1 becomes
// 0 once the standard layout is set. Only the record in memory changes.
void TdbProjectBase::setaktlbmode(enumLELayoutMode m) {
    if (!projektKind(Typ)) return;
    neuRecProject->aktlbmode = m == eLELayoutPapier ? 2 : m == eLELayoutXPress ? 3 : 0;
}

// One byte of each layout: the standard, paper and express field of a group.
#define ZV_LE_BYTE(NAME, feldStd, feldPapier, feldXPress)                            \
    namespace {                                                                      \
    std::uint8_t* NAME(TRecProject* r, enumLELayoutMode m) {                         \
        switch (m) {                                                                 \
        case eLELayoutStd: return &r->feldStd;                                       \
        case eLELayoutPapier: return &r->feldPapier;                                 \
        case eLELayoutXPress: return &r->feldXPress;                                 \
        }                                                                            \
        return nullptr;                                                              \
    }                                                                                \
    }
// Each of these makes a function that returns the address of one layout's byte in the record, or
// nullptr for a mode outside the three; the record's online layout bytes are not reached here.
// Without an address a generated pane getter gives efNone, the others give false or 0, and a
// setter does nothing. Bool settings are written as 0xFF and read as true for any nonzero byte.
// The splitters index their arrays directly, serve the standard layout alone and keep the low 16
// bits of a position, so -1 is stored as 65535.
ZV_LE_BYTE(unten1Byte, LEAnzeigeUnten1Std, LEAnzeigeUnten1Papier, LEAnzeigeUnten1XPress)
ZV_LE_BYTE(unten2Byte, LEAnzeigeUnten2Std, LEAnzeigeUnten2Papier, LEAnzeigeUnten2XPress)
ZV_LE_BYTE(unten3Byte, LEAnzeigeUnten3Std, LEAnzeigeUnten3Papier, LEAnzeigeUnten3XPress)
ZV_LE_BYTE(rechts1Byte, LEAnzeigerechts1Std, LEAnzeigeRechts1Papier, LEAnzeigeRechts1XPress)
ZV_LE_BYTE(rechts2Byte, LEAnzeigeRechts2Std, LEAnzeigeRechts2Papier, LEAnzeigeRechts2XPress)
ZV_LE_BYTE(splitterVHByte, splittervh_untenStd, splittervh_untenPapier, splittervh_untenXPress)
ZV_LE_BYTE(eingabeUntenByte, LEEingabeuntenStd, LEEingabeUntenPapier, LEEingabeUntenXPress)
ZV_LE_BYTE(externAutoByte, externautoStd, externautoPapier, externautoXPress)
ZV_LE_BYTE(clusterByte, externclusternichtschliessenStd, externclusternichtschliessenPapier,
           externclusternichtschliessenXPress)
#undef ZV_LE_BYTE

#define ZV_LE_FENSTER(GET, SET, BYTE)                                                                 \
    enumLEFenster TdbProjectBase::GET(enumLELayoutMode lbmode) const {                                \
        const std::uint8_t* b = projektKind(Typ) ? BYTE(neuRecProject.get(), lbmode) : nullptr;       \
        return b ? Byte2LEFenster(*b) : efNone;                                                       \
    }                                                                                                 \
    void TdbProjectBase::SET(enumLEFenster fenster, enumLELayoutMode lbmode) {                        \
        if (std::uint8_t* b = projektKind(Typ) ? BYTE(neuRecProject.get(), lbmode) : nullptr)         \
            *b = LEFenster2byte(fenster);                                                             \
    }
ZV_LE_FENSTER(LEAnzeigeUnten1, setLEAnzeigeUnten1, unten1Byte)
ZV_LE_FENSTER(LEAnzeigeUnten2, setLEAnzeigeUnten2, unten2Byte)
ZV_LE_FENSTER(LEAnzeigeUnten3, setLEAnzeigeUnten3, unten3Byte)
ZV_LE_FENSTER(LEAnzeigerechts1, setLEAnzeigerechts1, rechts1Byte)
ZV_LE_FENSTER(LEAnzeigerechts2, setLEAnzeigerechts2, rechts2Byte)
#undef ZV_LE_FENSTER

#define ZV_LE_WERT(T, GET, SET, BYTE, LIES, SCHREIB)                                                  \
    T TdbProjectBase::GET(enumLELayoutMode lbmode) const {                                            \
        const std::uint8_t* b = projektKind(Typ) ? BYTE(neuRecProject.get(), lbmode) : nullptr;       \
        return b ? LIES : T{};                                                                        \
    }                                                                                                 \
    void TdbProjectBase::SET(T v, enumLELayoutMode lbmode) {                                          \
        if (std::uint8_t* b = projektKind(Typ) ? BYTE(neuRecProject.get(), lbmode) : nullptr)         \
            *b = SCHREIB;                                                                             \
    }
ZV_LE_WERT(bool, splittervh_unten, setSplittervh_unten, splitterVHByte, *b != 0, v ? 0xFF : 0)
ZV_LE_WERT(bool, LEEingabeunten, setLEEingabeunten, eingabeUntenByte, *b != 0, v ? 0xFF : 0)
ZV_LE_WERT(std::uint8_t, externauto, setexternauto, externAutoByte, *b, v)
ZV_LE_WERT(std::uint8_t, externclusternichtschliessen, setexternclusternichtschliessen, clusterByte, *b, v)
#undef ZV_LE_WERT

// Splitters: element LEFenster2byte(f) (1..20) of the standard layout's arrays.
#define ZV_SPLITTER(GET, SET, feld)                                                                   \
    std::uint16_t TdbProjectBase::GET(enumLEFenster f, enumLELayoutMode m) const {                    \
        const int b = LEFenster2byte(f);                                                              \
        if (!projektKind(Typ) || m != eLELayoutStd || b < 1 || b > 20) return 0;                      \
        return liesElement<std::uint16_t>(neuRecProject.get(), offsetof(TRecProject, feld), b - 1);   \
    }                                                                                                 \
    void TdbProjectBase::SET(enumLEFenster f, int wert, enumLELayoutMode m) {                         \
        const int b = LEFenster2byte(f);                                                              \
        if (!projektKind(Typ) || m != eLELayoutStd || b < 1 || b > 20) return;                        \
        schreibElement<std::uint16_t>(neuRecProject.get(), offsetof(TRecProject, feld), b - 1,        \
                                      static_cast<std::uint16_t>(wert & 0xFFFF));                     \
    }
ZV_SPLITTER(getSplitterrechts1, setsplitterrechts1, splitterrechts1)
ZV_SPLITTER(getSplitterrechts2, setsplitterrechts2, splitterrechts2)
ZV_SPLITTER(getSplitterrechtsv1, setsplitterrechtsv1, splitterrechtsv1)
ZV_SPLITTER(getSplitterrechtsv2, setsplitterrechtsv2, splitterrechtsv2)
ZV_SPLITTER(getsplitterunten1, setsplitterunten1, splitterunten1)
ZV_SPLITTER(getsplitterunten2, setsplitterunten2, splitterunten2)
ZV_SPLITTER(getsplitterunten3, setsplitterunten3, splitterunten3)
ZV_SPLITTER(getsplitteruntenv1, setsplitteruntenv1, splitteruntenv1)
ZV_SPLITTER(getsplitteruntenv2, setsplitteruntenv2, splitteruntenv2)
ZV_SPLITTER(getsplitteruntenv3, setsplitteruntenv3, splitteruntenv3)
#undef ZV_SPLITTER
