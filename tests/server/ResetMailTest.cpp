// A forgotten password, end to end: the reset request, the e-mail through the operator's mail
// server (a sink this test runs), the page its link opens, the new password, and what becomes of
// the old one and of the account's sessions. On SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <sodium.h>

#include <regex>

#include "engine/cloud/HttpCloud.h"
#include "server/OperatorKit.h"

using namespace servertest;
using nlohmann::json;

namespace {

class ResetMail : public ::testing::TestWithParam<std::string> {};

// The e-mail's body, decoded from its base64 lines.
std::string Body(const SmtpSink::Mail& mail) {
    const auto start = mail.data.find("\r\n\r\n");
    if (start == std::string::npos) return "";
    std::string b64;
    for (char ch : mail.data.substr(start + 4))
        if (ch != '\r' && ch != '\n') b64 += ch;
    std::string out(b64.size(), '\0');
    std::size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), b64.data(), b64.size(), nullptr, &len,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return "";
    out.resize(len);
    return out;
}

Answer Post(httplib::Client& c, const std::string& route, const json& body, const std::string& token = "") {
    return Call(c, "POST", route, token, body.dump());
}

TEST_P(ResetMail, TheLinkInTheEmailSetsANewPasswordOnceAndEndsTheOldSessions) {
    SKIP_WITHOUT_STORE(GetParam());
    SmtpSink sink;
    ASSERT_GT(sink.port(), 0);
    Server server(GetParam(), false, 16,
                  {"--smtp", "smtp://127.0.0.1:" + std::to_string(sink.port()), "--smtp-tls", "off", "--mail-from",
                   "no-reply@cloud.example.org", "--public-url", "https://cloud.example.org/"});
    ASSERT_TRUE(server.ok()) << server.Log();
    auto client = server.Client();
    const std::string email = "reset-" + RandomHex(10) + "@example.org";
    Answer created = Post(*client, "auth/create", {{"email", email}, {"password", "old-password-1"}});
    ASSERT_EQ(created.status, 200) << created.body;
    const std::string oldSession = created.body["token"];
    Answer second = Post(*client, "auth/signin", {{"email", email}, {"password", "old-password-1"}});
    ASSERT_EQ(second.status, 200);

    // An unknown address gets the same answer and no e-mail.
    EXPECT_EQ(Post(*client, "auth/reset", {{"email", "nobody-" + RandomHex(8) + "@example.org"}}).status, 200);
    ASSERT_EQ(Post(*client, "auth/reset", {{"email", email}}).status, 200);
    auto mail = sink.Next(30);
    ASSERT_TRUE(mail) << "no e-mail reached the sink\n" << server.Log();
    EXPECT_NE(mail->to.find(email), std::string::npos);
    EXPECT_NE(mail->from.find("no-reply@cloud.example.org"), std::string::npos);
    EXPECT_NE(mail->data.find("Content-Language: en"), std::string::npos);
    const std::string body = Body(*mail);
    EXPECT_NE(body.find("open this link within the hour"), std::string::npos) << body;
    std::smatch link;
    ASSERT_TRUE(std::regex_search(body, link, std::regex("https://cloud\\.example\\.org(/v1/reset/[0-9a-f]{64})")))
        << mail->data;
    const std::string page = link[1];
    EXPECT_EQ(sink.Count(), 0u) << "the unknown address got an e-mail";

    Page form = GetPage(*client, page);
    EXPECT_EQ(form.status, 200);
    EXPECT_NE(form.type.find("text/html"), std::string::npos);
    EXPECT_NE(form.body.find("name=\"password\""), std::string::npos);
    // Refused: two different passwords, one the account rules refuse. The link still works.
    EXPECT_EQ(PostForm(*client, page, "password=new-password-2&confirm=new-password-3").status, 400);
    EXPECT_EQ(PostForm(*client, page, "password=a&confirm=a").status, 400);
    Page done = PostForm(*client, page, "password=new%20password+2&confirm=new%20password+2");
    EXPECT_EQ(done.status, 200) << done.body;
    EXPECT_NE(done.body.find("password is changed"), std::string::npos);

    // Used once: the page and its form are gone.
    EXPECT_EQ(GetPage(*client, page).status, 404);
    EXPECT_EQ(PostForm(*client, page, "password=third-password&confirm=third-password").status, 404);
    // Every session the account had is over; the old password no longer signs in, the new one does.
    EXPECT_EQ(Call(*client, "GET", "auth/me", oldSession).status, 401);
    EXPECT_EQ(Call(*client, "GET", "auth/me", second.body["token"]).status, 401);
    EXPECT_EQ(Post(*client, "auth/signin", {{"email", email}, {"password", "old-password-1"}}).status, 401);
    EXPECT_EQ(Post(*client, "auth/signin", {{"email", email}, {"password", "new password 2"}}).status, 200);
    // A made-up link opens nothing.
    EXPECT_EQ(GetPage(*client, "/v1/reset/" + std::string(64, 'a')).status, 404);
    EXPECT_EQ(GetPage(*client, "/v1/reset/not-a-token").status, 404);
    // The log names no token and no link.
    EXPECT_EQ(server.Log().find(page.substr(10)), std::string::npos);
}

