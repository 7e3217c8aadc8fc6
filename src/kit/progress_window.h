// The progress window of long runs: a line of text, a bar and, when asked for, a cancel
// button "Abbrechen" and a rate chart with the rate in "QSOs pro sec". A run creates the
// controller, calls Execute once, calls UpdateAnzeige as it goes (which lets pending
// events run, so the window repaints and the cancel button can be pressed) and frees the
// controller, which frees the window. The chart draws the rate of each step as a filled
// line over the run (the time comes from the program's clock).
#pragma once

#include "kit/base_window.h"
#include "platform/seams.h"
#include "platform/vcl/ext_controls.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TFortschrittWinRec {
    std::string caption_text;         // empty keeps "Fortschritt"
    std::string lFortschritt_caption; // the text line
    int Fortschritt_max = 100;
    bool MitAbbruch = false;
    bool MitGrafik = false;
};

class TFortschrittWinCtrl;

class TFortschrittWinForm : public TzvForm {
public:
    TFortschrittWinForm(zv::vcl::TComponent* aowner, TFortschrittWinCtrl* ctrl);
    void DatenInForm(const TFortschrittWinRec& r);
    void UpdateAnzeige(const std::string& zeile, int Progresspos, int Progressmax, bool& Abbruch);
    void ResetAbbruch() { Abbruchverlangt = false; }

    // The chart polygon as drawn (first the bottom corner under the last point, then the
    // bottom-left corner, then the rate points left to right).
    struct Punkt {
        double x, y;
    };
    const std::vector<Punkt>& Punkte() const { return punkte_; }
    // The rate that maps to half the chart's height.
    double skaly = 0;
    int imgx = 0, imgy = 0;
    int lastprogresspos = 0;

    TFortschrittWinCtrl* Ctrl;
    bool Abbruchverlangt = false;
    zv::vcl::TLabel* lfortschritt;
    zv::vcl::TProgressBar* fortschritt;
    zv::vcl::TButton* Button1;
    zv::vcl::TImage* Image1;
    zv::vcl::TLabel* Label1;
    bool mitgrafik = false;

private:
    void restartChart();
    void advanceChart(int position, int maximum);
    void drawChart();
    std::vector<Punkt> punkte_;
    bool hatLetzteZeit_ = false;
    bool ersterSchritt_ = true;
    int startzeit_[4] = {0, 0, 0, 0};
    int lastaktzeit_[4] = {0, 0, 0, 0};
    int lastaktzeit2_[4] = {0, 0, 0, 0};
};

class TFortschrittWinCtrl {
public:
    // Stores the values; the window comes with Execute.
    TFortschrittWinCtrl(zv::vcl::TComponent* aowner, const std::string& Caption, const std::string& Zeile,
                        int Progressmax, bool MitAbbruch, bool modal, bool mitgrafik);
    ~TFortschrittWinCtrl();
    // Shows the window (modal ones return when it closes); answers true.
    bool Execute();
    // A new line and bar position (Neuprogressmax above 0 replaces the maximum); answers
    // in Abbruch whether the user asked to cancel.
    void UpdateAnzeige(const std::string& zeile, int Progresspos, bool& Abbruch, int Neuprogressmax);
    void Bringtofront();

    zv::vcl::TComponent* aowner;
    std::string caption, Zeile;
    int progressmax;
    bool MitAbbruch, modal, MitGrafik;
    std::unique_ptr<TFortschrittWinForm> FortschrittWinForm;

private:
    bool fensterEreignisse_ = false;
    std::uint64_t letzteEreignisse_ = 0;
};

namespace zv::kit {

// The progress window of the newest long run still open (the window of a run shown last
// that has not been freed yet); nullptr when none is. A message shown during a run goes in
// front of it.
zv::vcl::TForm* OffenerLauf();

// The progress seam over TFortschrittWinCtrl. Windows are always modeless: the run
// goes on while the window shows.
class QtProgress : public seams::Progress {
public:
    std::unique_ptr<seams::ProgressWindow> open(const seams::ProgressRequest& request) override;
};

} // namespace zv::kit
