// Quick font scaling of a window area: TFontScaleCtrl notes the first places, sizes and
// font sizes of the controls of an area (as 96-dpi design values) and scales them by
// factors derived from a font size; TLEFontscaleCtrl with its form TLEFontscaleForm is
// the dialog "Schrifteinstellung" in which the user chooses what is scaled, whether the
// scale stays stored, or removes the scaling.
#pragma once

#include "kit/base_window.h"

#include <QPointer>

#include <map>

class TdbProject;
class TzvBitBtn;
class QWidget;
namespace zv::vcl {
class TLabel;
class TCheckBox;
class TButton;
class TPanel;
} // namespace zv::vcl

class TFontScaleCtrl {
public:
    void init(TzvForm* f) { aform = f; }
    // The dialog for the layout settings (vonwo 0) or for the project (vonwo 1).
    bool Einstellung(std::uint8_t vonwo, TdbProject* dbProject);
    // The font size scaled by the chosen percentage; fsize 0 stands for the look's size.
    static int getFSize(std::uint8_t vonwo, int fsize, TdbProject* dbProject);
    // 0 up to 10, else (fsize - 10) x 0.8 / 10.
    static double getAfaktor(int fsize);

    void NotiereEinWC(zv::vcl::TWinControl* c);
    void ResetEinWC(zv::vcl::TWinControl* c, bool MitFontSize, bool MitLeftWidth, zv::vcl::TControl* ausser1,
                    zv::vcl::TControl* ausser2, zv::vcl::TControl* ausser3, zv::vcl::TControl* ausser4,
                    zv::vcl::TControl* topausser1, zv::vcl::TControl* topausser2, bool ausserohnename);
    void SetEinWC(zv::vcl::TWinControl* c, double afaktor, double wfaktor, bool MitFontSize, bool MitLeftWidth,
                  zv::vcl::TControl* ausser1, zv::vcl::TControl* ausser2, zv::vcl::TControl* ausser3,
                  zv::vcl::TControl* ausser4, zv::vcl::TControl* topausser1, zv::vcl::TControl* topausser2,
                  bool ausserohnename);
    // False when c was noted and still has its noted height.
    bool getGeaendert(zv::vcl::TControl* c) const;
    bool notiert() const { return notiert_; }
    void reinit();

    TzvForm* aform = nullptr;

private:
    // One noted control, keyed by the control itself (so unnamed controls never take
    // each other's values); the widget guard drops an entry whose control has gone.
    struct Eintrag {
        QPointer<QObject> widget;
        int top = 0, height = 0, left = 0, width = 0, fontsize = -1;
    };
    const Eintrag* finde(const zv::vcl::TControl* c) const;
    struct Auswahl {
        zv::vcl::TControl* ausser[4];
        zv::vcl::TControl* topausser[2];
        bool ausserohnename;
        bool ausgenommen(zv::vcl::TControl* c) const;
        bool ohneTop(zv::vcl::TControl* c) const { return c == topausser[0] || c == topausser[1]; }
    };
    void reset(zv::vcl::TWinControl* c, bool font, bool lw, const Auswahl& a);
    void setze(zv::vcl::TWinControl* c, double f, double g, bool font, bool lw, const Auswahl& a);
    int W(int v, bool schrift) const;
    int S(int v, bool schrift) const;
    std::map<const zv::vcl::TControl*, Eintrag> tsorigpos_;
    bool notiert_ = false;
};

struct TLEFontscaleCtrlRec {
    bool cFelder_b = false, cListe_b = false, cAndere_b = false, cSpeichern_b = false, LEContest_v = false;
};

class TLEFontscaleCtrl;

class TLEFontscaleForm : public TzvForm {
public:
    TLEFontscaleForm(zv::vcl::TComponent* owner, TLEFontscaleCtrl* ctrl);
    TLEFontscaleCtrl* Ctrl;
    zv::vcl::TLabel *lCaption1 = nullptr, *lCaption2 = nullptr, *Label1 = nullptr, *Label2 = nullptr,
                    *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    zv::vcl::TCheckBox *cFelder = nullptr, *cListe = nullptr, *cAndere = nullptr, *cSpeichern = nullptr;
    TzvBitBtn *btnEndevo4 = nullptr, *btnabbruchvo4 = nullptr;
    zv::vcl::TButton* Button1 = nullptr;
    void DatenInForm(const TLEFontscaleCtrlRec& R);
    void DatenAusForm(TLEFontscaleCtrlRec& R) const;
};

class TLEFontscaleCtrl {
public:
    void Init(zv::vcl::TComponent* aowner, bool LEContest, TdbProject* dbProject, zv::vcl::TForm* vonform);
    bool Execute();
    void LESchrift() {}
    void VOEinstellung() {}

    zv::vcl::TComponent* aowner = nullptr;
    bool LEContest = false;
    TdbProject* dbProject = nullptr;
    zv::vcl::TForm* VonForm = nullptr;
};
