/*
 * Translates the program's settings between two fixed-layout setup records and the groups held in
 * ToSetups. SetupSatzAusBild first turns raw bytes into a fully defined record, SetupsAusRecords
 * then spreads the two main records over the setting groups, and SetupsInRecords takes the same
 * values back. Part of the data lives outside ToSetups: time offsets and list colours sit in Glob
 * variables, while call suffixes, mode names and font scaling belong to the services in
 * SetupDienste, so both directions touch that shared state. The two mapping functions are mirror
 * images, and a field added or changed in one normally needs the matching line in the other.
 */
#include "store/setupmapping.h"

#include "base/globals.h"
#include "base/protocol.h"
#include "base/texttable.h"
#include "platform/clock.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Stored colours and the colours the windows paint with are the same values here; the
// two steps stay visible so that a later conversion has one place to go.
TColor farbe(std::int32_t gespeichert) { return gespeichert; }
// Counterpart of farbe for saving. SchriftColor, UeberschriftColor and GlobListenColor2 are held
// in stored form and bypass both functions, so a real conversion added here would not reach them.
std::int32_t farbeZurueck(TColor c) { return c; }

bool flag(std::uint8_t b) { return flagGesetzt(b); }
// Negates a flag without leaving byte form; GlobusZeigen needs this in both directions. The result
// depends only on set or not set, so an unusual set value does not survive the trip.
std::uint8_t nicht(std::uint8_t b) { return flagByte(!flagGesetzt(b)); }

// The German text is both one of the two candidates and the key for the translation. The
// translation is looked up on each call, and SprachText receives both texts to choose from.
std::string sprache(const std::string& deutsch) { return SprachText(deutsch, TextUebersetzen(deutsch)); }

// A QSL mark character: 0 and a blank stand for the default.
char qslZeichen(char c, char vorgabe) { return (c == '\0' || c == ' ') ? vorgabe : c; }

// The extra fields M1..M10 and L1..L10 lie in two runs of the extra record.
using ZvFeld = zvstring<10> TSetupVoZus::*;
using ByteFeld = std::uint8_t TSetupVoZus::*;

// These parallel tables of member pointers let one loop handle fields that have separate names in
// the record. Index k stands for field k+1, so kMName[6] is M7_1, and the order must be the same
// in all the tables because one k is used for all of them.
constexpr ZvFeld kMName[10] = {&TSetupVoZus::M1_1, &TSetupVoZus::M2_1, &TSetupVoZus::M3_1, &TSetupVoZus::M4_1,
                               &TSetupVoZus::M5_1, &TSetupVoZus::M6_1, &TSetupVoZus::M7_1, &TSetupVoZus::M8_1,
                               &TSetupVoZus::M9_1, &TSetupVoZus::M10_1};
constexpr ZvFeld kLName[10] = {&TSetupVoZus::L1_1, &TSetupVoZus::L2_1, &TSetupVoZus::L3_1, &TSetupVoZus::L4_1,
                               &TSetupVoZus::L5_1, &TSetupVoZus::L6_1, &TSetupVoZus::L7_1, &TSetupVoZus::L8_1,
                               &TSetupVoZus::L9_1, &TSetupVoZus::L10_1};
// Visibility: fields 1..6 store the negation (..nvis), fields 7..10 the setting (..vis).
constexpr ByteFeld kMVis[10] = {&TSetupVoZus::M1nvis, &TSetupVoZus::M2nvis, &TSetupVoZus::M3nvis,
                                &TSetupVoZus::M4nvis, &TSetupVoZus::M5nvis, &TSetupVoZus::M6nvis,
                                &TSetupVoZus::M7vis,  &TSetupVoZus::M8vis,  &TSetupVoZus::M9vis,
                                &TSetupVoZus::M10vis};
// The change from ..nvis to ..vis after the sixth entry must match the test k < 6 in
// zusatzfeldLesen and zusatzfeldSchreiben. Moving an entry across that border would invert its
// meaning.
constexpr ByteFeld kLVis[10] = {&TSetupVoZus::L1nvis, &TSetupVoZus::L2nvis, &TSetupVoZus::L3nvis,
                                &TSetupVoZus::L4nvis, &TSetupVoZus::L5nvis, &TSetupVoZus::L6nvis,
                                &TSetupVoZus::L7vis,  &TSetupVoZus::L8vis,  &TSetupVoZus::L9vis,
                                &TSetupVoZus::L10vis};
constexpr ByteFeld kMDoc[10] = {&TSetupVoZus::M1doc, &TSetupVoZus::M2doc, &TSetupVoZus::M3doc, &TSetupVoZus::M4doc,
                                &TSetupVoZus::M5doc, &TSetupVoZus::M6doc, &TSetupVoZus::M7doc, &TSetupVoZus::M8doc,
                                &TSetupVoZus::M9doc, &TSetupVoZus::M10doc};
constexpr ByteFeld kLDoc[10] = {&TSetupVoZus::L1doc, &TSetupVoZus::L2doc, &TSetupVoZus::L3doc, &TSetupVoZus::L4doc,
                                &TSetupVoZus::L5doc, &TSetupVoZus::L6doc, &TSetupVoZus::L7doc, &TSetupVoZus::L8doc,
                                &TSetupVoZus::L9doc, &TSetupVoZus::L10doc};
constexpr ByteFeld kMLink[10] = {&TSetupVoZus::M1link, &TSetupVoZus::M2link, &TSetupVoZus::M3link,
                                 &TSetupVoZus::M4link, &TSetupVoZus::M5link, &TSetupVoZus::M6link,
                                 &TSetupVoZus::M7link, &TSetupVoZus::M8link, &TSetupVoZus::M9link,
                                 &TSetupVoZus::M10link};
constexpr ByteFeld kLLink[10] = {&TSetupVoZus::L1link, &TSetupVoZus::L2link, &TSetupVoZus::L3link,
                                 &TSetupVoZus::L4link, &TSetupVoZus::L5link, &TSetupVoZus::L6link,
                                 &TSetupVoZus::L7link, &TSetupVoZus::L8link, &TSetupVoZus::L9link,
                                 &TSetupVoZus::L10link};
constexpr ByteFeld kMSchreibw[10] = {&TSetupVoZus::M1schreibw, &TSetupVoZus::M2schreibw, &TSetupVoZus::M3schreibw,
                                     &TSetupVoZus::M4schreibw, &TSetupVoZus::M5schreibw, &TSetupVoZus::M6schreibw,
                                     &TSetupVoZus::M7schreibw, &TSetupVoZus::M8schreibw, &TSetupVoZus::M9schreibw,
                                     &TSetupVoZus::M10schreibw};
constexpr ByteFeld kLSchreibw[10] = {&TSetupVoZus::L1schreibw, &TSetupVoZus::L2schreibw, &TSetupVoZus::L3schreibw,
                                     &TSetupVoZus::L4schreibw, &TSetupVoZus::L5schreibw, &TSetupVoZus::L6schreibw,
                                     &TSetupVoZus::L7schreibw, &TSetupVoZus::L8schreibw, &TSetupVoZus::L9schreibw,
                                     &TSetupVoZus::L10schreibw};
// The L fields have an automatic flag and the M fields have no such table, so the loops treat it
// separately and the shared helpers do not know it.
constexpr ByteFeld kLAuto[10] = {&TSetupVoZus::L1auto, &TSetupVoZus::L2auto, &TSetupVoZus::L3auto,
                                 &TSetupVoZus::L4auto, &TSetupVoZus::L5auto, &TSetupVoZus::L6auto,
                                 &TSetupVoZus::L7auto, &TSetupVoZus::L8auto, &TSetupVoZus::L9auto,
                                 &TSetupVoZus::L10auto};

