// The extra question some contests ask of the participant: a membership number or an
// age, a scoring group, a yes/no question, a licence date or the station description.
// At most one of five groups shows, chosen by the contest kind, with its captions; the
// values are the engine's (konfigctrl_zusatz.cpp).
#include "app/contestkonfig.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "kit/edit.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"

using namespace zv::vcl;

// Builds all five groups whatever the contest kind, so other code can use their widgets without
// null checks. They share one rectangle below the evaluation box, which ends at 4 + 362 = 366, and
// start hidden; showing two at once would lay one over the other.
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

    // Captions and length limit here are only the starting state; ZusatzEinrichten replaces them
    // for the contest kind that shows this group.
    groupZusatz = gruppe("groupZusatz", "");
    Label15 = label(groupZusatz, "Label15", "Anzahl der Jahre seit 1.Sende-", 10, 24);
    Label16 = label(groupZusatz, "Label16", "genehmigung:", 10, 42);
    eJahre = new TzvEdit(this);
    eJahre->SetName("eJahre");
    eJahre->SetParent(groupZusatz);
    eJahre->SetBounds(250, 34, 70, 21);
    eJahre->SetMaxLength(2);
    eJahre->OnKeyPress = [](TComponent*, char& key) {
        // Upper-cases what is typed, 'a' becoming 'A', and leaves control keys such as backspace
        // (8) alone. The cast matters because char may be signed: a character above 127 would then
        // be negative and fail the test against 32.
        if (static_cast<unsigned char>(key) >= 32) key = ToStrings::AnsiUpperCase(std::string(1, key))[0];
    };

    GroupZusatz2 = gruppe("GroupZusatz2", "Wertungsgruppe");
    Label12 = label(GroupZusatz2, "Label12", "SWL nutzen bitte die Excel-", 10, 22);
    Label13 = label(GroupZusatz2, "Label13", "datei des Ausschreibers.", 10, 38);
    rZusatz21 = knopf(GroupZusatz2, "rZusatz21", "S: Single = Single OP", 196, 18);
    rZusatz22 = knopf(GroupZusatz2, "rZusatz22", "M: Multi = Multi OP", 196, 40);
    rZusatz23 = knopf(GroupZusatz2, "rZusatz23", "SWL:", 196, 62);
    // One button is checked from the start, so the group has an answer even if the user touches
    // nothing. SWL cannot be chosen; the two labels on the left send those participants to the
    // organiser's Excel file.
    rZusatz21->SetChecked(true);
    rZusatz23->SetEnabled(false);

    GroupFrage = gruppe("GroupFrage", "Party-Frage");
    Label4 = label(GroupFrage, "Label4", "Fühlen Sie sich als Contester?", 10, 30);
    eHMja = knopf(GroupFrage, "eHMja", "ja", 260, 22);
    eHMnein = knopf(GroupFrage, "eHMnein", "nein", 260, 44);
    eHMja->SetChecked(true);
    // The two buttons are hidden in addition to their group, so showing GroupFrage alone would
    // leave the question without answers. ZusatzEinrichten shows all three.
    eHMja->SetVisible(false);
    eHMnein->SetVisible(false);

    groupzusatz3 = gruppe("groupzusatz3", "Station");
    memogroupzusatz3 = new TMemo(this);
    memogroupzusatz3->SetName("memogroupzusatz3");
    memogroupzusatz3->SetParent(groupzusatz3);
    memogroupzusatz3->SetBounds(8, 18, 250, 70);
    // Without word wrap a long line stays one line in the memo instead of being broken at its
    // edge.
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
    // Shown only for kind 'b'; the label and the edit field that follow are shown only for kind
    // 'v'.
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

