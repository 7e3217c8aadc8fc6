/*
 * Ties every component to its owner: construction appends to the owner's list, destruction removes
 * from it, and the state queries look at the component and one level up, at its direct owner.
 */
#include "platform/vcl/component.h"

#include "platform/cp1252.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>

namespace zv::vcl {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    // Set before the children go, because a child's Destroying() asks its owner. Each child takes
    // itself out of components_ in its own destructor, which is what ends the loop; the back goes
    // first, so a child never outlives a sibling created before it.
    destroying_ = true;
    while (!components_.empty()) delete components_.back();
    if (owner_) {
        auto& list = owner_->components_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    for (TComponent* c : components_)
        if (cp1252::equalsNoCase(c->name_, name)) return c;
    return nullptr;
}

void TComponent::SetName(const std::string& name) { name_ = name; }

bool TComponent::Loading() const { return loading_ || (owner_ && owner_->loading_); }

bool TComponent::Destroying() const { return destroying_ || (owner_ && owner_->destroying_); }

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::ProcessPaintMessages() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TApplication* Application() {
    // Never destroyed: windows still owned at exit must not outlive the QApplication's
    // own teardown by being freed from a static destructor.
    static TApplication* app = new TApplication;
    return app;
}

} // namespace zv::vcl
