// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThumbnailWorkers.h"

#include "ThumbnailKey.h"
#include "UsableCores.h"

#include <algorithm>
#include <span>

namespace vekss {

// Builds jobs from list entries and runs them on a pool of threads that share slots_, order_,
// wanted_ and results_ under mutex_. add() and want() change that state and wake the workers;
// run() takes a job through nextJob, loads or composes its picture with the lock released, then
// locks again to record the outcome. Pictures of wanted lines go to results_ until takeResults()
// collects them, the others stay in the cache only. pending_ and running_ must follow every state
// change, since sleeping, waking and idle() depend on them.
ThumbnailJob thumbnailJobOf(const std::vector<CaptureListEntry>& entries, int group, int width,
                            int height, int boxWidth, int boxHeight) {
    return thumbnailJobOf(entries, CaptureGroupIndex(entries), group, width, height, boxWidth,
                          boxHeight);
}

ThumbnailJob thumbnailJobOf(const std::vector<CaptureListEntry>& entries,
                            const CaptureGroupIndex& groups, int group, int width, int height,
                            int boxWidth, int boxHeight) {
    ThumbnailJob job;
    // These are positions in entries, so groups must have been built from this same list in its
    // present order.
    const std::span<const std::size_t> members = groups.entriesOf(group);
    job.parts.reserve(members.size());
    for (const std::size_t index : members) {
        job.parts.push_back(entries[index]);
    }
    job.group = group;
    job.width = width;
    job.height = height;
    job.boxWidth = boxWidth;
    job.boxHeight = boxHeight;
    return job;
}

std::string thumbnailSourceOf(const ThumbnailJob& job) {
    // The box is given as 0 x 0, so jobs that differ only in their box get the same text.
    return std::to_string(job.width) + 'x' + std::to_string(job.height) + '\n' +
           ThumbnailKey::of(job.parts, job.group, 0, 0).text();
}

ThumbnailWorkers::ThumbnailWorkers(std::string cacheFolder, int threads,
                                   std::function<void()> resultsReady, std::int64_t cacheBytes)
    : cache_(std::move(cacheFolder), cacheBytes), resultsReady_(std::move(resultsReady)) {
    // At least one thread even when 0 is asked for: without one, jobs would stay pending and
    // waitUntilIdle() would not return.
    for (int i = 0; i < std::max(1, threads); ++i) {
        threads_.emplace_back([this](const std::stop_token& stop) { run(stop); });
    }
}

ThumbnailWorkers::~ThumbnailWorkers() {
    // All are asked to stop before the first is joined, so they finish their current jobs side by
    // side instead of one after another.
    for (std::jthread& thread : threads_) {
        thread.request_stop();
    }
    threads_.clear(); // joins
}

int ThumbnailWorkers::defaultThreads() {
    // One a core, at most four: once the folder search is done the window's thread is mostly
    // idle, and on two cores one thread alone takes twice as long to fill the cache.
    return std::clamp(usableCores(), 1, 4);
}

void ThumbnailWorkers::add(ThumbnailJob job) {
    {
        const std::lock_guard lock(mutex_);
        const std::uint64_t id = job.id;
        const auto [slot, added] = slots_.try_emplace(id);
        if (added) {
            order_.push_back(id);
        } else if (slot->second.state == JobState::Pending) {
            // The replaced job was counted already: with 3 pending, the count goes to 2 here and
            // back to 3 below.
            --pending_;
        }
        slot->second.job = std::move(job);
        slot->second.state = JobState::Pending;
        ++pending_;
        // The place of a replaced id may lie before the cursor, which would then pass it by, so
        // the search starts again from the front. A new id stands at the end, where the cursor has
        // yet to come.
        nextInOrder_ = added ? nextInOrder_ : 0;
        if (!added) {
            // What the job it replaces made is out of date: it is not handed back.
            std::erase_if(results_,
                          [id](const ThumbnailResult& result) { return result.id == id; });
        }
    }
    workAdded_.notify_one();
}

void ThumbnailWorkers::clear() {
    const std::lock_guard lock(mutex_);
    // Jobs being made now carry the old number, so run() drops their results even when the same id
    // has been added again.
    ++generation_;
    slots_.clear();
    order_.clear();
    nextInOrder_ = 0;
    pending_ = 0;
    wanted_.clear();
    results_.clear();
    // With a job still running, the worker that finishes last does this notification instead.
    if (running_ == 0) {
        becameIdle_.notify_all();
    }
}

void ThumbnailWorkers::want(const std::vector<std::uint64_t>& ids) {
    bool failuresWaiting = false;
    {
        const std::lock_guard lock(mutex_);
        wanted_.clear();
        for (const std::uint64_t id : ids) {
            const auto slot = slots_.find(id);
            const bool waiting =
                std::any_of(results_.begin(), results_.end(),
                            [id](const ThumbnailResult& result) { return result.id == id; });
            if (slot == slots_.end() || waiting) {
                continue;
            }
            if (slot->second.state == JobState::Failed) {
                // Tried once already: the answer is handed back, the line is not tried again.
                results_.push_back({id, false, {}});
                failuresWaiting = true;
            } else {
                // A line that is being made right now is listed too: run() finds it here when it
                // finishes and hands the picture back.
                wanted_.push_back(id);
            }
        }
    }
    workAdded_.notify_all();
    // Called after the lock is released, so that the callback may call takeResults() at once. It
    // runs on the thread that called want().
    if (failuresWaiting && resultsReady_) {
        resultsReady_();
    }
}

std::vector<ThumbnailResult> ThumbnailWorkers::takeResults() {
    const std::lock_guard lock(mutex_);
    std::vector<ThumbnailResult> taken = std::move(results_);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    results_.clear();
    return taken;
}

bool ThumbnailWorkers::idle() const {
    const std::lock_guard lock(mutex_);
    return running_ == 0 && !hasWork();
}

void ThumbnailWorkers::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    becameIdle_.wait(lock, [this] { return running_ == 0 && !hasWork(); });
}

