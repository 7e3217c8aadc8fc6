// The browse list's sort change, view change and quick search. The quick-search text
// reaches a SQLite table only as a bound value of a key seek (first key not below the
// text), never as a pattern; in filter mode it narrows the key range to exactly the keys
// that begin with it (a numeric key: to that number).
#include "browse/zvbrow.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "kit/base_window.h"
#include "store/treiber.h"

#include <algorithm>

using namespace zv::vcl;

namespace {

// The table name the special re-sort is keyed on.
std::string tabellenName(TdbTreiber* h) { return h ? h->trTabellenName() : std::string(); }

bool istMenuePunkt(TPopupMenu* m, TComponent* c) {
    if (!m || !c) return false;
    for (int k = 0; k < m->Items()->Count(); ++k)
        if (m->Items()->Items(k) == c) return true;
    return false;
}

std::string ohneBlanks(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != ' ') r.push_back(c);
    return ToStrings::AnsiUpperCase(r);
}

} // namespace

// ---- Sort change -----------------------------------------------------------------------------------

void TzvBrow::SortListChange(TComponent* Sender) { SortListChangePrim(Sender, true, true, true, 0); }

void TzvBrow::SortListChangePrim(TComponent* sender, bool updatebrowser, bool resetkeys, bool aktualisierebrowser,
                                 std::uint8_t) {
    if (!PBrowser) return;
    if (istMenuePunkt(SortlistMenu, sender)) {
        auto* it = static_cast<TMenuItem*>(sender);
        for (int k = 0; k < SortlistMenu->Items()->Count(); ++k) SortlistMenu->Items()->Items(k)->Checked = false;
        it->Checked = true;
        if (SortListNeu) {
            SortListNeu->SetCaption(it->Caption());
            SortListNeu->SetzvautoWidth(S(16));
            SortListNeu->Invalidate();
        }
    }
    if (dynamic_cast<TMenuItem*>(sender)) sortlistitemindexmanuell = SortlistItemIndex();

    TKeyStr Low{}, High{};
    const int idx = SortlistItemIndex();
    TdbTreiber* h = PBrowser->UsedDriver;
    auto ende = [this] {
        Suchfelddontchange = true;
        SuchFeld->SetText("");
        Suchfelddontchange = false;
        SetEditorModus(false);
    };
    if (!updatebrowser) {
        const int k = SortList2Key(idx, Low, High);
        if (k > 0) SetKeyNr(static_cast<std::uint16_t>(k));
        ende();
        return;
    }
    const int k = SortList2Key(idx, Low, High);
    if (!resetkeys) {
        Low = PBrowser->LowKey_;
        High = PBrowser->HighKey_;
    }
    if (k == 0) return;
    const bool voci = k == 9 && tabellenName(h) == "VOCI";
    // The current record's key text in the new order, to stand on it afterwards.
    auto aktuellerKey = [this, h, k]() {
        if (h && h->trUsedRecs() > 0) GetCurrentRec();
        return h ? h->trBuildkeywithnumber(static_cast<std::uint8_t>(k)) : std::string();
    };
    if (getBrowGridTyp() == eGridDB_) {
        const bool reihenfolge = k != PBrowser->KeyNr || voci;
        const bool bereich = ToStrings::KeyStr2Str(Low) != ToStrings::KeyStr2Str(PBrowser->LowKey_) ||
                             ToStrings::KeyStr2Str(High) != ToStrings::KeyStr2Str(PBrowser->HighKey_);
        SetKeyNr(static_cast<std::uint16_t>(k));
        SetLowHighKey(Low, High);
        if (reihenfolge) {
            Wechsle_Sortierung(aktualisierebrowser);
        } else if (aktualisierebrowser && bereich) {
            const std::string key = aktuellerKey();
            SetAndUpdateBrowserEx(key, GetCurrentDatRef(), eBrowRefExakt, true);
        }
        AnpassungPanels();
    } else {
        if (k == PBrowser->KeyNr && !voci) return;
        const std::int32_t ref = GetCurrentDatRef();
        const std::string key = aktuellerKey();
        SetKeyNr(static_cast<std::uint16_t>(k));
        SetLowHighKey(Low, High);
        SetAndUpdateBrowserEx(key, ref, eBrowRefExakt, true);
        if (h && h->trUsedRecs() > 0) GetCurrentRec();
        Wechsle_Sortierung(true);
        BrowStringGridCtrl->LeftHome();
    }
    ende();
}

