// The DB-grid driver's grid and live table, header and columns with their calculated
// fields, the query and the positioning on a record reference or a key.
#include "browse/brow_dbgrid.h"

#include "base/globals.h"
#include "base/messages.h"
#include "base/protocol.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "browse/zvbrow.h"
#include "kit/colours.h"
#include "kit/grid_painting.h"
#include "platform/cp1252.h"
#include "store/sql_monitor.h"
#include "store/sqlite_driver.h"
#include "store/text_helpers.h"
#include "store/treiber.h"

#include <algorithm>
#include <cmath>
#include <exception>

using namespace zv::vcl;

namespace {

// Cuts at every semicolon and keeps empty pieces, because a piece's position is its column number:
// "Call;;Ort" gives three pieces, "Call;" two, and an empty text one empty piece. Columns, widths
// and field names are matched by this position.
std::vector<std::string> stuecke(const std::string& s) {
    std::vector<std::string> r;
    std::size_t start = 0;
    while (true) {
        const std::size_t p = s.find(';', start);
        r.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return r;
}

// SetHeaderFooterPrim stores the field list without blanks because feldName looks for ";caption:"
// with nothing in between: "Call: CALL; Ort: QTH" becomes "Call:CALL;Ort:QTH".
std::string ohneBlanks(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

} // namespace

TzvBrowDBGridCtrl::TzvBrowDBGridCtrl(TzvBrow* owner) : owner(owner) {}

TzvBrowDBGridCtrl::~TzvBrowDBGridCtrl() {
    // Raised before the table goes, so that a data change told during the release no longer enters
    // the driver.
    statechangenichtbeachten = true;
    TabelleFreigeben();
    // The grid belongs to the list and may outlive this driver.
    if (BrowGridDB && !BrowGridDB->Destroying()) BrowGridDB->OnDrawColumnCell = nullptr;
}

// Takes the binding apart from the grid inwards: the grid lets go of the source first, then the
// source loses its handler, which holds this driver, and only then are table and source destroyed.
void TzvBrowDBGridCtrl::TabelleFreigeben() {
    if (BrowGridDB && !BrowGridDB->Destroying()) BrowGridDB->SetDataSource(nullptr);
    if (source_) source_->OnDataChange = nullptr;
    table_.reset();
    source_.reset();
}

// ---- Set-up -----------------------------------------------------------------------------------

void TzvBrowDBGridCtrl::InitBrow() {
    // A second call finds the grid already made and does nothing; without a list or a panel to sit
    // on, no grid is made and BrowGridDB stays null, which the other methods check.
    if (BrowGridDB || !owner || !owner->GridUntergrund) return;
    auto* g = new TzvMouseDBGrid(owner);
    BrowGridDB = g;
    g->SetName("BrowGridDB");
    g->SetParent(owner->GridUntergrund);
    g->SetVisible(false);
    g->SetParentFont(true);
    g->SetAlign(TAlign::alClient);
    g->SetParentColor(false);
    g->SetColor(clWhite);
    g->DefaultDrawing = true;
    g->FixedColor = clBtnFace;
    TDBGridOptions o;
    o.dgTitles = o.dgIndicator = o.dgColumnResize = o.dgColLines = o.dgRowLines = true;
    // The list's marking object keeps the marks; the grid's own multi-select stays off.
    o.dgRowSelect = o.dgAlwaysShowSelection = true;
    o.dgMultiSelect = false;
    o.dgTabs = false;
    o.dgEditing = false;
    g->SetDBOptions(o);
    g->SetGridLineWidth(1);
    // Columns wider than the list are reached by the grid's own horizontal bar; the list's
    // bar pages the rows.
    g->SetScrollBars(TScrollStyle::ssHorizontal);

    // The mouse and key handlers hold the list and not this driver, so they stay valid if the grid
    // outlives the driver. OnDrawColumnCell below holds the driver and is therefore cleared in the
    // destructor.
    TzvBrow* l = owner;
    g->OnMouseDown = [l](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        l->BrowGridMouseDown(s, b, sh, x, y);
    };
    g->OnMouseMove = [l](TComponent* s, TShiftState sh, int x, int y) { l->BrowGridMouseMove(s, sh, x, y); };
    g->OnMouseUp = [l](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        l->BrowGridMouseUp(s, b, sh, x, y);
    };
    g->OnKeyDown = [l](TComponent*, std::uint16_t& key, TShiftState sh) { l->KeyDown(key, sh); };
    g->OnDblClick = [l](TComponent*) {
        if (l->OnBrowDoppelKlick && l->iAktueller()) l->OnBrowDoppelKlick();
    };
    g->OnDrawColumnCell = [this](TComponent* s, const TRect& r, int dc, const TColumn& c, const TGridDrawState& st) {
        BrowGridOnDrawColumnCell(s, r, dc, c, st);
    };
    // The title row in a gradient of the look's background colour.
    g->OnDrawCell = [g](TComponent*, int c, int r, const TRect& rect, const TGridDrawState&) {
        // Only cells in the title row and right of the indicator column are painted here.
        if (r >= g->TitleOffset() || c < g->IndicatorOffset()) return;
        const TColor hg = static_cast<TColor>(GlobListenHintergrund);
        TCanvas& cv = g->Canvas();
        gridfarben::Verlauf(cv, rect, ToGrafik::GetColorProzent_gc(hg, 100), ToGrafik::GetColorProzent_gc(hg, 60));
        const std::vector<TColumn> cols = g->VisibleColumns();
        // Grid columns count the indicator, visible columns do not: with an indicator offset of 1,
        // grid column 3 takes the title at index 2. The gradient is already drawn by then, so a
        // cell without a column still gets its background.
        const int dc = c - g->IndicatorOffset();
        if (dc < 0 || dc >= static_cast<int>(cols.size())) return;
        cv.Font = g->Font();
        cv.Font.Color = clBlack;
        // A clear brush lets the gradient show through behind the title; the solid style is put
        // back because the same canvas serves the drawing that follows.
        cv.Brush.Style = TBrushStyle::bsClear;
        cv.TextRect(rect, rect.Left + 2, rect.Top + 2, cols[static_cast<std::size_t>(dc)].Title);
        cv.Brush.Style = TBrushStyle::bsSolid;
    };
}

void TzvBrowDBGridCtrl::ZeigeGrid(bool an) {
    if (BrowGridDB) BrowGridDB->SetVisible(an);
}

// Null when any link is missing: the list, its field object, the table behind that or its SQLite
// driver. Callers have to expect null.
TSqLiteDriver* TzvBrowDBGridCtrl::sqlDriver() const {
    if (!owner || !owner->dbFeld) return nullptr;
    TdbTreiber* h = owner->dbFeld->getDB();
    return h ? h->SqLiteTreiber : nullptr;
}

void TzvBrowDBGridCtrl::InitDataSource(bool reinit) {
    // Whatever was remembered of the earlier binding is dropped. With altFDHeader empty, any
    // non-empty header counts as new, so BrowGridFDTableBeforeOpen makes the calculated fields for
    // the new table.
    altsqltext.clear();
    FDFelder.clear();
    FDHeader.clear();
    altFDHeader.clear();
    FDCalcFields.clear();
    FDAnzCalcFields = 0;
    naechsterRefMode = eBrowRefExakt;
    warbeforeopen = false;
    owner->keineAktualisierung_bei_wechslesortierung = false;

    // A new binding gets a new live table: the old one lets go of its connection now.
    if (BrowGridDB) BrowGridDB->SetDataSource(nullptr);
    table_.reset();
    source_.reset();
    calcFelder_.clear();
    source_ = std::make_unique<TDataSource>(nullptr);
    table_ = std::make_unique<TLiveTable>(nullptr);
    if (reinit) ReinitFields();

    TSqLiteDriver* d = sqlDriver();
    table_->SetTable(d);
    source_->SetDataSet(table_.get());
    source_->OnDataChange = [this](TComponent*) {
        if (!statechangenichtbeachten) BrowGridDataSourceDataChange();
    };
    table_->OnCalcFields = [this](TLiveTable& ds) {
        if (owner->OnCalcFields) owner->OnCalcFields(ds);
    };
    // Without a driver no table name is known, and the cursor kind stays automatic.
    table_->SetCursorKind(d ? TLiveTable::CursorKindFuer(d->TabelleName) : TLiveTable::CursorKind::Automatic);
    if (BrowGridDB) {
        BrowGridDB->SetDataSource(source_.get());
        BrowGridDB->SetColor(static_cast<TColor>(GlobListenColor2));
        // The font is copied, changed and set again, so only its colour differs afterwards.
        TFont f = BrowGridDB->Font();
        f.Color = static_cast<TColor>(GlobListenSchriftColor);
        BrowGridDB->SetFont(f);
    }
}

// The fields in the table, their name pairs, the count and the name list describe the same set and
// have to be emptied together.
void TzvBrowDBGridCtrl::ReinitFields() {
    if (table_) table_->ClearCalcFields();
    calcFelder_.clear();
    FDAnzCalcFields = 0;
    FDCalcFields.clear();
}

void TzvBrowDBGridCtrl::Reinit() { owner->AnpassungPanels(); }

// ---- Fields of the header -----------------------------------------------------------------------

std::string TzvBrowDBGridCtrl::KomponentenName(const std::string& feld) {
    // Turns a field name into an identifier byte by byte: letters and digits stay, "@" becomes
    // "a", anything else "_", and a leading digit gets "_" in front. "1.Ort@" becomes "_1_Orta".
    // The result need not be unique, as "A-B" and "A.B" both give "A_B".
    std::string n;
    for (char ch : feld) {
        const bool ok = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        n += ok ? ch : ch == '@' ? 'a' : '_';
    }
    const bool alleZiffern = !n.empty() && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (alleZiffern || (!n.empty() && n[0] >= '0' && n[0] <= '9')) n = "_" + n;
    return n;
}

// The record reference hrowID counts as a field whatever its case. A table field counts only when
// its index is above 0, and the calculated fields made so far count too, so a second column with
// the same caption shares the first one's field.
bool TzvBrowDBGridCtrl::feldExistiert(const std::string& name) const {
    if (name.empty()) return false;
    if (zv::cp1252::equalsNoCase(name, "hrowID")) return true;
    if (TSqLiteDriver* d = sqlDriver(); d && d->Felder.indexOf(name) > 0) return true;
    return table_ && table_->IsCalcField(name);
}

// Looks up the field behind a caption in FDFelder, a list of "caption:field" pairs, and returns
// the trimmed caption itself when it has no pair. With "Call:CALL;Ort:QTH" the caption " Ort " is
// found at position 9, the value starts at 9 + 3 + 2 = 14, and "QTH" is returned.
std::string TzvBrowDBGridCtrl::feldName(const std::string& caption) const {
    const std::string F = ToStrings::trim(caption);
    if (F.empty()) return F;
    std::size_t p = std::string::npos;
    // The first pair has no semicolon before it and is tested at the start of the list. For the
    // others the semicolon belongs to the search, so that "Ort" does not match the end of a longer
    // caption.
    if (FDFelder.rfind(F + ":", 0) == 0) p = F.size() + 1;
    else if (std::size_t q = FDFelder.find(";" + F + ":"); q != std::string::npos) p = q + F.size() + 2;
    if (p == std::string::npos) return F;
    const std::size_t e = FDFelder.find(';', p);
    return FDFelder.substr(p, e == std::string::npos ? std::string::npos : e - p);
}

void TzvBrowDBGridCtrl::BrowGridFDTableBeforeOpen() {
    // SetDataQueryPrim calls this between closing and opening the table. A call that arrives while
    // another is still at work only sets warbeforeopen and leaves the fields alone.
    if (inqueryopen || !table_) {
        warbeforeopen = true;
        return;
    }
    inqueryopen = true;
    try {
        if (altFDHeader != FDHeader) {
            altFDHeader = FDHeader;
            // The header's fields are made anew: those of an earlier header go.
            table_->ClearCalcFields();
            // The old calculated fields have to be gone before the loop, since feldExistiert would
            // otherwise take them for existing ones and they would never be counted or listed.
            calcFelder_.clear();
            FDAnzCalcFields = 0;
            FDCalcFields.clear();
            // Returns the field a column is bound to: an existing one as it is, otherwise a new
            // calculated field, which is entered in all four records. FDCalcFields puts a
            // semicolon before each name, so one new field "X" gives ";X".
            auto mache = [this](std::string F, int size) {
                if (feldExistiert(F)) return F;
                // Columns without a caption need distinct names: for the header "Call;;" the two
                // empty pieces become "_" and "__", as long as the table has no such fields
                // itself.
                if (F.empty()) {
                    F = "_";
                    while (feldExistiert(F)) F += "_";
                }
                table_->AddCalcField(F, size);
                calcFelder_.push_back({F, KomponentenName(F)});
                ++FDAnzCalcFields;
                FDCalcFields += ";" + F;
                return F;
            };
            const std::vector<std::string> teile = stuecke(FDHeader);
            for (std::size_t i = 0; i < teile.size(); ++i) {
                const std::string F = mache(feldName(teile[i]), 100);
                // The grid may have fewer columns than the header has pieces, because
                // SetHeaderFooterPrim2 fills the columns only when called with start.
                if (BrowGridDB && i < BrowGridDB->Columns.size()) BrowGridDB->Columns[i].FieldName = F;
            }
            // A field the host may fill and the grid never shows.
            const std::string unsichtbar = feldName("calcfieldunsichtbar");
            if (!feldExistiert(unsichtbar)) {
                table_->AddCalcField(unsichtbar, 20);
                // This field is recorded in calcFelder_ but left out of FDAnzCalcFields and
                // FDCalcFields, which cover the header's columns only.
                calcFelder_.push_back({unsichtbar, KomponentenName(unsichtbar)});
            }
        }
    } catch (const std::exception&) {
    }
    warbeforeopen = true;
    // Reached after an exception as well, since it is caught above; with the flag still set, later
    // calls would return at the top.
    inqueryopen = false;
}

// ---- Header and columns ------------------------------------------------------------------------

void TzvBrowDBGridCtrl::SetHeaderFooterPrim(const std::string& AHeader, const std::string& AFooter, bool Start,
                                            const TCol2key& col2key, const TbrFormat& brFormat,
                                            const std::string& sFelder, bool updateerzwingen,
                                            bool aktualisierebrowser) {
    // Header, formats and columns are taken over only while the list's browser has a driver in
    // use; the footer below is stored in either case.
    if (owner->PBrowser && owner->PBrowser->UsedDriver) {
        owner->brCol2Key = col2key;
        owner->brFormat = brFormat;
        owner->lwHeader = AHeader;
        if (BrowGridDB) {
            FDFelder = ohneBlanks(sFelder);
            FDHeader = owner->lwHeader;
            // Key and reference of the current row are read before SetHeaderFooterPrim2 closes the
            // table, so the rebuilt list can return to that row.
            const std::string key = table_ && table_->Active() ? table_->KeyText() : std::string();
            SetHeaderFooterPrim2(Start, ToStrings::Str2KeyStr(key), GetCurrentDatRef(), eBrowRefExakt, updateerzwingen,
                                 aktualisierebrowser);
        }
    }
    // A footer consisting of the single byte FE counts as no footer.
    owner->lwFooter = AFooter.empty() || AFooter == std::string(1, '\xFE') ? std::string() : AFooter;
}

void TzvBrowDBGridCtrl::SetHeaderFooterPrim2(bool start, const TKeyStr& NewKeyStr, std::int32_t NewRef,
                                             enumBrowRefMode RefMode, bool updateerzwingen, bool aktualisierebrowser) {
    TzvMouseDBGrid* g = BrowGridDB;
    if (!g) return;
    g->nAnpassungDefaultrowheight = true;
    bool abgeschaltet = false;
    try {
        // The columns are rebuilt only for a changed header. altFDHeader is left at the old header
        // here, because SetDataQueryPrim still needs the difference to reopen the table and make
        // the fields.
        if (FDHeader != altFDHeader && start) {
            const std::vector<std::string> teile = stuecke(FDHeader);
            if (table_) table_->DisableControls();
            // Remembers that the controls were switched off, so that the normal end and the error
            // path each switch them on again exactly when needed.
            abgeschaltet = table_ != nullptr;
            if (table_) table_->Close();
            g->Columns.clear();
            for (std::size_t i = 0; i < teile.size(); ++i) {
                TColumn c;
                // Only the title is translated. The field lookup uses the untranslated pieces of
                // FDHeader, so the language has no effect on the binding.
                c.Title = TextUebersetzen(ToStrings::trim(teile[i]));
                g->Columns.push_back(c);
            }
            // The columns must exist by now, as GridResetColwidths writes their widths. In the
            // long layout the last column takes up the spare room: with a client width of 800 and
            // a total of 700 it grows by 100.
            const int total = 5 + GridResetColwidths();
            if (owner->brLayout == ebrLayoutLang && total < g->ClientWidth() && !g->Columns.empty())
                g->Columns.back().Width += g->ClientWidth() - total;
            g->LayoutChanged();
        }
        if (aktualisierebrowser) {
            try {
                // A failed query is caught right here, so the controls still come back on and the
                // new columns stay.
                SetDataQuery(updateerzwingen, NewKeyStr, NewRef, RefMode);
            } catch (const std::exception&) {
            }
        }
        if (abgeschaltet && table_) table_->EnableControls();
    } catch (const std::exception& e) {
        if (abgeschaltet && table_) table_->EnableControls();
        ToMessages::zvFehler(e.what());
    }
    g->nAnpassungDefaultrowheight = false;
    owner->GridSetFontSettingsX("-", -1, {});
    g->Invalidate();
}

// Sets each column's width and returns their sum with the grid lines and a margin of 5. For
// "Call;Name", a character width of 8 and lines of 1, both columns get (4 + 1) * 8 = 40, and the
// sum is 5 + 41 + 41 = 87.
int TzvBrowDBGridCtrl::GridResetColwidths() {
    TzvMouseDBGrid* g = BrowGridDB;
    if (!g) return 5;
    // The list's character width, as the string grid's columns are measured.
    const int c = owner->brzBreite();
    int total = 5;
    std::string zeile = "GRC " + std::to_string(owner->BrowID) + ":";
    const std::vector<std::string> teile = stuecke(FDHeader);
    const bool lang = owner->brLayout == ebrLayoutLang;
    const std::size_t key = owner->PBrowser ? owner->PBrowser->KeyNr : 0;
    for (std::size_t k = 0; k < teile.size(); ++k) {
        // The host's callbacks count columns from 1, the stored widths and the grid from 0.
        const int i = static_cast<int>(k) + 1;
        const int normal = (static_cast<int>(teile[k].size()) + 1) * c;
        int breite = normal;
        // A host callback for widths takes precedence over the stored ones; its answer 0 means the
        // width by caption, not the stored width.
        if (owner->OnBrowColWidths && lang) {
            breite = owner->OnBrowColWidths(i);
            if (breite == 0) breite = normal;
        } else if (lang && key < owner->RegArr.Spalten.size() && k < owner->RegArr.Spalten[key].size()) {
            const int gespeichert = owner->RegArr.Spalten[key][k];
            // A stored width is used only when it is positive and narrower than the grid, tested
            // before scaling; otherwise the caption decides. With a scale of 1.25, a stored 60
            // becomes 75.
            if (gespeichert > 0 && gespeichert < g->Width())
                breite = static_cast<int>(std::nearbyint(gespeichert * owner->FScale));
        }
        // Applied last, so the host's minimum holds whichever source the width came from.
        if (lang && owner->OnBrowColMinWidths) breite = std::max(breite, owner->OnBrowColMinWidths(i));
        if (k < g->Columns.size()) g->Columns[k].Width = breite;
        total += breite + g->GridLineWidth();
        zeile += std::to_string(breite) + ";";
    }
    SchreibeProtokoll(zeile);
    return total;
}

void TzvBrowDBGridCtrl::SetAndUpdateBrowserEx(const TKeyStr& NewKeyStr, std::int32_t NewRef, enumBrowRefMode RefMode,
                                              bool updateerzwingen) {
    owner->internselect_LoescheAlleMarker();
    // Columns and fonts are set in any case; only the query is left out while
    // StartOhneAktualisierung is set.
    SetHeaderFooterPrim2(true, NewKeyStr, NewRef, RefMode, updateerzwingen, !owner->StartOhneAktualisierung);
}

// Only stores the condition. It takes effect with the next SetDataQuery, where it changes the
// condition text and so makes SetDataQueryPrim reopen the table.
void TzvBrowDBGridCtrl::SetFDFilter(const SQLZusatz& Filter, bool NoCase) {
    FDFilter = Filter;
    FilterNoCase = NoCase;
}

// ---- Query and positioning -----------------------------------------------------------------------

void TzvBrowDBGridCtrl::monitor(const std::string& text) const {
    SQLMonitorZeile("  -  ***************** " + text + "  -  " + (table_ ? table_->TableName() : std::string()));
}

// Runs one step between an "in" and an "out" line in both the SQL monitor and the protocol. A step
// that throws leaves only its "in" line, which shows where it ended.
void TzvBrowDBGridCtrl::schritt(const std::string& in, const std::string& out, const std::function<void()>& tu) {
    const std::string name = table_ ? table_->TableName() : std::string();
    monitor(in);
    SchreibeProtokoll(in + " " + name);
    tu();
    monitor(out);
    SchreibeProtokoll(out + " " + name);
}

bool TzvBrowDBGridCtrl::hatFelder() const { return table_ && table_->Active() && !table_->Fields.empty(); }

void TzvBrowDBGridCtrl::SetDataQuery(bool updateerzwingen, const TKeyStr& NewKeyStr, std::int32_t NewRef,
                                     enumBrowRefMode RefMode) {
    if (Datenzugriff_gesperrt || !table_) return;
    // naechsterRefMode is a wish for a single query: it replaces the caller's mode once and falls
    // back to eBrowRefExakt, which here means that no wish is set.
    if (naechsterRefMode != eBrowRefExakt) {
        RefMode = naechsterRefMode;
        naechsterRefMode = eBrowRefExakt;
    }
    table_->DisableControls();
    // The destructor switches the controls on again on every way out, exceptions included. Being
    // declared before the query runs, it acts only after the positioning is done.
    struct Ende {
        TzvBrowDBGridCtrl* d;
        ~Ende() {
            if (d->table_) d->table_->EnableControls();
            d->owner->GridSetFontSettingsX("-", -1, {});
        }
    } ende{this};
    TSqLiteDriver* d = sqlDriver();
    const int k = owner->PBrowser ? owner->PBrowser->KeyNr : 0;
    const std::string low = owner->PBrowser ? ToStrings::KeyStr2Str(owner->PBrowser->LowKey_) : std::string();
    const std::string high = owner->PBrowser ? ToStrings::KeyStr2Str(owner->PBrowser->HighKey_) : std::string();
    // The order names the key's index; the range and the extra condition reach the live
    // table as values (the texts here only describe them and tell a change).
    const std::string sorder = d ? d->AufbauOrder(k, "", false, false) : std::string();
    std::string swhere;
    if (!low.empty() || !high.empty()) swhere = "key " + std::to_string(k) + " [" + low + " .. " + high + "]";
    if (!FDFilter.empty()) {
        std::string f = FDFilter.text() + FDFilter.fehler();
        // The bound values have to be part of the text: the same condition with the value 5 and
        // then 7 would otherwise look unchanged, and the table would not be reopened.
        for (const auto& [name, wert] : FDFilter.werte())
            f += " " + name + "=" + (wert.type == zv::sqlite::Value::Type::Integer ? std::to_string(wert.i) : wert.s);
        swhere = swhere.empty() ? f : "(" + swhere + ") and (" + f + ")";
    }
    // The table needs its key, range and condition before SetDataQueryPrim opens it.
    table_->SetQuery(k, low, high, FDFilter);
    // The arguments are kept so that EnableControls_ can run the same query again later.
    lastdataquery_sorder = sorder;
    lastdataquery_swhere = swhere;
    lastdataquery_fdheader = FDHeader;
    lastdataquery_RefMode = RefMode;
    lastdataquery_NewKeyStr = NewKeyStr;
    lastdataquery_NewRef = NewRef;
    SetDataQueryPrim(sorder, swhere, FDHeader, updateerzwingen, NewKeyStr, NewRef, RefMode);
}

// Works in three stages: it compares the current row with the wanted one, reopens or refreshes the
// table as needed, and then positions. A reference of 1 or more goes before a key, and a key
// before the plain first or last row.
void TzvBrowDBGridCtrl::SetDataQueryPrim(const std::string& sorder, const std::string& swhere,
                                         const std::string& fdheader, bool updateerzwingen, const TKeyStr& NewKeyStr,
                                         std::int32_t NewRef, enumBrowRefMode RefMode) {
    if (!table_) return;
    TLiveTable& t = *table_;
    const std::string neuerKey = ToStrings::KeyStr2Str(NewKeyStr);
    // The marker "---" means that the current key has not been read yet.
    std::string keyText = "---";
    sperrecalcfields = false;
    if (NewRef >= 1 && hatFelder()) {
        const std::int64_t akt = t.CurrentRef();
        if (akt != NewRef) {
            SchreibeProtokoll("dataquery 1 " + std::to_string(NewRef) + "<>" + std::to_string(akt));
            // Until the refresh below, this flag also records that the current row is not the
            // wanted one; the line that sets opened after the refresh relies on it.
            sperrecalcfields = true;
        }
    } else if (!neuerKey.empty() && hatFelder()) {
        if (RefMode == eBrowRefErste || RefMode == eBrowRefLetzte) {
            SchreibeProtokoll("dataquery 3 ");
            sperrecalcfields = true;
        } else {
            keyText = t.KeyText();
            if (neuerKey != keyText) {
                SchreibeProtokoll("dataquery 2 " + neuerKey + "<>" + keyText);
                sperrecalcfields = true;
            }
        }
    } else if (hatFelder()) {
        SchreibeProtokoll("dataquery 4 ");
        sperrecalcfields = true;
    }

    // The earlier state is kept and put back by Ende, so a caller that had already blocked the
    // scroll handling finds it still blocked.
    const bool alteSperre = sperreafterscroll;
    sperreafterscroll = true;
    bool reopened = false, opened = false;
    struct Ende {
        TzvBrowDBGridCtrl* d;
        bool alt;
        ~Ende() {
            d->sperrecalcfields = false;
            d->sperreafterscroll = alt;
        }
    } ende{this, alteSperre};

    // Only a changed order, range, condition or header, or a closed table, costs a reopening;
    // otherwise the open table is kept and at most refreshed.
    if (sorder + swhere != altsqltext || altFDHeader != fdheader || !t.Active()) {
        t.Close();
        SchreibeProtokoll("dataquery 5 ");
        sperrecalcfields = true;
        reopened = true;
        altsqltext = sorder + swhere;
        const std::string text = t.TableName() + ":" + sorder + " Fi:" + swhere;
        monitor("dataquery open " + text);
        SchreibeProtokoll("dataquery open " + text);
        warbeforeopen = false;
        // Calculated fields are made while the table is closed, so that they are there when it
        // opens.
        if (altFDHeader != fdheader) BrowGridFDTableBeforeOpen();
        // Opening shall not change the first column's width, so it is noted here and put back
        // afterwards.
        const int breite0 = BrowGridDB && !BrowGridDB->Columns.empty() ? BrowGridDB->Columns[0].Width : 0;
        if (!t.Open()) return; // the user was told: table name and message
        if (BrowGridDB && !BrowGridDB->Columns.empty()) BrowGridDB->Columns[0].Width = breite0;
        if (BrowGridDB) BrowGridDB->LayoutChanged();
        opened = true;
        warbeforeopen = false;
        FilterCount = t.RecordCount();
    }
    altFDHeader = fdheader;
    if (!opened && updateerzwingen) {
        // A list sent to its first or last row leaves the record it stood on: that one
        // gone (the row just deleted) is no news.
        refresh_Position(!(NewRef < 1 && (RefMode == eBrowRefErste || RefMode == eBrowRefLetzte)));
        // After a refresh, opened is true only if the list already stood on the wanted row. Wanted
        // 7 and standing on 7, the positioning below is skipped; standing on 3, opened stays false
        // and record 7 is located.
        opened = !sperrecalcfields;
        SchreibeProtokoll("dataquery 6 ");
    }
    SchreibeProtokoll("dataquery 7 ");
    sperrecalcfields = false;
    bool positioned = false;

    if (NewRef >= 1 && hatFelder()) {
        const std::int64_t akt = t.CurrentRef();
        // Even on the right record the list moves when nothing was opened or refreshed, or after a
        // reopening that asks for the first row or holds a single record.
        if (akt != NewRef || !opened || (reopened && RefMode == eBrowRefErste) || (reopened && t.RecordCount() == 1)) {
            switch (RefMode) {
            case eBrowRefErste:
                schritt("dataquery first1 in", "dataquery first1 out", [&] { t.First(); });
                positioned = true;
                break;
            case eBrowRefLetzte:
                schritt("dataquery last1 in", "dataquery last1 out", [&] { t.Last(); });
                positioned = true;
                break;
            default:
                schritt("dataquery locate1 in", "dataquery locate1 out", [&] { t.Locate(NewRef); });
                positioned = true;
                // The record is not in the current range or condition, or is gone. Setting
                // reopened and clearing positioned leads to the refresh at the end.
                if (t.CurrentRef() != NewRef) {
                    reopened = true;
                    positioned = false;
                }
                break;
            }
        }
    } else if (!neuerKey.empty() && hatFelder()) {
        if (RefMode == eBrowRefErste) {
            schritt("dataquery first2 in", "dataquery first2 out", [&] { t.First(); });
            positioned = true;
        } else if (RefMode == eBrowRefLetzte) {
            schritt("dataquery last2 in", "dataquery last2 out", [&] { t.Last(); });
            positioned = true;
        } else {
            // For a table that was closed on entry, the key can be read only now.
            if (keyText == "---") keyText = t.KeyText();
            if (neuerKey != keyText) {
                schritt("dataquery findnearest2 in", "dataquery findnearest2 out",
                        [&] { t.FindNearest(zv::store::keyTeile(neuerKey)); });
                positioned = true;
            }
        }
    } else if (hatFelder()) {
        // With neither reference nor key, the exact mode has nothing to look for and goes to the
        // first row like eBrowRefErste; other modes go to the last.
        if (RefMode == eBrowRefExakt || RefMode == eBrowRefErste)
            schritt("dataquery first3 in", "dataquery first3 out", [&] { t.First(); });
        else schritt("dataquery last3 in", "dataquery last3 out", [&] { t.Last(); });
        positioned = true;
    }
    if (reopened && !positioned) refresh_Position();
}

void TzvBrowDBGridCtrl::EnableControls_() {
    if (!BrowGridDB || !BrowGridDB->DataSource() || !table_) return;
    // DisableControls_ is passed as the forced update, so a call after the controls were off
    // refreshes the rows; the flag is cleared only once the query has used it.
    SetDataQueryPrim(lastdataquery_sorder, lastdataquery_swhere, lastdataquery_fdheader, DisableControls_,
                     lastdataquery_NewKeyStr, lastdataquery_NewRef, lastdataquery_RefMode);
    DisableControls_ = false;
    table_->EnableControls();
}

// Reads the rows again and tries to keep both the record and its place on the screen: bookmark,
// refresh, return to the bookmark, then a move away and back. The scroll handling is blocked
// meanwhile, as these moves are not the user's.
void TzvBrowDBGridCtrl::refresh_Position(bool fehlendMelden) {
    if (!table_ || !table_->Active()) return;
    TLiveTable& t = *table_;
    const bool alt = sperreafterscroll;
    sperreafterscroll = true;
    monitor("dataquery refresh in");
    // With fewer than two records there is no position to restore.
    if (t.RecordCount() < 2) {
        t.Refresh(fehlendMelden);
        FilterCount = t.RecordCount();
        monitor("dataquery refresh out (nur refresh)");
        sperreafterscroll = alt;
        return;
    }
    TzvMouseDBGrid* g = BrowGridDB;
    const int r = g ? g->Row() : 0;
    const int last = g ? g->RowCount() - 1 : 0;
    const std::int64_t b1 = t.BookmarkRef();
    t.Refresh(fehlendMelden);
    FilterCount = t.RecordCount();
    if (b1 > 0 && t.CurrentRef() != b1 && t.BookmarkRefValid(b1)) t.GotoBookmarkRef(b1);
    // The excursion makes the grid show the record on the same screen row again.
    if (r < last / 2) {
        // With 21 grid rows last is 20. From row 5 the cursor goes 15 down and 15 back up; from
        // row 15 under a title row it goes 14 up and 14 back down, as the title occupies row 0.
        t.MoveBy(last - r);
        t.MoveBy(r - last);
    } else {
        const int r2 = g && g->TitleOffset() > 0 ? r - 1 : r;
        t.MoveBy(-r2);
        t.MoveBy(r2);
    }
    const std::int64_t b2 = t.BookmarkRef();
    // Should the moves have ended on another record, for instance because the data stopped short,
    // the bookmark has the last word.
    if (b1 > 0 && b2 > 0 && b1 != b2 && t.BookmarkRefValid(b1)) t.GotoBookmarkRef(b1);
    monitor("dataquery refresh out (mit bookmark)");
    sperreafterscroll = alt;
}

void TzvBrowDBGridCtrl::refresh_Position2() {
    // The simpler refresh: it returns to the record if that still exists, but does not restore its
    // screen row. The controls are off meanwhile, so the grid does not follow the steps in
    // between.
    if (!table_ || !table_->Active()) return;
    TLiveTable& t = *table_;
    monitor("dataquery refresh2 in");
    if (t.RecordCount() > 0) {
        const std::int64_t b = t.BookmarkRef();
        t.DisableControls();
        // The current record was deleted by this program: that is no error.
        t.Refresh(false);
        if (b > 0 && t.CurrentRef() != b && t.BookmarkRefValid(b)) t.GotoBookmarkRef(b);
        t.EnableControls();
        monitor("dataquery refresh2 out (mit bookmark)");
    } else {
        t.Refresh();
        monitor("dataquery refresh2 out (nur refresh)");
    }
    FilterCount = t.RecordCount();
}

// ---- The current row ---------------------------------------------------------------------------

std::int32_t TzvBrowDBGridCtrl::GetCurrentDatRef() {
    // Answers 0 without an open table or its hrowID field. SetHeaderFooterPrim passes this on as
    // the wanted reference, where 0 means to position by key instead.
    if (!table_ || !table_->Active() || table_->FieldIndex("hrowID") < 0) return 0;
    return static_cast<std::int32_t>(table_->CurrentRef());
}

int TzvBrowDBGridCtrl::GetCurrentRec() {
    // The answer is an error code, not a truth value: 0 when there is a current record, 1 when
    // there is none.
    if (!table_ || !table_->Active() || table_->FieldIndex("hrowID") < 0) return 1;
    return table_->CurrentRef() > 0 ? 0 : 1;
}

std::string TzvBrowDBGridCtrl::GetFeldWert(const std::string& Feldname) {
    // An unknown field and a missing table both give an empty text, which a caller cannot tell
    // from an empty value.
    if (!table_ || table_->FieldIndex(Feldname) < 0) return {};
    return table_->Wert(Feldname);
}

bool TzvBrowDBGridCtrl::GetEditorModus() const { return false; }
