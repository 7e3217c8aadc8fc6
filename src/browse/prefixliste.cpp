/*
 * Supplies a browse list over the prefix table with its row texts, headers, sort keys and flag
 * painting. PrefixZeile lets teile cut a record into ready pieces and joins them in an order
 * chosen by key and view; PrefixKopf chooses the titles in a switch of its own over the same keys.
 * The controller sets up views and paint handlers in its constructor, binds the table through
 * reinit and then answers the list's callbacks. Rows are read through a second table object,
 * separate from the one the list is bound to. The record functions at the end delete entries or
 * open the list to pick one.
 */
#include "browse/prefixliste.h"

#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "browse/datenlisteform.h"
#include "browse/livetable.h"
#include "kit/look.h"
#include "reference/locator.h"
#include "store/setups.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace zv::vcl;

// Pairs of title and table field, each ended by ";". The titles have to agree with those
// PrefixKopf builds; "." is the title of the flag column, which shows ADIFNr.
const char* const kPrefixFeldzuordnung = ".:ADIFNr;CQ:WAZ;IT:ITU;Co:Continent;Land:Country;QSL-Büro:QSLBureau;";

namespace {

std::string pad(const std::string& s, int n) { return ToStrings::PadCut(s, n, true); }
std::string rechts(int v, int n) { return ToStrings::LeftPad(std::to_string(v), static_cast<std::size_t>(n)); }
std::string klammer(const std::string& s) { return "(" + s + ")"; }

// Only digits and capital letters count as the start of a range. With any other VonChar, zero
// included, the entry is shown as a single prefix.
bool istBereich(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// The pieces of one entry's row in one view.
struct Teile {
    std::string DX, PFX, CQ, IT, CO, LOCs, MEN, LAND, RE, QSL, WAE, ADIF, ADIF3, ADIF4, GER, DXCC2, country;
};

Teile teile(const TPrefix& r, enumbrLayoutInhalt ansicht, bool wartung) {
    Teile t;
    const bool icons = ansicht == ebrLayoutIcons;
    const bool inoff = r.inoff != 0;
    t.DX = r.DXCC.str();
    // Brackets mark an entry with inoff set. An empty DXCC stays empty instead of turning into
    // "()".
    if (inoff && !t.DX.empty() && !icons) t.DX = klammer(t.DX);
    const std::string p = r.Prefix.str();
    if (istBereich(r.VonChar) && !p.empty()) {
        std::string von = p;
        // A range is shown as its start, made by swapping the last character, and then its end.
        // Prefix "DR" with VonChar 'A' gives "DA; R ", or "(DA); R " with inoff set outside the
        // icon view. back() needs a non-empty string, hence the test above.
        von.back() = r.VonChar;
        t.PFX = (inoff && !icons ? klammer(von) : von) + ";" + " " + p.back() + " ";
    } else {
        t.PFX = inoff ? klammer(p) : p;
        // In the detail view the prefix fills two columns, "Prefix" and "bis". A single prefix
        // adds a blank second one so that the columns after it do not move to the left.
        if (ansicht == ebrLayoutLang) t.PFX += ";   ";
    }
    t.CQ = r.WAZ.str();
    t.IT = r.ITU.str();
    t.CO = r.Continent.str();
    t.LOCs = r.LOC.str() + " ";
    t.MEN = r.Menue.str();
    // Menue "EU", sel 'x' and ADIFNr 230 give "EU-x-230". A zero sel adds no character and the
    // result is "EU--230".
    if (wartung) t.MEN += "-" + std::string(r.sel ? 1 : 0, r.sel) + "-" + std::to_string(r.ADIFNr);
    // The German country name is a calculated value this system leaves empty.
    t.GER = "";
    t.country = r.Country.str();
    t.LAND = ansicht == ebrLayoutLang ? t.country + ";" + t.GER : t.GER;
    // A reference to another prefix replaces the country text. In the detail view the ";" keeps
    // the second country column in place, as LAND stands for two columns there.
    if (!r.wiePref.empty()) t.LAND = "wie " + r.wiePref.str() + (ansicht == ebrLayoutLang ? ";" : "");
    // Two columns in one piece, so a row that ends with RE gains both direction and distance.
    t.RE = PrefixRechenfeld("Richtung", r) + ";" + PrefixRechenfeld("Entfernung", r);
    t.QSL = r.QSLBureau.str();
    t.WAE = r.WAE.str();
    t.ADIF = std::to_string(r.ADIFNr);
    t.ADIF3 = rechts(r.ADIFNr, 3);
    t.ADIF4 = rechts(r.ADIFNr, 4);
    t.DXCC2 = pad(r.DXCC2.str(), 6);
    return t;
}

// The flag erster, not a test for an empty result, decides about the separator. An empty first
// piece thus keeps its column: "" and "a" give ";a".
std::string verbinde(std::initializer_list<std::string> s) {
    std::string r;
    bool erster = true;
    for (const std::string& x : s) {
        if (!erster) r += ";";
        r += x;
        erster = false;
    }
    return r;
}

const std::string kCQ = "CQ ", kIT = "IT ", kCo = "Co ", kLoc = pad("Loc", 7), kWAE = pad("WAE", 7), kDXCC = "DXCC";
// kP and kL() each hold two titles, matching the two columns that PFX and LAND fill in the detail
// view.
const std::string kP = "Prefix;bis";
std::string kL() { return pad("Land", 21) + ";" + pad("Land, deutsch", 20); }

} // namespace

// A name without a case here, such as "Land, deutsch", gives an empty text. Direction and distance
// also stay empty when the entry has no locator, so that no value is worked out from a missing
// place.
std::string PrefixRechenfeld(const std::string& name, const TPrefix& r) {
    if (name == "Loc") return r.LOC.str();
    if (name != "Richtung" && name != "Entfernung") return {};
    if (r.LOC.empty()) return {};
    double entf = 0, beam = 0, laenge = 0;
    (void)ToLocator::LocLoc2EntfEx(Setups().getEigDaten()->EigLoc.str(), r.LOC.str(), entf, beam, laenge);
    if (name == "Richtung") return ToStrings::Str(static_cast<Extended>(beam), 3, 1, ',');
    return ToStrings::Str(static_cast<Extended>(entf), 5, 0, ',');
}

// The switch for the view picks the pieces by key, and the flag column is put in front afterwards.
// A key without a case returns an empty row at once, without a flag column.
std::string PrefixZeile(const TPrefix& r, int key, enumbrLayoutInhalt ansicht, bool wartung, bool flaggen,
                        bool geloescht) {
    const Teile t = teile(r, ansicht, wartung);
    // The common start of the icon view's rows; its switch below adds just the piece that belongs
    // to the key.
    const std::string mini = t.PFX + "[7]" + t.DX + "[7]" + t.ADIF4 + "[0]" + t.GER + "[15]";
    std::string z;
    if (ansicht == ebrLayoutLang) {
        switch (key) {
        case 14:
            z = wartung ? verbinde({t.DX, t.LAND, t.CQ, t.IT, t.CO, t.LOCs, t.MEN, t.RE})
                        : verbinde({t.DX, t.LAND, t.CQ, t.IT, t.CO, t.LOCs, t.RE});
            break;
        case 7:
        case 13:
            // Keys 7 and 13 share their row. They differ only in the width of the ADIF number, and
            // only in the maintainer's form.
            z = wartung ? verbinde({t.LAND, key == 13 ? t.ADIF3 : t.ADIF4, t.PFX, t.DX, t.QSL, t.CQ, t.IT, t.CO, t.LOCs,
                                    t.MEN})
                        : verbinde({t.LAND, t.DX, t.CQ, t.IT, t.CO, t.LOCs, t.RE});
            break;
        case 2:
            z = wartung ? verbinde({t.DX, t.PFX, t.LAND, t.QSL, t.CQ, t.IT, t.CO, t.LOCs, t.MEN, t.ADIF, t.LAND})
                        : verbinde({t.DX, t.PFX, t.CQ, t.IT, t.CO, t.LOCs, t.MEN, t.LAND});
            break;
        case 3: z = verbinde({t.MEN, t.LAND, t.PFX, t.DX, t.CQ, t.IT, t.CO, t.LOCs}); break;
        case 4: z = verbinde({t.CQ, t.PFX, t.DX, t.IT, t.CO, t.LOCs, t.MEN, t.LAND}); break;
        case 5: z = verbinde({t.IT, t.PFX, t.DX, t.CQ, t.CO, t.LOCs, t.MEN, t.LAND}); break;
        case 6: z = verbinde({t.CO, t.LAND, t.PFX, t.DX, t.CQ, t.IT, t.LOCs, t.MEN}); break;
        case 8: z = verbinde({t.PFX, t.DX, t.CQ, t.IT, t.CO, t.LOCs, t.MEN, t.LAND}); break;
        case 9: z = verbinde({t.WAE, t.PFX, t.DX, t.CQ, t.IT, t.CO, t.MEN, t.LAND}); break;
        case 12: z = verbinde({t.DXCC2, t.PFX, t.DX, t.CQ, t.IT, t.CO, t.LOCs, t.MEN, t.LAND}); break;
        case 1:
        case 10:
        case 11: z = verbinde({t.PFX, t.DX, t.QSL, t.CQ, t.IT, t.CO, t.LOCs, t.MEN, t.LAND}); break;
        default: return {};
        }
    } else if (ansicht == ebrLayoutKurz) {
        switch (key) {
        case 14:
        case 2: z = t.DX + "[8] " + t.LAND; break;
        case 7: z = t.LAND; break;
        case 3: z = t.MEN + "[2] " + t.PFX + "[8] " + t.LAND; break;
        case 4: z = t.CQ + "[2] " + t.PFX + "[8] " + t.LAND; break;
        case 5: z = t.IT + "[2] " + t.PFX + "[8] " + t.LAND; break;
        case 6: z = t.CO + "[2] " + t.PFX + "[8] " + t.LAND; break;
        case 9: z = t.WAE + "[8] " + t.PFX + "[8] " + t.LAND; break;
        case 12: z = t.DXCC2 + "[8] " + t.PFX + "[8] " + t.LAND; break;
        case 13: z = t.ADIF3 + ";" + t.LAND; break;
        case 1:
        case 8:
        case 10:
        case 11: z = t.PFX + "[8] " + t.LAND; break;
        default: return {};
        }
    } else {
        switch (key) {
        case 14:
        case 8: z = mini + t.DX + "[7]"; break;
        case 7: z = mini + t.country + "[15]"; break;
        case 2: z = mini + t.DX + "[8]"; break;
        case 3: z = mini + t.MEN + "[2]"; break;
        case 4: z = mini + t.CQ + "[2]"; break;
        case 5: z = mini + t.IT + "[2]"; break;
        case 6: z = mini + t.CO + "[2]"; break;
        case 9: z = mini + t.WAE + "[8]"; break;
        case 12: z = mini + t.DXCC2 + "[7]"; break;
        case 13: z = mini + t.ADIF4 + "[4]"; break;
        case 1:
        case 10:
        case 11: z = mini + t.PFX + "[8]"; break;
        default: return {};
        }
    }
    // The flag column is the ADIF number padded to four places; the icon view has none.
    if (flaggen && ansicht != ebrLayoutIcons) {
        z = t.ADIF4 + (ansicht == ebrLayoutLang ? ";" : "[0]") + z;
        // The minus overwrites the first character instead of being inserted, so the column keeps
        // its width: number 230 becomes "-230". PrefixBrowOnDrawCell looks for this character to
        // paint the cross, so a deleted entry is marked only while flags are on.
        if (geloescht && !z.empty()) z[0] = '-';
    }
    return z;
}

// The detail view gets titles separated by ";", one for each column. The other two views share a
// plain heading without separators, built in the second switch.
std::string PrefixKopf(int key, enumbrLayoutInhalt ansicht, bool wartung, bool flaggen) {
    std::string k;
    if (ansicht == ebrLayoutLang) {
        const std::string L = kL();
        switch (key) {
        case 14:
            k = wartung ? verbinde({kDXCC, L, kCQ, kIT, kCo, kLoc, " ", "Richtung", "Entfernung"})
                        : verbinde({kDXCC, L, kCQ, kIT, kCo, kLoc, "Richtung", "Entfernung"});
            break;
        case 7:
        case 13:
            k = wartung ? verbinde({L, kP, kDXCC, "QSL-Büro", kCQ, kIT, kCo, kLoc, " ", "Richtung", "Entfernung"})
                        : verbinde({L, kDXCC, kCQ, kIT, kCo, kLoc, "Richtung", "Entfernung"});
            break;
        case 2:
            k = wartung ? verbinde({kDXCC, kP, "QSL-Büro", L, kCQ, kIT, kCo, kLoc, " ", "ADIF", "Richtung",
                                    "Entfernung"})
                        : verbinde({kDXCC, L, kCQ, kIT, kCo, kLoc, "Richtung", "Entfernung"});
            break;
        case 3: k = verbinde({kP, " ", kDXCC, L, kCQ, kIT, kCo}); break;
        case 4: k = verbinde({kCQ, kP, kDXCC, kIT, kCo, kLoc, " ", L}); break;
        case 5: k = verbinde({kIT, kP, kDXCC, kCQ, kCo, kLoc, " ", L}); break;
        case 6: k = verbinde({kCo, L, kP, kDXCC, kCQ, kIT, kLoc, " "}); break;
        case 8: k = verbinde({kP, kDXCC, kCQ, kIT, kCo, kLoc, " ", L}); break;
        case 9: k = verbinde({kWAE, kP, kDXCC, kCQ, kIT, kCo, " ", L}); break;
        case 12: k = verbinde({"DXCC2 ", kP, kDXCC, kCQ, kIT, kCo, kLoc, " ", L}); break;
        case 1:
        case 10:
        case 11: k = verbinde({kP, kDXCC, "QSL-Büro", kCQ, kIT, kCo, kLoc, " ", L}); break;
        default: return {};
        }
        // Adds the title for the column that PrefixZeile puts in front; the map in
        // kPrefixFeldzuordnung refers to it as ".".
        if (flaggen) k = " .;" + k;
        return k + std::string(255, ' ');
    }
    // The detail view has returned by now, so the rest serves the list and icon views.
    const std::string land = pad("Land", 30);
    switch (key) {
    case 14:
    case 2: k = kDXCC + " " + land; break;
    case 3:
    case 1:
    case 10:
    case 11: k = "Prefixbis " + land; break;
    case 4: k = kCQ + " Prefixbis " + land; break;
    case 5: k = kIT + " Prefixbis " + land; break;
    case 6: k = kCo + " Prefixbis " + land; break;
    case 9: k = kWAE + " Prefixbis " + land; break;
    case 12: k = "DXCC2 Prefixbis " + land; break;
    case 7:
    case 8:
    case 13: k = land; break;
    default: return {};
    }
    if (flaggen) k = " ." + k;
    // Comes after the flag title has been added, so that title counts towards the width of 30.
    if (ansicht == ebrLayoutIcons) k = pad(k, 30);
    return k;
}

std::string PrefixFuss(int key) {
    switch (key) {
    case 14:
    case 2: return "DXCC";
    case 7:
    case 13: return SprachText("Land", "Country");
    case 3: return SprachText("Auswahl Region", "Select country");
    case 4: return "WAZ";
    case 5: return "ITU";
    case 6: return SprachText("Kontinent", "Continent");
    case 9: return "WAE";
    case 12: return "DXCC2";
    case 1:
    case 10:
    case 11: return "Prefix;bis";
    // Key 8 has rows and a header but no footer text, so it ends up here like an unknown key.
    default: return {};
    }
}

// ---- the browse controller ---------------------------------------------------------------

TDatenPrefixBrowCtrl::TDatenPrefixBrowCtrl(TzvBrow* b, bool Uebernahme, const std::string& vonLoc, int Keynr,
                                           bool Karte, TdbBase* dbFeld, TzvForm* Skalform, enumLayoutBrow layout)
    : TDatenBrowCtrl(b, Uebernahme, dbFeld, Skalform, layout), VonLoc(vonLoc) {
    // Map mode offers "Details" alone. Otherwise there are three views: picking starts in
    // "Details", the normal list in "Miniaturansicht". Without a list none of this applies and
    // reinit merely stores the key.
    if (brow) {
        brow->Ansichtitemsclear();
        if (Karte) {
            brow->AnsichtItemsadd("Details");
            ID = 55;
            brow->brLayout = ebrLayoutLang;
        } else {
            brow->AnsichtItemsadd("Details");
            brow->AnsichtItemsadd("Liste");
            brow->AnsichtItemsadd("Miniaturansicht");
            ID = Uebernahme ? 52 : 51;
            brow->brLayout = Uebernahme ? ebrLayoutLang : ebrLayoutIcons;
            // The index follows the order of the AnsichtItemsadd calls above: 0 is "Details", 2 is
            // "Miniaturansicht". It has to name the same view as brLayout.
            brow->SetAnsichtItemIndex(Uebernahme ? 0 : 2);
        }
        brow->OhneDrag = true;
        // "Details" shows the table in the DB grid, with the calculated columns filled
        // here; the other views build their rows for the string grid.
        brow->forceeditormodus = false;
        // This handler and the two paint handlers below capture this, so the controller must live
        // for as long as the list can call them.
        brow->OnCalcFields = [this](TLiveTable& ds) { DoBrowCalcFields(ds); };
        if (brow->BrowDBGridCtrl) {
            brow->BrowDBGridCtrl->SetFDFilter(SQLZusatz{}, false);
            if (TzvMouseDBGrid* g = brow->BrowDBGridCtrl->BrowGridDB) {
                // The handler found here is copied and called first, which keeps the grid's own
                // painting; the flag cell is then drawn over it.
                auto vorher = g->OnDrawColumnCell;
                g->OnDrawColumnCell = [this, vorher](TComponent* s, const TRect& r, int dc, const TColumn& c,
                                                     const TGridDrawState& st) {
                    if (vorher) vorher(s, r, dc, c, st);
                    PrefixBrowOnDrawColumnCell(s, r, dc, c, st);
                };
            }
        }
        // The flag cell is painted over the list's own painting of the cell.
        if (brow->BrowStringGridCtrl && brow->BrowStringGridCtrl->BrowGridIsam) {
            TzvMouseGrid* g = brow->BrowStringGridCtrl->BrowGridIsam;
            auto vorher = g->OnDrawCell;
            g->OnDrawCell = [this, g, vorher](TComponent* s, int c, int r, const TRect& rc, const TGridDrawState& st) {
                if (vorher) vorher(s, c, r, rc, st);
                // The setting and the view are looked up at each painting, so a change shows at
                // the next repaint without hooking the handler again.
                if (!brow || !Setups().getAnimation().Flaggenlist || brow->brLayout == ebrLayoutIcons) return;
                // Leaves out the heading rows and every column except the first data column.
                if (r < g->FixedRows() || c != g->FixedCols()) return;
                TRect zelle = rc;
                // In the list view the cell also holds the rest of the row's text. Painting fills
                // its rectangle, so it is limited to the 30 pixels at the left to leave that text
                // visible.
                if (brow->brLayout == ebrLayoutKurz) zelle.Right = std::min(zelle.Right, zelle.Left + 30);
                PrefixBrowOnDrawCell(g->Canvas(), zelle, g->Cells(c, r), st.gdFocused);
            };
        }
    }
    // Stays last: reinit passes ID on and binds the list, which by then has its view and handlers.
    reinit(Keynr);
}

TDatenPrefixBrowCtrl::~TDatenPrefixBrowCtrl() = default;

// Opened at first use and then kept, so that building a row does not open the table again.
// DoBrowBuildRow and DoBrowCalcFields share it, and each moves it with reloadRef before reading a
// record.
TdbPrefix& TDatenPrefixBrowCtrl::zeilenTabelle() {
    if (!dbPrefixBuildrow) dbPrefixBuildrow = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    return *dbPrefixBuildrow;
}

void TDatenPrefixBrowCtrl::reinit(int Keynr) {
    // Stored even when there is no list to bind; the row and column code falls back to Key in that
    // case.
    Key = Keynr;
    if (!brow || !browdbFeld) return;
    const std::string sep = browdbFeld->sqlTrenner();
    // Lower bound of the start range: "A" on key 7, and on key 14 "H", the separator and "1",
    // which is "H||1" if the separator is "||". DoBrowSortList2Key uses the same two values for
    // the ordinary sort entries, so change them together.
    const std::string unten = Keynr == 7 ? "A" : Keynr == 14 ? "H" + sep + "1" : std::string();
    brow->InitBrowser(ID, browdbFeld, static_cast<std::uint16_t>(Keynr), nullptr, false,
                      ToStrings::Str2KeyStr(unten), TKeyStr{}, SkalForm, eLayoutBrow, false);
}

void TDatenPrefixBrowCtrl::DoBrowBuildRow(RowRec& RR) {
    // Cleared first, so a reference that can no longer be loaded leaves an empty row and not the
    // text of an earlier one.
    RR.Row.clear();
    TdbPrefix& t = zeilenTabelle();
    if (!t.reloadRef(RR.Ref)) return;
    const bool flaggen = Setups().getAnimation().Flaggenlist;
    // Takes the list's current key, as the sort order may have changed since reinit set Key. The
    // deleted state is asked for only when the flag column that shows it is on.
    RR.Row = PrefixZeile(t.GetRecPrefix(), brow ? brow->GetCurrentKeyNr() : Key, brow ? brow->brLayout : ebrLayoutLang,
                         IstWartungsCall(), flaggen, flaggen && t.IstDeleted());
}

void TDatenPrefixBrowCtrl::DoBrowSetHeaderFooter() {
    if (!brow) return;
    const int key = brow->GetCurrentKeyNr();
    brow->SetHeaderFooter(PrefixKopf(key, brow->brLayout, IstWartungsCall(), Setups().getAnimation().Flaggenlist),
                          PrefixFuss(key), TCol2key{}, TbrFormat{}, kPrefixFeldzuordnung);
}

void TDatenPrefixBrowCtrl::DoBrowInitSortList() {
    if (!brow) return;
    brow->Sortlistitemsclear();
    if (IstWartungsCall()) {
        // The position of an entry is the index into kSchluessel in DoBrowSortList2Key, so both
        // lists must keep the same order and length.
        for (const char* s : {"Prefix", "DXCC", "Menü", "CQZ", "ITU", "Kontinent", "Land", "WAE"})
            brow->SortlistItemsadd(s);
        return;
    }
    brow->SortlistItemsadd("DXCC");
    brow->SortlistItemsadd(TextUebersetzen("Land"));
}

int TDatenPrefixBrowCtrl::DoBrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey) {
    const std::string sep = browdbFeld ? browdbFeld->sqlTrenner() : std::string("||");
    // Ordinary users have two entries: index 1 is the country on key 7, and any other index falls
    // back to DXCC on key 14. The upper bound is left empty for both.
    if (!IstWartungsCall()) {
        HKey = TKeyStr{};
        if (i == 1) {
            LKey = ToStrings::Str2KeyStr("A");
            return 7;
        }
        LKey = ToStrings::Str2KeyStr("H" + sep + "1");
        return 14;
    }
    // Maps the position to the key: index 6, "Land", gives key 7, and index 7, "WAE", gives key 9
    // because key 8 is not offered. An index outside 0 to 7 gives key 1.
    static constexpr int kSchluessel[] = {1, 2, 3, 4, 5, 6, 7, 9};
    const int key = i >= 0 && i < 8 ? kSchluessel[i] : 1;
    // For this callsign "Menü" does not use key 3 but a range of key 14, the entries from "D" with
    // "-" up to "D" with "ZZZZ". Its other entries get an empty range. For another maintainer
    // callsign the bounds passed in stay as they are.
    if (ToStrings::trim(Setups().GetGlobCall(false, false)) == "ZZ9QXT") {
        if (i == 2) {
            LKey = ToStrings::Str2KeyStr("D" + sep + "-");
            HKey = ToStrings::Str2KeyStr("D" + sep + "ZZZZ");
            return 14;
        }
        LKey = HKey = TKeyStr{};
    }
    return key;
}

