#include "CaptureFolder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace vekss {

namespace {

bool hasPngExtension(const std::string& name) {
    static constexpr char kExtension[] = ".png";
    if (name.size() < 4) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const auto c = static_cast<unsigned char>(name[name.size() - 4 + i]);
        if (std::tolower(c) != kExtension[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string folderWithSeparator(const std::string& folder) {
    if (!folder.empty() && folder.back() == '/') {
        return folder;
    }
    return folder + "/";
}

std::vector<std::string> listPngFiles(const std::string& folder) {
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
        std::string name = item->d_name;
        if (!hasPngExtension(name)) {
            continue;
        }
        if (item->d_type != DT_REG) {
            struct stat info {};
            if (item->d_type != DT_UNKNOWN && item->d_type != DT_LNK) {
                continue;
            }
            if (::stat((prefix + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
                continue;
            }
        }
        names.push_back(std::move(name));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool folderIsReadable(const std::string& folder, std::string& reason) {
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (dir == nullptr) {
        reason = std::strerror(folder.empty() ? ENOENT : errno);
        return false;
    }
    ::closedir(dir);
    return true;
}

} // namespace vekss
