/*
 * Draws an incident from the bank of a language: LoadBank fetches the document, PlatformIncidents
 * gathers the usable records of one platform, and ChooseIncident picks platform, record and
 * publication. A missing or empty bank leads to an empty choice, not an error. The unlock levels
 * and item rewards are kept beside this, copied from the developer document.
 */
#include "data/IncidentDataManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"

void IncidentDataManager::Awake() { engine::ClaimInstance(instance, this, "Multiple IncidentDataManager!"); }

void IncidentDataManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

const std::vector<std::string>& IncidentDataManager::DefaultPlatforms() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> platforms = {"Ringcast", "Murmur", "Pressbox"};
    return platforms;
}

void IncidentDataManager::GetDeveloperData(const IncidentDeveloperJSONData& p_data) {
    // Values are copied, so a later change to the document shows only after another call.
    _incidentUnlockLowerCard = p_data.positionRewardUnlockLevels.lowerCard;
    _incidentUnlockMidCard = p_data.positionRewardUnlockLevels.midCard;
    _incidentUnlockUpperCard = p_data.positionRewardUnlockLevels.upperCard;
    _incidentUnlockMainEvent = p_data.positionRewardUnlockLevels.mainEvent;
    _incidentUnlockChampion = p_data.positionRewardUnlockLevels.champion;
    _milesReward = p_data.itemReward.miles;
    _contractReward = p_data.itemReward.contract;
    _managerReward = p_data.itemReward.manager;
    _refereeReward = p_data.itemReward.referee;
}

std::string IncidentDataManager::BankPath(Enums::Lang p_lang) {
    // English gives "JSON Files/English/incidents".
    return "JSON Files/" + std::string(EnumName(p_lang)) + "/incidents";
}

std::shared_ptr<const engine::json::Json> IncidentDataManager::LoadBank(Enums::Lang p_lang) {
    const std::string path = BankPath(p_lang);
    auto bank = engine::Resources::LoadJson(path);
    if (!bank) engine::Log::Warning("[Incidents] " + path + " could not be loaded; no incident today");
    // Null after a failed load; ChooseIncident accepts that as its bank.
    return bank;
}

std::vector<IncidentData> IncidentDataManager::PlatformIncidents(const engine::json::Json& p_bank,
                                                                 const std::string& p_platform) {
    std::vector<IncidentData> out;
    const auto* incidents = engine::json::Find(p_bank, "Incidents");
    if (!incidents) return out;
    const auto* list = engine::json::Find(*incidents, p_platform);
    if (!list || !list->is_array()) return out;
    for (const auto& element : *list) {
        auto record = engine::json::As<IncidentData>(element);
        // Elements that do not convert or have no description are dropped, so indexes count the
        // usable records, not the bank's entries.
        if (record && !record->IsEmpty()) out.push_back(std::move(*record));
    }
    return out;
}

IncidentDataManager::Choice IncidentDataManager::ChooseIncident(const engine::json::Json* p_bank,
                                                                const std::vector<std::string>& p_platforms,
                                                                bool p_firstIncident, engine::Random& p_random) {
    Choice choice;
    if (!p_bank) return choice;

    // Only platforms with something to tell take part.
    std::vector<std::pair<std::string, std::vector<IncidentData>>> usable;
    // Keeps the caller's platform order, which decides the "last" platform below.
    for (const auto& platform : p_platforms) {
        auto records = PlatformIncidents(*p_bank, platform);
        if (!records.empty()) usable.emplace_back(platform, std::move(records));
    }
    if (usable.empty()) {
        engine::Log::Warning("[Incidents] the bank has no incident on any platform; no incident today");
        return choice;
    }

    const std::vector<IncidentData>* records = nullptr;
    size_t index = 0;
    // The first incident is fixed rather than drawn: the last usable platform, at a set index.
    if (p_firstIncident) {
        const auto& last = usable.back();
        choice.platform = last.first;
        records = &last.second;
        // A shorter list gives its final record; size() - 1 cannot wrap, since empty lists were
        // left out above.
        index = std::min(static_cast<size_t>(FirstIncidentIndex), records->size() - 1);
        choice.isFirstIncident = true;
    } else {
        // The platform is drawn before the record, so each usable platform has the same chance
        // however many records it holds.
        const auto& picked = usable[static_cast<size_t>(p_random.Range(0, static_cast<int>(usable.size())))];
        choice.platform = picked.first;
        records = &picked.second;
        index = static_cast<size_t>(p_random.Range(0, static_cast<int>(records->size())));
    }
    // Copied, because the lists end with this call.
    choice.data = (*records)[index];
    // Without publication names the choice keeps its default publication. This is the only draw
    // for a first incident, the third otherwise.
    if (auto publication = p_random.PickValue(choice.data.news)) choice.publication = *publication;
    return choice;
}
