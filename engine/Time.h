#pragma once

namespace engine {

// The current scene's frame clock (zeros when no scene runs).
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static int frameCount();
};

}  // namespace engine
