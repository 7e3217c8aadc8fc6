/*
 * Builds the settings object with its defaults and owns the one process-wide copy. Each group
 * reset first assigns a value-initialised struct, so whatever it does not name becomes zero, false
 * or empty, and then sets the defaults that differ from that. Default texts and some QSL marks
 * pass through the translation, so they follow the interface language at the moment of the reset.
 * A reset therefore has to come before the stored records are loaded, or it wipes the loaded
 * values.
 */
#include "store/setups.h"

#include "base/globals.h"
#include "base/texttable.h"

#include <algorithm>
#include <memory>

namespace {

// A German default text in the language of the interface.
std::string sprache(const std::string& deutsch) { return SprachText(deutsch, TextUebersetzen(deutsch)); }

// Takes the first byte of the translated text as a one-character mark; an empty translation gives
// '\0', meaning no mark.
char ersterBuchstabe(const std::string& deutsch) {
    const std::string s = sprache(deutsch);
    return s.empty() ? '\0' : s[0];
}

std::unique_ptr<ToSetups> gSetups;

} // namespace

ToSetups::ToSetups()
    : SetupAllg{}, FarbeStatEmpfang_gc(0x220BCFF), FarbeStatBestaetigt_gc(0x21DCD1D), GlobCall_{},
      _GlobDOKDXCC("DL"), globBrowColorvo5_gc(0xE9E9E9), FeldListeWidth{} {
    // The resets do not touch the fields in the initialiser list above, so a later ResetSetupAllg
    // keeps the own callsign, the status colours and the field-list widths.
    ResetSetupAllg();
}

void ToSetups::ResetSetupAllg() {
    ResetLayout();
    ResetAllgExtern();
    ResetAllgDirs();
    ResetAllgQSL();
    ResetAllgWeitere();
    ResetAllgZusatzfelder();
    ResetAllgEigDaten();
    ResetAllgAnimation();
}

void ToSetups::ResetLayout() {
    Layout = ToSetupLayout{};
    Layout.HGStretch = 255;
    Layout.HGStandard = 255;
    Layout.LayoutVo5 = 1;
    Layout.ZeigeVELMARLex = true;
    Layout.FontName = "Arial";
    Layout.FontSize = 9;
    resetLayoutFarben();
}

// Changes the colours only, so it can also run alone without losing fonts, window positions or
// column data.
void ToSetups::resetLayoutFarben() {
    Layout.Listencolor2 = 0xFFFFFF;
    Layout.ListenColor1 = 0xEFFFFF;
    Layout.ListenSchriftColor = 0;
    Layout.UeberschriftColor = 0xFFFF;
    Layout.HGColor_gc = 0x2F7D2C0;
    Layout.SchriftColor = 0xFFFFFF;
    Layout.Hintergrund_gc = 0x2CF9F7F;
    Layout.MenueColor_gc = 0x2A66C50;
    Layout.EingCaptionPanelColor_gc = 0x55BFFF;
    Layout.EingPanelColor_gc = 0xFFFFFF;
    Layout.EingSchriftColor_gc = 0;
    Layout.SchalterColor_gc = 0xAADFFF;
}

void ToSetups::ResetAllgExtern() { Extern = ToSetupExtern{}; }

// Clears the account name and password along with the call-book paths, but leaves Web and
// Programme as they are.
void ToSetups::ResetAllgExternCallbook() { Extern.Callbook = ToSetupExternCallBook{}; }

void ToSetups::ResetAllgDirs() { Dirs = ToSetupDirs{}; }

void ToSetups::ResetAllgQSL() {
    QSL = ToSetupQSL{};
    QSL.QSLart[0].assign(sprache("Papier"));
    QSL.QSLart[1].assign(sprache("LotW"));
    QSL.QSLart[2].assign(sprache("EQSL"));
    QSL.QSLbestaetigt[0] = ersterBuchstabe("J");
    QSL.QSLbestaetigt[1] = 'L';
    QSL.QSLbestaetigt[2] = 'E';
    QSL.QSLversenden[0] = ersterBuchstabe("J");
    QSL.QSLgesendet[0] = ersterBuchstabe("S");
    QSL.QSLgesendet[1] = 'L';
    QSL.QSLgesendet[2] = 'E';
    QSL.QSLempfangen[0] = 'Y';
    QSL.QSLempfangen[1] = 'Y';
    // Only the first three kinds get a colour; kinds 4 and 5 keep 0 from the blanking above.
    for (int k = 0; k < 3; ++k) QSL.QSLfarbe_gc[k] = 0x220BCFF;
    QSL.LastQSLsentExport = 'S';
    QSL.QSLsentAutoQSL = 'A';
    QSL.LastQSLsentDruck = 'S';
    QSL.BestaetigtZeichen = sprache("JjYyV");
}

