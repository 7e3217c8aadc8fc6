// The extra question some contests ask of the participant: a membership number or an
// age, a scoring group, a yes/no question, a licence date or the station description.
// At most one of five groups shows, chosen by the contest kind; its value lives in one of
// the header's multi-purpose fields (ODX, ODXLoc, eigenbau).
#include "app/contestkonfig.h"

#include "base/dates.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contesttable.h"
#include "kit/edit.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"
#include "reference/callbook.h"

#include <charconv>
#include <cstring>
#include <vector>

using namespace zv::vcl;

namespace {

// A kind whose extra field is a number (membership number or age).
struct TNummernArt {
    char typ;
    const char* label15;
    const char* label16;
    bool alterLabel;  // Label16 is "Lebensalter" through the text table, and ":"
    int laenge;
    const char* vorgabe;                 // shown for ODX -1
    std::vector<const char*> keine;      // texts that store -1
    const char* warnung;                 // shown when the field is empty; null: none
    bool zweistellig;                    // ages show with two digits
};

const std::vector<TNummernArt>& NummernArten() {
    static const std::vector<TNummernArt> arten = {
        {'.', "", "", true, 2, "99", {"99"}, "Sie haben keine Angabe über Ihr Lebensalter getätigt.", true},
        {'q', "", "", true, 2, "XX", {"XX"}, "Sie haben keine Angabe über Ihr Lebensalter getätigt.", true},
        {'P', "Lebensalter :", "", false, 2, "XX", {"XX"}, "Sie haben keine Angabe über Ihr DARC-Alter getätigt.",
         true},
        {'6', "", "HSC-Nr:", false, 4, "NM", {"0"}, "Sie haben keine Angabe über die HSC-Mitgliedschaft getätigt.",
         false},
        {'7', "", "DIG-Nr:", false, 4, "0", {"0"}, "Sie haben keine Angabe über die DIG-Mitgliedschaft getätigt.",
         false},
        {'f', "", "AGCW-Nr:", false, 4, "0", {"0"}, "Sie haben keine Angabe über die AGCW-Mitgliedschaft getätigt.",
         false},
        {'w', "", "AGCW-Nr:", false, 4, "0", {"NM", "0", ""},
         "Sie haben keine Angabe über die AGCW-Mitgliedschaft getätigt.", false},
        {'4', "", "RTC-Nr:", false, 4, "0", {"0"}, "Sie haben keine Angabe über die RTC-Mitgliedschaft getätigt.",
         false},
        {'k', "", "QCWA-Nr:", false, 5, "0", {"0"}, nullptr, false},
        {'m', "", "Teilnehmer-Nr:", false, 5, "0", {"0"}, "Sie haben keine Teilnehmernummer eingegeben.", false},
    };
    return arten;
}

const TNummernArt* NummernArt(char typ) {
    for (const TNummernArt& a : NummernArten())
        if (a.typ == typ) return &a;
    return nullptr;
}

// A whole number, or -1 for a text that is none.
std::int32_t GanzeZahl(const std::string& s) {
    std::int32_t v = 0;
    const char* a = s.data();
    const char* e = a + s.size();
    const auto r = std::from_chars(a, e, v);
    if (r.ec != std::errc() || r.ptr != e) return -1;
    return v;
}

std::string FeldText(const TzvEdit* e) {
    std::string s;
    e->GetValue(s);
    return s;
}

bool DistriktU(const std::string& dok) {
    if (dok.empty()) return false;
    if (dok[0] == 'U') return true;
    for (const char* d : {"Z16", "Z44", "Z64", "Z76", "BBT", "DB0"})
        if (dok == d) return true;
    return false;
}

} // namespace

