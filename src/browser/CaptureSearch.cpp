// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptureSearch.h"

#include "CaptureClassifier.h"
#include "CaptureFileMemo.h"
#include "CaptureFolder.h"
#include "CaptureSettling.h"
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

// What decoding one file gave: its outcome and, when the search wants them, the whole record.
struct DecodedFile {
    FileOutcome outcome;
    std::unique_ptr<CaptureRecord> whole;
};

// The results of up to this many bytes may wait for the consumer; within it the look-ahead
// is kLookAheadPerThread files per decoding thread.
constexpr std::uint64_t kResultBytes = std::uint64_t{2} << 20;
constexpr std::size_t kLookAheadPerThread = 32;

// Decodes the folder's files on several threads up to a bounded distance ahead of the
// consumer, which takes the results strictly in folder order. A thread takes the next file as
// soon as it is free: only the results wait for their turn, never the work.
//
// The budget counts, besides the decodes in flight, what each decoding thread keeps between
// its files for the next one (its image's buffers and the decoder's own) and a share for the
// results waiting to be taken. A thread drops what it keeps as soon as a file waits for budget,
// so kept buffers never hold a decode up.
class DecodePipeline {
public:
    DecodePipeline(std::string prefix, const std::vector<std::string>& names,
                   const std::atomic<int>& run, int threads, bool wholeRecords)
        : prefix_(std::move(prefix)), names_(names), run_(run), wholeRecords_(wholeRecords),
          results_(names.size()), ready_(names.size(), 0),
          window_(lookAhead(std::min(threads, kSearchThreadLimit), resultBytes(wholeRecords))),
          resultShare_(window_ * resultBytes(wholeRecords)) {
        consumerImage_.keepBufferForReuse(true);
        budgetInUse_ = resultShare_;
        // No more threads than files, nor than the search's memory allows.
        const int wanted = static_cast<int>(std::min<std::size_t>(
            static_cast<std::size_t>(std::min(threads, kSearchThreadLimit)), names.size()));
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
        work_.notify_all();
        budget_.notify_all();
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
    DecodedFile take(std::size_t k) {
        std::unique_lock<std::mutex> lock(mutex_);
        while (ready_[k] == 0) {
            if (mustDrop(0)) {
                drop(0, consumerImage_);
            } else if (canClaim()) {
                decodeClaimed(lock, consumerImage_, 0);
            } else {
                awaited_ = k;
                consumerWaits_ = true;
                result_.wait(lock);
                consumerWaits_ = false;
            }
        }
        DecodedFile result = std::move(results_[k]);
        resultsHeld_ -= resultBytes(wholeRecords_);
        consumed_ = k + 1;
        // One more file may be claimed.
        if (idleHelpers_ > 0 && next_ < names_.size()) {
            work_.notify_one();
        }
        return result;
    }

private:
    // What one decoding thread (slot 0: the consumer) holds between its files.
    struct Slot {
        std::uint64_t kept = 0; // counted in the budget
        std::uint64_t held = 0; // measured: every byte its buffers hold
    };

    static std::uint64_t resultBytes(bool wholeRecords) {
        return sizeof(DecodedFile) + (wholeRecords ? sizeof(CaptureRecord) : 0);
    }

    // threads x kLookAheadPerThread files ahead where the results fit in kResultBytes, and
    // never less than two files per thread.
    static std::size_t lookAhead(int threads, std::uint64_t bytesPerResult) {
        const auto perThread = static_cast<std::size_t>(std::max(threads, 1));
        const std::size_t least = perThread * 2 + 2;
        const std::size_t wide = perThread * kLookAheadPerThread;
        const auto fitting = static_cast<std::size_t>(kResultBytes / bytesPerResult);
        return std::max(least, std::min(wide, fitting));
    }

    bool canClaim() const { return next_ < names_.size() && next_ < consumed_ + window_; }
    bool mustDrop(std::size_t slot) const { return budgetWaiters_ > 0 && slots_[slot].held > 0; }

    void note() {
        stats_.peakBytes = std::max(stats_.peakBytes, budgetInUse_);
        std::uint64_t held = inFlight_ + resultsHeld_;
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
        if (budgetWaiters_ > 0) {
            budget_.notify_all();
        }
    }

    // Asks every thread that is not decoding to drop what it keeps.
    void askToDrop() {
        work_.notify_all();
        if (consumerWaits_) {
            result_.notify_one();
        }
    }

    // Nothing leaves a helper: what could throw in it (a decode, a file's name) is caught where
    // it happens and turns the file into an unreadable one.
    void helperLoop(std::size_t slot) noexcept {
        CaptureImage image;
        image.keepBufferForReuse(true);
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (!(stopping_ || next_ >= names_.size() || canClaim() || mustDrop(slot))) {
                ++idleHelpers_;
                work_.wait(lock, [&] {
                    return stopping_ || next_ >= names_.size() || canClaim() || mustDrop(slot);
                });
                --idleHelpers_;
            }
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
    // the other threads have dropped what they keep. The results' share is set aside from the
    // start, so a file that needs all the rest never waits for the consumer.
    void decodeClaimed(std::unique_lock<std::mutex>& lock, CaptureImage& image, std::size_t slot) {
        const std::size_t index = next_++;
        lock.unlock();
        const std::uint64_t fullCost = costOf(index);
        lock.lock();
        const bool large = fullCost >= kSearchDecodeBudget;
        const std::uint64_t cost = std::min(fullCost, kSearchDecodeBudget - resultShare_);
        if (budgetInUse_ + cost > kSearchDecodeBudget) {
            if (slots_[slot].held > 0) {
                drop(slot, image);
            }
            ++budgetWaiters_;
            askToDrop();
            budget_.wait(lock,
                         [&] { return stopping_ || budgetInUse_ + cost <= kSearchDecodeBudget; });
            --budgetWaiters_;
            if (stopping_) {
                publish(index, DecodedFile()); // nobody takes it any more
                return;
            }
        }
        budgetInUse_ += cost;
        inFlight_ += cost;
        largeDecodes_ += large ? 1 : 0;
        note();
        stats_.peakLargeDecodes = std::max(stats_.peakLargeDecodes, largeDecodes_);
        lock.unlock();
        DecodedFile result = decode(index, image);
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
        if (budgetWaiters_ > 0) {
            budget_.notify_all();
        }
        publish(index, std::move(result));
    }

    // With the lock.
    void publish(std::size_t index, DecodedFile result) {
        results_[index] = std::move(result);
        ready_[index] = 1;
        resultsHeld_ += resultBytes(wholeRecords_);
        note();
        if (consumerWaits_ && index == awaited_) {
            result_.notify_one();
        }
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
    DecodedFile decode(std::size_t index, CaptureImage& image) const {
        DecodedFile result;
        result.outcome.kind = FileOutcome::Kind::Unreadable;
        try {
            const std::string path = prefix_ + names_[index];
            // Stamped before it is read: a change while it is read shows as a change later.
            result.outcome.stamp = fileStampOf(path);
            const ImageResult loaded = image.loadFile(path);
            if (loaded == ImageResult::Ok && image.record() != nullptr) {
                result.outcome.kind = FileOutcome::Kind::Capture;
                result.outcome.record = ListedCapture(*image.record());
                if (wholeRecords_) {
                    result.whole = std::make_unique<CaptureRecord>(*image.record());
                }
            } else if (loaded == ImageResult::NotCapture && !image.isEmpty()) {
                result.outcome.kind = FileOutcome::Kind::NoCapture; // a picture of its own
            }
        } catch (...) {
            result = DecodedFile(); // out of memory: treat the file as unreadable
            result.outcome.kind = FileOutcome::Kind::Unreadable;
        }
        image.reset();
        return result;
    }

    const std::string prefix_;
    const std::vector<std::string>& names_;
    const std::atomic<int>& run_;
    const bool wholeRecords_;
    std::vector<DecodedFile> results_;
    std::vector<char> ready_;
    const std::size_t window_;
    const std::uint64_t resultShare_;
    std::size_t next_ = 0;
    std::size_t consumed_ = 0;
    std::size_t awaited_ = 0;
    bool consumerWaits_ = false;
    int idleHelpers_ = 0;
    bool stopping_ = false;
    std::uint64_t budgetInUse_ = 0;
    std::uint64_t inFlight_ = 0;
    std::uint64_t resultsHeld_ = 0;
    int budgetWaiters_ = 0;
    int largeDecodes_ = 0;
    std::vector<Slot> slots_;
    SearchDecodeStats stats_;
    mutable std::mutex mutex_;
    std::condition_variable work_;   // helpers wait for a file to claim
    std::condition_variable result_; // the consumer waits for the file it takes next
    std::condition_variable budget_; // a claimed file waits for its share of the budget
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
    const bool wholeRecords = static_cast<bool>(state.recordSeen) || keptName != nullptr;
    // The files a memo cannot answer for are read; the others keep what it says.
    std::vector<const FileOutcome*> known(names.size(), nullptr);
    std::vector<FileStamp> stamps(names.size());
    std::vector<std::string> toRead;
    const bool useMemo = state.memo != nullptr && state.memo->size() > 0 && !wholeRecords;
    if (useMemo) {
        for (std::size_t k = 0; k < names.size(); ++k) {
            stamps[k] = fileStampOf(prefix + names[k]);
            known[k] = state.memo->find(names[k], stamps[k]);
            if (known[k] == nullptr) {
                toRead.push_back(names[k]);
            }
        }
    }
    const std::vector<std::string>& read = useMemo ? toRead : names;
    state.filesRead = read.size();
    DecodePipeline pipeline(prefix, read, state.run, decodeThreadCount(state.decodeThreads),
                            wholeRecords);
    CaptureClassifier classifier;
    CaptureSettling settling(names);
    std::vector<std::size_t> settled;
    CaptureFileMemo memo;
    std::size_t taken = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (state.run.load(std::memory_order_acquire) == 0) {
            debugTrace("検索中断\n");
            break;
        }
        DecodedFile decoded;
        if (known[k] != nullptr) {
            decoded.outcome = *known[k];
        } else if (!read.empty()) {
            decoded = pipeline.take(taken++);
        }
        const FileOutcome& outcome = decoded.outcome;
        std::lock_guard<std::mutex> guard(state.lock);
        if (outcome.kind == FileOutcome::Kind::Capture) {
            if (keptName != nullptr && kept != nullptr && names[k] == *keptName && decoded.whole) {
                *kept = *decoded.whole;
            }
            CaptureListEntry entry;
            entry.path = prefix + names[k];
            if (state.recordSeen && decoded.whole) {
                state.recordSeen(entry.path, *decoded.whole);
            }
            entry.record = outcome.record;
            int fileNumber = -1;
            const bool shares =
                CaptureClassifier::splitFileName(names[k], entry.baseName, fileNumber);
            classifier.classify(std::move(entry), fileNumber, state.entries, shares);
        } else if (outcome.kind == FileOutcome::Kind::Unreadable && outcome.stamp.size >= 0) {
            // A file gone since the folder was listed is no unreadable one.
            state.unreadable.push_back(names[k]);
        }
        if (state.memo != nullptr && outcome.stamp.size >= 0) {
            memo.remember(names[k], outcome);
        }
        if (state.publishSettled) {
            settled.clear();
            settling.fileRead(k, state.entries, settled);
            for (const std::size_t index : settled) {
                state.settled.emplace_back(index, state.entries[index]);
            }
        }
        debugTrace("検索中...\n");
    }
    if (state.memo != nullptr && state.run.load(std::memory_order_acquire) != 0) {
        *state.memo = std::move(memo); // only the files the folder holds now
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
        state.listingError = folderListingError(folder);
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
