// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace vekss {

// Picture number image (0 … 9) of the tool bar, at 24 × 24 and 48 × 48 for dense screens.
QIcon toolBarIcon(int image);

} // namespace vekss
