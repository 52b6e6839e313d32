// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureSearch.h"

#include "../core/CaptureImage.h"
#include "../core/DebugTrace.h"
#include "CaptureClassifier.h"
#include "CaptureFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <new>
#include <thread>

namespace vekss {

namespace {

constexpr std::uint64_t kDecodeOverheadBytes = std::uint64_t{1} << 20;

std::uint32_t readBE32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}

// The declared size from the IHDR chunk, which a PNG must start with; false when the file does
// not start like a PNG (it is then refused before any pixels are allocated).
bool readDeclaredSize(const std::string& path, std::uint32_t& width, std::uint32_t& height) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::uint8_t head[24];
    const bool complete = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!complete || !std::equal(kSignature, kSignature + 8, head) ||
        !std::equal(head + 12, head + 16, "IHDR")) {
        return false;
    }
    width = readBE32(head + 16);
    height = readBE32(head + 20);
    return true;
}

struct DecodedFile {
    bool ready = false;
    std::unique_ptr<CaptureRecord> record; // none when the file holds no capture
};

// Decodes the folder's files on several threads, a bounded distance ahead of the consumer,
// which takes the results strictly in folder order.
class DecodePipeline {
public:
    DecodePipeline(std::string prefix, const std::vector<std::string>& names,
                   const std::atomic<int>& run, int threads)
        : prefix_(std::move(prefix)), names_(names), run_(run), results_(names.size()),
          window_(static_cast<std::size_t>(threads) * 2 + 2) {
        consumerImage_.keepBufferForReuse(true);
        // No more threads than files.
        const int wanted = static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(threads), names.size()));
        for (int i = 1; i < wanted; ++i) {
            try {
                helpers_.emplace_back([this] { helperLoop(); });
            } catch (...) {
                break; // fewer helpers only means a slower scan
            }
        }
    }

    ~DecodePipeline() {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& helper : helpers_) {
            helper.join();
        }
    }

    DecodePipeline(const DecodePipeline&) = delete;
    DecodePipeline& operator=(const DecodePipeline&) = delete;

    SearchDecodeStats stats() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return stats_;
    }

    // The result of file k; calls must come in order k = 0, 1, 2 ...
    std::unique_ptr<CaptureRecord> take(std::size_t k) {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!results_[k].ready) {
            if (canClaim()) {
                decodeClaimed(lock, consumerImage_);
            } else {
                changed_.wait(lock);
            }
        }
        std::unique_ptr<CaptureRecord> record = std::move(results_[k].record);
        consumed_ = k + 1;
        changed_.notify_all();
        return record;
    }

private:
    bool canClaim() const { return next_ < names_.size() && next_ < consumed_ + window_; }

    void helperLoop() {
        CaptureImage image;
        image.keepBufferForReuse(true);
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock,
                          [this] { return stopping_ || next_ >= names_.size() || canClaim(); });
            if (stopping_ || next_ >= names_.size() || run_.load(std::memory_order_acquire) == 0) {
                return;
            }
            decodeClaimed(lock, image);
        }
    }

    // Claims the next file, waits for its share of the memory budget, decodes it without the
    // lock and publishes the result. Files are claimed in order and a decode holding budget
    // never waits, so a waiting file always gets its share once the earlier ones are done.
    void decodeClaimed(std::unique_lock<std::mutex>& lock, CaptureImage& image) {
        const std::size_t index = next_++;
        lock.unlock();
        const std::uint64_t cost = searchDecodeCost(prefix_ + names_[index]);
        lock.lock();
        const bool large = cost >= kSearchDecodeBudget;
        changed_.wait(lock, [&] { return budgetInUse_ + cost <= kSearchDecodeBudget; });
        budgetInUse_ += cost;
        largeDecodes_ += large ? 1 : 0;
        stats_.peakBytes = std::max(stats_.peakBytes, budgetInUse_);
        stats_.peakLargeDecodes = std::max(stats_.peakLargeDecodes, largeDecodes_);
        lock.unlock();
        std::unique_ptr<CaptureRecord> record = decode(index, image);
        lock.lock();
        budgetInUse_ -= cost;
        largeDecodes_ -= large ? 1 : 0;
        results_[index].record = std::move(record);
        results_[index].ready = true;
        changed_.notify_all();
    }

    // image is the calling thread's own: its buffers serve one file after another.
    std::unique_ptr<CaptureRecord> decode(std::size_t index, CaptureImage& image) const {
        try {
            if (image.loadFile(prefix_ + names_[index]) != ImageResult::Ok ||
                image.record() == nullptr) {
                return nullptr;
            }
            return std::make_unique<CaptureRecord>(*image.record());
        } catch (...) {
            return nullptr; // out of memory: treat the file as unreadable
        }
    }

    const std::string prefix_;
    const std::vector<std::string>& names_;
    const std::atomic<int>& run_;
    std::vector<DecodedFile> results_;
    const std::size_t window_;
    std::size_t next_ = 0;
    std::size_t consumed_ = 0;
    bool stopping_ = false;
    std::uint64_t budgetInUse_ = 0;
    int largeDecodes_ = 0;
    SearchDecodeStats stats_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> helpers_;
    CaptureImage consumerImage_; // used by the consumer's thread only (take)
};

