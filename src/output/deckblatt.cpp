// The cover sheet of a contest log: sender's address, title, numbers and category, the
// per-band table with its sum row, the final score, the contest's supplements and the
// signed declaration. Each line goes out through StrOut, so the same blocks print on
// paper and form the E-log summary file.
#include "output/allerout.h"

#include "base/dates.h"
#include "base/filebase.h"
#include "base/globals.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contesttable.h"
#include "contest/finalscore.h"
#include "output/textformat.h"
#include "reference/bands.h"
#include "store/setups.h"

using namespace ausgabe;

namespace {

std::string Tr(const std::string& s) { return TextUebersetzen(s); }
// A word both languages print: the table's form in German output, else the English one.
std::string Wort(bool englisch, const std::string& deutsch, const std::string& english) {
    return englisch ? english : TextUebersetzen(deutsch);
}
std::string Zahl(std::int64_t z) { return std::to_string(z); }
std::string Platz(std::int32_t z, int n) { return ToStrings::Str(z, n); }
// Points of the kind (tenths with a comma for kind 'R') right-aligned in n places.
std::string PunktePlatz(char typ, std::int64_t z, int n) { return Rechts(PunkteZahl(typ, z), n); }

} // namespace

// ---- header blocks -----------------------------------------------------------------------------------

void TAlleRout::Deckblatt_Drucke_Adresse(const TContestKopf&) {
    const ToSetupEigDaten& eig = *Setups().getEigDaten();
    auto aus = [&](const std::string& s) { StrOut(s, true, true); };
    setNormal();
    for (int i = 0; i < 3; ++i) aus(" ");
    setBold();
    // Labels are brought to 12 columns so that name, street and town start in the same column.
    aus(PadCut(Tr("Name") + ":", 12) + eig.Name_);
    aus((englisch ? PadCut("Address:", 12) : PadCut(Tr("Anschrift") + ":", 12)) + Trim(eig.VStrasse.view()));
    // The English sheet has no label for the town; 12 blanks keep it below the street as the
    // address's next line.
    aus((englisch ? std::string(12, ' ') : PadCut(Tr("Ort") + ":", 12)) + Trim(eig.VOrt.view()));
    aus(" ");
    setNormal();
    // The German sheet puts a blank line where the English one names the country, so both blocks
    // have the same number of lines.
    aus(englisch ? PadCut("Country:", 12) + Trim(eig.VLand.view()) : std::string(" "));
    aus(" ");
}

void TAlleRout::Deckblatt_Drucke_Titel(const TContestRec& rec, const TContestKopf&) {
    setBold();
    // Centred within 60 columns. Only the title is bold here; the type goes back to normal before
    // the blank line.
    StrOut(ToStrings::Center(rec.Druckcaption, 60), true, true);
    setNormal();
    StrOut(" ", true, true);
}

void TAlleRout::Deckblatt_Drucke_Nummern(const TContestRec& rec, const TContestKopf& kopf) {
    const ToSetupEigDaten& eig = *Setups().getEigDaten();
    const char typ = kopf.typ;
    std::string s;
    if (englisch) {
        s = rec.SWLMode ? PadCut("SWL:", 10) + PadCut(eig.SWLNr, 20) : PadCut("Callsign:", 10) + PadCut(kopf.Call.view(), 20);
    } else {
        s = rec.SWLMode ? PadCut("SWL:", 6) + PadCut(eig.SWLNr, 20) : PadCut("Call:", 6) + PadCut(kopf.Call.view(), 13);
        // Only the German line carries this field; kind 'A' shows its LDK in the place where the
        // other kinds show the DOK.
        s += typ == 'A' ? PadCut("LDK:", 5) + PadCut(kopf.LDK.view(), 13) : PadCut("DOK:", 5) + PadCut(kopf.DOK.view(), 13);
    }
    if (!eig.EigLoc.empty()) s += PadCut("Loc:", 5) + PadCut(eig.EigLoc.view(), 9);
    // For these three kinds the header's ODX field holds a number to print behind the label. With
    // ODX at 0 or below the label stands alone.
    const char* nrLabel = typ == '7' ? "DIG: " : typ == 'm' ? "Teiln.-Nr: " : typ == '4' ? "RTC: " : nullptr;
    if (nrLabel != nullptr) {
        s += nrLabel;
        if (kopf.ODX > 0) s += ToStrings::NullStr(kopf.ODX, 4);
    }
    if (typ == '0') s += "Band: " + kopf.Band.str();
    // Bold stays on beyond this method: the category line and the age line of kind 'P' are printed
    // bold too, until Deckblatt_Drucke_KopfWeitere calls setNormal. Moving one of these blocks
    // changes how the others look.
    setBold();
    StrOut(s, true, true);
    StrOut("", true, true);
}