void TEingContestStd::EntwurfZusatz() {
    const int x = 406, y = 370, w = 386, h = 96;
    auto gruppe = [&](const std::string& name, const std::string& caption) {
        auto* g = new TGroupBox(this);
        g->SetName(name);
        g->SetParent(this);
        g->SetBounds(x, y, w, h);
        g->SetCaption(caption);
        g->SetVisible(false);
        return g;
    };
    auto label = [&](TWinControl* p, const std::string& name, const std::string& caption, int lx, int ly) {
        auto* l = new TLabel(this);
        l->SetName(name);
        l->SetParent(p);
        l->SetLeft(lx);
        l->SetTop(ly);
        l->SetCaption(caption);
        return l;
    };
    auto knopf = [&](TWinControl* p, const std::string& name, const std::string& caption, int lx, int ly) {
        auto* r = new TRadioButton(this);
        r->SetName(name);
        r->SetParent(p);
        r->SetBounds(lx, ly, 180, 18);
        r->SetCaption(caption);
        return r;
    };

    groupZusatz = gruppe("groupZusatz", "");
    Label15 = label(groupZusatz, "Label15", "Anzahl der Jahre seit 1.Sende-", 10, 24);
    Label16 = label(groupZusatz, "Label16", "genehmigung:", 10, 42);
    eJahre = new TzvEdit(this);
    eJahre->SetName("eJahre");
    eJahre->SetParent(groupZusatz);
    eJahre->SetBounds(250, 34, 70, 21);
    eJahre->SetMaxLength(2);
    eJahre->OnKeyPress = [](TComponent*, char& key) {
        if (static_cast<unsigned char>(key) >= 32) key = ToStrings::AnsiUpperCase(std::string(1, key))[0];
    };

    GroupZusatz2 = gruppe("GroupZusatz2", "Wertungsgruppe");
    Label12 = label(GroupZusatz2, "Label12", "SWL nutzen bitte die Excel-", 10, 22);
    Label13 = label(GroupZusatz2, "Label13", "datei des Ausschreibers.", 10, 38);
    rZusatz21 = knopf(GroupZusatz2, "rZusatz21", "S: Single = Single OP", 196, 18);
    rZusatz22 = knopf(GroupZusatz2, "rZusatz22", "M: Multi = Multi OP", 196, 40);
    rZusatz23 = knopf(GroupZusatz2, "rZusatz23", "SWL:", 196, 62);
    rZusatz21->SetChecked(true);
    rZusatz23->SetEnabled(false);

    GroupFrage = gruppe("GroupFrage", "Party-Frage");
    Label4 = label(GroupFrage, "Label4", "Fühlen Sie sich als Contester?", 10, 30);
    eHMja = knopf(GroupFrage, "eHMja", "ja", 260, 22);
    eHMnein = knopf(GroupFrage, "eHMnein", "nein", 260, 44);
    eHMja->SetChecked(true);
    eHMja->SetVisible(false);
    eHMnein->SetVisible(false);

    groupzusatz3 = gruppe("groupzusatz3", "Station");
    memogroupzusatz3 = new TMemo(this);
    memogroupzusatz3->SetName("memogroupzusatz3");
    memogroupzusatz3->SetParent(groupzusatz3);
    memogroupzusatz3->SetBounds(8, 18, 250, 70);
    memogroupzusatz3->SetWordWrap(false);
    checkboxgroupzusatz3 = new TCheckBox(this);
    checkboxgroupzusatz3->SetName("checkboxgroupzusatz3");
    checkboxgroupzusatz3->SetParent(groupzusatz3);
    checkboxgroupzusatz3->SetBounds(264, 20, 116, 18);
    checkboxgroupzusatz3->SetCaption("selbstgebauter Bausatz");
    checkboxgroupzusatz3_2 = new TCheckBox(this);
    checkboxgroupzusatz3_2->SetName("checkboxgroupzusatz3_2");
    checkboxgroupzusatz3_2->SetParent(groupzusatz3);
    checkboxgroupzusatz3_2->SetBounds(264, 42, 116, 18);
    checkboxgroupzusatz3_2->SetCaption("individuelles Unikat");
    checkboxgroupzusatz3_2->SetVisible(false);
    lgroupzusatz3 = label(groupzusatz3, "lgroupzusatz3", "", 264, 66);
    lgroupzusatz3->SetVisible(false);
    egroupzusatz3 = new TzvEdit(this);
    egroupzusatz3->SetName("egroupzusatz3");
    egroupzusatz3->SetParent(groupzusatz3);
    egroupzusatz3->SetBounds(316, 62, 64, 21);
    egroupzusatz3->SetMaxLength(6);
    egroupzusatz3->SetVisible(false);
    egroupzusatz3->OnChange = [this](TComponent*) { eLoc->SetColor(clWindow); };

    groupboxdatum = gruppe("groupboxdatum", "Lizenzdatum");
    edatum = new TzvEdit(this);
    edatum->SetName("edatum");
    edatum->SetParent(groupboxdatum);
    edatum->SetBounds(10, 30, 90, 21);
    edatum->SetMaxLength(10);
}

