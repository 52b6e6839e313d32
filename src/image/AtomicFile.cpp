// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vekss {

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::fail(const std::string& path, int errorNumber) {
    error_ = path + ": " + std::strerror(errorNumber);
    errorNumber_ = errorNumber;
}

void AtomicFile::setError(const std::string& reason, int errorNumber) {
    error_ = target_ + ": " + reason;
    errorNumber_ = errorNumber;
}

bool AtomicFile::open() {
    discard();
    if (target_.empty()) {
        fail(target_, ENOENT);
        return false;
    }
    // A target the user may not write (a read-only file) is refused, as opening it for
    // writing would be; the rename alone would replace it.
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && ::access(target_.c_str(), W_OK) != 0) {
        fail(target_, errno);
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        fail(target_, S_ISDIR(existing.st_mode) ? EISDIR : EINVAL);
        return false;
    }
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string pattern = folder + "." + name + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        // The folder decides whether the target can be written; report it by the target.
        fail(target_, errno);
        return false;
    }
    temporary_ = pattern;
    // mkstemp makes the file private; give it the mode of the file it replaces, or the mode
    // a newly created file would have.
    mode_t mode = existing.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    (void)::fchmod(fd, mode);
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
        const int saved = errno;
        ::close(fd);
        fail(target_, saved);
        discard();
        return false;
    }
    return true;
}

bool AtomicFile::commit() {
    if (stream_ == nullptr) {
        if (error_.empty()) {
            setError("not open");
        }
        return false;
    }
    std::FILE* stream = std::exchange(stream_, nullptr);
    const bool written = std::fflush(stream) == 0 && std::ferror(stream) == 0;
    const int writeError = errno;
    const bool synced = written && ::fsync(::fileno(stream)) == 0;
    const int syncError = errno;
    const bool closed = std::fclose(stream) == 0;
    if (!written || !synced || !closed) {
        fail(target_,
             !written ? (writeError != 0 ? writeError : EIO) : (!synced ? syncError : errno));
        discard();
        return false;
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail(target_, errno);
        discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void AtomicFile::discard() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool writeAtomically(const std::string& path,
                     const std::function<bool(std::FILE* stream, std::string& reason)>& encode,
                     std::string& error, int* errorNumber) {
    AtomicFile file(path);
    const auto failed = [&] {
        error = file.error();
        if (errorNumber != nullptr) {
            *errorNumber = file.errorNumber();
        }
        return false;
    };
    if (!file.open()) {
        return failed();
    }
    std::string reason;
    errno = 0;
    if (!encode(file.stream(), reason)) {
        // A full disk or a lost device shows as the stream's error: that is the reason.
        const int systemError = errno;
        if (std::ferror(file.stream()) != 0 && systemError != 0) {
            file.setError(std::strerror(systemError), systemError);
        } else {
            file.setError(reason);
        }
        return failed();
    }
    if (!file.commit()) {
        return failed();
    }
    if (errorNumber != nullptr) {
        *errorNumber = 0;
    }
    return true;
}

} // namespace vekss
