// The up/down arrows and the month calendar.
#pragma once

#include "platform/vcl/controls.h"

#include <functional>

namespace zv::vcl {

enum class TUDBtnType { btNext, btPrev };

// Two small arrow buttons on top of each other; a click raises OnClick with btNext
// (upper) or btPrev (lower) and moves Position within Min..Max.
class TUpDown : public TWinControl {
public:
    explicit TUpDown(TComponent* owner);
    int Min = 0, Max = 100;
    int Position = 0;
    std::function<void(TComponent* sender, TUDBtnType button)> OnClick;
    // What a click on an arrow does.
    void Click(TUDBtnType button);
    bool TabStop() const override { return false; }
};

struct TKalenderDatum {
    int Jahr = 2000, Monat = 1, Tag = 1;
    bool operator==(const TKalenderDatum&) const = default;
};

// A month calendar. With AutoSize it takes the size it needs. A double click (or Enter)
// on a day raises OnDblClick.
class TMonthCalendar : public TWinControl {
public:
    explicit TMonthCalendar(TComponent* owner);
    TKalenderDatum Date() const;
    void SetDate(const TKalenderDatum& d);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    // Background colour of the month area.
    void SetMonthBackColor(TColor c);
    bool CircleToday = true;

private:
    bool autoSize_ = false;
};

} // namespace zv::vcl
