#pragma once
#include <memory>
#include <string>

// A wrestler known by name; the name is unique, compared exactly, and finds the portraits.
class WrestlerData {
public:
    WrestlerData() = default;
    std::string wrestlerName;
};
