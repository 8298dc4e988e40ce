#include "screens/Effects.h"

#include "engine/Scene.h"
#include "screens/Parts.h"
#include "ui/LayoutElement.h"

namespace screens {

LightningStrike BuildLightningStrike(engine::GameObject* parent, std::string name) {
    LightningStrike s;
    s.root = FillParent(parent->scene()->CreateObject(std::move(name), parent));
    s.root->AddComponent<ui::LayoutElement>()->ignoreLayout = true;
    s.group = s.root->AddComponent<ui::CanvasGroup>();
    s.group->alpha = 0.0f;
    s.group->blocksRaycasts = false;
    ui::Image* flash = Block(s.root, "Flash", ui::Color{1.0f, 1.0f, 0.92f, 0.0f});
    FillParent(flash->gameObject(), {-2000, -2000, -2000, -2000});  // the whole screen lights up
    ui::Image* bolt = Block(s.root, "Bolt", ui::Color{1, 1, 1, 0}, "UI/lightning");
    bolt->gameObject()->rect.sizeDelta = {300.0f, 600.0f};
    for (ui::Image* i : {flash, bolt}) i->raycastTarget = false;

    s.animator = s.root->AddComponent<ui::Animator>();
    ui::AnimClip clip;
    clip.name = "Lightning";
    auto track = [&clip](const char* target, ui::AnimProperty property, float from, float to, float duration, ui::Ease ease) {
        ui::AnimTrack t;
        t.target = target, t.property = property, t.from = from, t.to = to, t.duration = duration, t.ease = ease;
        t.fromVec = {from, from}, t.toVec = {to, to};
        clip.tracks.push_back(t);
    };
    track("Flash", ui::AnimProperty::Alpha, 0.6f, 0.0f, 0.3f, ui::Ease::OutQuad);
    track("Bolt", ui::AnimProperty::Alpha, 1.0f, 0.0f, 0.6f, ui::Ease::InQuad);
    track("Bolt", ui::AnimProperty::Scale, 1.3f, 1.0f, 0.2f, ui::Ease::OutQuad);
    s.animator->AddClip(clip);
    s.animator->BindTrigger("DoLightning", "Lightning");
    return s;
}

}  // namespace screens
