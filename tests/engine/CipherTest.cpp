#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "engine/Cipher.h"
#include "engine/Log.h"

using engine::Cipher;

namespace {
const std::string kKey = "0123456789abcdef0123456789abcdef";
const std::string kIv = "fedcba9876543210";
}  // namespace

// Vectors made with the openssl command line, so the whole chain (key bytes, IV, padding, hex)
// is checked against an independent implementation.
TEST(CipherTest, MatchesKnownVectors) {
    EXPECT_EQ(Cipher::EncryptToHex("", kKey, kIv), "04989748156EFD600D9ACEE2267DCCC3");
    EXPECT_EQ(Cipher::EncryptToHex("DATA/PlayerData", kKey, kIv), "2E58E938CF6880AA5A3D5F4DAEA5D641");
    EXPECT_EQ(Cipher::EncryptToHex("0123456789ABCDEF", kKey, kIv),
              "D5514908BCC55E7AC401C050A69020A50EE62CDA841F90B774727637CFA6B5B6");
    // A fixed IV makes the same text encipher the same way each time: that is how key names
    // are found again.
    EXPECT_EQ(Cipher::EncryptToHex("FirstExecution", kKey, kIv), Cipher::EncryptToHex("FirstExecution", kKey, kIv));
}

TEST(CipherTest, LengthIsWholeBlocksPlusPadding) {
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u, 1000u}) {
        std::string hex = Cipher::EncryptToHex(std::string(n, 'x'), kKey, kIv);
        EXPECT_EQ(hex.size(), 32 * (n / 16 + 1)) << n;
        EXPECT_TRUE(std::all_of(hex.begin(), hex.end(), [](char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); }));
    }
}

TEST(CipherTest, RoundTripsUtf8AndAcceptsLowercaseHex) {
    for (std::string text : {std::string(""), std::string("\xC3\x91" "and\xC3\xBA"),
                             std::string("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"),  // "Привет"
                             std::string("{\"strName\":\"x\",\"nMoney\":5}"), std::string(4096, '\0')}) {
        std::string hex = Cipher::EncryptToHex(text, kKey, kIv);
        auto back = Cipher::DecryptFromHex(hex, kKey, kIv);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, text);
        std::string lower = hex;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return std::tolower(c); });
        EXPECT_EQ(Cipher::DecryptFromHex(lower, kKey, kIv), text);
    }
}

TEST(CipherTest, BadInputGivesNoneNeverAThrow) {
    std::string good = Cipher::EncryptToHex("hello", kKey, kIv);
    std::string otherKey = "ffffffffffffffffffffffffffffffff";
    std::string flippedLast = good;
    flippedLast.back() = flippedLast.back() == '0' ? '1' : '0';  // breaks the padding of the last block
    for (const std::string& bad : {std::string(""), good.substr(1), good + "0", good.substr(0, 30),
                                   std::string(32, 'G'), std::string("zz") + good.substr(2), flippedLast,
                                   good.substr(0, 16) + " " + good.substr(17)}) {
        EXPECT_FALSE(Cipher::DecryptFromHex(bad, kKey, kIv).has_value()) << bad;
    }
    // A wrong key almost always breaks the padding; whatever it gives, it is not the text.
    auto wrong = Cipher::DecryptFromHex(good, otherKey, kIv);
    EXPECT_TRUE(!wrong.has_value() || *wrong != "hello");
    // Keys and IVs of the wrong size are refused.
    engine::LogCapture log;
    engine::Log::SetPrinting(false);
    EXPECT_EQ(Cipher::EncryptToHex("x", "short", kIv), "");
    engine::Log::SetPrinting(true);
    EXPECT_TRUE(log.Contains("[Cipher]"));
    EXPECT_FALSE(Cipher::DecryptFromHex(good, kKey, "short").has_value());
    EXPECT_EQ(Cipher::FromHex("0aFf"), std::string("\x0a\xff", 2));
    EXPECT_FALSE(Cipher::FromHex("0g").has_value());
    EXPECT_EQ(Cipher::ToHex(std::string("\x00\xab", 2)), "00AB");
}
