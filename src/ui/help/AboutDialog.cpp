// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/AboutDialog.h"

#include "res/Strings.h"
#include "ui/help/AboutControls.h"
#include "ui/help/AboutLinkButton.h"
#include "ui/support/CanvasBridge.h"
#include "ui/support/DialogParts.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace vekss {

// Lays out the program's details with two links that work in different ways. The licence is a
// rich-text label that opens its address by itself, while the web page link is a drawn button that
// calls openWebPage, which can report a failure. The link's text, its tool tip, the page opened
// and the failure message all take the address from webPageAddress(), so they cannot disagree.
AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    // No topic of its own: the help of the window it was opened from.
    nameDialog(this, QStringLiteral("AboutDialog"), loadText(StringId::AboutTitle), 0);

    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/vekssedit/app.png")).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* name = new QLabel(loadText(StringId::AboutProgram), this);
    auto* rights = new QLabel(loadText(StringId::AboutCopyright), this);
    // Free software: the licence by name, with its full text a click away.
    auto* licence = named(new QLabel(loadText(StringId::AboutLicence).arg(licenceAddress()), this),
                          AboutControls::Licence, loadText(StringId::AboutLicenceName));
    // The address is inserted into the text as markup, so the label has to read it as rich text
    // for the link to work.
    licence->setTextFormat(Qt::RichText);
    licence->setTextInteractionFlags(Qt::TextBrowserInteraction);
    licence->setOpenExternalLinks(true);
    auto* ok = defaultButton(loadText(StringId::Ok), AboutControls::Ok, this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* caption = new QLabel(loadText(StringId::AboutWebCaption), this);
    link_ = new AboutLinkButton(this);
    nameControl(link_, AboutControls::WebLink);
    link_->setText(linkText());
    link_->setToolTip(webPageAddress());
    connect(link_, &AboutLinkButton::clicked, this, &AboutDialog::openWebPage);

    auto* layout = new QGridLayout(this);
    // Holds the dialog at the size its contents ask for; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(name, 0, 1);
    layout->addWidget(rights, 1, 1);
    layout->addWidget(ok, 0, 2, Qt::AlignTop);
    layout->addWidget(licence, 2, 1, 1, 2);
    layout->addWidget(caption, 3, 1, 1, 2);
    layout->addWidget(link_, 4, 1, 1, 2, Qt::AlignLeft);
    layout->setColumnStretch(1, 1);
    // The licence label and the link can take the keyboard focus too; starting on OK lets Enter or
    // Space close the box at once.
    ok->setFocus();
}

void AboutDialog::openWebPage() {
    // Success means that the desktop took the request, not that the page has loaded.
    if (QDesktopServices::openUrl(QUrl(webPageAddress()))) {
        return;
    }
    // No web browser answered: the address stays at hand to be copied.
    QMessageBox box(QMessageBox::Information, windowTitle(),
                    loadText(StringId::AboutWebPageUnopened).arg(webPageAddress()), QMessageBox::Ok,
                    this);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

QString AboutDialog::webPageAddress() {
    // QStringLiteral needs a literal, so the build has to define the macro as a quoted string.
    return QStringLiteral(VEKSS_WEB_PAGE_ADDRESS);
}

QString AboutDialog::licenceAddress() {
    return QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html");
}

QString AboutDialog::linkText() {
    return loadText(StringId::AboutLinkText).arg(webPageAddress());
}

} // namespace vekss
