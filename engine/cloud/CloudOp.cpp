/*
 * Turns a CloudOp value into the text of its enumerator. The result is a string literal, so the
 * pointer stays valid for the whole run and the caller does not free it.
 */
#include "engine/cloud/CloudOp.h"

namespace engine {

const char* CloudOpName(CloudOp op) {
    switch (op) {
        case CloudOp::CheckDependencies: return "CheckDependencies";
        case CloudOp::SignInAnonymously: return "SignInAnonymously";
        case CloudOp::CreateUser: return "CreateUser";
        case CloudOp::SignInWithEmail: return "SignInWithEmail";
        case CloudOp::SendPasswordReset: return "SendPasswordReset";
        case CloudOp::SignInWithCredential: return "SignInWithCredential";
        case CloudOp::LinkWithCredential: return "LinkWithCredential";
        case CloudOp::SignOut: return "SignOut";
        case CloudOp::Read: return "Read";
        case CloudOp::WriteJson: return "WriteJson";
        case CloudOp::WriteString: return "WriteString";
        case CloudOp::Remove: return "Remove";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

}  // namespace engine
