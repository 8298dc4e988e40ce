#pragma once
#include <functional>

// Whether the game last found the network. The connection check sets it; a cloud time-out of
// the save service clears it, so later saves stay local. False until a check says otherwise.
// Each time it goes from false to true the reconnect handler runs (the save service sends then
// what the cloud has not taken yet).
class ConnectionState {
public:
    static bool connected();
    static void SetConnected(bool connected);
    static void SetReconnectHandler(std::function<void()> handler);
};