// Loads one extra field; the member pointers choose which one, and k only decides how the
// visibility byte is read. The caller must therefore take k and all the pointers from the same
// table row.
void zusatzfeldLesen(const TSetupVoZus& zus, int k, ToSetupZusatzfelderRec& f, ZvFeld name, ByteFeld vis,
                     ByteFeld doc, ByteFeld link, ByteFeld schreibw) {
    // An empty stored name leaves the name that f already holds, so a record without names keeps
    // the names set beforehand.
    if (!(zus.*name).empty()) f.Name = (zus.*name).str();
    // The meaning of the byte depends on the field: an unset byte at k = 5 (M6nvis) makes the
    // field visible, at k = 6 (M7vis) it hides it. A zero-filled record thus shows the first six
    // fields and hides the last four.
    f.vis = k < 6 ? !flag(zus.*vis) : flag(zus.*vis);
    f.doc = flag(zus.*doc);
    f.link = flag(zus.*link);
    f.schreibweise = zus.*schreibw;
}

// Reverse of zusatzfeldLesen. The name is stored even when it is empty, and the next load then
// falls back to the name present in the target.
void zusatzfeldSchreiben(TSetupVoZus& zus, int k, const ToSetupZusatzfelderRec& f, ZvFeld name, ByteFeld vis,
                         ByteFeld doc, ByteFeld link, ByteFeld schreibw) {
    (zus.*name).assign(f.Name);
    // Uses the same border as the read side: at k = 5 a visible field is stored as not set, at k =
    // 6 as set. Both tests have to change together.
    zus.*vis = flagByte(k < 6 ? !f.vis : f.vis);
    zus.*doc = flagByte(f.doc);
    zus.*link = flagByte(f.link);
    zus.*schreibw = f.schreibweise;
}

// Gathers the seven values of one import source, so that the three sources share one structure
// although the record has separate fields for each.
void importLesen(ToSetupImportGruppe& g, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, char sc,
                 char rc, std::uint8_t e) {
    // The braces fill the group by position, so the parameter order must follow the member order
    // of ToSetupImportGruppe. Most of the values are plain bytes, and two swapped ones would
    // compile without complaint.
    g = {a, b, c, d, sc, rc, e};
}

// The regional field names for the country of the own callsign.
void regionaleNamen(const std::string& dxcc, ToSetupWeitere& w) {
    // This branch returns early because it also has its own LDK names; the other countries share
    // the general LDK names at the end. All four names are set on every path, so none is left over
    // from an earlier country.
    if (dxcc == "DL") {
        w.DOK = sprache("DOK");
        w.DOKLang = sprache("DOK/Gebiet1");
        w.LDK = sprache("LDK");
        w.LDKLang = sprache("LDK/Gebiet2");
        return;
    }
    if (dxcc == "OE") {
        w.DOK = "ADL";
        w.DOKLang = sprache("ADL/Gebiet1");
    } else if (dxcc == "HB9") {
        w.DOK = sprache("Kanton");
        w.DOKLang = sprache("Kanton/Gebiet1");
    } else {
        // Any other country code arrives here, an empty one included, so the general names also
        // serve when the country is not known.
        w.DOK = sprache("Gebiet1");
        w.DOKLang = sprache("Gebiet1");
    }
    w.LDK = sprache("Gebiet2");
    w.LDKLang = sprache("Gebiet2");
}

// Copies a raw byte image over the record and fills what is missing with zeros. The image must
// have exactly the memory layout of R, and R must be a type that may be copied bytewise. The
// result is true only when the image covered the whole record; the parameter was serves only to
// name the table in the log.
template <class R>
bool satzAusBild(const std::uint8_t* daten, std::size_t laenge, R& satz, enumSetup was) {
    // A null pointer counts as an empty image whatever laenge says, and a longer image is cut to
    // the record size, so the copy cannot run past satz.
    const std::size_t n = daten ? std::min(laenge, sizeof(R)) : 0;
    auto* ziel = reinterpret_cast<std::uint8_t*>(&satz);
    // The test keeps a null pointer away from memcpy, which must not receive one even for zero
    // bytes.
    if (n) std::memcpy(ziel, daten, n);
    std::memset(ziel + n, 0, sizeof(R) - n);
    // For a record of 1000 bytes and an image of 600, bytes 600 to 999 are now zero and the
    // shortage is logged. The record can still be used: the mapping below treats many zero or
    // empty fields as not stored and keeps a default.
    if (n < sizeof(R)) {
        SchreibeProtokoll(std::string("Einstellungen ") + kSetupTabellenNamen[was] + ": " + std::to_string(n) +
                          " von " + std::to_string(sizeof(R)) + " Bytes gelesen, Rest mit 0 gefüllt");
        return false;
    }
    // An image longer than the record also ends here; its surplus bytes are dropped without a log
    // entry.
    return true;
}

} // namespace

