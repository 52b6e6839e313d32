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
    // The decoration's fence reaches this far in from the line's right end; no text is drawn
    // over it.
    static constexpr int kFenceReach = 129;
    static constexpr int kTextMargin = 4;

    explicit CaptureListView(QWidget* parent = nullptr);

    // Where a line of the given text width is drawn: centred on the line when it clears the
    // fence, else moved left against it, and never wider than the room left of the fence
    // (the text is then elided to that width).
    static QRect textRect(const QRect& line, int textWidth);

    // Adds a line whose item data is the group it stands for.
    void addLine(const QString& text, int group);
};

} // namespace vekss
