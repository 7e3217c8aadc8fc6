// The contest catalogue: the 68 contest kinds and, per kind, the block that fills its
// rules record and the rule that scores its QSOs.
//
// Each group of contests lives in one source file (rules_<group>.cpp) with one block
// function and one points function per kind, in catalogue order, and answers its entries
// through one function declared below. Adding a group is adding its file, its function
// declaration and its line in the group list of catalogue.cpp. Every kind of the catalogue
// has its entry; a character that is no kind has none: its rules record is the frame
// and its points are 0.
#pragma once

#include "contest/contestaccess.h"
#include "contest/contestrec.h"

#include <array>
#include <cstdint>
#include <span>

// What a points rule is handed: its own view of the rules record, the header and QSO
// table objects, the QSO being scored (the QSO object's edit record), the three prefix
// tables (may be null; the rules of the control codes 5 and 8 use them) and the log
// window's shared contest rules (may be null; the rules of H, q, s and the control
// codes 6 and 7 use them).
struct TPunkteKontext {
    const TContestRec& contestrec;
    TContestKopfZugriff& dbContestKopf;
    TContestQSOZugriff& dbContestQSO;
    const TContLog& qso;
    TdbPrefix* dPrefix = nullptr;
    TdbPrefix* dbPrefixEig = nullptr;
    TdbPrefix* dbPrefixSpezial = nullptr;
    TContLogAlle* contlogalle = nullptr;
};

// The block of a kind: sets the fields of its rules record on top of the frame; may
// read the header and set its NutzeZus (the only header field a block changes).
using TContestRecBlock = void (*)(TContestRec& r, TContestKopf& kopf, const TEigeneStation& eig);
// The points rule of a kind (BerechnePunkte_X): the points of the QSO, before clamping.
using TPunkteRegel = std::int32_t (*)(const TPunkteKontext& k);

struct TKatalogEintrag {
    char typ;
    TContestRecBlock block;
    TPunkteRegel punkte;
};

// The control codes among the kind characters.
inline constexpr char kTypC2 = '\x02', kTypC3 = '\x03', kTypC4 = '\x04', kTypC5 = '\x05', kTypC6 = '\x06',
                      kTypC7 = '\x07', kTypC8 = '\x08';

// The 68 kinds in the order InitContestRec tests its blocks.
inline constexpr std::array<char, 68> kContestArten = {
    'V', 'B', 'D', 'q', 'H', 'E', 'F', 'J', 'R', '5', 'P', 'G', 'N', 'S', 'T', 'L', 'U',
    'I', 'l', 'Z', 'C', 'K', 'A', 'f', 'Y', 'o', '!', 'O', 'Q', '1', '2', '3', 'c', 'y',
    '6', '7', '8', 's', 'w', 'm', '9', 'a', '4', 'b', 'd', 'e', 'g', 'h', 'i', 'j', 'k',
    'n', 'p', 'r', kTypC6, 'W', 'u', 'X', 't', kTypC8, 'z', 'v', '.', kTypC7, kTypC2, kTypC5, kTypC3, kTypC4,
};

// Whether c is one of the 68 kinds.
bool IstContestArt(char c);

// The entry of a kind; null for a character that is no kind of the catalogue.
const TKatalogEintrag* KatalogEintrag(char typ);

// ---- the groups ----------------------------------------------------------------------------

// Kind 'j': the meteor-scatter sprint on 2 m (rules_mssprint.cpp).
std::span<const TKatalogEintrag> KatalogMSSprint();

// Kinds 'V', 'B', 'F', 'J', 'R', 'G', 'S': regional DOK contests, first group (rules_dok1.cpp).
std::span<const TKatalogEintrag> KatalogDOK1();
// Kinds 'T', 'L', 'U', 'I', 'l', 'C': regional DOK contests, second group (rules_dok2.cpp).
std::span<const TKatalogEintrag> KatalogDOK2();
// Kinds 'D', 'q', 'H', 'E', '5', 'P', 'N', 'Z': QSO parties and other contests (rules_qsoparty.cpp).
std::span<const TKatalogEintrag> KatalogQSOParty();
// Kinds 'K', 'Q', 'a', 'd', 'c', 'y', '2', '3', 'O', 'e': German district and regional
// activity contests (rules_district.cpp).
std::span<const TKatalogEintrag> KatalogDistrikt();
// Kinds 'Y', 'o', '!', '1', '9', 'm': VFDB, DLPX, 10-m, Fieldday and mobile contests
// (rules_vfdb_fieldday.cpp).
std::span<const TKatalogEintrag> KatalogVFDBFieldday();

// Kinds 'A', 'f', '6', '7', '8', 's', 'w', 'b', '4': CW, QRP and club-member contests
// (rules_cw_qrp.cpp).
std::span<const TKatalogEintrag> KatalogCWQRP();

// Kinds 'g', 'h', 'i', 'k', 'n', 'p', 'r', control code 6, 'v': club and activity
// contests (rules_club_activity.cpp).
std::span<const TKatalogEintrag> KatalogClubAktivitaet();
// The national short-wave contests 'W', 'u', 't', 'X', control code 8 and '.'
// (rules_shortwave.cpp).
std::span<const TKatalogEintrag> KatalogKurzwelle();

// The international DX contests 'z' and control codes 7, 2, 5, 3 and 4 (rules_dx.cpp).
std::span<const TKatalogEintrag> KatalogDX();
