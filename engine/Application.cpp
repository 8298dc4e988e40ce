/*
 * Checks outbound links and passes them to a replaceable opener, and keeps a flag that records a
 * request to quit. OpenURL filters the address first, then notes it and takes the opener from one
 * shared state under its mutex. The quit flag is a separate atomic, so it needs no lock.
 */
#include "engine/Application.h"

#include <atomic>
#include <cctype>
#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {

struct UrlState {
    std::mutex mutex;
    Application::UrlOpener opener;
    std::string last;
};

// Built on first use, so an opener can be set even while other static objects are being
// constructed.
UrlState& State() {
    static UrlState state;
    return state;
}

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::atomic<bool> g_quitRequested{false};

}  // namespace

void Application::Quit() { g_quitRequested = true; }
bool Application::quitRequested() { return g_quitRequested; }
void Application::ResetQuit() { g_quitRequested = false; }

bool Application::IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://")) rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/') return false;  // no host
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == ' ' || c == '"' || c == '\\') return false;
    }
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("[Application] Refused to open a link that is not an http(s) address");
        return false;
    }
    UrlOpener opener;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        s.last = std::string(url);
        // Copied so that the call below runs without the lock; an opener that itself calls OpenURL
        // or SetUrlOpener would otherwise deadlock.
        opener = s.opener;
    }
    if (!opener) {
        Log::Info("[Application] Link not opened (no browser here): " + std::string(url));
        return false;
    }
    return opener(std::string(url));
}

void Application::SetUrlOpener(UrlOpener opener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.opener = std::move(opener);
}

const std::string& Application::lastOpenedUrl() {
    return State().last;
}

void Application::ResetLastOpenedUrl() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.last.clear();
}

}  // namespace engine
