#include "persistence/AccountDataLink.h"

#include "engine/Log.h"
#include "persistence/SaveManager.h"

namespace {

void NotOffered(const char* what, const AccountDataLink::Callback& callback) {
    engine::Log::Warning(std::string("[Account] ") + what + " is not available");
    if (callback) callback(false, SaveManager::OperationFailed);
}

}  // namespace

void AccountDataLink::SaveAccountData(Callback callback) { NotOffered("SaveAccountData", callback); }

void AccountDataLink::LoadAccountData(Callback callback) { NotOffered("LoadAccountData", callback); }

void AccountDataLink::EraseData(Callback callback) { NotOffered("EraseData", callback); }
