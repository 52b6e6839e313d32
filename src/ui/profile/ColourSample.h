// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <cstdint>

namespace vekss {

// A small patch of one colour: the background a choice of colour stands for.
class ColourSample : public QWidget {
public:
    explicit ColourSample(QWidget* parent = nullptr);

    // colour: 0x00BBGGRR, as the drawing code takes it.
    void setColour(std::uint32_t colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t colour_ = 0x00FFFFFF;
};

} // namespace vekss
