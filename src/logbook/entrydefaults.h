// The log-entry defaults of a project: a complete older fixed QSO record whose
// fields are the default values of a new QSO, then the switches, fonts, colours, tab
// orders and button settings of the suite's log-entry window. Carried whole; the
// inner layout of the tab-order, field-exchange and option-bar byte arrays belongs to
// the suite's main program.
//
// Switch names: v + field and s + field per QSO field, sl + name per button; names
// beginning with n hold the negated setting; am + field holds a default text. Font
// styles are one byte (bit 0 bold, 1 italic, 2 underline, 3 strike-out).
#pragma once

#include "base/fieldtypes.h"
#include "base/zvstring.h"
#include "logbook/legacyqsorecord.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TLogVorgabe {
    TLogBuchK2000 L_;                       // default values of the QSO fields (legacy record layout)
    std::uint8_t NutzeCallBook;             // use the call book
    std::uint8_t SSucheDOK;                 // search DOK
    std::uint8_t SSucheIOTA;                // search IOTA
    std::uint8_t DatumAuto;                 // fill the date automatically
    std::uint8_t UTCfAuto;                  // fill the start time automatically
    std::uint8_t UTCtOffset;                // end-time offset
    zvstring<30> Name;                      // name of this default set
    std::uint8_t NotizCheck;                // check notes
    std::uint8_t ZEingabe;                  // time entry
    std::uint8_t ZEingabeStart;             // time entry at start
    std::uint8_t vDatum;                    // switch v for the field date
    std::uint8_t vUTC;                      // switch v for the field UTC
    std::uint8_t vEnd;                      // switch v for the field end time
    std::uint8_t vRSTs;                     // switch v for the field RST sent
    std::uint8_t vName;                     // switch v for the field name
    std::uint8_t vQTH;                      // switch v for the field QTH
    std::uint8_t vLoc;                      // switch v for the field locator
    std::uint8_t vQRG1;                     // switch v for the field frequency 1
    std::uint8_t vQRG2;                     // switch v for the field frequency 2
    std::uint8_t vMode;                     // switch v for the field mode
    std::uint8_t vSAT;                      // switch v for the field satellite
    std::uint8_t vDOK;                      // switch v for the field DOK
    std::uint8_t vDIG;                      // switch v for the field DIG
    std::uint8_t vAGCW;                     // switch v for the field AGCW
    std::uint8_t vMFNo;                     // switch v for the field MF number
    std::uint8_t vExCall;                   // switch v for the field extra call
    std::uint8_t vIOTA;                     // switch v for the field IOTA
    std::uint8_t vQSLvia;                   // switch v for the field QSL via
    std::uint8_t vEigPWR;                   // switch v for the field own power
    std::uint8_t vSpecial;                  // switch v for the field special field
    std::uint8_t vQSLr;                     // switch v for the field QSL received
    std::uint8_t vQSLs;                     // switch v for the field QSL sent
    std::uint8_t vRemarks;                  // switch v for the field remarks
    std::uint8_t _CtrlCodes;                // former control-code switch
    std::uint8_t dummy1;                    // reserved
    std::uint8_t _SAT;                      // former satellite switch
    std::uint8_t srsts;                     // switch s for the field RST sent
    std::uint8_t sqrg1;                     // switch s for the field frequency 1
    std::uint8_t sqrg2;                     // switch s for the field frequency 2
    std::uint8_t smode;                     // switch s for the field mode
    std::uint8_t ssat;                      // switch s for the field satellite
    std::uint8_t srem;                      // switch s for the field remarks
    std::uint8_t sspec;                     // switch s for the field special field
    std::uint8_t sqsls;                     // switch s for the field QSL sent
    std::uint8_t seigloc;                   // switch s for the field own locator
    std::uint8_t seigant;                   // switch s for the field own antenna
    std::uint8_t seigtrx;                   // switch s for the field own TRX
    std::uint8_t seigpwr;                   // switch s for the field own power
    std::uint8_t vStn;                      // switch v for the field station
    std::uint8_t vCBem;                     // switch v for the field call remark
    std::uint8_t vPwr;                      // switch v for the field power
    zvstring<1> Stationalt;                 // former station character
    std::uint8_t vState;                    // switch v for the field US state
    std::uint8_t vCounty;                   // switch v for the field US county
    std::uint8_t CheckDOK;                  // check the DOK
    std::uint8_t LocInLog;                  // locator into the log
    std::uint8_t sDatum;                    // switch s for the field date
    std::uint8_t AutoCBook;                 // call book automatically
    std::uint8_t slEnde;                    // button switch sl Ende
    std::uint8_t slNotiz;                   // button switch sl Notiz
    std::uint8_t slKarte;                   // button switch sl Karte
    std::uint8_t slSat;                     // button switch sl Sat
    std::uint8_t slLOc;                     // button switch sl LOc
    std::uint8_t slDatum;                   // button switch sl Datum
    std::uint8_t slStation;                 // button switch sl Station
    std::uint8_t slCBook;                   // button switch sl CBook
    std::uint8_t slSpeich;                  // button switch sl Speich
    std::uint8_t slDXCCStat;                // button switch sl DXCCStat
    std::uint8_t slQSLManag;                // button switch sl QSLManag
    std::uint8_t slLDruck;                  // button switch sl LDruck
    std::uint8_t slDOKStat;                 // button switch sl DOKStat
    std::uint8_t slDXCCCQ;                  // button switch sl DXCCCQ
    std::uint8_t slClear;                   // button switch sl Clear
    std::uint8_t AutoCBookAdresse;          // call-book address automatically
    std::uint8_t slCallList;                // button switch sl CallList
    std::uint8_t DLDOK;                     // DOK handling for German stations
    std::uint8_t slDXCluster;               // button switch sl DXCluster
    std::uint8_t slRundenSWLF10;            // button switch sl RundenSWLF10
    std::uint8_t slrunden;                  // button switch sl runden
    std::uint8_t srstr;                     // switch s for the field RST received
    std::uint8_t notizart;                  // kind of note
    zvstring<50> fontTextName;              // text font: name
    std::int32_t fonttextsize;              // text font: size
    std::int32_t fonttextcolor;             // text font: colour
    std::uint8_t fonttextstyle;             // text font: style
    zvstring<50> fontEingName;              // entry font: name
    std::int32_t fontEingsize;              // entry font: size
    std::int32_t fontEingcolor;             // entry font: colour
    std::uint8_t fontEingstyle;             // entry font: style
    zvstring<50> fontSchName;               // font Sch: name
    std::int32_t fontSchsize;               // font Sch: size
    std::int32_t fontSchcolor;              // font Sch: colour
    std::uint8_t fontSchstyle;              // font Sch: style
    zvstring<30> satname;                   // satellite name
    std::uint8_t nZusatzfenster_;           // no extra window
    std::uint8_t mitGlobus;                 // globe display
    std::uint8_t swlmode;                   // SWL mode
    std::uint8_t swleinfach;                // simple SWL mode
    std::int32_t LogEingColor;              // log-entry colour
    std::uint8_t nabfrageLoc;               // do not ask for the locator
    std::uint8_t cautoselect;               // automatic selection
    std::uint8_t sutc;                      // switch s: UTC
    zvstring<2> Stations;                   // station characters
    std::uint8_t LETab;                     // log-entry tab
    std::uint8_t vLDK;                      // switch v for the field LDK
    std::uint8_t vL1;                       // switch v for the field L1
    std::uint8_t vL2;                       // switch v for the field L2
    std::uint8_t vL3;                       // switch v for the field L3
    std::uint8_t vL4;                       // switch v for the field L4
    std::uint8_t vL5;                       // switch v for the field L5
    std::uint8_t vL6;                       // switch v for the field L6
    std::uint8_t sL1;                       // switch s for the field L1
    std::uint8_t sL2;                       // switch s for the field L2
    std::uint8_t sL3;                       // switch s for the field L3
    std::uint8_t sL4;                       // switch s for the field L4
    std::uint8_t sL5;                       // switch s for the field L5
    std::uint8_t sL6;                       // switch s for the field L6
    zvstring<60> amSpecialVo3;              // default text of the special field (also named ksSpecialVo3)
    zvstring<60> amMyTRXVo3;                // default own TRX (also named ksMyTRXVo3)
    zvstring<60> amMyAntVo3;                // default own antenna (also named ksMyAntVo3)
    zvstring<60> amMyPwrVo3;                // default own power (also named ksMyPwrVo3)
    zvstring<100> amRemarksVo3;             // default remark (also named ksRemarksVo3)
    std::uint8_t LogEditorLayout;           // log editor layout
    std::int32_t LogListeColor;             // log list colour
    std::uint8_t autoqsl;                   // automatic QSL mark
    std::uint8_t vRSTr;                     // switch v for the field RST received
    std::uint8_t enterspeichern;            // Enter saves the QSO
    std::uint8_t automode;                  // mode from the frequency automatically
    std::uint8_t plauspruefung;             // plausibility check
    std::uint8_t autossb;                   // SSB sideband automatically
    std::uint8_t stattab_;                  // statistics tab
    std::uint8_t letabstat;                 // statistics tab in the log-entry window
    std::uint8_t filterpruefung;            // filter check
    std::uint8_t mode59;                    // 59 as default report per mode
    std::uint8_t tabarray_std[50];          // tab order, standard layout (50 bytes)
    std::uint8_t tabarray_2[20];            // tab order, layout 2 (20 bytes)
    std::uint8_t tabarray_easy[30];         // tab order, easy layout (30 bytes)
    std::uint8_t feldtausch_std[20];        // field exchange, standard layout (20 bytes)
    std::uint8_t feldtausch_2[20];          // field exchange, layout 2 (20 bytes)
    std::uint8_t feldtausch_easy[20];       // field exchange, easy layout (20 bytes)
    std::uint8_t _dummy[24];                // reserved
    std::uint8_t GridMuster;                // grid pattern
    zvstring<50> fontcnameName;             // call-name font: name
    std::int32_t fontcnamesize;             // call-name font: size
    std::int32_t fontcnamecolor;            // call-name font: colour
    std::uint8_t fontcnamestyle;            // call-name font: style
    std::uint8_t LocInLogDL;                // locator into the log for German stations
    std::uint8_t nPorvenna_;                // online QSL service off
    std::uint8_t UTCfAutoEnd;               // end time automatically
    std::uint8_t _ohnelethread;             // former switch: no log-entry thread
    std::uint8_t fensteraufteilungmin_;     // minimal window split
    std::uint8_t ohneauffuellen;            // do not fill in
    zvstring<10> amL1;                      // default L1 (also named ksL1)
    zvstring<10> amL2;                      // default L2 (also named ksL2)
    zvstring<10> amL3;                      // default L3 (also named ksL3)
    zvstring<10> amL4;                      // default L4 (also named ksL4)
    zvstring<10> amL5;                      // default L5 (also named ksL5)
    zvstring<10> amL6;                      // default L6 (also named ksL6)
    std::uint8_t vm1;                       // switch v for the field M1
    std::uint8_t vm2;                       // switch v for the field M2
    std::uint8_t vm3;                       // switch v for the field M3
    std::uint8_t vm4;                       // switch v for the field M4
    std::uint8_t vm5;                       // switch v for the field M5
    std::uint8_t vm6;                       // switch v for the field M6
    std::uint8_t mitlfdnr;                  // with running number
    zvstring<14> amM1;                      // default M1 (also named ksM1)
    zvstring<14> amM2;                      // default M2 (also named ksM2)
    zvstring<14> amExCall;                  // default extra call (also named ksExCall)
    std::uint8_t enableusstate;             // US state entry enabled
    std::uint8_t dxcclandname;              // show DXCC country name
    std::uint8_t Reiter;                    // tabs
    std::uint8_t btnausblendenalt;          // former hide-buttons switch
    std::uint8_t btneinblendenalt;          // former show-buttons switch
    std::uint8_t nOptionenLeistesenkrecht;  // option bar not vertical
    std::uint8_t OptionenleisteZeigen;      // show the option bar
    std::uint8_t nOptionenleiste[15];       // option bar entries (15 bytes)
    std::uint8_t OptionenleisteGruen;       // option bar green
    std::uint8_t schalterklein;             // small buttons
    zvstring<10> amL7;                      // default L7 (also named ksL7)
    zvstring<10> amL8;                      // default L8 (also named ksL8)
    zvstring<10> amL9;                      // default L9 (also named ksL9)
    zvstring<10> amL10;                     // default L10 (also named ksL10)
    std::uint8_t sL7;                       // switch s for the field L7
    std::uint8_t sL8;                       // switch s for the field L8
    std::uint8_t sL9;                       // switch s for the field L9
    std::uint8_t sL10;                      // switch s for the field L10
    std::uint8_t vL7;                       // switch v for the field L7
    std::uint8_t vL8;                       // switch v for the field L8
    std::uint8_t vL9;                       // switch v for the field L9
    std::uint8_t vL10;                      // switch v for the field L10
    std::uint8_t vM7;                       // switch v for the field M7
    std::uint8_t vM8;                       // switch v for the field M8
    std::uint8_t vM9;                       // switch v for the field M9
    std::uint8_t vM10;                      // switch v for the field M10
    std::uint8_t DatumDESC;                 // date sorted descending
    std::uint8_t schalterdnlog;             // button dn log
    std::uint8_t calleingabe_sortdxcc;      // call entry sorted by DXCC
    zvstring<10> amrstszusatz;              // default RST-sent suffix (also named ksrstszusatz)
    std::uint8_t RSTFeld2;                  // RST field 2
    std::uint8_t RSTFeld3;                  // RST field 3
    std::uint8_t RSTFeld4;                  // RST field 4
    std::uint8_t NurRST;                    // RST only
    std::uint8_t btnanimiert;               // animated buttons
    std::uint8_t btnnausblenden;            // do not hide buttons
    std::uint8_t btneinblenden;             // show buttons
    std::uint8_t ReduziertAnzeigen;         // reduced display
    std::uint8_t keyer_schema;              // keyer scheme
    zvstring<5> keyer_cq;                   // keyer CQ text
    std::int32_t letztelfdnr;               // last running number
    std::uint8_t nqslinfoanzeigen;          // do not show QSL info
    std::uint8_t nautossbFT4;               // no automatic SSB for FT4
    std::uint8_t dummy[97];                 // reserved, zero
};
static_assert(sizeof(TLogVorgabe) == 1585);
static_assert(offsetof(TLogVorgabe, L_) == 0);
static_assert(offsetof(TLogVorgabe, NutzeCallBook) == 293);
static_assert(offsetof(TLogVorgabe, SSucheDOK) == 294);
static_assert(offsetof(TLogVorgabe, SSucheIOTA) == 295);
static_assert(offsetof(TLogVorgabe, DatumAuto) == 296);
static_assert(offsetof(TLogVorgabe, UTCfAuto) == 297);
static_assert(offsetof(TLogVorgabe, UTCtOffset) == 298);
static_assert(offsetof(TLogVorgabe, Name) == 299);
static_assert(offsetof(TLogVorgabe, NotizCheck) == 330);
static_assert(offsetof(TLogVorgabe, ZEingabe) == 331);
static_assert(offsetof(TLogVorgabe, ZEingabeStart) == 332);
static_assert(offsetof(TLogVorgabe, vDatum) == 333);
static_assert(offsetof(TLogVorgabe, vUTC) == 334);
static_assert(offsetof(TLogVorgabe, vEnd) == 335);
static_assert(offsetof(TLogVorgabe, vRSTs) == 336);
static_assert(offsetof(TLogVorgabe, vName) == 337);
static_assert(offsetof(TLogVorgabe, vQTH) == 338);
static_assert(offsetof(TLogVorgabe, vLoc) == 339);
static_assert(offsetof(TLogVorgabe, vQRG1) == 340);
static_assert(offsetof(TLogVorgabe, vQRG2) == 341);
static_assert(offsetof(TLogVorgabe, vMode) == 342);
static_assert(offsetof(TLogVorgabe, vSAT) == 343);
static_assert(offsetof(TLogVorgabe, vDOK) == 344);
static_assert(offsetof(TLogVorgabe, vDIG) == 345);
static_assert(offsetof(TLogVorgabe, vAGCW) == 346);
static_assert(offsetof(TLogVorgabe, vMFNo) == 347);
static_assert(offsetof(TLogVorgabe, vExCall) == 348);
static_assert(offsetof(TLogVorgabe, vIOTA) == 349);
static_assert(offsetof(TLogVorgabe, vQSLvia) == 350);
static_assert(offsetof(TLogVorgabe, vEigPWR) == 351);
static_assert(offsetof(TLogVorgabe, vSpecial) == 352);
static_assert(offsetof(TLogVorgabe, vQSLr) == 353);
static_assert(offsetof(TLogVorgabe, vQSLs) == 354);
static_assert(offsetof(TLogVorgabe, vRemarks) == 355);
static_assert(offsetof(TLogVorgabe, _CtrlCodes) == 356);
static_assert(offsetof(TLogVorgabe, dummy1) == 357);
static_assert(offsetof(TLogVorgabe, _SAT) == 358);
static_assert(offsetof(TLogVorgabe, srsts) == 359);
static_assert(offsetof(TLogVorgabe, sqrg1) == 360);
static_assert(offsetof(TLogVorgabe, sqrg2) == 361);
static_assert(offsetof(TLogVorgabe, smode) == 362);
static_assert(offsetof(TLogVorgabe, ssat) == 363);
static_assert(offsetof(TLogVorgabe, srem) == 364);
static_assert(offsetof(TLogVorgabe, sspec) == 365);
static_assert(offsetof(TLogVorgabe, sqsls) == 366);
static_assert(offsetof(TLogVorgabe, seigloc) == 367);
static_assert(offsetof(TLogVorgabe, seigant) == 368);
static_assert(offsetof(TLogVorgabe, seigtrx) == 369);
static_assert(offsetof(TLogVorgabe, seigpwr) == 370);
static_assert(offsetof(TLogVorgabe, vStn) == 371);
static_assert(offsetof(TLogVorgabe, vCBem) == 372);
static_assert(offsetof(TLogVorgabe, vPwr) == 373);
static_assert(offsetof(TLogVorgabe, Stationalt) == 374);
static_assert(offsetof(TLogVorgabe, vState) == 376);
static_assert(offsetof(TLogVorgabe, vCounty) == 377);
static_assert(offsetof(TLogVorgabe, CheckDOK) == 378);
static_assert(offsetof(TLogVorgabe, LocInLog) == 379);
static_assert(offsetof(TLogVorgabe, sDatum) == 380);
static_assert(offsetof(TLogVorgabe, AutoCBook) == 381);
static_assert(offsetof(TLogVorgabe, slEnde) == 382);
static_assert(offsetof(TLogVorgabe, slNotiz) == 383);
static_assert(offsetof(TLogVorgabe, slKarte) == 384);
static_assert(offsetof(TLogVorgabe, slSat) == 385);
static_assert(offsetof(TLogVorgabe, slLOc) == 386);
static_assert(offsetof(TLogVorgabe, slDatum) == 387);
static_assert(offsetof(TLogVorgabe, slStation) == 388);
static_assert(offsetof(TLogVorgabe, slCBook) == 389);
static_assert(offsetof(TLogVorgabe, slSpeich) == 390);
static_assert(offsetof(TLogVorgabe, slDXCCStat) == 391);
static_assert(offsetof(TLogVorgabe, slQSLManag) == 392);
static_assert(offsetof(TLogVorgabe, slLDruck) == 393);
static_assert(offsetof(TLogVorgabe, slDOKStat) == 394);
static_assert(offsetof(TLogVorgabe, slDXCCCQ) == 395);
static_assert(offsetof(TLogVorgabe, slClear) == 396);
static_assert(offsetof(TLogVorgabe, AutoCBookAdresse) == 397);
static_assert(offsetof(TLogVorgabe, slCallList) == 398);
static_assert(offsetof(TLogVorgabe, DLDOK) == 399);
static_assert(offsetof(TLogVorgabe, slDXCluster) == 400);
static_assert(offsetof(TLogVorgabe, slRundenSWLF10) == 401);
static_assert(offsetof(TLogVorgabe, slrunden) == 402);
static_assert(offsetof(TLogVorgabe, srstr) == 403);
static_assert(offsetof(TLogVorgabe, notizart) == 404);
static_assert(offsetof(TLogVorgabe, fontTextName) == 405);
static_assert(offsetof(TLogVorgabe, fonttextsize) == 456);
static_assert(offsetof(TLogVorgabe, fonttextcolor) == 460);
static_assert(offsetof(TLogVorgabe, fonttextstyle) == 464);
static_assert(offsetof(TLogVorgabe, fontEingName) == 465);
static_assert(offsetof(TLogVorgabe, fontEingsize) == 516);
static_assert(offsetof(TLogVorgabe, fontEingcolor) == 520);
static_assert(offsetof(TLogVorgabe, fontEingstyle) == 524);
static_assert(offsetof(TLogVorgabe, fontSchName) == 525);
static_assert(offsetof(TLogVorgabe, fontSchsize) == 576);
static_assert(offsetof(TLogVorgabe, fontSchcolor) == 580);
static_assert(offsetof(TLogVorgabe, fontSchstyle) == 584);
static_assert(offsetof(TLogVorgabe, satname) == 585);
static_assert(offsetof(TLogVorgabe, nZusatzfenster_) == 616);
static_assert(offsetof(TLogVorgabe, mitGlobus) == 617);
static_assert(offsetof(TLogVorgabe, swlmode) == 618);
static_assert(offsetof(TLogVorgabe, swleinfach) == 619);
static_assert(offsetof(TLogVorgabe, LogEingColor) == 620);
static_assert(offsetof(TLogVorgabe, nabfrageLoc) == 624);
static_assert(offsetof(TLogVorgabe, cautoselect) == 625);
static_assert(offsetof(TLogVorgabe, sutc) == 626);
static_assert(offsetof(TLogVorgabe, Stations) == 627);
static_assert(offsetof(TLogVorgabe, LETab) == 630);
static_assert(offsetof(TLogVorgabe, vLDK) == 631);
static_assert(offsetof(TLogVorgabe, vL1) == 632);
static_assert(offsetof(TLogVorgabe, vL2) == 633);
static_assert(offsetof(TLogVorgabe, vL3) == 634);
static_assert(offsetof(TLogVorgabe, vL4) == 635);
static_assert(offsetof(TLogVorgabe, vL5) == 636);
static_assert(offsetof(TLogVorgabe, vL6) == 637);
static_assert(offsetof(TLogVorgabe, sL1) == 638);
static_assert(offsetof(TLogVorgabe, sL2) == 639);
static_assert(offsetof(TLogVorgabe, sL3) == 640);
static_assert(offsetof(TLogVorgabe, sL4) == 641);
static_assert(offsetof(TLogVorgabe, sL5) == 642);
static_assert(offsetof(TLogVorgabe, sL6) == 643);
static_assert(offsetof(TLogVorgabe, amSpecialVo3) == 644);
static_assert(offsetof(TLogVorgabe, amMyTRXVo3) == 705);
static_assert(offsetof(TLogVorgabe, amMyAntVo3) == 766);
static_assert(offsetof(TLogVorgabe, amMyPwrVo3) == 827);
static_assert(offsetof(TLogVorgabe, amRemarksVo3) == 888);
static_assert(offsetof(TLogVorgabe, LogEditorLayout) == 989);
static_assert(offsetof(TLogVorgabe, LogListeColor) == 990);
static_assert(offsetof(TLogVorgabe, autoqsl) == 994);
static_assert(offsetof(TLogVorgabe, vRSTr) == 995);
static_assert(offsetof(TLogVorgabe, enterspeichern) == 996);
static_assert(offsetof(TLogVorgabe, automode) == 997);
static_assert(offsetof(TLogVorgabe, plauspruefung) == 998);
static_assert(offsetof(TLogVorgabe, autossb) == 999);
static_assert(offsetof(TLogVorgabe, stattab_) == 1000);
static_assert(offsetof(TLogVorgabe, letabstat) == 1001);
static_assert(offsetof(TLogVorgabe, filterpruefung) == 1002);
static_assert(offsetof(TLogVorgabe, mode59) == 1003);
static_assert(offsetof(TLogVorgabe, tabarray_std) == 1004);
static_assert(offsetof(TLogVorgabe, tabarray_2) == 1054);
static_assert(offsetof(TLogVorgabe, tabarray_easy) == 1074);
static_assert(offsetof(TLogVorgabe, feldtausch_std) == 1104);
static_assert(offsetof(TLogVorgabe, feldtausch_2) == 1124);
static_assert(offsetof(TLogVorgabe, feldtausch_easy) == 1144);
static_assert(offsetof(TLogVorgabe, _dummy) == 1164);
static_assert(offsetof(TLogVorgabe, GridMuster) == 1188);
static_assert(offsetof(TLogVorgabe, fontcnameName) == 1189);
static_assert(offsetof(TLogVorgabe, fontcnamesize) == 1240);
static_assert(offsetof(TLogVorgabe, fontcnamecolor) == 1244);
static_assert(offsetof(TLogVorgabe, fontcnamestyle) == 1248);
static_assert(offsetof(TLogVorgabe, LocInLogDL) == 1249);
static_assert(offsetof(TLogVorgabe, nPorvenna_) == 1250);
static_assert(offsetof(TLogVorgabe, UTCfAutoEnd) == 1251);
static_assert(offsetof(TLogVorgabe, _ohnelethread) == 1252);
static_assert(offsetof(TLogVorgabe, fensteraufteilungmin_) == 1253);
static_assert(offsetof(TLogVorgabe, ohneauffuellen) == 1254);
static_assert(offsetof(TLogVorgabe, amL1) == 1255);
static_assert(offsetof(TLogVorgabe, amL2) == 1266);
static_assert(offsetof(TLogVorgabe, amL3) == 1277);
static_assert(offsetof(TLogVorgabe, amL4) == 1288);
static_assert(offsetof(TLogVorgabe, amL5) == 1299);
static_assert(offsetof(TLogVorgabe, amL6) == 1310);
static_assert(offsetof(TLogVorgabe, vm1) == 1321);
static_assert(offsetof(TLogVorgabe, vm2) == 1322);
static_assert(offsetof(TLogVorgabe, vm3) == 1323);
static_assert(offsetof(TLogVorgabe, vm4) == 1324);
static_assert(offsetof(TLogVorgabe, vm5) == 1325);
static_assert(offsetof(TLogVorgabe, vm6) == 1326);
static_assert(offsetof(TLogVorgabe, mitlfdnr) == 1327);
static_assert(offsetof(TLogVorgabe, amM1) == 1328);
static_assert(offsetof(TLogVorgabe, amM2) == 1343);
static_assert(offsetof(TLogVorgabe, amExCall) == 1358);
static_assert(offsetof(TLogVorgabe, enableusstate) == 1373);
static_assert(offsetof(TLogVorgabe, dxcclandname) == 1374);
static_assert(offsetof(TLogVorgabe, Reiter) == 1375);
static_assert(offsetof(TLogVorgabe, btnausblendenalt) == 1376);
static_assert(offsetof(TLogVorgabe, btneinblendenalt) == 1377);
static_assert(offsetof(TLogVorgabe, nOptionenLeistesenkrecht) == 1378);
static_assert(offsetof(TLogVorgabe, OptionenleisteZeigen) == 1379);
static_assert(offsetof(TLogVorgabe, nOptionenleiste) == 1380);
static_assert(offsetof(TLogVorgabe, OptionenleisteGruen) == 1395);
static_assert(offsetof(TLogVorgabe, schalterklein) == 1396);
static_assert(offsetof(TLogVorgabe, amL7) == 1397);
static_assert(offsetof(TLogVorgabe, amL8) == 1408);
static_assert(offsetof(TLogVorgabe, amL9) == 1419);
static_assert(offsetof(TLogVorgabe, amL10) == 1430);
static_assert(offsetof(TLogVorgabe, sL7) == 1441);
static_assert(offsetof(TLogVorgabe, sL8) == 1442);
static_assert(offsetof(TLogVorgabe, sL9) == 1443);
static_assert(offsetof(TLogVorgabe, sL10) == 1444);
static_assert(offsetof(TLogVorgabe, vL7) == 1445);
static_assert(offsetof(TLogVorgabe, vL8) == 1446);
static_assert(offsetof(TLogVorgabe, vL9) == 1447);
static_assert(offsetof(TLogVorgabe, vL10) == 1448);
static_assert(offsetof(TLogVorgabe, vM7) == 1449);
static_assert(offsetof(TLogVorgabe, vM8) == 1450);
static_assert(offsetof(TLogVorgabe, vM9) == 1451);
static_assert(offsetof(TLogVorgabe, vM10) == 1452);
static_assert(offsetof(TLogVorgabe, DatumDESC) == 1453);
static_assert(offsetof(TLogVorgabe, schalterdnlog) == 1454);
static_assert(offsetof(TLogVorgabe, calleingabe_sortdxcc) == 1455);
static_assert(offsetof(TLogVorgabe, amrstszusatz) == 1456);
static_assert(offsetof(TLogVorgabe, RSTFeld2) == 1467);
static_assert(offsetof(TLogVorgabe, RSTFeld3) == 1468);
static_assert(offsetof(TLogVorgabe, RSTFeld4) == 1469);
static_assert(offsetof(TLogVorgabe, NurRST) == 1470);
static_assert(offsetof(TLogVorgabe, btnanimiert) == 1471);
static_assert(offsetof(TLogVorgabe, btnnausblenden) == 1472);
static_assert(offsetof(TLogVorgabe, btneinblenden) == 1473);
static_assert(offsetof(TLogVorgabe, ReduziertAnzeigen) == 1474);
static_assert(offsetof(TLogVorgabe, keyer_schema) == 1475);
static_assert(offsetof(TLogVorgabe, keyer_cq) == 1476);
static_assert(offsetof(TLogVorgabe, letztelfdnr) == 1482);
static_assert(offsetof(TLogVorgabe, nqslinfoanzeigen) == 1486);
static_assert(offsetof(TLogVorgabe, nautossbFT4) == 1487);
static_assert(offsetof(TLogVorgabe, dummy) == 1488);

#pragma pack(pop)
