#pragma once

#include "runtime/signal/Signal.h"

#include <QString>
#include <QStringList>

namespace runtime::ui {

// The ordered style names of a control. The theme reads them once, when the control is first added
// to the stage, so names set later change nothing of the look already applied.
class StyleNameList {
  public:
    // A name already present, or an empty one, is ignored.
    void add(const QString& name);
    void remove(const QString& name);
    bool contains(const QString& name) const { return names_.contains(name); }
    bool has(const QString& name) const { return contains(name); }
    const QStringList& names() const { return names_; }
    bool isEmpty() const { return names_.isEmpty(); }

    Signal<>& changed() { return changed_; }

  private:
    QStringList names_;
    Signal<> changed_;
};

}  // namespace runtime::ui
