// The locator calculator "Locatorberechnungen": distance and beam between two locators,
// the coordinates of a locator and the locator of coordinates, each in one of three
// degree formats (degrees, minutes and seconds; degrees and decimal minutes; decimal
// degrees). The conversions (TToolKalkLocFkt) and the calculations on the dialog record
// (TToolsKalklocCtrl) work without a window; the form shows the record.
#pragma once

#include "kit/base_window.h"
#include "kit/button.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/std_controls.h"

#include <cstdint>
#include <string>

class TToolKalkLocFkt {
public:
    // Direction letters: latitude 'N' or 'S', longitude 'O' (or 'E') or 'W'.
    static std::string GetLocFromGMS(int breite_g, int breite_m, int breite_s, char breite_richt, int laenge_g,
                                     int laenge_m, int laenge_s, char laenge_richt);
    static std::string GetLocFromGM(int breite_g, double breite_m, char breite_richt, int laenge_g, double laenge_m,
                                    char laenge_richt);
    static std::string GetLocFromG(double breite_g, char breite_richt, double laenge_g, char laenge_richt);
    // The centre of the locator's square; an empty locator answers true and changes
    // nothing, an invalid one gives zeros, blank directions and false.
    static bool GetKoordinatenGMS(const std::string& loc, int& breite_g, int& breite_m, int& breite_s, int& laenge_g,
                                  int& laenge_m, int& laenge_s, char& breite_richt, char& laenge_richt);
    static bool GetKoordinatenGM(const std::string& loc, int& breite_g, double& breite_m, int& laenge_g,
                                 double& laenge_m, char& breite_richt, char& laenge_richt);
    static bool GetKoordinatenG(const std::string& loc, double& breite_g, double& laenge_g, char& breite_richt,
                                char& laenge_richt);
};

struct TToolsKalklocCtrlRec {
    std::string eLoc1_s, eLoc2_s, lQRB_s, lBeam_s;
    std::string eKLoc1_s, lKBgrad1_s, lKBmin1_s, lKBsec1_s, lKLgrad1_s, lKLmin1_s, lKLsec1_s, llricht1_s, lbricht1_s;
    std::string eKLoc2_s, lKBgrad2_s, lKBmin2_s, lKLgrad2_s, lKLmin2_s, llricht2_s, lbricht2_s;
    std::string eKLoc3_s, lKBgrad3_s, lKLgrad3_s, llricht3_s, lbricht3_s;
    std::int32_t esbgrad1_i = 0, esbmin1_i = 0, esbsec1_i = 0, eslgrad1_i = 0, eslmin1_i = 0, eslsec1_i = 0;
    std::int32_t eSBRicht1_i = 0, eSLRicht1_i = 0;
    std::string lsloc1_s;
    std::int32_t esbgrad2_i = 0, eslgrad2_i = 0;
    double esbmin2_d = 0, eslmin2_d = 0;
    std::int32_t eSBRicht2_i = 0, eSLRicht2_i = 0;
    std::string lsloc2_s;
    std::string lsloc3_s;
    double esbgrad3_d = 0, eslgrad3_d = 0;
    std::int32_t eSBRicht3_i = 0, eSLRicht3_i = 0;
    std::string loc1_s;
};

// A minute or second value the calculator takes (0 to 60).
bool KalklocMinutenOk(double wert);
// An edit's text as the calculator reads it: a text that is no number reads 0.
std::int32_t KalklocGanzzahl(const std::string& text);
double KalklocZahl(const std::string& text);

class TToolsKalklocCtrl {
public:
    explicit TToolsKalklocCtrl(zv::vcl::TComponent* aowner) : aowner(aowner) {}
    // Runs the dialog; true when it closed with the take-over button.
    bool Execute();

    void BerechneEntfernung(TToolsKalklocCtrlRec& R) const;
    void Koordinaten1(TToolsKalklocCtrlRec& R) const;
    void Koordinaten2(TToolsKalklocCtrlRec& R) const;
    void Koordinaten3(TToolsKalklocCtrlRec& R) const;
    void GetLoc1(TToolsKalklocCtrlRec& R);
    void GetLoc2(TToolsKalklocCtrlRec& R);
    void GetLoc3(TToolsKalklocCtrlRec& R);

    zv::vcl::TComponent* aowner;
    std::string suebernahme; // the locator of the last "Suche Locator"
};

class TToolsKalklocForm : public TzvForm {
public:
    TToolsKalklocForm(zv::vcl::TComponent* aowner, TToolsKalklocCtrl& Ctrl);
    void DatenInForm(const TToolsKalklocCtrlRec& R);
    void DatenAusForm(TToolsKalklocCtrlRec& R) const;
    void eGradauswahlChange();
    // The exit check of a minute or second edit: out of 0..60 gives the notice and the
    // focus back; answers whether the value passed.
    bool eSBmin2Exit(zv::vcl::TEdit* e, bool dezimal);

    TToolsKalklocCtrl& Ctrl;
    zv::vcl::TEdit *eLoc1, *eLoc2;
    zv::vcl::TLabel *lQRB, *lBeam;
    TzvBitBtn* btnEntfernung;
    zv::vcl::TComboBox* eGradauswahl;
    zv::vcl::TGroupBox *Koordinaten1, *Koordinaten2, *Koordinaten3, *Suchen1, *Suchen2, *Suchen3;
    zv::vcl::TEdit *eKLoc1, *eKLoc2, *eKLoc3;
    zv::vcl::TLabel *lKBgrad1, *lKBmin1, *lKBsec1, *lKLgrad1, *lKLmin1, *lKLsec1, *llricht1, *lbricht1;
    zv::vcl::TLabel *lKBgrad2, *lKBmin2, *lKLgrad2, *lKLmin2, *llricht2, *lbricht2;
    zv::vcl::TLabel *lKBgrad3, *lKLgrad3, *llricht3, *lbricht3;
    zv::vcl::TEdit *eSBgrad1, *eSBMin1, *eSBsec1, *eSLgrad1, *eSLmin1, *eSLsec1;
    zv::vcl::TEdit *eSBgrad2, *eSBmin2, *eSLgrad2, *eSLmin2, *eSBgrad3, *eSLgrad3;
    zv::vcl::TComboBox *eSBRicht1, *eSLRicht1, *eSBRicht2, *eSLRicht2, *eSBRicht3, *eSLRicht3;
    zv::vcl::TLabel *lsloc1, *lsloc2, *lsloc3;
    TzvBitBtn *btnKoordinaten1, *btnKoordinaten2, *btnKoordinaten3, *btnSuchen1, *btnSuchen2, *btnSuchen3;
    TzvBitBtn *btnuebernahme, *btnAbbruch;

private:
    void lauf(void (TToolsKalklocCtrl::*f)(TToolsKalklocCtrlRec&) const);
    void suche(void (TToolsKalklocCtrl::*f)(TToolsKalklocCtrlRec&));
};

// The calculator as the tool facade shows it: the locator taken over, empty when the
// dialog was left otherwise.
std::string ZeigeKalkloc(zv::vcl::TComponent* aowner);
