#include "persistence/AccountDataLink.h"

#include "engine/Log.h"
#include "persistence/SaveManager.h"

namespace {

AccountDataLink::Handlers& Overrides() {
    static AccountDataLink::Handlers handlers;
    return handlers;
}

void NotOffered(const char* what, const AccountDataLink::Callback& callback) {
    engine::Log::Warning(std::string("[Account] ") + what + " is not available");
    if (callback) callback(false, SaveManager::OperationFailed);
}

}  // namespace

void AccountDataLink::SetHandlers(Handlers handlers) { Overrides() = std::move(handlers); }

void AccountDataLink::SaveAccountData(Callback callback) {
    if (auto handler = Overrides().save) return handler(std::move(callback));
    NotOffered("SaveAccountData", callback);
}

void AccountDataLink::LoadAccountData(Callback callback) {
    if (auto handler = Overrides().load) return handler(std::move(callback));
    NotOffered("LoadAccountData", callback);
}

void AccountDataLink::EraseData(Callback callback) {
    if (auto handler = Overrides().erase) return handler(std::move(callback));
    NotOffered("EraseData", callback);
}
