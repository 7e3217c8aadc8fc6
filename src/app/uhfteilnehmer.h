// The participant dialog of the EDI export: participant, responsible operator, the
// operators of a multi-operator entry and the station, with the presets the EDI writer
// hands in (TUhfTeilnehmerDaten). OK takes the typed values back into the data; any
// other way of closing leaves them untouched and answers false.
#pragma once

#include "kit/base_window.h"
#include "kit/button.h"
#include "output/ausgabefenster.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/std_controls.h"

class Tuhfteilnehmer : public TzvForm {
public:
    explicit Tuhfteilnehmer(zv::vcl::TComponent* aowner);
    void FormCreate();
    void DatenInForm(const TUhfTeilnehmerDaten& d);
    void DatenAusForm(TUhfTeilnehmerDaten& d) const;

    zv::vcl::TGroupBox *gTeilnehmer, *gZustaendig, *gMehrmann, *gStation;
    zv::vcl::TEdit *pcall, *ploc, *padr1, *padr2, *pclub1, *pclub2, *remail;
    zv::vcl::TComboBox *psect, *pband;
    zv::vcl::TEdit *rname, *radr1, *radr2, *rpoco, *rcoun, *rcity;
    zv::vcl::TEdit *mope1, *mope2;
    zv::vcl::TEdit *rpower, *rtrx, *rant;
    zv::vcl::TLabel* lremarks;
    zv::vcl::TMemo* rremarks;
    zv::vcl::TCheckBox* cspeichern;
    TzvBitBtn *btnok, *btnabbruch;
};

// Shows the dialog modally with the presets of d; true and the typed values in d when it
// closed with OK.
bool ZeigeUhfteilnehmer(TUhfTeilnehmerDaten& d);
