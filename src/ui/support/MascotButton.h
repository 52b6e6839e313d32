// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "image/DibCanvas.h"

#include <QPushButton>

namespace vekss {

class MascotAnimation;
class ResourceArchive;

// ピルモ's button: the mascot's current cell drawn over the button face, its foot a quarter
// of the height above the bottom edge. Pressing it does nothing.
class MascotButton : public QPushButton {
    Q_OBJECT

public:
    MascotButton(MascotAnimation& mascot, QWidget* parent = nullptr);

    // Binds the mascot to its artwork in the common archive.
    void attachArtwork(const ResourceArchive& common);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MascotAnimation& mascot_;
    DibCanvas canvas_;
};

} // namespace vekss