TKeyStr TDatenPrefixBrowCtrl::DoBrowSuchFeld2KeyStr() {
    std::string s = brow && brow->SuchFeld ? ToStrings::AnsiUpperCase(brow->SuchFeld->Text()) : std::string();
    // Cuts a typed "DL||X" to "DL|". This has to happen before the next line, whose own separator
    // would otherwise be found and cut too.
    if (const std::size_t p = s.find("||"); p != std::string::npos) s.resize(p + 1);
    if (brow && brow->GetCurrentKeyNr() == 14) s = "H" + (browdbFeld ? browdbFeld->sqlTrenner() : std::string()) + s;
    return ToStrings::Str2KeyStr(s);
}

std::string TDatenPrefixBrowCtrl::DoBrowGetCalcField(const std::string& Fieldname, const TPrefix& r) const {
    return PrefixRechenfeld(Fieldname, r);
}

void TDatenPrefixBrowCtrl::DoBrowCalcFields(TLiveTable& DataSet) {
    try {
        TdbPrefix& t = zeilenTabelle();
        const std::string id = DataSet.Wert("hrowID");
        // A row without an ID, or whose record cannot be loaded, keeps its calculated columns as
        // they are.
        if (id.empty() || !t.reloadRef(static_cast<std::int32_t>(std::strtol(id.c_str(), nullptr, 10)))) return;
        const TPrefix r = t.GetRecPrefix();
        const int key = brow ? brow->GetCurrentKeyNr() : Key;
        // Direction and distance are filled only on these keys; on others the loop skips both and
        // saves the calculation.
        const bool richtung = key == 2 || key == 7 || key == 13 || key == 14;
        for (const char* name : {"Land, deutsch", "Loc", "Richtung", "Entfernung"}) {
            if (!richtung && (std::string_view(name) == "Richtung" || std::string_view(name) == "Entfernung")) continue;
            // A column that the data set does not have is passed over. "Land, deutsch" is set to
            // an empty text, as PrefixRechenfeld has no case for it.
            if (DataSet.FieldIndex(name) >= 0) DataSet.SetzeWert(name, DoBrowGetCalcField(name, r));
        }
    } catch (const std::exception& e) {
        // The grid calls this while reading rows, so an error is shown as a notice and goes no
        // further; the row then lacks the columns not yet set.
        ToMessages::zvHinweis(TextUebersetzen("Datenbankfehler"), TextUebersetzen("Feldzugriff fehlgeschlagen"),
                              DataSet.TableName() + " " + e.what(), false);
    }
}

