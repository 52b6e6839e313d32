// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureFolder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>

namespace vekss {

namespace {

// Lists a folder's PNG files and splits their names into the parts that grouping needs. The
// listings all run through listNames and differ only in the name test they pass to it. It returns
// an empty list when the folder cannot be opened, which folderListingError tells apart from a
// folder without matches. Grouping cuts a name at its last underscore, and listPngFilesOfBase
// compares names by that same cut.
bool hasPngExtension(std::string_view name) {
    static constexpr char kExtension[] = ".png";
    if (name.size() < 4) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // tolower is defined only for values an unsigned char can hold (and EOF), so a byte above
        // 127 must not reach it as a negative char.
        const auto c = static_cast<unsigned char>(name[name.size() - 4 + i]);
        if (std::tolower(c) != kExtension[i]) {
            return false;
        }
    }
    return true;
}

template <class Wanted>
std::vector<std::string> listNames(const std::string& folder, const Wanted& wanted) {
    std::vector<std::string> names;
    if (folder.empty()) {
        return names;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    const std::string prefix = folderWithSeparator(folder);
    while (const dirent* item = ::readdir(dir)) {
        const std::string_view name = item->d_name;
        if (!hasPngExtension(name) || !wanted(name)) {
            continue;
        }
        // Only links and entries of unknown type cost a stat call; stat follows links, so a link
        // to a regular file is listed and one to a folder is not.
        if (item->d_type != DT_REG) {
            struct stat info {};
            if (item->d_type != DT_UNKNOWN && item->d_type != DT_LNK) {
                continue;
            }
            if (::stat((prefix + std::string(name)).c_str(), &info) != 0 ||
                !S_ISREG(info.st_mode)) {
                continue;
            }
        }
        names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir promises no order, so sorting is what makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::string_view captureBaseName(std::string_view fileName) {
    const std::size_t underscore = fileName.rfind('_');
    // For example, "a_b_03.png" gives "a_b".
    return underscore == std::string_view::npos ? std::string_view()
                                                : fileName.substr(0, underscore);
}

bool namesAGroup(std::string_view fileName) {
    return fileName.find('_') != std::string_view::npos;
}

std::string_view pictureFileStem(std::string_view fileName) {
    return hasPngExtension(fileName) ? fileName.substr(0, fileName.size() - 4) : fileName;
}

std::string folderWithSeparator(const std::string& folder) {
    if (!folder.empty() && folder.back() == '/') {
        return folder;
    }
    return folder + "/";
}

std::vector<std::string> listPngFiles(const std::string& folder) {
    return listNames(folder, [](std::string_view) { return true; });
}

std::vector<std::string> listPngFilesOfBase(const std::string& folder, std::string_view baseName) {
    return listNames(folder, [baseName](std::string_view name) {
        // captureBaseName is empty for both "x.png" and "_1.png"; the underscore test keeps the
        // first out when baseName is empty.
        return namesAGroup(name) && captureBaseName(name) == baseName;
    });
}

std::vector<std::string> listPngFilesGroupedWith(const std::string& folder,
                                                 std::string_view fileName) {
    if (namesAGroup(fileName)) {
        return listPngFilesOfBase(folder, captureBaseName(fileName));
    }
    return listNames(folder, [fileName](std::string_view name) { return name == fileName; });
}

int folderListingError(const std::string& folder) {
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (dir == nullptr) {
        // An empty path never reaches opendir, so errno would hold an unrelated value.
        return folder.empty() ? ENOENT : errno;
    }
    ::closedir(dir);
    return 0;
}

Failure checkFolderReadable(const std::string& folder) {
    const int error = folderListingError(folder);
    return error != 0 ? systemFailure(folder, error) : Failure{};
}

} // namespace vekss
