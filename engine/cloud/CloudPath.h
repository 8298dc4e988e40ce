#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Slash paths into the cloud tree ("Users/<uid>/PlayerData"). Every backend validates a path
// before any use, so a bad id never reaches another player's node or the root:
//  - not empty, no empty segment ("Users//PlayerData", "Users/", "/Users" are refused);
//  - no "." or ".." segment;
//  - no control character, and none of ? # [ ] $ inside a segment;
//  - at most MaxLength bytes and MaxDepth segments.
class CloudPath {
public:
    static constexpr std::size_t MaxLength = 768;
    static constexpr std::size_t MaxDepth = 32;

    // std::nullopt when the path is usable, otherwise a message naming the path and the fault.
    static std::optional<std::string> Validate(std::string_view path);
    // The same rules for one key (a segment, or a key inside a JSON body); "/" is refused too.
    static std::optional<std::string> ValidateSegment(std::string_view segment);
    // Splits a path on "/"; meant for validated paths.
    static std::vector<std::string> Split(std::string_view path);
    static std::string Join(const std::vector<std::string>& segments, std::size_t count);

    // Strict form for ids that come from outside (uids, keys read from a shared node):
    // 1 to 128 ASCII letters, digits, "-" and "_".
    static bool IsSafeId(std::string_view id);
    // The 8-4-4-4-12 hexadecimal form of a duel id.
    static bool IsGuid(std::string_view id);

    // The path as it may appear in a message or log line: control characters escaped, cut short.
    static std::string Printable(std::string_view text);
};

}  // namespace engine
