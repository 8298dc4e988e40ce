#pragma once
#include <string>

namespace engine {

// The signed-in account as the game sees it. Email is empty for an anonymous (guest) account.
struct CloudUser {
    std::string UserId;
    bool IsAnonymous = true;
    std::string Email;

    bool operator==(const CloudUser&) const = default;
};

}  // namespace engine
