// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;

namespace vekss {

// "コメントを入力してください": the frame comment in a multi-line edit. OK takes the edited
// text; Cancel leaves the text as it was given.
class CommentDialog : public QDialog {
    Q_OBJECT

public:
    explicit CommentDialog(QWidget* parent = nullptr);

    // UTF-8 with "\r\n" line ends, in either direction.
    void setCommentText(const std::string& text);
    const std::string& commentText() const { return commentText_; }

public Q_SLOTS:
    void accept() override;

private:
    QPlainTextEdit* edit_ = nullptr;
    std::string commentText_;
};

} // namespace vekss
