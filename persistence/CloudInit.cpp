/*
 * Turns one dependency check into two flags and one event. Start takes whichever backend is
 * current at that moment, CheckRoutine waits for its answer, and Report stores the outcome before
 * telling the listeners. Services that come later read the flags or wait through
 * CallbackWhenInitialized, which polls once a frame.
 */
#include "persistence/CloudInit.h"

#include "persistence/StorageNotice.h"

#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Task.h"
#include "engine/cloud/EmbeddedCloud.h"
#include "engine/cloud/ICloudAuth.h"
#include "engine/services/IAnalytics.h"
#include "engine/cloud/Cloud.h"

namespace {

engine::Routine CheckRoutine(CloudInit* self, engine::Task<engine::DependencyStatus> check,
                             std::function<void(engine::DependencyStatus)> report) {
    co_await check;
    (void)self;
    // A check that did not complete successfully has no result to read, so it counts as
    // unavailable.
    report(check.IsCompletedSuccessfully() ? check.Result() : engine::DependencyStatus::UnavailableOther);
}

engine::Routine WhenInitialized(CloudInit* self, std::function<void()> callback) {
    while (!self->_isInitialized) co_await engine::NextFrame();
    callback();
}

}  // namespace

CloudInit::CloudInit() = default;
CloudInit::~CloudInit() = default;

void CloudInit::Awake() { engine::ClaimInstance(instance, this, "Multiple CloudInit!"); }

void CloudInit::UseEmbeddedCloud(const std::string& file) {
    // A backend already in place wins, and the file is not opened.
    if (engine::Cloud::auth()) return;
    _ownedCloud = std::make_unique<engine::EmbeddedCloud>(file);
    engine::Cloud::SetCurrent(_ownedCloud.get(), _ownedCloud.get());
    // A damaged cloud file was set aside: the player hears of it as of a damaged save file.
    if (!_ownedCloud->setAside().empty() && StorageNotice::state() == StorageNotice::State::Kept)
        StorageNotice::Set(StorageNotice::State::SetAside, _ownedCloud->setAside());
}

void CloudInit::Start() {
    // A duplicate component or a second Start must not report again.
    if (instance != this || _started) return;
    _started = true;
    engine::ICloudAuth* auth = engine::Cloud::auth();
    if (!auth) {
        Report(engine::DependencyStatus::UnavailableOther);
        return;
    }
    StartRoutine(CheckRoutine(this, auth->CheckDependencies(), [this](engine::DependencyStatus s) { Report(s); }));
}

void CloudInit::Report(engine::DependencyStatus status) {
    _dependencyStatus = status;
    // Both flags settle before the event fires, so a listener that reads them sees this outcome.
    _hasReported = true;
    if (status == engine::DependencyStatus::Available) {
        engine::Log::Info("[Cloud] All cloud dependencies resolved");
        _isInitialized = true;
        initialized.Invoke(true);
        engine::Analytics::current().LevelStart();
    } else {
        engine::Log::Error(std::string("[Cloud] Could not resolve all cloud dependencies: ") +
                           engine::DependencyStatusName(status));
        _isInitialized = false;
        initialized.Invoke(false);
    }
}

void CloudInit::CallbackWhenInitialized(std::function<void()> callback) {
    if (!callback) return;
    StartRoutine(WhenInitialized(this, std::move(callback)));
}

void CloudInit::OnDestroy() {
    if (instance == this) engine::Analytics::current().LevelEnd();
    // The owned store dies with this component, so engine::Cloud must let go of it first; a
    // backend set by someone else stays.
    if (_ownedCloud && engine::Cloud::auth() == _ownedCloud.get()) engine::Cloud::SetCurrent(nullptr, nullptr);
    engine::ReleaseInstance(instance, this);
}
