// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edit/EditorQuestions.h"
#include "ui/support/ToQString.h"

#include "res/Strings.h"
#include "text/TextFormat.h"
#include "ui/support/CanvasBridge.h"

#include <QMessageBox>

#include <string>

namespace vekss {

// Asks the editor's yes-or-no questions in modal warning boxes that share this title. Each method
// puts its argument into a text from the resources and returns true only for Yes, so the caller
// must drop its edit on false.
QString EditorQuestions::title() {
    return loadText(StringId::Warning);
}

// Yes is the default button, so Enter goes ahead; Esc counts as No.
bool EditorQuestions::ask(QWidget* parent, const QString& text) {
    return QMessageBox::warning(parent, title(), text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::Yes) == QMessageBox::Yes;
}

bool EditorQuestions::confirmReduce(QWidget* parent, int percent) {
    return ask(parent, toQString(substituteArgument(loadString(StringId::ReduceConfirm),
                                                    std::to_string(percent))));
}

// textId comes from the trim's plan. The size goes in as one argument: 480 and 272 become
// "480x272".
bool EditorQuestions::askPresetTrim(QWidget* parent, int textId, int width, int height) {
    return ask(parent, toQString(substituteArgument(loadString(textId),
                                                    formatText("%1x%2", width, height))));
}

// Does not go through ask, whose default is Yes.
bool EditorQuestions::askLeaveEdits(QWidget* parent, bool next) {
    const std::string_view picture =
        loadString(next ? StringId::NextPicture : StringId::PreviousPicture);
    // No is the default: a stray key press keeps the work.
    return QMessageBox::warning(
               parent, title(),
               toQString(substituteArgument(loadString(StringId::LeaveEdits), picture)),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace vekss