void TAlleRout::Deckblatt_Drucke_Teilnahmeart(const TContestRec& rec, const TContestKopf& kopf) {
    const std::uint8_t k = kopf.Teilnahmeart;
    std::string s;
    // 0 means no category is stored. Both StrOut calls below still run, so the blocks that follow
    // keep their place on the sheet.
    if (k != 0) {
        s = englisch ? PadCut("Category:", 10) : PadCut(Tr("Teilnahmeart") + ":", 14);
        // A stored category beyond the table prints the label alone.
        if (k <= 20) s += rec.Kategorien[k].s;
    }
    StrOut(s, true, true);
    StrOut("", true, true);
}

void TAlleRout::Deckblatt_Drucke_KopfWeitere(const TContestRec&, const TContestKopf& kopf) {
    auto aus = [&](const std::string& s) { StrOut(s, true, true); };
    // ODX means something different by kind: the age for 'P', the scoring group for 'Y', the
    // figure printed as ODX for '0'. It must not be read without looking at typ first.
    const char typ = kopf.typ;
    // An ODX of -1 is printed as "XX" in place of an age.
    if (typ == 'P') aus(Wort(englisch, "Lebensalter", "Age") + ": " + (kopf.ODX == -1 ? std::string("XX") : Zahl(kopf.ODX)));
    setNormal();
    aus(" ");
    if (typ == 'Z') {
        // For kind 'Z' the eigenbau field holds the answer to the membership question.
        aus(std::string("IPARC-Mitglied: ") + (kopf.eigenbau != 0 ? "Ja" : "Nein"));
        aus(" ");
    }
    if (typ == 'Y') {
        // Stays empty for a value outside 0 to 2, and the line then ends after "Wertungsgruppe: ".
        std::string g;
        switch (kopf.ODX) {
        case 0: g = "S: Single = Single OP/Single TX"; break;
        case 1: g = "M: Multi = Multi OP/Single TX"; break;
        case 2: g = "SWL"; break;
        default: break;
        }
        aus("Wertungsgruppe: " + g);
        aus(" ");
    }
    if (typ == '0') {
        // Translates the German label and gives it to SprachText with the English one. The labels
        // bring their own trailing blanks, as no padding is added here; a changed word needs its
        // blanks adjusted.
        auto label = [](const std::string& de, const std::string& en) { return SprachText(Tr(de), en); };
        const std::string strich(75, '-');
        aus(label("Einmann/Mehrmann   : ", "one/several op.s   : ") + (kopf.EinMann != 0 ? "E" : "M"));
        aus(label("Punkte pro km      : ", "points per km      : ") + Zahl(kopf.PunktepKm));
        aus(strich);
        aus(label("Angaben zur Station:", "station : "));
        aus(strich);
        aus("TRX                : " + kopf.TRX.str());
        aus("PWR                : " + kopf.PWR.str());
        aus("ANT                : " + kopf.ANT.str());
        aus(label("Höhe über Grund    : ", "Height             : ") + Zahl(kopf.HoeheGrund) + " mtr");
        aus(label("Höhe über NN       : ", "NN                 : ") + Zahl(kopf.HoeheNN) + " mtr");
        aus(strich);
        aus(label("Gearb.Größtfelder  : ", "worked squares     : ") + Zahl(kopf.GrossF));
        aus(label("Gearb.Länder       : ", "worked countries   : ") + Zahl(kopf.Laender));
        aus(label("Punkte pro QSO     : ", "points per QSO     : ") + Zahl(kopf.PunktepQSO));
        aus(label("Gültige Verbind.   : ", "valid QSO          : ") + Zahl(kopf.Verbindg));
        aus("ODX                : " + Zahl(kopf.ODX));
        // The cast widens the first factor, so the product is formed in 64 bits: 50 points per km
        // times 100,000,000 km gives 5,000,000,000, beyond the 32-bit limit of 2,147,483,647.
        aus(label("Gesamtpunktzahl    : ", "points             : ") +
            Zahl(static_cast<std::int64_t>(kopf.PunktepKm) * kopf.GesKm));
    }
}

