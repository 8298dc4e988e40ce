/*
 * Answers the connection check, the health check and the metrics page directly and passes all
 * other requests to the service, timing, logging and counting each reply on its way back. Dispatch
 * is the way in: it picks who answers, reduces the route to a label free of ids, logs under that
 * label, then hands it to Count. Count and MetricsText share the counters under one mutex, since
 * requests run on several worker threads at once. The service and store are held by reference, so
 * both must outlive this object.
 */
#include "server/CloudFront.h"

#include <chrono>
#include <cstdio>

#include "server/CloudLog.h"

namespace cloudserver {

CloudFront::CloudFront(CloudService& service, CloudStore& store, bool metrics)
    : _service(service), _store(store), _metrics(metrics) {}

std::string CloudFront::RouteLabel(const std::string& route) {
    if (route.rfind("data/", 0) == 0) {
        // The top of the tree names what kind of data it is; the rest holds ids.
        const std::string rest = route.substr(5);
        const std::size_t slash = rest.find('/');
        static const char* const kTops[] = {"Users", "Developer", "Leaderboard", "Multiplay"};
        // Without a slash, substr takes the whole rest, so a top with nothing below it is still
        // recognised.
        std::string top = rest.substr(0, slash);
        bool known = false;
        for (const char* t : kTops) known = known || top == t;
        // The unknown name is not echoed, or a caller could add a new counter for every name it
        // made up.
        if (!known) return "data/?";
        if (top == "Multiplay" && slash != std::string::npos) {
            const std::string below = rest.substr(slash + 1);
            std::string kind = below.substr(0, below.find('/'));
            if (kind == "Ranking" || kind == "Searching" || kind == "Playing") return "data/Multiplay/" + kind + "/*";
            return "data/Multiplay/*";
        }
        return "data/" + top + (slash == std::string::npos ? "" : "/*");
    }
    if (route.rfind("reset/", 0) == 0) return "reset/*";
    static const char* const kFixed[] = {"auth/anonymous", "auth/create", "auth/signin", "auth/link", "auth/signout",
                                         "auth/reset",     "auth/me",     "health",      "metrics",   "ping"};
    for (const char* f : kFixed)
        if (route == f) return route;
    return "other";
}

Reply CloudFront::Health() {
    // A real query through the same store every call uses: a load balancer sends players here
    // only while the store answers.
    try {
        _store.Read([](StoreTxn& txn) { txn.Get("Developer"); });
        return Reply{200, {{"ok", true}, {"store", _store.Kind()}}};
    } catch (const std::exception& e) {
        // An exception with an empty message still gets a reason, which Dispatch repeats in its
        // error line.
        Reply r{503, {{"ok", false}, {"error", std::string("Cloud store error: ") + (*e.what() ? e.what() : "the store did not answer")}}};
        // Tells Count to raise the store error counter as well as the count for status 503.
        r.storeFault = true;
        return r;
    }
}

Reply CloudFront::Dispatch(const std::string& method, const std::string& route, const std::string& token,
                           const std::string& body, const std::string& peer) {
    const auto started = std::chrono::steady_clock::now();
    Reply reply;
    // The game's connection check: answered at once, whatever the store does.
    if (route == "ping" && method == "GET") reply = Reply{200, {{"ok", true}}};
    else if (route == "health" && (method == "GET" || method == "HEAD")) reply = Health();
    else if (route == "metrics" && _metrics && method == "GET") {
        // A non-empty content type makes the HTTP layer send the text instead of the JSON body.
        reply.contentType = "text/plain; version=0.0.4; charset=utf-8";
        // This runs before Count, so a scrape does not include itself.
        reply.text = MetricsText();
    } else reply = _service.Handle(method, route, token, body, peer);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string label = RouteLabel(route);
    char took[32];
    std::snprintf(took, sizeof took, "%.1fms", seconds * 1000);
    LogInfo(method + " " + label + " " + std::to_string(reply.status) + " " + took);
    if (reply.status >= 500) {
        auto it = reply.body.find("error");
        std::string why = it != reply.body.end() && it->is_string() ? it->get<std::string>() : "";
        // A reply without a textual "error" entry, such as a page, still gets a line naming its
        // status.
        if (why.empty()) why = reply.text.empty() ? "no reason given" : "the page answered " + std::to_string(reply.status);
        LogError("error " + method + " " + label + " " + std::to_string(reply.status) + ": " + why);
    }
    Count(label, reply.status, seconds, reply.storeFault);
    return reply;
}

void CloudFront::Count(const std::string& route, int status, double seconds, bool storeFault) {
    std::lock_guard<std::mutex> lock(_mutex);
    ++_requests[{route, status}];
    // Buckets are cumulative: 0.03 s raises the 0.05 bucket and every larger one. A request over
    // 10 s raises none and shows only in the total.
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++_buckets[i];
    ++_latencyCount;
    _latencySum += seconds;
    if (storeFault) ++_storeErrors;
}

std::string CloudFront::MetricsText() {
    // Held until the text is complete, so buckets, sum and count describe the same set of
    // requests.
    std::lock_guard<std::mutex> lock(_mutex);
    std::string out =
        "# HELP tolvaro_cloud_requests_total Requests answered, by route and status.\n"
        "# TYPE tolvaro_cloud_requests_total counter\n";
    for (const auto& [key, n] : _requests)
        out += "tolvaro_cloud_requests_total{route=\"" + key.first + "\",status=\"" + std::to_string(key.second) + "\"} " +
               std::to_string(n) + "\n";
    out +=
        "# HELP tolvaro_cloud_request_seconds Time from a request's arrival at the service to its answer.\n"
        "# TYPE tolvaro_cloud_request_seconds histogram\n";
    char line[160];
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
        std::snprintf(line, sizeof line, "tolvaro_cloud_request_seconds_bucket{le=\"%g\"} %lld\n", kBuckets[i], _buckets[i]);
        out += line;
    }
    // The "+Inf" bucket has no array slot; it equals the total count.
    std::snprintf(line, sizeof line,
                  "tolvaro_cloud_request_seconds_bucket{le=\"+Inf\"} %lld\ntolvaro_cloud_request_seconds_sum %.6f\n"
                  "tolvaro_cloud_request_seconds_count %lld\n",
                  _latencyCount, _latencySum, _latencyCount);
    out += line;
    out +=
        "# HELP tolvaro_cloud_store_errors_total Requests the store failed under.\n"
        "# TYPE tolvaro_cloud_store_errors_total counter\n"
        "tolvaro_cloud_store_errors_total " + std::to_string(_storeErrors) + "\n";
    return out;
}

}  // namespace cloudserver
