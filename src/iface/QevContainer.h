#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/display/Sprite.h"

#include <QString>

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
    void remember(runtime::DisplayObject* visual);
    void prune();

    std::vector<runtime::ObjectRef<runtime::DisplayObject>> holder_;
};
