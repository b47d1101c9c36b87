#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/display/Sprite.h"

#include <QString>

#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

// One drawing layer that remembers what was handed to it, in the order of adding.
class QevContainer : public runtime::Sprite {
  public:
    explicit QevContainer(QString idName = QStringLiteral("cont"));

    const QString idName;

    // Adds the visual on top (or at a display index); a visual already here moves and keeps its
    // one entry in holder().
    void addItem(runtime::DisplayObject* visual);
    void addItemAt(runtime::DisplayObject* visual, int index);
    // Takes a visual off the layer without deleting it. A visual that is not here changes nothing;
    // either mistake is logged for the developer and the caller goes on.
    void removeItem(runtime::DisplayObject* visual);
    // Takes every child off the layer, deleting none, and forgets them all.
    void clearAll();

    // What was added through the layer and is still alive, in the order of adding.
    std::vector<runtime::DisplayObject*> holder() const;

  private:
    struct Held {
        const runtime::DisplayObject* address;
        runtime::ObjectRef<runtime::DisplayObject> visual;
    };
    using Entries = std::list<Held>;

    void remember(runtime::DisplayObject* visual);
    // The entry of a live visual; the stale entry of a deleted one at that address is dropped.
    Entries::iterator entryOf(const runtime::DisplayObject* visual);
    void forget(Entries::iterator entry);
    // Drops the entries of deleted visuals once they may have piled up, so each call stays cheap.
    void pruneNowAndThen();

    // In the order of adding, with an index by address: a layer holds hundreds of visuals.
    Entries holder_;
    std::unordered_map<const runtime::DisplayObject*, Entries::iterator> index_;
    std::size_t pruneAt_ = kLeastPruneSize;
    static constexpr std::size_t kLeastPruneSize = 64;
};
