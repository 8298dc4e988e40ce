#pragma once

namespace engine {

// Outcome of the cloud's start-up check. The game only tells Available from anything else.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };

const char* DependencyStatusName(DependencyStatus status);

}  // namespace engine
