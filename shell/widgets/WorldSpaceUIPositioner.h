#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

// Places a scene object over a point of a UI rect: `_offset` in the rect's own space, taken as
// a screen point, becomes the object's position (depth 0). The canvas is the screen here, so
// the screen-to-world step is the identity. Acts one frame after it is enabled, and one frame
// after `_doPositioning` is found set (the flag is then cleared).
class WorldSpaceUIPositioner : public engine::Component {
public:
    engine::GameObject* _referencePosition = nullptr;
    engine::Vec2 _offset{0.0f, 0.0f};
    float _offsetZ = 0.0f;  // depth is always 0 on a flat canvas
    bool _doPositioning = false;

    // The placement itself (also for tests).
    void Position();

protected:
    void OnEnable() override;
    void Update() override;

private:
    static engine::Routine PositionNextFrame(WorldSpaceUIPositioner* self);
};
