/*
 * Keeps one process-wide list of steps, each tagged with an owner pointer that is only compared.
 * Queries pick out one moment's steps, merge them with the caller's own and sort that copy, so Run
 * works on a snapshot.
 */
#include "shell/startup/StartupSteps.h"

#include <algorithm>
#include <utility>

namespace {

struct Entry {
    const void* owner;
    StartupStep step;
};

// Being a function-local static, the list is built on first use, so even a static initialiser
// elsewhere can add a step.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void StartupSteps::Add(const void* owner, StartupStep step) {
    auto& entries = Entries();
    for (Entry& e : entries) {
        // A replaced step keeps its place in the list, and with it its rank among steps of equal
        // order.
        if (e.owner == owner && e.step.name == step.name) {
            e.step = std::move(step);
            return;
        }
    }
    entries.push_back({owner, std::move(step)});
}

void StartupSteps::RemoveAll(const void* owner) {
    auto& entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [owner](const Entry& e) { return e.owner == owner; }),
                  entries.end());
}

std::vector<StartupStep> StartupSteps::For(StartupMoment moment, std::vector<StartupStep> own) {
    std::vector<StartupStep> steps = std::move(own);
    for (const Entry& e : Entries())
        if (e.step.waitsFor == moment) steps.push_back(e.step);
    // The caller's steps went in first, so the stable sort keeps them ahead on a tie: own 100 and
    // 300 with an added 300 run as 100, own 300, added 300.
    std::stable_sort(steps.begin(), steps.end(), [](const StartupStep& a, const StartupStep& b) { return a.order < b.order; });
    return steps;
}

void StartupSteps::Run(StartupMoment moment, std::vector<StartupStep> own) {
    // A step may wake or end a service: the list is taken before any runs.
    for (const StartupStep& step : For(moment, std::move(own)))
        if (step.run) step.run();
}

std::vector<std::string> StartupSteps::Names(StartupMoment moment) {
    std::vector<std::string> names;
    for (const StartupStep& step : For(moment)) names.push_back(step.name);
    return names;
}