void TzvBrow::ResetBrow(std::uint8_t sortlistindex, std::uint8_t KeyNr, const std::string& Lkey,
                        const std::string& HKey, bool aktualisierebrowser, bool resetkeys) {
    if (KeyNr > 0) SetKeyNr(KeyNr);
    else SetSortlistItemIndex(sortlistindex);
    const bool bereich = !Lkey.empty() || !HKey.empty();
    if (bereich) SetLowHighKey(ToStrings::Str2KeyStr(Lkey), ToStrings::Str2KeyStr(HKey));
    SortListChangePrim(nullptr, true, resetkeys, aktualisierebrowser, KeyNr);
    if (bereich) {
        SetLowHighKey(ToStrings::Str2KeyStr(Lkey), ToStrings::Str2KeyStr(HKey));
        SetAndUpdateBrowser(0, eBrowRefExakt, true);
    }
    UpdateBrowserScreen();
}

void TzvBrow::SortListNeuOnClick(TComponent*) {
    if (SortListNeu) SortListNeu->Click();
}

void TzvBrow::AnsichtNeuOnClick(TComponent*) {
    if (AnsichtNeu) AnsichtNeu->Click();
}

// ---- View change --------------------------------------------------------------------------------------

void TzvBrow::AnsichtChange(TComponent* Sender) {
    if (!PBrowser || !istMenuePunkt(AnsichtMenu, Sender)) return;
    auto* it = static_cast<TMenuItem*>(Sender);
    for (int k = 0; k < AnsichtMenu->Items()->Count(); ++k) AnsichtMenu->Items()->Items(k)->Checked = false;
    it->Checked = true;
    const std::string& s = it->Caption();
    if (s == TextUebersetzen("Liste")) ChangebrLayout(ebrLayoutKurz, 0, 0);
    else if (s == TextUebersetzen("Details")) ChangebrLayout(ebrLayoutLang, 0, 0);
    else if (s == TextUebersetzen("Miniaturansicht")) ChangebrLayout(ebrLayoutIcons, 0, 0);
}

// ---- Quick search -------------------------------------------------------------------------------------

void TzvBrow::SuchfeldChange(TComponent*) {
    if (!PBrowser || Suchfelddontchange) return;
    const std::string s = ToStrings::KeyStr2Str(SuchFeld2KeyStr());
    // An empty text only lifts a filter.
    if (s.empty() && (cSuchfeldSQL->Checked() || !cSuchfeldSQL->Visible())) return;
    suchfelds = s;
    if (!suchfelds.empty() && suchfelds == SuchFeld->Text() && cSuchfeldJahr->Visible()) return;
    if (cSuchfeldJahrVisible && cSuchfeldJahr->Visible() && s.empty()) suchfelds = cSuchfeldJahr->Text();
    if (!suchfeldtimer) {
        suchfeldtimer = new TTimer(nullptr);
        suchfeldtimer->SetEnabled(false);
        suchfeldtimer->SetInterval(700);
        suchfeldtimer->OnTimer = [this](TComponent* t) { SuchfeldTimer(t); };
    }
    suchfeldtimer->SetEnabled(false);
    suchfeldtimer->SetInterval(s.empty() || s.size() > 4 ? 10 : 700);
    suchfeldtimer->SetEnabled(true);
}

