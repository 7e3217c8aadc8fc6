/*
 * Builds the unpacking window and installs a maker for it. The constructor creates every control
 * that the setters of the TZipMeldungen interface write to, so those setters can be called as soon
 * as the form exists, before it is shown.
 */
#include "app/update/zip_messages.h"

using namespace zv::vcl;

TZipMsgform::TZipMsgform(TComponent* aowner) : TzvForm(aowner) {
    SetName("ZipMsgform");
    SetCaption("Zip Messages");
    SetBorderStyle(TBorderStyle::bsSingle);
    Position = TPosition::poScreenCenter;
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    SetFont(font);
    SetClientWidth(400);
    SetClientHeight(150);

    FileBeingZipped = new TLabel(this);
    FileBeingZipped->SetName("FileBeingZipped");
    FileBeingZipped->SetParent(this);
    FileBeingZipped->SetBounds(8, 8, 384, 16);

    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetName("ProgressBar1");
    ProgressBar1->SetParent(this);
    ProgressBar1->SetBounds(8, 28, 384, 14);

    ProgressBar2 = new TProgressBar(this);
    ProgressBar2->SetName("ProgressBar2");
    ProgressBar2->SetParent(this);
    ProgressBar2->SetBounds(8, 48, 384, 14);

    Memo1 = new TLabel(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(this);
    // Keeps the area fixed: an auto-sized label would follow its text and shrink when LeereMemo
    // empties the caption.
    Memo1->SetAutoSize(false);
    Memo1->SetWordWrap(true);
    Memo1->SetBounds(8, 68, 384, 54);

    StatusBar1 = new TPanel(this);
    StatusBar1->SetName("StatusBar1");
    StatusBar1->SetParent(this);
    StatusBar1->SetBevelOuter(TBevelCut::bvNone);
    StatusBar1->SetAlign(TAlign::alBottom);
    StatusBar1->SetHeight(20);
    for (int i = 0; i < 2; ++i) {
        Panels[i] = new TPanel(this);
        Panels[i]->SetName(i == 0 ? "Panel0" : "Panel1");
        Panels[i]->SetParent(StatusBar1);
        Panels[i]->SetBevelOuter(TBevelCut::bvLowered);
        Panels[i]->SetAlignment(TAlignment::taLeftJustify);
        // Relative to StatusBar1: the two panels of 200 fill the client width of 400.
        Panels[i]->SetBounds(i == 0 ? 0 : 200, 0, 200, 20);
    }
    // Closing only hides the window: the unpacking frees it.
    OnClose = [](TComponent*, TCloseAction& action) { action = TCloseAction::caHide; };
}

void TZipMsgform::SetPanel(int nr, const std::string& s) {
    // Any other number is ignored, which keeps the index inside Panels.
    if (nr >= 0 && nr < 2) Panels[nr]->SetCaption(s);
}

// Each call of the maker builds a new window that belongs to the caller. aowner is held as a plain
// pointer and must stay valid while the maker is installed.
void InstalliereZipMsgform(TComponent* aowner) {
    InstalliereZipMeldungen([aowner] { return std::make_unique<TZipMsgform>(aowner); });
}