void TDatenPrefixBrowCtrl::PrefixBrowOnDrawColumnCell(TComponent* Sender, const TRect& Rect, int DataCol,
                                                      const TColumn& Column, const TGridDrawState& State) {
    // The first column alone carries the flag, so the other cells leave here at once and keep the
    // grid's painting.
    if (DataCol != 0 || !brow || !Setups().getAnimation().Flaggenlist || !brow->BrowDBGridCtrl) return;
    TzvMouseDBGrid* g = brow->BrowDBGridCtrl->BrowGridDB;
    TLiveTable* ds = brow->BrowDBGridCtrl->GetDataSet();
    if (!g || Sender != g || !ds) return;
    int c = -1, r = -1;
    // The event gives a rectangle but no row. A point one pixel inside the cell is turned into a
    // grid row and then into a record number; zero or less means that there is no record to paint.
    g->MouseToCell(Rect.Left + 1, Rect.Top + 1, c, r);
    const int rec = g->RecordOfRow(r);
    if (rec <= 0) return;
    // Read by record number, so the text belongs to the cell being painted, whichever record the
    // data set stands on.
    const std::string text = ds->FieldText(rec, ds->FieldIndex(Column.FieldName));
    PrefixBrowOnDrawCell(g->Canvas(), Rect, text, State.gdFocused, ToLayout::ColorSwitch_gc(clWhite, "Grid", "Zelle"));
}

