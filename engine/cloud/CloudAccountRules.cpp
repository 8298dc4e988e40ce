/*
 * Normalises and checks the address and password of an account by their text alone, without
 * looking up any account. CheckNewSignIn expects an address that has already been through
 * NormaliseEmail.
 */
#include "engine/cloud/CloudAccountRules.h"

namespace engine {

std::string CloudAccountRules::NormaliseEmail(std::string_view email) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!email.empty() && blank(email.front())) email.remove_prefix(1);
    while (!email.empty() && blank(email.back())) email.remove_suffix(1);
    std::string out(email);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool CloudAccountRules::IsPlausibleEmail(std::string_view e) {
    if (e.empty() || e.size() > MaxEmailLength) return false;
    std::size_t at = e.find('@');
    if (at == std::string_view::npos || at == 0 || e.find('@', at + 1) != std::string_view::npos) return false;
    for (char ch : e) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below as
        // control characters.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;
    }
    std::string_view domain = e.substr(at + 1);
    std::size_t dot = domain.find('.');
    if (domain.empty() || dot == std::string_view::npos) return false;
    if (domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string_view::npos) return false;
    return true;
}

std::optional<std::string> CloudAccountRules::CheckPassword(std::string_view password) {
    // Sizes count bytes, and both limits are themselves allowed.
    if (password.size() < MinPasswordLength) return std::string(WeakPassword);
    if (password.size() > MaxPasswordLength) return std::string(LongPassword);
    return std::nullopt;
}

std::optional<std::string> CloudAccountRules::CheckNewSignIn(std::string_view normalised, std::string_view password) {
    if (!IsPlausibleEmail(normalised)) return std::string(BadEmail);
    return CheckPassword(password);
}

}  // namespace engine
