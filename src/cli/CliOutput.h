// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/Failure.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace vekss::cli {

// kInterrupted: stopped by Ctrl+C (128 + SIGINT, as a shell reports it).
enum ExitCode { kDone = 0, kFailed = 1, kUsage = 2, kInterrupted = 130 };

// The exit status for how a step ended: done, refused (a name the program cannot write, like
// any usage error), stopped by the user, or failed.
int exitCodeOf(const Failure& failure);

// Prints one JSON document; texts that are not valid UTF-8 are repaired, never fatal.
void printJson(const nlohmann::json& document);

// "vekss: <message>" on standard error, made safe for a terminal.
void printError(const std::string& message);
// "vekss: warning: <message>" on standard error, made safe for a terminal.
void printWarning(const std::string& message);
// "vekss: <message>" on standard error for a message in the program's own words (the save
// failure, say), printed with its own line breaks. Outside data it carries (paths, names)
// must have gone through terminalText when it was put in.
void printMessage(const std::string& message);

// text with control characters (C0, DEL, C1), invalid UTF-8 and backslashes written as C
// escapes the way `ls -b` does (\n, \t, \033, \302\233, \377, \\), and the characters that are
// invisible or reorder text (format characters such as U+202E, line and paragraph separators)
// as \u202E or \U000E0041, so names read from disk or from a picture can neither drive the
// terminal nor forge or hide a line. Everything else, Japanese included, stays as it is. Every
// text a command prints goes through here; JSON keeps the true text.
std::string terminalText(std::string_view text);

// Flushes standard output; false with a message on standard error when anything written to it
// was lost (a full disk, a closed pipe).
bool finishOutput();

} // namespace vekss::cli
