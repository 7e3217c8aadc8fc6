// TzvEdit, the single-line edit of the program's windows: a value type with typed
// setters and getters (numbers formatted through a picture mask and read back tolerant
// of a decimal comma), the slashed-zero display of zeros, a history of earlier entries
// (newest first, at most 20) and two optional small buttons inside the edit, one to pick
// a document and one to open the text as a web page, mail address or document.
#pragma once

#include "base/fieldtypes.h"
#include "kit/button.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/std_controls.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class zveditdatatype { dtString, dtInteger, dtWord, dtByte, dtChar, dtLongint, dtReal, dtSingle, dtDouble, dtExtended };

class TzvEdit : public zv::vcl::TEdit {
public:
    explicit TzvEdit(zv::vcl::TComponent* owner);

    zveditdatatype DataType = zveditdatatype::dtString;
    const std::string& PictureMask() const { return pictureMask_; }
    // Every "9" becomes "#"; at most 255 characters are kept.
    void SetPictureMask(const std::string& mask);
    int Tag2 = 0;
    zv::vcl::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(zv::vcl::TAlignment a);

    // Zeros are shown as the slashed zero (character $D8).
    bool MitNull = false;
    // An empty text is allowed into the history.
    bool LeerErlaubt = false;

    // Texts, one character (character 0: empty) and numbers formatted by DataType.
    void SetValue(const std::string& s);
    void SetValue(const char* s) { SetValue(std::string(s)); }
    void SetValue(char c);
    void SetValue(std::uint8_t b);
    void SetValue(std::uint16_t w);
    void SetValue(std::int32_t l);
    void SetValue(const Real48& r);
    void SetValue(long double e);
    void SetValue(double d);
    void SetValue(float s);
    // The text (slashed zeros as "0"), or its first character after trimming blanks and
    // NUL characters. Answer always 0.
    std::uint16_t GetValue(std::string& s) const;
    std::uint16_t GetValue(char& c) const;
    // As GetValue, and numbers read by DataType (a text that does not read gives 0).
    std::uint16_t GetValueX(std::string& s) const { return GetValue(s); }
    std::uint16_t GetValueX(char& c) const { return GetValue(c); }
    std::uint16_t GetValueX(std::uint8_t& b) const;
    std::uint16_t GetValueX(std::uint16_t& w) const;
    std::uint16_t GetValueX(std::int32_t& l) const;
    std::uint16_t GetValueX(Real48& r);
    std::uint16_t GetValueX(long double& e);
    std::uint16_t GetValueX(double& d);
    std::uint16_t GetValueX(float& s);

    // A number with a decimal comma or point ("14,075", "-1,5", "1,", "14.075"); 0 for
    // a text with other characters, longer than 255 or that does not read.
    static double KommaZahlLesen(std::string_view s);

    // ---- History
    void AddAuswahl(const std::string& s);
    void ClearAuswahl();
    void LoadAuswahl(const std::string& datei, int dropdowncount, bool sorted);
    void SaveAuswahl(const std::string& datei) const;
    void LoadAuswahlListe_(const std::string& s);
    void SaveAuswahlListe(bool automatisch, std::string& s) const;
    // The entries, newest first.
    std::vector<std::string> Auswahl() const;

    // ---- The buttons inside the edit
    void ShowBtnDoc(bool vis);
    void ShowBtnExecute(bool vis);
    zv::vcl::TComboBox* auswahlbox = nullptr;
    TzvBitBtn* btnauswahlbox = nullptr;
    TzvBitBtn* btndoc = nullptr;
    TzvBitBtn* btnexecute = nullptr;
    TzvBitBtn* pAccChar = nullptr;
    // What the open button does: a web or mail address goes to the desktop's browser or
    // mail program, an existing document that is no program to its viewer; anything
    // else opens nothing and says so.
    void OeffneText();
    // The history button: shows and drops down the list.
    void ZeigeAuswahl();

    // The default handlers.
    void eonenter(zv::vcl::TComponent* sender);
    void eonexit(zv::vcl::TComponent* sender);
    void eonchange(zv::vcl::TComponent* sender);
    void eonclick(zv::vcl::TComponent* sender);

    // Completes a date or a time typed in short.
    void KorrekturDatumEingabe();
    void KorrekturZeitEingabe();

    // Places the history list and the buttons at the right edge.
    void ButtonLayout();

protected:
    void Resize() override;

private:
    void zahlSetzen(long double v, bool ganz);
    void standardHandler();
    TzvBitBtn* kleinerKnopf(const char* bild, TzvBitBtnKind vo5, int breite, zv::vcl::TButtonLayout layout);
    std::string pictureMask_;
    zv::vcl::TAlignment alignment_ = zv::vcl::TAlignment::taLeftJustify;
    long double altextended_ = 0;
    double altdouble_ = 0;
    bool start_ = false;
    bool auswahlSortiert_ = false;
};
