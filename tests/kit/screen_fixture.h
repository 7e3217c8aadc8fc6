// A screen of a chosen height for window tests, with the one drawing lock of the real
// screen, installed for the life of the object.
#pragma once

#include "platform/screen.h"

namespace kittest {

class TestScreen : public zv::screen::Screen {
public:
    explicit TestScreen(int height, int width = 1920) : height_(height), width_(width) { zv::screen::install(this); }
    ~TestScreen() override { zv::screen::install(nullptr); }
    zv::screen::Rect virtualDesktop() const override { return {0, 0, width_, height_}; }
    zv::screen::Rect primary() const override { return {0, 0, width_, height_}; }
    int logicalDpi() const override { return 96; }
    bool fontExists(std::string_view) const override { return true; }
    zv::screen::Point cursorPos() const override { return {}; }
    void setCursorPos(zv::screen::Point) override {}
    bool lockWindowUpdate(zv::screen::Control* c) override {
        if (c && locked) return false;
        locked = c;
        return true;
    }
    void forget(zv::screen::Control* c) override {
        if (locked == c) locked = nullptr;
    }
    zv::screen::Control* locked = nullptr;

private:
    int height_;
    int width_;
};

} // namespace kittest
