/*
 * Checks how preference names and values are enciphered, stored, read back and given up on,
 * against a store in memory. Text becomes upper-case hex, and that hex serves both as the stored
 * name and, for strings, as the stored value. The fixture installs the store and the built-in key
 * pair before a test and resets that process-wide state afterwards. In the table of store cases
 * the order of reads matters, because reading a plain entry removes it. The last test moves the
 * key pair from built-in to settings file to environment and back to built-in.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "engine/Cipher.h"
#include "engine/Log.h"
#include "engine/MemoryPreferenceStore.h"
#include "persistence/AESEncryption.h"

namespace {

class AESEncryptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrinting(false);
        engine::Preferences::SetCurrent(&store);
        // Key and IV are static, so each test starts from the built-in pair whatever the test
        // before it configured.
        AESEncryption::UseDefaults();
    }
    // Environment variables outlive a test within the process, so the ones the key test sets are
    // removed here even when it stops early.
    void TearDown() override {
        ::unsetenv(AESEncryption::KeyVariable);
        ::unsetenv(AESEncryption::IVVariable);
        AESEncryption::UseDefaults();
        // The store is a member and is destroyed after this method, so the global pointer to it is
        // dropped while it still exists.
        engine::Preferences::SetCurrent(nullptr);
        engine::Log::SetPrinting(true);
    }
    engine::MemoryPreferenceStore store;
};

// An empty string passes, so the size check next to each use is what catches an empty result.
bool IsUpperHex(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

TEST_F(AESEncryptionTest, CipherTextShapeAndRoundTrip) {
    struct Case {
        std::string text;
        // Two digits for each byte after padding to a multiple of 16, where a full multiple gains
        // another 16. 15 bytes become 16 and give 32 digits; the UTF-8 row counts bytes, not
        // characters, so its 25 bytes become 32 and give 64.
        size_t hexDigits;
    };
    const Case cases[] = {
        {"", 32},                                        // one block of padding
        {"DATA/PlayerData", 32},                         // 15 bytes
        {"0123456789abcdef", 64},                        // a whole block gains a padding block
        {"Zoë Kraftwerk \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC", 64},  // UTF-8 throughout
    };
    for (const auto& c : cases) {
        std::string hex = AESEncryption::Encrypt(c.text);
        EXPECT_EQ(hex.size(), c.hexDigits) << c.text;
        EXPECT_TRUE(IsUpperHex(hex)) << hex;
        // Lookups rest on this: a value is found by enciphering its name again, so a cipher text
        // that varied between calls would lose every entry.
        EXPECT_EQ(hex, AESEncryption::Encrypt(c.text)) << "a fixed IV enciphers a name the same way each time";
        EXPECT_EQ(AESEncryption::Decrypt(hex), c.text);
    }
    // Either letter case is read back.
    std::string hex = AESEncryption::Encrypt("ring");
    std::string lower;
    // The cast to unsigned char comes first because tolower is undefined for negative values other
    // than EOF, and plain char may be signed.
    for (char c : hex) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(AESEncryption::Decrypt(lower), "ring");
    EXPECT_EQ(AESEncryption::HexStringToByteArray("0aFf")->size(), 2u);
}

// The store's edge cases, one row each: set-up, then what the reads give.
TEST_F(AESEncryptionTest, StoreEdgeCases) {
    // A row first prepares the store and then reads it. Rows that need only the static
    // AESEncryption calls take the store as auto& and ignore it.
    struct Case {
        const char* name;
        std::function<void(engine::PreferenceStore&)> setUp;
        std::function<void(engine::PreferenceStore&)> check;
    };
    const Case cases[] = {
        {"never written", [](auto&) {},
         [](auto&) {
             // Each type has its own answer for an absent name. For strings that answer equals a
             // stored empty string, so HasKey is the only way to tell the two apart.
             EXPECT_EQ(AESEncryption::GetInt("K"), -1);
             EXPECT_EQ(AESEncryption::GetFloat("K"), 0.0f);
             EXPECT_EQ(AESEncryption::GetString("K"), "");
             EXPECT_FALSE(AESEncryption::HasKey("K"));
         }},
        {"int under the enciphered name, in the clear", [](auto&) { AESEncryption::SetInt("K", 42); },
         [](engine::PreferenceStore& s) {
             EXPECT_FALSE(s.HasKey("K"));
             // Only the name is enciphered for numbers; the value is readable in the store as a
             // plain 42.
             EXPECT_EQ(s.GetInt(AESEncryption::Encrypt("K")), 42);
             EXPECT_EQ(AESEncryption::GetInt("K"), 42);
             // The second read shows that a value under the enciphered name survives reading,
             // unlike the plain copies in the migration rows.
             EXPECT_EQ(AESEncryption::GetInt("K"), 42);
         }},
        {"a stored float of -1 reads as 0", [](auto&) { AESEncryption::SetFloat("K", -1.0f); },
         [](auto&) { EXPECT_EQ(AESEncryption::GetFloat("K"), 0.0f); }},
        {"float", [](auto&) { AESEncryption::SetFloat("K", 2.5f); },
         [](auto&) { EXPECT_EQ(AESEncryption::GetFloat("K"), 2.5f); }},
        {"empty string is 32 digits and reads back empty", [](auto&) { AESEncryption::SetString("K", ""); },
         [](engine::PreferenceStore& s) {
             // Padding turns empty text into one block of 16 bytes, so an empty string still
             // leaves an entry that HasKey can find.
             EXPECT_EQ(s.GetString(AESEncryption::Encrypt("K")).size(), 32u);
             EXPECT_EQ(AESEncryption::GetString("K"), "");
             EXPECT_TRUE(AESEncryption::HasKey("K"));
         }},
        {"string value enciphered", [](auto&) { AESEncryption::SetString("K", "Harbor City"); },
         [](engine::PreferenceStore& s) {
             EXPECT_EQ(s.GetString(AESEncryption::Encrypt("K")), AESEncryption::Encrypt("Harbor City"));
             EXPECT_EQ(AESEncryption::GetString("K"), "Harbor City");
         }},
        {"plain string migrates once", [](engine::PreferenceStore& s) { s.SetString("K", "old save"); },
         [](engine::PreferenceStore& s) {
             // HasKey also sees the plain name. It is asked before GetString, since that read
             // drops the plain copy.
             EXPECT_TRUE(AESEncryption::HasKey("K"));
             EXPECT_EQ(AESEncryption::GetString("K"), "old save");
             EXPECT_FALSE(s.HasKey("K"));
             EXPECT_EQ(AESEncryption::GetString("K"), "") << "nothing was written under the enciphered name";
         }},
        {"plain int migrates once", [](engine::PreferenceStore& s) { s.SetInt("K", 7); },
         [](auto&) {
             EXPECT_EQ(AESEncryption::GetInt("K"), 7);
             // The first read handed over 7 and removed it without writing it back, so this one
             // finds nothing and gives the absent value.
             EXPECT_EQ(AESEncryption::GetInt("K"), -1);
         }},
        {"plain float migrates once", [](engine::PreferenceStore& s) { s.SetFloat("K", 3.0f); },
         [](auto&) {
             EXPECT_EQ(AESEncryption::GetFloat("K"), 3.0f);
             EXPECT_EQ(AESEncryption::GetFloat("K"), 0.0f);
         }},
        {"writing leaves a plain copy alone",
         [](engine::PreferenceStore& s) {
             // The two writes go to different names: "K" holds the plain text and Encrypt("K")
             // holds the enciphered one.
             s.SetString("K", "plain");
             AESEncryption::SetString("K", "new");
         },
         [](engine::PreferenceStore& s) {
             EXPECT_TRUE(s.HasKey("K"));
             EXPECT_EQ(AESEncryption::GetString("K"), "plain") << "the plain copy is read (and dropped) first";
             EXPECT_EQ(AESEncryption::GetString("K"), "new");
         }},
        {"delete with both names removes the enciphered one only",
         [](engine::PreferenceStore& s) {
             s.SetString("K", "plain");
             AESEncryption::SetString("K", "new");
             AESEncryption::DeleteKey("K");
         },
         [](engine::PreferenceStore& s) {
             // With both present the first delete takes the enciphered entry. Only when the plain
             // one is alone does the second delete below remove it.
             EXPECT_FALSE(s.HasKey(AESEncryption::Encrypt("K")));
             EXPECT_TRUE(s.HasKey("K"));
             EXPECT_TRUE(AESEncryption::HasKey("K"));
             AESEncryption::DeleteKey("K");
             EXPECT_FALSE(AESEncryption::HasKey("K"));
         }},
        {"not hex reads as absent",
         [](engine::PreferenceStore& s) { s.SetString(AESEncryption::Encrypt("K"), "ZZ-not-hex"); },
         [](auto&) { EXPECT_EQ(AESEncryption::GetString("K"), ""); }},
        {"odd length reads as absent",
         [](engine::PreferenceStore& s) { s.SetString(AESEncryption::Encrypt("K"), AESEncryption::Encrypt("x") + "A"); },
         [](auto&) { EXPECT_EQ(AESEncryption::GetString("K"), ""); }},
        {"wrong padding reads as absent",
         [](engine::PreferenceStore& s) {
             // Whole blocks of valid hex, but not a cipher text of this key: the padding check fails.
             s.SetString(AESEncryption::Encrypt("K"), std::string(32, 'A'));
         },
         [](auto&) { EXPECT_EQ(AESEncryption::GetString("K"), ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one store and the same name "K", so a leftover from one row would change what
        // the next one reads.
        store.DeleteAll();
        c.setUp(store);
        engine::LogCapture log;
        c.check(store);
    }
}

TEST_F(AESEncryptionTest, UnreadableValueIsLogged) {
    // The 32 digits decode to sixteen bytes of 0xAA, one whole block, so the text passes the hex
    // and length checks and is turned down by the padding check.
    store.SetString(AESEncryption::Encrypt("K"), std::string(32, 'A'));
    engine::LogCapture log;
    EXPECT_EQ(AESEncryption::GetString("K"), "");
    EXPECT_TRUE(log.Contains("reads as absent"));
    // TryDecrypt keeps unreadable input distinct from enciphered empty text, a difference that
    // GetString hides by giving an empty string for both.
    EXPECT_EQ(AESEncryption::TryDecrypt(std::string(32, 'A')), std::nullopt);
}

TEST_F(AESEncryptionTest, KeyAndIvComeFromSettingsWithTheBuiltInPairAsDefault) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // settings file.
    auto dir = std::filesystem::temp_directory_path() / ("tolvaro_cipher_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A folder left by an earlier process with the same id could still hold a settings file, which
    // would spoil the case without settings.
    std::filesystem::remove(dir / AESEncryption::SettingsFileName);

    // No setting: the built-in pair, which old saves were written with.
    EXPECT_FALSE(AESEncryption::Configure(dir));
    EXPECT_EQ(AESEncryption::Key, AESEncryption::DefaultKey);
    const std::string builtIn = AESEncryption::Encrypt("DATA/PlayerData");

    // The file in the data folder.
    const std::string fileKey = "abcdefghijklmnopqrstuvwxyz012345";
    const std::string fileIv = "ABCDEFGHIJKLMNOP";
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before Configure reads it.
        std::ofstream(dir / AESEncryption::SettingsFileName) << R"({"Key":")" << fileKey << R"(","IV":")" << fileIv << R"("})";
    }
    EXPECT_TRUE(AESEncryption::Configure(dir));
    EXPECT_EQ(AESEncryption::Key, fileKey);
    EXPECT_EQ(AESEncryption::IV, fileIv);
    EXPECT_NE(AESEncryption::Encrypt("DATA/PlayerData"), builtIn);
    // Passing the pair explicitly to the cipher gives the same text, which ties Encrypt to the
    // configured key and IV rather than merely to some changed ones.
    EXPECT_EQ(AESEncryption::Encrypt("x"), engine::Cipher::EncryptToHex("x", fileKey, fileIv));

    // The environment wins over the file; a value of the wrong form keeps the default.
    ::setenv(AESEncryption::KeyVariable, "too short", 1);
    {
        engine::LogCapture log;
        EXPECT_FALSE(AESEncryption::Configure(dir));
        EXPECT_TRUE(log.Contains("not 32 printable ASCII"));
        EXPECT_FALSE(log.Contains("too short")) << "a key is never logged";
    }
    // The file still holds a valid key at this point, yet a malformed variable leads to the
    // built-in key and not to the one in the file.
    EXPECT_EQ(AESEncryption::Key, AESEncryption::DefaultKey);
    ::setenv(AESEncryption::KeyVariable, fileKey.c_str(), 1);
    EXPECT_TRUE(AESEncryption::Configure(dir));
    EXPECT_EQ(AESEncryption::Key, fileKey);
    // The file still offers an IV too. Once the key comes from the environment the file's IV is
    // not mixed in, and the built-in one is used.
    EXPECT_EQ(AESEncryption::IV, AESEncryption::DefaultIV) << "the IV was not set in the environment";

    // A damaged settings file: logged, built-in pair.
    ::unsetenv(AESEncryption::KeyVariable);
    { std::ofstream(dir / AESEncryption::SettingsFileName) << "{\"Key\": "; }
    // The variable had to be unset first, since the environment wins over the file and would hide
    // the damage.
    EXPECT_FALSE(AESEncryption::Configure(dir));
    EXPECT_EQ(AESEncryption::Key, AESEncryption::DefaultKey);
    std::filesystem::remove_all(dir);
}

}  // namespace
