// Linked into every test program: a run reaches no address but loopback, also when a program is
// started by hand rather than through ctest. The connection check's default address is the
// shipped game's; here it is a closed loopback port unless the run names another.
#include <cstdlib>

#include "persistence/InternetConnectionManager.h"

namespace {

const bool kLoopbackPing = [] {
    setenv(InternetConnectionManager::PingUrlVariable, "http://127.0.0.1:9/", 0);
    return true;
}();

}  // namespace
