#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/TextInput.h"

#include <QStringList>

#include <functional>

namespace runtime::ui {

class Callout;
class List;

// A text input that offers matching entries in a pop-up list below it as the user types. Choosing
// an entry puts it in the field as a user edit (announced by changed()) and closes the list.
class AutoComplete : public TextInput {
  public:
    static inline const QString kListStyleName = QStringLiteral("runtime-auto-complete-list");
    using Source = std::function<QStringList(const QString& typed)>;

    AutoComplete();
    ~AutoComplete() override;
    StyleKind styleKind() const override { return styleKindOf<AutoComplete>(); }

    // Entries are offered that contain the typed text, case aside.
    void setEntries(const QStringList& entries);
    void setSource(Source source);
    void setMinimumChars(int chars) { minimumChars_ = std::max(1, chars); }
    void setRowLimit(int rows) { rowLimit_ = std::max(0, rows); }

    bool isListOpen() const { return bool(callout_); }
    List* list() const { return list_.get(); }
    void closeList();

  protected:
    void userEdited() override;
    void leftStage() override;

  private:
    void openList(const QStringList& matches);

    Source source_;
    int minimumChars_ = 2;
    int rowLimit_ = 5;
    ObjectRef<List> list_;
    ListCollectionPtr matches_;
    ObjectRef<Callout> callout_;
    ScopedConnection calloutClosed_;
};

}  // namespace runtime::ui
