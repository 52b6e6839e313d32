// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/edit/ZoomBar.h"

#include "res/Strings.h"
#include "ui/edit/ZoomBarControls.h"
#include "ui/support/CanvasBridge.h"
#include "view/EditorViewModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace vekss {

// Offers one list entry for each factor in kZoomPercents, in that order, and one last entry that
// fits the window. A list position is therefore also an index into kZoomPercents, and the position
// equal to its size means fit. A pick by the user leaves through onActivated as zoomChosen, while
// selectZoom moves the list from outside without emitting it.
ZoomBar::ZoomBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ZoomBar"));
    setProperty("helpContext", kHelpContext);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    auto* label = new QLabel(loadText(StringId::ZoomLabel), this);
    combo_ = new QComboBox(this);
    nameControl(combo_, ZoomBarControls::Zoom);
    label->setBuddy(combo_);
    for (const int percent : kZoomPercents) {
        combo_->addItem(loadText(StringId::ZoomPercentItem).arg(percent));
    }
    combo_->addItem(loadText(StringId::ZoomFitItem));
    combo_->setCurrentIndex(zoomPercentIndex(100));
    layout->addWidget(label);
    layout->addWidget(combo_);
    // Only the user's choice sets the view's zoom; selectZoom does not come back here.
    connect(combo_, &QComboBox::activated, this, &ZoomBar::onActivated);
}

void ZoomBar::selectZoom(int percent) {
    const int index = percent == kFitZoomPercent ? static_cast<int>(kZoomPercents.size())
                                                 : zoomPercentIndex(percent);
    // A negative index would blank the list, so the entry shown before is kept instead.
    if (index >= 0) {
        combo_->setCurrentIndex(index);
    }
}

void ZoomBar::onActivated(int index) {
    if (index == static_cast<int>(kZoomPercents.size())) {
        Q_EMIT zoomChosen(kFitZoomPercent);
        return;
    }
    // Keeps the array access below in range: fit has already returned, so only positions from 0 to
    // size - 1 get past here.
    if (index < 0 || index > static_cast<int>(kZoomPercents.size())) {
        return;
    }
    Q_EMIT zoomChosen(kZoomPercents[static_cast<std::size_t>(index)]);
}

} // namespace vekss
