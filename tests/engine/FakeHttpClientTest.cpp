/*
 * Checks the scripted HTTP client: each request is answered, failed or left pending according to
 * the last instruction, without any network. The script stays in force until it is replaced, and
 * every request is recorded.
 */
#include <gtest/gtest.h>

#include "engine/FakeHttpClient.h"

using namespace engine;

TEST(FakeHttpClientTest, AnswersFailsOrHangsAsScripted) {
    FakeHttpClient http;
    auto plain = http.Get("http://ping", 5.0);
    ASSERT_TRUE(plain.IsCompletedSuccessfully());  // done at once
    EXPECT_EQ(plain.Result().status, 200);

    http.AnswerWithDate("Sun, 11 Oct 2020 08:49:37 GMT");
    auto dated = http.Get("http://ping", 5.0);
    ASSERT_TRUE(dated.IsCompletedSuccessfully());
    EXPECT_EQ(dated.Result().Header("date"), "Sun, 11 Oct 2020 08:49:37 GMT");

    // An error status faults the task, with the status line as the error text.
    http.AnswerWith(HttpResponse{503, "HTTP/1.1 503 Service Unavailable", "", {}});
    auto busy = http.Get("http://ping", 5.0);
    EXPECT_TRUE(busy.IsFaulted());
    EXPECT_EQ(busy.Error(), "HTTP/1.1 503 Service Unavailable");

    http.FailWith("Could not resolve host");
    auto offline = http.Get("http://ping", 5.0);
    EXPECT_TRUE(offline.IsFaulted());
    EXPECT_EQ(offline.Error(), "Could not resolve host");

    http.Hang();
    auto a = http.Get("http://ping", 5.0);
    auto b = http.Get("http://ping", 5.0);
    EXPECT_FALSE(a.IsDone());
    EXPECT_EQ(http.PendingCount(), 2u);
    // Answers all waiting requests together, but later ones still hang, as the next Get shows.
    http.CompletePending(HttpResponse{200, "HTTP/1.1 200 OK", "late", {}});
    EXPECT_EQ(a.Result().body, "late");
    EXPECT_TRUE(b.IsCompletedSuccessfully());
    auto c = http.Get("http://ping", 5.0);
    http.FailPending("timed out");
    EXPECT_EQ(c.Error(), "timed out");
    EXPECT_EQ(http.PendingCount(), 0u);
    // Four requests answered at once, two completed late and one failed while pending.
    EXPECT_EQ(http.Requests().size(), 7u);
    EXPECT_EQ(http.Requests().back().url, "http://ping");
}
