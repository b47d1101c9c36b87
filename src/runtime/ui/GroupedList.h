#pragma once

#include "runtime/ui/GroupedListCollection.h"
#include "runtime/ui/Scroller.h"

#include <functional>
#include <vector>

namespace runtime::ui {

class GroupHeaderRenderer;
class ItemRenderer;

// A vertically scrolling list of groups: each a header, its rows and a footer, stacked gap apart.
// Rows tell their place in the group by style name (first, middle, last, single), so a theme can
// round the corners of an inset group. Selection is a (group, row) pair; a tap selects, choosing
// the selected row again is silent, new groups clear it.
class GroupedList : public Scroller {
  public:
    static inline const QString kItemStyleName = QStringLiteral("runtime-grouped-list-item");
    static inline const QString kFirstItemStyleName = QStringLiteral("runtime-grouped-list-first-item");
    static inline const QString kLastItemStyleName = QStringLiteral("runtime-grouped-list-last-item");
    static inline const QString kSingleItemStyleName = QStringLiteral("runtime-grouped-list-single-item");
    static inline const QString kHeaderStyleName = QStringLiteral("runtime-grouped-list-header");
    static inline const QString kFooterStyleName = QStringLiteral("runtime-grouped-list-footer");
    static inline const QString kInsetItemStyleName = QStringLiteral("runtime-grouped-list-inset-item");
    static inline const QString kInsetFirstItemStyleName =
        QStringLiteral("runtime-grouped-list-inset-first-item");
    static inline const QString kInsetLastItemStyleName =
        QStringLiteral("runtime-grouped-list-inset-last-item");
    static inline const QString kInsetSingleItemStyleName =
        QStringLiteral("runtime-grouped-list-inset-single-item");
    static inline const QString kInsetHeaderStyleName = QStringLiteral("runtime-grouped-list-inset-header");
    static inline const QString kInsetFooterStyleName = QStringLiteral("runtime-grouped-list-inset-footer");
    using RendererFactory = std::function<ItemRenderer*()>;

    GroupedList();
    ~GroupedList() override;
    StyleKind styleKind() const override { return styleKindOf<GroupedList>(); }

    const GroupedListCollectionPtr& dataProvider() const { return data_; }
    void setDataProvider(GroupedListCollectionPtr data);
    void setItemRendererFactory(RendererFactory factory);
    void setItemRendererInitializer(std::function<void(ItemRenderer&)> initializer);

    // The inset names for every part (set before the rows are made).
    void setInsetStyle(bool inset);
    bool isInsetStyle() const { return inset_; }
    // One name for every row, whatever its place (empty: the place names).
    void setCustomItemStyleName(const QString& name);
    void setCustomHeaderStyleName(const QString& name) { headerName_ = name; }
    void setCustomFooterStyleName(const QString& name) { footerName_ = name; }
    void setGap(double gap);
    void setGroupGap(double gap);

    int selectedGroupIndex() const { return selectedGroup_; }
    int selectedItemIndex() const { return selectedItem_; }
    void setSelectedLocation(int group, int item);
    QVariant selectedItem() const;

    ItemRenderer* rendererFor(int group, int item) const;
    GroupHeaderRenderer* headerFor(int group) const;

    Signal<>& changed() { return changed_; }

  protected:
    QSizeF layoutContent(double viewWidth, double viewHeight) override;

  private:
    struct Row {
        int group;
        int item;  // -1: header, -2: footer
        Control* control;
        ItemRenderer* renderer;
    };
    void rebuild();
    QString itemStyleName(int index, int count) const;
    void onRendererChanged(ItemRenderer& renderer);

    GroupedListCollectionPtr data_;
    ScopedConnection dataChanged_;
    RendererFactory factory_;
    std::function<void(ItemRenderer&)> initializer_;
    bool inset_ = false;
    QString itemName_;
    QString headerName_;
    QString footerName_;
    std::vector<Row> rows_;
    double gap_ = 0;
    double groupGap_ = 0;
    int selectedGroup_ = -1;
    int selectedItem_ = -1;
    bool binding_ = false;
    bool dirty_ = true;
    Signal<> changed_;
};

}  // namespace runtime::ui
