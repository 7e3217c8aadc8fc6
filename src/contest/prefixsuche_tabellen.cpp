#include "contest/prefixsuche_tabellen.h"

#include "contest/pointslookup.h"
#include "reference/prefixtable.h"

#include <memory>

namespace {

// A lookup over the caller's tables. Where the caller passed no main list, one is opened
// for the lookup's lifetime and freed with it.
class TTabellenPrefixSuche : public TPrefixSuche {
public:
    TTabellenPrefixSuche(TdbPrefix* haupt, TdbPrefix* eig, TdbPrefix* spezial) : eig_(eig), spezial_(spezial) {
        if (haupt == nullptr) {
            eigene_ = std::make_unique<TdbPrefix>(ePrefix, eTreiberSQLite);
            haupt = eigene_.get();
        }
        haupt_ = haupt;
    }

    bool FindePrefix(const std::string& call, int datum, TPrefix& ergebnis) override {
        bool menue = false;
        // Only "found and valid on the date" (0) counts; on any other answer the table
        // object holds an empty record, which the rules never read.
        if (haupt_->FindePrefix(call, datum, nullptr, menue, eig_, spezial_, true) != 0) return false;
        ergebnis = haupt_->GetRecPrefix();
        return true;
    }

private:
    std::unique_ptr<TdbPrefix> eigene_;
    TdbPrefix* haupt_ = nullptr;
    TdbPrefix* eig_;
    TdbPrefix* spezial_;
};

} // namespace

void InstalliereTabellenPrefixSuche() {
    SetzePrefixSucheOeffner([](TdbPrefix* haupt, TdbPrefix* eig, TdbPrefix* spezial) -> std::unique_ptr<TPrefixSuche> {
        return std::make_unique<TTabellenPrefixSuche>(haupt, eig, spezial);
    });
}
