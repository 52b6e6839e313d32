// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>

namespace vekss::cli {

// Each adds its subcommand to app; the subcommand stores its exit status in exitCode.
void addInfoCommand(CLI::App& app, int& exitCode);
void addScanCommand(CLI::App& app, int& exitCode);
void addMakeCaptureCommand(CLI::App& app, int& exitCode);
void addComposeCommand(CLI::App& app, int& exitCode);
void addExportCommand(CLI::App& app, int& exitCode);
void addExportAllCommand(CLI::App& app, int& exitCode);
void addProfileCommand(CLI::App& app, int& exitCode);
void addArchiveCommand(CLI::App& app, int& exitCode);
void addHistoryCommand(CLI::App& app, int& exitCode);

} // namespace vekss::cli
