// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/frames/FrameChooserControls.h"
#include "ui/support/DialogControl.h"

// The controls of the comment editor ("コメントを入力してください"). Its field and the label
// above it carry the names of the frame chooser's comment field and guidance line.
namespace vekss::CommentControls {

// Every control of the comment editor shows this topic.
inline constexpr int DialogHelp = 131240;

inline constexpr DialogControl Label{FrameChooserControls::Guidance.name};
inline constexpr DialogControl Comment{FrameChooserControls::Comment.name};
inline constexpr DialogControl Ok{DialogButtons::Ok};
inline constexpr DialogControl Cancel{DialogButtons::Cancel};

} // namespace vekss::CommentControls
