// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/open/ThumbnailLoader.h"

#include <QMetaObject>

#include <algorithm>

namespace vekss {

// Keeps the lines' jobs and a bounded cache of finished pictures between the list and the worker
// threads. add and renew hand jobs over, want passes on the ids still missing, and finished work
// comes back through a queued collect on the loader's own thread. Until setBox gives a size, jobs
// are only stored; setBox then submits them all.
ThumbnailLoader::ThumbnailLoader(QObject* parent, const std::string& cacheFolder, int threads)
    : QObject(parent), pictures_(kHeldBytes) {
    workers_ = std::make_unique<ThumbnailWorkers>(
        cacheFolder.empty() ? ThumbnailCache::defaultFolder() : cacheFolder,
        threads > 0 ? threads : ThumbnailWorkers::defaultThreads(), [this] {
            // One queued collect for any number of results that come meanwhile.
            if (!collectPosted_.exchange(true)) {
                QMetaObject::invokeMethod(this, &ThumbnailLoader::collect, Qt::QueuedConnection);
            }
        });
}

ThumbnailLoader::~ThumbnailLoader() = default;

void ThumbnailLoader::setBox(QSize box) {
    if (box == box_) {
        return;
    }
    box_ = box;
    // What is held was made for the old box, so it goes before the jobs are submitted again.
    workers_->clear();
    pictures_.clear();
    failed_.clear();
    renewed_.clear();
    for (ThumbnailJob& job : jobs_) {
        job.boxWidth = box.width();
        job.boxHeight = box.height();
        workers_->add(job);
    }
}

void ThumbnailLoader::add(ThumbnailJob job) {
    job.boxWidth = box_.width();
    job.boxHeight = box_.height();
    jobs_.push_back(job);
    if (!box_.isEmpty()) {
        workers_->add(std::move(job));
    }
}

void ThumbnailLoader::renew(ThumbnailJob job) {
    // Ids are given in rising order, so the jobs are sorted by them.
    const auto at =
        std::lower_bound(jobs_.begin(), jobs_.end(), job.id,
                         [](const ThumbnailJob& held, std::uint64_t id) { return held.id < id; });
    if (at == jobs_.end() || at->id != job.id) {
        return; // not a line of this list
    }
    job.boxWidth = box_.width();
    job.boxHeight = box_.height();
    *at = job;
    failed_.remove(job.id);
    // A line with no picture counts as missing in want anyway, so only a held one needs the mark.
    if (pictures_.contains(job.id)) {
        renewed_.insert(job.id);
    }
    if (!box_.isEmpty()) {
        workers_->add(std::move(job));
    }
}

void ThumbnailLoader::clear() {
    workers_->clear();
    jobs_.clear();
    pictures_.clear();
    failed_.clear();
    renewed_.clear();
}

void ThumbnailLoader::want(const std::vector<std::uint64_t>& ids) {
    std::vector<std::uint64_t> missing;
    missing.reserve(ids.size());
    for (const std::uint64_t id : ids) {
        if ((!pictures_.contains(id) || renewed_.contains(id)) && !failed_.contains(id)) {
            missing.push_back(id);
        }
    }
    workers_->want(missing);
}

void ThumbnailLoader::collect() {
    // Reset before the results are taken: one that comes after takeResults then posts a new
    // collect. Reset afterwards, it could be left waiting.
    collectPosted_ = false;
    bool arrived = false;
    for (ThumbnailResult& result : workers_->takeResults()) {
        arrived = true;
        renewed_.remove(result.id);
        if (!result.made) {
            // An out-of-date picture must not stay once its line has failed.
            pictures_.remove(result.id);
            failed_.insert(result.id);
            continue;
        }
        const ThumbnailPicture& made = result.picture;
        // rows only wraps the result's bytes; the conversion copies them, so the picture outlives
        // the result.
        const QImage rows(made.bgr.data(), made.width, made.height, made.stride,
                          QImage::Format_BGR888);
        // Converted once here, so that painting draws it as it is.
        auto* picture = new QImage(rows.convertToFormat(QImage::Format_RGB32));
        // The cache owns picture from here and may delete older ones to stay within kHeldBytes; a
        // picture of 160 x 120 costs 76,800 bytes.
        pictures_.insert(result.id, picture, picture->sizeInBytes());
    }
    if (arrived) {
        Q_EMIT picturesArrived();
    }
}

} // namespace vekss
