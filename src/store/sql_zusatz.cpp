/*
 * Builds parenthesised SQL fragments together with the values for their parameters, keeping both
 * in step: the value at position i belongs to "@z" + (i + 1). The builders number from @z1, and
 * joining shifts the numbers of a later part by the count of values before it. A failed check
 * leaves text and values empty and sets only the reason. The joiners pass on the first reason they
 * meet in place of a condition and leave out parts that have neither text nor reason.
 */
#include "store/sql_zusatz.h"

#include "platform/sqlite_db.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

// The operator goes into the SQL text itself and cannot be bound, so this list decides what gets
// there. The match is exact, case included: "like" passes, "LIKE" does not.
bool gueltigerVergleich(const std::string& op) {
    // Compared as views: the length decides most comparisons without reading the text.
    static constexpr std::string_view ops[] = {"=", "<>", "<", "<=", ">", ">=", "like", "NOT like"};
    for (const std::string_view o : ops)
        if (op == o) return true;
    return false;
}

// The name of parameter number n ("@z" + n).
std::string parameterName(std::size_t n) {
    // Room for the two letters and the 20 digits of the largest 64-bit number. to_chars writes no
    // terminating zero, so the string is built from the end pointer it returns.
    char buf[24] = {'@', 'z'};
    const auto r = std::to_chars(buf + 2, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}

// The text with its parameters "@zN" renumbered by `plus`, appended to out. The text
// between the parameters is copied in pieces, not character by character: the
// duplicate check joins conditions for every QSO.
void umnummern(const std::string& text, std::size_t plus, std::string& out) {
    if (plus == 0) {
        out += text;
        return;
    }
    std::size_t i = 0;
    for (;;) {
        const std::size_t at = text.find("@z", i);
        if (at == std::string::npos) {
            out.append(text, i, std::string::npos);
            return;
        }
        // The digits are read as a whole number before adding: with plus = 3, "@z1" becomes "@z4"
        // and "@z12" becomes "@z15". Replacing "@z1" as plain text would also hit the start of
        // "@z12".
        out.append(text, i, at - i);
        std::size_t j = at + 2;
        std::size_t num = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') num = num * 10 + static_cast<std::size_t>(text[j++] - '0');
        out += parameterName(num + plus);
        i = j;
    }
}

// Members per group of a long list: SQLite refuses expression trees deeper than 1000.
constexpr std::size_t kGruppe = 64;

} // namespace

bool SQLZusatz::spalteGueltig(const std::string& spalte, SQLZusatz& z) {
    if (zv::sqlite::isIdentifier(spalte)) return true;
    z.fehler_ = "invalid column name: " + spalte;
    return false;
}

std::string SQLZusatz::spaltenAusdruck(const std::string& spalte, Form form) {
    const std::string q = zv::sqlite::quoteIdentifier(spalte);
    switch (form) {
    case Form::Gross: return "UPPER(" + q + ")";
    // A stored "3,5" is compared as 3.5. The ifnull turns NULL into '', which the cast reads as 0,
    // so rows without a value take part in numeric comparisons.
    case Form::Zahl: return "CAST(REPLACE(ifnull(" + q + ",''),',','.') AS REAL)";
    default: return q;
    }
}

SQLZusatz SQLZusatz::Vergleich(const std::string& spalte, Form form, const std::string& op, zv::sqlite::Value wert) {
    SQLZusatz z;
    if (!spalteGueltig(spalte, z)) return z;
    if (!gueltigerVergleich(op)) {
        z.fehler_ = "invalid comparison: " + op;
        return z;
    }
    z.text_ = "(" + spaltenAusdruck(spalte, form) + " " + op + " @z1)";
    z.werte_.emplace_back("@z1", std::move(wert));
    return z;
}

SQLZusatz SQLZusatz::Leer(const std::string& spalte, Form form) {
    SQLZusatz z;
    if (!spalteGueltig(spalte, z)) return z;
    z.text_ = "(ifnull (" + spaltenAusdruck(spalte, form) + ",'') = '')";
    return z;
}

