// Field conditions as conditions on the QSO table's columns: the fragments, the bound
// values, invalid column names, and a small table on which the conditions pick the QSOs
// the matcher picks in memory.
#include "qso_fixture.h"

#include "logbook/matchqso.h"

#include <sqlite3.h>

#include <cstdio>
#include <set>

using namespace qsotest;

namespace {

// The fragment with its bound values written in (texts quoted, reals with ten
// decimals), so that a case reads as one line of SQL.
std::string mitWerten(const SQLZusatz& z) {
    const std::string& t = z.text();
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Text outside the placeholders is copied character by character, so the spacing and
        // brackets of the fragment are part of what the cases compare.
        if (t.compare(i, 2, "@z") != 0) {
            out += t[i];
            continue;
        }
        // j runs to the end of the digits, so "@z12" is read as 12 and not as 1 followed by a 2.
        std::size_t j = i + 2, num = 0;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') num = num * 10 + static_cast<std::size_t>(t[j++] - '0');
        EXPECT_TRUE(num >= 1 && num <= z.werte().size()) << t;
        // The check above reports a bad number but goes on, so the index has to be guarded again.
        // "@zN" stands for entry N - 1 of the values.
        if (num >= 1 && num <= z.werte().size()) {
            const zv::sqlite::Value& v = z.werte()[num - 1].second;
            if (v.type == zv::sqlite::Value::Type::Real) {
                char buf[40];
                std::snprintf(buf, sizeof buf, "%.10f", v.d);
                out += buf;
            } else if (v.type == zv::sqlite::Value::Type::Integer) {
                out += std::to_string(v.i);
            } else {
                out += '\'';
                // An apostrophe inside a text is doubled, as SQL writes it: O'X appears as 'O''X'.
                for (char c : v.s) out += c == '\'' ? std::string("''") : std::string(1, c);
                out += '\'';
            }
        }
        // Back to the last digit, because the loop adds one itself.
        i = j - 1;
    }
    return out;
}

// Demands an empty error text before the fragment is compared. An expected "" therefore means that
// no condition came about, and can't be mistaken for an error.
std::string sql(int feld, enumMatchOperator op, const std::string& liste, const TProjektSicht& p) {
    const SQLZusatz z = ToMatchQSO::ErstelleSQL(feld, op, liste, &p);
    EXPECT_EQ(z.fehler(), "");
    return mitWerten(z);
}

// How a frequency column is compared as a number: NULL becomes an empty text, a decimal comma a
// point, and SQLite's cast turns the empty text into 0.
const char* const kZahl = "CAST(REPLACE(ifnull(\"FREQ\",''),',','.') AS REAL)";

} // namespace

