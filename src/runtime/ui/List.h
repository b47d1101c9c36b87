#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/Scroller.h"

#include <functional>
#include <map>
#include <vector>

namespace runtime::ui {

class ItemRenderer;

// A vertically scrolling list of rows of equal height over an observable collection. Renderers
// exist only for the rows in view (and are reused for others as the list scrolls); they come from
// a factory, DefaultItemRenderer unless set.
//
// Tiled, the rows are tiles side by side: as many to a line as the view's width holds (at least
// one), each of the first renderer's measured size (rowWidth and rowHeight, where set, instead),
// every line of tiles centred across the view.
//
// Selection: a tap on a row selects it (announced by changed()); tapping the selected row again
// is silent; a new collection or a reset of the rows clears the selection (announced when there
// was one). Removing the selected row clears it; rows added or removed before it move it along.
class List : public Scroller {
  public:
    static inline const QString kItemRendererStyleName = QStringLiteral("runtime-list-item-renderer");
    using RendererFactory = std::function<ItemRenderer*()>;

    List();
    ~List() override;
    StyleKind styleKind() const override { return styleKindOf<List>(); }

    const ListCollectionPtr& dataProvider() const { return data_; }
    void setDataProvider(ListCollectionPtr data);

    void setItemRendererFactory(RendererFactory factory, const QString& factoryId = QString());
    // Called on every new renderer, after its style names and before it is first shown.
    void setItemRendererInitializer(std::function<void(ItemRenderer&)> initializer);
    // The style name each renderer gets instead of the default one.
    void setCustomItemRendererStyleName(const QString& name);
    const QString& customItemRendererStyleName() const { return rendererStyleName_; }

    // 0: the height of the first renderer made.
    void setRowHeight(double height);
    double rowHeight() const;
    void setRowGap(double gap);
    // Rows this wide, from the left edge, whatever the list's width (0: as wide as the list).
    void setRowWidth(double width);
    double rowWidth() const { return rowWidth_; }
    void setTiled(bool tiled);
    bool isTiled() const { return tiled_; }
    // Tiles side by side in a line of the view (1 unless tiled).
    int columnCount() const;
    // Without an explicit height the list is this many rows high, or as many as it has when fewer
    // (0: all rows).
    void setRequestedRowCount(int rows);
    int requestedRowCount() const { return requestedRows_; }

    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable);
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    QVariant selectedItem() const;

    void scrollToIndex(int index, double duration = 0);

    // Renderers made so far (in view and waiting for reuse), and those showing a row now.
    int rendererCount() const { return int(active_.size() + pool_.size()); }
    int activeRendererCount() const { return int(active_.size()); }
    ItemRenderer* rendererFor(int index) const;
    // Every renderer made so far, in view or waiting for reuse.
    void forEachRenderer(const std::function<void(ItemRenderer&)>& visit) const;

    Signal<>& changed() { return changed_; }
    // A tap on the row already selected, of which changed() says nothing.
    Signal<>& chosenAgain() { return chosenAgain_; }

    // Where a row dragged over the list would be dropped: a line of the drop indicator skin (its
    // natural height thick) across the rows at the gap before row index (the row count: after the
    // last). A list without the skin shows nothing.
    void setDropIndicatorSkin(const Skin& skin);
    const Skin& dropIndicatorSkin() const { return dropIndicatorSkin_; }
    void showDropIndicator(int index);
    void hideDropIndicator();
    // The indicator's object while shown (nullptr: hidden).
    DisplayObject* dropIndicator() const;

  protected:
    QSizeF layoutContent(double viewWidth, double viewHeight) override;
    void scrollPositionChanged() override;

  private:
    ItemRenderer* takeRenderer();
    void refreshRenderers();
    void bind(ItemRenderer& renderer, int index);
    void onRendererChanged(ItemRenderer& renderer);
    void recycleAll();
    double tileWidth() const;
    int columnsIn(double viewWidth) const;
    // Lines of rows (tiles) for count rows.
    int linesOf(int count, double viewWidth) const;
    void dataReset();
    void rowAdded(int index);
    void rowRemoved(int index);

    ListCollectionPtr data_;
    ConnectionList dataConnections_;
    RendererFactory factory_;
    QString factoryId_;
    std::function<void(ItemRenderer&)> initializer_;
    QString rendererStyleName_;
    std::map<int, ItemRenderer*> active_;
    std::vector<ItemRenderer*> pool_;
    double rowHeight_ = 0;
    double typicalHeight_ = 0;
    double typicalWidth_ = 0;
    double rowGap_ = 0;
    double rowWidth_ = 0;
    int requestedRows_ = 0;
    bool tiled_ = false;
    double viewWidth_ = 0;
    double viewHeight_ = 0;
    int selectedIndex_ = -1;
    bool selectable_ = true;
    bool binding_ = false;
    Skin dropIndicatorSkin_;
    ObjectRef<DisplayObject> dropIndicator_;
    Signal<> changed_;
    Signal<> chosenAgain_;
};

}  // namespace runtime::ui
