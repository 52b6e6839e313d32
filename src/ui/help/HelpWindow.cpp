// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/HelpWindow.h"

#include "res/Strings.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/ScreenFit.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace vekss {

namespace {

// Shows local help pages in a text browser and keeps its buttons and shortcuts in step with the
// browser's own history. A page asked for by the program enters through showPage, which also
// derives the address the contents button returns to. A clicked link enters through followLink,
// which loads local files here and hands other addresses to the desktop. Both load pages with the
// browser's setSource, and the browser's signals then enable or disable back and forward.
QToolButton* makeButton(QWidget* parent, const QString& name, const QString& label,
                        QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(label);
    button->setAccessibleName(label);
    button->setToolTip(label);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(loadText(StringId::HelpTitle));
    // Closing only hides the window, so the page and its history are still there when it is shown
    // again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    backButton_ = makeButton(this, QStringLiteral("helpBack"), loadText(StringId::HelpBack),
                             QStyle::SP_ArrowBack);
    forwardButton_ = makeButton(this, QStringLiteral("helpForward"),
                                loadText(StringId::HelpForward), QStyle::SP_ArrowForward);
    homeButton_ = makeButton(this, QStringLiteral("helpContents"), loadText(StringId::HelpContents),
                             QStyle::SP_DirHomeIcon);
    // The browser starts without history, and its signals set both buttons from then on.
    backButton_->setEnabled(false);
    forwardButton_->setEnabled(false);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpText"));
    browser_->setAccessibleName(loadText(StringId::HelpBrowserName));
    // Links inside the help stay here; others go to whatever the desktop offers.
    browser_->setOpenLinks(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(backButton_);
    buttons->addWidget(forwardButton_);
    buttons->addWidget(homeButton_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
    resize(640, 600);
    fitToScreen(this);

    connect(backButton_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forwardButton_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    // Goes to the contents of the page last given to showPage, not to the first page of the
    // history as QTextBrowser::home would. Before any page was shown home_ is invalid and showPage
    // returns at once.
    connect(homeButton_, &QToolButton::clicked, this, [this] { showPage(home_); });
    connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    auto* back = new QShortcut(QKeySequence::Back, this);
    connect(back, &QShortcut::activated, browser_, &QTextBrowser::backward);
    auto* forward = new QShortcut(QKeySequence::Forward, this);
    connect(forward, &QShortcut::activated, browser_, &QTextBrowser::forward);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::showPage(const QUrl& url) {
    if (!url.isValid()) {
        return;
    }
    // "help.html#ctx-12" gives "help.html#contents". The contents button passes home_ itself, so
    // url may be the very object changed here; it already ends in "contents" then and comes out
    // the same.
    home_ = url.adjusted(QUrl::RemoveFragment);
    home_.setFragment(QStringLiteral("contents"));
    browser_->setSource(url);
    // setSource scrolls only when the page changes; a new topic on the same page scrolls too.
    if (!url.fragment().isEmpty()) {
        browser_->scrollToAnchor(url.fragment());
    }
}

QUrl HelpWindow::currentPage() const {
    return browser_->source();
}

void HelpWindow::followLink(const QUrl& url) {
    // A link may be relative: "#ctx-5" becomes the current page's address with that fragment and
    // so counts as a local file. home_ is left alone, so following links does not move the
    // contents button's target.
    const QUrl target = browser_->source().resolved(url);
    if (target.isLocalFile()) {
        browser_->setSource(target);
        return;
    }
    QDesktopServices::openUrl(target);
}

} // namespace vekss
