#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace vekss::cli {

enum ExitCode { kDone = 0, kFailed = 1, kUsage = 2 };

// Prints one JSON document; texts that are not valid UTF-8 are repaired, never fatal.
void printJson(const nlohmann::json& document);

// "vekss: <message>" on standard error.
void printError(const std::string& message);

} // namespace vekss::cli
