/*
 * Keeps one entry, with its own loader, for each running picture download, and turns the loader's
 * result into an arrived or failed call under the caller's key. load() stores the entry before
 * starting the loader; the final report takes it out again, decodes the body and calls back.
 * Destroying an entry is what cancels its download.
 */
#include "runtime/net/ImageQueue.h"

#include "runtime/net/HttpLoader.h"
#include "runtime/net/PictureDecoder.h"

#include <algorithm>

namespace runtime::net {

struct ImageQueue::Entry {
    std::uint64_t id = 0;
    QString key;
    std::unique_ptr<HttpLoader> loader;
};

ImageQueue::ImageQueue(QNetworkAccessManager* manager) : ImageQueue(manager, Limits{}) {}

ImageQueue::ImageQueue(QNetworkAccessManager* manager, Limits limits) : manager_(manager), limits_(limits) {}

ImageQueue::~ImageQueue() = default;

void ImageQueue::load(const QString& key, const QUrl& url) {
    // The superseded download is cancelled: it answers nothing.
    cancel(key);

    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->key = key;
    entry->loader = std::make_unique<HttpLoader>(manager_);
    entry->loader->setMaxBodyBytes(limits_.maxBytes);
    const std::uint64_t id = entry->id;

    entry->loader->onProgress([this, key](qint64 received, qint64 total) {
        // Unknown (-1) and zero totals give no progress; 512 of 2048 bytes gives 0.25.
        if (total > 0 && progress_) {
            progress_(key, std::clamp(double(received) / double(total), 0.0, 1.0));
        }
    });
    entry->loader->onCompleted([this, id](const QByteArray& body) {
        // Leaving the queue first lets the callback load the same key again, and pending() no
        // longer counts this download. The loader dies with done when this function ends; it can,
        // because it runs a copy of the callback and touches no member afterwards.
        const std::unique_ptr<Entry> done = take(id);
        const QImage picture = decode(body, limits_.maxSide);
        if (picture.isNull()) {
            if (failed_) {
                failed_(done->key, QStringLiteral("not a picture"));
            }
        } else if (arrived_) {
            arrived_(done->key, picture);
        }
    });
    entry->loader->onFailed([this, id](const HttpFailure& failure) {
        const std::unique_ptr<Entry> done = take(id);
        if (failed_) {
            failed_(done->key, failure.message);
        }
    });

    HttpRequest request = HttpRequest::get(url);
    request.timeoutMs = limits_.timeoutMs;
    request.deadlineMs = limits_.deadlineMs;
    HttpLoader* loader = entry->loader.get();
    entries_.push_back(std::move(entry));
    loader->load(request);
}

void ImageQueue::cancel(const QString& key) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&key](const std::unique_ptr<Entry>& entry) { return entry->key == key; }),
                   entries_.end());
}

void ImageQueue::cancelAll() {
    entries_.clear();
}

std::unique_ptr<ImageQueue::Entry> ImageQueue::take(std::uint64_t id) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [id](const std::unique_ptr<Entry>& entry) { return entry->id == id; });
    // The id must be in the queue. It is, because a cancelled entry's loader is destroyed and can
    // no longer report.
    std::unique_ptr<Entry> entry = std::move(*it);
    entries_.erase(it);
    return entry;
}

QImage ImageQueue::decode(const QByteArray& bytes, int maxSide) {
    return PictureDecoder::decode(bytes, {maxSide});
}

}  // namespace runtime::net
