/*
 * Reads finished export files back and collects what breaks their format as one text per problem.
 * Adif leaves the parsing to a Node.js process and judges its exit status and output, while
 * Cabrillo and Edi work on the text itself. Both first cut it into lines with Zeilen, then test
 * the fields with Datum, Zeit and kRufzeichen. A bad line is noted and the reading goes on, so one
 * run can name several problems; only when a part that the next steps build on is absent does a
 * reader return early.
 */
#include "format_checks.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace formatcheck {

namespace {

// Cuts at CR LF and notes every departure in probleme. A closing CR LF adds no empty line:
// "a\r\nb\r\n" gives two. Empty text gives no lines and no problem, so the caller has to judge
// that case.
std::vector<std::string> Zeilen(const std::string& text, std::vector<std::string>& probleme) {
    std::vector<std::string> r;
    std::size_t a = 0;
    while (a < text.size()) {
        const std::size_t e = text.find("\r\n", a);
        if (e == std::string::npos) {
            probleme.push_back("last line without CR LF");
            r.push_back(text.substr(a));
            break;
        }
        const std::string z = text.substr(a, e - a);
        // What stands before the CR LF may hold a lone CR or LF, as in "a\r\r\n". The line is kept
        // all the same, so later checks still see it.
        if (z.find('\n') != std::string::npos || z.find('\r') != std::string::npos)
            probleme.push_back("bare line break in: " + z);
        r.push_back(z);
        a = e + 2;
    }
    return r;
}

// Runs of blanks count as one separator, so column padding in a QSO line does not change the
// number of tokens.
std::vector<std::string> Woerter(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> r;
    for (std::string w; in >> w;) r.push_back(w);
    return r;
}

// The pattern must have year, month and day as groups 1 to 3; the year is matched but not ranged.
// The day is held against 31 in each month.
bool Datum(const std::string& s, const std::regex& form) {
    std::smatch m;
    if (!std::regex_match(s, m, form)) return false;
    const int monat = std::stoi(m[2]), tag = std::stoi(m[3]);
    return monat >= 1 && monat <= 12 && tag >= 1 && tag <= 31;
}

// Four digits, hours first: 2359 passes, 2400 and 0960 do not. The match has to come first, since
// std::stoi throws on the empty groups of a failed one.
bool Zeit(const std::string& s) {
    static const std::regex f("([0-9]{2})([0-9]{2})");
    std::smatch m;
    return std::regex_match(s, m, f) && std::stoi(m[1]) < 24 && std::stoi(m[2]) < 60;
}

// Upper-case letters and digits in parts joined by single slashes: DL1ABC/P passes, while
// "DL1ABC/" or a lower-case call does not.
const std::regex kRufzeichen("[A-Z0-9]+(/[A-Z0-9]+)*");

} // namespace

std::vector<std::string> Adif(const std::string& pfad, int& qsos) {
    // Stays -1 on each path that reports a problem, which keeps a failed read apart from a file
    // with 0 records.
    qsos = -1;
    const std::string modul = ZV_TCADIF_DIR;
    if (!std::filesystem::exists(modul + "/package.json"))
        return {"the ADIF reader tcadif is missing (" + modul + "): run scripts/install-deps"};
    // The script uses single quotes only, because it stands between double quotes on the command
    // line. With -e there is no script file, so the first argument after it is process.argv[1].
    // Decoding as latin1 gives one character per byte, whatever the bytes are.
    const std::string skript =
        "const {ADIF}=require(process.argv[1]);const fs=require('fs');"
        "try{const a=ADIF.parse(fs.readFileSync(process.argv[2]).toString('latin1'));"
        "console.log('OK '+a.toObject().qsos.length);}catch(e){console.log('ERR '+e.message);}";
    // Standard error joins the output, so a complaint from the shell or Node.js itself ends up in
    // the reported problem.
    const std::string befehl = "node -e \"" + skript + "\" '" + modul + "' '" + pfad + "' 2>&1";
    FILE* p = popen(befehl.c_str(), "r");
    // popen starts a shell, so null means that no pipe or process could be made; a node command
    // that is not found shows up as a non-zero status from pclose.
    if (p == nullptr) return {"Node.js cannot be started"};
    std::string aus;
    std::array<char, 512> puffer{};
    while (std::fgets(puffer.data(), static_cast<int>(puffer.size()), p) != nullptr) aus += puffer.data();
    const int rc = pclose(p);
    // Both tests are needed: the script catches a parse error, prints ERR and still exits with 0,
    // whereas a script that dies earlier gives a non-zero status. For "OK 12" the number is read
    // from the fourth character on.
    if (rc != 0 || aus.rfind("OK ", 0) != 0) return {"tcadif: " + aus};
    qsos = std::stoi(aus.substr(3));
    return {};
}

