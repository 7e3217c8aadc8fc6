// A read view of one project, award-evaluation or label record: its kind, number,
// name, group, log layout and field list, with the look-ups of the field catalogue
// that the field codec, the condition matcher and the QSO tables share:
// where a field code is kept in the layout (GlobCNr2Feldindex), where it stands in the
// field list (GlobCNr2Internindex) and its SQL and ADIF names (GlobCNr2Feldname).
//
// The view is a snapshot: the project object builds a new one after it changed its
// record. Copies are cheap (the data is shared).
#pragma once

#include "logbook/evaluationrecords.h"
#include "logbook/logbooklayout.h"
#include "logbook/projectrecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The kinds of project rows, in their stored order.
enum enumProject : std::uint8_t {
    eProjectProject,
    eProjectProjectVo2,
    eProjectAuswertung,
    eProjectLabel,
    eProjectLabelVorlage,
    eProjectLabelVorlage2,
    eProjectLabelBsp,
    eProjectLabelTemp,
    eProjectLabelNotiz,
    eProjectVorlageNotiz,
    eProjectAuswertungNotiz,
    eProjectProjectTemp
};

// Options of a field name; a set holds bit 2^n for member n.
enum enumProjectFeldOptions : std::uint8_t {
    eProjectFeldKlein,
    eProjectFeldADIF,
    eProjectFeldSpalten,
    eProjectFeldMitPunkt,
    eProjectFeldMitNr,
    eProjectFeldAuchUnsichtbare,
    eProjectFeldSQL
};
using enumsetProjectFeldOptions = std::uint32_t;
constexpr enumsetProjectFeldOptions FeldOpt(enumProjectFeldOptions o) { return 1u << o; }

// Which list a column or field-list question belongs to.
enum enumLbWas : std::uint8_t {
    eLbLog,
    eLbQSO,
    eLbExpLog,
    eLbExpQSO,
    eLbLog2,
    eLbQsoEing,
    eLbLabelLog,
    eLbLabelQSO,
    eLbFiGesamt,
    eLbFiVorauswahl,
    eLbFiAuswahl,
    eLbFiEingereicht,
    eLbFiBestaetigt,
    eLbFiGesperrt,
    eLbDXAW,
    eLbUndo
};

// The award lists that see an evaluation's status fields (48..50) in the field list.
inline bool LbWasMitEGB(enumLbWas w) { return w == eLbFiEingereicht || w == eLbFiBestaetigt || w == eLbFiGesperrt; }

// Layout codes of TLLogbuch::DateiTyp.
inline constexpr std::uint8_t kLayoutGepackt = 9;
inline constexpr std::uint8_t kLayoutAlt = 5;
inline constexpr std::uint8_t kLayoutImport = 6;
// The logbook program of the older fixed record.
inline constexpr const char* kLogbuchprogrammAlt = "VEZARAZIZUDI";

class TProjektSicht {
public:
    TProjektSicht();
    // Kind, number, name, group, layout and the field list (up to 100 entries, counted
    // from 1); refLB is the logbook project an award evaluation evaluates.
    TProjektSicht(enumProject typ, std::int32_t nr, const std::string& name, const std::string& gruppe,
                  const TLLogbuch& ll, const TLBFeld* felder, int anzahl, std::int32_t refLB = 0);

    static TProjektSicht ausProjekt(const TRecProject& r, enumProject typ = eProjectProject);
    static TProjektSicht ausAuswertung(const TAuswertung& r);
    // Label records keep their field list elsewhere; the view gets it from the caller.
    static TProjektSicht ausLabel(const TRecLabel& r, enumProject typ, const TLBFeld* felder = nullptr,
                                  int anzahl = 0);

    enumProject GetTyp() const { return d_->typ; }
    std::int32_t autore() const { return d_->nr; }
    const std::string& Name() const { return d_->name; }
    const std::string& Gruppe() const { return d_->gruppe; }
    std::int32_t RefLBProject() const { return d_->refLB; }
    const TLLogbuch& LL() const { return d_->ll; }
    std::uint8_t DateiTyp() const { return d_->ll.DateiTyp; }
    const std::string& LogbuchProgramm() const { return d_->programm; }
    // Layout 5 holding the older fixed record.
    bool IstAltLayout() const { return d_->ll.DateiTyp == kLayoutAlt && d_->programm == kLogbuchprogrammAlt; }

    // Entry 1..100 of the field list; with egb an award evaluation's entries 48..50
    // without a code carry its status fields 70..72. A position outside gives an empty entry.
    const TLBFeld& LBFeld(int index, bool egb) const;
    // Position 1..100 of the first entry with the code (the list with egb set), 0 when absent.
    std::uint8_t GlobCNr2Internindex(std::uint8_t code) const { return d_->intern[1][code]; }
    // Whether the field list (with or without egb) holds the code.
    bool HatFeld(std::uint8_t code, bool egb) const { return code != 0 && d_->intern[egb ? 1 : 0][code] != 0; }

    // The place of a field code in the layout: packed: the code; older record: its fixed
    // column; foreign layouts: the column field of the layout, else the column that
    // carries the field's name; 0 when none.
    int GlobCNr2Feldindex(int code) const;

    // The SQL column name (option eProjectFeldSQL) or ADIF name (eProjectFeldADIF) of a
    // field code, or its plain name; "" when the field has none. Display dressing
    // (title case, dots, translation) is not applied here.
    std::string GlobCNr2Feldname(int code, bool logcheck, enumsetProjectFeldOptions e, bool egb,
                                 bool umsetzungBeiADIF) const;

private:
    struct Daten {
        enumProject typ = eProjectProject;
        std::int32_t nr = 0;
        std::int32_t refLB = 0;
        std::string name, gruppe, programm;
        TLLogbuch ll{};
        std::array<TLBFeld, 100> felder{};
        std::array<TLBFeld, 100> felderEGB{};
        std::array<std::array<std::uint8_t, 256>, 2> intern{};
    };
    std::shared_ptr<const Daten> d_;
};