// Loads the settings from both records. The order of the steps matters: the accessible mode from
// step 5 is needed in step 12, the layout style from step 5 in step 6, and the callsign from step
// 13 in step 19. Glob variables, the services and a few members of s change at once, while the
// groups in s keep their old values until the last step.
void SetupsAusRecords(ToSetups& s, const TSetupVo& rec, const TSetupVoZus& zus, SetupDienste& d) {
    // 1. Work on copies of the groups; they go back at the end.
    ToSetupWeitere W = s.Weitere;
    // Starting from the present groups rather than empty ones matters, because many assignments
    // below are skipped for empty or zero fields and the old value then has to remain.
    ToSetupLayout L = s.Layout;
    ToSetupEigDaten E = s.EigDaten;
    ToSetupAnimation A = s.Animation;
    ToSetupQSL Q = s.QSL;
    ToSetupExtern X = s.Extern;
    ToSetupZusatzfelder Z = s.Zusatzfelder;

    // 2. Call suffixes 1 to 9, when the record holds any.
    if (rec.CallSuffixe[0].C.laenge != 0)
        for (int k = 1; k <= 9; ++k) {
            // Suffixes count from 1 and the array from 0, so suffix 9 comes from element 8. The
            // length of the first entry alone decides for all nine: if it is zero, the service
            // keeps its present suffixes even when later entries are filled.
            const TCallSuffix cs = rec.CallSuffixe[k - 1];
            d.referenz.setCallSuffix(k, cs);
        }

    // 3. Time offsets; the automatic rule follows the system's time zone.
    GlobUTCVersatz = rec.UTCDiff;
    GlobUTCVonWindows = flag(rec.utcauto);
    // With the automatic rule on, the stored offset is replaced by the system's bias turned from
    // minutes into hours; 120 minutes give 2. SetupsInRecords writes this computed offset back to
    // UTCDiff.
    if (GlobUTCVonWindows) GlobUTCVersatz = zv::clock().utcBiasMinutes() / 60;
    GlobLokalVersatz = rec.LocalDiff;

    // 4. Screen and scaling.
    d.fenster.setnLockWindow(flag(zus.nLockwindow));
    std::uint8_t fontScale = zus.fontscalevonwindows;
    // Only when both the scaling byte and the font size are zero is the record taken as having no
    // font choice, and scaling is switched on. With scaling 0 and a font size of 10, the 0 counts
    // as a deliberate choice and stays.
    if (fontScale == 0 && zus.AllFontSize == 0) fontScale = 1;
    d.fenster.setGlobFontScaleVonWindows(fontScale);

    // 5. Accessible mode and layout style.
    L.Blinde = flag(zus.blinde);
    // The stored number and the one in memory are opposites: a stored 1 becomes 0, and everything
    // else, a zero-filled record included, becomes 1.
    L.LayoutVo5 = rec.LayoutVo5 == 1 ? 0 : 1;

    // 6. Colours, when the record holds any.
    L.Hintergrund_gc = farbe(0x2CF9F7F);
    // Zero means not stored here. One non-zero value among these five is enough for the whole set
    // to be taken, zeros included; if all are zero, the present colours stay.
    if (rec.HGColor != 0 || rec.SchriftColor != 0 || rec.UeberschriftColor != 0 || rec.ListenColor2 != 0 ||
        rec.ListenSchriftColor != 0) {
        L.HGColor_gc = farbe(rec.HGColor);
        L.SchriftColor = rec.SchriftColor;
        L.UeberschriftColor = rec.UeberschriftColor;
        GlobListenColor2 = rec.ListenColor2;
        GlobListenColor1 = farbe(rec.Listencolor1);
        // The first list colour is not part of the test above and has its own fallback, the second
        // list colour.
        if (GlobListenColor1 == 0) GlobListenColor1 = farbe(GlobListenColor2);
        GlobListenSchriftColor = farbe(rec.ListenSchriftColor);
        // This tests the menu colour the program already holds, not the one in the record. If it
        // is 0, the background set above stays and the menu colour in the record is ignored.
        if (L.MenueColor_gc != 0) {
            // The style from step 5 picks one of two stored desktop colours: a stored LayoutVo5 of
            // 1 has become 0 and so leads to DesktopColor_. SetupsInRecords writes neither of the
            // two.
            L.Hintergrund_gc = farbe(L.LayoutVo5 != 0 ? rec.DesktopColorVO5 : rec.DesktopColor_);
            // One particular stored value and 0 are both replaced by the standard background
            // assigned before the colour block.
            if (L.Hintergrund_gc == farbe(0x2CD9E87) || L.Hintergrund_gc == 0) L.Hintergrund_gc = farbe(0x2CF9F7F);
            L.MenueColor_gc = farbe(rec.MenueColor);
        }
    }
    // These two list backgrounds are not stored but derived from the window colour. They stand
    // outside the colour block so that they are also set when the record brought no colours.
    GlobListenHintergrund = L.HGColor_gc;
    GlobListenHintergrund2 = d.fenster.GetColorProzent_gc(L.HGColor_gc, 30);

    // 7. Main window and background picture.
    L.HauptWinTop = rec.HauptWinTop;
    L.HauptWinLeft = rec.HauptWinLeft;
    L.HauptWinState = rec.HauptWinState;
    L.HauptWinWidth = rec.HauptWinWidth;
    L.HauptWinHeight = rec.HauptWinHeight;
    L.Bildname = rec.HGName.str();
    L.ZeigeLBName = flag(rec.ZeigeLBName);
    // A record field with a leading n that feeds a positively named setting is inverted, so an
    // unset byte switches the setting on. The same holds for the many pairs of this kind below,
    // and the save side has to negate again.
    L.ZeigeVELMARLex = !flag(rec.nZeigeVELMARlex);

    // 8. Status colours.
    if (rec.FStatBestaetigt > 0) s.FarbeStatBestaetigt_gc = farbe(rec.FStatBestaetigt);
    // Each status colour is tested by itself; a value of 0 or below leaves the present colour in
    // place.
    if (rec.FStatgearbeitet > 0) s.FarbeStatEmpfang_gc = farbe(rec.FStatgearbeitet);

    // 9. Entry panel colours, when the record holds any.
    if (zus.EingCaptionPanelColor != 0 || zus.EingPanelColor != 0 || zus.EingSchriftColor != 0) {
        // The three panel colours are taken together: if one of them is stored, the other two are
        // copied as well, even when they are 0.
        L.EingCaptionPanelColor_gc = farbe(zus.EingCaptionPanelColor);
        L.EingPanelColor_gc = farbe(zus.EingPanelColor);
        L.EingSchriftColor_gc = farbe(zus.EingSchriftColor);
    }

    // 10. Scaling of the contest windows, quick-start bar, fonts.
    L.ContScaleFelder = !flag(zus.nContScaleFelder);
    L.ContScaleListe = !flag(zus.nContScaleListe);
    L.ContScaleAndere = !flag(zus.nContScaleAndere);
    L.ContScaleSpeichern = !flag(zus.nContScaleSpeichern);
    // A stored 0 means no choice and becomes 100; other values pass unchanged.
    L.ContScalei = zus.ContScaleI == 0 ? 100 : zus.ContScaleI;
    L.Schnellstartleiste = zus.schnellstartleiste;
    // No inversion here, because the setting in memory carries the n as well.
    L.nSchnellstartunterseiten = flag(zus.nschnellstartunterseiten);
    L.LayoutNr = zus.LayoutNr;
    // An empty font name and a font size of 0 each keep the present value, independently of one
    // another.
    if (!zus.AllFontName.empty()) L.FontName = zus.AllFontName.str();
    if (zus.AllFontSize != 0) L.FontSize = zus.AllFontSize;

    // 11. Column layouts, globe, splitters.
    std::memcpy(L.spalten.ClusterKleinSpalten, zus.ClusterKleinSpalten_, 200);
    // The lengths in this block are byte counts written out by hand, not element counts and not
    // sizeof. A column array that changes its size needs a new number here and in the matching
    // block of SetupsInRecords.
    std::memcpy(L.spalten.ClusterGrossSpalten, zus.ClusterGrossSpalten_, 200);
    std::memcpy(L.spalten.WAGSpalten, zus.WAGSpalten_, 400);
    std::memcpy(L.spalten.WAGKorrSpalten, zus.WAGKorrSpalten_, 260);
    std::memcpy(L.spalten.ClusterWAGSpalten, zus.ClusterWAGSpalten_, 200);
    std::memcpy(L.spalten.XMASSpalten, zus.XMASSpalten_, 400);
    std::memcpy(L.spalten.LabelLinksSpalten, zus.LabelLinksSpalten_, 104);
    std::memcpy(L.spalten.LabelRechtsSpalten, zus.LabelRechtsSpalten_, 104);
    std::memcpy(L.spalten.LabelLinksSpaltenIndexe, zus.LabelLinksSpaltenIndexe, 52);
    std::memcpy(L.spalten.LabelRechtsSpaltenIndexe, zus.LabelRechtsSpaltenIndexe, 52);
    L.weitere.GlobusZeigen = nicht(zus.nGlobusZeigen);
    L.weitere.clusterSplitter1 = zus.clustersplitter1;
    L.weitere.clusterSplitterobenunten = zus.clustersplitterobenunten;

    // 12. Animation and sound.
    A.MitSchatten = !flag(rec.nMitSchatten);
    // In accessible mode the flag list is off whatever the record says, which is why L.Blinde has
    // to be set before this line.
    A.Flaggenlist = !flag(rec.nflaggenindxccliste) && !L.Blinde;
    A.CWTon = flag(rec.cwton);
    A.AnimPos = !flag(rec.nAnimPos);
    A.AnimFlagge = !flag(rec.nAnimFlagge);
    A.GlobusAnimieren = flag(rec.GlobusAnimieren);
    A.StartmitEditor = flag(rec.StartMitEditor);
    A.StartCW = flag(zus.startcw);
    A.StartMusik = flag(zus.startmusik);
    A.keineFlaggenDatenedit = flag(zus.keineflaggendatenedit);
    A.HauptfensterWegbeiLE = !flag(zus.nHauptfensterwegbeiLE);
    A.LEListesofortaktualisieren = !flag(zus.nLEListesofortaktualisieren);
    A.LEVerzoegerung = !flag(zus.nLEVerzoegerung);
    A.SatGrayline = !flag(zus.nSatGrayline);

    // 13. Own callsign and station data.
    s.GlobCall_.assign(rec._call.str());
    E.EigLoc.assign(rec.eiglocator.str());
    E.Name_ = rec.VNName.str();
    E.SWLNr = rec.SWLNr.str();
    E.VRufzeichen = rec.VRufzeichen;
    E.VName = rec.VNName;
    E.VStrasse = rec.VStrasse;
    E.VOrt = rec.VOrt;
    E.VLand = rec.VLand;
    E.VDOK = rec.VDOK;
    E.VLocator = rec.VLocator;
    E.VWAZ = rec.VWAZ;
    E.VITU = rec.VITU;
    E.VEMail = rec.VEMail;
    E.Vwww = rec.Vwww;
    E.VQSLManager = rec.VQSLManager;
    E.VExCall1 = rec.VExCall1;
    E.VExCall2 = rec.VExCall2;
    E.VExCall3 = rec.VExCall3;
    E.VExCall4 = rec.VExCall4;
    E.VMitglied1 = rec.VMitglied1;
    E.VMitglied2 = rec.VMitglied2;
    E.VMitglied3 = rec.VMitglied3;
    E.VMitglied4 = rec.VMitglied4;
    E.VMitglied5 = rec.VMitglied5;
    E.VStation1 = rec.VStation1;
    E.VStation2 = rec.VStation2;
    E.VStation3 = rec.VStation3;
    E.VLDK = rec.vldk;

    // 14. QSL marks and automatic QSL choices.
    Q.LastQSLsentExport = qslZeichen(rec.LastQSLsentExport, 'S');
    // Unlike the export and print marks, which default to 'S', this one defaults to 'A' when the
    // record holds 0 or a blank.
    Q.QSLsentAutoQSL = qslZeichen(rec.QSLsentAutoQSL, 'A');
    Q.LastQSLsentDruck = qslZeichen(rec.LastQSLsentDruck, 'S');
    Q.AutoQSLQSOEing = zus.autoqslQSOEing;
    Q.AutoQSLImport = zus.autoqslImport;
    Q.AutoQSLNfuerkeine = zus.AutoQSLNfuerkeine;
    Q.AutoQSLFrage = zus.autoqslFrage;
    Q.AutoQSL_neues_Call = zus.autoqslNeuCall;
    Q.AutoQSL_nicht_gearbeitet = zus.AutoQSLnichtgearbeitet;
    Q.AutoQSL_nicht_im_band_gearbeitet = zus.AutoQSLnichtbandg;
    Q.AutoQSL_nicht_im_band_bestaetigt = zus.AutoQSLnichtbandb;
    Q.AutoQSL_nicht_in_bandmode_gearbeitet = zus.AutoQSLnichtbandmodeg;
    Q.AutoQSL_nicht_in_bandmode_bestaetigt = zus.AutoQSLnichtbandmodeb;
    std::memcpy(Q.AutoQSLFelder, zus.AutoqslFelder, 19);
    std::memcpy(Q.AutoQSLModi, zus.AutoqslModi, 6);
    // In memory there are seven entries, while the record has six in an array and the last in a
    // field of its own; the copy above fills indexes 0 to 5 and this line index 6.
    Q.AutoQSLModi[6] = zus.autoqslmodialle;
    std::memcpy(Q.AutoQSLBaender, zus.AutoqslBaender, 17);
    // The first kind decides for the whole table: if it is empty, all five rows and the list of
    // confirmation marks stay as they are. Otherwise rows 2 to 5 are taken over even when they are
    // empty.
    if (!zus.QSLart[0].empty()) {
        for (int k = 0; k < 5; ++k) {
            Q.QSLart[k] = zus.QSLart[k];
            Q.QSLbestaetigt[k] = zus.QSLb[k];
            Q.QSLversenden[k] = zus.QSLv[k];
            Q.QSLgesendet[k] = zus.QSLs[k];
            // A colour of 0 is the one value in a row that is not taken over; the present colour
            // stays.
            if (zus.QSLfarbe[k] != 0) Q.QSLfarbe_gc[k] = farbe(zus.QSLfarbe[k]);
        }
        Q.BestaetigtZeichen = "JjYyV";
        // Adds each mark from the rows just loaded unless it is already there. Rows with J, X and
        // X give JjYyVX: J is in the basic list and the second X is found after the first was
        // added. Case counts, so a v would be added beside V.
        for (char c : Q.QSLbestaetigt)
            if (c != '\0' && Q.BestaetigtZeichen.find(c) == std::string::npos) Q.BestaetigtZeichen += c;
    }
    Q.sQSLversendenDruck = zus.sQSLversendenDruck.str();

    // 15. Extra fields.
    for (int k = 0; k < 10; ++k) {
        zusatzfeldLesen(zus, k, Z.M[k], kMName[k], kMVis[k], kMDoc[k], kMLink[k], kMSchreibw[k]);
        zusatzfeldLesen(zus, k, Z.L[k], kLName[k], kLVis[k], kLDoc[k], kLLink[k], kLSchreibw[k]);
        // The shared helper has no parameter for this flag, since only the L fields have it.
        Z.L[k].auto_ = flag(zus.*kLAuto[k]);
    }

    // 16. Further options.
    W.GrossKlein = rec.GrossKlein;
    // A stored 0 means no choice and becomes 4 decimal places.
    W.AnzNachkomma = rec.AnzNachkomma == 0 ? 4 : rec.AnzNachkomma;
    W.CallInQSO = flag(rec.CallInQSO);
    W.lexLeft = rec.lexleft;
    W.lexTop = rec.lextop;
    W.lexHeight = rec.lexheight;
    W.lexWidth = rec.lexwidth;
    W.lexState = rec.lexstate;
    W.ProjectNr = rec.ProjectNr;
    W.ZahlRechts = !flag(zus.nzahlrechts);
    W.MitNull = !flag(zus.nMitNull);
    W.StartInfo = !flag(zus.nStartInfo);
    W.MonthKalender = !flag(zus.nMonthKalender);
    W.FrageEnde = !flag(zus.nfrageende);
    W.NullZeit = flag(zus.NullZeit);
    W.DatumESC = flag(zus.DatumESC);
    W.ZeigeKalender = flag(zus.ZeigeKalender);
    W.StartInfoDatum = zus.StartInfoDatum.str();
    W.ClustertabbeiStart = zus.clustertabbeistart;
    W.KalenderSeitebeiStart = zus.kalenderseitebeistart;
    W.Kalenderporvenna = zus.Kalenderporvenna;
    W.KalenderLetztDatum = zus.KalenderLetztdatum;
    W.ImportPfad = zus.ImportPfad.str();
    W.ImportArt = zus.ImportArt;
    W.ImportDatei = zus.ImportDatei.str();
    W.AuswFeldnur1 = zus.auswFeldnur1;
    W.AuswFeldnur2 = zus.auswFeldnur2;
    W.AuswFeldnur3 = zus.auswFeldnur3;
    W.AuswFeldnur4 = zus.auswFeldnur4;
    W.AuswOpnur1 = zus.auswOpnur1;
    W.AuswOpnur2 = zus.auswOpnur2;
    W.AuswOpnur3 = zus.auswOpnur3;
    W.AuswOpnur4 = zus.auswOpnur4;
    W.AuswWertnur1 = zus.auswWertnur1;
    W.AuswWertnur2 = zus.auswWertnur2;
    W.AuswWertnur3 = zus.auswWertnur3;
    W.AuswWertnur4 = zus.auswWertnur4;
    W.AuswFeldnicht1 = zus.auswFeldnicht1;
    W.AuswFeldnicht2 = zus.auswFeldnicht2;
    W.AuswFeldnicht3 = zus.auswFeldnicht3;
    W.AuswFeldnicht4 = zus.auswFeldnicht4;
    W.AuswOpnicht1 = zus.auswOpnicht1;
    W.AuswOpnicht2 = zus.auswOpnicht2;
    W.AuswOpnicht3 = zus.auswOpnicht3;
    W.AuswOpnicht4 = zus.auswOpnicht4;
    W.AuswWertnicht1 = zus.auswWertnicht1;
    W.AuswWertnicht2 = zus.auswWertnicht2;
    W.AuswWertnicht3 = zus.auswWertnicht3;
    W.AuswWertnicht4 = zus.auswWertnicht4;
    W.lbwahlSortierung = zus.lbwahlSortierung;
    W.hgdatenImportdatei = zus.hgdatenimportdatei;
    W.hgdatenImportart = zus.hgdatenimportart;
    W.hgdatenImportfeld = zus.hgdatenimportfeld;
    W.DokImportdatei = zus.dokimportdatei.str();
    W.DokImportart = zus.dokimportart;
    W.DokImportfeld = zus.dokimportfeld;
    W.LdkImportdatei = zus.ldkimportdatei.str();
    W.LdkImportart = zus.ldkimportart;
    W.LdkImportfeld = zus.ldkimportfeld;
    W.SucheIOTAFuzzy = flag(zus.SucheIOTAFuzzy);
    W.SucheCallEditFuzzy = flag(zus.SucheCallEditFuzzy);
    W.SucheLDKFuzzy = flag(zus.SucheLDKFuzzy);
    W.SuchePrefixFuzzy = flag(zus.SuchePrefixFuzzy);
    // The arguments must keep the order importLesen expects, with the exchange flag last, after
    // the two characters. The two calls below repeat the pattern for the other sources.
    importLesen(W.eqslImport, zus.eqslimporteqslssetzen, zus.eqslimportneqslrsetzen, zus.eqslimporteqslutcsetzen,
                zus.eqslimporteqslaendern, zus.eqslimporteqslsc, zus.eqslimporteqslrc, zus.eqslimportneqslrsttausch);
    importLesen(W.lotwImport, zus.lotwimporteqslssetzen, zus.lotwimportneqslrsetzen, zus.lotwimporteqslutcsetzen,
                zus.lotwimporteqslaendern, zus.lotwimporteqslsc, zus.lotwimporteqslrc, zus.lotwimportneqslrsttausch);
    importLesen(W.OnlineLogImport, zus.OnlineLogimporteqslssetzen, zus.OnlineLogimportneqslrsetzen,
                zus.OnlineLogimporteqslutcsetzen, zus.OnlineLogimporteqslaendern, zus.OnlineLogimporteqslsc,
                zus.OnlineLogimporteqslrc, zus.OnlineLogimportneqslrsttausch);
    // The size is taken from the array in memory, so the array in the record must be at least as
    // large; the save side uses the same size in the other direction.
    std::memcpy(W.DruckdialogEinstellung, zus.Druckdialogeinstellung, sizeof W.DruckdialogEinstellung);
    std::memcpy(W.HTMLdialogEinstellung, zus.HTMLdialogeinstellung, sizeof W.HTMLdialogEinstellung);
    std::memcpy(W.ExportdialogEinstellungcsv, zus.Exportdialogeinstellungcsv, sizeof W.ExportdialogEinstellungcsv);
    W.Upd.UpdLetztUpd_ = zus.UpdLetztUpd_;
    W.Upd.UpdLetztUpdBeta = zus.UpdLetztUpdBeta;
    W.Upd.UpdLetztCall = zus.UpdLetztCall;
    W.Upd.UpdLetztPrefix = zus.UpdLetztPrefix;
    W.Upd.UpdLetztIOTA = zus.UpdLetztIOTA;
    W.Upd.UpdLetztDOK = zus.UpdLetztDOK;
    W.Upd.UpdLetztLDK = zus.UpdLetztLDK;
    W.Upd.UpdLetztSAT = zus.UpdLetztSAT;
    W.Upd.UpdLetztQSLM = zus.UpdLetztQSLM;
    W.Upd.UpdLetztHilfe = zus.UpdLetztHilfe;
    W.Upd.UpdLetztDXCCFotos = zus.UpdLetztDXCCFotos;
    W.Upd.UpdLetztBildertausch = zus.UpdLetztBildertausch;
    W.Upd.UpdLetztCallAendDatum = zus.UpdLetztCallAendDatum.str();
    // The widths go straight into s and not through one of the working copies.
    std::memcpy(s.FeldListeWidth, zus.FeldListeWidth, sizeof s.FeldListeWidth);

    // 17. Mode names.
    d.referenz.ClearModiZus();
    // All 13 names are handed over with their index, empty ones too, because their position
    // counts: the save side fetches them by the same index.
    for (int i = 0; i < 13; ++i) d.referenz.AddModiZus(zus.ModiZus[i].str(), i);
    d.referenz.ClearEinzelModi();
    // Here, in contrast, empty slots are skipped, so gaps in the record are not passed on. The
    // list was cleared first, otherwise a second load would add to the modes already there.
    for (int i = 0; i < 30; ++i)
        if (!zus.EinzelModi[i].empty()) d.referenz.AddEinzelModi(zus.EinzelModi[i].str());
    // An empty name in the record leaves the mode name the service already has; the five lines
    // below follow the same rule.
    if (!zus.Modertty.empty()) d.referenz.setModeRTTY(zus.Modertty.str());
    if (!zus.ModeAmtor.empty()) d.referenz.setModeAMTOR(zus.ModeAmtor.str());
    if (!zus.ModePactor.empty()) d.referenz.setModePactor(zus.ModePactor.str());
    if (!zus.Modefax.empty()) d.referenz.setModeFAX(zus.Modefax.str());
    if (!zus.Modesstv.empty()) d.referenz.setModeSSTV(zus.Modesstv.str());
    if (!zus.Modeatv.empty()) d.referenz.setModeATV(zus.Modeatv.str());

    // 18. Call suffixes 10 to 18; language flag.
    for (int k = 10; k <= 18; ++k) {
        // Suffix 10 comes from element 0 and suffix 18 from element 8. There is no check for an
        // empty record as in step 2, so empty entries are passed to the service too.
        const TCallSuffix cs = zus.CallSuffixe2[k - 10];
        d.referenz.setCallSuffix(k, cs);
    }
    // Larger values are reduced to 1; everything up to 1 stays as it is.
    if (GlobDeutsch > 1) GlobDeutsch = 1;

    // 19. Country of the own callsign (today, without the prefix choice window) and the
    // regional field names that follow from it.
    const bool menue = d.referenz.GlobPrefixMenue();
    // The setting belongs to the shared prefix service, so its old value was saved above and is
    // put back after the lookup. A return placed in between would leave it switched off for the
    // rest of the program.
    d.referenz.setGlobPrefixMenue(false);
    std::string dxcc;
    // A result of 0 counts as found. Any other result keeps the country known so far, and the
    // field names are then built from that older value.
    if (d.referenz.FindePrefix(s.GetGlobCall(false, false), 0, dxcc) == 0) s._GlobDOKDXCC = dxcc;
    // Writes into the working copy W, so it has to run before the groups go back to s.
    regionaleNamen(s._GlobDOKDXCC, W);
    d.referenz.setGlobPrefixMenue(menue);

    // 20. Call books.
    auto& cb = X.Callbook;
    // cb refers to the local copy X, so the call book values reach s only with setExtern below.
    cb.CallbookName2 = zus.CallbookName2.str();
    cb.CallbookName3 = zus.CallbookName3.str();
    cb.CallbookName4 = zus.CallbookName4.str();
    cb.CallbookName5 = zus.CallbookName5.str();
    cb.CallbookParse2 = flag(zus.CallbookParse2);
    cb.CallbookParse3 = flag(zus.CallbookParse3);
    cb.CallbookParse4 = flag(zus.CallbookParse4);
    cb.CallbookParse5 = flag(zus.CallbookParse5);
    cb.CallbookWeb2 = flag(zus.CallbookWeb2);
    cb.CallbookWeb3 = flag(zus.CallbookWeb3);
    cb.CallbookWeb4 = flag(zus.CallbookWeb4);
    cb.CallbookWeb5 = flag(zus.CallbookWeb5);
    cb.CallbookAF8 = zus.CallbookAF8;
    cb.CallbookReihenfolge = zus.CallbookReihenfolge.str();
    cb.QRZcom_user = zus.qrzcom_user.str();
    cb.QRZcom_pw = zus.qrzcom_pw.str();
    cb.CallBookImmerUeberschreiben = flag(zus.CallbookImmerueberschreiben);
    cb.QRZscroll = !flag(zus.nQRZscroll);

    // 21. The groups go back.
    s.setWeitere(W);
    // Values in the working copies must be final before their setter runs; a change to L after
    // this line would no longer belong to the regular load path.
    s.setLayout(L);
    s.setEigDaten(E);
    s.setAnimation(A);
    s.setQSL(Q);
    s.setExtern(X);
    s.setZusatzfelder(Z);
}

