// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/support/DialogParts.h"

#include "res/Strings.h"
#include "ui/help/HelpLauncher.h"
#include "ui/support/CanvasBridge.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace vekss {

// Builds and names the common parts of dialogs. The button makers rest on one another: the default
// button is an enter-on-focus button with one more flag, and the browse button is a plain dialog
// button renamed. Names and help topics are stored on the widgets themselves, where the F1
// shortcut looks them up when pressed.
void nameDialog(QDialog* dialog, const QString& objectName, const QString& title, int helpContext,
                const QString& spoken) {
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setAccessibleName(spoken.isEmpty() ? title : spoken);
    if (helpContext != 0) {
        dialog->setProperty("helpContext", helpContext);
    }
}

void openHelpOnF1(QDialog* dialog) {
    auto* help = new QShortcut(QKeySequence::HelpContents, dialog);
    QObject::connect(help, &QShortcut::activated, dialog, [dialog] {
        // Looked up at each press, since the focus moves; with no focus widget the dialog itself
        // supplies the topic.
        const QWidget* focus = dialog->focusWidget();
        HelpLauncher::openHelp(helpContextOf(focus != nullptr ? focus : dialog));
    });
}

QString spokenName(const QString& text) {
    // "名前(&N)": the key in brackets after the text, as Japanese labels carry it.
    const qsizetype length = text.size();
    // For "名前(&N)", length 6, the bracket is at 2, the ampersand at 3 and the closing bracket at
    // 5, so the first two characters remain.
    if (length >= 4 && text.at(length - 4) == QLatin1Char('(') &&
        text.at(length - 3) == QLatin1Char('&') && text.at(length - 1) == QLatin1Char(')')) {
        return text.left(length - 4);
    }
    QString spoken;
    spoken.reserve(length);
    for (qsizetype i = 0; i < length; ++i) {
        // "&Open" gives "Open" and "A && B" gives "A & B"; a lone ampersand at the very end is
        // kept, as nothing follows it.
        if (text.at(i) == QLatin1Char('&') && i + 1 < length) {
            ++i; // "&&" stands for "&" itself
        }
        spoken += text.at(i);
    }
    return spoken;
}

QLabel* labelFor(QWidget* control, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    // stackUnder works only between siblings, hence the check.
    if (control->parentWidget() == parent) {
        label->stackUnder(control); // read before the control it names, as it stands
    }
    control->setAccessibleName(spokenName(text));
    return label;
}

QPushButton* dialogButton(const QString& text, const DialogControl& id, QWidget* parent,
                          const QString& spoken) {
    auto* button = named(new QPushButton(text, parent), id, spoken.isEmpty() ? text : spoken);
    // Push buttons inside a QDialog are auto-default unless told otherwise.
    button->setAutoDefault(false);
    return button;
}

QPushButton* defaultButton(const QString& text, const DialogControl& id, QWidget* parent) {
    QPushButton* button = enterOnFocusButton(text, id, parent);
    button->setDefault(true);
    return button;
}

QPushButton* enterOnFocusButton(const QString& text, const DialogControl& id, QWidget* parent) {
    auto* button = named(new QPushButton(text, parent), id, text);
    button->setAutoDefault(true);
    return button;
}

QPushButton* browseButton(const DialogControl& id, const QString& spoken, QWidget* parent) {
    QPushButton* button = dialogButton(loadText(StringId::Browse), id, parent);
    // Replaces the name taken from the button's text, which would not tell one chooser from
    // another.
    button->setAccessibleName(spoken);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 24);
    return button;
}

// The lead or an empty stretch takes all spare width, which pushes the buttons right. The row has
// no parent yet, so the caller must add it to a layout.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons, QWidget* lead) {
    auto* row = new QHBoxLayout;
    if (lead != nullptr) {
        row->addWidget(lead, 1);
    } else {
        row->addStretch(1);
    }
    for (QWidget* button : buttons) {
        row->addWidget(button);
    }
    return row;
}

} // namespace vekss
