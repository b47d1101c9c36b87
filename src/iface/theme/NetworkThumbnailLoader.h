#pragma once

#include "iface/theme/ThumbnailLoader.h"

#include <cstdint>
#include <memory>
#include <vector>

class QNetworkAccessManager;
namespace runtime::net {
class HttpLoader;
}

// Fetches thumbnails over the runtime's web requests: the catalogue's thumbnail addresses on the
// server, or local picture files (file URLs). Each load runs on its own, with the request time-out
// and a bound on the size of the file; a failure, an empty or unusable address delivers nothing
// (an empty optional), and so does a file over the bound. Loads still running when the loader goes
// deliver nothing at all.
class NetworkThumbnailLoader : public ThumbnailLoader {
  public:
    static constexpr qint64 kMaxThumbnailBytes = 8ll * 1024 * 1024;

    // manager null: the thread's shared manager, the one the server client's requests use.
    explicit NetworkThumbnailLoader(QNetworkAccessManager* manager = nullptr);
    ~NetworkThumbnailLoader() override;
    NetworkThumbnailLoader(const NetworkThumbnailLoader&) = delete;
    NetworkThumbnailLoader& operator=(const NetworkThumbnailLoader&) = delete;

    void load(const QString& address, Delivery deliver) override;
    // Loads still running.
    int pending() const { return int(loads_.size()); }

  private:
    struct Load {
        std::uint64_t id = 0;
        std::unique_ptr<runtime::net::HttpLoader> loader;
    };
    // Takes the load out of the running ones; it is deleted once its callback has returned.
    std::unique_ptr<runtime::net::HttpLoader> finish(std::uint64_t id);

    QNetworkAccessManager* manager_;
    std::vector<Load> loads_;
    std::uint64_t nextId_ = 1;
};
