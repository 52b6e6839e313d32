// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentTitle.h"

#include "core/CaptureRecord.h"
#include "core/GameTextTable.h"
#include "profile/RanchPayload.h"
#include "res/Strings.h"
#include "text/TextFormat.h"

namespace vekss {

// Chooses a window title by the kind of capture: a photo's from its payload, a title screen's from
// the text found for the record, and one fixed string for other kinds, None included.
std::string documentTitle(const CaptureRecord& record) {
    switch (record.kind) {
    case CaptureKind::Photo: {
        const RanchPayload payload = RanchPayload::fromRecord(record);
        const std::string month(monthName(payload.month()));
        const std::string name = payload.name();
        // Year and day go up by one for display: 0 and 4 from the payload show as 1 and 5.
        return formatText(loadString(StringId::PhotoTitle), payload.gameYear() + 1, month,
                          payload.gameDay() + 1, name);
    }
    case CaptureKind::TitleScreen: {
        std::string title;
        captureTitleText(&record, title);
        return substituteArgument(loadString(StringId::TitleScreenTitle), title);
    }
    default:
        return std::string(loadString(StringId::FencedPilmo));
    }
}

} // namespace vekss