// Needs mutex_ held. A wanted line that is Done counts as work because its picture must be read
// back; one that is Running does not, or the other workers would wake again and again with nothing
// to take.
bool ThumbnailWorkers::hasWork() const {
    if (pending_ > 0) {
        return true;
    }
    return std::any_of(wanted_.begin(), wanted_.end(), [this](std::uint64_t id) {
        const auto slot = slots_.find(id);
        return slot != slots_.end() && slot->second.state == JobState::Done;
    });
}

ThumbnailWorkers::Slot* ThumbnailWorkers::nextJob(bool& wanted) {
    wanted = true;
    for (const std::uint64_t id : wanted_) {
        const auto slot = slots_.find(id);
        // A wanted line that was made already is read back from the cache.
        if (slot != slots_.end() &&
            (slot->second.state == JobState::Pending || slot->second.state == JobState::Done)) {
            return &slot->second;
        }
    }
    wanted = false;
    // The cursor stays on the job it returns; the next call finds that job no longer Pending and
    // moves on. With ids 4, 7, 9 where only 4 is Done, it stops at index 1.
    for (; nextInOrder_ < order_.size(); ++nextInOrder_) {
        const auto slot = slots_.find(order_[nextInOrder_]);
        if (slot != slots_.end() && slot->second.state == JobState::Pending) {
            return &slot->second;
        }
    }
    return nullptr;
}

void ThumbnailWorkers::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        // The stop token ends this wait too, so a sleeping worker needs no notification to quit.
        if (!workAdded_.wait(lock, stop, [this] { return hasWork(); })) {
            break; // stopped
        }
        bool wasWanted = false;
        Slot* slot = nextJob(wasWanted);
        if (slot == nullptr) {
            continue;
        }
        // A Done slot that is read back was not in the count.
        if (slot->state == JobState::Pending) {
            --pending_;
        }
        slot->state = JobState::Running;
        // A copy, since add() may overwrite the slot and clear() may remove it while the lock is
        // released.
        const ThumbnailJob job = slot->job;
        const std::uint64_t generation = generation_;
        ++running_;
        lock.unlock();

        ThumbnailResult result;
        result.id = job.id;
        // Taken before the files are read: if one changes meanwhile, the picture is stored under
        // the old key, which the changed file no longer has.
        const ThumbnailKey key =
            ThumbnailKey::of(job.parts, job.group, job.boxWidth, job.boxHeight);
        int width = 0;
        int height = 0;
        fitThumbnail(job.width, job.height, job.boxWidth, job.boxHeight, width, height);
        if (cache_.load(key, width, height, result.picture)) {
            result.made = true;
        } else if (makeCaptureThumbnail(job.parts, job.group, job.boxWidth, job.boxHeight,
                                        result.picture)) {
            result.made = true;
            // The result of the store is not needed: the picture is handed back even when it could
            // not be cached.
            cache_.store(key, result.picture);
        }

        lock.lock();
        --running_;
        bool handedBack = false;
        const auto found = slots_.find(job.id);
        // A slot that add() has set back to Pending keeps that state, so its new job is still
        // made.
        if (generation == generation_ && found != slots_.end() &&
            found->second.state == JobState::Running) {
            found->second.state = result.made ? JobState::Done : JobState::Failed;
            const auto wantedAt = std::find(wanted_.begin(), wanted_.end(), job.id);
            // Either is enough: the line may have become wanted while it was being made, or have
            // left the list after it was taken as a wanted one.
            if (wantedAt != wanted_.end() || wasWanted) {
                if (wantedAt != wanted_.end()) {
                    wanted_.erase(wantedAt);
                }
                results_.push_back(std::move(result));
                handedBack = true;
            }
        }
        if (running_ == 0 && !hasWork()) {
            becameIdle_.notify_all();
        }
        if (handedBack && resultsReady_) {
            // The callback may call back into this object, which would deadlock with the lock
            // held.
            lock.unlock();
            resultsReady_();
            lock.lock();
        }
    }
}

} // namespace vekss