void TAlleRout::Deckblatt_DruckeWertungszeitraum(const TZeitraumVonBis& z) {
    // Lays the numbered fields side by side, so that one index picks start date, start time, end
    // date and end time of the same period.
    const std::int32_t dv[] = {z.dv1, z.dv2, z.dv3, z.dv4}, zv[] = {z.zv1, z.zv2, z.zv3, z.zv4};
    const std::int32_t db[] = {z.db1, z.db2, z.db3, z.db4}, zb[] = {z.zb1, z.zb2, z.zb3, z.zb4};
    for (int i = 0; i < 4; ++i) {
        std::string s;
        if (dv[i] > 0) s += ToDates::DateToDateString(dv[i], "yyyy-mm-dd") + " ";
        if (zv[i] > 0) s += ToDates::TimeToTimeString(zv[i], "hh:mm:ss") + " - ";
        if (db[i] > 0) s += ToDates::DateToDateString(db[i], "yyyy-mm-dd") + " ";
        if (zb[i] > 0) s += ToDates::TimeToTimeString(zb[i], "hh:mm:ss");
        // A period with none of its four values above 0 takes no line.
        if (s.empty()) continue;
        // The label belongs to the first period; the others get 18 blanks instead.
        // "Wertungszeitraum:" has 17 characters, so the column leaves one blank before the value.
        StrOut((i == 0 ? PadCut(Wort(englisch, "Wertungszeitraum", "Scoring period") + ":", 18) : std::string(18, ' ')) + s, true, true);
    }
}

// ---- per-band table and final score --------------------------------------------------------------

void TAlleRout::Deckblatt_DruckeTabelle_Titelzeile(const TContestRec& rec, const TContestKopf& kopf) {
    // Kind '0' has no band table, sum row or final score line; its figures come from
    // Deckblatt_Drucke_KopfWeitere. The band row, the sum row and the final score make the same
    // test.
    if (kopf.typ == '0') return;
    std::string s = std::string(10, ' ') + PadCut("Band", 8) + "    QSO  ";
    s += englisch ? std::string(" Points  ") : " " + Tr("Punkte") + "  ";
    // A multiplier column exists only if the rules name it. Deckblatt_DruckeTabelle_Bandzeile and
    // Deckblatt_DruckeSummenzeile test the same three names, so a column added or dropped here has
    // to change there as well.
    if (!rec.cMultiName.empty()) s += ToStrings::LeftPad(rec.cMultiName, 8);
    if (!rec.cmulti2name.empty()) s += ToStrings::LeftPad(rec.cmulti2name, 10);
    if (!rec.cmulti3name.empty()) s += ToStrings::LeftPad(rec.cmulti3name, 10);
    if (rec.MultiMalPunkteProBand) s += "    " + Wort(englisch, "Gesamt", "Total");
    StrOut(s, true, true);
}

