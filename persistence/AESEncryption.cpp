/*
 * Reads and writes preferences under enciphered key names, and enciphers string values as well.
 * Configure picks the Key and IV, which are shared static state used by Encrypt and TryDecrypt, so
 * it must run before the first stored value is touched. A lookup works by enciphering the name
 * again and comparing, which relies on the same name giving the same hex under an unchanged pair.
 * The getters look for the plain name first, so an older value is found before the enciphered one.
 */
#include "persistence/AESEncryption.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Cipher.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

// UseDefaults copies the built-in pair without calling IsValidKey or IsValidIV, so a default of
// the wrong length has to stop the build here.
static_assert(AESEncryption::DefaultKey.size() == 32, "the cipher key is 32 characters");
static_assert(AESEncryption::DefaultIV.size() == 16, "the initialisation vector is 16 characters");

namespace {

engine::PreferenceStore& Store() { return engine::Preferences::current(); }

// Bytes above 0x7f are refused whether char is signed or not: a signed one is negative and falls
// below 0x20, an unsigned one exceeds 0x7e. An empty text passes, so the callers' length test is
// still needed.
bool IsPrintableAscii(std::string_view s) {
    for (char c : s)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code form makes a missing or unreachable file read as no settings where the other
    // form would throw.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool AESEncryption::IsValidKey(std::string_view key) { return key.size() == 32 && IsPrintableAscii(key); }
bool AESEncryption::IsValidIV(std::string_view iv) { return iv.size() == 16 && IsPrintableAscii(iv); }

void AESEncryption::UseDefaults() {
    Key = std::string(DefaultKey);
    IV = std::string(DefaultIV);
}

bool AESEncryption::Configure(const std::filesystem::path& dataDir) {
    // Comes first so that each early return below leaves a complete, usable pair.
    UseDefaults();
    std::optional<std::string> key, iv;
    std::string source;
    const char* envKey = std::getenv(KeyVariable);
    const char* envIv = std::getenv(IVVariable);
    // One variable is enough to choose the environment, and the file is then not read. With only
    // the key set, the IV stays the built-in one and is not taken from the file.
    if (envKey || envIv) {
        if (envKey) key = envKey;
        if (envIv) iv = envIv;
        source = "the environment";
    } else if (!dataDir.empty()) {
        std::filesystem::path file = dataDir / SettingsFileName;
        if (auto text = ReadFile(file)) {
            source = file.string();
            auto doc = engine::json::ParseOrNull(*text);
            if (!doc || !doc->is_object()) {
                engine::Log::Warning("[Save] " + source + " is not a JSON object; the built-in cipher settings apply");
                return false;
            }
            std::string k, v;
            if (engine::json::Read(*doc, "Key", k)) key = k;
            if (engine::json::Read(*doc, "IV", v)) iv = v;
        }
    }
    // The source is named only once a variable or a readable file was found, so an empty one means
    // there is no setting to judge.
    if (source.empty()) return false;

    bool fromSetting = false;
    // Key and IV are judged separately: a good key beside a 15-character IV is taken, the IV stays
    // built in, and the answer is still true.
    if (key) {
        if (IsValidKey(*key)) {
            Key = *key;
            fromSetting = true;
        } else {
            engine::Log::Warning("[Save] the cipher key from " + source +
                                 " is not 32 printable ASCII characters; the built-in key applies");
        }
    }
    if (iv) {
        if (IsValidIV(*iv)) {
            IV = *iv;
            fromSetting = true;
        } else {
            engine::Log::Warning("[Save] the initialisation vector from " + source +
                                 " is not 16 printable ASCII characters; the built-in one applies");
        }
    }
    return fromSetting;
}

std::string AESEncryption::Encrypt(std::string_view text) { return engine::Cipher::EncryptToHex(text, Key, IV); }

std::optional<std::string> AESEncryption::TryDecrypt(std::string_view hex) {
    return engine::Cipher::DecryptFromHex(hex, Key, IV);
}

std::string AESEncryption::Decrypt(std::string_view hex) {
    if (auto text = TryDecrypt(hex)) return *text;
    // The message leaves out both the stored text and the cipher key.
    engine::Log::Warning("[Save] a stored value is not readable cipher text (bad hex or padding); it reads as absent");
    return {};
}

std::optional<std::string> AESEncryption::HexStringToByteArray(std::string_view hex) {
    return engine::Cipher::FromHex(hex);
}

void AESEncryption::SetInt(std::string_view key, int value) { Store().SetInt(Encrypt(key), value); }

int AESEncryption::GetInt(std::string_view key) {
    auto& store = Store();
    if (store.HasKey(key)) {
        int value = store.GetInt(key);
        store.DeleteKey(key);
        return value;
    }
    return store.GetInt(Encrypt(key), -1);
}

void AESEncryption::SetFloat(std::string_view key, float value) { Store().SetFloat(Encrypt(key), value); }

float AESEncryption::GetFloat(std::string_view key) {
    auto& store = Store();
    if (store.HasKey(key)) {
        float value = store.GetFloat(key);
        store.DeleteKey(key);
        return value;
    }
    float value = store.GetFloat(Encrypt(key), -1.0f);
    // -1 doubles as the mark for a missing entry, so a stored -1 goes on to the plain name, which
    // HasKey has just found absent, and comes out as 0.
    if (value != -1.0f) return value;
    return store.GetFloat(key, 0.0f);
}

void AESEncryption::SetString(std::string_view key, std::string_view value) {
    Store().SetString(Encrypt(key), Encrypt(value));
}

std::string AESEncryption::GetString(std::string_view key) {
    auto& store = Store();
    if (store.HasKey(key)) {
        std::string value = store.GetString(key);
        store.DeleteKey(key);
        return value;
    }
    std::string stored = store.GetString(Encrypt(key));
    // A missing entry ends here, so Decrypt and its warning are kept for values that were really
    // stored.
    if (stored.empty()) return store.GetString(key);
    return Decrypt(stored);
}

bool AESEncryption::HasKey(std::string_view key) {
    auto& store = Store();
    return store.HasKey(Encrypt(key)) || store.HasKey(key);
}

void AESEncryption::DeleteKey(std::string_view key) {
    auto& store = Store();
    std::string enciphered = Encrypt(key);
    if (store.HasKey(enciphered)) store.DeleteKey(enciphered);
    else store.DeleteKey(key);
}