void ToSetups::ResetAllgWeitere() {
    Weitere = ToSetupWeitere{};
    Weitere.GrossKlein = 4;
    Weitere.AnzNachkomma = 4;
    Weitere.ImportArt = 3;
    Weitere.DOK = sprache("DOK");
    Weitere.DOKLang = sprache("DOK/Gebiet1");
    Weitere.LDK = sprache("LDK");
    Weitere.LDKLang = sprache("LDK/Gebiet2");
    Weitere.FrageEnde = true;
    Weitere.KalenderSeitebeiStart = 0;
    Weitere.ClustertabbeiStart = 0;
    Weitere.ZahlRechts = true;
    Weitere.ZeigeKalender = false;
    Weitere.MonthKalender = true;
}

void ToSetups::ResetAllgZusatzfelder() {
    Zusatzfelder = ToSetupZusatzfelder{};
    // The names count from 1 and the entries from 0: k = 0 gives "M1" and "L1", k = 9 gives "M10"
    // and "L10".
    for (int k = 0; k < 10; ++k) {
        const std::string nr = std::to_string(k + 1);
        Zusatzfelder.M[k].Name = sprache(std::string(1, 'M').append(nr));
        Zusatzfelder.L[k].Name = sprache(std::string(1, 'L').append(nr));
    }
    for (int k = 0; k < 6; ++k) {
        Zusatzfelder.M[k].vis = true;
        Zusatzfelder.L[k].vis = true;
    }
}

void ToSetups::ResetAllgEigDaten() {
    EigDaten = ToSetupEigDaten{};
    // The coordinates are the centre of this locator field: JO62MM spans 13.0 to 13.0833 degrees
    // east and 52.5 to 52.5417 north. Nothing here derives one from the other, so change all three
    // together.
    EigDaten.EigLoc.assign("JO62MM");
    EigDaten.eigBreite = 52.520833;
    EigDaten.eigLaenge = 13.0417;
}

void ToSetups::ResetAllgAnimation() {
    Animation = ToSetupAnimation{};
    Animation.AnimPos = true;
    Animation.AnimFlagge = true;
    Animation.StartMusik = true;
    Animation.Flaggenlist = true;
    Animation.HauptfensterWegbeiLE = true;
    Animation.GlobusZeigen = true;
    Animation.LEListesofortaktualisieren = true;
    Animation.SatGrayline = true;
    Animation.MitSchatten = true;
    Animation.CWSpeed = 1;
}

std::string ToSetups::GetGlobCall(bool, bool unterstrich) const {
    // Blanks and control characters at both ends go.
    const std::string roh = GlobCall_.str();
    // Without the cast, a byte above 127 would be negative where char is signed and would be
    // trimmed as a blank.
    auto leer = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    auto a = std::find_if_not(roh.begin(), roh.end(), leer);
    auto e = std::find_if_not(roh.rbegin(), roh.rend(), leer).base();
    // For a text of blanks only, a stands at the end and e at the beginning; the comparison keeps
    // that reversed range from being copied.
    std::string s = a < e ? std::string(a, e) : std::string();
    if (unterstrich)
        for (char& c : s)
            if (c == '/' || c == '\\' || c == ':') c = '_';
    return s;
}

std::string ToSetups::DomainHTTPS(bool, bool) const { return "https://www.rezarivo.example"; }

void ErzeugeSetups() {
    if (!gSetups) gSetups = std::make_unique<ToSetups>();
    GlobSetupsVorhanden = true;
}

void FreigebenSetups() {
    GlobSetupsVorhanden = false;
    gSetups.reset();
}

// The reference holds until FreigebenSetups. A call after that builds a new object with the
// defaults, not with the values loaded earlier.
ToSetups& Setups() {
    if (!gSetups) ErzeugeSetups(); // a call out of the start-up order must not crash
    return *gSetups;
}
