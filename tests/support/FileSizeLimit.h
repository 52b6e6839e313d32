// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace vekss::testing {

// While it lives, files may grow to at most the given size: a write beyond it fails with
// EFBIG, as on a full quota (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) {
            return;
        }
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = bytes;
        applied_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        if (applied_) {
            ::setrlimit(RLIMIT_FSIZE, &old_);
        }
        if (previousHandler_ != SIG_ERR) {
            std::signal(SIGXFSZ, previousHandler_);
        }
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool applied() const { return applied_; }

private:
    rlimit old_{};
    void (*previousHandler_)(int) = SIG_ERR;
    bool applied_ = false;
};

} // namespace vekss::testing