// The game names its language in the request: the e-mail and the page speak it, from the first
// look at the page to the link once it is used.
TEST_P(ResetMail, TheEmailAndThePageSpeakTheGamesLanguage) {
    SKIP_WITHOUT_STORE(GetParam());
    SmtpSink sink;
    Server server(GetParam(), false, 16,
                  {"--smtp", "smtp://127.0.0.1:" + std::to_string(sink.port()), "--smtp-tls", "off", "--mail-from",
                   "no-reply@cloud.example.org"});
    ASSERT_TRUE(server.ok()) << server.Log();
    auto client = server.Client();
    const std::string email = "sprache-" + RandomHex(10) + "@example.org";
    ASSERT_EQ(Post(*client, "auth/create", {{"email", email}, {"password", "altes-passwort"}}).status, 200);
    ASSERT_EQ(Post(*client, "auth/reset", {{"email", email}, {"language", "Deutsch"}}).status, 200);
    auto mail = sink.Next(30);
    ASSERT_TRUE(mail) << server.Log();
    EXPECT_NE(mail->data.find("Content-Language: de"), std::string::npos);
    const std::string body = Body(*mail);
    EXPECT_NE(body.find("Öffne innerhalb einer Stunde diesen Link"), std::string::npos) << body;
    std::smatch link;
    ASSERT_TRUE(std::regex_search(body, link, std::regex("http://127\\.0\\.0\\.1:[0-9]+(/v1/reset/[0-9a-f]{64})"))) << body;
    const std::string page = link[1];
    Page form = GetPage(*client, page);
    EXPECT_NE(form.body.find("<html lang=\"de\">"), std::string::npos);
    EXPECT_NE(form.body.find("Passwort wiederholen"), std::string::npos);
    EXPECT_NE(PostForm(*client, page, "password=kurz&confirm=kurz").body.find("mindestens 6 Zeichen"), std::string::npos);
    EXPECT_NE(PostForm(*client, page, "password=neues-passwort&confirm=neues-passwort").body.find("Passwort wurde geändert"),
              std::string::npos);
    EXPECT_NE(GetPage(*client, page).body.find("Dieser Link ist abgelaufen"), std::string::npos);
}

TEST_P(ResetMail, WithoutAMailServerTheRequestIsLogged) {
    SKIP_WITHOUT_STORE(GetParam());
    Server server(GetParam());
    ASSERT_TRUE(server.ok());
    auto client = server.Client();
    const std::string email = "nomail-" + RandomHex(10) + "@example.org";
    ASSERT_EQ(Post(*client, "auth/create", {{"email", email}, {"password", "some-password-1"}}).status, 200);
    ASSERT_EQ(Post(*client, "auth/reset", {{"email", email}}).status, 200);
    EXPECT_NE(server.Log().find("no mail server is configured"), std::string::npos) << server.Log();
}

// The game's own client names the game's language in its reset request.
TEST(ResetMailFromTheGame, TheGamesClientSendsItsLanguage) {
    SmtpSink sink;
    Server server("sqlite", false, 16,
                  {"--smtp", "smtp://127.0.0.1:" + std::to_string(sink.port()), "--smtp-tls", "off", "--mail-from",
                   "no-reply@cloud.example.org"});
    ASSERT_TRUE(server.ok());
    auto dir = FreshDir("reset-game");
    engine::HttpCloud cloud(server.url(), (dir / "cloud-session.json").string());
    auto settle = [&](auto& task) {
        for (int i = 0; i < 15000 && !task.IsDone(); ++i) {
            cloud.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        cloud.Pump();
        return task.IsDone();
    };
    const std::string email = "igrok-" + RandomHex(8) + "@example.org";
    auto created = cloud.CreateUserWithEmailAndPassword(email, "parol-igroka");
    ASSERT_TRUE(settle(created));
    ASSERT_TRUE(created.IsCompletedSuccessfully()) << created.Error();
    cloud.mailLanguage = [] { return std::string("Russian"); };
    auto reset = cloud.SendPasswordResetEmail(email);
    ASSERT_TRUE(settle(reset));
    ASSERT_TRUE(reset.IsCompletedSuccessfully()) << reset.Error();
    auto mail = sink.Next(30);
    ASSERT_TRUE(mail) << server.Log();
    EXPECT_NE(mail->data.find("Content-Language: ru"), std::string::npos) << mail->data;
    EXPECT_NE(Body(*mail).find("откройте эту ссылку в течение часа"), std::string::npos);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Stores, ResetMail, ::testing::ValuesIn(Stores()));

}  // namespace