// Selects the group by contest kind. It relies on EntwurfZusatz having left all groups hidden: it
// does not hide the group of an earlier kind, so it suits one kind per dialog. A kind without an
// extra question falls to the default and shows nothing.
void TEingContestStd::ZusatzEinrichten() {
    const char typ = ctrl_.contesttyp;
    // Kinds that have an entry from NummernArt take captions and length from it and return, so the
    // switch below sees only the rest.
    if (const TNummernArt* a = NummernArt(typ)) {
        groupZusatz->SetVisible(true);
        Label15->SetCaption(a->label15);
        // The colon is added after the lookup, so the text table needs only the bare word. Without
        // alterLabel the entry's own second caption is used as it is.
        Label16->SetCaption(a->alterLabel ? TextUebersetzen("Lebensalter") + ":" : std::string(a->label16));
        eJahre->SetMaxLength(a->laenge);
        return;
    }
    switch (typ) {
    // These two kinds borrow the number group with their own captions. The limit of 6 has to agree
    // with the "(max.6 Zeichen)" shown beside the field.
    case 'i':
    case 'p':
        groupZusatz->SetVisible(true);
        Label15->SetCaption(typ == 'i' ? "Naval Club-Kürzel und Nr:" : "DSW oder Paddel-Nr:");
        Label16->SetCaption("(max.6 Zeichen)");
        eJahre->SetMaxLength(6);
        break;
    case 'Y':
    case 'z':
        GroupZusatz2->SetVisible(true);
        // Kind 'Y' keeps the captions from EntwurfZusatz. Kind 'z' turns the first two buttons
        // into a choice between Switzerland and abroad, and drops the SWL button with its hint.
        if (typ == 'z') {
            rZusatz23->SetVisible(false);
            Label12->SetVisible(false);
            Label13->SetVisible(false);
            rZusatz21->SetCaption(TextUebersetzen("Teilnehmer in Schweiz"));
            rZusatz22->SetCaption(TextUebersetzen("Teilnehmer im Ausland"));
        }
        break;
    // Both kinds ask a yes/no question with the same two buttons; only the group's caption and the
    // question differ.
    case 'U':
    case 'Z':
        GroupFrage->SetVisible(true);
        groupZusatz->SetVisible(false);
        eHMja->SetVisible(true);
        eHMnein->SetVisible(true);
        GroupFrage->SetCaption(typ == 'U' ? TextUebersetzen("Distrikt") : std::string("IPARC"));
        Label4->SetCaption(TextUebersetzen(typ == 'U' ? "Teilnehmer aus Distrikt U?" : "IPARC-Mitglied ?"));
        break;
    case 'W': groupboxdatum->SetVisible(true); break;
    case 'b':
    case 'j':
    case 'v':
        // Three kinds share the memo and differ in what stands beside it: 'b' has both checkboxes,
        // 'j' has none, and 'v' has the number field with its label.
        groupzusatz3->SetVisible(true);
        if (typ == 'b') {
            groupzusatz3->SetCaption(TextUebersetzen("Station"));
            checkboxgroupzusatz3_2->SetVisible(true);
        } else if (typ == 'j') {
            groupzusatz3->SetCaption(TextUebersetzen("Station"));
            checkboxgroupzusatz3->SetVisible(false);
            // Kind 'j' also hides three of the program options. They are not created in
            // EntwurfZusatz, so they must exist before this method runs.
            eaktrsts->SetVisible(false);
            eaktrstr->SetVisible(false);
            crstsnichtsperren->SetVisible(false);
        } else {
            groupzusatz3->SetCaption("RIG");
            checkboxgroupzusatz3->SetVisible(false);
            lgroupzusatz3->SetCaption("MRR-Nr:");
            lgroupzusatz3->SetVisible(true);
            egroupzusatz3->SetVisible(true);
        }
        break;
    default: break;
    }
}

void TEingContestStd::eDOKChange() {
    // ZeigeFelder writes the fields and can thereby set off this reaction again. Without the
    // bindet_ test, LiesFelder would then read widgets that are only partly updated back into the
    // model. Kinds other than 'U' have no question that depends on the DOK here.
    if (bindet_ || ctrl_.contesttyp != 'U') return;
    LiesFelder();
    ctrl_.DokGeaendert();
    ZeigeFelder();
}

// The same three steps as in eDOKChange, but for every contest kind. The order matters: the engine
// works on its model, so the typed values must go in first, and ZeigeFelder then brings back
// whatever the engine changed.
void TEingContestStd::eCall_Exit() {
    LiesFelder();
    ctrl_.CallVerlassen();
    ZeigeFelder();
}
