// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/support/DialogControl.h"

// The numbered controls of the About box.
namespace vekss::AboutControls {

inline constexpr DialogControl WebLink{"1024"};
inline constexpr DialogControl Licence{"licence"};
inline constexpr DialogControl Ok{DialogButtons::Ok};

} // namespace vekss::AboutControls
