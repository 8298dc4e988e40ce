/*
 * Moves the designer's promotion settings between a JSON object and the struct. The outer FromJson
 * and ToJson handle the three top-level keys, while the two nested types handle the keys inside
 * their own objects. Each key is spelled once in a reader and once in its writer, so a renamed key
 * must change in both, or a written document no longer reads back into the same field.
 */
#include "data/PromotionsDeveloperJSONData.h"

using JsonFields::Json;
using JsonFields::Read;
using JsonFields::Write;
using P = PromotionsDeveloperJSONData;

void P::PositionSalaries::FromJson(const Json& j) {
    Read(j, "opener", opener);
    Read(j, "lowerCard", lowerCard);
    Read(j, "midCard", midCard);
    Read(j, "upperCard", upperCard);
    Read(j, "mainEvent", mainEvent);
    Read(j, "champion", champion);
}
void P::PositionSalaries::ToJson(Json& j) const {
    Write(j, "opener", opener);
    Write(j, "lowerCard", lowerCard);
    Write(j, "midCard", midCard);
    Write(j, "upperCard", upperCard);
    Write(j, "mainEvent", mainEvent);
    Write(j, "champion", champion);
}

void P::PositionUnlockLevels::FromJson(const Json& j) {
    Read(j, "unlockLowerCard", unlockLowerCard);
    Read(j, "unlockMidCard", unlockMidCard);
    Read(j, "unlockUpperCard", unlockUpperCard);
    Read(j, "unlockMainEvent", unlockMainEvent);
}
void P::PositionUnlockLevels::ToJson(Json& j) const {
    Write(j, "unlockLowerCard", unlockLowerCard);
    Write(j, "unlockMidCard", unlockMidCard);
    Write(j, "unlockUpperCard", unlockUpperCard);
    Write(j, "unlockMainEvent", unlockMainEvent);
}

void P::FromJson(const Json& j) {
    Read(j, "milesCostPerLevel", milesCostPerLevel);
    // This value and the next are objects holding one list per card position, not lists
    // themselves.
    Read(j, "positionsSalariesPerLevel", positionsSalariesPerLevel);
    Read(j, "positionUnlockLevelsPerLevel", positionUnlockLevelsPerLevel);
}
void P::ToJson(Json& j) const {
    Write(j, "milesCostPerLevel", milesCostPerLevel);
    Write(j, "positionsSalariesPerLevel", positionsSalariesPerLevel);
    Write(j, "positionUnlockLevelsPerLevel", positionUnlockLevelsPerLevel);
}
