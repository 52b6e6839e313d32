// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace vekss {

// The program's own help window: the local help pages in a text browser with back, forward
// and contents buttons. Needs no web browser on the machine.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows url (a local page, with a "ctx-<n>" fragment for a topic) and scrolls to its
    // fragment.
    void showPage(const QUrl& url);
    QUrl currentPage() const;
    QTextBrowser* browser() const { return browser_; }

private:
    void followLink(const QUrl& url);

    QTextBrowser* browser_ = nullptr;
    QToolButton* backButton_ = nullptr;
    QToolButton* forwardButton_ = nullptr;
    QToolButton* homeButton_ = nullptr;
    QUrl home_;
};

} // namespace vekss
