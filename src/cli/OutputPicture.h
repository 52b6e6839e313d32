// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/PictureExport.h"
#include "image/DibCanvas.h"
#include "image/Failure.h"

#include <string>

namespace vekss::cli {

// The commands that write a picture (compose, export, profile) write PNG, JPEG or BMP by the
// extension of the name they are given, through the same writers as the window's export.

// True when name ends in an extension the writers know; otherwise prints the program's
// refusal and returns false, before any work is done.
bool acceptOutputName(const std::string& name);

// Prints the program's message for a write of name that did not happen, in the failure's own
// words with name as the terminal may show it.
void printWriteFailure(const std::string& name, const Failure& failure);

// Writes picture to name in the format its extension names; the failure, with the program's
// message printed, when that fails.
Failure writeOutputPicture(const std::string& name, const DibCanvas& picture);

} // namespace vekss::cli
