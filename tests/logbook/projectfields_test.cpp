// The project object's field accessors: every plain pair writes exactly its field of the
// edited record and reads it back (projects and temporary projects), serves no label
// object, and follows the evaluation rules (current project, own export fields).
#include "project_fixture.h"

#include "reference/bands.h"

#include <cstddef>
#include <cstring>
#include <functional>

using namespace projecttest;

namespace {

using ProjectFields = ProjectTest;

// Checks the accessors of the project object against the raw bytes of its record. A table of rows
// ties each field's offset and size to its getter and setter, and two templates turn such a pair
// into a yes or no answer: does a new value read back, and does the getter answer zero. The first
// two tests run the whole table, on project kinds where one field may change and on a label where
// nothing may. The later tests cover what the table can't express: inverted and band-tied flags,
// cut texts, and evaluations that read through the current project.
template <typename R>
R andererWert(const R& alt) {
    // The result differs from alt in every branch, so a setter that does nothing can't pass. A
    // bool flips, an empty string becomes XY, and XY becomes ZW. Two letters are short enough for
    // exportqslsszuN, which keeps only two characters; a longer text would be cut there and read
    // back unequal. The byte values 0xA5 and 0x5A have opposite bits throughout. The last branch
    // turns 0 into 0x01020304, whose four bytes are all different, so lost or swapped bytes show
    // when the value is read back.
    if constexpr (std::is_same_v<R, bool>) return !alt;
    else if constexpr (std::is_same_v<R, std::string>) return alt == "XY" ? "ZW" : "XY";
    else if constexpr (std::is_same_v<R, char>) return alt == 'Q' ? 'R' : 'Q';
    else if constexpr (std::is_same_v<R, std::uint8_t>) return static_cast<R>(alt == 0xA5 ? 0x5A : 0xA5);
    else return alt == 0x01020304 ? 0x05060708 : 0x01020304;
}

// Sets another value than the getter answers; true when the getter answers it then.
template <typename R, typename A>
bool aendere(TdbProjectBase& p, R (TdbProjectBase::*get)() const, void (TdbProjectBase::*set)(A)) {
    // The new value is derived from what the getter answers now, so the check works whatever
    // earlier rows left in the record. A is deduced apart from R because a setter may take its
    // argument in another form than the getter returns, such as a reference to a string.
    const R v = andererWert((p.*get)());
    (p.*set)(v);
    // False means that the setter was ignored or that the value was cut or changed on the way. The
    // label test relies on this answer.
    return (p.*get)() == v;
}

// The setter is unnamed and never called; it is accepted so that the macro can pass the same pair
// to both templates. R{} is false, zero or an empty string, depending on the getter's type.
template <typename R, typename A>
bool nullwert(TdbProjectBase& p, R (TdbProjectBase::*get)() const, void (TdbProjectBase::*)(A)) {
    return (p.*get)() == R{};
}

// One row of the accessor table. The getters and setters have many different types, so each pair
// is wrapped in functions of one common signature, which lets a plain loop run over all rows.
struct Zeile {
    const char* name;
    // Place and size of the field in TRecProject, in bytes. A change counts as inside the field
    // when its index is at least offset and below offset + laenge.
    std::size_t offset, laenge;
    // The members carry the names of the templates they call. The first changes the object, the
    // second only reads it.
    std::function<bool(TdbProjectBase&)> aendere, nullwert;
};

// Builds a row from a field, its getter and its setter. The three names are given separately
// because they don't always match: the field prefposx has the getter Prefposx, and stabLog7 has
// stabnLog7. The getter's name becomes the text shown in a failure. The field must be a member of
// TRecProject, since offset and size are taken from there, and the getter must be a const member
// of TdbProjectBase and the setter one with a single argument, or the templates can't deduce their
// types. A new plain field needs just one more row in the table.
#define ZEILE(feld, GET, SET)                                                                              \
    Zeile {                                                                                                \
        #GET, offsetof(TRecProject, feld), sizeof(TRecProject::feld),                                      \
            [](TdbProjectBase& p) { return aendere(p, &TdbProjectBase::GET, &TdbProjectBase::SET); },      \
            [](TdbProjectBase& p) { return nullwert(p, &TdbProjectBase::GET, &TdbProjectBase::SET); }      \
    }

// Field, getter and setter of every plain pair (the band-tied flags are tested apart).
const Zeile kZeilen[] = {
    ZEILE(statversion, statversion, setStatversion),
    ZEILE(stabposx, stabposx, setStabposx),
    ZEILE(stabposy, stabposy, setStabposy),
    ZEILE(stab2posx, stab2posx, setStab2posx),
    ZEILE(stab2posy, stab2posy, setStab2posy),
    ZEILE(stab3posx, stab3posx, setStab3posx),
    ZEILE(stab3posy, stab3posy, setStab3posy),
    ZEILE(weitDatenleft, weitDatenleft, setWeitDatenleft),
    ZEILE(weitDatentop, weitDatentop, setWeitDatentop),
    ZEILE(stab2page, stab2page, setStab2page),
    ZEILE(stabn3c, stabn3c, setStabn3c),
    ZEILE(stabn6c, stabn6c, setStabn6c),
    ZEILE(stabn9c, stabn9c, setStabn9c),
    ZEILE(stabn13c, stabn13c, setStabn13c),
    ZEILE(stabn23c, stabn23c, setStabn23c),
    ZEILE(stabn70c_, stabn70c_, setStabn70c_),
    ZEILE(stabn2m, stabn2m, setStabn2m),
    ZEILE(stabn6m, stabn6m, setStabn6m),
    ZEILE(stabn10m, stabn10m, setStabn10m),
    ZEILE(stabn12m, stabn12m, setStabn12m),
    ZEILE(stabn15m, stabn15m, setStabn15m),
    ZEILE(stabn17m, stabn17m, setStabn17m),
    ZEILE(stabn20m, stabn20m, setStabn20m),
    ZEILE(stabn30m, stabn30m, setStabn30m),
    ZEILE(stabn40m, stabn40m, setStabn40m),
    ZEILE(stabn80m, stabn80m, setStabn80m),
    ZEILE(stabn160m, stabn160m, setStabn160m),
    ZEILE(stabn2189m, stabn2189m, setStabn2189m),
    ZEILE(stabncw, stabncw, setStabncw),
    ZEILE(stabnssb, stabnssb, setStabnssb),
    ZEILE(stabnam, stabnam, setStabnam),
    ZEILE(stabnfm, stabnfm, setStabnfm),
    ZEILE(stabnrtty, stabnrtty, setStabnrtty),
    ZEILE(stabnamtor, stabnamtor, setStabnamtor),
    ZEILE(stabnpactor, stabnpactor, setStabnpactor),
    ZEILE(stabnfax, stabnfax, setStabnfax),
    ZEILE(stabnatv, stabnatv, setStabnatv),
    ZEILE(stabnsstv, stabnsstv, setStabnsstv),
    ZEILE(stabnsonstige, stabnsonstige, setStabnsonstige),
    ZEILE(stabnpsk, stabnpsk, setStabnpsk),
    ZEILE(stabnpacket, stabnpacket, setStabnpacket),
    ZEILE(stabndxcc, stabndxcc, setStabndxcc),
    ZEILE(stabnwae, stabnwae, setStabnwae),
    ZEILE(stabnDOK, stabnDOK, setStabnDOK),
    ZEILE(stabniota, stabniota, setStabniota),
    ZEILE(stabncq, stabncq, setStabncq),
    ZEILE(stabnstate, stabnstate, setStabnstate),
    ZEILE(stabnloc, stabnloc, setStabnloc),
    ZEILE(stabnspecial, stabnspecial, setStabnspecial),
    ZEILE(_stab1p2c, _stab1p2c, set_stab1p2c),
    ZEILE(stabnLDK, stabnLDK, setStabnLDK),
    ZEILE(stabnITU, stabnITU, setStabnITU),
    ZEILE(stabnCounty, stabnCounty, setStabnCounty),
    ZEILE(stabnLog1, stabnLog1, setStabnLog1),
    ZEILE(stabnLog2, stabnLog2, setStabnLog2),
    ZEILE(stabnLog3, stabnLog3, setStabnLog3),
    ZEILE(stabnLog4, stabnLog4, setStabnLog4),
    ZEILE(stabnLog5, stabnLog5, setStabnLog5),
    ZEILE(stabnLog6, stabnLog6, setStabnLog6),
    ZEILE(stabneinzelmodizeigen, stabneinzelmodizeigen, setStabneinzelmodizeigen),
    ZEILE(stab0p6c, stab0p6c, setStab0p6c),
    ZEILE(stabncall, stabncall, setStabncall),
    ZEILE(stabn4m, stabn4m, setStabn4m),
    ZEILE(stabn60m, stabn60m, setStabn60m),
    ZEILE(stabn630m, stabn630m, setStabn630m),
    ZEILE(stabcln3c, stabcln3c, setStabcln3c),
    ZEILE(stabcln6c, stabcln6c, setStabcln6c),
    ZEILE(stabcln9c, stabcln9c, setStabcln9c),
    ZEILE(stabcln13c, stabcln13c, setStabcln13c),
    ZEILE(stabcln23c, stabcln23c, setStabcln23c),
    ZEILE(stabcln70c_, stabcln70c_, setStabcln70c_),
    ZEILE(stabcln2m, stabcln2m, setStabcln2m),
    ZEILE(stabcln6m, stabcln6m, setStabcln6m),
    ZEILE(stabcln10m, stabcln10m, setStabcln10m),
    ZEILE(stabcln12m, stabcln12m, setStabcln12m),
    ZEILE(stabcln15m, stabcln15m, setStabcln15m),
    ZEILE(stabcln17m, stabcln17m, setStabcln17m),
    ZEILE(stabcln20m, stabcln20m, setStabcln20m),
    ZEILE(stabcln30m, stabcln30m, setStabcln30m),
    ZEILE(stabcln40m, stabcln40m, setStabcln40m),
    ZEILE(stabcln80m, stabcln80m, setStabcln80m),
    ZEILE(stabcln160m, stabcln160m, setStabcln160m),
    ZEILE(stabcln2189m, stabcln2189m, setStabcln2189m),
    ZEILE(stabclncw, stabclncw, setStabclncw),
    ZEILE(stabclnssb, stabclnssb, setStabclnssb),
    ZEILE(stabclnam, stabclnam, setStabclnam),
    ZEILE(stabclnfm, stabclnfm, setStabclnfm),
    ZEILE(stabclnrtty, stabclnrtty, setStabclnrtty),
    ZEILE(stabclnamtor, stabclnamtor, setStabclnamtor),
    ZEILE(stabclnpactor, stabclnpactor, setStabclnpactor),
    ZEILE(stabclnfax, stabclnfax, setStabclnfax),
    ZEILE(stabclnatv, stabclnatv, setStabclnatv),
    ZEILE(stabclnsstv, stabclnsstv, setStabclnsstv),
    ZEILE(stabclnsonstige, stabclnsonstige, setStabclnsonstige),
    ZEILE(stabclnpsk, stabclnpsk, setStabclnpsk),
    ZEILE(stabclnpacket, stabclnpacket, setStabclnpacket),
    ZEILE(stabclndxcc, stabclndxcc, setStabclndxcc),
    ZEILE(stabclnwae, stabclnwae, setStabclnwae),
    ZEILE(stabclnDOK, stabclnDOK, setStabclnDOK),
    ZEILE(stabclniota, stabclniota, setStabclniota),
    ZEILE(stabclncq, stabclncq, setStabclncq),
    ZEILE(stabclnstate, stabclnstate, setStabclnstate),
    ZEILE(stabclnloc, stabclnloc, setStabclnloc),
    ZEILE(stabcl1p2c, stabcl1p2c, setStabcl1p2c),
    ZEILE(stabclncall, stabclncall, setStabclncall),
    ZEILE(stabcln4m, stabcln4m, setStabcln4m),
    ZEILE(stabcln60m, stabcln60m, setStabcln60m),
    ZEILE(stabcln630m, stabcln630m, setStabcln630m),
    ZEILE(statalle3c, statalle3c, setStatalle3c),
    ZEILE(statalle6c, statalle6c, setStatalle6c),
    ZEILE(statalle9c, statalle9c, setStatalle9c),
    ZEILE(statalle13c, statalle13c, setStatalle13c),
    ZEILE(statalle23c, statalle23c, setStatalle23c),
    ZEILE(statalle70c_, statalle70c_, setStatalle70c_),
    ZEILE(statalle2m, statalle2m, setStatalle2m),
    ZEILE(statalle6m, statalle6m, setStatalle6m),
    ZEILE(statalle10m, statalle10m, setStatalle10m),
    ZEILE(statalle12m, statalle12m, setStatalle12m),
    ZEILE(statalle15m, statalle15m, setStatalle15m),
    ZEILE(statalle17m, statalle17m, setStatalle17m),
    ZEILE(statalle20m, statalle20m, setStatalle20m),
    ZEILE(statalle30m, statalle30m, setStatalle30m),
    ZEILE(statalle40m, statalle40m, setStatalle40m),
    ZEILE(statalle80m, statalle80m, setStatalle80m),
    ZEILE(statalle160m, statalle160m, setStatalle160m),
    ZEILE(statalle2189m, statalle2189m, setStatalle2189m),
    ZEILE(statallecw, statallecw, setStatallecw),
    ZEILE(statallessb, statallessb, setStatallessb),
    ZEILE(statalleam, statalleam, setStatalleam),
    ZEILE(statallefm, statallefm, setStatallefm),
    ZEILE(statallertty, statallertty, setStatallertty),
    ZEILE(statalleamtor, statalleamtor, setStatalleamtor),
    ZEILE(statallepactor, statallepactor, setStatallepactor),
    ZEILE(statallefax, statallefax, setStatallefax),
    ZEILE(statalleatv, statalleatv, setStatalleatv),
    ZEILE(statallesstv, statallesstv, setStatallesstv),
    ZEILE(statallesonstige, statallesonstige, setStatallesonstige),
    ZEILE(statallepsk, statallepsk, setStatallepsk),
    ZEILE(statallepacket, statallepacket, setStatallepacket),
    ZEILE(statallemodi, statallemodi, setStatallemodi),
    ZEILE(statalleDOK, statalleDOK, setStatalleDOK),
    ZEILE(statalleLDK, statalleLDK, setStatalleLDK),
    ZEILE(statalleITU, statalleITU, setStatalleITU),
    ZEILE(statalleCounty, statalleCounty, setStatalleCounty),
    ZEILE(statalleLog1, statalleLog1, setStatalleLog1),
    ZEILE(statalleLog2, statalleLog2, setStatalleLog2),
    ZEILE(statalleLog3, statalleLog3, setStatalleLog3),
    ZEILE(statalleLog4, statalleLog4, setStatalleLog4),
    ZEILE(statalleLog5, statalleLog5, setStatalleLog5),
    ZEILE(statalleLog6, statalleLog6, setStatalleLog6),
    ZEILE(statalleeinzelmodizeigen, statalleeinzelmodizeigen, setStatalleeinzelmodizeigen),
    ZEILE(statalle0_6c, statalle0_6c, setStatalle0_6c),
    ZEILE(statalleLog7, statalleLog7, setStatalleLog7),
    ZEILE(statalleLog8, statalleLog8, setStatalleLog8),
    ZEILE(statalleLog9, statalleLog9, setStatalleLog9),
    ZEILE(statalleLog10, statalleLog10, setStatalleLog10),
    ZEILE(statalle4m, statalle4m, setStatalle4m),
    ZEILE(statalle60m, statalle60m, setStatalle60m),
    ZEILE(statalle630m, statalle630m, setStatalle630m),
    ZEILE(DXCCSetupBand1, DXCCSetupBand1, setDXCCSetupBand1),
    ZEILE(DXCCSetupBand2, DXCCSetupBand2, setDXCCSetupBand2),
    ZEILE(DXCCSetupMode, DXCCSetupMode, setDXCCSetupMode),
    ZEILE(DXCCSetupDip1, DXCCSetupDip1, setDXCCSetupDip1),
    ZEILE(DXCCSetupDip2, DXCCSetupDip2, setDXCCSetupDip2),
    ZEILE(DXCCSetupSonst, DXCCSetupSonst, setDXCCSetupSonst),
    ZEILE(DXCCSetupDruck, DXCCSetupDruck, setDXCCSetupDruck),
    ZEILE(DXCCSetupQSLr, DXCCSetupQSLr, setDXCCSetupQSLr),
    ZEILE(abgleichnachimport, abgleichnachimport, setAbgleichnachimport),
    ZEILE(eqslnurneu, eqslnurneu, setEqslnurneu),
    ZEILE(OnlineLogbearbeiten, OnlineLogbearbeiten, setOnlineLogbearbeiten),
    ZEILE(eqslhintergrundbilder, eqslhintergrundbilder, setEqslhintergrundbilder),
    ZEILE(eqslhintergrundimport, eqslhintergrundimport, setEqslhintergrundimport),
    ZEILE(OnlineLognichtanzeigen, OnlineLognichtanzeigen, setOnlineLognichtanzeigen),
    ZEILE(ExternADIFStationCall, ExternADIFStationCall, setExternADIFStationCall),
    ZEILE(ExternADIFLogSperren, ExternADIFLogSperren, setExternADIFLogSperren),
    ZEILE(Logcheckart, Logcheckart, setLogcheckart),
    ZEILE(LEbtnKlein, LEbtnKlein, setLEbtnKlein),
    ZEILE(splittervh_rechts, splittervh_rechts, setSplittervh_rechts),
    ZEILE(LEScaleSpeichern, LEScaleSpeichern, setLEScaleSpeichern),
    ZEILE(letzteletempremarks, letzteletempremarks, setLetzteletempremarks),
    ZEILE(andereLOgVorgabe, andereLogVorgabe, setAndereLogVorgabe),
    ZEILE(abweichendesRufzeichen, abweichendesRufzeichen, setAbweichendesRufzeichen),
    ZEILE(abweichendeRegnummer, abweichendeRegnummer, setAbweichendeRegnummer),
    ZEILE(prefposx, Prefposx, setPrefposx),
    ZEILE(prefPosy, PrefPosy, setPrefPosy),
    ZEILE(letop, letop, setLETop),
    ZEILE(leleft, leleft, setLELeft),
    ZEILE(lewidth, lewidth, setLEWidth),
    ZEILE(stabLog7, stabnLog7, setStabnLog7),
    ZEILE(stabLog8, stabnLog8, setStabnLog8),
    ZEILE(stabLog9, stabnLog9, setStabnLog9),
    ZEILE(stabLog10, stabnLog10, setStabnLog10),
    ZEILE(_statalle1_2c, _statalle1_2c, set_Statalle1_2c),
    ZEILE(statallebaender, statallebaender, setStatalleBaender),
    ZEILE(statalleDXCC, statalledxcc, setStatalledxcc),
    ZEILE(statalleCQ, statallecq, setStatallecq),
    ZEILE(statalleIOTA, statalleiota, setStatalleiota),
    ZEILE(statalleCont, statallecont, setStatallecont),
    ZEILE(statalleSpecial, statallespecial, setStatallespecial),
    ZEILE(statalleLoc, statalleloc, setStatalleloc),
    ZEILE(statalleWAE, statallewae, setStatallewae),
    ZEILE(statalleState, statallestate, setStatallestate),
    ZEILE(Exportart, Exportart, setExportart),
    ZEILE(exportdatei, exportdatei, setExportdatei),
    ZEILE(exportqsls_std, exportqsls_std, setExportqsls_std),
    ZEILE(exportletztvon, exportletztvon, setExportletztvon),
    ZEILE(exportletztbis, exportletztbis, setExportletztbis),
    ZEILE(exportqslsr, exportqslsr, setExportqslsr),
    ZEILE(exportqslsszuY, exportqslsszuY, setExportqslsszuY),
    ZEILE(exportqslcomment, exportqslcomment, setExportqslcomment),
    ZEILE(exportqslcomment2, exportqslcomment2, setExportqslcomment2),
    ZEILE(exportfskrtty, exportfskrtty, setExportfskrtty),
    ZEILE(_exportqslnicht, _exportqslnicht, set_exportqslnicht),
    ZEILE(sexportqslnicht, sexportqslnicht, setSexportqslnicht),
    ZEILE(exportqslcomment3, exportqslcomment3, setExportqslcomment3),
    ZEILE(exportendzeit, exportendzeit, setExportendzeit),
    ZEILE(cexportnormalsent, cexportnormalsent, setcexportnormalsent),
    ZEILE(exportnach, exportnach, setExportnach),
    ZEILE(exportqslsszuN, exportqslsszuN, setExportqslsszuN),
    ZEILE(ExportStationCallsign, exportstationcallsign, setExportStationcallsign),
    ZEILE(eqslordner, eqslordner, seteqslordner),
    ZEILE(lotwwebbrow, lotwwebbrow, setlotwwebbrow),
    ZEILE(lotwtqsllocation, lotwtqsllocation, setlotwtqsllocation),
    ZEILE(nOnlineLognurletzte, OnlineLognurletzte, setOnlineLognurletzte),
    ZEILE(lotwtqslpw, lotwtqslpw, setlotwtqslpw),
    ZEILE(qsllabelpapier, QSLLabelPapier, setQSLLabelPapier),
    ZEILE(qsllabelemail, QSLLabelEMail, setQSLLabelEMail),
    ZEILE(qsllabeltypEMailPapier, qsllabeltypEMailPapier, setqsllabeltypEMailPapier),
    ZEILE(_leletztelfdnr, leletztelfdnr, setleLetztelfdnr),
    ZEILE(nLEScaleFelder, LEScaleFelder, setLEScaleFelder),
    ZEILE(nLEScaleListe, LEScaleListe, setLEScaleListe),
    ZEILE(nLEScaleAndere, LEScaleAndere, setLEScaleAndere),
};

// Compares the whole record before and after each setter, byte by byte, so a setter that reaches
// into a neighbouring field is found even when its own getter answers correctly.
TEST_F(ProjectFields, EachSetterWritesOnlyItsFieldOnProjectKinds) {
    for (enumProject typ : {eProjectProject, eProjectProjectTemp}) {
        TdbProject p(typ, 0, eDBFlushNein, eTreiberSQLite);
        // Cleared once per kind and not per row, so the changes pile up. That is why the copy
        // below is taken anew for each row.
        p.Clear();
        for (const Zeile& z : kZeilen) {
            SCOPED_TRACE(std::string(z.name) + " kind " + std::to_string(typ));
            TRecProject vorher;
            std::memcpy(&vorher, p.neuProject(), sizeof(TRecProject));
            // This covers the round trip only. A getter and setter that both used the same wrong
            // field would still pass here and fail in the byte comparison.
            EXPECT_TRUE(z.aendere(p));
            const auto* a = reinterpret_cast<const std::uint8_t*>(&vorher);
            const auto* b = reinterpret_cast<const std::uint8_t*>(p.neuProject());
            bool geaendert = false;
            for (std::size_t i = 0; i < sizeof(TRecProject); ++i) {
                if (a[i] == b[i]) continue;
                geaendert = true;
                // The range is half open. A one-byte flag at offset 100, for example, allows a
                // difference at byte 100 and nowhere else.
                EXPECT_TRUE(i >= z.offset && i < z.offset + z.laenge) << "byte " << i << " outside the field";
            }
            // Without this, a setter that kept its value somewhere outside the record would pass,
            // because no differing byte would be seen.
            EXPECT_TRUE(geaendert);
        }
    }
}

// Runs the same table on a label, whose record has another layout. A setter that wrote at a
// project offset would damage the label's fields.
TEST_F(ProjectFields, LabelObjectAnswersZeroAndKeepsItsRecord) {
    TdbProject p(eProjectLabel, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    p.neuLabel()->Name = "Karte";
    TRecLabel vorher;
    std::memcpy(&vorher, p.neuLabel(), sizeof(TRecLabel));
    for (const Zeile& z : kZeilen) {
        SCOPED_TRACE(z.name);
        // The expected false has a definite cause: the getter answers zero, andererWert picks
        // something other than zero, the setter ignores it, and the getter still answers zero.
        EXPECT_FALSE(z.aendere(p));
        // This holds for the inverted flags in the table too. LEScaleFelder answers false here,
        // although a cleared project answers true.
        EXPECT_TRUE(z.nullwert(p));
    }
    // Compared once after the full run, so the setters of the whole table together must have left
    // the record as it was, the name included.
    EXPECT_EQ(std::memcmp(&vorher, p.neuLabel(), sizeof(TRecLabel)), 0);
    // the record counters and the name act on the label's own fields
    p.setLBlockgroesse(77);
    // From here on the setters do change the record, so these lines have to follow the comparison
    // above.
    p.setlfdNummer(5);
    p.setName("Neue Karte");
    EXPECT_EQ(int(p.neuLabel()->LBlockGroesse), 77);
    EXPECT_EQ(int(p.neuLabel()->lfdNummer), 5);
    EXPECT_EQ(p.Name(), "Neue Karte");
}

// Covers how flags are stored and read. A plain flag is true as 0xFF, an inverted one is false as
// 0xFF, and a zero byte therefore means false for the first kind and true for the second.
TEST_F(ProjectFields, ClearedProjectAnswersTheDefaultsOfTheFlags) {
    // The region is a setting shared by the whole program, not part of the project, so it is fixed
    // here before a band-tied flag is read.
    Baender().setSetupBandgrenzenIARU(1);
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    // inverted flags read true from a zero byte
    EXPECT_TRUE(p.stabnLog7() && p.stabnLog10() && p.LEScaleFelder() && p.LEScaleListe() && p.LEScaleAndere());
    EXPECT_TRUE(p.OnlineLognurletzte());
    EXPECT_FALSE(p.stabn20m() || p.statallecw());
    // A cleared project has a scale of 100, so Clear does more than leave this field at zero.
    EXPECT_EQ(p.LEScaleI(), 100);
    // setting the inverted flag false stores 0xFF
    p.setLEScaleFelder(false);
    EXPECT_EQ(p.neuProject()->nLEScaleFelder, 0xFF);
    p.setStatalledxcc(true);
    EXPECT_EQ(p.neuProject()->statalleDXCC, 0xFF);
    p.setLEScaleI(0x12345);
    // The field keeps the low 16 bits: 0x12345 is 74565, and less 65536 that leaves 9029, which is
    // 0x2345.
    EXPECT_EQ(int(p.neuProject()->LEScaleI), 0x2345);

    // 33 cm and 1.25 m are not offered outside IARU region 2: hidden whatever is stored
    p.setStabn33c(false);
    // Each value stored here is the opposite of what the getter must answer in region 1, so the
    // checks can't pass by simply reading the record.
    p.setStabcln1p25m(false);
    p.setStatalle33c(true);
    // Hidden means true for the stabn and stabcln flags but false for the statalle flags. The two
    // groups have opposite senses, and a new band-tied accessor has to answer according to its
    // group.
    EXPECT_TRUE(p.stabn33c());
    EXPECT_TRUE(p.stabcln1p25m());
    EXPECT_FALSE(p.statalle33c());
    // The setter stores the value even while the band is hidden. Only reading is overruled, so a
    // project keeps its choice across a change of region.
    EXPECT_EQ(p.neuProject()->statalle33c, 0xFF);
    Baender().setSetupBandgrenzenIARU(2);
    // The same object now answers what was stored, with no clearing or loading in between: the
    // region is looked up at each read.
    EXPECT_FALSE(p.stabn33c());
    EXPECT_TRUE(p.statalle33c());
    // Puts the shared setting to 0 for the tests that follow. The checks above are EXPECTs, which
    // don't end the test, so this line is reached even when one of them fails.
    Baender().setSetupBandgrenzenIARU(0);
}

// Texts that are too long are shortened without an error, and the limit depends on the kind of
// object: the same 25 letters are cut in a project and kept whole in an evaluation.
TEST_F(ProjectFields, TextsAreCutToTheirFieldCapacity) {
    TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p.Clear();
    // The letters run from A to Y, so the cut after 20 is easy to see: T is the last one kept.
    p.setName("ABCDEFGHIJKLMNOPQRSTUVWXY"); // 25 characters, the project keeps 20
    EXPECT_EQ(p.Name(), "ABCDEFGHIJKLMNOPQRST");
    p.setExportqslsszuN("YNX"); // capacity 2
    // The third letter is dropped and the first two stay in order.
    EXPECT_EQ(p.exportqslsszuN(), "YN");

    TdbProject e(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    e.Clear();
    e.setName("ABCDEFGHIJKLMNOPQRSTUVWXY"); // an evaluation keeps up to 100
    EXPECT_EQ(e.Name(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
}

// An evaluation has two kinds of accessors. Those of the project's settings read from the current
// project and ignore writes, while the export group works on the evaluation's own record.
TEST_F(ProjectFields, EvaluationAsksTheCurrentProjectOrUsesItsExportFields) {
    auto projekt = neuesProjekt("Haupt");
    // These values are set before Add because the project is made current by its number; what was
    // not stored with the row could not be relied on below.
    projekt->setStabn20m(true);
    projekt->setPrefposx(123);
    projekt->seteqslordner("eqsl");
    ASSERT_TRUE(projekt->Add(eDBAddStd));
    ASSERT_TRUE(Projecte().setAktProject(projekt->autore()));

    TdbProject e(eProjectAuswertung, 0, eDBFlushNein, eTreiberSQLite);
    e.Clear();
    // Nothing was set on e itself, so the three answers, a flag, a number and a text, can only
    // come from the current project.
    EXPECT_TRUE(e.stabn20m());
    EXPECT_EQ(e.Prefposx(), 123);
    EXPECT_EQ(e.eqslordner(), "eqsl");
    // A flag that the project leaves unset also reads false through the evaluation, so true is not
    // a general answer.
    EXPECT_FALSE(e.statallecw());
    // setters of the current project's rows change nothing on an evaluation
    TAuswertung vorher;
    // Taken before the ignored setters run, so that a stray write anywhere in the evaluation's
    // record shows up.
    std::memcpy(&vorher, e.neuAuswertung(), sizeof(TAuswertung));
    e.setStabn20m(false);
    e.setPrefposx(5);
    EXPECT_EQ(std::memcmp(&vorher, e.neuAuswertung(), sizeof(TAuswertung)), 0);
    // The other half of the rule: setStabn20m(false) on the evaluation must not pass through to
    // the current project either.
    EXPECT_TRUE(Projecte().getAktProject()->stabn20m());

    // the export group reads and writes the evaluation's own fields
    e.setExportdatei("export.adi");
    // A text, a flag and a single character stand for the export group. They are checked in the
    // raw record first and, for the text, through the getter as well.
    e.setExportStationcallsign(true);
    e.setcexportnormalsent('Y');
    EXPECT_EQ(e.neuAuswertung()->exportdatei.str(), "export.adi");
    // The flag is stored in the same form as in a project, with true as 0xFF.
    EXPECT_EQ(e.neuAuswertung()->exportstationcallsign, 0xFF);
    EXPECT_EQ(e.neuAuswertung()->cexportnormalsent, 'Y');
    EXPECT_EQ(e.exportdatei(), "export.adi");
    // The project has an export file field of its own, and it stays empty. This shows that the
    // export setters don't write through to the current project.
    EXPECT_EQ(Projecte().getAktProject()->exportdatei(), "");
}

} // namespace