// Values of a list are joined with OR, for the negated operators with AND, because each value has
// to be ruled out. The similarity operator gives no fragment, as it has no counterpart in SQL
// here.
TEST(MatchSql, Fragments) {
    const TProjektSicht p = gepackt({1, 2, 15, 16, 18, 44, 68});
    struct Fall {
        int feld;
        enumMatchOperator op;
        const char* liste;
        std::string erwartet;
    };
    // Dates are stored year first, so the ends swap: a date beginning with "13.04." is searched as
    // '%0413', and one ending with a text as a prefix. A band comparison lists the codes that
    // qualify. Equality of frequencies is a range of 0.000001 to either side, since reals seldom
    // match exactly. A value with its own % is matched with LIKE, a plain one with instr, and
    // not-containing also accepts an empty field.
    const Fall faelle[] = {
        {2, eMatchBeginntMit, "DL,OE", R"(((UPPER("CALL") like 'DL%') OR  (UPPER("CALL") like 'OE%')))"},
        {2, eMatchGleich, "dl1abc", R"(((UPPER("CALL") = 'DL1ABC')))"},
        {2, eMatchGleich, "O'X", R"(((UPPER("CALL") = 'O''X')))"},
        {2, eMatchUngleich, "A;B", R"(((UPPER("CALL") <> 'A') AND (UPPER("CALL") <> 'B')))"},
        {2, eMatchEnthaeltNicht, "x", R"((((instr(UPPER("CALL"),'X')=0)) OR ("CALL" = '')))"},
        {2, eMatchEnthaeltNicht, "d%x", R"((((UPPER("CALL") NOT like 'D%X')) OR ("CALL" = '')))"},
        {2, eMatchLeer, "", R"(((ifnull (UPPER("CALL"),'') = '')))"},
        {2, eMatchNichtLeer, "", R"(((UPPER("CALL") <> '')))"},
        {2, eMatchAehnlich, "DL1ABC", ""},
        {2, eMatchGleich, "", ""},
        {1, eMatchGleich, "13.04.2021", R"(((UPPER("QSO_DATE") = '20210413')))"},
        {1, eMatchBeginntMit, "13.04.", R"(((UPPER("QSO_DATE") like '%0413')))"},
        {1, eMatchEndetMit, "2021-04-13", R"(((UPPER("QSO_DATE") like '20210413%')))"},
        {44, eMatchGroesserAls, "14:05", R"(((UPPER("TIME_ON") > '1405')))"},
        {44, eMatchBeginntMit, "14", R"(((UPPER("TIME_ON") like '14%')))"},
        {17, eMatchGleich, "20", R"(((UPPER("BC") = 'E')))"},
        {15, eMatchKleinerAls, "6m", R"(((instr('tsqponmxlyku',"BC")>0)))"},
        {15, eMatchGroesserAls, "2190m", ""},
        {15, eMatchLeer, "", R"(((("BC" = '') OR  ("BC" = ' '))))"},
        {18, eMatchGleich, "14.025",
         std::string("(((") + kZahl + " <= 14.0250010000) AND (" + kZahl + " >= 14.0249990000)))"},
        {18, eMatchGroesserAls, "14,025", std::string("((") + kZahl + " > 14.0250000000))"},
        {18, eMatchBeginntMit, "14", R"((("FREQ" like '14%')))"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(sql(f.feld, f.op, f.liste, p), f.erwartet) << f.feld << " op " << int(f.op) << " " << f.liste;
}

TEST(MatchSql, ValuesAreBoundAndColumnNamesChecked) {
    const TProjektSicht p = gepackt({2});
    const SQLZusatz z = ToMatchQSO::ErstelleSQL(2, eMatchGleich, "x') OR 1=1 --", &p);
    // The fragment must be free of quotes whatever the value contains. The value itself arrives
    // whole in the list beside it, changed to capitals and otherwise as typed.
    EXPECT_EQ(z.text().find('\''), std::string::npos) << z.text();
    ASSERT_EQ(z.werte().size(), 1u);
    EXPECT_EQ(z.werte()[0].second.s, "X') OR 1=1 --");

    auto ll = std::make_unique<TLLogbuch>();
    ll->DateiTyp = 1;
    // A column name goes into the SQL text itself and can't be bound like a value. A name with a
    // blank or a quotation mark is therefore answered with an error text instead of a fragment.
    ll->DBBlock[0].s = "MY CALL";
    ll->DBBlock[1].s = "Call\"x";
    ll->RufZNr = 1;
    ll->DatumNr = 2;
    const TProjektSicht fremdP(eProjectProject, 2, "Fremd", "", *ll, nullptr, 0);
    EXPECT_NE(ToMatchQSO::ErstelleSQL(2, eMatchGleich, "DL", &fremdP).fehler(), "");
    EXPECT_NE(ToMatchQSO::ErstelleSQL(1, eMatchGleich, "DL", &fremdP).fehler(), "");
    // This layout has field 2 alone. A field without a column is an error, not an empty condition,
    // which would let each QSO through.
    EXPECT_NE(ToMatchQSO::ErstelleSQL(59, eMatchGleich, "1", &p).fehler(), "") << "no column for the number";
}

namespace {

// A QSO as the codec stores it and as its row in the QSO table holds it.
struct Zeile {
    const char* call;
    const char* datum;  // stored form
    const char* zeit;
    const char* freq;
    const char* km;
    // the table's columns, written by hand
    const char* qsoDate;
    // Four digits without colon or seconds, unlike the stored "09:30:00".
    const char* timeOn;
    // The band code that belongs to the frequency of the same row. In memory the band is derived
    // from freq, so the two have to agree.
    const char* bc;
    // Right-aligned to six places, as the codec reads a distance; empty if there is none.
    const char* kmSpalte;
};

// The rows differ in what the conditions look at: a call in small letters, an empty call, two
// without distance, and two QSOs on the same day. The position of a row is also its id in the
// table.
const Zeile kZeilen[] = {
    {"DL1ABC", "13.04.2021", "09:30:00", "14,025", "123", "20210413", "0930", "e", "   123"},
    {"OE3XYZ", "01.05.2021", "14:05:00", "7,010", "1500", "20210501", "1405", "c", "  1500"},
    {"dk2aa", "31.12.2020", "23:59:00", "28,400", "", "20201231", "2359", "i", ""},
    {"DL9ZZ", "13.04.2021", "00:10:00", "3,550", "80", "20210413", "0010", "b", "    80"},
    {"EA8XX", "15.06.2021", "12:00:00", "144,300", "2200", "20210615", "1200", "k", "  2200"},
    {"", "20.07.2021", "08:00:00", "14,200", "", "20210720", "0800", "e", ""},
};

// Holds the same QSOs twice, as records in memory and as rows in SQLite. perSQL and imSpeicher
// each return the ids a condition picks, so a test compares two sets. Both rely on the order of
// kZeilen.
struct Tabelle : testing::Test {
    sqlite3* db = nullptr;
    TProjektSicht p = gepackt({1, 2, 15, 18, 44, 68});
    std::vector<std::unique_ptr<TQSOHalter>> qsos;

    void SetUp() override {
        // Each test gets an empty database of its own, which vanishes when TearDown closes it.
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        exec("CREATE TABLE LB (id INTEGER, CALL TEXT, QSO_DATE TEXT, TIME_ON TEXT, BC TEXT, FREQ TEXT, KM TEXT)");
        int id = 0;
        for (const Zeile& z : kZeilen) {
            auto q = std::make_unique<TQSOHalter>();
            set(p, *q, 2, z.call);
            set(p, *q, 1, z.datum);
            set(p, *q, 44, z.zeit);
            set(p, *q, 18, z.freq);
            set(p, *q, 68, z.km);
            qsos.push_back(std::move(q));
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO LB VALUES (?,?,?,?,?,?,?)", -1, &st, nullptr);
            // Ids start at 0 and grow with qsos, so an id is the index of the same QSO in memory.
            sqlite3_bind_int(st, 1, id++);
            const char* texte[] = {z.call, z.qsoDate, z.timeOn, z.bc, z.freq, z.kmSpalte};
            // The id is parameter 1 and SQLite counts from 1, so the six texts go to parameters 2
            // to 7.
            for (int i = 0; i < 6; ++i) sqlite3_bind_text(st, i + 2, texte[i], -1, SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
    }
    // Runs even after a fatal failure in SetUp; sqlite3_close accepts a null handle.
    void TearDown() override { sqlite3_close(db); }

    // Returns nothing because ASSERT leaves the function with a plain return. A failure here ends
    // exec, not its caller.
    void exec(const char* s) { ASSERT_EQ(sqlite3_exec(db, s, nullptr, nullptr, nullptr), SQLITE_OK) << s; }

    std::set<int> perSQL(const SQLZusatz& z) {
        std::set<int> r;
        EXPECT_EQ(z.fehler(), "");
        // An empty fragment means no restriction, and a bare WHERE would be a syntax error, so the
        // word is added together with a condition.
        const std::string text = "SELECT id FROM LB" + (z.text().empty() ? std::string() : " WHERE " + z.text());
        sqlite3_stmt* st = nullptr;
        // ASSERT can't be used in a function that returns a set, so the failure is recorded by
        // hand. There is no statement to finalise after a failed prepare.
        if (sqlite3_prepare_v2(db, text.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db);
            return r;
        }
        for (const auto& [name, v] : z.werte()) {
            // "@zN" is parameter N when the names stand in order (a by-name look-up of
            // thousands of parameters would take long).
            int i = std::stoi(name.substr(2));
            const char* n = sqlite3_bind_parameter_name(st, i);
            // The number in the name is a guess at the index. If the parameter at that index has
            // another name, the slower search by name decides.
            if (!n || name != n) i = sqlite3_bind_parameter_index(st, name.c_str());
            if (v.type == zv::sqlite::Value::Type::Real)
                sqlite3_bind_double(st, i, v.d);
            else
                sqlite3_bind_text(st, i, v.s.c_str(), -1, SQLITE_TRANSIENT);
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) r.insert(sqlite3_column_int(st, 0));
        // The loop also ends on an error. Checking for SQLITE_DONE keeps a query that broke off
        // from passing as one with fewer hits.
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(st);
        return r;
    }

    std::set<int> imSpeicher(int feld, enumMatchOperator op, const std::string& liste) {
        std::set<int> r;
        // The band code condition is decided on the band the QSO was worked on.
        const int gelesen = feld == 15 ? 17 : feld;
        // Puts each record through the codec and the matcher in the form the user would see, and
        // collects its index, which equals the id in the table.
        for (std::size_t i = 0; i < qsos.size(); ++i)
            if (ToMatchQSO::ExecuteVergleich(get(p, *qsos[i], gelesen), liste, feld, op)) r.insert(static_cast<int>(i));
        return r;
    }
};

} // namespace

// Runs the conditions on both sides and demands the same ids, so neither side needs a list of
// expected hits written by hand.
TEST_F(Tabelle, ConditionsPickTheQsosTheMatcherPicks) {
    struct Bedingung {
        int feld;
        const char* liste;   // for the operators with any value
        const char* einzeln; // for greater and smaller, decided by the first value only in memory
    };
    const Bedingung bedingungen[] = {
        {2, "DL1ABC,oe3xyz", "DK2AA"},   {1, "13.04.2021,01.05.2021", "2021-04-13"},
        {44, "09:30,23:59", "12:00"},    {15, "20m,40", "20m"},
        {18, "14.025;7,01", "14.025"},   {68, "123;1500", "500"},
    };
    int nichtLeer = 0;
    for (const Bedingung& b : bedingungen) {
        // Goes through the operators by number, so an operator added between these two is tested
        // without a change here.
        for (int o = eMatchGleich; o <= eMatchKleinerGleich; ++o) {
            const auto op = static_cast<enumMatchOperator>(o);
            const bool einzeln = op == eMatchGroesserAls || op == eMatchKleinerAls;
            const std::string liste = einzeln ? b.einzeln : b.liste;
            const std::set<int> erwartet = imSpeicher(b.feld, op, liste);
            // Counts the conditions that pick some QSOs and leave others. Two sides that both pick
            // nothing, or everything, would agree without showing much.
            if (!erwartet.empty() && erwartet.size() < qsos.size()) ++nichtLeer;
            EXPECT_EQ(perSQL(ToMatchQSO::ErstelleSQL(b.feld, op, liste, &p)), erwartet)
                << "field " << b.feld << " op " << o << " " << liste;
        }
    }
    EXPECT_GT(nichtLeer, 20) << "most conditions should pick some QSOs and leave others";
}

// Joining thousands of values with one OR each would nest deeper than SQLite's default limit of
// 1000 for an expression, so the fragment has to be built in a way that still prepares and runs.
TEST_F(Tabelle, LongValueListsStillRun) {
    std::string liste;
    for (int i = 0; i < 5000; ++i) liste += "C" + std::to_string(i) + "\x08";
    // The two calls that match stand at the very end, so a list cut short would lose them. The
    // literal is split because the E would otherwise belong to the hex escape.
    const std::string mitTreffern = liste + "dl1abc\x08" "EA8XX";
    for (auto op : {eMatchInDatei, eMatchNichtInDatei, eMatchBeginntMit, eMatchUngleich}) {
        const std::set<int> erwartet = imSpeicher(2, op, mitTreffern);
        EXPECT_EQ(perSQL(ToMatchQSO::ErstelleSQL(2, op, mitTreffern, &p)), erwartet) << int(op);
    }
    // Fixes the answer itself, as two wrong sides could also agree: rows 0 and 4 are DL1ABC, found
    // despite the small letters in the list, and EA8XX.
    EXPECT_EQ(imSpeicher(2, eMatchInDatei, mitTreffern), (std::set<int>{0, 4}));
}
