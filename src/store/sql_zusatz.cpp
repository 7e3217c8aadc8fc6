#include "store/sql_zusatz.h"

#include "platform/sqlite_db.h"

namespace {

bool gueltigerVergleich(const std::string& op) {
    static const char* ops[] = {"=", "<>", "<", "<=", ">", ">=", "like"};
    for (const char* o : ops)
        if (op == o) return true;
    return false;
}

} // namespace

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
    z.text_ = std::string("(").append(zv::sqlite::quoteIdentifier(spalte)).append(" ").append(op).append(" @z1)");
    z.werte_.emplace_back("@z1", zv::sqlite::Value::text(wert));
    return z;
}

SQLZusatz SQLZusatz::Vergleich(const std::string& spalte, const std::string& op, std::int64_t wert) {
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
    z.werte_.emplace_back("@z1", zv::sqlite::Value::text(anfang));
    return z;
}

SQLZusatz SQLZusatz::Und(const SQLZusatz& b) const { return verbinde(b, " AND "); }
SQLZusatz SQLZusatz::Oder(const SQLZusatz& b) const { return verbinde(b, " OR "); }

SQLZusatz SQLZusatz::verbinde(const SQLZusatz& b, const char* op) const {
    if (!fehler_.empty()) return *this;
    if (!b.fehler_.empty()) return b;
    if (b.text_.empty()) return *this;
    if (text_.empty()) return b;
    // b's parameters are renumbered after ours; parameter names appear in our texts
    // only as "@z" + number, never inside a value (values are bound).
    const std::size_t n = werte_.size();
    std::string bt;
    for (std::size_t i = 0; i < b.text_.size(); ++i) {
        if (b.text_[i] == '@' && i + 1 < b.text_.size() && b.text_[i + 1] == 'z') {
            std::size_t j = i + 2;
            std::size_t num = 0;
            while (j < b.text_.size() && b.text_[j] >= '0' && b.text_[j] <= '9') num = num * 10 + (b.text_[j++] - '0');
            bt += "@z" + std::to_string(num + n);
            i = j - 1;
        } else {
            bt += b.text_[i];
        }
    }
    SQLZusatz r;
    r.text_ = "(" + text_ + op + bt + ")";
    r.werte_ = werte_;
    for (std::size_t i = 0; i < b.werte_.size(); ++i)
        r.werte_.emplace_back("@z" + std::to_string(n + i + 1), b.werte_[i].second);
    return r;
}
