#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"

// Releases, every UnloadInterval seconds from scene start, the resources nothing refers to.
class ResoursesManager : public engine::Component {
public:
    static constexpr float UnloadInterval = 30.0f;

    static void UnloadResources();
    int unloadCount() const { return _unloadCount; }

protected:
    void Start() override;

private:
    static engine::Routine UnloadLoop(ResoursesManager* self);
    int _unloadCount = 0;
};
