// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frames/CommentDialog.h"

#include "frames/FrameComment.h"
#include "res/Strings.h"
#include "ui/frames/CommentControls.h"
#include "ui/help/HelpLauncher.h"
#include "ui/support/CanvasBridge.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace vekss {

CommentDialog::CommentDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CommentDialog"));
    setWindowTitle(loadText(StringId::CommentTitle));
    setProperty("helpContext", CommentControls::DialogHelp);

    auto* label = new QLabel(loadText(StringId::Comment), this);
    nameControl(label, CommentControls::Label);
    label->setAccessibleName(loadText(StringId::Comment));
    edit_ = new QPlainTextEdit(this);
    nameControl(edit_, CommentControls::Comment);
    edit_->setAccessibleName(loadText(StringId::Comment));
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setTabChangesFocus(true);
    edit_->setMinimumSize(edit_->fontMetrics().horizontalAdvance(QString(24, QChar(0x3042))),
                          edit_->fontMetrics().lineSpacing() * 4 + 12);
    label->setBuddy(edit_);
    auto* ok = new QPushButton(loadText(StringId::Ok), this);
    nameControl(ok, CommentControls::Ok);
    ok->setAccessibleName(loadText(StringId::Ok));
    ok->setDefault(true);
    auto* cancel = new QPushButton(loadText(StringId::Cancel), this);
    nameControl(cancel, CommentControls::Cancel);
    cancel->setAccessibleName(loadText(StringId::Cancel));
    cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edit_, 1, 0);
    grid->addLayout(buttons, 2, 0);

    connect(ok, &QPushButton::clicked, this, &CommentDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CommentDialog::reject);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &CommentDialog::showHelp);
    edit_->setFocus();
}

void CommentDialog::setCommentText(const std::string& text) {
    commentText_ = commentWithCrLf(text);
    edit_->setPlainText(QString::fromStdString(commentWithLf(text)));
}

void CommentDialog::accept() {
    commentText_ = commentWithCrLf(edit_->toPlainText().toStdString());
    QDialog::accept();
}

void CommentDialog::showHelp() {
    // Every part of this dialog has the same topic.
    HelpLauncher::openHelp(CommentControls::DialogHelp);
}

} // namespace vekss