void TAlleRout::Deckblatt_DruckeTabelle_Bandzeile(std::size_t i, const TContestRec& rec, const TInt255& arrqsoanz,
                                                  const TInt255& arrpts, const TInt255& arrmulti,
                                                  const TContestKopf& kopf, const TContestKopfZus& zus) {
    // i is a band position counted from 1, not a band code. Positions outside 1 to 100 print
    // nothing.
    if (kopf.typ == '0' || i < 1 || i > 100) return;
    const char c = rec.BandArray[i];
    // An unused position prints no line at all, which lets the caller run through all 100
    // positions.
    if (c == '\0') return;
    const std::string rand(10, ' ');
    std::string s = rand + PadCut(Baender().Code2BandName(c, false), 8);
    // The stored per-band fields count from 0: position 1 reads slot 0 and position 100 reads slot
    // 99.
    const std::size_t k = i - 1;
    if (kopf.NutzeZus != 0 && kopf.typ == 'i') {
        // Kind 'i' takes its figures from the three arrays passed in, and these are indexed by the
        // band's code, not by its position. The cast keeps the index from going negative for codes
        // above 127 where char is signed.
        const auto b = static_cast<unsigned char>(c);
        s += "  " + Platz(arrqsoanz[b], 7) + "  " + Platz(arrpts[b], 7) + "   " + Platz(arrmulti[b], 7);
    } else if (kopf.NutzeZus != 0) {
        s += "  " + Platz(zus.datzusQSO[k], 7) + "  " + PunktePlatz(kopf.typ, zus.datzusPunkte[k], 7);
        if (!rec.cMultiName.empty()) s += "   " + Platz(zus.datzuscmulti1[k], 7);
        if (!rec.cmulti2name.empty()) s += "   " + Platz(zus.datzuscmulti2[k], 7);
        if (!rec.cmulti3name.empty()) s += "   " + Platz(zus.datzuscmulti3[k], 7);
        // The band's own result, points times multipliers, formed in 64 bits: 150 points and 12
        // multipliers give 1800. For kind 'R' the points are tenths, and PunktePlatz sets the
        // comma.
        if (rec.MultiMalPunkteProBand)
            s += "  " + PunktePlatz(kopf.typ, static_cast<std::int64_t>(zus.datzusPunkte[k]) * zus.datzusMulti[k], 6);
    } else if (i <= 7) {
        // The older header layout keeps seven band slots.
        std::int32_t q = 0, p = 0, m1 = 0, m2 = 0;
        // Positions 1 to 5 lie in arrays, while 6 and 7 have fields of their own. This layout has
        // at most one multiplier column on the sheet: the first if it is named, else the second.
        if (i <= 5) {
            q = kopf.wagKopf1[k], p = kopf.wagKopf2[k], m1 = kopf.zcmultiKopf1[k], m2 = kopf.zcmultiKopf2[k];
        } else if (i == 6) {
            q = kopf.wagKopf1_6_1, p = kopf.wagKopf2_6, m1 = kopf.zcmultiKopf1_6, m2 = kopf.zcmultiKopf2_6;
        } else {
            q = kopf.wagKopf1_7_1, p = kopf.wagKopf2_7, m1 = kopf.zcmultiKopf1_7, m2 = kopf.zcmultiKopf2_7;
        }
        s += "  " + Platz(q, 7) + "  " + PunktePlatz(kopf.typ, p, 7);
        if (!rec.cMultiName.empty())
            s += "   " + Platz(m1, 7);
        else if (!rec.cmulti2name.empty())
            s += "   " + Platz(m2, 7);
    } else {
        // A position above 7 has no figures in the older layout. The band name already in s is
        // dropped again and a line of ten blanks goes out.
        s = rand;
    }
    StrOut(s, true, true);
}

void TAlleRout::Deckblatt_DruckeLinie(const TContestRec& rec, const TContestKopf&) {
    // The eight extra underscores cover the total column, which the band row writes as two blanks
    // and six places.
    StrOut(std::string(10, ' ') + std::string(rec.MultiMalPunkteProBand ? 55 : 47, '_'), true, true);
}

void TAlleRout::Deckblatt_DruckeSummenzeile(const TContestRec& rec, const TContestKopf& kopf) {
    if (kopf.typ == '0') return;
    // The totals come from members of the output object, not from the header passed in, so they
    // have to be counted before this is called.
    std::string s = std::string(10, ' ') + PadCut(Wort(englisch, "Summe", "Sum"), 8) + Platz(qsoges, 7) + "  " +
                    PunktePlatz(kopf.typ, pktges, 7) + "  ";
    if (!rec.cMultiName.empty()) s += Platz(zcmultiges, 7) + "   ";
    if (!rec.cmulti2name.empty()) s += Platz(zcmulti2ges, 7) + "   ";
    if (!rec.cmulti3name.empty()) s += Platz(zcmulti3ges, 7) + "   ";
    StrOut(s, true, true);
}