void TEingContestStd::ZusatzEinrichten() {
    const char typ = contesttyp;
    const TContestKopf k = dbContestKopf.getRecKopf();
    if (const TNummernArt* a = NummernArt(typ)) {
        groupZusatz->SetVisible(true);
        Label15->SetCaption(a->label15);
        Label16->SetCaption(a->alterLabel ? TextUebersetzen("Lebensalter") + ":" : std::string(a->label16));
        eJahre->SetMaxLength(a->laenge);
        if (k.ODX == -1) eJahre->SetValue(a->vorgabe);
        else if (a->zweistellig && k.ODX >= 0 && k.ODX < 10) eJahre->SetValue("0" + std::to_string(k.ODX));
        else eJahre->SetValue(std::to_string(k.ODX));
        if (typ == 'P') rPR->SetCaption("DIGI");
        return;
    }
    switch (typ) {
    case 'i':
    case 'p':
        groupZusatz->SetVisible(true);
        Label15->SetCaption(typ == 'i' ? "Naval Club-Kürzel und Nr:" : "DSW oder Paddel-Nr:");
        Label16->SetCaption("(max.6 Zeichen)");
        eJahre->SetMaxLength(6);
        eJahre->SetValue(k.ODXLoc.str());
        break;
    case 'Y':
    case 'z':
        GroupZusatz2->SetVisible(true);
        if (typ == 'z') {
            rZusatz23->SetVisible(false);
            Label12->SetVisible(false);
            Label13->SetVisible(false);
            rZusatz21->SetCaption(TextUebersetzen("Teilnehmer in Schweiz"));
            rZusatz22->SetCaption(TextUebersetzen("Teilnehmer im Ausland"));
            leDOK->SetCaption("Kanton");
        }
        if (k.ODX == 0) rZusatz21->SetChecked(true);
        else if (k.ODX == 1) rZusatz22->SetChecked(true);
        else if (k.ODX == 2 && typ == 'Y') rZusatz23->SetChecked(true);
        break;
    case 'U':
    case 'Z':
        GroupFrage->SetVisible(true);
        groupZusatz->SetVisible(false);
        eHMja->SetVisible(true);
        eHMnein->SetVisible(true);
        GroupFrage->SetCaption(typ == 'U' ? TextUebersetzen("Distrikt") : std::string("IPARC"));
        Label4->SetCaption(TextUebersetzen(typ == 'U' ? "Teilnehmer aus Distrikt U?" : "IPARC-Mitglied ?"));
        if (typ == 'U') ZusatzU();
        else {
            eHMja->SetChecked(k.eigenbau != 0);
            eHMnein->SetChecked(k.eigenbau == 0);
        }
        break;
    case 'W':
        groupboxdatum->SetVisible(true);
        if (k.ODX > 0) edatum->SetValue(ToDates::DateToDateString(k.ODX, "yyyy-mm-dd"));
        break;
    case 'b':
    case 'j':
    case 'v': {
        groupzusatz3->SetVisible(true);
        if (k.Nummer > 0) {
            std::vector<std::string> zeilen;
            if (LeseStationsDatei(typ, k.Nummer, zeilen, stationsKodierung)) {
                // A NUL would end the text in the control; it shows as a blank.
                for (std::string& z : zeilen)
                    for (char& c : z)
                        if (c == '\0') c = ' ';
                memogroupzusatz3->Lines().Assign(zeilen);
            }
        }
        if (typ == 'b') {
            groupzusatz3->SetCaption(TextUebersetzen("Station"));
            checkboxgroupzusatz3->SetChecked(k.ODX == 2);
            checkboxgroupzusatz3_2->SetVisible(true);
            checkboxgroupzusatz3_2->SetChecked(k.ODX == 3);
        } else if (typ == 'j') {
            groupzusatz3->SetCaption(TextUebersetzen("Station"));
            checkboxgroupzusatz3->SetVisible(false);
            eaktrsts->SetVisible(false);
            eaktrstr->SetVisible(false);
            crstsnichtsperren->SetVisible(false);
            eaktrsts->SetChecked(false);
            eaktrstr->SetChecked(false);
            crstsnichtsperren->SetChecked(true);
        } else {
            groupzusatz3->SetCaption("RIG");
            checkboxgroupzusatz3->SetVisible(false);
            lgroupzusatz3->SetCaption("MRR-Nr:");
            lgroupzusatz3->SetVisible(true);
            egroupzusatz3->SetVisible(true);
            egroupzusatz3->SetValue(k.ODXLoc.str());
        }
        break;
    }
    default: break;
    }
}

