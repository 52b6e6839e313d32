// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/ThumbnailWorkers.h"

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace vekss {

// The capture list's thumbnails, made on worker threads and held here for painting: the lines
// on screen ask for theirs (want), a line shows a placeholder until picturesArrived says that
// its picture came. Only a bounded number of pictures is held; one dropped is read back from
// the disk cache when its line is wanted again.
class ThumbnailLoader : public QObject {
    Q_OBJECT

public:
    // The pictures held, in bytes.
    static constexpr qsizetype kHeldBytes = qsizetype{32} << 20;

    // cacheFolder empty: the user's thumbnail cache; threads 0: one per spare core.
    explicit ThumbnailLoader(QObject* parent = nullptr, const std::string& cacheFolder = {},
                             int threads = 0);
    ~ThumbnailLoader() override;

    // The box thumbnails are fitted into, in device pixels. Another box makes every line's
    // thumbnail again (or reads it from the cache).
    void setBox(QSize box);
    QSize box() const { return box_; }

    // A line with its job (its id names it from now on; the box is set here).
    void add(ThumbnailJob job);
    // A line whose files changed: its thumbnail is made again from job (whose id it keeps).
    // The picture it had is shown until the new one comes.
    void renew(ThumbnailJob job);
    void clear();
    // The lines on screen, then those about to come: the ones without a picture are made first.
    void want(const std::vector<std::uint64_t>& ids);

    // The line's picture, with the device pixel ratio it was made for; null until it came.
    const QImage* picture(std::uint64_t id) const { return pictures_.object(id); }
    // Whether the line composes nothing, so that no picture will come.
    bool failed(std::uint64_t id) const { return failed_.contains(id); }
    // Whether every line was made (or tried) and cached.
    bool idle() const { return workers_->idle(); }

Q_SIGNALS:
    void picturesArrived();

private:
    void collect();

    QSize box_;
    std::vector<ThumbnailJob> jobs_; // every line's job, in the order added, for another box
    QCache<std::uint64_t, QImage> pictures_;
    QSet<std::uint64_t> failed_;
    QSet<std::uint64_t> renewed_; // lines whose picture held is out of date
    std::atomic<bool> collectPosted_{false};
    std::unique_ptr<ThumbnailWorkers> workers_; // last: its threads stop first
};

} // namespace vekss
