#pragma once

namespace engine {

class ICloudAuth;
class ICloudDatabase;

// The process-wide cloud the game talks to: the embedded store in ./play, the scripted double
// in tests and the harness. Either may be null (no cloud at all); every caller copes with that.
class Cloud {
public:
    static ICloudAuth* auth();
    static ICloudDatabase* database();
    static void SetCurrent(ICloudAuth* auth, ICloudDatabase* database);
    // Both halves from one backend (EmbeddedCloud and FakeCloud implement both).
    template <class Backend>
    static void SetCurrent(Backend* backend) {
        SetCurrent(static_cast<ICloudAuth*>(backend), static_cast<ICloudDatabase*>(backend));
    }
};

}  // namespace engine
