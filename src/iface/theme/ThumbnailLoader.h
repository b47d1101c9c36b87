#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

// Fetches the picture file behind a thumbnail address for the catalogue rows. The answer comes at
// most once per call, at once or later on the application thread; the caller decodes the bytes.
class ThumbnailLoader {
  public:
    // The file's bytes, or nothing when it could not be had.
    using Delivery = std::function<void(std::optional<QByteArray> bytes)>;

    virtual ~ThumbnailLoader() = default;
    virtual void load(const QString& address, Delivery deliver) = 0;

    // The picture a delivered file holds, or a null image. A file whose header claims a huge
    // picture is refused before its pixels take any memory.
    static QImage decode(const QByteArray& bytes);
};
