// Fixture of the browse-list tests over a SQLite table: a table of n rows (call
// "N" + six digits, number i, band), the table object a host binds, and a window with
// the list filling it; rows read call;number;band, the header sorts by number.
#pragma once

#include "browse/zvbrow.h"

#include "base/strings.h"
#include "kit/base_window.h"
#include "table_fixture.h"

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace listentest {

using namespace browsetest;

struct ListenFixture : StoreTest {
    TestTabelle t;
    std::unique_ptr<TestDb> db;
    std::unique_ptr<TzvForm> form;
    TzvBrow* liste = nullptr;
    std::vector<std::string> sortierungen{"Nummer", "Call"};

    void TearDown() override {
        form.reset();
        StoreTest::TearDown();
    }
    void oeffne() {
        ASSERT_EQ(t.open(datei()), 0);
        db = std::make_unique<TestDb>(t.local);
    }
    // Rows 1..n with call "N" + number in six digits.
    void fuelle(int n) {
        oeffne();
        ASSERT_NO_FATAL_FAILURE(fuelleNummern(t, n));
    }
    // Rows with the given calls, numbered from 1.
    void fuelleCalls(const std::vector<std::string>& calls) {
        oeffne();
        for (std::size_t i = 0; i < calls.size(); ++i) ASSERT_TRUE(t.add(calls[i], static_cast<int>(i + 1), 'A'));
    }
    // The window; the host offers the sort orders of `sortierungen` (0 number, 1 call).
    void fenster(int breite = 500, int hoehe = 400) {
        form = zv::vcl::CreateForm<TzvForm>(nullptr);
        form->SetBounds(0, 0, breite, hoehe);
        liste = nummernListe(form.get(), t, "Call;Nummer;Band", "Call Nummer Band");
        // Column 0 sorts by call as well.
        liste->OnSetHeaderFooter = [this] {
            TCol2key k{};
            k[0] = kCallNummer;
            k[1] = kNummer;
            liste->SetHeaderFooter("Call;Nummer;Band", "", k, TbrFormat{}, "Call Nummer Band");
        };
        liste->OnInitSortList = [this] {
            liste->Sortlistitemsclear();
            for (const auto& s : sortierungen) liste->SortlistItemsadd(s);
        };
        liste->OnSortList2Key = [](int i, TKeyStr&, TKeyStr&) {
            return i == 0 ? kNummer : i == 1 ? kCallNummer : 0;
        };
    }
    void binde(std::uint16_t key = kNummer) {
        ASSERT_TRUE(liste->InitBrowser(7, db.get(), key, nullptr, false, TKeyStr{}, TKeyStr{}, form.get(),
                                       eBrowListe, false));
    }
    void zeige() {
        form->Show();
        QApplication::setActiveWindow(form->Widget());
        grid()->SetFocus();
        QApplication::processEvents();
    }
    TzvMouseGrid* grid() const { return liste->BrowStringGridCtrl->BrowGridIsam; }
    TKBrowser* pb() const { return liste->PBrowser.get(); }
    std::uint16_t seite() const { return liste->BrowStringGridCtrl->_lwFullPage; }
    // Number and call shown in a page row.
    int nummerIn(int row) const { return std::atoi(grid()->Cells(1, row).c_str()); }
    std::string callIn(int row) const { return grid()->Cells(0, row); }
    int aktuelleNummer() const {
        const RowRec& r = pb()->BSA[pb()->CurDSRow()];
        return std::atoi(r.Row.substr(r.Row.find(';') + 1).c_str());
    }
    std::string aktuellerCall() const {
        const RowRec& r = pb()->BSA[pb()->CurDSRow()];
        return r.Row.substr(0, r.Row.find(';'));
    }
    // The numbers of the page's rows.
    std::vector<int> nummern() const {
        std::vector<int> r;
        for (int i = 1; i <= pb()->LastDSRow(); ++i) {
            const std::string& z = pb()->BSA[i].Row;
            r.push_back(std::atoi(z.substr(z.find(';') + 1).c_str()));
        }
        return r;
    }
};

} // namespace listentest