int decodeThreadCount(int requested) {
    if (requested > 0) {
        return requested;
    }
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// With keptName, the whole record of that file goes to kept as well.
void runSearch(CaptureSearchState& state, const std::string& folder,
               const std::vector<std::string>& names, SearchDecodeStats* stats,
               const std::string* keptName = nullptr, CaptureRecord* kept = nullptr) {
    const std::string prefix = folderWithSeparator(folder);
    if (names.empty()) {
        return;
    }
    DecodePipeline pipeline(prefix, names, state.run, decodeThreadCount(state.decodeThreads));
    CaptureClassifier classifier;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (state.run.load(std::memory_order_acquire) == 0) {
            debugTrace("検索中断\n");
            break;
        }
        {
            std::lock_guard<std::mutex> guard(state.lock);
            std::unique_ptr<CaptureRecord> record = pipeline.take(k);
            if (record) {
                if (keptName != nullptr && kept != nullptr && names[k] == *keptName) {
                    *kept = *record;
                }
                CaptureListEntry entry;
                entry.path = prefix + names[k];
                if (state.recordSeen) {
                    state.recordSeen(entry.path, *record);
                }
                entry.record = ListedCapture(*record);
                int fileNumber = -1;
                const bool shares =
                    CaptureClassifier::splitFileName(names[k], entry.baseName, fileNumber);
                classifier.classify(std::move(entry), fileNumber, state.entries, shares);
            }
        }
        debugTrace("検索中...\n");
        std::this_thread::yield();
    }
    if (stats != nullptr) {
        *stats = pipeline.stats();
    }
}

} // namespace

std::uint64_t searchDecodeCost(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || info.st_size < 0) {
        return kDecodeOverheadBytes;
    }
    const auto fileBytes = static_cast<std::uint64_t>(info.st_size);
    if (fileBytes > static_cast<std::uint64_t>(kMaxPngFileBytes)) {
        return kDecodeOverheadBytes; // refused before it is read
    }
    std::uint32_t width = 0, height = 0;
    std::uint64_t pixelBytes = 0;
    if (readDeclaredSize(path, width, height) && width <= kMaxPngSide && height <= kMaxPngSide) {
        const std::uint64_t pixels = std::uint64_t{width} * height;
        if (pixels > kSearchLargePixels) {
            return kSearchDecodeBudget;
        }
        pixelBytes = pixels * 4; // Rgba at most, rows padded to 4 bytes anyway
    }
    return std::min(kSearchDecodeBudget, fileBytes + pixelBytes + kDecodeOverheadBytes);
}

namespace {

int runWorker(CaptureSearchState& state, const std::string& folder, SearchDecodeStats* stats) {
    debugTrace("検索開始\n");
    try {
        runSearch(state, folder, listPngFiles(folder), stats);
    } catch (...) {
        // Out of memory while keeping an entry: end with what was found so far.
    }
    state.done.store(1, std::memory_order_release);
    debugTrace("検索終了\n");
    return 0;
}

} // namespace

int captureSearchThread(CaptureSearchState* state, const std::string& folder) {
    return runWorker(*state, folder, nullptr);
}

std::vector<CaptureListEntry> scanCaptureFolder(const std::string& folder, int decodeThreads,
                                                SearchDecodeStats* stats,
                                                CaptureRecordObserver recordSeen) {
    CaptureSearchState state;
    state.decodeThreads = decodeThreads;
    state.recordSeen = std::move(recordSeen);
    state.run.store(1);
    runWorker(state, folder, stats);
    return std::move(state.entries);
}

std::vector<CaptureListEntry> scanCaptureGroupOf(const std::string& folder,
                                                 const std::string& fileName, int decodeThreads,
                                                 CaptureRecord* fileRecord) {
    if (fileRecord != nullptr) {
        *fileRecord = CaptureRecord();
    }
    const std::vector<std::string> names = listPngFilesGroupedWith(folder, fileName);
    CaptureSearchState state;
    state.decodeThreads = decodeThreads;
    state.run.store(1);
    try {
        runSearch(state, folder, names, nullptr, &fileName, fileRecord);
    } catch (...) {
        // Out of memory while keeping an entry: what was found so far.
    }
    return std::move(state.entries);
}

} // namespace vekss
