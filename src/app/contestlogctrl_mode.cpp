// The mode switch of the log window's QSO engine: the QSO being edited goes over to the
// new mode with its per-mode serial number, its multipliers tested again, the default
// reports of the mode and the band's default frequency for it.
#include "app/contestlogctrl.h"

#include "base/strings.h"
#include "contest/contestfkt.h"
#include "reference/bands.h"
#include "reference/modes.h"

void TContestLogCtrl::WechsleMode(const std::string& mode) {
    if (!dbContestQSO) return;
    Beschaeftigt b(*this);
    aktMode = mode.substr(0, 6);
    EntferneNeueMulties();
    TContLog q = edit();
    std::int32_t maxnr = MaxNr, bandnr = 0, bandnrintern = 0;
    contlogalle._prim_get_Maxnummern(false, aktBand, aktMode, maxnr, bandnr, bandnrintern, aktmodenr, *dbContestQSO);
    ZaehleAktMulties(false);
    q.Mode = aktMode;
    PruefeQSOMulties(q, nullptr);
    lastfreq = 0;
    dbContestQSO->Clear();
    q.modenr = static_cast<std::uint16_t>(aktmodenr);
    setEdit(q);

    const bool seriePerMode = ContestRec.ZweitRSTs == 11 || ContestRec.DrittRSTs == 11;
    if (!ContestRec.SWLMode && seriePerMode) {
        const char typ = GetContestTyp();
        const bool emode = modell.sichtbar(TFeld::emode);
        const std::string& emodeText = modell.text(TFeld::emode);
        const bool ft = emode && (emodeText == "FT4" || emodeText == "FT8");
        auto rapport = [&](const TContLog& r) {
            std::string t = r.Mode.str() == "CW" || emode ? "599" : "59 ";
            if (ft) t = "-01";
            return t;
        };
        TContLog r = edit();
        const std::string gesendetRapport = typ == 'j' ? std::string() : rapport(r);
        const std::string nummer = NummerText(aktmodenr);
        if (ContestRec.ZweitRSTs == 11) ContestRec.sZweitRSTs = nummer;
        if (ContestRec.DrittRSTs == 11) ContestRec.sDrittRSTs = nummer;
        std::string austausch = ContestRec.sZweitRSTs.str();
        if (!ContestRec.sDrittRSTs.empty()) austausch += "/" + ContestRec.sDrittRSTs.str();
        if (!ContestRec.sViertRSTs.empty()) austausch += "/" + ContestRec.sViertRSTs.str();
        if (austausch.empty() && typ != '7' && typ != 'p') austausch = NummerText(MaxNr);
        TContestFkt::SetRSTs(ToStrings::PadCut(gesendetRapport, 3, true) + austausch, r);
        if (typ != 'j') {
            // The received exchange typed so far stays behind the new report.
            const std::string alt = TContestFkt::GetRSTr(r);
            const std::string rest = alt.size() > 3 ? alt.substr(3) : std::string();
            TContestFkt::SetRSTr(ToStrings::PadCut(rapport(r), 3, true) + rest, r);
        }
        setEdit(r);
    }

    TContLog f = edit();
    f.freq = static_cast<float>(Baender().Code2Freq(aktBand, Modi().GetModeCode(aktMode)));
    setEdit(f);
    schreibe(TFeld::eFreq, FreqFeldText(f.freq));
}
