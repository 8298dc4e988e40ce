/*
 * Builds the audio, advert and reminder objects under one root and fills in their settings.
 * Sources are added before the manager that goes with them, so they already exist when that
 * component is created.
 */
#include "shell/state/ShellServices.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/services/AudioSource.h"
#include "shell/ads/AdsManager.h"
#include "shell/ads/AdvertCardAds.h"
#include "shell/ads/AndroidMobileNotificationManager.h"
#include "shell/audio/MusicPlayerManager.h"
#include "shell/audio/SFXPlayerManager.h"

namespace {

// Volume and loop are set here for each source, so the callers below state a source's whole set-up
// in one line.
engine::AudioSource* AddSource(engine::GameObject* go, engine::AudioSourceKind kind, float volume, bool loop) {
    auto* source = go->AddComponent<engine::AudioSource>(kind);
    source->SetVolume(volume);
    source->SetLoop(loop);
    return source;
}

}  // namespace

void ShellServices::Add(engine::GameObject* servicesRoot, const Options& options) {
    engine::Scene* scene = servicesRoot->scene();

    engine::GameObject* music = scene->CreateObject("MusicPlayerManager", servicesRoot);
    AddSource(music, engine::AudioSourceKind::Music, 0.55f, false);
    music->AddComponent<MusicPlayerManager>()->_musicNameList = MusicPlayerManager::DefaultTrackList();

    // The two sources sit on children of their own because they differ in set-up: "Constant" loops
    // at 0.6, while "OneShot" plays at full volume without looping.
    engine::GameObject* effects = scene->CreateObject("SFXPlayerManager", servicesRoot);
    AddSource(scene->CreateObject("Constant", effects), engine::AudioSourceKind::Effects, 0.6f, true);
    AddSource(scene->CreateObject("OneShot", effects), engine::AudioSourceKind::Effects, 1.0f, false);
    effects->AddComponent<SFXPlayerManager>()->_moneyClipVolume = 0.9f;

    engine::GameObject* adsObject = scene->CreateObject("AdsManager", servicesRoot);
    auto* ads = adsObject->AddComponent<AdsManager>();
    ads->_gameAndroidID = "tolvaro-desktop";
    ads->_gameAppleID = "tolvaro-desktop";
    ads->_androidPlacementRewardedID = "Rewarded_Android";
    ads->_iosPlacementRewardedID = "Rewarded_iOS";
    // The card component shares the manager's object. Without the option, the manager's service
    // field is left as its constructor made it.
    if (options.advertCard) ads->service = adsObject->AddComponent<AdvertCardAds>();

    scene->CreateObject("AndroidMobileNotificationManager", servicesRoot)->AddComponent<AndroidMobileNotificationManager>();
}
