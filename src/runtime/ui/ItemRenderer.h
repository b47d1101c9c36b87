#pragma once

#include "runtime/signal/Signal.h"

#include <QVariant>

namespace runtime::ui {

class Control;

// The contract between a list and the objects that draw its rows. A list makes renderers with its
// factory and reuses them for other rows as it scrolls, setting index, owner, data and selection
// each time. A renderer that the user selects sets its own selection and announces it with
// changed(); the list then selects that row (and deselects the previous one).
class ItemRenderer {
  public:
    virtual ~ItemRenderer();

    // The display object of the renderer (usually the renderer itself).
    virtual Control& control() = 0;

    int index() const { return index_; }
    void setIndex(int index);
    // The list (or grouped list) that shows the row; nullptr while unused.
    Control* owner() const { return owner_; }
    void setOwner(Control* owner);
    const QVariant& data() const { return data_; }
    void setData(const QVariant& data);
    bool isSelected() const { return selected_; }
    // Announces a real change.
    void setSelected(bool selected);
    // The factory that made the renderer, for lists with several kinds of rows.
    const QString& factoryId() const { return factoryId_; }
    void setFactoryId(const QString& id) { factoryId_ = id; }

    Signal<ItemRenderer&>& changed() { return changed_; }
    // The user chose the row again while it was selected (changed() stays silent then).
    Signal<ItemRenderer&>& chosenAgain() { return chosenAgain_; }

  protected:
    // After index, owner or data changed; and after the selection changed.
    virtual void itemChanged() {}
    virtual void selectionChanged() {}

  private:
    int index_ = -1;
    Control* owner_ = nullptr;
    QVariant data_;
    bool selected_ = false;
    QString factoryId_;
    Signal<ItemRenderer&> changed_;
    Signal<ItemRenderer&> chosenAgain_;
};

}  // namespace runtime::ui
