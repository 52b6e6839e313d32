// SPDX-License-Identifier: GPL-3.0-or-later
// The parts the profile dialogs, like the program's other dialogs, are built from: what a
// screen reader calls a labelled control, and where the label leads the keyboard.
#include "ui/support/DialogParts.h"

#include <QAccessible>
#include <QDialog>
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

    // Enter on a browse button presses the dialog's default, not the button with the focus.
    void enterPressesTheDefaultButton() {
        QDialog dialog;
        QPushButton* browse = browseButton({"7"}, QStringLiteral("フォルダを選ぶ"), &dialog);
        QPushButton* ok = dialogButton(QStringLiteral("OK"), {"1"}, &dialog);
        ok->setDefault(true);
        QCOMPARE(browse->objectName(), QStringLiteral("7"));
        QCOMPARE(browse->accessibleName(), QStringLiteral("フォルダを選ぶ"));
        QCOMPARE(ok->accessibleName(), QStringLiteral("OK"));
        int browsed = 0, accepted = 0;
        connect(browse, &QPushButton::clicked, this, [&] { ++browsed; });
        connect(ok, &QPushButton::clicked, this, [&] { ++accepted; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        browse->setFocus();
        QTRY_VERIFY(browse->hasFocus());
        QTest::keyClick(browse, Qt::Key_Return);
        QCOMPARE(browsed, 0);
        QCOMPARE(accepted, 1);
    }
};

QTEST_MAIN(DialogPartsTest)
#include "DialogPartsTest.moc"
