// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frames/CommentDialog.h"
#include "ui/support/ToQString.h"

#include "frames/FrameComment.h"
#include "res/Strings.h"
#include "ui/frames/CommentControls.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/DialogParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vekss {

// Edits a comment that is held with "\r\n" line ends but shown with "\n" ones. setCommentText
// fills both the held string and the edit, and only accept copies the edit back, so after Cancel
// commentText() still gives the text that was set.
CommentDialog::CommentDialog(QWidget* parent) : QDialog(parent) {
    nameDialog(this, QStringLiteral("CommentDialog"), loadText(StringId::CommentTitle),
               CommentControls::DialogHelp);

    edit_ = new QPlainTextEdit(this);
    nameControl(edit_, CommentControls::Comment);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setTabChangesFocus(true);
    // Room for 24 full-width characters and four lines plus 12 pixels, measured in the edit's own
    // font: a line spacing of 15 gives a height of 72.
    edit_->setMinimumSize(edit_->fontMetrics().horizontalAdvance(QString(24, QChar(0x3042))),
                          edit_->fontMetrics().lineSpacing() * 4 + 12);
    QLabel* label = labelFor(edit_, loadText(StringId::Comment), this);
    nameControl(label, CommentControls::Label);
    auto* ok = defaultButton(loadText(StringId::Ok), CommentControls::Ok, this);
    auto* cancel = dialogButton(loadText(StringId::Cancel), CommentControls::Cancel, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edit_, 1, 0);
    grid->addLayout(buttonRow({ok, cancel}), 2, 0);

    connect(ok, &QPushButton::clicked, this, &CommentDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CommentDialog::reject);
    // Every part of the dialog shows the dialog's own topic.
    openHelpOnF1(this);
    edit_->setFocus();
}

void CommentDialog::setCommentText(const std::string& text) {
    // Converted here as well as in accept, so commentText() has "\r\n" line ends even if OK is
    // never pressed.
    commentText_ = commentWithCrLf(text);
    edit_->setPlainText(toQString(commentWithLf(text)));
}

void CommentDialog::accept() {
    commentText_ = commentWithCrLf(edit_->toPlainText().toStdString());
    QDialog::accept();
}

} // namespace vekss
