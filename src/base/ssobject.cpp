/*
 * Supplies the base behaviour of the service objects: a silent protocol hook, and thin forwards
 * for waiting and broadcasting.
 */
#include "base/ssobject.h"

#include "base/broadcast.h"
#include "platform/eventwait.h"

void Tssobject::ssProt(const std::string&, bool) {}

void Tssobject::waitms(int milliseconds) { zv::eventwait::waitMs(milliseconds); }

void Tssobject::ssMeldunganAlle(std::uint32_t meldung, std::intptr_t wp, std::intptr_t lp, const std::string& s) {
    zv::broadcast::post({meldung, wp, lp, s});
}
