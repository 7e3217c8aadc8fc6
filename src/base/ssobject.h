// Base of the service objects (files, folders, screen, protocol, download, web,
// printing): a protocol hook, a wait that keeps events running and a broadcast of a
// numbered message to every open window.
#pragma once

#include <cstdint>
#include <string>

class Tssobject {
public:
    Tssobject() = default;
    virtual ~Tssobject() = default;

    // Protocol hook; writes nothing here. Services that keep a protocol override it.
    virtual void ssProt(const std::string& s, bool erzwingen);

    // Waits the given time while events go on being handled (sleeps without a Qt
    // application object); ends early when the application quits.
    static void waitms(int milliseconds);

    // Hands message number meldung with wp and lp to every open window (the listeners of
    // zv::broadcast, in the order they subscribed). A non-empty s travels with the
    // message as its text; lp is passed as given. Without listeners nothing happens.
    static void ssMeldunganAlle(std::uint32_t meldung, std::intptr_t wp, std::intptr_t lp, const std::string& s);

    std::uint8_t commerror = 0;

protected:
    bool sstest = false;
};
