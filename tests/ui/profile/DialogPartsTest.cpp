// SPDX-License-Identifier: GPL-3.0-or-later
// The parts the profile dialogs, like the program's other dialogs, are built from: what a
// screen reader calls a labelled control, and where the label leads the keyboard.
#include "ui/support/DialogParts.h"
#include "ui/help/HelpLauncher.h"

#include <QAccessible>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vekss;

class DialogPartsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void spokenNamesLeaveTheMnemonicOut() {
        const std::pair<QString, QString> cases[] = {
            {QStringLiteral("撮影データのフォルダ(&S)"), QStringLiteral("撮影データのフォルダ")},
            {QStringLiteral("出力先"), QStringLiteral("出力先")},
            {QStringLiteral("&File"), QStringLiteral("File")},
            {QStringLiteral("Save && &Quit"), QStringLiteral("Save & Quit")},
            {QStringLiteral("A&"), QStringLiteral("A&")},
            {QString(), QString()},
        };
        for (const auto& [text, spoken] : cases) {
            QCOMPARE(spokenName(text), spoken);
        }
    }

    // The label names its control, moves the focus to it with its key, and is read just
    // before it, wherever the control was made.
    void labelNamesItsControlAndLeadsToIt() {
        QDialog dialog;
        auto* first = new QLineEdit(&dialog);
        auto* edit = new QLineEdit(&dialog);
        QLabel* label = labelFor(edit, QStringLiteral("出力先のフォルダ(&D)"), &dialog);
        QCOMPARE(label->buddy(), edit);
        QCOMPARE(edit->accessibleName(), QStringLiteral("出力先のフォルダ"));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&dialog);
        QCOMPARE(window->indexOfChild(QAccessible::queryAccessibleInterface(label)) + 1,
                 window->indexOfChild(QAccessible::queryAccessibleInterface(edit)));
        QVERIFY(window->indexOfChild(QAccessible::queryAccessibleInterface(first)) <
                window->indexOfChild(QAccessible::queryAccessibleInterface(label)));

        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());
        QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(edit->hasFocus());
    }

    // Enter presses the dialog's default, on a browse button too, and a button made to take
    // Enter while it has the focus only then.
    void enterPressesTheDefaultButton() {
        QDialog dialog;
        auto* edit = new QLineEdit(&dialog);
        QPushButton* browse = browseButton({"7"}, QStringLiteral("フォルダを選ぶ"), &dialog);
        QPushButton* stop = enterOnFocusButton(QStringLiteral("中止"), {"3"}, &dialog);
        QPushButton* ok = defaultButton(QStringLiteral("OK"), {"1"}, &dialog);
        QCOMPARE(browse->objectName(), QStringLiteral("7"));
        QCOMPARE(browse->accessibleName(), QStringLiteral("フォルダを選ぶ"));
        QCOMPARE(ok->accessibleName(), QStringLiteral("OK"));
        QCOMPARE(stop->accessibleName(), QStringLiteral("中止"));
        QString pressed;
        for (QPushButton* button : {browse, stop, ok}) {
            connect(button, &QPushButton::clicked, this,
                    [&pressed, button] { pressed = button->objectName(); });
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const std::pair<QWidget*, QString> cases[] = {
            {browse, QStringLiteral("1")},
            {edit, QStringLiteral("1")},
            {stop, QStringLiteral("3")},
            {browse, QStringLiteral("1")}, // the default again
        };
        for (const auto& [focus, expected] : cases) {
            focus->setFocus();
            QTRY_VERIFY(focus->hasFocus());
            pressed.clear();
            QTest::keyClick(focus, Qt::Key_Return);
            QCOMPARE(pressed, expected);
        }
    }

    // A dialog is read by its title unless told otherwise; without a topic of its own, F1 in
    // it shows the topic of the window it belongs to.
    void dialogNamesAndTopic() {
        QWidget owner;
        owner.setProperty("helpContext", 42);
        QDialog dialog(&owner);
        nameDialog(&dialog, QStringLiteral("Progress"), QStringLiteral("出力"), 0,
                   QStringLiteral("出力の進み具合"));
        QCOMPARE(dialog.objectName(), QStringLiteral("Progress"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("出力"));
        QCOMPARE(dialog.accessibleName(), QStringLiteral("出力の進み具合"));
        QCOMPARE(helpContextOf(&dialog), 42);
        nameDialog(&dialog, QStringLiteral("Export"), QStringLiteral("出力"), 7);
        QCOMPARE(dialog.accessibleName(), QStringLiteral("出力"));
        QCOMPARE(helpContextOf(&dialog), 7);
    }

    // What leads the button row takes the room the gap would, up to the first button.
    void buttonRowLeadTakesTheRoom() {
        QWidget window;
        auto* note = new QLabel(QStringLiteral("書き出しました"), &window);
        QPushButton* close = dialogButton(QStringLiteral("閉じる"), {"2"}, &window);
        QHBoxLayout* row = buttonRow({close}, note);
        window.setLayout(row);
        window.resize(500, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect inside = window.rect().marginsRemoved(row->contentsMargins());
        QTRY_COMPARE(close->geometry().right(), inside.right());
        QCOMPARE(note->x(), inside.left());
        QCOMPARE(note->geometry().right() + 1 + row->spacing(), close->x());
    }
};

QTEST_MAIN(DialogPartsTest)
#include "DialogPartsTest.moc"