void TAlleRout::Deckblatt_DruckeEndergebnis(const TContestRec& rec, const TContestKopf& kopf,
                                            const TContestKopfZus& zus) {
    if (kopf.typ == '0') return;
    // True where the result is the points total times the multiplier total: the rules have
    // multipliers, they are not merely listed beside the points, and they are not applied band by
    // band.
    const bool regelF = rec.MultiSet.any() && !rec.nMultiMal && !rec.MultiMalPunkteProBand;
    // A log with points but no multiplier counts as having one: 120 points x 0 becomes 120 x 1.
    // This changes the member itself and must come before Endergebnis, which reads multges; the
    // line printed below then names the same multiplier that went into the score.
    if (regelF && multges == 0 && pktges > 0) multges = 1;
    const TEndergebnis e = Endergebnis(rec, zus);
    const std::string P = PunkteZahl(kopf.typ, pktges), M = Zahl(multges);
    const std::string punkte = SprachText(" " + Tr("Punkte"), "  Points");
    std::string text;
    // The order of the cases matters. Scoring per band comes first, as its result is a sum over
    // bands that the two totals cannot show as one product; only the score is printed.
    if (rec.MultiMalPunkteProBand) {
        text = "  " + PunktePlatz(kopf.typ, e.score, 6);
    } else if (rec.MultiSet.none()) {
        // Without multipliers the points are the result.
        text = "  " + P + punkte;
    } else if (rec.nMultiMal && kopf.typ == '5') {
        // With nMultiMal the multipliers are shown but not multiplied. Kinds '5' and 'P' call them
        // by their own words and print no result behind them, so both must be tested before the
        // general case.
        text = "  " + P + SprachText(" " + Tr("Punkte") + " /  ", " Points /  ") + M + " " + Wort(englisch, "PLZ-Bereiche", "postcode areas");
    } else if (rec.nMultiMal && kopf.typ == 'P') {
        text = "  " + P + SprachText(" " + Tr("Punkte") + "   ", " Points   ") + M + " " + Wort(englisch, "Präfixe", "prefixes");
    } else if (rec.nMultiMal) {
        // The points stand on both sides: 300 points and 12 multipliers print as 300 points (12
        // Multi) = 300 points.
        text = "  " + P + SprachText(" " + Tr("Punkte") + " (", " Points (") + M + " Multi) = " + P + punkte;
    } else {
        // Shows both factors and then the score from Endergebnis, the method ClaimedScore also
        // uses, instead of multiplying a second time here.
        text = "  " + P + SprachText(" " + Tr("Punkte") + " x ", " Points x ") + M + " Multi = " +
               PunkteZahl(kopf.typ, e.score) + punkte;
    }
    StrOut(" ", true, true);
    const std::string label = englisch ? std::string("Final Score:") : Tr("Endergebnis") + ":";
    StrOut(std::string(10, ' ') + label + text, true, true);
}

// ---- supplements and declaration -------------------------------------------------------------------

void TAlleRout::Deckblatt_DruckeZusatz(const TContestRec&, std::int32_t gesdxcc, std::int32_t gesloc,
                                       const std::string& gesodxs, const std::string& sdokk,
                                       const TContestKopf& kopf) {
    auto aus = [&](const std::string& s) { StrOut(s, true, true); };
    const char typ = kopf.typ;
    const std::string rand(10, ' ');
    if (typ == '8') {
        // The English words are padded to the length of the German ones, 24 characters here and 23
        // in the next line, so the colons stand below each other in either language.
        aus(rand + Wort(englisch, "Anzahl gearbeiteter DXCC", "Worked DXCC entities    ") + ": " + Zahl(gesdxcc));
        aus(rand + Wort(englisch, "Anzahl gearbeiteter Loc", "Worked locators        ") + " : " + Zahl(gesloc));
        aus(rand + "ODX                     : " + gesodxs);
        aus(" ");
    }
    // Here ODX tells which of the two sentences applies; with other values kind 'b' prints
    // neither.
    if (typ == 'b' && (kopf.ODX == 2 || kopf.ODX == 3)) {
        aus("Im OQRPC habe ich auf dem 80/40/20m-Band");
        aus(kopf.ODX == 2 ? "mit einem von mir selbstgebauten Bausatz teilgenommen."
                          : "mit einem individuellen Unikat teilgenommen.");
        aus(" ");
    }
    if (typ == 'b' || typ == 'j') {
        const std::vector<std::string> station = StationsDatei(typ, kopf.Nummer);
        // The heading appears only if there are lines below it. Their number is not limited here,
        // so this block can carry the sheet past the end of a page.
        if (!station.empty()) {
            aus(" ");
            aus("Angaben zur Station:");
            for (const std::string& z : station) aus(z);
        }
        aus(" ");
    }
    if (typ == 'o') {
        aus("Z-DOK: " + sdokk);
        aus(" ");
    }
}

