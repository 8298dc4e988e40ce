#pragma once

// Whether the game last found the network. The connection check sets it; a cloud time-out of
// the save service clears it, so later saves stay local. False until a check says otherwise.
class ConnectionState {
public:
    static bool connected();
    static void SetConnected(bool connected);
};