// Kind 'U': a DOK of district U (or one of its special DOKs) answers "ja"; never "nein" here.
void TEingContestStd::ZusatzU() {
    TContestKopf k = dbContestKopf.getRecKopf();
    if (DistriktU(k.DOK.str())) {
        k.eigenbau = 255;
        dbContestKopf.setRec(k);
    }
    eHMja->SetChecked(k.eigenbau != 0);
    eHMnein->SetChecked(k.eigenbau == 0);
}

void TEingContestStd::eDOKChange() {
    if (contesttyp != 'U' || eHMja == nullptr) return;
    TContestKopf k = dbContestKopf.getRecKopf();
    const std::string t = eDOK->Text();
    k.DOK.assign(t.substr(0, std::min<std::size_t>(6, t.size())));
    dbContestKopf.setRec(k);
    ZusatzU();
}

bool TEingContestStd::ZusatzAuslesen(bool mitSender) {
    (void)mitSender;
    const char typ = contesttyp;
    TContestKopf k = dbContestKopf.getRecKopf();
    bool ok = true;
    auto warne = [&](const char* text, TWinControl* fokus) {
        ToMessages::zvAchtung(ToMessages::caEingabe(), TextUebersetzen(text));
        if (fokus->CanFocus()) fokus->SetFocus();
    };
    if (const TNummernArt* a = NummernArt(typ)) {
        const std::string t = ToStrings::trim(FeldText(eJahre));
        bool keine = false;
        for (const char* n : a->keine)
            if (t == n) keine = true;
        k.ODX = keine ? -1 : t.empty() ? 0 : GanzeZahl(t);
        dbContestKopf.setRec(k);
        if (t.empty() && a->warnung != nullptr) {
            warne(a->warnung, eJahre);
            ok = typ != 'P';
        }
        return ok;
    }
    switch (typ) {
    case 'i':
    case 'p': {
        const std::string t = FeldText(eJahre);
        k.ODXLoc.assign(t.substr(0, std::min<std::size_t>(6, t.size())));
        dbContestKopf.setRec(k);
        if (typ == 'i' && t.empty() && k.Teilnahmeart != 6)
            warne("Sie haben keine Angabe über die Naval-Mitgliedschaft getätigt.", eJahre);
        break;
    }
    case 'Y':
    case 'z':
        if (rZusatz21->Checked()) k.ODX = 0;
        else if (rZusatz22->Checked()) k.ODX = 1;
        else if (typ == 'Y' && rZusatz23->Checked()) k.ODX = 2;
        dbContestKopf.setRec(k);
        break;
    case 'U':
    case 'Z':
        k.eigenbau = eHMja->Checked() ? 255 : 0;
        dbContestKopf.setRec(k);
        break;
    case 'W':
        k.ODX = ToDates::DateStringToDate(FeldText(edatum), "yyyy-mm-dd");
        dbContestKopf.setRec(k);
        break;
    case 'b':
    case 'j':
    case 'v': {
        if (typ == 'b') k.ODX = checkboxgroupzusatz3_2->Checked() ? 3 : checkboxgroupzusatz3->Checked() ? 2 : 0;
        if (typ == 'v') {
            const std::string t = FeldText(egroupzusatz3);
            k.ODXLoc.assign(t.substr(0, std::min<std::size_t>(6, t.size())));
        }
        dbContestKopf.setRec(k);
        bool leer = true;
        for (const std::string& z : memogroupzusatz3->Lines().Lines())
            if (!ToStrings::trim(z).empty()) leer = false;
        if (leer) {
            warne("Sie haben keine Angaben zur Station getätigt.", memogroupzusatz3);
            ok = false;
        }
        break;
    }
    default: break;
    }
    return ok;
}

// Kinds '7', 'f' and 'w': the member number of the own call from the call data, while the
// header has none and the field still shows 0.
void TEingContestStd::eCall_Exit() {
    if (contesttyp != '7' && contesttyp != 'f' && contesttyp != 'w') return;
    if (dbContestKopf.getRecKopf().ODX != 0) return;
    std::string nummer;
    {
        TdbCall calls(eCallHG, eTreiberSQLite, eDBFlushNein);
        if (calls.FindeCall(FeldText(eCall_))) nummer = contesttyp == '7' ? calls.DIG() : calls.AGCW();
    }
    nummer = ToStrings::trim(nummer);
    if (nummer.empty() || nummer == "NM") nummer = "0";
    if (ToStrings::trim(FeldText(eJahre)) == "0") eJahre->SetValue(nummer);
}
