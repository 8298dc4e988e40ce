/*
 * Plain holder for the minigames document, with one nested struct per game type and a shared range
 * type. MinigamesDataManager copies it into flat members of its own, so later changes to this
 * object do not reach the games.
 */
#pragma once
#include "data/JsonFields.h"

// The "Minigames" designer document.
struct MinigamesJSONData {
    // Two ends of a scale, not a sorted interval: nothing here requires Min to be the smaller.
    struct DifficultyRange {
        float Min = 0.0f;
        float Max = 0.0f;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    struct PowerM {
        DifficultyRange DifficultyModifierRange;
        DifficultyRange StatusDifficultyBonusRange;
        float BaseSweepTime = 0.0f;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    struct AerialM {
        DifficultyRange DifficultyModifierRange;
        DifficultyRange StatusDifficultyBonusRange;
        float BaseSweepTime = 0.0f;
        float ReadyTime = 0.0f;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    struct SubmissionM {
        DifficultyRange DifficultyModifierRange;
        DifficultyRange StatusDifficultyBonusRange;
        // Zero is this struct's starting value but not one the game accepts: the manager swaps it
        // for 0.05.
        float OpponentBaseAddRatio = 0.0f;
        float OpponentAddRatioTime = 0.0f;
        float ReadyTime = 0.0f;
        float MinigameDuration = 0.0f;
        float PlayerAddRatio = 0.0f;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };
    struct PromoM {
        float TimeToMemorize = 0.0f;
        float TimeToMix = 0.0f;
        float PromoEasyBaseTime = 0.0f;
        float PromoMediumBaseTime = 0.0f;
        float PromoHardBaseTime = 0.0f;
        float PromoEasyDifficulty = 0.0f;
        float PromoMediumDifficulty = 0.0f;
        float PromoHardDifficulty = 0.0f;
        void FromJson(const JsonFields::Json& j);
        void ToJson(JsonFields::Json& j) const;
    };

    // Left at 0 and 0, the medium band is unsound, and the manager's nearest sound band for it is
    // 3 to 4.
    float MediumDifficultyStartPoint = 0.0f;
    float MediumDifficultyEndPoint = 0.0f;
    float ManagerDifficultyReduction = 0.0f;
    PowerM PowerMove;
    AerialM AerialMove;
    SubmissionM SubmissionMove;
    PromoM Promo;

    void FromJson(const JsonFields::Json& j);
    void ToJson(JsonFields::Json& j) const;
};
