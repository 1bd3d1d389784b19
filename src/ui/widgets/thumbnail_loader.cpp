/*
 * Makes list thumbnails on a worker and keeps them by key. A miss in picture() queues a job and
 * starts a worker if none is draining the queue; that worker posts each result back, where it is
 * stored before ready_ announces it. made_, asked_ and generation_ are used without a lock and
 * belong to the user-interface thread, while the Queue is shared with the worker under its mutex.
 */
#include "ui/widgets/thumbnail_loader.h"

#include <deque>
#include <mutex>
#include <utility>

#include "ui/workers/worker_host.h"

namespace vantor::ui {

namespace {

// Pictures kept at most; the rows in view ask again for theirs after a clear.
constexpr std::size_t kKept = 4096;
// Jobs waiting at most: a list scrolled fast past thousands of rows keeps only the latest asks
// (the rows in view), the rest ask again if they are painted again.
constexpr std::size_t kWaiting = 256;

}  // namespace

// Held through a shared_ptr by the loader and by the running worker, so the mutex outlives
// whichever goes first. `generation` repeats the loader's generation_ where the worker can read it
// under the lock.
struct ThumbnailLoader::Queue {
    std::mutex mutex;
    std::deque<std::pair<std::uint64_t, Job>> jobs;
    std::uint64_t generation = 0;
    bool draining = false;
};

ThumbnailLoader::ThumbnailLoader(WorkerHost& workers, std::function<void(std::uint64_t)> ready)
    : workers_(workers), ready_(std::move(ready)), queue_(std::make_shared<Queue>()) {}

ThumbnailLoader::~ThumbnailLoader() {
    const std::lock_guard lock(queue_->mutex);
    queue_->jobs.clear();
}

// makeJob runs here with the queue locked, so it must not call back into picture() or clear();
// only the job it returns runs on the worker.
QImage ThumbnailLoader::picture(std::uint64_t key, const std::function<Job()>& makeJob) {
    if (const auto it = made_.find(key); it != made_.end()) return it->second;
    if (!asked_.insert(key).second) return {};
    bool start = false;
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->jobs.emplace_back(key, makeJob());
        while (queue_->jobs.size() > kWaiting) {
            // A dropped key must leave asked_ too, or its next ask would be taken for one still
            // waiting.
            asked_.erase(queue_->jobs.front().first);
            queue_->jobs.pop_front();
        }
        // Set under the same lock in which the worker finds the queue empty and resets it, so a
        // job is never queued behind a worker that is just leaving.
        start = !std::exchange(queue_->draining, true);
    }
    if (start) drain();
    return {};
}

void ThumbnailLoader::clear() {
    ++generation_;
    made_.clear();
    asked_.clear();
    const std::lock_guard lock(queue_->mutex);
    queue_->jobs.clear();
    queue_->generation = generation_;
}

void ThumbnailLoader::drain() {
    workers_.start([this, queue = queue_](std::stop_token stop) {
        while (!stop.stop_requested()) {
            std::pair<std::uint64_t, Job> job;
            std::uint64_t generation = 0;
            {
                const std::lock_guard lock(queue->mutex);
                if (queue->jobs.empty()) {
                    queue->draining = false;
                    return;
                }
                job = std::move(queue->jobs.back());
                queue->jobs.pop_back();
                // Read together with the job: if clear() raises the generation from 3 to 4 while
                // the picture is being made, the posted action compares 3 with 4 and drops it.
                generation = queue->generation;
            }
            QImage made = job.second();
            workers_.post([this, key = job.first, made = std::move(made), generation] {
                if (generation != generation_) return;
                if (made_.size() >= kKept) {
                    made_.clear();
                    // Keys left in asked_ without a picture would never be queued again.
                    asked_.clear();
                }
                made_[key] = made;
                ready_(key);
            });
        }
        const std::lock_guard lock(queue->mutex);
        queue->draining = false;
    });
}

QImage thumbnailOf(const QImage& picture) {
    if (picture.isNull()) return {};
    // Pixel art grows as blocks; larger pictures shrink smoothly.
    const bool grows =
        picture.width() <= ThumbnailLoader::kSide && picture.height() <= ThumbnailLoader::kSide;
    // A 12 × 6 picture becomes 24 × 12 in blocks, a 48 × 32 one 24 × 16 smoothly.
    return picture.scaled(ThumbnailLoader::kSide, ThumbnailLoader::kSide, Qt::KeepAspectRatio,
                          grows ? Qt::FastTransformation : Qt::SmoothTransformation);
}

QImage thumbnailPlaceholder() {
    QImage blank(ThumbnailLoader::kSide, ThumbnailLoader::kSide, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the fill is required.
    blank.fill(Qt::transparent);
    return blank;
}

}  // namespace vantor::ui
