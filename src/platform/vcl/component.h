// Components: every object of a window has an owner that frees it, and an owner keeps
// the components it owns in the order they were created. A window owns all its parts;
// walks over a window's parts (the translation of its texts, the look) follow that order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zv::vcl {

class TComponent;

using TNotifyEvent = std::function<void(TComponent* sender)>;

class TComponent {
public:
    explicit TComponent(TComponent* owner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    // Frees the owned components, the last created first, and leaves the owner.
    virtual ~TComponent();

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int i) const { return components_.at(static_cast<size_t>(i)); }
    // The owned component of that name (case-insensitive), or nullptr.
    TComponent* FindComponent(const std::string& name) const;

    const std::string& Name() const { return name_; }
    virtual void SetName(const std::string& name);

    // True while the component or its owner is being built from its design.
    bool Loading() const;
    // True once destruction has begun; no events are raised any more.
    bool Destroying() const;

    // Called once when the owner's design is complete.
    virtual void Loaded() {}

    // A number free for the program's own use.
    long Tag = 0;

protected:
    void SetLoading(bool on) { loading_ = on; }
    void SetDestroying() { destroying_ = true; }

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;
    std::string name_;
    bool loading_ = false;
    bool destroying_ = false;
};

// The owner of the program's top-level windows.
class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}
    // Runs the pending events once (input included).
    void ProcessMessages();
    // Runs pending events except user input (keys, mouse), so windows repaint while a
    // long run goes on without the user reaching into it.
    void ProcessPaintMessages();
};

TApplication* Application();

} // namespace zv::vcl
