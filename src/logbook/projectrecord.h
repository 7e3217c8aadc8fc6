// The project record: one logbook definition of the suite (name, log layout, log-entry
// defaults, field list and many per-project settings of the suite's main program),
// one row of the project tables. Every field keeps its place and width and is written
// back unchanged when a project is saved.
//
// Flags are one byte: 0 false, anything else true; the program writes 255. Names
// beginning with n hold the negated setting (nLEScaleFelder, nLEScaleListe,
// nLEScaleAndere, nOnlineLognurletzte); stabLog7..stabLog10 hold the positive sense.
//
// The passwords of the web services (eqslpasswort_, lotwpasswort_, OnlineLogpasswort_,
// lotwtqslpw) are user secrets: they keep their bytes, but nothing of this program
// writes them to the debug protocol, a message or a dump.
//
// The table stores the fixed part (everything before LBB) and the used part of the
// free block LBB, whose length is LBlockGroesse.
#pragma once

#include "base/fieldtypes.h"
#include "base/zvstring.h"
#include "logbook/entrydefaults.h"
#include "logbook/logbooklayout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)

using TProjectBlock = std::uint8_t[40000];

struct TRecProject {
    std::int32_t dele;                                // row marker of the table layer; zero in new records
    std::int32_t autore;                              // record number (auto key of the table row); set by the table on insert
    zvstring<20> Name;                                // project name
    TLLogbuch LL;                                     // logbook layout
    std::int32_t LBlockGroesse;                       // used length of the free block LBB; the stored record length is 14699 + this value
    std::int32_t DSAnzahl;                            // record count (DSAnzahl)
    std::int32_t _lfdNummer;                          // running number (lfdNummer)
    std::uint8_t Exportart;                           // export kind
    std::uint8_t stabn3c;                             // statistics table: hide band 3 cm
    std::uint8_t stabn6c;                             // statistics table: hide band 6 cm
    std::uint8_t stabn9c;                             // statistics table: hide band 9 cm
    std::uint8_t stabn13c;                            // statistics table: hide band 13 cm
    std::uint8_t stabn23c;                            // statistics table: hide band 23 cm
    std::uint8_t stabn70c_;                           // statistics table: hide band 70 cm
    std::uint8_t stabn2m;                             // statistics table: hide band 2 m
    std::uint8_t stabn6m;                             // statistics table: hide band 6 m
    std::uint8_t stabn10m;                            // statistics table: hide band 10 m
    std::uint8_t stabn12m;                            // statistics table: hide band 12 m
    std::uint8_t stabn15m;                            // statistics table: hide band 15 m
    std::uint8_t stabn17m;                            // statistics table: hide band 17 m
    std::uint8_t stabn20m;                            // statistics table: hide band 20 m
    std::uint8_t stabn30m;                            // statistics table: hide band 30 m
    std::uint8_t stabn40m;                            // statistics table: hide band 40 m
    std::uint8_t stabn80m;                            // statistics table: hide band 80 m
    std::uint8_t stabn160m;                           // statistics table: hide band 160 m
    std::uint8_t stabn2189m;                          // statistics table: hide band 2189 m (2200 m band)
    std::uint8_t stabncw;                             // statistics table: hide mode CW
    std::uint8_t stabnssb;                            // statistics table: hide mode SSB
    std::uint8_t stabnam;                             // statistics table: hide mode AM
    std::uint8_t stabnfm;                             // statistics table: hide mode FM
    std::uint8_t stabnrtty;                           // statistics table: hide mode RTTY
    std::uint8_t stabnamtor;                          // statistics table: hide mode AMTOR
    std::uint8_t stabnpactor;                         // statistics table: hide mode PACTOR
    std::uint8_t stabnfax;                            // statistics table: hide mode FAX
    std::uint8_t stabnatv;                            // statistics table: hide mode ATV
    std::uint8_t stabnsstv;                           // statistics table: hide mode SSTV
    std::uint8_t stabnsonstige;                       // statistics table: hide mode other modes
    std::uint8_t stabnpsk;                            // statistics table: hide mode PSK
    std::uint8_t stabnpacket;                         // statistics table: hide mode packet radio
    std::int32_t stabposx;                            // position of the statistics window (x)
    std::int32_t stabposy;                            // position of the statistics window (y)
    std::int32_t stab2posx;                           // position of the second statistics window (x)
    std::int32_t stab2posy;                           // position of the second statistics window (y)
    std::uint8_t stab2page;                           // page shown in the second statistics window
    std::int32_t stab3posx;                           // position of the third statistics window (x)
    std::int32_t stab3posy;                           // position of the third statistics window (y)
    std::int32_t prefposx;                            // position of the prefix (DXCC) choice window (x)
    std::int32_t prefPosy;                            // position of the prefix (DXCC) choice window (y)
    std::int32_t logeingposx;                         // log-entry window x
    std::int32_t logeingposy;                         // log-entry window y
    std::int32_t logeingwidth;                        // log-entry window width
    std::int32_t logeingheight;                       // log-entry window height
    std::int32_t logeingglwidth;                      // log-entry window geometry (gl width)
    std::int32_t logeinggcwidth;                      // log-entry window geometry (gc width)
    std::int32_t logeingabektop;                      // log-entry window, input panel k: top
    std::int32_t logeingabekleft;                     // log-entry window, input panel k: left
    std::int32_t logeingabekheight;                   // log-entry window, input panel k: height
    std::int32_t logeingabekwidth;                    // log-entry window, input panel k: width
    std::int32_t logeingabewtop;                      // log-entry window, input panel w: top
    std::int32_t logeingabewleft;                     // log-entry window, input panel w: left
    std::int32_t logeingabewheight;                   // log-entry window, input panel w: height
    std::int32_t logeingabewwidth;                    // log-entry window, input panel w: width
    std::uint8_t logeingabekvisible;                  // log-entry window, input panel k: visible
    std::uint8_t logeingabewvisible;                  // log-entry window, input panel w: visible
    TLogVorgabe LogVorgabe;                           // log-entry defaults
    std::uint8_t stabndxcc;                           // statistics table: hide DXCC entities
    std::uint8_t stabnwae;                            // statistics table: hide WAE
    std::uint8_t stabnDOK;                            // statistics table: hide DOK
    std::uint8_t stabniota;                           // statistics table: hide IOTA
    std::uint8_t stabncq;                             // statistics table: hide CQ zones
    std::uint8_t stabnstate;                          // statistics table: hide US states
    std::uint8_t stabnloc;                            // statistics table: hide locators
    std::uint8_t DXCCSetupBand1;                      // DXCC evaluation setup byte (Band1)
    std::uint8_t DXCCSetupBand2;                      // DXCC evaluation setup byte (Band2)
    std::uint8_t DXCCSetupMode;                       // DXCC evaluation setup byte (Mode)
    std::uint8_t DXCCSetupDip1;                       // DXCC evaluation setup byte (Dip1)
    std::uint8_t DXCCSetupDip2;                       // DXCC evaluation setup byte (Dip2)
    std::uint8_t DXCCSetupSonst;                      // DXCC evaluation setup byte (Sonst)
    std::uint8_t DXCCSetupDruck;                      // DXCC evaluation setup byte (Druck)
    std::uint8_t LEAnzeigeUnten1Std;                  // log-entry window, standard layout: window shown in the lower pane 1 (window byte code)
    std::uint8_t Logcheckart;                         // kind of log check
    std::uint8_t LEbtnKlein;                          // log-entry window: small buttons
    std::uint8_t stabcln3c;                           // second statistics table: hide band 3 cm
    std::uint8_t stabcln6c;                           // second statistics table: hide band 6 cm
    std::uint8_t stabcln9c;                           // second statistics table: hide band 9 cm
    std::uint8_t stabcln13c;                          // second statistics table: hide band 13 cm
    std::uint8_t stabcln23c;                          // second statistics table: hide band 23 cm
    std::uint8_t stabcln70c_;                         // second statistics table: hide band 70 cm
    std::uint8_t stabcln2m;                           // second statistics table: hide band 2 m
    std::uint8_t stabcln6m;                           // second statistics table: hide band 6 m
    std::uint8_t stabcln10m;                          // second statistics table: hide band 10 m
    std::uint8_t stabcln12m;                          // second statistics table: hide band 12 m
    std::uint8_t stabcln15m;                          // second statistics table: hide band 15 m
    std::uint8_t stabcln17m;                          // second statistics table: hide band 17 m
    std::uint8_t stabcln20m;                          // second statistics table: hide band 20 m
    std::uint8_t stabcln30m;                          // second statistics table: hide band 30 m
    std::uint8_t stabcln40m;                          // second statistics table: hide band 40 m
    std::uint8_t stabcln80m;                          // second statistics table: hide band 80 m
    std::uint8_t stabcln160m;                         // second statistics table: hide band 160 m
    std::uint8_t stabcln2189m;                        // second statistics table: hide band 2189 m (2200 m band)
    std::uint8_t stabclncw;                           // second statistics table: hide mode CW
    std::uint8_t stabclnssb;                          // second statistics table: hide mode SSB
    std::uint8_t stabclnam;                           // second statistics table: hide mode AM
    std::uint8_t stabclnfm;                           // second statistics table: hide mode FM
    std::uint8_t stabclnrtty;                         // second statistics table: hide mode RTTY
    std::uint8_t stabclnamtor;                        // second statistics table: hide mode AMTOR
    std::uint8_t stabclnpactor;                       // second statistics table: hide mode PACTOR
    std::uint8_t stabclnfax;                          // second statistics table: hide mode FAX
    std::uint8_t stabclnatv;                          // second statistics table: hide mode ATV
    std::uint8_t stabclnsstv;                         // second statistics table: hide mode SSTV
    std::uint8_t stabclnsonstige;                     // second statistics table: hide mode other modes
    std::uint8_t stabclnpsk;                          // second statistics table: hide mode PSK
    std::uint8_t stabclnpacket;                       // second statistics table: hide mode packet radio
    std::uint8_t stabclndxcc;                         // second statistics table: hide DXCC entities
    std::uint8_t stabclnwae;                          // second statistics table: hide WAE
    std::uint8_t stabclnDOK;                          // second statistics table: hide DOK
    std::uint8_t stabclniota;                         // second statistics table: hide IOTA
    std::uint8_t stabclncq;                           // second statistics table: hide CQ zones
    std::uint8_t stabclnstate;                        // second statistics table: hide US states
    std::uint8_t stabclnloc;                          // second statistics table: hide locators
    std::uint8_t abgleichnachimport;                  // match QSOs after an import
    std::uint8_t stabnspecial;                        // statistics table: hide special field
    std::uint8_t _stab1p2c;                           // statistics table: hide band 1.2 cm
    std::uint8_t stabcl1p2c;                          // second statistics table: hide band 1.2 cm
    TLBFelderVO3_50 LBFelder_50;                      // field list, entries 1..50 (TLBFeld)
    std::uint8_t stabnLDK;                            // statistics table: hide LDK
    std::uint8_t stabnITU;                            // statistics table: hide ITU zones
    std::uint8_t stabnCounty;                         // statistics table: hide US counties
    std::uint8_t stabnLog1;                           // statistics table: hide user log field L1
    std::uint8_t stabnLog2;                           // statistics table: hide user log field L2
    std::uint8_t stabnLog3;                           // statistics table: hide user log field L3
    std::uint8_t stabnLog4;                           // statistics table: hide user log field L4
    std::uint8_t stabnLog5;                           // statistics table: hide user log field L5
    std::uint8_t stabnLog6;                           // statistics table: hide user log field L6
    std::uint8_t _statalle1_2c;                       // overall statistics: include band 1.2 cm
    std::uint8_t statalle3c;                          // overall statistics: include band 3 cm
    std::uint8_t statalle6c;                          // overall statistics: include band 6 cm
    std::uint8_t statalle9c;                          // overall statistics: include band 9 cm
    std::uint8_t statalle13c;                         // overall statistics: include band 13 cm
    std::uint8_t statalle23c;                         // overall statistics: include band 23 cm
    std::uint8_t statalle70c_;                        // overall statistics: include band 70 cm
    std::uint8_t statalle2m;                          // overall statistics: include band 2 m
    std::uint8_t statalle6m;                          // overall statistics: include band 6 m
    std::uint8_t statalle10m;                         // overall statistics: include band 10 m
    std::uint8_t statalle12m;                         // overall statistics: include band 12 m
    std::uint8_t statalle15m;                         // overall statistics: include band 15 m
    std::uint8_t statalle17m;                         // overall statistics: include band 17 m
    std::uint8_t statalle20m;                         // overall statistics: include band 20 m
    std::uint8_t statalle30m;                         // overall statistics: include band 30 m
    std::uint8_t statalle40m;                         // overall statistics: include band 40 m
    std::uint8_t statalle80m;                         // overall statistics: include band 80 m
    std::uint8_t statalle160m;                        // overall statistics: include band 160 m
    std::uint8_t statalle2189m;                       // overall statistics: include band 2189 m (2200 m band)
    std::uint8_t statallebaender;                     // overall statistics: include bands (summary)
    std::uint8_t statallecw;                          // overall statistics: include mode CW
    std::uint8_t statallessb;                         // overall statistics: include mode SSB
    std::uint8_t statalleam;                          // overall statistics: include mode AM
    std::uint8_t statallefm;                          // overall statistics: include mode FM
    std::uint8_t statallertty;                        // overall statistics: include mode RTTY
    std::uint8_t statalleamtor;                       // overall statistics: include mode AMTOR
    std::uint8_t statallepactor;                      // overall statistics: include mode PACTOR
    std::uint8_t statallefax;                         // overall statistics: include mode FAX
    std::uint8_t statalleatv;                         // overall statistics: include mode ATV
    std::uint8_t statallesstv;                        // overall statistics: include mode SSTV
    std::uint8_t statallesonstige;                    // overall statistics: include mode other modes
    std::uint8_t statallepsk;                         // overall statistics: include mode PSK
    std::uint8_t statallepacket;                      // overall statistics: include mode packet radio
    std::uint8_t statalleDXCC;                        // overall statistics: include DXCC entities
    std::uint8_t statallemodi;                        // overall statistics: include modes (summary)
    std::uint8_t statalleDOK;                         // overall statistics: include DOK
    std::uint8_t statalleCQ;                          // overall statistics: include CQ zones
    std::uint8_t statalleIOTA;                        // overall statistics: include IOTA
    std::uint8_t statalleCont;                        // overall statistics: include continents
    std::uint8_t statalleLDK;                         // overall statistics: include LDK
    std::uint8_t statalleITU;                         // overall statistics: include ITU zones
    std::uint8_t statalleSpecial;                     // overall statistics: include special field
    std::uint8_t statalleLoc;                         // overall statistics: include locators
    std::uint8_t statalleWAE;                         // overall statistics: include WAE
    std::uint8_t statalleState;                       // overall statistics: include US states
    std::uint8_t statalleCounty;                      // overall statistics: include US counties
    std::uint8_t statalleLog1;                        // overall statistics: include user log field L1
    std::uint8_t statalleLog2;                        // overall statistics: include user log field L2
    std::uint8_t statalleLog3;                        // overall statistics: include user log field L3
    std::uint8_t statalleLog4;                        // overall statistics: include user log field L4
    std::uint8_t statalleLog5;                        // overall statistics: include user log field L5
    std::uint8_t statalleLog6;                        // overall statistics: include user log field L6
    zvstring<255> exportdatei;                        // export file path
    zvstring<30> andereLOgVorgabe;                    // name of another project whose log-entry defaults are used
    std::uint16_t splitterleftalt;                    // former splitter position (left)
    zvstring<200> Bemerkung;                          // remark text
    std::uint8_t exportqsls_std;                      // export: mark QSL as sent (standard)
    std::int32_t weitDatenleft;                       // position of the further-data window (left)
    std::int32_t weitDatentop;                        // position of the further-data window (top)
    std::uint8_t statalleeinzelmodizeigen;            // overall statistics: show single modes
    zvstring<12> statalleEinzelModi[30];              // overall statistics: single-mode names, 30 entries
    std::uint8_t stabneinzelmodizeigen;               // statistics table: show single modes
    zvstring<12> stabnEinzelModi[30];                 // statistics table: single-mode names, 30 entries
    zvstring<10> stabnBestaetigtZeichen;              // statistics: characters that count as confirmed
    std::uint16_t splitterleft2alt;                   // former splitter position (left 2)
    std::uint8_t LEAnzeigeUnten2Std;                  // log-entry window, standard layout: lower pane 2
    std::uint8_t LEAnzeigerechts1Std;                 // log-entry window, standard layout: right pane 1
    std::uint16_t splitterrechts1[20];                // splitter positions, right 1, per window (also read as signed 16-bit)
    std::uint16_t splitterunten1[20];                 // splitter positions, lower 1, per window (also read as signed 16-bit)
    std::uint16_t splitterunten2[20];                 // splitter positions, lower 2, per window (also read as signed 16-bit)
    std::uint16_t splitteruntenv1[20];                // splitter positions, lower vertical 1, per window (also read as signed 16-bit)
    std::uint16_t splitteruntenv2[20];                // splitter positions, lower vertical 2, per window (also read as signed 16-bit)
    std::uint8_t splittervh_untenStd;                 // standard layout: lower splitter vertical instead of horizontal
    std::int32_t exportletztvon;                      // export: last range from (date)
    std::int32_t exportletztbis;                      // export: last range to (date)
    zvstring<10> exportqslsr;                         // export: QSL-received characters (exportqslsr)
    zvstring<10> exportqslsszuY;                      // export: QSL-sent characters set to Y
    std::uint8_t stab0p6c;                            // statistics table: hide band 0.6 cm
    std::uint8_t statalle0_6c;                        // overall statistics: include band 0.6 cm
    std::int32_t letop;                               // log-entry window top
    std::int32_t leleft;                              // log-entry window left
    std::uint8_t exportqslcomment;                    // export: QSL comment option 1
    std::uint8_t exportqslcomment2;                   // export: QSL comment option 2
    std::uint8_t exportfskrtty;                       // export: FSK as RTTY
    std::int32_t _leletztelfdnr;                      // log-entry window: last running number
    zvstring<20> eqslnickname_;                       // eQSL: nickname
    zvstring<20> eqslpasswort_;                       // eQSL: password (user data)
    zvstring<20> eqslcall_;                           // eQSL: callsign
    std::uint8_t eqslnurneu;                          // eQSL: only new QSOs
    std::int32_t eqslletztdatum_;                     // eQSL: date of the last transfer
    char _eqslnicht_;                                 // eQSL: former single not-sent character
    char _exportqslnicht;                             // export: former single not character
    zvstring<4> seqslnicht_;                          // eQSL: characters meaning do not send
    zvstring<4> sexportqslnicht;                      // export: characters meaning do not export
    std::uint8_t exportqslcomment3;                   // export: QSL comment option 3
    zvstring<10> DXCCSetupQSLr;                       // DXCC evaluation setup: QSL-received characters that count
    zvstring<10> eqslordner;                          // eQSL: folder
    zvstring<20> lotwusername_;                       // LoTW: user name (user data)
    zvstring<20> lotwpasswort_;                       // LoTW: password (user data)
    zvstring<20> lotwcall;                            // LoTW: callsign
    std::int32_t lotwletztdatum_;                     // LoTW: date of the last transfer
    zvstring<4> slotwnicht_;                          // LoTW: characters meaning do not send
    std::uint8_t lotwwebbrow;                         // LoTW: use the web browser
    zvstring<10> lotwqsosince_;                       // LoTW: QSOs since (date text)
    zvstring<20> lotwtqsllocation;                    // LoTW: station location name of the signing tool
    zvstring<20> statversion;                         // statistics version text
    std::uint8_t LEAnzeigeUnten3Std;                  // log-entry window, standard layout: lower pane 3
    std::uint8_t LEAnzeigeRechts2Std;                 // log-entry window, standard layout: right pane 2
    std::uint16_t splitterrechts2[20];                // splitter positions, right 2, per window (also read as signed 16-bit)
    std::uint16_t splitterunten3[20];                 // splitter positions, lower 3, per window (also read as signed 16-bit)
    std::uint16_t splitteruntenv3[20];                // splitter positions, lower vertical 3, per window (also read as signed 16-bit)
    std::uint8_t splittervh_rechts;                   // right splitter vertical instead of horizontal
    std::uint16_t splitterrechtsv1[20];               // splitter positions, right vertical 1, per window (also read as signed 16-bit)
    std::uint16_t splitterrechtsv2[20];               // splitter positions, right vertical 2, per window (also read as signed 16-bit)
    std::uint8_t stabLog7;                            // statistics table: show user log field L7 (stored not inverted)
    std::uint8_t stabLog8;                            // statistics table: show user log field L8 (stored not inverted)
    std::uint8_t stabLog9;                            // statistics table: show user log field L9 (stored not inverted)
    std::uint8_t stabLog10;                           // statistics table: show user log field L10 (stored not inverted)
    std::uint8_t statalleLog7;                        // overall statistics: include user log field L7
    std::uint8_t statalleLog8;                        // overall statistics: include user log field L8
    std::uint8_t statalleLog9;                        // overall statistics: include user log field L9
    std::uint8_t statalleLog10;                       // overall statistics: include user log field L10
    TLBFelderVO3_10 LBFelder_10;                      // field list, entries 51..60 (TLBFeld)
    std::uint8_t stabncall;                           // statistics table: hide callsigns
    std::uint8_t stabclncall;                         // second statistics table: hide callsigns
    std::uint8_t externautoStd;                       // standard layout: external windows opened automatically
    zvstring<14> OnlineLogcall_;                      // online log: callsign
    zvstring<11> OnlineLogpasswort_;                  // online log: password (user data)
    zvstring<20> OnlineLogname;                       // online log: log name
    std::uint8_t OnlineLogauto_;                      // online log: automatic export
    std::int32_t OnlineLogletztdatum_;                // online log: date of the last transfer
    zvstring<4> sOnlineLognicht_;                     // online log: characters meaning do not send
    std::uint8_t OnlineLogbearbeiten;                 // online log: editing allowed
    std::uint8_t nOnlineLognurletzte;                 // online log: NOT only the latest QSOs (inverted flag)
    std::int32_t lewidth;                             // log-entry window width
    zvstring<30> qsllabelpapier;                      // QSL label project for paper cards
    zvstring<30> qsllabelemail;                       // QSL label project for e-mail cards
    std::uint8_t qsllabeltypEMailPapier;              // QSL label kind: e-mail instead of paper
    std::uint8_t statalle4m;                          // overall statistics: include band 4 m
    std::uint8_t stabn4m;                             // statistics table: hide band 4 m
    std::uint8_t stabcln4m;                           // second statistics table: hide band 4 m
    std::uint8_t exportendzeit;                       // export: end time
    std::uint8_t externclusternichtschliessenStd;     // standard layout: do not close the cluster window
    std::uint8_t eqslauto_;                           // eQSL: automatic export
    std::uint8_t LEEingabeuntenStd;                   // standard layout: input area at the bottom
    char cexportnormalsent;                           // export: character set as QSL-sent on a normal export
    std::uint8_t externautoOnline;                    // online layout: external windows opened automatically
    std::uint8_t externautoPapier;                    // paper layout: external windows opened automatically
    std::uint8_t externautoXPress;                    // express layout: external windows opened automatically
    std::uint8_t LEAnzeigeUnten1Online;               // online layout: window shown in the lower pane 1
    std::uint8_t LEAnzeigeUnten1Papier;               // paper layout: window shown in the lower pane 1
    std::uint8_t LEAnzeigeUnten1XPress;               // express layout: window shown in the lower pane 1
    std::uint8_t LEAnzeigeUnten2Online;               // online layout: window shown in the lower pane 2
    std::uint8_t LEAnzeigeUnten2Papier;               // paper layout: window shown in the lower pane 2
    std::uint8_t LEAnzeigeUnten2XPress;               // express layout: window shown in the lower pane 2
    std::uint8_t LEAnzeigeUnten3Online;               // online layout: window shown in the lower pane 3
    std::uint8_t LEAnzeigeUnten3Papier;               // paper layout: window shown in the lower pane 3
    std::uint8_t LEAnzeigeUnten3XPress;               // express layout: window shown in the lower pane 3
    std::uint8_t LEAnzeigeRechts1Online;              // online layout: window shown in the right pane 1
    std::uint8_t LEAnzeigeRechts1Papier;              // paper layout: window shown in the right pane 1
    std::uint8_t LEAnzeigeRechts1XPress;              // express layout: window shown in the right pane 1
    std::uint8_t LEAnzeigeRechts2Online;              // online layout: window shown in the right pane 2
    std::uint8_t LEAnzeigeRechts2Papier;              // paper layout: window shown in the right pane 2
    std::uint8_t LEAnzeigeRechts2XPress;              // express layout: window shown in the right pane 2
    std::uint8_t splittervh_untenOnline;              // online layout: lower splitter vertical
    std::uint8_t splittervh_untenPapier;              // paper layout: lower splitter vertical
    std::uint8_t splittervh_untenXPress;              // express layout: lower splitter vertical
    std::uint8_t LEEingabeUntenOnline;                // online layout: input area at the bottom
    std::uint8_t LEEingabeUntenPapier;                // paper layout: input area at the bottom
    std::uint8_t LEEingabeUntenXPress;                // express layout: input area at the bottom
    std::uint8_t externclusternichtschliessenOnline;  // online layout: do not close the cluster window
    std::uint8_t externclusternichtschliessenPapier;  // paper layout: do not close the cluster window
    std::uint8_t externclusternichtschliessenXPress;  // express layout: do not close the cluster window
    std::uint8_t aktlbmode;                           // current log-entry layout, stored code 0 standard, 2 paper, 3 express
    zvstring<20> letzteletempremarks;                 // last temporary remark of the log-entry window
    std::uint8_t exportnach;                          // export target kind
    zvstring<30> exportnachadresse1;                  // export target address, characters 1..30
    std::uint8_t eqslhintergrundbilder;               // eQSL: load background pictures
    std::uint8_t eqslhintergrundimport;               // eQSL: import in the background
    zvstring<30> exportnachadresse2;                  // export target address, characters 31..60
    std::uint8_t stabn60m;                            // statistics table: hide band 60 m
    std::uint8_t stabcln60m;                          // second statistics table: hide band 60 m
    std::uint8_t statalle60m;                         // overall statistics: include band 60 m
    std::uint8_t stabn630m;                           // statistics table: hide band 630 m
    std::uint8_t stabcln630m;                         // second statistics table: hide band 630 m
    std::uint8_t statalle630m;                        // overall statistics: include band 630 m
    zvstring<2> exportqslsszuN;                       // export: QSL-sent characters set to N
    std::uint8_t nLEScaleFelder;                      // font scaling of the entry fields OFF (inverted flag)
    std::uint8_t nLEScaleListe;                       // font scaling of the log list OFF (inverted flag)
    std::uint8_t nLEScaleAndere;                      // font scaling of other windows OFF (inverted flag)
    std::uint8_t LEScaleSpeichern;                    // font scaling: save the scale
    std::int16_t LEScaleI;                            // font scale in percent; 0 reads as 100
    std::uint8_t ExportStationCallsign;               // export: write the station callsign
    zvstring<14> ExternADIFStationCall;               // external ADIF: station callsign
    std::uint8_t ExternADIFLogSperren;                // external ADIF: lock the log
    zvstring<8> webdbcall[5];                         // web services ClubLog, QRZ, DCL, 4, 5: callsign each
    char webdbexportsent[5];                          // web services ClubLog..5: QSL-sent character each
    std::uint8_t webdbexportauto[5];                  // web services ClubLog..5: automatic export each
    char webdbexportnicht[5];                         // web services ClubLog..5: do-not-send character each
    std::int32_t webdbexportletztdatum[5];            // web services ClubLog..5: date of the last transfer each
    std::uint8_t webdbexportProgrammende[10];         // export at program end: one 3-bit set per service slot
    std::uint8_t lotwauto_;                           // LoTW: automatic export
    std::uint8_t webdbexportProgrammendeWann[30];     // export at program end: one byte per service slot and bit
    zvstring<14> lotwtqslpw;                          // LoTW: certificate password of the signing tool (user data)
    zvstring<8> abweichendesRufzeichen;               // deviating callsign used for this log
    zvstring<11> abweichendeRegnummer;                // deviating registration number
    std::uint8_t OnlineLognichtanzeigen;              // online log: do not show
    std::uint8_t stabcln33c;                          // second statistics table: hide band 33 cm
    std::uint8_t stabcln1p25m;                        // second statistics table: hide band 1.25 m
    std::uint8_t stabn33c;                            // statistics table: hide band 33 cm
    std::uint8_t stabn1p25m;                          // statistics table: hide band 1.25 m
    std::uint8_t statalle33c;                         // overall statistics: include band 33 cm
    std::uint8_t statalle1p25m;                       // overall statistics: include band 1.25 m
    std::uint8_t dummy[122];                          // reserved, zero
    char cexporteqslsent_;                            // eQSL: character set as sent after export
    char cexportlotwsent_;                            // LoTW: character set as sent after export
    char cexportOnlineLogsent_;                       // online log: character set as sent after export
    TProjectBlock LBB;                                // free block; only its first LBlockGroesse bytes are stored
};
static_assert(sizeof(TRecProject) == 54699);
static_assert(offsetof(TRecProject, dele) == 0);
static_assert(offsetof(TRecProject, autore) == 4);
static_assert(offsetof(TRecProject, Name) == 8);
static_assert(offsetof(TRecProject, LL) == 29);
static_assert(offsetof(TRecProject, LBlockGroesse) == 3102);
static_assert(offsetof(TRecProject, DSAnzahl) == 3106);
static_assert(offsetof(TRecProject, _lfdNummer) == 3110);
static_assert(offsetof(TRecProject, Exportart) == 3114);
static_assert(offsetof(TRecProject, stabn3c) == 3115);
static_assert(offsetof(TRecProject, stabn6c) == 3116);
static_assert(offsetof(TRecProject, stabn9c) == 3117);
static_assert(offsetof(TRecProject, stabn13c) == 3118);
static_assert(offsetof(TRecProject, stabn23c) == 3119);
static_assert(offsetof(TRecProject, stabn70c_) == 3120);
static_assert(offsetof(TRecProject, stabn2m) == 3121);
static_assert(offsetof(TRecProject, stabn6m) == 3122);
static_assert(offsetof(TRecProject, stabn10m) == 3123);
static_assert(offsetof(TRecProject, stabn12m) == 3124);
static_assert(offsetof(TRecProject, stabn15m) == 3125);
static_assert(offsetof(TRecProject, stabn17m) == 3126);
static_assert(offsetof(TRecProject, stabn20m) == 3127);
static_assert(offsetof(TRecProject, stabn30m) == 3128);
static_assert(offsetof(TRecProject, stabn40m) == 3129);
static_assert(offsetof(TRecProject, stabn80m) == 3130);
static_assert(offsetof(TRecProject, stabn160m) == 3131);
static_assert(offsetof(TRecProject, stabn2189m) == 3132);
static_assert(offsetof(TRecProject, stabncw) == 3133);
static_assert(offsetof(TRecProject, stabnssb) == 3134);
static_assert(offsetof(TRecProject, stabnam) == 3135);
static_assert(offsetof(TRecProject, stabnfm) == 3136);
static_assert(offsetof(TRecProject, stabnrtty) == 3137);
static_assert(offsetof(TRecProject, stabnamtor) == 3138);
static_assert(offsetof(TRecProject, stabnpactor) == 3139);
static_assert(offsetof(TRecProject, stabnfax) == 3140);
static_assert(offsetof(TRecProject, stabnatv) == 3141);
static_assert(offsetof(TRecProject, stabnsstv) == 3142);
static_assert(offsetof(TRecProject, stabnsonstige) == 3143);
static_assert(offsetof(TRecProject, stabnpsk) == 3144);
static_assert(offsetof(TRecProject, stabnpacket) == 3145);
static_assert(offsetof(TRecProject, stabposx) == 3146);
static_assert(offsetof(TRecProject, stabposy) == 3150);
static_assert(offsetof(TRecProject, stab2posx) == 3154);
static_assert(offsetof(TRecProject, stab2posy) == 3158);
static_assert(offsetof(TRecProject, stab2page) == 3162);
static_assert(offsetof(TRecProject, stab3posx) == 3163);
static_assert(offsetof(TRecProject, stab3posy) == 3167);
static_assert(offsetof(TRecProject, prefposx) == 3171);
static_assert(offsetof(TRecProject, prefPosy) == 3175);
static_assert(offsetof(TRecProject, logeingposx) == 3179);
static_assert(offsetof(TRecProject, logeingposy) == 3183);
static_assert(offsetof(TRecProject, logeingwidth) == 3187);
static_assert(offsetof(TRecProject, logeingheight) == 3191);
static_assert(offsetof(TRecProject, logeingglwidth) == 3195);
static_assert(offsetof(TRecProject, logeinggcwidth) == 3199);
static_assert(offsetof(TRecProject, logeingabektop) == 3203);
static_assert(offsetof(TRecProject, logeingabekleft) == 3207);
static_assert(offsetof(TRecProject, logeingabekheight) == 3211);
static_assert(offsetof(TRecProject, logeingabekwidth) == 3215);
static_assert(offsetof(TRecProject, logeingabewtop) == 3219);
static_assert(offsetof(TRecProject, logeingabewleft) == 3223);
static_assert(offsetof(TRecProject, logeingabewheight) == 3227);
static_assert(offsetof(TRecProject, logeingabewwidth) == 3231);
static_assert(offsetof(TRecProject, logeingabekvisible) == 3235);
static_assert(offsetof(TRecProject, logeingabewvisible) == 3236);
static_assert(offsetof(TRecProject, LogVorgabe) == 3237);
static_assert(offsetof(TRecProject, stabndxcc) == 4822);
static_assert(offsetof(TRecProject, stabnwae) == 4823);
static_assert(offsetof(TRecProject, stabnDOK) == 4824);
static_assert(offsetof(TRecProject, stabniota) == 4825);
static_assert(offsetof(TRecProject, stabncq) == 4826);
static_assert(offsetof(TRecProject, stabnstate) == 4827);
static_assert(offsetof(TRecProject, stabnloc) == 4828);
static_assert(offsetof(TRecProject, DXCCSetupBand1) == 4829);
static_assert(offsetof(TRecProject, DXCCSetupBand2) == 4830);
static_assert(offsetof(TRecProject, DXCCSetupMode) == 4831);
static_assert(offsetof(TRecProject, DXCCSetupDip1) == 4832);
static_assert(offsetof(TRecProject, DXCCSetupDip2) == 4833);
static_assert(offsetof(TRecProject, DXCCSetupSonst) == 4834);
static_assert(offsetof(TRecProject, DXCCSetupDruck) == 4835);
static_assert(offsetof(TRecProject, LEAnzeigeUnten1Std) == 4836);
static_assert(offsetof(TRecProject, Logcheckart) == 4837);
static_assert(offsetof(TRecProject, LEbtnKlein) == 4838);
static_assert(offsetof(TRecProject, stabcln3c) == 4839);
static_assert(offsetof(TRecProject, stabcln6c) == 4840);
static_assert(offsetof(TRecProject, stabcln9c) == 4841);
static_assert(offsetof(TRecProject, stabcln13c) == 4842);
static_assert(offsetof(TRecProject, stabcln23c) == 4843);
static_assert(offsetof(TRecProject, stabcln70c_) == 4844);
static_assert(offsetof(TRecProject, stabcln2m) == 4845);
static_assert(offsetof(TRecProject, stabcln6m) == 4846);
static_assert(offsetof(TRecProject, stabcln10m) == 4847);
static_assert(offsetof(TRecProject, stabcln12m) == 4848);
static_assert(offsetof(TRecProject, stabcln15m) == 4849);
static_assert(offsetof(TRecProject, stabcln17m) == 4850);
static_assert(offsetof(TRecProject, stabcln20m) == 4851);
static_assert(offsetof(TRecProject, stabcln30m) == 4852);
static_assert(offsetof(TRecProject, stabcln40m) == 4853);
static_assert(offsetof(TRecProject, stabcln80m) == 4854);
static_assert(offsetof(TRecProject, stabcln160m) == 4855);
static_assert(offsetof(TRecProject, stabcln2189m) == 4856);
static_assert(offsetof(TRecProject, stabclncw) == 4857);
static_assert(offsetof(TRecProject, stabclnssb) == 4858);
static_assert(offsetof(TRecProject, stabclnam) == 4859);
static_assert(offsetof(TRecProject, stabclnfm) == 4860);
static_assert(offsetof(TRecProject, stabclnrtty) == 4861);
static_assert(offsetof(TRecProject, stabclnamtor) == 4862);
static_assert(offsetof(TRecProject, stabclnpactor) == 4863);
static_assert(offsetof(TRecProject, stabclnfax) == 4864);
static_assert(offsetof(TRecProject, stabclnatv) == 4865);
static_assert(offsetof(TRecProject, stabclnsstv) == 4866);
static_assert(offsetof(TRecProject, stabclnsonstige) == 4867);
static_assert(offsetof(TRecProject, stabclnpsk) == 4868);
static_assert(offsetof(TRecProject, stabclnpacket) == 4869);
static_assert(offsetof(TRecProject, stabclndxcc) == 4870);
static_assert(offsetof(TRecProject, stabclnwae) == 4871);
static_assert(offsetof(TRecProject, stabclnDOK) == 4872);
static_assert(offsetof(TRecProject, stabclniota) == 4873);
static_assert(offsetof(TRecProject, stabclncq) == 4874);
static_assert(offsetof(TRecProject, stabclnstate) == 4875);
static_assert(offsetof(TRecProject, stabclnloc) == 4876);
static_assert(offsetof(TRecProject, abgleichnachimport) == 4877);
static_assert(offsetof(TRecProject, stabnspecial) == 4878);
static_assert(offsetof(TRecProject, _stab1p2c) == 4879);
static_assert(offsetof(TRecProject, stabcl1p2c) == 4880);
static_assert(offsetof(TRecProject, LBFelder_50) == 4881);
static_assert(offsetof(TRecProject, stabnLDK) == 10881);
static_assert(offsetof(TRecProject, stabnITU) == 10882);
static_assert(offsetof(TRecProject, stabnCounty) == 10883);
static_assert(offsetof(TRecProject, stabnLog1) == 10884);
static_assert(offsetof(TRecProject, stabnLog2) == 10885);
static_assert(offsetof(TRecProject, stabnLog3) == 10886);
static_assert(offsetof(TRecProject, stabnLog4) == 10887);
static_assert(offsetof(TRecProject, stabnLog5) == 10888);
static_assert(offsetof(TRecProject, stabnLog6) == 10889);
static_assert(offsetof(TRecProject, _statalle1_2c) == 10890);
static_assert(offsetof(TRecProject, statalle3c) == 10891);
static_assert(offsetof(TRecProject, statalle6c) == 10892);
static_assert(offsetof(TRecProject, statalle9c) == 10893);
static_assert(offsetof(TRecProject, statalle13c) == 10894);
static_assert(offsetof(TRecProject, statalle23c) == 10895);
static_assert(offsetof(TRecProject, statalle70c_) == 10896);
static_assert(offsetof(TRecProject, statalle2m) == 10897);
static_assert(offsetof(TRecProject, statalle6m) == 10898);
static_assert(offsetof(TRecProject, statalle10m) == 10899);
static_assert(offsetof(TRecProject, statalle12m) == 10900);
static_assert(offsetof(TRecProject, statalle15m) == 10901);
static_assert(offsetof(TRecProject, statalle17m) == 10902);
static_assert(offsetof(TRecProject, statalle20m) == 10903);
static_assert(offsetof(TRecProject, statalle30m) == 10904);
static_assert(offsetof(TRecProject, statalle40m) == 10905);
static_assert(offsetof(TRecProject, statalle80m) == 10906);
static_assert(offsetof(TRecProject, statalle160m) == 10907);
static_assert(offsetof(TRecProject, statalle2189m) == 10908);
static_assert(offsetof(TRecProject, statallebaender) == 10909);
static_assert(offsetof(TRecProject, statallecw) == 10910);
static_assert(offsetof(TRecProject, statallessb) == 10911);
static_assert(offsetof(TRecProject, statalleam) == 10912);
static_assert(offsetof(TRecProject, statallefm) == 10913);
static_assert(offsetof(TRecProject, statallertty) == 10914);
static_assert(offsetof(TRecProject, statalleamtor) == 10915);
static_assert(offsetof(TRecProject, statallepactor) == 10916);
static_assert(offsetof(TRecProject, statallefax) == 10917);
static_assert(offsetof(TRecProject, statalleatv) == 10918);
static_assert(offsetof(TRecProject, statallesstv) == 10919);
static_assert(offsetof(TRecProject, statallesonstige) == 10920);
static_assert(offsetof(TRecProject, statallepsk) == 10921);
static_assert(offsetof(TRecProject, statallepacket) == 10922);
static_assert(offsetof(TRecProject, statalleDXCC) == 10923);
static_assert(offsetof(TRecProject, statallemodi) == 10924);
static_assert(offsetof(TRecProject, statalleDOK) == 10925);
static_assert(offsetof(TRecProject, statalleCQ) == 10926);
static_assert(offsetof(TRecProject, statalleIOTA) == 10927);
static_assert(offsetof(TRecProject, statalleCont) == 10928);
static_assert(offsetof(TRecProject, statalleLDK) == 10929);
static_assert(offsetof(TRecProject, statalleITU) == 10930);
static_assert(offsetof(TRecProject, statalleSpecial) == 10931);
static_assert(offsetof(TRecProject, statalleLoc) == 10932);
static_assert(offsetof(TRecProject, statalleWAE) == 10933);
static_assert(offsetof(TRecProject, statalleState) == 10934);
static_assert(offsetof(TRecProject, statalleCounty) == 10935);
static_assert(offsetof(TRecProject, statalleLog1) == 10936);
static_assert(offsetof(TRecProject, statalleLog2) == 10937);
static_assert(offsetof(TRecProject, statalleLog3) == 10938);
static_assert(offsetof(TRecProject, statalleLog4) == 10939);
static_assert(offsetof(TRecProject, statalleLog5) == 10940);
static_assert(offsetof(TRecProject, statalleLog6) == 10941);
static_assert(offsetof(TRecProject, exportdatei) == 10942);
static_assert(offsetof(TRecProject, andereLOgVorgabe) == 11198);
static_assert(offsetof(TRecProject, splitterleftalt) == 11229);
static_assert(offsetof(TRecProject, Bemerkung) == 11231);
static_assert(offsetof(TRecProject, exportqsls_std) == 11432);
static_assert(offsetof(TRecProject, weitDatenleft) == 11433);
static_assert(offsetof(TRecProject, weitDatentop) == 11437);
static_assert(offsetof(TRecProject, statalleeinzelmodizeigen) == 11441);
static_assert(offsetof(TRecProject, statalleEinzelModi) == 11442);
static_assert(offsetof(TRecProject, stabneinzelmodizeigen) == 11832);
static_assert(offsetof(TRecProject, stabnEinzelModi) == 11833);
static_assert(offsetof(TRecProject, stabnBestaetigtZeichen) == 12223);
static_assert(offsetof(TRecProject, splitterleft2alt) == 12234);
static_assert(offsetof(TRecProject, LEAnzeigeUnten2Std) == 12236);
static_assert(offsetof(TRecProject, LEAnzeigerechts1Std) == 12237);
static_assert(offsetof(TRecProject, splitterrechts1) == 12238);
static_assert(offsetof(TRecProject, splitterunten1) == 12278);
static_assert(offsetof(TRecProject, splitterunten2) == 12318);
static_assert(offsetof(TRecProject, splitteruntenv1) == 12358);
static_assert(offsetof(TRecProject, splitteruntenv2) == 12398);
static_assert(offsetof(TRecProject, splittervh_untenStd) == 12438);
static_assert(offsetof(TRecProject, exportletztvon) == 12439);
static_assert(offsetof(TRecProject, exportletztbis) == 12443);
static_assert(offsetof(TRecProject, exportqslsr) == 12447);
static_assert(offsetof(TRecProject, exportqslsszuY) == 12458);
static_assert(offsetof(TRecProject, stab0p6c) == 12469);
static_assert(offsetof(TRecProject, statalle0_6c) == 12470);
static_assert(offsetof(TRecProject, letop) == 12471);
static_assert(offsetof(TRecProject, leleft) == 12475);
static_assert(offsetof(TRecProject, exportqslcomment) == 12479);
static_assert(offsetof(TRecProject, exportqslcomment2) == 12480);
static_assert(offsetof(TRecProject, exportfskrtty) == 12481);
static_assert(offsetof(TRecProject, _leletztelfdnr) == 12482);
static_assert(offsetof(TRecProject, eqslnickname_) == 12486);
static_assert(offsetof(TRecProject, eqslpasswort_) == 12507);
static_assert(offsetof(TRecProject, eqslcall_) == 12528);
static_assert(offsetof(TRecProject, eqslnurneu) == 12549);
static_assert(offsetof(TRecProject, eqslletztdatum_) == 12550);
static_assert(offsetof(TRecProject, _eqslnicht_) == 12554);
static_assert(offsetof(TRecProject, _exportqslnicht) == 12555);
static_assert(offsetof(TRecProject, seqslnicht_) == 12556);
static_assert(offsetof(TRecProject, sexportqslnicht) == 12561);
static_assert(offsetof(TRecProject, exportqslcomment3) == 12566);
static_assert(offsetof(TRecProject, DXCCSetupQSLr) == 12567);
static_assert(offsetof(TRecProject, eqslordner) == 12578);
static_assert(offsetof(TRecProject, lotwusername_) == 12589);
static_assert(offsetof(TRecProject, lotwpasswort_) == 12610);
static_assert(offsetof(TRecProject, lotwcall) == 12631);
static_assert(offsetof(TRecProject, lotwletztdatum_) == 12652);
static_assert(offsetof(TRecProject, slotwnicht_) == 12656);
static_assert(offsetof(TRecProject, lotwwebbrow) == 12661);
static_assert(offsetof(TRecProject, lotwqsosince_) == 12662);
static_assert(offsetof(TRecProject, lotwtqsllocation) == 12673);
static_assert(offsetof(TRecProject, statversion) == 12694);
static_assert(offsetof(TRecProject, LEAnzeigeUnten3Std) == 12715);
static_assert(offsetof(TRecProject, LEAnzeigeRechts2Std) == 12716);
static_assert(offsetof(TRecProject, splitterrechts2) == 12717);
static_assert(offsetof(TRecProject, splitterunten3) == 12757);
static_assert(offsetof(TRecProject, splitteruntenv3) == 12797);
static_assert(offsetof(TRecProject, splittervh_rechts) == 12837);
static_assert(offsetof(TRecProject, splitterrechtsv1) == 12838);
static_assert(offsetof(TRecProject, splitterrechtsv2) == 12878);
static_assert(offsetof(TRecProject, stabLog7) == 12918);
static_assert(offsetof(TRecProject, stabLog8) == 12919);
static_assert(offsetof(TRecProject, stabLog9) == 12920);
static_assert(offsetof(TRecProject, stabLog10) == 12921);
static_assert(offsetof(TRecProject, statalleLog7) == 12922);
static_assert(offsetof(TRecProject, statalleLog8) == 12923);
static_assert(offsetof(TRecProject, statalleLog9) == 12924);
static_assert(offsetof(TRecProject, statalleLog10) == 12925);
static_assert(offsetof(TRecProject, LBFelder_10) == 12926);
static_assert(offsetof(TRecProject, stabncall) == 14126);
static_assert(offsetof(TRecProject, stabclncall) == 14127);
static_assert(offsetof(TRecProject, externautoStd) == 14128);
static_assert(offsetof(TRecProject, OnlineLogcall_) == 14129);
static_assert(offsetof(TRecProject, OnlineLogpasswort_) == 14144);
static_assert(offsetof(TRecProject, OnlineLogname) == 14156);
static_assert(offsetof(TRecProject, OnlineLogauto_) == 14177);
static_assert(offsetof(TRecProject, OnlineLogletztdatum_) == 14178);
static_assert(offsetof(TRecProject, sOnlineLognicht_) == 14182);
static_assert(offsetof(TRecProject, OnlineLogbearbeiten) == 14187);
static_assert(offsetof(TRecProject, nOnlineLognurletzte) == 14188);
static_assert(offsetof(TRecProject, lewidth) == 14189);
static_assert(offsetof(TRecProject, qsllabelpapier) == 14193);
static_assert(offsetof(TRecProject, qsllabelemail) == 14224);
static_assert(offsetof(TRecProject, qsllabeltypEMailPapier) == 14255);
static_assert(offsetof(TRecProject, statalle4m) == 14256);
static_assert(offsetof(TRecProject, stabn4m) == 14257);
static_assert(offsetof(TRecProject, stabcln4m) == 14258);
static_assert(offsetof(TRecProject, exportendzeit) == 14259);
static_assert(offsetof(TRecProject, externclusternichtschliessenStd) == 14260);
static_assert(offsetof(TRecProject, eqslauto_) == 14261);
static_assert(offsetof(TRecProject, LEEingabeuntenStd) == 14262);
static_assert(offsetof(TRecProject, cexportnormalsent) == 14263);
static_assert(offsetof(TRecProject, externautoOnline) == 14264);
static_assert(offsetof(TRecProject, externautoPapier) == 14265);
static_assert(offsetof(TRecProject, externautoXPress) == 14266);
static_assert(offsetof(TRecProject, LEAnzeigeUnten1Online) == 14267);
static_assert(offsetof(TRecProject, LEAnzeigeUnten1Papier) == 14268);
static_assert(offsetof(TRecProject, LEAnzeigeUnten1XPress) == 14269);
static_assert(offsetof(TRecProject, LEAnzeigeUnten2Online) == 14270);
static_assert(offsetof(TRecProject, LEAnzeigeUnten2Papier) == 14271);
static_assert(offsetof(TRecProject, LEAnzeigeUnten2XPress) == 14272);
static_assert(offsetof(TRecProject, LEAnzeigeUnten3Online) == 14273);
static_assert(offsetof(TRecProject, LEAnzeigeUnten3Papier) == 14274);
static_assert(offsetof(TRecProject, LEAnzeigeUnten3XPress) == 14275);
static_assert(offsetof(TRecProject, LEAnzeigeRechts1Online) == 14276);
static_assert(offsetof(TRecProject, LEAnzeigeRechts1Papier) == 14277);
static_assert(offsetof(TRecProject, LEAnzeigeRechts1XPress) == 14278);
static_assert(offsetof(TRecProject, LEAnzeigeRechts2Online) == 14279);
static_assert(offsetof(TRecProject, LEAnzeigeRechts2Papier) == 14280);
static_assert(offsetof(TRecProject, LEAnzeigeRechts2XPress) == 14281);
static_assert(offsetof(TRecProject, splittervh_untenOnline) == 14282);
static_assert(offsetof(TRecProject, splittervh_untenPapier) == 14283);
static_assert(offsetof(TRecProject, splittervh_untenXPress) == 14284);
static_assert(offsetof(TRecProject, LEEingabeUntenOnline) == 14285);
static_assert(offsetof(TRecProject, LEEingabeUntenPapier) == 14286);
static_assert(offsetof(TRecProject, LEEingabeUntenXPress) == 14287);
static_assert(offsetof(TRecProject, externclusternichtschliessenOnline) == 14288);
static_assert(offsetof(TRecProject, externclusternichtschliessenPapier) == 14289);
static_assert(offsetof(TRecProject, externclusternichtschliessenXPress) == 14290);
static_assert(offsetof(TRecProject, aktlbmode) == 14291);
static_assert(offsetof(TRecProject, letzteletempremarks) == 14292);
static_assert(offsetof(TRecProject, exportnach) == 14313);
static_assert(offsetof(TRecProject, exportnachadresse1) == 14314);
static_assert(offsetof(TRecProject, eqslhintergrundbilder) == 14345);
static_assert(offsetof(TRecProject, eqslhintergrundimport) == 14346);
static_assert(offsetof(TRecProject, exportnachadresse2) == 14347);
static_assert(offsetof(TRecProject, stabn60m) == 14378);
static_assert(offsetof(TRecProject, stabcln60m) == 14379);
static_assert(offsetof(TRecProject, statalle60m) == 14380);
static_assert(offsetof(TRecProject, stabn630m) == 14381);
static_assert(offsetof(TRecProject, stabcln630m) == 14382);
static_assert(offsetof(TRecProject, statalle630m) == 14383);
static_assert(offsetof(TRecProject, exportqslsszuN) == 14384);
static_assert(offsetof(TRecProject, nLEScaleFelder) == 14387);
static_assert(offsetof(TRecProject, nLEScaleListe) == 14388);
static_assert(offsetof(TRecProject, nLEScaleAndere) == 14389);
static_assert(offsetof(TRecProject, LEScaleSpeichern) == 14390);
static_assert(offsetof(TRecProject, LEScaleI) == 14391);
static_assert(offsetof(TRecProject, ExportStationCallsign) == 14393);
static_assert(offsetof(TRecProject, ExternADIFStationCall) == 14394);
static_assert(offsetof(TRecProject, ExternADIFLogSperren) == 14409);
static_assert(offsetof(TRecProject, webdbcall) == 14410);
static_assert(offsetof(TRecProject, webdbexportsent) == 14455);
static_assert(offsetof(TRecProject, webdbexportauto) == 14460);
static_assert(offsetof(TRecProject, webdbexportnicht) == 14465);
static_assert(offsetof(TRecProject, webdbexportletztdatum) == 14470);
static_assert(offsetof(TRecProject, webdbexportProgrammende) == 14490);
static_assert(offsetof(TRecProject, lotwauto_) == 14500);
static_assert(offsetof(TRecProject, webdbexportProgrammendeWann) == 14501);
static_assert(offsetof(TRecProject, lotwtqslpw) == 14531);
static_assert(offsetof(TRecProject, abweichendesRufzeichen) == 14546);
static_assert(offsetof(TRecProject, abweichendeRegnummer) == 14555);
static_assert(offsetof(TRecProject, OnlineLognichtanzeigen) == 14567);
static_assert(offsetof(TRecProject, stabcln33c) == 14568);
static_assert(offsetof(TRecProject, stabcln1p25m) == 14569);
static_assert(offsetof(TRecProject, stabn33c) == 14570);
static_assert(offsetof(TRecProject, stabn1p25m) == 14571);
static_assert(offsetof(TRecProject, statalle33c) == 14572);
static_assert(offsetof(TRecProject, statalle1p25m) == 14573);
static_assert(offsetof(TRecProject, dummy) == 14574);
static_assert(offsetof(TRecProject, cexporteqslsent_) == 14696);
static_assert(offsetof(TRecProject, cexportlotwsent_) == 14697);
static_assert(offsetof(TRecProject, cexportOnlineLogsent_) == 14698);
static_assert(offsetof(TRecProject, LBB) == 14699);

#pragma pack(pop)

inline constexpr std::size_t kProjectFesterTeil = offsetof(TRecProject, LBB);
inline constexpr std::size_t kProjectBlockGroesse = sizeof(TProjectBlock);
static_assert(kProjectFesterTeil == 14699);

// The used length of LBB: LBlockGroesse clamped to 0..40000.
std::size_t ProjectBlockLaenge(const TRecProject& r);
// The number of bytes the table stores: the fixed part and the used part of LBB.
std::size_t GespeicherteLaenge(const TRecProject& r);
// The stored image: the first GespeicherteLaenge bytes of the record.
std::vector<std::uint8_t> SpeicherBild(const TRecProject& r);
// Reads a stored image of any length: at most the record's size is taken, the rest and
// the bytes of LBB behind its used part become 0.
void AusSpeicherBild(const std::uint8_t* daten, std::size_t laenge, TRecProject& r);
