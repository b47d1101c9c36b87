#pragma once

#include "runtime/net/HttpRequest.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;

namespace runtime::net {

class HttpLoader;

// Picture downloads by key, without any cache: each load() starts at once (in request order) and
// answers once, when its picture has arrived and been decoded, or when it failed. A later load under
// the same key supersedes the earlier one, which then answers nothing: only the latest request of a
// key is delivered. Addresses may be http(s) or file URLs.
//
// Decoding is bounded: a picture whose longer side exceeds Limits::maxSide is decoded scaled down
// (keeping its proportions) to that side, so a hostile header cannot make it allocate a huge bitmap;
// a body above Limits::maxBytes fails.
class ImageQueue {
  public:
    struct Limits {
        int maxSide = 4096;
        qint64 maxBytes = 32ll * 1024 * 1024;
        int timeoutMs = HttpRequest::kDefaultTimeoutMs;
        int deadlineMs = HttpRequest::kDefaultDeadlineMs;
    };

    using Arrived = std::function<void(const QString& key, const QImage& picture)>;
    using Failed = std::function<void(const QString& key, const QString& reason)>;
    // Only for downloads whose size is known: ratio from 0 to 1.
    using Progress = std::function<void(const QString& key, double ratio)>;

    explicit ImageQueue(QNetworkAccessManager* manager = nullptr);
    ImageQueue(QNetworkAccessManager* manager, Limits limits);
    ~ImageQueue();
    ImageQueue(const ImageQueue&) = delete;
    ImageQueue& operator=(const ImageQueue&) = delete;

    void onArrived(Arrived callback) { arrived_ = std::move(callback); }
    void onFailed(Failed callback) { failed_ = std::move(callback); }
    void onProgress(Progress callback) { progress_ = std::move(callback); }

    void load(const QString& key, const QUrl& url);
    // Downloads still running.
    int pending() const { return int(entries_.size()); }
    // The download of that key, if one is running, answers nothing.
    void cancel(const QString& key);
    void cancelAll();

    // The bounded decoder the queue uses (PictureDecoder with maxSide and the default memory limit); a
    // null image for bytes that are no picture.
    static QImage decode(const QByteArray& bytes, int maxSide);

  private:
    struct Entry;

    std::unique_ptr<Entry> take(std::uint64_t id);

    QNetworkAccessManager* manager_;
    Limits limits_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    Arrived arrived_;
    Failed failed_;
    Progress progress_;
};

}  // namespace runtime::net
