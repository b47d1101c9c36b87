#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class ThumbnailLoader;

// The one thumbnail a list row shows, asked of a ThumbnailLoader. Each ask, and each drop, takes
// the place of the ask before: what arrives for an older ask, or once the slot is gone, is dropped
// unseen. What arrives is decoded; a file that cannot be had or decoded arrives as a null picture,
// and without a loader every ask is answered so at once.
class ThumbnailSlot {
  public:
    using Arrival = std::function<void(const QImage& picture)>;

    explicit ThumbnailSlot(std::shared_ptr<ThumbnailLoader> loader);
    ~ThumbnailSlot();
    ThumbnailSlot(const ThumbnailSlot&) = delete;
    ThumbnailSlot& operator=(const ThumbnailSlot&) = delete;

    void ask(const QString& address, Arrival arrived);
    // Whatever is on its way is not wanted any more.
    void drop() { ++*current_; }

  private:
    std::shared_ptr<ThumbnailLoader> loader_;
    // The number of the ask that counts, shared with the deliveries under way; gone with the slot.
    std::shared_ptr<quint64> current_;
};