SQLZusatz SQLZusatz::Enthaelt(const std::string& spalte, Form form, const std::string& text, bool ja) {
    SQLZusatz z;
    if (!spalteGueltig(spalte, z)) return z;
    z.text_ = "(instr(" + spaltenAusdruck(spalte, form) + ",@z1)" + (ja ? ">0)" : "=0)");
    z.werte_.emplace_back("@z1", zv::sqlite::Value::text(text));
    return z;
}

SQLZusatz SQLZusatz::StehtIn(const std::string& spalte, const std::string& zeichen) {
    SQLZusatz z;
    if (!spalteGueltig(spalte, z)) return z;
    z.text_ = "(instr(@z1," + zv::sqlite::quoteIdentifier(spalte) + ")>0)";
    z.werte_.emplace_back("@z1", zv::sqlite::Value::text(zeichen));
    return z;
}

SQLZusatz SQLZusatz::In(const std::string& spalte, Form form, const std::vector<std::string>& werte, bool nicht) {
    SQLZusatz z;
    if (!spalteGueltig(spalte, z)) return z;
    // An empty list gives the empty condition, with or without nicht; the joiners leave it out, so
    // it restricts nothing.
    if (werte.empty()) return z;
    z.text_ = "(" + spaltenAusdruck(spalte, form) + (nicht ? " NOT IN (" : " IN (");
    for (std::size_t i = 0; i < werte.size(); ++i) {
        const std::string name = parameterName(i + 1);
        if (i) z.text_ += ",";
        z.text_ += name;
        z.werte_.emplace_back(name, zv::sqlite::Value::text(werte[i]));
    }
    z.text_ += "))";
    return z;
}

SQLZusatz SQLZusatz::Ungueltig(const std::string& grund) {
    SQLZusatz z;
    // The reason must not stay empty: without text and reason the result would count as an empty
    // condition and silently drop out of a join.
    z.fehler_ = grund.empty() ? std::string("invalid condition") : grund;
    return z;
}

SQLZusatz SQLZusatz::Liste(const std::vector<SQLZusatz>& teile, bool und) {
    return Liste(teile, std::string(und ? " AND " : " OR  "));
}

SQLZusatz SQLZusatz::Liste(const std::vector<SQLZusatz>& teile, const std::string& op) {
    std::vector<const SQLZusatz*> da;
    for (const SQLZusatz& t : teile) {
        // Checked before the text, because an invalid member has no text either and would
        // otherwise be skipped like an empty one.
        if (!t.fehler_.empty()) return t;
        if (!t.text_.empty()) da.push_back(&t);
    }
    SQLZusatz r;
    if (da.empty()) return r;
    // 200 members become groups of 64, 64, 64 and 8, and the four results are then joined as one
    // list. Each round shrinks the count, so the recursion ends, and the order of members and
    // values is kept.
    if (da.size() > kGruppe) {
        std::vector<SQLZusatz> gruppen;
        for (std::size_t a = 0; a < da.size(); a += kGruppe) {
            std::vector<SQLZusatz> g;
            for (std::size_t i = a; i < da.size() && i < a + kGruppe; ++i) g.push_back(*da[i]);
            gruppen.push_back(Liste(g, op));
        }
        return Liste(gruppen, op);
    }
    r.text_ = "(";
    for (std::size_t k = 0; k < da.size(); ++k) {
        if (k) r.text_ += op;
        // Counts the values taken over so far: after a member with two values n is 2, so the next
        // member's @z1 becomes @z3, in the text and in the value's name alike.
        const std::size_t n = r.werte_.size();
        umnummern(da[k]->text_, n, r.text_);
        for (std::size_t i = 0; i < da[k]->werte_.size(); ++i)
            r.werte_.emplace_back(parameterName(n + i + 1), da[k]->werte_[i].second);
    }
    r.text_ += ")";
    return r;
}

