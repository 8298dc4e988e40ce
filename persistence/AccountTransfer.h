#pragma once
#include <functional>
#include <string>

// The save service's moves of a whole career between the device and an account:
//  - SaveAccountData: after an account change (an e-mail account created, or a sign-out into a
//    new anonymous account) every record is saved in turn, and while connected each save also
//    writes the record under the newly signed-in user;
//  - LoadAccountData: after an e-mail sign-in the local copies are removed (DownLoadAccountData)
//    and every record is loaded again, so each load takes the account's cloud copy;
//  - EraseData: the game is wiped locally and, when connected, the user's cloud node.
// The chains never stop at a failed step (whatever can be moved is moved), but their answer is
// the first step that failed, not only the last step's. A record that the account simply does
// not have (loads that answer "Data loaded failed" and fall back to a fresh record) is no
// failure. An erase that could not reach the cloud says so: the cloud copy is still there and a
// later connected start would bring the progress back.
// Every operation answers its callback exactly once; before the save service is initialised,
// (false, "Operation Failed") at once. The steps run on the save service's object.
class AccountTransfer {
public:
    using Callback = std::function<void(bool success, const std::string& message)>;

    static constexpr const char* OperationFailed = "Operation Failed";
    static constexpr const char* ConnectionFailed = "Connection Failed";
    static constexpr const char* DataDownloaded = "Data downloaded successfully";
    static constexpr const char* DataErased = "Data erased successfully";
    static constexpr const char* EraseTimeout = "Erase data timeout";
    static constexpr const char* ErasedLocallyOnly = "Data erased on this device only: the cloud copy was not erased";
    static constexpr const char* ChangedToMailAccount = "[Settings] Changed to mail account";

    static void SaveAccountData(Callback callback);
    static void LoadAccountData(Callback callback);
    static void DownLoadAccountData(Callback callback);
    static void EraseData(Callback callback);

    // The seven record names ("PlayerData", "PlayerSchedule", ...), as in their local keys.
    static const char* const* RecordNames();
    static constexpr int RecordCount = 7;
};
