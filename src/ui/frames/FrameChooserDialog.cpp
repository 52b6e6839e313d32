// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frames/FrameChooserDialog.h"

#include "frames/FrameComment.h"
#include "res/Strings.h"
#include "ui/frames/FrameChooserControls.h"
#include "ui/frames/FramePreview.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/DialogParts.h"
#include "ui/support/ToQString.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vekss {

// Lets the user pick a frame and type a comment, with selection_ holding the state and the
// controls only showing it. A new list selection goes through selectionChanged to
// selection_.select, whose result decides what is enabled and previewed. Edits to the comment
// refresh the preview, and accept asks selection_ to build the final choice before the dialog may
// close. The comment itself lives only in the edit and is converted between "\n" and "\r\n" on the
// way in and out.
FrameChooserDialog::FrameChooserDialog(const ResourceArchive& archive, QWidget* parent)
    : FrameChooserDialog(archive, readFrameList(archive), parent) {}

FrameChooserDialog::FrameChooserDialog(const ResourceArchive& archive,
                                       std::vector<FrameEntry> entries, QWidget* parent)
    : QDialog(parent), selection_(archive, std::move(entries)) {
    nameDialog(this, QStringLiteral("FrameChooserDialog"), loadText(StringId::FrameChooserTitle),
               FrameChooserControls::DialogHelp);
    buildControls();
    // Rows are added in the order of selection_.entries(), and selectionChanged passes the row
    // number to select as the position. Sorting the list would break that match.
    for (const FrameEntry& entry : selection_.entries()) {
        auto* item = new QListWidgetItem(toQString(entry.name), list_);
        item->setData(Qt::UserRole, static_cast<int>(entry.index));
    }
    // Nothing is selected yet: no preview, no guidance, nothing to type or choose.
    list_->setCurrentRow(-1);
    list_->clearSelection();
    preview_->setEnabled(false);
    guidance_->setEnabled(false);
    comment_->setEnabled(false);
    okButton_->setEnabled(false);
    // Connected only after the list is filled and cleared, so none of the steps above runs
    // selectionChanged.
    connect(list_, &QListWidget::itemSelectionChanged, this, &FrameChooserDialog::selectionChanged);
}

FrameChooserDialog::~FrameChooserDialog() = default;

// Has to run before the constructor fills the list or disables anything, because it creates the
// controls those steps use.
void FrameChooserDialog::buildControls() {
    auto* explanation = new QLabel(loadText(StringId::FrameChooserExplanation), this);
    explanation->setAccessibleName(explanation->text());
    list_ =
        named(new QListWidget(this), FrameChooserControls::List, loadText(StringId::FrameListName));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumWidth(160);
    preview_ =
        named(new FramePreview(this), FrameChooserControls::Preview, loadText(StringId::Preview));
    preview_->setFixedSize(240, 136);
    // The guidance changes with the frame; the field it leads to is always the comment.
    guidance_ = named(new QLabel(QString(), this), FrameChooserControls::Guidance,
                      loadText(StringId::Comment));
    comment_ =
        named(new QPlainTextEdit(this), FrameChooserControls::Comment, loadText(StringId::Comment));
    comment_->setLineWrapMode(QPlainTextEdit::NoWrap);
    comment_->setTabChangesFocus(true);
    comment_->setFixedHeight(comment_->fontMetrics().lineSpacing() * 4 + 12);
    guidance_->setBuddy(comment_);
    okButton_ = defaultButton(loadText(StringId::FrameChoose), FrameChooserControls::Ok, this);
    cancelButton_ = dialogButton(loadText(StringId::Cancel), FrameChooserControls::Cancel, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(explanation, 0, 0, 1, 2);
    // The list spans rows 1 and 2 but the preview only row 1. Row 2 takes the extra height, so a
    // taller dialog lengthens the list while the preview stays at the top.
    grid->addWidget(list_, 1, 0, 2, 1);
    grid->addWidget(preview_, 1, 1, Qt::AlignTop);
    grid->addWidget(guidance_, 3, 0, 1, 2);
    grid->addWidget(comment_, 4, 0, 1, 2);
    grid->addLayout(buttonRow({okButton_, cancelButton_}), 5, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);
    resize(460, 400);

    // textChanged also fires for setPlainText, so a comment set by setCommentText reaches the
    // preview just like a typed one. When setPreviewComment returns false the preview is left as
    // it is.
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
        if (selection_.setPreviewComment(commentText())) {
            preview_->setFrame(selection_.previewMask(), selection_.previewPaint());
        }
    });
    connect(okButton_, &QPushButton::clicked, this, &FrameChooserDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &FrameChooserDialog::reject);
    openHelpOnF1(this);
}

void FrameChooserDialog::setCommentText(const std::string& text) {
    comment_->setPlainText(toQString(commentWithLf(text)));
}

// Read from the edit at each call, so the result includes what has been typed but not yet
// accepted.
std::string FrameChooserDialog::commentText() const {
    return commentWithCrLf(comment_->toPlainText().toStdString());
}

void FrameChooserDialog::selectionChanged() {
    const QList<QListWidgetItem*> items = list_->selectedItems();
    // Single selection leaves at most one item here; -1 stands for none and is still passed to
    // select, so that selection_ follows a cleared list too.
    const int position = items.isEmpty() ? -1 : list_->row(items.first());
    // The comment typed so far stays in the edit whatever is selected.
    const bool ok = selection_.select(position);
    // The preview shows the comment as the framed picture will.
    if (!comment_->toPlainText().isEmpty()) {
        // The result can be ignored, unlike in the textChanged handler, because the preview is
        // given its pictures below in either case.
        selection_.setPreviewComment(commentText());
    }
    // The preview keeps plain pointers to pictures it does not own, so it is handed the current
    // ones after each select, even a failed one.
    preview_->setFrame(selection_.previewMask(), selection_.previewPaint());
    preview_->setEnabled(ok);
    const QString guidance = toQString(selection_.guidance());
    guidance_->setText(guidance);
    // A frame without guidance would leave the label nameless to a screen reader, so the general
    // comment label stands in.
    guidance_->setAccessibleName(guidance.isEmpty() ? loadText(StringId::Comment) : guidance);
    // The comment controls follow commentEnabled() and not ok: whether a frame can be chosen and
    // whether it takes a comment are separate answers.
    guidance_->setEnabled(selection_.commentEnabled());
    comment_->setEnabled(selection_.commentEnabled());
    okButton_->setEnabled(ok);
}

void FrameChooserDialog::accept() {
    // Only a frame whose picture could be made ends the dialog.
    if (!selection_.accept(commentText())) {
        // The dialog stays open with the button disabled; the next selection change sets the
        // button again from the result of select.
        okButton_->setEnabled(false);
        return;
    }
    QDialog::accept();
}

} // namespace vekss
