/*
 * Encrypts text to hex and back with AES-256-CBC through OpenSSL. Encryption runs the cipher into
 * a byte buffer and hands the filled part to ToHex; decryption turns the hex into bytes with
 * FromHex, checks that they form whole blocks and then reverses the cipher. Both directions check
 * the key and IV sizes first, because OpenSSL receives bare pointers and reads a fixed number of
 * bytes from them. No state is kept between calls except the constant digit table.
 */
#include "engine/Cipher.h"

#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {
// Frees the context on every return path, the early failures included.
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

bool SizesOk(std::string_view key, std::string_view iv) { return key.size() == 32 && iv.size() == 16; }

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string Cipher::ToHex(std::string_view bytes) {
    // Two digits a byte from one table, written into text sized once: a long career's cipher
    // text is megabytes of it.
    static const auto pairs = [] {
        static const char* digits = "0123456789ABCDEF";
        std::array<char, 512> t{};
        // Byte 0xAB (171) puts 'A' at index 342 and 'B' at 343.
        for (int b = 0; b < 256; ++b) {
            t[size_t(b) * 2] = digits[b >> 4];
            t[size_t(b) * 2 + 1] = digits[b & 15];
        }
        return t;
    }();
    std::string out(bytes.size() * 2, '\0');
    char* to = out.data();
    // The bytes are read as unsigned, since a negative char would index before the table.
    for (unsigned char b : bytes) {
        std::memcpy(to, &pairs[size_t(b) * 2], 2);
        to += 2;
    }
    return out;
}

std::optional<std::string> Cipher::FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        // "4F" gives 4 and 15, so the byte 4 * 16 + 15 = 79.
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::string Cipher::EncryptToHex(std::string_view plain, std::string_view key, std::string_view iv) {
    if (!SizesOk(key, iv)) {
        Log::Error("[Cipher] The key must be 32 bytes and the IV 16 bytes.");
        return {};
    }
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv)) != 1) return {};
    // Padding adds 1 to 16 bytes, so one extra block is enough: 5 bytes become 16, and 16 bytes
    // become 32.
    std::vector<unsigned char> out(plain.size() + 16);
    int written = 0, tail = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &written, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1)
        return {};
    return ToHex(std::string_view(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written + tail)));
}

std::optional<std::string> Cipher::DecryptFromHex(std::string_view hex, std::string_view key, std::string_view iv) {
    if (!SizesOk(key, iv)) return std::nullopt;
    auto data = FromHex(hex);
    // Even an empty text encrypts to one full block, so empty data cannot be a valid result of
    // encryption.
    if (!data || data->empty() || data->size() % 16 != 0) return std::nullopt;
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv)) != 1)
        return std::nullopt;
    std::vector<unsigned char> out(data->size() + 16);
    int written = 0, tail = 0;
    if (EVP_DecryptUpdate(ctx.get(), out.data(), &written, Bytes(*data), static_cast<int>(data->size())) != 1)
        return std::nullopt;
    // The update holds back the last block until this call strips its padding: 32 bytes of input
    // give 16 first, then a tail of 0 to 15.
    if (EVP_DecryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;  // bad padding
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written + tail));
}

}  // namespace engine
