// The message window "Zip Messages" the unpacking of an update archive shows: the
// name of the member being unpacked, a bar for the member and one for the whole
// archive, a status bar of two panels (total size, number of files or the tick count)
// and a memo of messages.
#pragma once

#include "app/update/update_records.h"
#include "kit/base_window.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/std_controls.h"

class TZipMsgform : public TzvForm, public TZipMeldungen {
public:
    explicit TZipMsgform(zv::vcl::TComponent* aowner);

    void SetDateiname(const std::string& s) override { FileBeingZipped->SetCaption(s); }
    void SetPosition1(int p) override { ProgressBar1->SetPosition(p); }
    void SetPosition2(int p) override { ProgressBar2->SetPosition(p); }
    void SetMax1(int m) override { ProgressBar1->SetMax(m); }
    void SetMax2(int m) override { ProgressBar2->SetMax(m); }
    bool HatStatusBar() const override { return StatusBar1 != nullptr; }
    void SetPanel(int nr, const std::string& s) override;
    void LeereMemo() override { Memo1->SetCaption(""); }
    void Zeige() override { Show(); }

    zv::vcl::TLabel* FileBeingZipped;
    zv::vcl::TProgressBar* ProgressBar1;
    zv::vcl::TProgressBar* ProgressBar2;
    zv::vcl::TLabel* Memo1;
    zv::vcl::TPanel* StatusBar1;
    zv::vcl::TPanel* Panels[2];
};

// Installs the window as the message window of every unpacking.
void InstalliereZipMsgform(zv::vcl::TComponent* aowner);
