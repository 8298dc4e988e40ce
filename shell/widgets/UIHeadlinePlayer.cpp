/*
 * Copies level, money, miles and ring fill from the loaded player record into the widgets, and
 * separately switches their look between normal and champion. The two paths share no state, so
 * they can run in any order. Each widget pointer is optional and skipped when null.
 */
#include "shell/widgets/UIHeadlinePlayer.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "ui/Image.h"
#include "ui/Text.h"

void UIHeadlinePlayer::UpdateContent() {
    PlayerDataManager* manager = PlayerDataManager::instance;
    if (!manager || !manager->playerData) return;
    const PlayerData& player = *manager->playerData;
    if (_level) _level->SetText(std::to_string(player.level));
    if (_money) _money->SetText(std::to_string(player.money()));
    if (_miles) _miles->SetText(std::to_string(player.miles()));
    if (_progressFillCircle) _progressFillCircle->SetFillAmount(player.OverLevelRatio());
}

void UIHeadlinePlayer::SetNormal() { Apply(false); }

void UIHeadlinePlayer::SetChampion() { Apply(true); }

void UIHeadlinePlayer::Apply(bool champion) {
    if (_backdropImage) _backdropImage->sprite = champion ? _backdropChampionSprite : _backdropNormalSprite;
    if (_valueFieldImage) _valueFieldImage->sprite = champion ? _valueFieldChampionSprite : _valueFieldNormalSprite;
    // One base colour serves both the outer and the inner circle, so the two always match.
    ui::Color base = champion ? _baseCircleChampionColor : _baseCircleNormalColor;
    if (_outerCircle) _outerCircle->color = base;
    if (_innerCircle) _innerCircle->color = base;
    if (_progressEmptyCircle) _progressEmptyCircle->color = champion ? _emptyCircleChampionColor : _emptyCircleNormalColor;
    if (_progressFillCircle) _progressFillCircle->color = champion ? _fillCircleChampionColor : _fillCircleNormalColor;
}
