#pragma once

namespace engine {
class GameObject;
}

// Adds the app shell's scene-wide audio, advert and reminder services below the services
// object, each on its own child, with the volumes and advert settings the game ships with.
class ShellServices {
public:
    struct Options {
        // Show adverts as the desktop's timed advert card (a window run); otherwise the
        // process-wide advert service answers (a scripted double under tests).
        bool advertCard = false;
    };
    static void Add(engine::GameObject* servicesRoot, const Options& options);
};
