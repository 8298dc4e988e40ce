#include "data/MinigamesJSONData.h"

using JsonFields::Json;
using JsonFields::OrderedJson;
using JsonFields::Read;
using M = MinigamesJSONData;

M::DifficultyRange M::DifficultyRange::FromJson(const Json& j) {
    DifficultyRange r;
    Read(j, "Min", r.Min);
    Read(j, "Max", r.Max);
    return r;
}
OrderedJson M::DifficultyRange::ToJson() const { return {{"Min", Min}, {"Max", Max}}; }

M::PowerM M::PowerM::FromJson(const Json& j) {
    PowerM r;
    Read(j, "DifficultyModifierRange", r.DifficultyModifierRange);
    Read(j, "StatusDifficultyBonusRange", r.StatusDifficultyBonusRange);
    Read(j, "BaseSweepTime", r.BaseSweepTime);
    return r;
}
OrderedJson M::PowerM::ToJson() const {
    OrderedJson j;
    j["DifficultyModifierRange"] = DifficultyModifierRange.ToJson();
    j["StatusDifficultyBonusRange"] = StatusDifficultyBonusRange.ToJson();
    j["BaseSweepTime"] = BaseSweepTime;
    return j;
}

M::AerialM M::AerialM::FromJson(const Json& j) {
    AerialM r;
    Read(j, "DifficultyModifierRange", r.DifficultyModifierRange);
    Read(j, "StatusDifficultyBonusRange", r.StatusDifficultyBonusRange);
    Read(j, "BaseSweepTime", r.BaseSweepTime);
    Read(j, "ReadyTime", r.ReadyTime);
    return r;
}
OrderedJson M::AerialM::ToJson() const {
    OrderedJson j;
    j["DifficultyModifierRange"] = DifficultyModifierRange.ToJson();
    j["StatusDifficultyBonusRange"] = StatusDifficultyBonusRange.ToJson();
    j["BaseSweepTime"] = BaseSweepTime;
    j["ReadyTime"] = ReadyTime;
    return j;
}

M::SubmissionM M::SubmissionM::FromJson(const Json& j) {
    SubmissionM r;
    Read(j, "DifficultyModifierRange", r.DifficultyModifierRange);
    Read(j, "StatusDifficultyBonusRange", r.StatusDifficultyBonusRange);
    Read(j, "OpponentBaseAddRatio", r.OpponentBaseAddRatio);
    Read(j, "OpponentAddRatioTime", r.OpponentAddRatioTime);
    Read(j, "ReadyTime", r.ReadyTime);
    Read(j, "MinigameDuration", r.MinigameDuration);
    Read(j, "PlayerAddRatio", r.PlayerAddRatio);
    return r;
}
OrderedJson M::SubmissionM::ToJson() const {
    OrderedJson j;
    j["DifficultyModifierRange"] = DifficultyModifierRange.ToJson();
    j["StatusDifficultyBonusRange"] = StatusDifficultyBonusRange.ToJson();
    j["OpponentBaseAddRatio"] = OpponentBaseAddRatio;
    j["OpponentAddRatioTime"] = OpponentAddRatioTime;
    j["ReadyTime"] = ReadyTime;
    j["MinigameDuration"] = MinigameDuration;
    j["PlayerAddRatio"] = PlayerAddRatio;
    return j;
}

M::PromoM M::PromoM::FromJson(const Json& j) {
    PromoM r;
    Read(j, "TimeToMemorize", r.TimeToMemorize);
    Read(j, "TimeToMix", r.TimeToMix);
    Read(j, "PromoEasyBaseTime", r.PromoEasyBaseTime);
    Read(j, "PromoMediumBaseTime", r.PromoMediumBaseTime);
    Read(j, "PromoHardBaseTime", r.PromoHardBaseTime);
    Read(j, "PromoEasyDifficulty", r.PromoEasyDifficulty);
    Read(j, "PromoMediumDifficulty", r.PromoMediumDifficulty);
    Read(j, "PromoHardDifficulty", r.PromoHardDifficulty);
    return r;
}
OrderedJson M::PromoM::ToJson() const {
    return {{"TimeToMemorize", TimeToMemorize},
            {"TimeToMix", TimeToMix},
            {"PromoEasyBaseTime", PromoEasyBaseTime},
            {"PromoMediumBaseTime", PromoMediumBaseTime},
            {"PromoHardBaseTime", PromoHardBaseTime},
            {"PromoEasyDifficulty", PromoEasyDifficulty},
            {"PromoMediumDifficulty", PromoMediumDifficulty},
            {"PromoHardDifficulty", PromoHardDifficulty}};
}

M M::FromJson(const Json& j) {
    M r;
    Read(j, "MediumDifficultyStartPoint", r.MediumDifficultyStartPoint);
    Read(j, "MediumDifficultyEndPoint", r.MediumDifficultyEndPoint);
    Read(j, "ManagerDifficultyReduction", r.ManagerDifficultyReduction);
    Read(j, "PowerMove", r.PowerMove);
    Read(j, "AerialMove", r.AerialMove);
    Read(j, "SubmissionMove", r.SubmissionMove);
    Read(j, "Promo", r.Promo);
    return r;
}
OrderedJson M::ToJson() const {
    OrderedJson j;
    j["MediumDifficultyStartPoint"] = MediumDifficultyStartPoint;
    j["MediumDifficultyEndPoint"] = MediumDifficultyEndPoint;
    j["ManagerDifficultyReduction"] = ManagerDifficultyReduction;
    j["PowerMove"] = PowerMove.ToJson();
    j["AerialMove"] = AerialMove.ToJson();
    j["SubmissionMove"] = SubmissionMove.ToJson();
    j["Promo"] = Promo.ToJson();
    return j;
}
