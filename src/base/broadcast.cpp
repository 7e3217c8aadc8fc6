/*
 * Keeps the subscribed listeners in one process-wide list without locking, so subscribing,
 * unsubscribing and posting belong on one thread.
 */
#include "base/broadcast.h"

#include <utility>
#include <vector>

namespace zv::broadcast {
namespace {

struct Entry {
    int id;
    Listener listener;
};

std::vector<Entry>& listeners() {
    // Built on first use, so a subscription made during static initialisation already finds the
    // list.
    static std::vector<Entry> v;
    return v;
}
int gNextId = 1;

} // namespace

int subscribe(Listener listener) {
    // An empty function is not stored; 0 names no listener, since numbering starts at 1.
    if (!listener) return 0;
    listeners().push_back({gNextId, std::move(listener)});
    return gNextId++;
}

void unsubscribe(int id) {
    auto& v = listeners();
    std::erase_if(v, [id](const Entry& e) { return e.id == id; });
}

void post(const WindowMessage& message) {
    const std::vector<Entry> now = listeners(); // a listener may change the list
    for (const Entry& e : now) e.listener(message);
}

int listenerCount() { return static_cast<int>(listeners().size()); }

} // namespace zv::broadcast
