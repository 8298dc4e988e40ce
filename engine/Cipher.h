#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// AES-256-CBC with PKCS7 padding (OpenSSL EVP), shown as hex text. The key is 32 bytes and the
// IV 16 bytes (the UTF-8 bytes of the configured strings). Text goes in and comes out as UTF-8
// bytes, untouched.
//
// This hides stored values from a casual look into the preference file; it is not protection:
// the key ships with the game and there is no MAC. Rely on it for nothing else.
class Cipher {
public:
    // Uppercase hex of the cipher bytes: 32 x (n / 16 + 1) digits for n bytes of text, so the
    // empty text gives 32. A key or IV of the wrong size gives the empty text and an error line.
    static std::string EncryptToHex(std::string_view plain, std::string_view key, std::string_view iv);
    // Hex of either case back to text. Bad hex, odd length, a length that is not whole blocks,
    // wrong padding, or a wrong-size key or IV give none; it never throws.
    static std::optional<std::string> DecryptFromHex(std::string_view hex, std::string_view key, std::string_view iv);

    static std::string ToHex(std::string_view bytes);                     // uppercase
    static std::optional<std::string> FromHex(std::string_view hex);      // either case; none if malformed
};

}  // namespace engine
