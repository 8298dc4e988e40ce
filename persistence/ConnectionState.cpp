#include "persistence/ConnectionState.h"

namespace {
bool s_connected = false;
}  // namespace

bool ConnectionState::connected() { return s_connected; }
void ConnectionState::SetConnected(bool connected) { s_connected = connected; }
