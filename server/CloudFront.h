#pragma once
#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "server/CloudService.h"

namespace cloudserver {

// Where the transport hands every "/v1/..." request over: answers the connection check ("ping"),
// the health check and the metrics itself, passes the rest to CloudService, and writes one log line per request (method,
// route without ids, status, time) plus an error line with the reason for every 5xx.
class CloudFront {
public:
    CloudFront(CloudService& service, CloudStore& store, bool metrics);

    // route is the part after "/v1/"; token the bearer token ("" when none).
    Reply Dispatch(const std::string& method, const std::string& route, const std::string& token,
                   const std::string& body, const std::string& peer);

    // The route as logged and counted: no player ids, paths or tokens ("data/Users/*").
    static std::string RouteLabel(const std::string& route);
    // The counters in the Prometheus text format.
    std::string MetricsText();

    // Upper bounds of the latency buckets, seconds.
    static constexpr std::array<double, 10> kBuckets = {0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 10};

private:
    Reply Health();
    void Count(const std::string& route, int status, double seconds, bool storeFault);

    CloudService& _service;
    CloudStore& _store;
    bool _metrics;
    std::mutex _mutex;
    std::map<std::pair<std::string, int>, long long> _requests;  // (route, status)
    std::array<long long, kBuckets.size()> _buckets{};
    long long _latencyCount = 0;
    double _latencySum = 0;
    long long _storeErrors = 0;
};

}  // namespace cloudserver
