#pragma once

namespace engine {

// The kinds of cloud call, for scripting and recording them in the test double.
enum class CloudOp {
    CheckDependencies,
    SignInAnonymously,
    CreateUser,
    SignInWithEmail,
    SendPasswordReset,
    SignInWithCredential,
    LinkWithCredential,
    SignOut,
    Read,
    WriteJson,
    WriteString,
    Remove,
};

const char* CloudOpName(CloudOp op);

}  // namespace engine
