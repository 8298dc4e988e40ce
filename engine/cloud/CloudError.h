#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A cloud fault: a message and its chain of inner causes, outermost first. A Task carries it as
// one line of text, the messages joined by Separator:
//   "Sign-in failed | caused by: The password is wrong."
// Parse() splits such a text back; a text without the separator is a fault with no cause.
// The account service shows InnermostMessage(text), the cause at most two levels down.
struct CloudError {
    static constexpr std::string_view Separator = " | caused by: ";

    std::string message;
    std::vector<std::string> inner;  // inner[0] caused message, inner[1] caused inner[0], ...

    std::string ToText() const;
    static CloudError Parse(std::string_view text);
    static std::string InnermostMessage(std::string_view text, int maxLevels = 2);
};

}  // namespace engine
