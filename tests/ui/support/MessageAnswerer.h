// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <vector>

namespace vekss::testing {

// Answers the message boxes that show while it lives with the given buttons in turn and
// records what each said. A box beyond the given buttons is recorded and closed, so that an
// unexpected message fails the test instead of hanging it.
class MessageAnswerer {
public:
    struct Answer {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        Qt::TextFormat format = Qt::AutoText;
    };

    explicit MessageAnswerer(std::vector<QMessageBox::StandardButton> buttons)
        : buttons_(std::move(buttons)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }

    std::vector<Answer> answers;

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box == last_.data()) {
            return;
        }
        last_ = box;
        answers.push_back({box->text(), box->icon(), box->standardButtons(), box->textFormat()});
        if (answers.size() <= buttons_.size() && box->button(buttons_[answers.size() - 1])) {
            box->button(buttons_[answers.size() - 1])->click();
        } else {
            box->done(0);
        }
    }

    std::vector<QMessageBox::StandardButton> buttons_;
    QPointer<QMessageBox> last_;
    QTimer timer_;
};

} // namespace vekss::testing
