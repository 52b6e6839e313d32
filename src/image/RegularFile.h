// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace vekss {

struct FileCloser {
    void operator()(std::FILE* file) const noexcept {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens path for reading only when it is a regular file, judged on the opened descriptor, so
// that a FIFO, a device or a folder put in a picture's place (even after the folder was
// listed) is refused at once instead of blocking the reader. With size, the file's size in
// bytes. Null when the file cannot be opened or is no regular file.
FileHandle openRegularFile(const std::string& path, std::int64_t* size = nullptr);

} // namespace vekss
