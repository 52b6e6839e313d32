// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

namespace vekss {

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::failBySystem(int errorNumber) {
    failure_ = systemFailure(target_, errorNumber);
}

void AtomicFile::fail(Failure why) {
    why.detail = target_ + ": " + why.detail;
    failure_ = std::move(why);
}

Failure encoderFailure(std::string reason) {
    return {FailureKind::Encoder, 0, {}, std::move(reason)};
}

namespace {

// ".<stem>.vekss-XXXXXX": the mark and the random letters after the stem.
constexpr std::string_view kTemporaryMark = ".vekss-";
constexpr std::size_t kRandomLetters = 6;
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryExtra = 1 + kTemporaryMark.size() + kRandomLetters;

// The longest file name the folder takes.
std::size_t nameLimit(const std::string& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : std::size_t{255};
}

// At most size bytes of name, not ending inside a UTF-8 sequence.
std::string_view utf8Prefix(std::string_view name, std::size_t size) {
    if (name.size() <= size) {
        return name;
    }
    while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80) {
        --size;
    }
    return name.substr(0, size);
}

void randomLetters(char* out) {
    unsigned char bytes[kRandomLetters] = {};
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // No entropy to spare: any spread will do, as a name taken is tried again.
        static std::atomic<unsigned> counter{0};
        unsigned long long seed = static_cast<unsigned long long>(
                                      std::chrono::steady_clock::now().time_since_epoch().count()) ^
                                  (static_cast<unsigned long long>(::getpid()) << 32U) ^
                                  counter.fetch_add(0x9E3779B9U, std::memory_order_relaxed);
        for (unsigned char& byte : bytes) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<unsigned char>(seed >> 56U);
        }
    }
    for (std::size_t i = 0; i < kRandomLetters; ++i) {
        out[i] = kLetters[bytes[i] % kLetters.size()];
    }
}

} // namespace

bool AtomicFile::isTemporaryName(std::string_view name) {
    if (name.size() <= kTemporaryExtra || name.front() != '.') {
        return false;
    }
    const std::size_t mark = name.size() - kRandomLetters - kTemporaryMark.size();
    if (name.substr(mark, kTemporaryMark.size()) != kTemporaryMark) {
        return false;
    }
    const std::string_view letters = name.substr(name.size() - kRandomLetters);
    return letters.find_first_not_of(kLetters) == std::string_view::npos;
}

bool AtomicFile::open() {
    discard();
    if (target_.empty()) {
        failBySystem(ENOENT);
        return false;
    }
    // A target the user may not write (a read-only file) is refused, as opening it for
    // writing would be; the rename alone would replace it.
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && ::access(target_.c_str(), W_OK) != 0) {
        failBySystem(errno);
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        failBySystem(S_ISDIR(existing.st_mode) ? EISDIR : EINVAL);
        return false;
    }
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    const std::string_view name = slash == std::string::npos
                                      ? std::string_view(target_)
                                      : std::string_view(target_).substr(slash + 1);
    const std::size_t limit = nameLimit(folder);
    if (name.empty() || name.size() > limit) {
        failBySystem(name.empty() ? EISDIR : ENAMETOOLONG);
        return false;
    }
    // The temporary name keeps as much of the name as the folder allows.
    const std::size_t stemLimit = limit > kTemporaryExtra ? limit - kTemporaryExtra : 1;
    std::string temporary = folder + "." + std::string(utf8Prefix(name, stemLimit));
    temporary += kTemporaryMark;
    const std::size_t lettersAt = temporary.size();
    temporary.append(kRandomLetters, 'X');
    // The system gives a new file its mode from the umask (or the folder's default ACL) as it
    // creates it, with no need to read the umask: changing it for a moment would race with
    // every other thread that makes a file. A replaced file's mode is set back afterwards.
    const mode_t createMode = exists ? (existing.st_mode & 0777) : 0666;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        randomLetters(temporary.data() + lettersAt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    createMode);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        // The folder decides whether the target can be written; report it by the target.
        failBySystem(errno);
        return false;
    }
    temporary_ = temporary;
    // Held until the file is closed: a later run leaves a locked temporary file alone.
    (void)::flock(fd, LOCK_EX | LOCK_NB);
    if (exists) {
        (void)::fchmod(fd, existing.st_mode & 0777);
    }
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
        const int saved = errno;
        ::close(fd);
        failBySystem(saved);
        discard();
        return false;
    }
    return true;
}

int AtomicFile::removeLeftovers(const std::string& folder,
                                std::chrono::system_clock::time_point startedAt) {
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) {
        return 0;
    }
    const int folderFd = ::dirfd(listing);
    const uid_t user = ::geteuid();
    int removed = 0;
    while (const dirent* item = ::readdir(listing)) {
        const std::string_view name = item->d_name;
        if (!isTemporaryName(name)) {
            continue;
        }
        const int fd = ::openat(folderFd, item->d_name,
                                O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat info {};
        struct stat named {};
        const bool leftover =
            ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == user &&
            std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::seconds(info.st_mtim.tv_sec) +
                    std::chrono::nanoseconds(info.st_mtim.tv_nsec))) < startedAt &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            // Still the file that was checked under that name.
            ::fstatat(folderFd, item->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == info.st_dev && named.st_ino == info.st_ino;
        if (leftover && ::unlinkat(folderFd, item->d_name, 0) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}

bool AtomicFile::commit() {
    if (stream_ == nullptr) {
        if (failure_.ok()) {
            fail(encoderFailure("not open"));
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
        failBySystem(!written ? (writeError != 0 ? writeError : EIO)
                              : (!synced ? syncError : errno));
        discard();
        return false;
    }
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        failBySystem(errno);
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

Failure writeAtomically(const std::string& path, const StreamEncoder& encode) {
    AtomicFile file(path);
    if (!file.open()) {
        return file.failure();
    }
    errno = 0;
    Failure encoded = encode(file.stream());
    if (!encoded.ok()) {
        // A full disk or a lost device shows as the stream's error: that is the reason.
        const int systemError = errno;
        if (std::ferror(file.stream()) != 0 && systemError != 0) {
            return systemFailure(path, systemError);
        }
        file.fail(std::move(encoded));
        return file.failure();
    }
    if (!file.commit()) {
        return file.failure();
    }
    return {};
}

} // namespace vekss
