#include "CliOutput.h"

#include <iostream>

namespace vekss::cli {

void printJson(const nlohmann::json& document) {
    std::cout << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void printError(const std::string& message) {
    std::cerr << "vekss: " << message << '\n';
}

} // namespace vekss::cli
