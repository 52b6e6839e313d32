// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

namespace vekss {

// The capture browser's list: one 64-pixel line per picture, white with the line decoration
// at its right end and the line's three text lines centred over it.
class CaptureListView : public QListWidget {
    Q_OBJECT

public:
    static constexpr int kLineHeight = 64;
    static constexpr int kDecorationWidth = 224;

    explicit CaptureListView(QWidget* parent = nullptr);

    // Adds a line whose item data is the group it stands for.
    void addLine(const QString& text, int group);
};

} // namespace vekss
