/*
 * Builds e-mail credentials and wipes the password on destruction.
 */
#include "engine/cloud/CloudCredential.h"

#include <sodium.h>

namespace engine {

CloudCredential CloudCredential::FromEmail(std::string_view email, std::string_view password) {
    CloudCredential c;
    c._provider = "password";
    c._email = std::string(email);
    c._password = std::string(password);
    return c;
}

CloudCredential::~CloudCredential() {
    // A plain memset just before the memory is released could be optimised away; sodium_memzero is
    // not.
    if (!_password.empty()) sodium_memzero(_password.data(), _password.size());
}

}  // namespace engine
