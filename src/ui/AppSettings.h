#pragma once

#include <QString>

namespace vekss {

// The program's one setting, the last capture folder, kept in the user's configuration as
// KESTRO/VekSSEdit.ini, group "Settings", key "SSPath". Nothing else touches the file.
class AppSettings {
public:
    static QString readLastFolder();
    static void writeLastFolder(const QString& folder);
    // Removes the settings file, then the KESTRO folder when nothing else is left in it.
    static void removeAll();
    static QString fileName();
};

} // namespace vekss