// Saves the settings into both records; s and the services are only read. It does not fill every
// field: the desktop colours and nLockwindow, for example, are left alone, so the caller should
// pass records that already hold the stored values. With behalteLayoutstil set, the stored layout
// style is kept too.
void SetupsInRecords(const ToSetups& s, TSetupVo& rec, TSetupVoZus& zus, bool behalteLayoutstil,
                     const SetupDienste& d) {
    const ToSetupLayout& L = s.Layout;
    const ToSetupAnimation& A = s.Animation;
    const ToSetupEigDaten& E = s.EigDaten;
    const ToSetupQSL& Q = s.QSL;
    const ToSetupWeitere& W = s.Weitere;
    const ToSetupZusatzfelder& Z = s.Zusatzfelder;
    const ToSetupExternCallBook& cb = s.Extern.Callbook;

    // Call suffixes from the prefix service.
    for (int k = 1; k <= 9; ++k) rec.CallSuffixe[k - 1] = d.referenz.getCallSuffix(k);
    // Same offsets as on loading: suffixes 1 to 9 go to the first record, 10 to 18 to elements 0
    // to 8 of the second.
    for (int k = 10; k <= 18; ++k) zus.CallSuffixe2[k - 10] = d.referenz.getCallSuffix(k);

    // Time offsets, own callsign.
    rec.UTCDiff = GlobUTCVersatz;
    rec.utcauto = flagByte(GlobUTCVonWindows);
    rec.LocalDiff = GlobLokalVersatz;
    rec._call.assign(s.GlobCall_.str());

    // Scaling.
    zus.fontscalevonwindows = d.fenster.GlobFontScaleVonWindows();

    // Layout and colours.
    zus.blinde = flagByte(L.Blinde);
    // Reverse of the load rule: 0 in memory is stored as 1, everything else as 0. A stored 2 is
    // read as 1 and would therefore be written back as 0.
    if (!behalteLayoutstil) rec.LayoutVo5 = L.LayoutVo5 == 0 ? 1 : 0;
    // The colours are written without a test. If all five colours checked on loading are 0, the
    // next load treats them as not stored.
    rec.HGColor = farbeZurueck(L.HGColor_gc);
    rec.SchriftColor = L.SchriftColor;
    rec.UeberschriftColor = L.UeberschriftColor;
    rec.MenueColor = farbeZurueck(L.MenueColor_gc);
    rec.Listencolor1 = farbeZurueck(GlobListenColor1);
    rec.ListenColor2 = GlobListenColor2;
    rec.ListenSchriftColor = farbeZurueck(GlobListenSchriftColor);
    rec.HauptWinTop = static_cast<std::uint16_t>(L.HauptWinTop);
    // The signed type keeps a negative position, such as -1200 for a window on a screen to the
    // left of the main one. The value has to fit into 16 bits.
    rec.HauptWinLeft = static_cast<std::int16_t>(L.HauptWinLeft);
    rec.HauptWinState = static_cast<std::uint16_t>(L.HauptWinState);
    rec.HauptWinWidth = static_cast<std::uint16_t>(L.HauptWinWidth);
    rec.HauptWinHeight = static_cast<std::uint16_t>(L.HauptWinHeight);
    rec.HGName.assign(L.Bildname);
    rec.ZeigeLBName = flagByte(L.ZeigeLBName);
    rec.nZeigeVELMARlex = flagByte(!L.ZeigeVELMARLex);
    rec.FStatBestaetigt = farbeZurueck(s.FarbeStatBestaetigt_gc);
    rec.FStatgearbeitet = farbeZurueck(s.FarbeStatEmpfang_gc);
    zus.EingCaptionPanelColor = farbeZurueck(L.EingCaptionPanelColor_gc);
    zus.EingPanelColor = farbeZurueck(L.EingPanelColor_gc);
    zus.EingSchriftColor = farbeZurueck(L.EingSchriftColor_gc);
    zus.nContScaleFelder = flagByte(!L.ContScaleFelder);
    zus.nContScaleListe = flagByte(!L.ContScaleListe);
    zus.nContScaleAndere = flagByte(!L.ContScaleAndere);
    zus.nContScaleSpeichern = flagByte(!L.ContScaleSpeichern);
    zus.ContScaleI = static_cast<std::int16_t>(L.ContScalei);
    zus.schnellstartleiste = L.Schnellstartleiste;
    zus.nschnellstartunterseiten = flagByte(L.nSchnellstartunterseiten);
    zus.LayoutNr = L.LayoutNr;
    zus.AllFontName.assign(L.FontName);
    // The record has one byte for the size, so only 1 to 255 come back unchanged; 0 is read as no
    // choice on the next load.
    zus.AllFontSize = static_cast<std::uint8_t>(L.FontSize);
    // Copies the same hand-written byte counts as the load side, with source and target exchanged.
    std::memcpy(zus.ClusterKleinSpalten_, L.spalten.ClusterKleinSpalten, 200);
    std::memcpy(zus.ClusterGrossSpalten_, L.spalten.ClusterGrossSpalten, 200);
    std::memcpy(zus.WAGSpalten_, L.spalten.WAGSpalten, 400);
    std::memcpy(zus.WAGKorrSpalten_, L.spalten.WAGKorrSpalten, 260);
    std::memcpy(zus.ClusterWAGSpalten_, L.spalten.ClusterWAGSpalten, 200);
    std::memcpy(zus.XMASSpalten_, L.spalten.XMASSpalten, 400);
    std::memcpy(zus.LabelLinksSpalten_, L.spalten.LabelLinksSpalten, 104);
    std::memcpy(zus.LabelRechtsSpalten_, L.spalten.LabelRechtsSpalten, 104);
    std::memcpy(zus.LabelLinksSpaltenIndexe, L.spalten.LabelLinksSpaltenIndexe, 52);
    std::memcpy(zus.LabelRechtsSpaltenIndexe, L.spalten.LabelRechtsSpaltenIndexe, 52);
    zus.nGlobusZeigen = nicht(L.weitere.GlobusZeigen);
    zus.clustersplitter1 = L.weitere.clusterSplitter1;
    zus.clustersplitterobenunten = L.weitere.clusterSplitterobenunten;

    // Animation and sound; in accessible mode the flag list stays as stored.
    rec.nMitSchatten = flagByte(!A.MitSchatten);
    // Loading in accessible mode has forced Flaggenlist to false. Written back, it would be stored
    // as a wish for no flags and would remain after the mode is switched off, so the stored byte
    // is left untouched.
    if (!L.Blinde) rec.nflaggenindxccliste = flagByte(!A.Flaggenlist);
    rec.cwton = flagByte(A.CWTon);
    rec.nAnimPos = flagByte(!A.AnimPos);
    rec.nAnimFlagge = flagByte(!A.AnimFlagge);
    rec.GlobusAnimieren = flagByte(A.GlobusAnimieren);
    rec.StartMitEditor = flagByte(A.StartmitEditor);
    zus.startcw = flagByte(A.StartCW);
    zus.startmusik = flagByte(A.StartMusik);
    zus.keineflaggendatenedit = flagByte(A.keineFlaggenDatenedit);
    zus.nHauptfensterwegbeiLE = flagByte(!A.HauptfensterWegbeiLE);
    zus.nLEListesofortaktualisieren = flagByte(!A.LEListesofortaktualisieren);
    zus.nLEVerzoegerung = flagByte(!A.LEVerzoegerung);
    zus.nSatGrayline = flagByte(!A.SatGrayline);

    // Station data. Name_ and VName both come from VNName; a changed Name_ wins.
    rec.eiglocator.assign(E.EigLoc.str());
    rec.VNName = E.VName;
    // The comparison uses the text of VName, so equal texts keep the field copied above. Any
    // difference decides for Name_, which is therefore the one to set when the name changes.
    if (E.Name_ != E.VName.str()) rec.VNName.assign(E.Name_);
    rec.SWLNr.assign(E.SWLNr);
    rec.VRufzeichen = E.VRufzeichen;
    rec.VStrasse = E.VStrasse;
    rec.VOrt = E.VOrt;
    rec.VLand = E.VLand;
    rec.VDOK = E.VDOK;
    rec.VLocator = E.VLocator;
    rec.VWAZ = E.VWAZ;
    rec.VITU = E.VITU;
    rec.VEMail = E.VEMail;
    rec.Vwww = E.Vwww;
    rec.VQSLManager = E.VQSLManager;
    rec.VExCall1 = E.VExCall1;
    rec.VExCall2 = E.VExCall2;
    rec.VExCall3 = E.VExCall3;
    rec.VExCall4 = E.VExCall4;
    rec.VMitglied1 = E.VMitglied1;
    rec.VMitglied2 = E.VMitglied2;
    rec.VMitglied3 = E.VMitglied3;
    rec.VMitglied4 = E.VMitglied4;
    rec.VMitglied5 = E.VMitglied5;
    rec.VStation1 = E.VStation1;
    rec.VStation2 = E.VStation2;
    rec.VStation3 = E.VStation3;
    rec.vldk = E.VLDK;

    // QSL.
    rec.LastQSLsentExport = Q.LastQSLsentExport;
    // Marks are written as held. Where loading replaced a 0 or blank by its default, that default
    // now stands in the record as an explicit value.
    rec.QSLsentAutoQSL = Q.QSLsentAutoQSL;
    rec.LastQSLsentDruck = Q.LastQSLsentDruck;
    zus.autoqslQSOEing = Q.AutoQSLQSOEing;
    zus.autoqslImport = Q.AutoQSLImport;
    zus.AutoQSLNfuerkeine = Q.AutoQSLNfuerkeine;
    zus.autoqslFrage = Q.AutoQSLFrage;
    zus.autoqslNeuCall = Q.AutoQSL_neues_Call;
    zus.AutoQSLnichtgearbeitet = Q.AutoQSL_nicht_gearbeitet;
    zus.AutoQSLnichtbandg = Q.AutoQSL_nicht_im_band_gearbeitet;
    zus.AutoQSLnichtbandb = Q.AutoQSL_nicht_im_band_bestaetigt;
    zus.AutoQSLnichtbandmodeg = Q.AutoQSL_nicht_in_bandmode_gearbeitet;
    zus.AutoQSLnichtbandmodeb = Q.AutoQSL_nicht_in_bandmode_bestaetigt;
    std::memcpy(zus.AutoqslFelder, Q.AutoQSLFelder, 19);
    std::memcpy(zus.AutoqslModi, Q.AutoQSLModi, 6);
    // The seventh entry goes back to its own field, because the array in the record ends after
    // six.
    zus.autoqslmodialle = Q.AutoQSLModi[6];
    std::memcpy(zus.AutoqslBaender, Q.AutoQSLBaender, 17);
    // All five rows are stored, empty ones included; an empty first row makes the next load ignore
    // the whole table. The list BestaetigtZeichen is not stored, since loading rebuilds it from
    // the marks.
    for (int k = 0; k < 5; ++k) {
        zus.QSLart[k] = Q.QSLart[k];
        zus.QSLb[k] = Q.QSLbestaetigt[k];
        zus.QSLv[k] = Q.QSLversenden[k];
        zus.QSLs[k] = Q.QSLgesendet[k];
        zus.QSLfarbe[k] = farbeZurueck(Q.QSLfarbe_gc[k]);
    }
    zus.sQSLversendenDruck.assign(Q.sQSLversendenDruck);

    // Extra fields (names cut to 10 characters).
    for (int k = 0; k < 10; ++k) {
        // Takes the same table rows as the load loop, so each field returns to the place it came
        // from.
        zusatzfeldSchreiben(zus, k, Z.M[k], kMName[k], kMVis[k], kMDoc[k], kMLink[k], kMSchreibw[k]);
        zusatzfeldSchreiben(zus, k, Z.L[k], kLName[k], kLVis[k], kLDoc[k], kLLink[k], kLSchreibw[k]);
        zus.*kLAuto[k] = flagByte(Z.L[k].auto_);
    }

    // Further options.
    rec.GrossKlein = W.GrossKlein;
    // The default of 4 from loading is now stored explicitly; a 0 written here would be read as 4
    // again.
    rec.AnzNachkomma = W.AnzNachkomma;
    rec.CallInQSO = flagByte(W.CallInQSO);
    rec.lexleft = W.lexLeft;
    rec.lextop = W.lexTop;
    rec.lexheight = W.lexHeight;
    rec.lexwidth = W.lexWidth;
    rec.lexstate = W.lexState;
    rec.ProjectNr = W.ProjectNr;
    zus.nzahlrechts = flagByte(!W.ZahlRechts);
    zus.nMitNull = flagByte(!W.MitNull);
    zus.nStartInfo = flagByte(!W.StartInfo);
    zus.nMonthKalender = flagByte(!W.MonthKalender);
    zus.nfrageende = flagByte(!W.FrageEnde);
    zus.NullZeit = flagByte(W.NullZeit);
    zus.DatumESC = flagByte(W.DatumESC);
    zus.ZeigeKalender = flagByte(W.ZeigeKalender);
    zus.StartInfoDatum.assign(W.StartInfoDatum);
    zus.clustertabbeistart = W.ClustertabbeiStart;
    zus.kalenderseitebeistart = W.KalenderSeitebeiStart;
    zus.Kalenderporvenna = W.Kalenderporvenna;
    zus.KalenderLetztdatum = W.KalenderLetztDatum;
    zus.ImportPfad.assign(W.ImportPfad);
    zus.ImportArt = W.ImportArt;
    zus.ImportDatei.assign(W.ImportDatei);
    zus.auswFeldnur1 = W.AuswFeldnur1;
    zus.auswFeldnur2 = W.AuswFeldnur2;
    zus.auswFeldnur3 = W.AuswFeldnur3;
    zus.auswFeldnur4 = W.AuswFeldnur4;
    zus.auswOpnur1 = W.AuswOpnur1;
    zus.auswOpnur2 = W.AuswOpnur2;
    zus.auswOpnur3 = W.AuswOpnur3;
    zus.auswOpnur4 = W.AuswOpnur4;
    zus.auswWertnur1 = W.AuswWertnur1;
    zus.auswWertnur2 = W.AuswWertnur2;
    zus.auswWertnur3 = W.AuswWertnur3;
    zus.auswWertnur4 = W.AuswWertnur4;
    zus.auswFeldnicht1 = W.AuswFeldnicht1;
    zus.auswFeldnicht2 = W.AuswFeldnicht2;
    zus.auswFeldnicht3 = W.AuswFeldnicht3;
    zus.auswFeldnicht4 = W.AuswFeldnicht4;
    zus.auswOpnicht1 = W.AuswOpnicht1;
    zus.auswOpnicht2 = W.AuswOpnicht2;
    zus.auswOpnicht3 = W.AuswOpnicht3;
    zus.auswOpnicht4 = W.AuswOpnicht4;
    zus.auswWertnicht1 = W.AuswWertnicht1;
    zus.auswWertnicht2 = W.AuswWertnicht2;
    zus.auswWertnicht3 = W.AuswWertnicht3;
    zus.auswWertnicht4 = W.AuswWertnicht4;
    zus.lbwahlSortierung = W.lbwahlSortierung;
    zus.hgdatenimportdatei = W.hgdatenImportdatei;
    zus.hgdatenimportart = W.hgdatenImportart;
    zus.hgdatenimportfeld = W.hgdatenImportfeld;
    zus.dokimportdatei.assign(W.DokImportdatei);
    zus.dokimportart = W.DokImportart;
    zus.dokimportfeld = W.DokImportfeld;
    zus.ldkimportdatei.assign(W.LdkImportdatei);
    zus.ldkimportart = W.LdkImportart;
    zus.ldkimportfeld = W.LdkImportfeld;
    zus.SucheIOTAFuzzy = flagByte(W.SucheIOTAFuzzy);
    zus.SucheCallEditFuzzy = flagByte(W.SucheCallEditFuzzy);
    zus.SucheLDKFuzzy = flagByte(W.SucheLDKFuzzy);
    zus.SuchePrefixFuzzy = flagByte(W.SuchePrefixFuzzy);
    const ToSetupImportGruppe& e = W.eqslImport;
    // The members are named one by one here, while importLesen fills them by position. A new
    // member in the group needs both places changed, for all three sources.
    zus.eqslimporteqslssetzen = e.eqslssetzen;
    zus.eqslimportneqslrsetzen = e.neqslrsetzen;
    zus.eqslimporteqslutcsetzen = e.eqslutcsetzen;
    zus.eqslimporteqslaendern = e.eqslaendern;
    zus.eqslimporteqslsc = e.eqslsc;
    zus.eqslimporteqslrc = e.eqslrc;
    zus.eqslimportneqslrsttausch = e.neqslrsttausch;
    const ToSetupImportGruppe& l = W.lotwImport;
    zus.lotwimporteqslssetzen = l.eqslssetzen;
    zus.lotwimportneqslrsetzen = l.neqslrsetzen;
    zus.lotwimporteqslutcsetzen = l.eqslutcsetzen;
    zus.lotwimporteqslaendern = l.eqslaendern;
    zus.lotwimporteqslsc = l.eqslsc;
    zus.lotwimporteqslrc = l.eqslrc;
    zus.lotwimportneqslrsttausch = l.neqslrsttausch;
    const ToSetupImportGruppe& o = W.OnlineLogImport;
    zus.OnlineLogimporteqslssetzen = o.eqslssetzen;
    zus.OnlineLogimportneqslrsetzen = o.neqslrsetzen;
    zus.OnlineLogimporteqslutcsetzen = o.eqslutcsetzen;
    zus.OnlineLogimporteqslaendern = o.eqslaendern;
    zus.OnlineLogimporteqslsc = o.eqslsc;
    zus.OnlineLogimporteqslrc = o.eqslrc;
    zus.OnlineLogimportneqslrsttausch = o.neqslrsttausch;
    std::memcpy(zus.Druckdialogeinstellung, W.DruckdialogEinstellung, sizeof W.DruckdialogEinstellung);
    std::memcpy(zus.HTMLdialogeinstellung, W.HTMLdialogEinstellung, sizeof W.HTMLdialogEinstellung);
    std::memcpy(zus.Exportdialogeinstellungcsv, W.ExportdialogEinstellungcsv, sizeof W.ExportdialogEinstellungcsv);
    zus.UpdLetztUpd_ = W.Upd.UpdLetztUpd_;
    zus.UpdLetztUpdBeta = W.Upd.UpdLetztUpdBeta;
    zus.UpdLetztCall = W.Upd.UpdLetztCall;
    zus.UpdLetztPrefix = W.Upd.UpdLetztPrefix;
    zus.UpdLetztIOTA = W.Upd.UpdLetztIOTA;
    zus.UpdLetztDOK = W.Upd.UpdLetztDOK;
    zus.UpdLetztLDK = W.Upd.UpdLetztLDK;
    zus.UpdLetztSAT = W.Upd.UpdLetztSAT;
    zus.UpdLetztQSLM = W.Upd.UpdLetztQSLM;
    zus.UpdLetztHilfe = W.Upd.UpdLetztHilfe;
    zus.UpdLetztDXCCFotos = W.Upd.UpdLetztDXCCFotos;
    zus.UpdLetztBildertausch = W.Upd.UpdLetztBildertausch;
    zus.UpdLetztCallAendDatum.assign(W.Upd.UpdLetztCallAendDatum);
    // The field-list widths go back as they were read (nothing in this program sets them).
    std::memcpy(zus.FeldListeWidth, s.FeldListeWidth, sizeof s.FeldListeWidth);
    // Written as set on every save; SetupsAusRecords does not read this field.
    zus.DiagrammColors = flagByte(true);

    // Mode names from the mode service; the single modes are emptied first.
    for (int i = 0; i < 13; ++i) zus.ModiZus[i].assign(d.referenz.GetModiZus(i));
    // Only as many slots as there are modes get filled below, so without this step modes removed
    // since the last save would stay in the later slots.
    for (auto& m : zus.EinzelModi) m.assign("");
    // The record has 30 slots. With 35 modes in the service the first 30 are stored; with 12 the
    // remaining 18 stay empty.
    const int anz = std::min(d.referenz.AnzEinzelModi(), 30);
    for (int i = 0; i < anz; ++i) zus.EinzelModi[i].assign(d.referenz.GetEinzelModi(i));
    // An empty name is stored as such, and the next load then keeps whatever name the service has
    // at that time.
    zus.Modertty.assign(d.referenz.getModeRTTY());
    zus.ModeAmtor.assign(d.referenz.getModeAMTOR());
    zus.ModePactor.assign(d.referenz.getModePactor());
    zus.Modefax.assign(d.referenz.getModeFAX());
    zus.Modesstv.assign(d.referenz.getModeSSTV());
    zus.Modeatv.assign(d.referenz.getModeATV());

    // Call books.
    zus.CallbookName2.assign(cb.CallbookName2);
    zus.CallbookName3.assign(cb.CallbookName3);
    zus.CallbookName4.assign(cb.CallbookName4);
    zus.CallbookName5.assign(cb.CallbookName5);
    zus.CallbookParse2 = flagByte(cb.CallbookParse2);
    zus.CallbookParse3 = flagByte(cb.CallbookParse3);
    zus.CallbookParse4 = flagByte(cb.CallbookParse4);
    zus.CallbookParse5 = flagByte(cb.CallbookParse5);
    zus.CallbookWeb2 = flagByte(cb.CallbookWeb2);
    zus.CallbookWeb3 = flagByte(cb.CallbookWeb3);
    zus.CallbookWeb4 = flagByte(cb.CallbookWeb4);
    zus.CallbookWeb5 = flagByte(cb.CallbookWeb5);
    zus.CallbookAF8 = cb.CallbookAF8;
    // Order, user name and the book names are plain texts that loading takes over even when empty,
    // so a cleared entry stays cleared after the next load.
    zus.CallbookReihenfolge.assign(cb.CallbookReihenfolge);
    zus.qrzcom_user.assign(cb.QRZcom_user);
    zus.qrzcom_pw.assign(cb.QRZcom_pw);
    zus.CallbookImmerueberschreiben = flagByte(cb.CallBookImmerUeberschreiben);
    zus.nQRZscroll = flagByte(!cb.QRZscroll);
}

// The overloads differ only in the record type and the table name used for the log; the type of
// satz picks the right one. False means a short image whose missing part was filled with zeros,
// not an unusable record.
bool SetupSatzAusBild(const std::uint8_t* daten, std::size_t laenge, TSetupVo& satz) {
    return satzAusBild(daten, laenge, satz, eSetupVo);
}
bool SetupSatzAusBild(const std::uint8_t* daten, std::size_t laenge, TSetupVoZus& satz) {
    return satzAusBild(daten, laenge, satz, eSetupVoZus);
}
// This record type and the next one get only the byte conversion here; the two mapping functions
// above do not use them.
bool SetupSatzAusBild(const std::uint8_t* daten, std::size_t laenge, TSetupVl& satz) {
    return satzAusBild(daten, laenge, satz, eSetupVl);
}
bool SetupSatzAusBild(const std::uint8_t* daten, std::size_t laenge, TSetupVa& satz) {
    return satzAusBild(daten, laenge, satz, eSetupVa);
}
