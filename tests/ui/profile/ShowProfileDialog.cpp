// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the profile export dialog, and on request its custom selection dialog, for a ranch
// of a few kinds until it is closed: the window the accessibility check reads over AT-SPI.
//
//   vekss_show_profile_dialog [custom]
#include "TestRanch.h"
#include "archive/ArchiveHealth.h"
#include "archive/ResourceArchive.h"
#include "ui/profile/CustomSelectionDialog.h"
#include "ui/profile/ProfileExportControls.h"
#include "ui/profile/ProfileExportDialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("ピルモツール"));
    auto ranch = vekss::testing::ranchWithKinds(3, 2, 2);
    const bool custom = argc > 1 && std::strcmp(argv[1], "custom") == 0;
    if (custom) {
        ranch->setCategory(3);
        ranch->setLiveSelected(0, 2, true); // the kind with the most items: the first row
        ranch->commitLiveSelection();
    }
    vekss::ResourceArchive common;
    common.open(vekss::kCommonArchiveName);
    vekss::ProfileExportDialog dialog(common);
    dialog.setRanch(ranch.get());
    dialog.setOutputPath("/tmp/PIC_Profile.png");
    if (custom) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog
                .findChild<QPushButton*>(vekss::ProfileExportControls::CustomSettings.objectName())
                ->click();
        });
    }
    return dialog.exec() == 0 ? 0 : 1;
}
