/*
 * Stands in for a network client: Get records the request, then settles its task at once from the
 * stored answer or failure, or parks the source with its request in _pending. The setters settle
 * nothing themselves, so requests already parked wait until CompletePending or FailPending deals
 * with the whole batch.
 */
#include "engine/FakeHttpClient.h"

namespace engine {

namespace {
std::string ErrorStatusText(const HttpResponse& r) {
    return r.statusLine.empty() ? "HTTP error " + std::to_string(r.status) : r.statusLine;
}
}  // namespace

Task<HttpResponse> FakeHttpClient::Get(HttpRequest request) {
    _requests.push_back(request);
    TaskSource<HttpResponse> source;
    switch (_mode) {
        case Mode::Answer: Settle(source, request, _answer); break;
        case Mode::Fail: source.SetError(_failure); break;
        case Mode::Hang: _pending.emplace_back(source, std::move(request)); break;
    }
    return source.GetTask();
}

void FakeHttpClient::Settle(TaskSource<HttpResponse>& source, const HttpRequest& request,
                            const HttpResponse& response) {
    // The flag belongs to the request, so the same 404 answer is an error for one caller and a
    // plain result for another.
    if (request.errorStatusFaults && response.status >= 400) source.SetError(ErrorStatusText(response));
    else source.SetResult(response);
}

void FakeHttpClient::AnswerWith(HttpResponse response) {
    _mode = Mode::Answer;
    _answer = std::move(response);
}

void FakeHttpClient::AnswerWithDate(std::string httpDate) {
    AnswerWith(HttpResponse{200, "HTTP/1.1 200 OK", "", {{"Date", std::move(httpDate)}}});
}

void FakeHttpClient::FailWith(std::string message) {
    _mode = Mode::Fail;
    _failure = std::move(message);
}

void FakeHttpClient::Hang() { _mode = Mode::Hang; }

void FakeHttpClient::CompletePending() { CompletePending(_answer); }

void FakeHttpClient::CompletePending(const HttpResponse& response) {
    // Emptied before the loop, so a request parked while settling joins a new batch and does not
    // disturb the iteration. The mode stays as it was.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& [source, request] : pending) Settle(source, request, response);
}

void FakeHttpClient::FailPending(const std::string& message) {
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& [source, request] : pending) source.SetError(message);
}

}  // namespace engine
