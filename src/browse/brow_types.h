// The small types the browse list and its grid drivers share.
#pragma once

#include "browse/kbrowser.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/grids.h"

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

// The grid in use; the list view is never chosen.
enum enumBrowGridTyp { eGridString_, eGridDB_, eGridListView_ };
// The look of the browse window given to InitBrowser.
enum enumLayoutBrow { eBrowListe, eBrowListeInfo, eBrowKlassisch };
// Row layouts: "Details", "Liste", two-line, "Miniaturansicht".
enum enumbrLayoutInhalt { ebrLayoutLang, ebrLayoutKurz, ebrLayoutZweizeilig, ebrLayoutIcons };
// The layouts a list offers in its view selector.
using enumsetbrLayoutInhalt = std::set<enumbrLayoutInhalt>;
// How the list is repositioned on a record reference.
enum enumBrowRefMode { eBrowRefExakt, eBrowRefErste, eBrowRefLetzte, eBrowRefNaechste };
// How rows are marked: not at all, by the built-in marking, by the host.
enum enumInternSelectType { eInternSelectNone, eInternSelectIntern, eInternSelectdbSelect };

// Key number per column (0: no sort key) and format code per column.
using TCol2key = std::array<std::uint8_t, 50>;
using TbrFormat = std::array<std::uint8_t, 50>;

struct TbrRowCol {
    std::uint16_t Row = 0;
    std::uint16_t Col = 0;
    bool operator==(const TbrRowCol&) const = default;
};

// The view state of a list: key and view chosen, width of the short layout, column
// widths per key.
struct TRegArr {
    std::uint8_t aktKey = 0;
    std::uint8_t aktAnsicht = 0;
    std::int32_t KurzBreite = 0;
    std::array<std::array<std::int32_t, 51>, 60> Spalten{};
};

// Scroll-bar steps as the desktop reports them (the layer's codes).
using TScrollCode = zv::vcl::TScrollCode;

// Event types of the list: all optional; an event is assigned when it holds a target.
using TBuildRowFunc = std::function<void(RowRec& RR)>;
using TBrowSimpleProc = std::function<void()>;
using TBrowSimpleOProc = std::function<void(zv::vcl::TComponent* sender)>;
using TBrowSimpleFunc = std::function<bool()>;
using TBrowGetCaptionStrFunc = std::function<std::string()>;
using TBrowGetKeyStrFunc = std::function<TKeyStr()>;
using TBrowGetKeyFunc = std::function<int(int i, TKeyStr& LKey, TKeyStr& HKey)>;
using TBrowIntProc = std::function<void(int i)>;
using TBrowIntFunc = std::function<int(int i)>;
using TBrowStringFunc = std::function<bool(const std::string& s)>;
using TBrowSetEditEvent =
    std::function<void(zv::vcl::TComponent* sender, int ACol, int ARow, const std::string& Value)>;
using TBrowGetEditEvent = TBrowSetEditEvent;
using TBrowSelectCell =
    std::function<bool(zv::vcl::TComponent* sender, int ACol, int ARow, const std::string& Header)>;
using TBrowPerformFilterFunc = std::function<bool(RowRec& RR, bool& UseIt)>;
using TBrowDrawCellProc = std::function<void(zv::vcl::TComponent* sender, int Col, int Row,
                                             const zv::vcl::TRect& Rect, const zv::vcl::TGridDrawState& State)>;
