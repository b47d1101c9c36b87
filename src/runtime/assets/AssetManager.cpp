/*
 * Reads queued assets from Qt resources or disk, decodes them by kind and files each result in a
 * map keyed by its name, from which the lookups answer. loadQueue starts a chain of zero-delay
 * timers; each turn loads the entry at next_, reports the progress and schedules the following
 * turn. Entries stay in queue_ after loading, so next_ alone separates the finished from the
 * waiting ones. A failed entry is noted in failures_ and the queue moves on.
 */
#include "runtime/assets/AssetManager.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimer>

#include <algorithm>

namespace runtime {

namespace {

// Embedded files are small; anything larger is not one of ours.
constexpr qint64 kMaxAssetBytes = 64 * 1024 * 1024;

// On failure only error is written, on success only bytes.
bool readFile(const QString& path, QByteArray* bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = "cannot open " + path + ": " + file.errorString();
        return false;
    }
    // Checked before readAll, so an oversized file is never pulled into memory.
    if (file.size() > kMaxAssetBytes) {
        *error = path + " is too large";
        return false;
    }
    *bytes = file.readAll();
    return true;
}

// A null image means the bytes are no picture Qt can read; callers must test for it. Everything
// else leaves here in one pixel format, whatever the file used.
QImage decodePicture(const QByteArray& bytes) {
    QImage image = QImage::fromData(bytes);
    if (!image.isNull()) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return image;
}

}  // namespace

AssetManager::AssetManager(QObject* parent) : QObject(parent) {}

void AssetManager::enqueue(const AssetEntry& entry) {
    queue_.push_back(entry);
}

void AssetManager::enqueue(const std::vector<AssetEntry>& entries) {
    queue_.insert(queue_.end(), entries.begin(), entries.end());
}

// An empty queue still takes one turn: progress gets 1 and complete runs from the event loop, not
// from inside this call. next_ is not reset, so a load started after an earlier one has finished
// handles just the entries added since.
void AssetManager::loadQueue(ProgressFn progress, CompleteFn complete) {
    progress_ = std::move(progress);
    complete_ = std::move(complete);
    loading_ = true;
    scheduleNext();
}

void AssetManager::scheduleNext() {
    // With this as the timer's context, destroying the manager drops the pending turn.
    QTimer::singleShot(0, this, [this] {
        const double ratio = loadNext();
        if (progress_) {
            progress_(ratio);
        }
        // The size is read again after the progress callback, so entries enqueued by that callback
        // are loaded in the same run.
        if (next_ < queue_.size()) {
            scheduleNext();
            return;
        }
        loading_ = false;
        // The callback is moved out and the member cleared before the call, so done() may itself
        // start loadQueue without its new callback being wiped afterwards.
        if (auto done = std::move(complete_)) {
            complete_ = nullptr;
            done();
        }
    });
}

double AssetManager::loadNext() {
    if (next_ < queue_.size()) {
        loadOne(queue_[next_]);
        ++next_;
    }
    // Four queued entries give 0.25, 0.5, 0.75 and 1. The ratio can drop when the queue grows:
    // after 2 of 4, adding four more makes the next result 3/8 = 0.375.
    return queue_.empty() ? 1.0 : double(next_) / double(queue_.size());
}

void AssetManager::loadOne(const AssetEntry& entry) {
    QByteArray bytes;
    QString error;
    if (!readFile(entry.path, &bytes, &error)) {
        // A failure leaves the stores alone, so an asset loaded earlier under this name stays
        // available.
        failures_[entry.name] = error;
        return;
    }
    switch (entry.kind) {
        case AssetEntry::Kind::Picture: {
            QImage image = decodePicture(bytes);
            if (image.isNull()) {
                failures_[entry.name] = entry.path + " is not a picture";
                return;
            }
            textures_[entry.name] = Texture::fromImage(std::move(image));
            return;
        }
        case AssetEntry::Kind::Atlas: {
            QImage image = decodePicture(bytes);
            QByteArray xml;
            if (image.isNull()) {
                failures_[entry.name] = entry.path + " is not a picture";
                return;
            }
            if (!readFile(entry.xmlPath, &xml, &error)) {
                failures_[entry.name] = error;
                return;
            }
            auto atlas =
                std::make_shared<TextureAtlas>(Texture::fromImage(std::move(image)), QString::fromUtf8(xml));
            // Validity is known only after the XML has been parsed against the picture, so the
            // atlas is built first and stored only if it passes.
            if (!atlas->isValid()) {
                failures_[entry.name] = atlas->errorString();
                return;
            }
            atlases_[entry.name] = std::move(atlas);
            return;
        }
        case AssetEntry::Kind::Json: {
            QJsonParseError parseError;
            QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
            // Well-formed JSON with an array at the top is refused too, because objects_ holds
            // objects only.
            if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
                failures_[entry.name] = entry.path + " is not a JSON object: " + parseError.errorString();
                return;
            }
            objects_[entry.name] = doc.object();
            return;
        }
    }
}

TexturePtr AssetManager::findTexture(const QString& name) const {
    if (auto it = textures_.find(name); it != textures_.end()) {
        return it->second;
    }
    // The map is ordered by atlas name: when two atlases share a frame name, the atlas whose name
    // sorts first wins.
    for (const auto& [atlasName, atlas] : atlases_) {
        if (auto frame = atlas->texture(name)) {
            return frame;
        }
    }
    return nullptr;
}

TexturePtr AssetManager::getTexture(const QString& name) const {
    auto texture = findTexture(name);
    return texture ? texture : Texture::placeholder();
}

QStringList AssetManager::getTextureNames(const QString& prefix) const {
    QStringList names;
    for (const auto& [name, texture] : textures_) {
        if (name.startsWith(prefix)) {
            names << name;
        }
    }
    for (const auto& [atlasName, atlas] : atlases_) {
        names << atlas->names(prefix);
    }
    // Atlas names are appended after the picture names, so the whole list needs sorting. A picture
    // and a frame may share a name; without removing duplicates getTextures would return the same
    // texture twice.
    names.sort();
    names.removeDuplicates();
    return names;
}

// The order is that of text, not of numbers: "run10" comes before "run2", so numbered frames need
// leading zeros to play in sequence.
std::vector<TexturePtr> AssetManager::getTextures(const QString& prefix) const {
    std::vector<TexturePtr> result;
    for (const QString& name : getTextureNames(prefix)) {
        result.push_back(findTexture(name));
    }
    return result;
}

std::shared_ptr<TextureAtlas> AssetManager::getTextureAtlas(const QString& name) const {
    auto it = atlases_.find(name);
    if (it != atlases_.end()) {
        return it->second;
    }
    // An empty atlas: its frames are all missing, but callers need no null check.
    static const auto empty =
        std::make_shared<TextureAtlas>(Texture::placeholder(), QStringLiteral("<TextureAtlas/>"));
    return empty;
}

QJsonObject AssetManager::getObject(const QString& name) const {
    auto it = objects_.find(name);
    return it == objects_.end() ? QJsonObject() : it->second;
}

}  // namespace runtime
