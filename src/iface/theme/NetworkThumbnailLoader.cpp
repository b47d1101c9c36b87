/*
 * Runs each thumbnail request in an HttpLoader of its own, kept in loads_ until its outcome is
 * known. Both callbacks go through finish, which takes the entry out before the caller hears the
 * result, so pending() no longer counts it by then.
 */
#include "iface/theme/NetworkThumbnailLoader.h"

#include "runtime/net/HttpLoader.h"

#include <QUrl>

#include <algorithm>

NetworkThumbnailLoader::NetworkThumbnailLoader(QNetworkAccessManager* manager) : manager_(manager) {}

NetworkThumbnailLoader::~NetworkThumbnailLoader() {
    // Cancelled transfers report nothing.
    for (Load& load : loads_) {
        load.loader->cancel();
    }
}

void NetworkThumbnailLoader::load(const QString& address, Delivery deliver) {
    const QUrl url(address);
    if (address.isEmpty() || !url.isValid() || url.isRelative()) {
        deliver(std::nullopt);
        return;
    }
    Load load{nextId_++, std::make_unique<runtime::net::HttpLoader>(manager_)};
    const std::uint64_t id = load.id;
    runtime::net::HttpLoader& loader = *load.loader;
    loader.setMaxBodyBytes(kMaxThumbnailBytes);
    // The delivery is shared by the two outcomes, of which exactly one is reported.
    auto delivery = std::make_shared<Delivery>(std::move(deliver));
    loader.onCompleted([this, id, delivery](const QByteArray& body) {
        // Holds the HttpLoader until this callback returns, since it is the object now calling;
        // destroying it earlier would pull it from under its own call.
        const auto done = finish(id);
        (*delivery)(body);
    });
    loader.onFailed([this, id, delivery](const runtime::net::HttpFailure&) {
        const auto done = finish(id);
        (*delivery)(std::nullopt);
    });
    // Registered before the request starts, so finish finds the entry however early an outcome
    // comes. The reference stays valid because only the owning pointer moves, not the HttpLoader.
    loads_.push_back(std::move(load));
    loader.load(runtime::net::HttpRequest::get(url));
}

// Looked up by id because erasing shifts the positions of later entries.
std::unique_ptr<runtime::net::HttpLoader> NetworkThumbnailLoader::finish(std::uint64_t id) {
    const auto it =
        std::find_if(loads_.begin(), loads_.end(), [id](const Load& load) { return load.id == id; });
    if (it == loads_.end()) {
        return nullptr;
    }
    std::unique_ptr<runtime::net::HttpLoader> loader = std::move(it->loader);
    loads_.erase(it);
    return loader;
}
