#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The enciphered corner of the preference store: key names, and string values, are stored as
// uppercase hex of their AES-256-CBC cipher text, so the player record and the player's own
// board scores cannot be read or edited by opening the preference file. Ints and floats are
// stored in the clear under the enciphered name. A value found under the plain name of a key is
// handed out once and that plain key removed (saves written before the store was enciphered).
//
// Key and IV are settings. Their defaults are built in; an installation may set its own pair
// (Configure), and must then keep it: values stored under one pair cannot be found under another.
//   - environment: TOLVARO_SAVE_KEY (32 ASCII characters) and TOLVARO_SAVE_IV (16);
//   - otherwise the file "save-cipher.json" in the data folder: {"Key": "...", "IV": "..."}.
// A setting of the wrong form is logged and the default kept. The key is never logged.
//
// A stored string that is not valid hex or fails the padding check reads as absent (the empty
// text) with a warning, never an exception. Main thread only; nothing is cached.
class AESEncryption {
public:
    static constexpr std::string_view DefaultKey = "t0lv4r0-r1ngs1d3-s4v3-k3y-2020AB";
    static constexpr std::string_view DefaultIV = "rop3-br34k-iv-16";
    static constexpr const char* KeyVariable = "TOLVARO_SAVE_KEY";
    static constexpr const char* IVVariable = "TOLVARO_SAVE_IV";
    static constexpr const char* SettingsFileName = "save-cipher.json";

    static inline std::string Key = std::string(DefaultKey);
    static inline std::string IV = std::string(DefaultIV);

    // Reads the settings (environment first, then the file in dataDir); answers whether the
    // pair in use came from a setting. Without any setting the defaults are put back.
    static bool Configure(const std::filesystem::path& dataDir);
    static void UseDefaults();
    // 32 (key) or 16 (IV) printable ASCII characters.
    static bool IsValidKey(std::string_view key);
    static bool IsValidIV(std::string_view iv);

    static std::string Encrypt(std::string_view text);
    // None when the hex text is malformed or does not decipher (wrong padding, wrong key).
    static std::optional<std::string> TryDecrypt(std::string_view hex);
    // The text, or the empty text (with a warning) when it cannot be deciphered.
    static std::string Decrypt(std::string_view hex);
    // length/2 bytes, either letter case; none when the length is odd or a digit is not hex.
    static std::optional<std::string> HexStringToByteArray(std::string_view hex);

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key);          // -1 when nothing is stored
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key);      // 0 when nothing is stored (and for a stored -1)
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key);  // "" when nothing (readable) is stored
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
};
