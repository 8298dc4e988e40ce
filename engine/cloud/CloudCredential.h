#pragma once
#include <string>
#include <string_view>

namespace engine {

// An opaque proof of identity handed to SignInWithCredential / LinkWithCredential. The game only
// makes e-mail credentials; the accessors are for the backends. The password is wiped from
// memory when the credential goes away and is never printed.
class CloudCredential {
public:
    static CloudCredential FromEmail(std::string_view email, std::string_view password);

    CloudCredential() = default;
    CloudCredential(const CloudCredential&) = default;
    CloudCredential& operator=(const CloudCredential&) = default;
    CloudCredential(CloudCredential&&) = default;
    CloudCredential& operator=(CloudCredential&&) = default;
    ~CloudCredential();

    const std::string& Provider() const { return _provider; }  // "password" or empty
    bool IsValid() const { return !_provider.empty(); }
    const std::string& Email() const { return _email; }
    const std::string& Password() const { return _password; }

private:
    std::string _provider;
    std::string _email;
    std::string _password;
};

}  // namespace engine