void TDatenPrefixBrowCtrl::PrefixBrowOnDrawCell(TCanvas& c, const TRect& rect, const std::string& text, bool fokus,
                                                zv::vcl::TColor grund) const {
    c.Brush = {grund, TBrushStyle::bsSolid};
    // Covers what was painted before, including the number in the cell. It is not drawn again: the
    // cell ends up blank or with the cross.
    c.FillRect(rect);
    if (!text.empty() && text[0] == '-') {
        c.Pen = {clRed, 1, TPenStyle::psSolid};
        c.MoveTo(rect.Left + 2, rect.Top + 2);
        c.LineTo(rect.Right - 2, rect.Bottom - 2);
        c.MoveTo(rect.Right - 3, rect.Top + 2);
        c.LineTo(rect.Left + 1, rect.Bottom - 2);
    }
    // Drawn last, as the fill above would cover it.
    if (fokus) c.DrawFocusRect(rect);
}

// ---- record operations ----------------------------------------------------------------------

bool TDatenPrefixFkt::Loeschen(const std::vector<std::string>& TS) {
    // Nothing selected means no question and no deletion.
    if (TS.empty()) return false;
    const std::string ueberschrift = TextUebersetzen("Sicherheitsabfrage");
    TdbPrefix t(ePrefix, eTreiberSQLite);
    if (TS.size() >= 2) {
        if (!ToMessages::zvJaNeinFrage("", ueberschrift, TextUebersetzen("alle selektierten Einträge löschen?"), true))
            return false;
    } else {
        // A single entry is looked up first so that the question can name its prefix. If it is not
        // found, the question appears without a name.
        const std::string prefix = t.FindByRef(std::atoi(TS[0].c_str())) ? t.GetRecPrefix().Prefix.str() : std::string();
        if (!ToMessages::zvJaNeinFrage("", ueberschrift, prefix + ": " + TextUebersetzen("Präfix löschen?"), true))
            return false;
    }
    bool bearbeitet = false;
    for (const std::string& s : TS) {
        // A failed delete of one entry does not stop the others.
        if (!t.FindByRef(std::atoi(s.c_str()))) continue;
        (void)t.Loesche();
        // Set for an entry that was found, even if its deletion failed. A true result thus means
        // that something was attempted, not that it is gone.
        bearbeitet = true;
    }
    return bearbeitet;
}

