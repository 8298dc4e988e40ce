#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/cloud/DependencyStatus.h"

namespace engine {
class EmbeddedCloud;
}

// Starts the cloud once per run: runs the backend's dependency check, reports it through
// `initialized`, and marks the start and end of play for analytics. The backend is the one set
// in engine::Cloud, or an embedded store this service opens and owns (UseEmbeddedCloud).
class CloudInit : public engine::Component {
public:
    static inline CloudInit* instance = nullptr;

    CloudInit();
    ~CloudInit() override;

    engine::Event<bool> initialized;
    engine::DependencyStatus _dependencyStatus = engine::DependencyStatus::UnavailableOther;
    bool _isInitialized = false;

    // Opens the embedded cloud at this file (":memory:" for none on disk) and makes it the
    // run's backend, unless one is set already. Call before the scene starts.
    void UseEmbeddedCloud(const std::string& file);

    // Calls back once the check has reported success: at once when it has, else in the first
    // frame it has. Never calls back after a failed check.
    void CallbackWhenInitialized(std::function<void()> callback);

    // Whether the check has reported (either way), for services that wake after the report.
    bool hasReported() const { return _hasReported; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Report(engine::DependencyStatus status);

    std::unique_ptr<engine::EmbeddedCloud> _ownedCloud;
    bool _hasReported = false;
    bool _started = false;
};
