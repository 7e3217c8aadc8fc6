// A list of texts with an object pointer per line; the controls that show lists (combo
// box, list box, radio group, memo) keep theirs in step with the widget.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zv::vcl {

class TStrings {
public:
    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& Strings(int i) const { return lines_.at(static_cast<size_t>(i)); }
    void SetStrings(int i, const std::string& s);
    void* Objects(int i) const { return objects_.at(static_cast<size_t>(i)); }
    void SetObjects(int i, void* o) { objects_.at(static_cast<size_t>(i)) = o; }
    int Add(const std::string& s, void* object = nullptr);
    void Insert(int i, const std::string& s);
    void Delete(int i);
    void Clear();
    int IndexOf(const std::string& s) const;
    // The lines joined by CR LF (each line ends with one), and back.
    std::string Text() const;
    void SetText(const std::string& s);
    void Assign(const std::vector<std::string>& lines);
    const std::vector<std::string>& Lines() const { return lines_; }

    // Called after every change.
    std::function<void()> OnChange;

private:
    void changed() {
        if (OnChange) OnChange();
    }
    std::vector<std::string> lines_;
    std::vector<void*> objects_;
};

} // namespace zv::vcl
