#include "persistence/AccountDataLink.h"

#include "persistence/AccountTransfer.h"

namespace {

// A local static is built on first use, so handlers can be set however early the first call comes.
AccountDataLink::Handlers& Overrides() {
    static AccountDataLink::Handlers handlers;
    return handlers;
}

}  // namespace

void AccountDataLink::SetHandlers(Handlers handlers) { Overrides() = std::move(handlers); }

void AccountDataLink::SaveAccountData(Callback callback) {
    // The handler is copied out first, so it may replace the handlers while it runs without
    // destroying itself.
    if (auto handler = Overrides().save) return handler(std::move(callback));
    AccountTransfer::SaveAccountData(std::move(callback));
}

void AccountDataLink::LoadAccountData(Callback callback) {
    if (auto handler = Overrides().load) return handler(std::move(callback));
    AccountTransfer::LoadAccountData(std::move(callback));
}

void AccountDataLink::EraseData(Callback callback) {
    if (auto handler = Overrides().erase) return handler(std::move(callback));
    AccountTransfer::EraseData(std::move(callback));
}
