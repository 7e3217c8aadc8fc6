/*
 * Keeps texts and their object pointers in two vectors that grow and shrink together, so an index
 * means the same line in both. Changes to the lines end in changed(), which calls OnChange once
 * the vectors agree again. Insert and Delete ignore an index out of range, while SetStrings
 * throws.
 */
#include "platform/vcl/strings_list.h"

namespace zv::vcl {

void TStrings::SetStrings(int i, const std::string& s) {
    lines_.at(static_cast<size_t>(i)) = s;
    changed();
}

int TStrings::Add(const std::string& s, void* object) {
    lines_.push_back(s);
    objects_.push_back(object);
    changed();
    return Count() - 1;
}

void TStrings::Insert(int i, const std::string& s) {
    if (i < 0 || i > Count()) return;
    lines_.insert(lines_.begin() + i, s);
    objects_.insert(objects_.begin() + i, nullptr);
    changed();
}

void TStrings::Delete(int i) {
    if (i < 0 || i >= Count()) return;
    lines_.erase(lines_.begin() + i);
    objects_.erase(objects_.begin() + i);
    changed();
}

void TStrings::Clear() {
    lines_.clear();
    objects_.clear();
    changed();
}

int TStrings::IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
        if (lines_[static_cast<size_t>(i)] == s) return i;
    return -1;
}

std::string TStrings::Text() const {
    std::string out;
    for (const std::string& l : lines_) out += l + "\r\n";
    return out;
}

void TStrings::SetText(const std::string& s) {
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    // A closing line break adds no empty line, so what Text wrote reads back the same: "a\r\n\r\n"
    // gives "a" and "".
    if (!cur.empty()) lines.push_back(cur);
    Assign(lines);
}

void TStrings::Assign(const std::vector<std::string>& lines) {
    lines_ = lines;
    // The old object pointers are dropped, not freed.
    objects_.assign(lines.size(), nullptr);
    changed();
}

} // namespace zv::vcl
