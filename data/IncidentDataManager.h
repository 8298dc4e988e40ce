#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/IncidentData.h"
#include "data/IncidentDeveloperJSONData.h"
#include "engine/Component.h"
#include "engine/Json.h"

namespace engine {
class Random;
}

// The incident rewards of the "Incident" designer document: the amounts won after a right answer
// (or lost after a wrong one) and the player levels from which each card position can receive
// boosts (the opener always can). Also the reading of the per-language incidents banks and the
// choice of an incident from one.
class IncidentDataManager : public engine::Component {
public:
    static inline IncidentDataManager* instance = nullptr;

    // The incident of the day as chosen from a bank.
    struct Choice {
        std::string platform;     // the media platform it appears on; empty without an incident
        IncidentData data;        // empty (no incident) when the bank offers none
        std::string publication;  // the publication drawn from the record's news; may be empty
        bool isFirstIncident = false;
    };

    // The platforms of the shipped banks, in their order; the last one carries the player's first
    // incident.
    static const std::vector<std::string>& DefaultPlatforms();
    // The record a player's very first incident is, on the last platform: the eleventh, or the
    // last one of a shorter list.
    static constexpr int FirstIncidentIndex = 10;

    // Scene settings until the designer document arrives (0 when not set).
    int _incidentUnlockLowerCard = 0;
    int _incidentUnlockMidCard = 0;
    int _incidentUnlockUpperCard = 0;
    int _incidentUnlockMainEvent = 0;
    int _incidentUnlockChampion = 0;
    int _milesReward = 0;
    int _contractReward = 0;
    int _managerReward = 0;
    int _refereeReward = 0;

    int IncidentUnlockLowerCard() const { return _incidentUnlockLowerCard; }
    int IncidentUnlockMidCard() const { return _incidentUnlockMidCard; }
    int IncidentUnlockUpperCard() const { return _incidentUnlockUpperCard; }
    int IncidentUnlockMainEvent() const { return _incidentUnlockMainEvent; }
    int IncidentUnlockChampion() const { return _incidentUnlockChampion; }
    int MilesReward() const { return _milesReward; }
    int ContractReward() const { return _contractReward; }
    int ManagerReward() const { return _managerReward; }
    int RefereeReward() const { return _refereeReward; }

    // Takes the unlock levels and amounts of the "Incident" document, each into its own field.
    void GetDeveloperData(const IncidentDeveloperJSONData& p_data);

    // --- Incidents banks ---------------------------------------------------------------------------
    // "JSON Files/<language>/incidents".
    static std::string BankPath(Enums::Lang p_lang);
    // The bank of a language; null (logged) when it is missing or not JSON.
    static std::shared_ptr<const engine::json::Json> LoadBank(Enums::Lang p_lang);
    // The usable records of one platform of a bank: objects with a question; others are skipped.
    static std::vector<IncidentData> PlatformIncidents(const engine::json::Json& p_bank, const std::string& p_platform);
    // Chooses the incident of the day. The player's very first incident is the fixed record of the
    // last platform of the list that has any (the eleventh, or the last of a shorter list);
    // otherwise a platform with records is drawn uniformly, then a record of it, then one of its
    // publications. A bank without any usable record gives an empty choice (no incident).
    static Choice ChooseIncident(const engine::json::Json* p_bank, const std::vector<std::string>& p_platforms,
                                 bool p_firstIncident, engine::Random& p_random);

protected:
    void Awake() override;
    void OnDestroy() override;
};