SQLZusatz SQLZusatz::Vergleich(const std::string& spalte, const std::string& op, const std::string& wert) {
    SQLZusatz z;
    if (!zv::sqlite::isIdentifier(spalte)) {
        z.fehler_ = "invalid column name: " + spalte;
        return z;
    }
    if (!gueltigerVergleich(op)) {
        z.fehler_ = "invalid comparison: " + op;
        return z;
    }
    // The 9 are the fixed characters around name and operator: two quotes, two parentheses, two
    // blanks and "@z1".
    z.text_.reserve(spalte.size() + op.size() + 9);
    z.text_.append("(\"").append(spalte).append("\" ").append(op).append(" @z1)"); // the name checked above
    z.werte_.emplace_back("@z1", zv::sqlite::Value::text(wert));
    return z;
}

SQLZusatz SQLZusatz::Vergleich(const std::string& spalte, const std::string& op, std::int64_t wert) {
    // The text form does the checks and builds the SQL with a placeholder value, which is then
    // exchanged for the integer. After a failed check there is no value to exchange, and the
    // reason is returned as it is.
    SQLZusatz z = Vergleich(spalte, op, std::string());
    if (!z.werte_.empty()) z.werte_[0].second = zv::sqlite::Value::integer(wert);
    return z;
}

SQLZusatz SQLZusatz::BeginntMit(const std::string& spalte, const std::string& anfang) {
    SQLZusatz z;
    if (!zv::sqlite::isIdentifier(spalte)) {
        z.fehler_ = "invalid column name: " + spalte;
        return z;
    }
    // substr() of a column carries no collation, so the comparison is exact.
    z.text_ = std::string("(substr(").append(zv::sqlite::quoteIdentifier(spalte)).append(", 1, length(@z1)) = @z1)");
    // One value serves both places where @z1 stands in the text.
    z.werte_.emplace_back("@z1", zv::sqlite::Value::text(anfang));
    return z;
}

// The const& forms work on a copy and leave the caller's condition usable; the && forms consume
// it.
SQLZusatz SQLZusatz::Und(SQLZusatz b) const& { return SQLZusatz(*this).verbinde(std::move(b), " AND "); }
SQLZusatz SQLZusatz::Und(SQLZusatz b) && { return std::move(*this).verbinde(std::move(b), " AND "); }
SQLZusatz SQLZusatz::Oder(SQLZusatz b) const& { return SQLZusatz(*this).verbinde(std::move(b), " OR "); }
SQLZusatz SQLZusatz::Oder(SQLZusatz b) && { return std::move(*this).verbinde(std::move(b), " OR "); }

// Joins b to this condition; both are taken over, so a chain of joins of temporaries
// copies no value.
SQLZusatz SQLZusatz::verbinde(SQLZusatz&& b, const char* op) && {
    // Both reasons are looked at before the empty texts, since an invalid condition has an empty
    // text too and would otherwise vanish from the join. With one side empty the other is returned
    // unchanged, without further parentheses.
    if (!fehler_.empty()) return std::move(*this);
    if (!b.fehler_.empty()) return std::move(b);
    if (b.text_.empty()) return std::move(*this);
    if (text_.empty()) return std::move(b);
    // b's parameters are renumbered after ours; parameter names appear in our texts
    // only as "@z" + number, never inside a value (values are bound).
    const std::size_t n = werte_.size();
    SQLZusatz r;
    r.text_.reserve(text_.size() + b.text_.size() + 8);
    r.text_ += '(';
    r.text_ += text_;
    r.text_ += op;
    umnummern(b.text_, n, r.text_);
    r.text_ += ')';
    // Our own text keeps its numbers, so these values move over with their names; only those of b
    // get new ones.
    r.werte_ = std::move(werte_);
    r.werte_.reserve(n + b.werte_.size());
    for (std::size_t i = 0; i < b.werte_.size(); ++i)
        r.werte_.emplace_back(parameterName(n + i + 1), std::move(b.werte_[i].second));
    return r;
}