void TAlleRout::Deckblatt_DruckeErklaerung(const TContestRec& rec, const TContestKopf& kopf) {
    const ToSetupEigDaten& eig = *Setups().getEigDaten();
    auto aus = [&](const std::string& s) { StrOut(s, true, true); };
    // The signature field is meant for paper; on other devices the same lines go out without it.
    const bool papier = Drucker == ePrinterContest_Papier;
    if (englisch) {
        aus("I affirm that I have observed all rules of ");
        aus(rec.Druckcaption + ".");
    } else {
        aus("Ich erkläre, dass ich die Regeln für \"" + rec.Druckcaption + "\"");
        aus("beachtet und die Lizenzbestimmungen meines Landes eingehalten habe.");
        aus(Tr("Die Angaben des Logs entsprechen der Wahrheit."));
    }
    aus(" ");

    // Place, date and call (or SWL number); a part that would reach column 80 starts a
    // new line after a blank line.
    const std::string datum = ToDates::TodayString("yyyy-mm-dd");
    const std::string ort = Trim(eig.VOrt.view());
    std::string zeile = englisch ? " City:" + ort : Tr("Ort") + ": " + ort;
    // Adds a part to the line while its size plus bedarf stays below 80; otherwise the line goes
    // out, a blank one follows and neu starts the next. With bedarf 16 a line of 63 characters
    // still takes the part (79), one of 64 does not (80). bedarf comes from the caller and is not
    // measured from the text, so a changed label needs its number looked at too.
    auto haenge = [&](std::size_t bedarf, const std::string& angehaengt, const std::string& neu) {
        if (zeile.size() + bedarf < 80) {
            zeile += angehaengt;
        } else {
            aus(zeile);
            aus(" ");
            zeile = neu;
        }
    };
    if (englisch)
        haenge(16, " Date " + datum, "Date " + datum);
    else
        haenge(18, "     " + Tr("Datum") + ": " + datum, Tr("Datum") + ": " + datum);
    const bool swl = englisch ? rec.SWLMode : kopf.Teilnahmeart == 4;
    if (swl) {
        const std::string nr = Trim(eig.SWLNr);
        if (englisch)
            haenge(6 + nr.size(), " SWL  " + nr, " SWL  " + nr);
        else
            haenge(6 + nr.size(), "     SWL :" + nr, "SWL :" + nr);
    } else {
        const std::string call = Trim(kopf.Call.view());
        if (englisch)
            haenge(6 + call.size(), " Call " + call, " Call " + call);
        else
            haenge(9 + call.size(), "   Call: " + call, " Call: " + call);
    }

    // Signature field (paper only).
    if (englisch) {
        const std::string feld = "Sign _______________";
        // True for lines of up to 49 characters, so bringing them to 50 cuts nothing and leaves at
        // least one blank before the field. The limit and the width belong together.
        if (zeile.size() + 20 < 70) {
            zeile = PadCut(zeile, 50);
            if (papier) zeile += feld;
        } else {
            aus(zeile);
            aus(" ");
            // The field moves to a line of its own; off paper that line stays empty.
            zeile = papier ? feld : std::string();
        }
        setBold();
        aus(zeile);
        setNormal();
    } else {
        const std::string feld = Tr("Unterschrift") + " _______________";
        // The same pairing as in the English branch with other numbers: up to 42 characters pass,
        // and the line is brought to 43.
        if (zeile.size() + 27 < 70) {
            zeile = PadCut(zeile, 43);
            if (papier) zeile += feld;
        } else {
            aus(zeile);
            aus(" ");
            zeile = papier ? feld : std::string(" ");
        }
        aus(zeile);
    }

    // Closing line.
    const std::string web = Setups().DomainHTTPS(true, false);
    if (englisch) {
        aus(" ");
        aus(" ");
        aus("Printed with Velmar Office " + web);
    } else {
        if (papier) aus(" ");
        aus("Dieses ContestLog wurde mit " + rec.Progname + " erstellt. (" + web + ")");
        for (int i = 0; i < 3; ++i) aus(" ");
    }
}

