// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

namespace vekss {

class AboutLinkButton;

// The About box: name, version, rights notice and the link to the game's web page.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // The web page address of the link (set at build time).
    static QString webPageAddress();
    // The link's text: the game's and the maker's names, then the address.
    static QString linkText();
    // The program's licence and where its text is.
    static QString licenceAddress();

private:
    // Opens the web page in the desktop's browser; says so when nothing could open it.
    void openWebPage();

    AboutLinkButton* link_ = nullptr;
};

} // namespace vekss