TDatenPrefixFkt& DatenPrefixFkt() {
    // Created at the first call and kept until the program ends, so the pointer that
    // TDatenPrefixListeCtrl hands to its base class stays valid.
    static TDatenPrefixFkt f;
    return f;
}

std::string TDatenPrefixFkt::HolePrefixPrefix(std::string& dxcc, const std::string& vloc, TComponent* owner) {
    // Emptied before anything can fail, so each early return leaves it empty along with the
    // result.
    dxcc.clear();
    TDatenPrefixListeCtrl liste(owner, true, vloc, 14, false);
    // A reference of 0 counts as nothing picked, even if the dialog was closed with success.
    if (!liste.Execute() || liste.UebernahmeRef == 0) return {};
    TdbPrefix t(ePrefix, eTreiberSQLite);
    // The list hands back just a reference, so the record is read again here; if it cannot be
    // found, the result is the same as for no pick.
    if (!t.FindByRef(liste.UebernahmeRef)) return {};
    const TPrefix r = t.GetRecPrefix();
    dxcc = r.DXCC.str();
    return r.Prefix.str();
}

TDatenPrefixListeCtrl::TDatenPrefixListeCtrl(TComponent* AOwner, bool MitUebernahme, const std::string& vonLoc,
                                             int Keynr, bool karte)
    : TDatenListeCtrl(AOwner, MitUebernahme, "liPref", &DatenPrefixFkt()), VonLoc(vonLoc), KeyNr(Keynr),
      Karte(karte) {
    // Has to exist before ErstelleBrowCtrl runs, which passes it on as a plain pointer. This
    // controller keeps the ownership, so the table must outlast the browse controller's use of it.
    browdbfeld = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
    HelpIndex = 300060001;
    Caption = TextUebersetzen("Präfix");
}

void TDatenPrefixListeCtrl::ErstelleBrowCtrl() {
    // Takes the list control from DatenListeForm, so the form must have been created before this
    // call.
    BrowCtrl = std::make_unique<TDatenPrefixBrowCtrl>(DatenListeForm->Brow, MitUebernahme, VonLoc, KeyNr, Karte,
                                                      browdbfeld.get(), DatenListeForm, eBrowListeInfo);
}