// ---- the whole cover sheet ----------------------------------------------------------------------

void DruckeStdDeckblatt(const TContestRec& rec, const TZeitraumVonBis& zvb, TdbContest& dbContestKopf,
                        TdbContest& dbContestKopfZus) {
    TAlleRout& r = AlleRout();
    // Held as copies, so the blocks below work with the same header even though dbContestKopf
    // itself is handed to a helper. The header also has to be read first because its Nummer
    // selects the log whose QSOs are opened next.
    const TContestKopf kopf = dbContestKopf.getRecKopf();
    const TContestKopfZus zus = dbContestKopfZus.getRecKopfZus();
    TdbContest qso(enumContest::eContestQSO, kopf.Nummer, eTreiberSQLite);

    // A sheet longer than the page (a long station description) goes on on a new page.
    struct Umbruch {
        TAlleRout& r;
        explicit Umbruch(TAlleRout& a) : r(a) { r.zeilenUmbruch = true; }
        // The flag belongs to the output object, which outlives this sheet. The destructor takes
        // it back on every way out, an exception included; it sets false and does not restore an
        // earlier value.
        ~Umbruch() { r.zeilenUmbruch = false; }
    } umbruch(r);
    r.SetTopXY();
    std::int32_t gesodx = 0, gesloc = 0, gesdxcc = 0;
    std::string gesodxs, sdokk;
    TInt255 arrqsoanz, arrmulti, arrpts;
    // These three calls receive the variables that later blocks print: the supplements need the
    // counts, gesodxs and sdokk, and the band rows of kind 'i' need the arrays. They therefore run
    // before the first line goes out.
    r.Deckblatt_Get_GesODX_Loc_DXCC(rec, gesodx, gesloc, gesdxcc, gesodxs, qso);
    r.Deckblatt_Vorbereitung_VFDBTage(sdokk, kopf, qso);
    r.Deckblatt_Vorbereitung_Naval(arrqsoanz, arrmulti, arrpts, rec, dbContestKopf, qso);

    r.Deckblatt_Drucke_Adresse(kopf);
    r.Deckblatt_Drucke_Titel(rec, kopf);
    r.Deckblatt_Drucke_Nummern(rec, kopf);
    r.Deckblatt_Drucke_Teilnahmeart(rec, kopf);
    r.Deckblatt_Drucke_KopfWeitere(rec, kopf);

    // Counting comes before the table and the final score, as the sum row and Endergebnis read
    // their totals from members of r.
    r.Deckblatt_ZaehleGesamt(rec, kopf, zus);
    // Needs at least one start time and one end time above 0 among the four periods; dates alone
    // do not bring up the block.
    if (zvb.zv1 + zvb.zv2 + zvb.zv3 + zvb.zv4 > 0 && zvb.zb1 + zvb.zb2 + zvb.zb3 + zvb.zb4 > 0) {
        r.Deckblatt_ZaehlePunkte_im_Wertungszeitraum(rec, zvb, qso);
        r.Deckblatt_DruckeWertungszeitraum(zvb);
    }

    // Kind 'i' gets the table whatever MultiPro says; the other kinds need 0 or 2 there.
    if (rec.MultiPro == 0 || rec.MultiPro == 2 || kopf.typ == 'i') {
        r.Deckblatt_DruckeTabelle_Titelzeile(rec, kopf);
        for (std::size_t i = 1; i <= 100; ++i)
            r.Deckblatt_DruckeTabelle_Bandzeile(i, rec, arrqsoanz, arrpts, arrmulti, kopf, zus);
        r.Deckblatt_DruckeLinie(rec, kopf);
        // Where points are multiplied per band the sum row and its second line are left out, and
        // the final score follows the first line directly.
        if (!rec.MultiMalPunkteProBand) {
            r.Deckblatt_DruckeSummenzeile(rec, kopf);
            r.Deckblatt_DruckeLinie(rec, kopf);
        }
    }
    r.Deckblatt_DruckeEndergebnis(rec, kopf, zus);
    r.Deckblatt_DruckeLinie(rec, kopf);
    r.StrOut(" ", true, true);
    r.Deckblatt_DruckeZusatz(rec, gesdxcc, gesloc, gesodxs, sdokk, kopf);
    r.Deckblatt_DruckeErklaerung(rec, kopf);
}
