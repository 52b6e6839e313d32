// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QWidget;

namespace vekss {

// The whole-folder export of the File menu: asks for the folders, the file type and whether
// to overwrite, runs the export with its progress dialog, and ends with one message saying
// how many pictures were written and which failed; after a failure the dialog opens again
// with what was entered. startFolder is proposed as the folder of captures.
void runFolderExport(QWidget* parent, const std::string& startFolder);

} // namespace vekss
