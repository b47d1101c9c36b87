/*
 * Numbers each request and passes a delivery on only if its number is still the current one when
 * the bytes come.
 */
#include "iface/theme/ThumbnailSlot.h"

#include "iface/theme/ThumbnailLoader.h"

#include <optional>

ThumbnailSlot::ThumbnailSlot(std::shared_ptr<ThumbnailLoader> loader)
    : loader_(std::move(loader)), current_(std::make_shared<quint64>(0)) {}

ThumbnailSlot::~ThumbnailSlot() = default;

void ThumbnailSlot::ask(const QString& address, Arrival arrived) {
    const quint64 ask = ++*current_;
    if (!loader_) {
        arrived(QImage());
        return;
    }
    // Held weakly, so a delivery that outlives the slot finds nothing to lock. With asks 1 and 2
    // under way, the answer to 1 reads 2 and is dropped.
    const std::weak_ptr<quint64> current = current_;
    loader_->load(address, [current, ask, arrived = std::move(arrived)](std::optional<QByteArray> bytes) {
        const std::shared_ptr<quint64> now = current.lock();
        if (now && *now == ask) {
            arrived(bytes ? ThumbnailLoader::decode(*bytes) : QImage());
        }
    });
}
