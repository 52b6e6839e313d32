// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces the program's dialogs are built from, made one way in all of them: the window's
// names, named controls with the labels that name them, the push buttons, the "..." button of
// a file or folder chooser, the row of closing buttons and the F1 key.
#pragma once

#include "ui/support/DialogControl.h"

#include <QString>

#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace vekss {

// Gives dialog its object name, its title, the name a screen reader says (spoken, or the title
// where none is given) and the help topic F1 shows for a control without one of its own. With
// no topic (0), its controls show the topic of the window it belongs to.
void nameDialog(QDialog* dialog, const QString& objectName, const QString& title, int helpContext,
                const QString& spoken = {});

// F1 anywhere in dialog opens the help topic of the control with the focus.
void openHelpOnF1(QDialog* dialog);

// A label's or a check box's text as a screen reader says it: without its mnemonic, whether
// that is a trailing "(&X)" or an "&" before a letter.
QString spokenName(const QString& text);

// control named as id, with the name a screen reader says.
template <typename T> T* named(T* control, const DialogControl& id, const QString& spoken) {
    nameControl(control, id);
    control->setAccessibleName(spoken);
    return control;
}

// A label for control: its mnemonic moves the focus to control, and a screen reader names
// control by the label's text.
QLabel* labelFor(QWidget* control, const QString& text, QWidget* parent);

// A push button named as id and by its text (or spoken, where given) that Enter does not press
// unless it is made the dialog's default.
QPushButton* dialogButton(const QString& text, const DialogControl& id, QWidget* parent,
                          const QString& spoken = {});

// The dialog's default button, named as id and by its text: Enter presses it wherever the focus
// is, except on a button that Enter presses itself.
QPushButton* defaultButton(const QString& text, const DialogControl& id, QWidget* parent);

// A push button named as id and by its text that Enter presses while it has the focus, the
// dialog's default while the focus is elsewhere.
QPushButton* enterOnFocusButton(const QString& text, const DialogControl& id, QWidget* parent);

// The "..." button beside a path that opens its chooser, no wider than its text needs.
QPushButton* browseButton(const DialogControl& id, const QString& spoken, QWidget* parent);

// The closing buttons of a dialog, side by side at the right. lead, where given, takes the room
// at their left (a line that says what the buttons did, for instance).
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons, QWidget* lead = nullptr);

} // namespace vekss