std::vector<std::string> Cabrillo(const std::string& text, CabrilloVorlage vorlage) {
    std::vector<std::string> p;
    const std::vector<std::string> z = Zeilen(text, p);
    // front() and back() below need at least one line.
    if (z.empty()) return {"empty file"};
    if (z.front() != "START-OF-LOG: 3.0") p.push_back("first line: " + z.front());
    if (z.back() != "END-OF-LOG:") p.push_back("last line: " + z.back());
    static const std::set<std::string> kTags = {
        "START-OF-LOG", "END-OF-LOG", "CALLSIGN", "CONTEST", "CATEGORY-ASSISTED", "CATEGORY-BAND",
        "CATEGORY-MODE", "CATEGORY-OPERATOR", "CATEGORY-POWER", "CATEGORY-STATION", "CATEGORY-TIME",
        "CATEGORY-TRANSMITTER", "CATEGORY-OVERLAY", "CERTIFICATE", "CLAIMED-SCORE", "CLUB", "CREATED-BY",
        "EMAIL", "GRID-LOCATOR", "LOCATION", "NAME", "ADDRESS", "ADDRESS-CITY", "ADDRESS-STATE-PROVINCE",
        "ADDRESS-POSTALCODE", "ADDRESS-COUNTRY", "OPERATORS", "OFFTIME", "SOAPBOX", "QSO", "X-QSO"};
    static const std::map<std::string, std::set<std::string>> kKategorien = {
        {"CATEGORY-ASSISTED", {"ASSISTED", "NON-ASSISTED"}},
        {"CATEGORY-BAND", {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "6M", "4M", "2M", "222", "432", "902",
                           "1.2G", "2.3G", "3.4G", "5.7G", "10G", "24G", "47G", "75G", "122G", "134G", "241G",
                           "LIGHT", "VHF-3-BAND", "VHF-FM-ONLY"}},
        {"CATEGORY-MODE", {"CW", "DIGI", "FM", "RTTY", "SSB", "MIXED"}},
        {"CATEGORY-OPERATOR", {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}},
        {"CATEGORY-POWER", {"HIGH", "LOW", "QRP"}},
        {"CATEGORY-STATION", {"DISTRIBUTED", "FIXED", "MOBILE", "PORTABLE", "ROVER", "ROVER-LIMITED",
                              "ROVER-UNLIMITED", "EXPEDITION", "HQ", "SCHOOL", "EXPLORER"}},
        {"CATEGORY-TRANSMITTER", {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"}}};
    static const std::set<std::string> kFrequenzen = {"50", "70", "144", "222", "432", "902", "1.2G", "2.3G",
                                                      "3.4G", "5.7G", "10G", "24G", "47G", "75G", "122G",
                                                      "134G", "241G", "LIGHT"};
    static const std::set<std::string> kModi = {"CW", "PH", "FM", "RY", "DG"};
    static const std::regex kDatum("([0-9]{4})-([0-9]{2})-([0-9]{2})");
    std::string vorher;
    for (std::size_t i = 0; i < z.size(); ++i) {
        const std::string& s = z[i];
        // This line has no value and so no ": ", and the split below would report it as unknown.
        if (s == "END-OF-LOG:") continue;
        const auto dp = s.find(": ");
        // The first ": " splits the line, so a value may hold further colons. A known tag with
        // nothing behind its colon is reported here as well.
        if (dp == std::string::npos || kTags.count(s.substr(0, dp)) == 0) {
            p.push_back("unknown line: " + s);
            continue;
        }
        const std::string tag = s.substr(0, dp), wert = s.substr(dp + 2);
        // Only tags with a list in kKategorien are limited to set values; others, such as
        // CATEGORY-OVERLAY, may carry any text.
        if (auto k = kKategorien.find(tag); k != kKategorien.end() && k->second.count(wert) == 0)
            p.push_back(tag + " value: " + wert);
        if (tag == "CLAIMED-SCORE" && !std::regex_match(wert, std::regex("[0-9]+")))
            p.push_back("claimed score: " + wert);
        if (tag != "QSO") continue;
        const std::vector<std::string> w = Woerter(wert);
        // Five tokens come first: frequency, mode, date, time and own call. The sent exchange, the
        // partner's call and the received exchange follow, so the default of 2 and 2 asks for 5 +
        // 2 + 1 + 2 = 10. With another count the indices below would hit the wrong tokens or run
        // past the end, hence the continue.
        const std::size_t soll = 5 + static_cast<std::size_t>(vorlage.gesendet) + 1 +
                                 static_cast<std::size_t>(vorlage.empfangen);
        if (w.size() != soll) {
            p.push_back("QSO tokens " + std::to_string(w.size()) + " not " + std::to_string(soll) + ": " + s);
            continue;
        }
        if (!std::regex_match(w[0], std::regex("[0-9]+")) && kFrequenzen.count(w[0]) == 0)
            p.push_back("frequency: " + s);
        if (kModi.count(w[1]) == 0) p.push_back("mode: " + s);
        if (!Datum(w[2], kDatum)) p.push_back("date: " + s);
        if (!Zeit(w[3])) p.push_back("time: " + s);
        if (!std::regex_match(w[4], kRufzeichen)) p.push_back("own call: " + s);
        // With two sent tokens at 5 and 6 the partner's call is token 7.
        const std::string& partner = w[5 + static_cast<std::size_t>(vorlage.gesendet)];
        if (!std::regex_match(partner, kRufzeichen)) p.push_back("partner call: " + s);
        // Year first and fixed widths make text order the same as time order: "2026-12-120900"
        // comes before "2026-12-120905". Equal times pass. The line just read is always the next
        // reference, so in 0900, 1000, 0905, 0906 only 0905 is reported.
        const std::string wann = w[2] + w[3];
        if (wann < vorher) p.push_back("not in time order: " + s);
        vorher = wann;
    }
    return p;
}

// One index moves through the file from section to section: the keys up to [Remarks], then the
// remarks, which are skipped unread, then the records up to the last line. Lines ahead of
// [REG1TEST;1] are passed over.
std::vector<std::string> Edi(const std::string& text) {
    std::vector<std::string> p;
    const std::vector<std::string> z = Zeilen(text, p);
    std::size_t i = 0;
    while (i < z.size() && z[i] != "[REG1TEST;1]") ++i;
    if (i == z.size()) return {"no [REG1TEST;1]"};
    static const std::vector<std::string> kSchluessel = {
        "TName", "TDate", "PCall", "PWWLo", "PExch", "PAdr1", "PAdr2", "PSect", "PBand", "PClub", "RName", "RCall",
        "RAdr1", "RAdr2", "RPoCo", "RCity", "RCoun", "RPhon", "RHBBS", "MOpe1", "MOpe2", "STXEq", "SPowe", "SRXEq",
        "SAnte", "SAntH", "CQSOs", "CQSOP", "CWWLs", "CWWLB", "CExcs", "CExcB", "CDXCs", "CDXCB", "CToSc", "CODXC"};
    std::map<std::string, int> gesehen;
    std::map<std::string, std::string> werte;
    for (++i; i < z.size() && z[i] != "[Remarks]"; ++i) {
        const auto g = z[i].find('=');
        if (g == std::string::npos) {
            p.push_back("no key line: " + z[i]);
            continue;
        }
        // The count shows a key that is given twice; of its values the last one stays. Keys
        // outside kSchluessel are accepted.
        ++gesehen[z[i].substr(0, g)];
        werte[z[i].substr(0, g)] = z[i].substr(g + 1);
    }
    // operator[] enters a key that never came with 0, so it is reported as seen 0 times.
    for (const std::string& k : kSchluessel)
        if (gesehen[k] != 1) p.push_back(k + " seen " + std::to_string(gesehen[k]) + " times");
    if (!std::regex_match(werte["TDate"], std::regex("[0-9]{8};[0-9]{8}"))) p.push_back("TDate=" + werte["TDate"]);
    // The records are searched for behind this line, so the reading ends here and hands back the
    // problems found so far along with this one.
    if (i == z.size()) return p.emplace_back("no [Remarks]"), p;
    while (i < z.size() && z[i].rfind("[QSORecords;", 0) != 0) ++i;
    if (i == z.size()) return p.emplace_back("no [QSORecords;N]"), p;
    std::smatch m;
    static const std::regex kKopf("\\[QSORecords;([0-9]+)\\]");
    if (!std::regex_match(z[i], m, kKopf)) return p.emplace_back("bad " + z[i]), p;
    const std::size_t n = std::stoul(m[1]);
    // The records run to the end of the file: with the section line at index 40 of 44 lines, 44 -
    // 40 - 1 = 3 must be announced.
    if (z.size() - i - 1 != n)
        p.push_back("QSORecords says " + std::to_string(n) + ", " + std::to_string(z.size() - i - 1) + " follow");
    if (werte["CQSOs"] != std::to_string(n) + ";1") p.push_back("CQSOs=" + werte["CQSOs"]);
    static const std::regex kDatum6("([0-9]{2})([0-9]{2})([0-9]{2})");
    // The empty first alternative lets a contact go without a serial number; otherwise 001 or 1234
    // fits, but 12 does not.
    static const std::regex kNummer("|[0-9]{3,4}");
    // Empty, four places such as JO62, or six such as JO62QM.
    static const std::regex kLoc("|[A-R]{2}[0-9]{2}|[A-R]{2}[0-9]{2}[A-X]{2}");
    for (++i; i < z.size(); ++i) {
        // Empty fields must keep their place, so the line is cut at each semicolon: 14 semicolons
        // always make 15 fields, even if the last ones are empty.
        std::vector<std::string> f;
        std::size_t a = 0;
        for (;;) {
            const std::size_t e = z[i].find(';', a);
            f.push_back(z[i].substr(a, e == std::string::npos ? std::string::npos : e - a));
            if (e == std::string::npos) break;
            a = e + 1;
        }
        const std::string& s = z[i];
        if (f.size() != 15) {
            p.push_back("record fields " + std::to_string(f.size()) + ": " + s);
            continue;
        }
        // The pattern allows no padding, so trailing blanks go first; a field of blanks alone then
        // counts as empty.
        std::string loc = f[9];
        while (!loc.empty() && loc.back() == ' ') loc.pop_back();
        if (!Datum(f[0], kDatum6)) p.push_back("date: " + s);
        if (!Zeit(f[1])) p.push_back("time: " + s);
        if (!std::regex_match(f[2], kRufzeichen)) p.push_back("call: " + s);
        if (!std::regex_match(f[3], std::regex("[0-9]"))) p.push_back("mode: " + s);
        // The report has to be there in both directions, while the number beside it may be empty.
        if (f[4].empty() || !std::regex_match(f[5], kNummer)) p.push_back("sent: " + s);
        if (f[6].empty() || !std::regex_match(f[7], kNummer)) p.push_back("received: " + s);
        if (!std::regex_match(loc, kLoc)) p.push_back("locator: " + s);
        if (!std::regex_match(f[10], std::regex("[0-9]{1,6}"))) p.push_back("points: " + s);
        // Each flag is either empty or its one letter: N in the first three, D in the last.
        if (!(f[11].empty() || f[11] == "N") || !(f[12].empty() || f[12] == "N") ||
            !(f[13].empty() || f[13] == "N") || !(f[14].empty() || f[14] == "D"))
            p.push_back("flags: " + s);
    }
    return p;
}

} // namespace formatcheck
