// A forgotten password, end to end: the reset request, the e-mail through the operator's mail
// server (a sink this test runs), the page its link opens, the new password, and what becomes of
// the old one and of the account's sessions. On SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <regex>

#include "server/OperatorKit.h"

using namespace servertest;
using nlohmann::json;

namespace {

class ResetMail : public ::testing::TestWithParam<std::string> {};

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
    EXPECT_NE(mail->data.find("Subject: Choose a new password"), std::string::npos);
    std::smatch link;
    ASSERT_TRUE(std::regex_search(mail->data, link, std::regex("https://cloud\\.example\\.org(/v1/reset/[0-9a-f]{64})")))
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

INSTANTIATE_TEST_SUITE_P(Stores, ResetMail, ::testing::ValuesIn(Stores()));

}  // namespace
