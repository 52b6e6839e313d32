// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewFrameMode.h"

namespace vekss {

// Drops the selection and empties its rectangle, then hands the choice on with the scroll origin
// and the picture's size.
void enterFrameMode(EditorViewModel& model, FrameChoice&& choice) {
    model.dropSelection();
    model.reshapeSelection({});
    const ViewPoint origin = model.scrollOrigin();
    const Rect& bounds = model.pictureBounds();
    enterFrameMode(model.frameState(), std::move(choice), origin.x, origin.y, bounds.width(),
                   bounds.height());
}

} // namespace vekss
