// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vekss {

// A tool tip that shows text exactly as it is. Qt shows a tool tip as rich text whenever it
// looks like HTML, so a file name such as "<h1>A</h1>" would turn into a heading: the text is
// escaped and wrapped in a paragraph that keeps its spaces and line breaks.
QString plainToolTip(const QString& text);

} // namespace vekss
