// The prefix list: the main DXCC prefix table in a browse list, with its row texts,
// headers, sort entries, calculated direction and distance, the flag column with a red
// cross for deleted entries, and deleting entries. The own callsign of a maintainer
// (ZZ9QXT, QX7VRB) widens the list to eight sort entries and more columns.
#pragma once

#include "browse/datenbrowctrl.h"
#include "browse/datenliste.h"
#include "kit/maintainer_call.h"
#include "reference/prefixrecord.h"
#include "reference/prefixtable.h"

#include <memory>
#include <string>
#include <vector>


// The row of an entry for a key and view ("Details", "Liste", "Miniaturansicht"), as the
// browse list takes it; flaggen adds the flag column (a deleted entry's starts with "-").
std::string PrefixZeile(const TPrefix& r, int key, enumbrLayoutInhalt ansicht, bool wartung, bool flaggen,
                        bool geloescht);
// The header and the footer of the list for a key and view.
std::string PrefixKopf(int key, enumbrLayoutInhalt ansicht, bool wartung, bool flaggen);
std::string PrefixFuss(int key);
// A calculated column: "Loc", "Richtung" and "Entfernung" from the own locator; others empty.
std::string PrefixRechenfeld(const std::string& name, const TPrefix& r);
// The header title to table field map of the list.
extern const char* const kPrefixFeldzuordnung;

class TLiveTable;

class TDatenPrefixBrowCtrl : public TDatenBrowCtrl {
public:
    // Keynr is the key the list opens with; pick and map mode choose the views offered.
    TDatenPrefixBrowCtrl(TzvBrow* brow, bool Uebernahme, const std::string& VonLoc, int Keynr, bool Karte,
                         TdbBase* dbFeld, TzvForm* Skalform, enumLayoutBrow eLayoutBrow);
    ~TDatenPrefixBrowCtrl() override;

    void DoBrowBuildRow(RowRec& RR) override;
    void DoBrowSetHeaderFooter() override;
    void DoBrowInitSortList() override;
    int DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey) override;
    // The quick search's key text: the typed text upper-cased, on key 14 behind "H" and
    // the key separator. The separator cannot stand in a searched value: a typed one
    // ends the text before its second bar (the same place among entries without bars).
    TKeyStr DoBrowSuchFeld2KeyStr() override;
    // Binds the list to the table on key Keynr with its start range.
    void reinit(int Keynr);
    std::string DoBrowGetCalcField(const std::string& Fieldname, const TPrefix& r) const;
    // The DB grid's calculated columns of the row being read: "Land, deutsch" and "Loc",
    // on keys 2, 7, 13 and 14 also "Richtung" and "Entfernung".
    void DoBrowCalcFields(TLiveTable& DataSet);
    // The flag cell of a data row: white (or the given ground), a red cross when its text
    // begins with "-".
    void PrefixBrowOnDrawCell(zv::vcl::TCanvas& c, const zv::vcl::TRect& rect, const std::string& text, bool fokus,
                              zv::vcl::TColor grund = zv::vcl::clWhite) const;
    // The same over the DB grid's painting of a data cell (the first column only).
    void PrefixBrowOnDrawColumnCell(zv::vcl::TComponent* Sender, const zv::vcl::TRect& Rect, int DataCol,
                                    const zv::vcl::TColumn& Column, const zv::vcl::TGridDrawState& State);

    std::string VonLoc;
    int ID = 51;
    int Key = 14;

private:
    TdbPrefix& zeilenTabelle();
    std::unique_ptr<TdbPrefix> dbPrefixBuildrow;
};

// The record operations of the prefix list: entries are neither made nor changed here.
class TDatenPrefixFkt : public TDatenFkt {
public:
    using TDatenFkt::Aendern;
    using TDatenFkt::Loeschen;
    using TDatenFkt::Neu;
    bool Aendern(std::int32_t, zv::vcl::TComponent*) override { return false; }
    bool Neu(std::int32_t&, zv::vcl::TComponent*) override { return false; }
    // Deletes the entries of the references in TS after one question; true when at least
    // one was processed.
    bool Loeschen(const std::vector<std::string>& TS) override;
    bool Open() override { return true; }
    void Close() override {}
    // The prefix list in pick mode: the picked prefix, and its DXCC in dxcc; both empty
    // when nothing was picked.
    std::string HolePrefixPrefix(std::string& dxcc, const std::string& vloc, zv::vcl::TComponent* owner = nullptr);
};
TDatenPrefixFkt& DatenPrefixFkt();

// The list window's controller of the prefix table.
class TDatenPrefixListeCtrl : public TDatenListeCtrl {
public:
    TDatenPrefixListeCtrl(zv::vcl::TComponent* AOwner, bool MitUebernahme, const std::string& VonLoc, int Keynr,
                          bool Karte);
    void ErstelleBrowCtrl() override;
    std::string VonLoc;
    int KeyNr = 14;
    bool Karte = false;
};
