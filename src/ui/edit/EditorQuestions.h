// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace vekss {

// The editor's questions before it changes the picture: "警告" boxes with Yes and No.
class EditorQuestions {
public:
    static QString title();
    // "n% の縮小を…": true for Yes.
    static bool confirmReduce(QWidget* parent, int percent);
    // A preset trim's question (text 138, 139 or 140 with the size): true for Yes.
    static bool askPresetTrim(QWidget* parent, int textId, int width, int height);

    // Before another picture replaces one with edits: true for Yes (next: the next picture,
    // else the previous one).
    static bool askLeaveEdits(QWidget* parent, bool next);

private:
    static bool ask(QWidget* parent, const QString& text);
};

} // namespace vekss
