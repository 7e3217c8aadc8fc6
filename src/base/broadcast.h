// Numbered messages to every open window. Code below the windows cannot see them, so
// the windows subscribe here (in the order they open) and unsubscribe when they close;
// while nobody listens a message goes nowhere. Listeners are called at once, in
// subscription order; one that wants to handle the message later queues it itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zv::broadcast {

struct WindowMessage {
    std::uint32_t number = 0;
    std::intptr_t wp = 0;
    std::intptr_t lp = 0;
    std::string text; // a text that travels with the message (empty: none)
};

using Listener = std::function<void(const WindowMessage&)>;

// Adds a listener; the answer identifies it for unsubscribe.
int subscribe(Listener listener);
void unsubscribe(int id);
// Hands the message to every listener. A listener may subscribe or unsubscribe while
// the message runs; those changes count from the next message on.
void post(const WindowMessage& message);
int listenerCount();

} // namespace zv::broadcast
