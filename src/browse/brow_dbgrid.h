// TzvBrowDBGridCtrl: the slot of the browse list's DB-grid driver. Until the database
// grid is built it has no grid: every move does nothing and every question answers 0,
// false or an empty key, so a list bound to a SQLite table in the "Details" layout shows
// an empty grid area.
#pragma once

#include "browse/brow_types.h"

#include <cstdint>
#include <string>

class TzvBrow;

class TzvBrowDBGridCtrl {
public:
    explicit TzvBrowDBGridCtrl(TzvBrow* owner) : owner(owner) {}
    virtual ~TzvBrowDBGridCtrl() = default;

    virtual void InitBrow() {}
    virtual void InitDataSource(bool /*reinitfields*/) {}
    virtual void Reinit() {}
    virtual void FirstPage() {}
    virtual void LastPage() {}
    virtual void PageDown() {}
    virtual void PageUp() {}
    virtual void Linedown() {}
    virtual void LineUp() {}
    virtual void SetAndUpdateBrowserEx(const TKeyStr& /*NewKeyStr*/, std::int32_t /*NewRef*/,
                                       enumBrowRefMode /*RefMode*/, bool /*updateerzwingen*/) {}
    virtual int GetCurrentRec() { return 5; }
    virtual std::int32_t GetCurrentDatRef() { return 0; }
    virtual void SetHeaderFooterPrim(const std::string& /*AHeader*/, const std::string& /*AFooter*/, bool /*Start*/,
                                     const TCol2key& /*col2key*/, const TbrFormat& /*brFormat*/,
                                     const std::string& /*sFelder*/, bool /*updateerzwingen*/,
                                     bool /*aktualisierebrowser*/) {}
    virtual bool iProcessPostCommand(zv::vcl::TShiftState /*BS*/, std::uint16_t /*BK*/, bool /*Status*/) {
        return false;
    }
    virtual void OnScroll(zv::vcl::TComponent* /*Sender*/, TScrollCode /*ScrollCode*/, int& /*ScrollPos*/) {}
    virtual void BrowGridMouseMove(zv::vcl::TComponent*, zv::vcl::TShiftState, int, int) {}
    virtual void BrowGridMouseDown(zv::vcl::TComponent*, zv::vcl::TMouseButton, zv::vcl::TShiftState, int, int) {}

    TzvBrow* owner;
};
