// The browse list over a table of the ISAM driver (the scripted driver): it always pages
// in the string grid, and the vertical bar's minimum can be placed at a key.
#include "browse/zvbrow.h"

#include "base/strings.h"
#include "kit/base_window.h"
#include "scripted_isam.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

using namespace browsetest;
using namespace zv::vcl;

namespace {

TEST(IsamListe, PagesInTheStringGridAndPlacesTheBarAtAKey) {
    std::vector<std::string> keys;
    for (int i = 0; i < 30; ++i) keys.push_back("K" + std::to_string(100 + i));
    ScriptedIsam drv(keys);
    IsamHandle h(drv);
    // The first key >= "K115" is entry 15 of 0..29: 15 * 30 / 29 = 15 on the scale of 30.
    pruefeIsamListe(&h.handle, 15);
}

} // namespace
