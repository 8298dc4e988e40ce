/*
 * Keeps the connection flag and runs one replaceable handler when it turns from false to true.
 */
#include "persistence/ConnectionState.h"

namespace {
bool s_connected = false;
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

bool ConnectionState::connected() { return s_connected; }

void ConnectionState::SetConnected(bool connected) {
    const bool back = connected && !s_connected;
    // Stored before the handler runs, so code inside it already finds the game connected.
    s_connected = connected;
    if (back && Handler()) {
        auto handler = Handler();  // the handler may replace itself
        handler();
    }
}

void ConnectionState::SetReconnectHandler(std::function<void()> handler) { Handler() = std::move(handler); }
