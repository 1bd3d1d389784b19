#pragma once
// ThumbnailLoader: small pictures for the rows of a list, made on a worker and kept. A row asks
// with its key and the job that makes its picture; the first ask queues the job (the latest asks
// first: the rows in view) and answers nothing, and once the picture is made `ready(key)` runs on
// the user-interface thread, after which the ask answers it. The list stays responsive however
// many rows it has: only the rows painted ask.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include <QImage>

namespace vantor::ui {

class WorkerHost;

class ThumbnailLoader {
  public:
    // Makes a picture (at most kSide a side; null for none); runs on a worker thread.
    using Job = std::function<QImage()>;
    static constexpr int kSide = 24;

    ThumbnailLoader(WorkerHost& workers, std::function<void(std::uint64_t key)> ready);
    ~ThumbnailLoader();
    ThumbnailLoader(const ThumbnailLoader&) = delete;
    ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

    // The picture of `key` when made; else queues `makeJob()` once and returns a null image.
    QImage picture(std::uint64_t key, const std::function<Job()>& makeJob);
    // Forgets every picture and drops the jobs not yet run: the rows changed.
    void clear();

  private:
    struct Queue;
    void drain();

    WorkerHost& workers_;
    std::function<void(std::uint64_t)> ready_;
    std::shared_ptr<Queue> queue_;
    std::unordered_map<std::uint64_t, QImage> made_;
    std::unordered_set<std::uint64_t> asked_;
    std::uint64_t generation_ = 0;
};

// `picture` scaled to fit kSide × kSide (small ones grow as blocks); null when it is null.
QImage thumbnailOf(const QImage& picture);
// A transparent kSide × kSide picture: the room of a thumbnail not made yet.
QImage thumbnailPlaceholder();

}  // namespace vantor::ui
