#pragma once
#include "data/JsonFields.h"

// The seven daily challenges, in their order, under the keys every document about them uses:
// the designer's goals and rewards ("Daily Challenges") and the player's saved progress
// ("DailyChallengesData") are both this record, over their own entry.
enum class MissingChallengeKeys {
    Quiet,   // a saved game may predate a challenge: its progress simply starts at nothing
    Logged,  // a designer document names every challenge: a missing one is logged
};

template <class Entry, MissingChallengeKeys Missing = MissingChallengeKeys::Quiet>
struct DailyChallengeKinds {
    Entry ChallengeWinMatch;
    Entry ChallengePerfectPromo;
    Entry ChallengeMakePurchase;
    Entry ChallengeNewBooking;
    Entry ChallengeWatchVideo;
    Entry ChallengeSpeakToPromoter;
    Entry ChallengeRespondIncident;

    // fn(key, entry) for each challenge, in order.
    template <class Fn>
    void ForEach(Fn&& fn) {
        Each(*this, fn);
    }
    template <class Fn>
    void ForEach(Fn&& fn) const {
        Each(*this, fn);
    }

    void FromJson(const JsonFields::Json& j) {
        ForEach([&](const char* key, Entry& entry) {
            if constexpr (Missing == MissingChallengeKeys::Logged) JsonFields::Read(j, key, entry);
            else engine::json::Read(j, key, entry);
        });
    }
    void ToJson(JsonFields::Json& j) const {
        ForEach([&](const char* key, const Entry& entry) { JsonFields::Write(j, key, entry); });
    }

private:
    template <class Self, class Fn>
    static void Each(Self& self, Fn& fn) {
        fn("ChallengeWinMatch", self.ChallengeWinMatch);
        fn("ChallengePerfectPromo", self.ChallengePerfectPromo);
        fn("ChallengeMakePurchase", self.ChallengeMakePurchase);
        fn("ChallengeNewBooking", self.ChallengeNewBooking);
        fn("ChallengeWatchVideo", self.ChallengeWatchVideo);
        fn("ChallengeSpeakToPromoter", self.ChallengeSpeakToPromoter);
        fn("ChallengeRespondIncident", self.ChallengeRespondIncident);
    }
};
