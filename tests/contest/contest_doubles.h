// Doubles of the header and QSO table objects: a header table that keeps one stored
// header and can be told to fail its positioning or its write, and a QSO table holding a
// small log in memory. Helpers to make QSOs and to set the own locator of the settings.
#pragma once

#include "contest/contestaccess.h"
#include "store/setups.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace contesttest {

class KopfTabelle : public TContestKopfZugriff {
public:
    TContestKopf gespeichert{}; // the stored header
    TContestKopf edit{};        // the object's edit record
    bool findetNicht = false;   // FindByRef fails
    bool schreibtNicht = false; // ChangeKopf fails
    int positioniert = 0, geschrieben = 0;

    TContestKopf getRecKopf() const override { return edit; }
    void setRecKopf(const TContestKopf& k) override { edit = k; }
    bool FindByRef(std::int32_t ref) override {
        ++positioniert;
        if (findetNicht || ref != gespeichert.Nummer) return false;
        edit = gespeichert;
        return true;
    }
    bool ChangeKopf() override {
        if (schreibtNicht) return false;
        ++geschrieben;
        gespeichert = edit;
        return true;
    }
};

class QSOTabelle : public TContestQSOZugriff {
public:
    std::vector<TContLog> log; // the stored QSOs
    TContLog aktuell{};        // the edit record
    std::int32_t logNummer = 7;

    TContLog getRecQSO() const override { return aktuell; }
    std::int32_t GetLogNummer() const override { return logNummer; }
    // The first QSO in the order of the DOK key: by DOK, then by number.
    bool FindeErstenDOK(const std::string& dok, std::int32_t& nummer) override {
        const TContLog* erster = nullptr;
        for (const TContLog& q : log) {
            std::string d(q.DOK1.view());
            d += q.DOK2.view();
            if (d == dok && (erster == nullptr || q.Nummer < erster->Nummer)) erster = &q;
        }
        if (erster == nullptr) return false;
        nummer = erster->Nummer;
        return true;
    }
};

inline TContLog qso(std::string_view call, std::int32_t km = 0) {
    TContLog q{};
    q.CALL = call;
    q.km = km;
    return q;
}

// Sets a text field of the settings, whichever fixed-capacity form it has.
template <class F>
void setzeText(F& f, std::string_view s) {
    if constexpr (requires { f.assign(s); })
        f.assign(s);
    else
        f.set(s);
}

inline void setzeEigLoc(std::string_view loc) { setzeText(Setups().getEigDaten()->EigLoc, loc); }

} // namespace contesttest