void TzvBrow::SuchfeldTimer(TComponent*) {
    if (suchfeldtimer) suchfeldtimer->SetEnabled(false);
    SuchfeldChangePrim(suchfelds);
}

void TzvBrow::cSuchfeldSQLClick(TComponent*) {
    if (suchfeldtimer) suchfeldtimer->SetEnabled(false);
    if (cSuchfeldSQL->Checked()) SetLowHighKey(TKeyStr{}, TKeyStr{});
    SuchfeldChangePrim(suchfelds);
}

void TzvBrow::cSuchfeldJahrOnChange(TComponent*) {
    if (!cSuchfeldJahrVisible) return;
    if (suchfeldtimer) suchfeldtimer->SetEnabled(false);
    suchfelds = cSuchfeldJahr->Text();
    SuchfeldChangePrim(suchfelds);
}

void TzvBrow::SuchfeldMouseDown(TComponent*) { SuchFeld->SelectAll(); }

void TzvBrow::SuchfeldChangePrim(const std::string& ss) {
    if (!PBrowser || !PBrowser->UsedDriver) return;
    // The page around the find shows at once; the thumb's place, a count over the key
    // index, follows once it is shown (one count for a burst of searches).
    BrowStringGridCtrl->ThumbSpaeter(true);
    struct Zurueck {
        TzvBrowStringGridCtrl& c;
        ~Zurueck() { c.ThumbSpaeter(false); }
    } zurueck{*BrowStringGridCtrl};
    TdbTreiber* h = PBrowser->UsedDriver;
    const auto k = static_cast<std::uint8_t>(PBrowser->KeyNr);
    const bool sqlite = getBrowTreiberTyp() == eTreiberSQLite;
    const bool zeile = !sqlite || cSuchfeldSQL->Checked() || !cSuchfeldSQL->Visible();
    if (zeile) {
        if (!sqlite) {
            // Old tables: the first key not below the text, compared exactly.
            auto suche = [&] { return h->trSearch(k, ss, eDBLimit1, eDBSearchCheckedAlle); };
            if (!suche()) return;
            const std::string key = h->trBuildkeywithnumber(k);
            if (key.compare(0, ss.size(), ss) != 0 && !h->trVorige(k) && !suche()) return;
            SetAndUpdateBrowserEx(h->trBuildkeywithnumber(k), 0, eBrowRefExakt, true);
            return;
        }
        // SQLite: blanks and case do not count (unless the host built the key itself);
        // the text is one bound value of a seek.
        const std::string text = OnSuchFeld2KeyStr ? ss : ohneBlanks(ss);
        int ref = 0;
        std::string ks = text;
        bool gefunden = h->trFindKeyAndRef(k, ref, ks, 1);
        // Past the last key: the last record.
        if (!gefunden) {
            ref = kMaxInt;
            ks.assign(kGenKeyLaenge, '\xFF');
            gefunden = h->trPrevKey(k, ref, ks);
            if (!gefunden) return;
        } else if (ohneBlanks(ks).compare(0, ohneBlanks(text).size(), ohneBlanks(text)) != 0) {
            // No key begins with the text: the last record before it.
            int vRef = ref;
            std::string vKs = ks;
            if (h->trPrevKey(k, vRef, vKs)) {
                ref = vRef;
                ks = vKs;
            }
        }
        if (!h->trFindByRef(ref)) return;
        SetAndUpdateBrowserEx(h->trBuildkeywithnumber(k), ref, eBrowRefExakt, false);
        return;
    }
    // Filter mode.
    if (OnSuchFeldChange && OnSuchFeldChange(ss)) return;
    // Both bounds the text: the range end stands behind every key beginning with it;
    // a numeric key compares as a number.
    const TKeyStr grenze = ToStrings::Str2KeyStr(ss);
    SetLowHighKey(grenze, grenze);
    SetAndUpdateBrowserEx(ss, 0, eBrowRefErste, true);
}
