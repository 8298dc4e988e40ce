#pragma once
#include <functional>
#include <string>

// The moves of a whole career between the device and an account, as the login and settings
// screens ask for them: upload after an account change, download after an e-mail sign-in, and
// the erase of the game. They are the save service's (AccountTransfer); tests may stand in.
class AccountDataLink {
public:
    using Callback = std::function<void(bool success, const std::string& message)>;
    static void SaveAccountData(Callback callback);
    static void LoadAccountData(Callback callback);
    static void EraseData(Callback callback);

    // Tests stand in for the save service here (an empty handler keeps the service's own).
    struct Handlers {
        std::function<void(Callback)> save;
        std::function<void(Callback)> load;
        std::function<void(Callback)> erase;
    };
    static void SetHandlers(Handlers handlers);
    static void ClearHandlers() { SetHandlers({}); }
};
