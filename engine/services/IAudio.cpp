/*
 * Holds the process-wide backend pointer, with a function-local silent backend answering while it
 * is null.
 */
#include "engine/services/IAudio.h"

#include "engine/services/NullAudio.h"

namespace engine {

namespace {
IAudio* g_current = nullptr;
}

IAudio& Audio::current() {
    static NullAudio silent;
    return g_current ? *g_current : silent;
}

void Audio::SetCurrent(IAudio* backend) { g_current = backend; }

}  // namespace engine
