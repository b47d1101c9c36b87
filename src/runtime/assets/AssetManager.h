#pragma once

#include "runtime/display/Texture.h"
#include "runtime/display/TextureAtlas.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace runtime {

// One embedded asset: a picture, a picture with its XML frame list (an atlas), or a JSON object.
// Paths are Qt resource paths (":/assets/x.png") or plain file paths.
struct AssetEntry {
    enum class Kind { Picture, Atlas, Json };
    QString name;
    Kind kind = Kind::Picture;
    QString path;
    QString xmlPath;  // atlases only

    static AssetEntry picture(QString name, QString path) {
        return {std::move(name), Kind::Picture, std::move(path), {}};
    }
    static AssetEntry atlas(QString name, QString picturePath, QString xmlPath) {
        return {std::move(name), Kind::Atlas, std::move(picturePath), std::move(xmlPath)};
    }
    static AssetEntry json(QString name, QString path) {
        return {std::move(name), Kind::Json, std::move(path), {}};
    }
};

// Loads a queue of assets one per event-loop turn, so that a progress bar can move between them,
// and serves them by name. An asset that is missing or does not decode is skipped; asking for it
// later gives a visible placeholder picture (or an empty object), never a null.
class AssetManager : public QObject {
    Q_OBJECT
  public:
    using ProgressFn = std::function<void(double ratio)>;
    using CompleteFn = std::function<void()>;

    explicit AssetManager(QObject* parent = nullptr);

    void enqueue(const AssetEntry& entry);
    void enqueue(const std::vector<AssetEntry>& entries);
    std::size_t queued() const { return queue_.size(); }

    // Starts loading; progress gets 0..1 after each asset (1 at the end), complete once all are
    // done. Loading goes on from the event loop.
    void loadQueue(ProgressFn progress, CompleteFn complete);
    // Loads the next queued asset now; returns the progress after it. For tests and for the queue.
    double loadNext();
    bool isLoading() const { return loading_; }

    // Pictures: a loaded picture of that name, else the atlas frame of that name, else nullptr.
    TexturePtr findTexture(const QString& name) const;
    // The same, but a visible placeholder instead of nullptr.
    TexturePtr getTexture(const QString& name) const;
    // Every picture and atlas frame whose name begins with prefix, in name order.
    std::vector<TexturePtr> getTextures(const QString& prefix) const;
    QStringList getTextureNames(const QString& prefix = QString()) const;

    std::shared_ptr<TextureAtlas> getTextureAtlas(const QString& name) const;
    // The JSON object of that name; an empty object when it was not loaded.
    QJsonObject getObject(const QString& name) const;
    bool hasObject(const QString& name) const { return objects_.count(name) > 0; }

    // Puts an asset into the store directly (assets made at run time, and test fixtures).
    void addTexture(const QString& name, TexturePtr texture) { textures_[name] = std::move(texture); }
    void addObject(const QString& name, QJsonObject object) { objects_[name] = std::move(object); }

    // Names that failed to load, with the reason (for the developer; the user is not told).
    const std::map<QString, QString>& failures() const { return failures_; }

  private:
    void loadOne(const AssetEntry& entry);
    void scheduleNext();

    std::vector<AssetEntry> queue_;
    std::size_t next_ = 0;
    bool loading_ = false;
    ProgressFn progress_;
    CompleteFn complete_;

    std::map<QString, TexturePtr> textures_;
    std::map<QString, std::shared_ptr<TextureAtlas>> atlases_;
    std::map<QString, QJsonObject> objects_;
    std::map<QString, QString> failures_;
};

}  // namespace runtime
