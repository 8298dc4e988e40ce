#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What every account backend agrees on: the form of an e-mail address, the password floor and
// the texts of the faults (the login screens show the innermost text as it stands).
class CloudAccountRules {
public:
    static constexpr std::size_t MinPasswordLength = 6;
    static constexpr std::size_t MaxPasswordLength = 1024;
    static constexpr std::size_t MaxEmailLength = 254;

    // Outer texts, one per operation.
    static constexpr const char* CreateFailed = "Account creation failed";
    static constexpr const char* SignInFailed = "Sign-in failed";
    static constexpr const char* ResetFailed = "Password reset failed";
    static constexpr const char* LinkFailed = "Credential link failed";

    // Causes.
    static constexpr const char* BadEmail = "The e-mail address is badly formatted.";
    static constexpr const char* EmailInUse = "The e-mail address is already in use by another account.";
    static constexpr const char* WeakPassword = "The password must be at least 6 characters long.";
    static constexpr const char* LongPassword = "The password is too long.";
    static constexpr const char* WrongPassword = "The password is wrong.";
    static constexpr const char* UnknownUser = "There is no user with this e-mail address.";
    static constexpr const char* NoUser = "Nobody is signed in.";
    static constexpr const char* AlreadyLinked = "This account already has an e-mail sign-in.";
    static constexpr const char* BadCredential = "The credential is not valid.";
    static constexpr const char* Offline = "The cloud is offline.";

    // Trimmed and lower-cased (ASCII) address.
    static std::string NormaliseEmail(std::string_view email);
    // A plausible address: one "@", a non-empty local part, a dotted domain, no blanks.
    static bool IsPlausibleEmail(std::string_view normalised);
    // nullopt when the password is acceptable, else the cause text.
    static std::optional<std::string> CheckPassword(std::string_view password);
    // nullopt when a new e-mail sign-in may be made of this (normalised) address and password,
    // else the cause: the address's form first, then the password.
    static std::optional<std::string> CheckNewSignIn(std::string_view normalised, std::string_view password);
};

}  // namespace engine
