// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureSearch.h"

#include "CaptureClassifier.h"
#include "CaptureFolder.h"
#include "UsableCores.h"
#include "core/CaptureImage.h"
#include "core/DebugTrace.h"
#include "image/RegularFile.h"
#include "png/PngFastDecoder.h"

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
bool readDeclaredSize(std::FILE* file, std::uint32_t& width, std::uint32_t& height) {
    std::uint8_t head[24];
    const bool complete = std::fread(head, 1, sizeof head, file) == sizeof head;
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
//
// The budget counts, besides the decodes in flight, what each decoding thread keeps between
// its files for the next one (its image's buffers and the decoder's own). A thread drops what
// it keeps as soon as a file waits for budget, so kept buffers never hold a decode up.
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
        slots_.resize(static_cast<std::size_t>(std::max(wanted, 1)));
        // The consumer's thread may keep decoder buffers from earlier pictures.
        slots_[0].held = fastDecoderKeptBytes();
        keep(0, slots_[0].held);
        stats_.threads = 1;
        for (int i = 1; i < wanted; ++i) {
            try {
                helpers_.emplace_back([this, i] { helperLoop(static_cast<std::size_t>(i)); });
                stats_.threads += 1;
            } catch (...) {
                break; // fewer helpers only means a slower scan
            }
        }
    }

    ~DecodePipeline() {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            stopping_ = true;
            // A helper may wait for what the consumer keeps.
            drop(0, consumerImage_);
        }
        changed_.notify_all();
        helpers_.clear(); // each joins as it goes
        // The consumer's thread goes on with other work: it keeps nothing of this search.
        releaseFastDecoderBuffers();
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
            if (mustDrop(0)) {
                drop(0, consumerImage_);
            } else if (canClaim()) {
                decodeClaimed(lock, consumerImage_, 0);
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
    // What one decoding thread (slot 0: the consumer) holds between its files.
    struct Slot {
        std::uint64_t kept = 0; // counted in the budget
        std::uint64_t held = 0; // measured: every byte its buffers hold
    };

    bool canClaim() const { return next_ < names_.size() && next_ < consumed_ + window_; }
    bool mustDrop(std::size_t slot) const { return budgetWaiters_ > 0 && slots_[slot].held > 0; }

    void note() {
        stats_.peakBytes = std::max(stats_.peakBytes, budgetInUse_);
        std::uint64_t held = inFlight_;
        for (const Slot& slot : slots_) {
            held += slot.held;
        }
        stats_.peakHeldBytes = std::max(stats_.peakHeldBytes, held);
    }

    // With the lock: slot now keeps bytes (counted in the budget).
    void keep(std::size_t slot, std::uint64_t bytes) {
        budgetInUse_ = budgetInUse_ - slots_[slot].kept + bytes;
        slots_[slot].kept = bytes;
        note();
    }

    // With the lock, on the slot's own thread: gives back everything the slot keeps.
    void drop(std::size_t slot, CaptureImage& image) {
        image.dropKeptBuffers();
        releaseFastDecoderBuffers();
        slots_[slot].held = 0;
        keep(slot, 0);
        changed_.notify_all();
    }

    // Nothing leaves a helper: what could throw in it (a decode, a file's name) is caught where
    // it happens and turns the file into an unreadable one.
    void helperLoop(std::size_t slot) noexcept {
        CaptureImage image;
        image.keepBufferForReuse(true);
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] {
                return stopping_ || next_ >= names_.size() || canClaim() || mustDrop(slot);
            });
            if (mustDrop(slot)) {
                drop(slot, image);
                continue;
            }
            if (stopping_ || next_ >= names_.size() || run_.load(std::memory_order_acquire) == 0) {
                break;
            }
            decodeClaimed(lock, image, slot);
        }
        // What this thread kept goes with it.
        drop(slot, image);
    }

    // Claims the next file, waits for its share of the memory budget, decodes it without the
    // lock and publishes the result. Files are claimed in order and a decode holding budget
    // never waits, so a waiting file always gets its share once the earlier ones are done and
    // the other threads have dropped what they keep.
    void decodeClaimed(std::unique_lock<std::mutex>& lock, CaptureImage& image, std::size_t slot) {
        const std::size_t index = next_++;
        lock.unlock();
        const std::uint64_t cost = costOf(index);
        lock.lock();
        const bool large = cost >= kSearchDecodeBudget;
        if (budgetInUse_ + cost > kSearchDecodeBudget) {
            if (slots_[slot].held > 0) {
                drop(slot, image);
            }
            ++budgetWaiters_;
            changed_.notify_all(); // the others drop what they keep
            changed_.wait(lock,
                          [&] { return stopping_ || budgetInUse_ + cost <= kSearchDecodeBudget; });
            --budgetWaiters_;
            if (stopping_) {
                results_[index].ready = true; // nobody takes it any more
                return;
            }
        }
        budgetInUse_ += cost;
        inFlight_ += cost;
        largeDecodes_ += large ? 1 : 0;
        note();
        stats_.peakLargeDecodes = std::max(stats_.peakLargeDecodes, largeDecodes_);
        lock.unlock();
        std::unique_ptr<CaptureRecord> record = decode(index, image);
        const std::uint64_t held = image.heldBytes() + fastDecoderKeptBytes();
        lock.lock();
        budgetInUse_ -= cost;
        inFlight_ -= cost;
        largeDecodes_ -= large ? 1 : 0;
        slots_[slot].held = held;
        // Kept for the next file only while it fits and no file waits for budget.
        if (budgetWaiters_ > 0 || budgetInUse_ - slots_[slot].kept + held > kSearchDecodeBudget) {
            drop(slot, image);
        } else {
            keep(slot, held);
        }
        results_[index].record = std::move(record);
        results_[index].ready = true;
        changed_.notify_all();
    }

    // What decoding file index may cost; the whole budget when its name cannot even be made.
    std::uint64_t costOf(std::size_t index) const noexcept {
        try {
            return searchDecodeCost(prefix_ + names_[index]); // never above the budget
        } catch (...) {
            return kSearchDecodeBudget;
        }
    }

    // image is the calling thread's own: its buffers serve one file after another. The
    // picture itself is not kept.
    std::unique_ptr<CaptureRecord> decode(std::size_t index, CaptureImage& image) const {
        std::unique_ptr<CaptureRecord> record;
        try {
            if (image.loadFile(prefix_ + names_[index]) == ImageResult::Ok &&
                image.record() != nullptr) {
                record = std::make_unique<CaptureRecord>(*image.record());
            }
        } catch (...) {
            record.reset(); // out of memory: treat the file as unreadable
        }
        image.reset();
        return record;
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
    std::uint64_t inFlight_ = 0;
    int budgetWaiters_ = 0;
    int largeDecodes_ = 0;
    std::vector<Slot> slots_;
    SearchDecodeStats stats_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::jthread> helpers_;
    CaptureImage consumerImage_; // used by the consumer's thread only (take)
};

int decodeThreadCount(int requested) {
    return requested > 0 ? requested : usableCores();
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
    std::int64_t size = 0;
    const FileHandle file = openRegularFile(path, &size);
    if (!file || size < 0) {
        return kDecodeOverheadBytes; // the load refuses it too
    }
    const auto fileBytes = static_cast<std::uint64_t>(size);
    if (fileBytes > static_cast<std::uint64_t>(kMaxPngFileBytes)) {
        return kDecodeOverheadBytes; // refused before it is read
    }
    std::uint32_t width = 0, height = 0;
    std::uint64_t pixelBytes = 0;
    if (readDeclaredSize(file.get(), width, height) && width <= kMaxPngSide &&
        height <= kMaxPngSide) {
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

std::vector<CaptureListEntry> scanCaptureFiles(const std::string& folder,
                                               const std::vector<std::string>& names,
                                               int decodeThreads, SearchDecodeStats* stats) {
    CaptureSearchState state;
    state.decodeThreads = decodeThreads;
    state.run.store(1);
    try {
        runSearch(state, folder, names, stats);
    } catch (...) {
        // Out of memory while keeping an entry: what was found so far.
    }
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
