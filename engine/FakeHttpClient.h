#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Http.h"

namespace engine {

// A scripted double. By default every request is answered at once with 200 and no headers.
// In Hang mode requests stay pending until CompletePending or FailPending.
class FakeHttpClient : public IHttpClient {
public:
    enum class Mode { Answer, Fail, Hang };

    using IHttpClient::Get;
    Task<HttpResponse> Get(HttpRequest request) override;

    // Answer each request with this (an error status faults, as the real client does).
    void AnswerWith(HttpResponse response);
    // A 200 answer carrying this "Date" header text.
    void AnswerWithDate(std::string httpDate);
    void FailWith(std::string message);
    void Hang();

    // Settle every request held in Hang mode, with the current answer or with a failure.
    void CompletePending();
    void CompletePending(const HttpResponse& response);
    void FailPending(const std::string& message);

    const std::vector<HttpRequest>& Requests() const { return _requests; }
    size_t PendingCount() const { return _pending.size(); }

private:
    void Settle(TaskSource<HttpResponse>& source, const HttpRequest& request, const HttpResponse& response);

    Mode _mode = Mode::Answer;
    HttpResponse _answer{200, "HTTP/1.1 200 OK", "", {}};
    std::string _failure = "Cannot connect to destination host";
    std::vector<HttpRequest> _requests;
    std::vector<std::pair<TaskSource<HttpResponse>, HttpRequest>> _pending;
};

}  // namespace engine
