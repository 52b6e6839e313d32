// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/CaptureListEntry.h"
#include "core/CaptureRecord.h"

#include <nlohmann/json.hpp>

#include <string>

namespace vekss::cli {

std::string kindName(CaptureKind kind);
// The record's fields as `vekss info` reports them (without path and status).
nlohmann::json recordJson(const CaptureRecord& record);
// The ranch of a photo, or null.
nlohmann::json ranchJson(const CaptureRecord& record);
nlohmann::json entryJson(const CaptureListEntry& entry);

} // namespace vekss::cli
