/*
 * Shows a collection through a small set of row renderers and keeps them in step with the
 * selection and the scroll position. Collection signals recycle the renderers and invalidate;
 * layoutContent then measures a typical row, reports the content size and calls refreshRenderers,
 * which scrolling also calls directly. A renderer moves between active_, keyed by row index, and
 * pool_, where it waits hidden. takeRenderer empties the pool before it asks the factory, and bind
 * points the renderer at its row. While the list itself writes to renderers, binding_ is raised so
 * that their change signals are not taken for taps.
 */
#include "runtime/ui/List.h"

#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/ItemRenderer.h"

#include <algorithm>
#include <cmath>

namespace runtime::ui {

List::List() {
    setHorizontalScrollPolicy(ScrollPolicy::Off);
    // factory_ is never empty: setItemRendererFactory ignores an empty function, so takeRenderer
    // can call it unchecked.
    factory_ = [] { return new DefaultItemRenderer; };
}

List::~List() {
    dataConnections_.clear();
}

void List::setDataProvider(ListCollectionPtr data) {
    // The old collection is shared and may live on elsewhere, so its signals are cut before it is
    // let go.
    dataConnections_.clear();
    data_ = std::move(data);
    if (data_) {
        dataConnections_ += data_->wasReset().add([this] { dataReset(); });
        dataConnections_ += data_->added().add([this](int i) { rowAdded(i); });
        dataConnections_ += data_->removed().add([this](int i) { rowRemoved(i); });
        // refreshRenderers skips rows that are already active, so a changed row is bound again
        // only after its renderer has been recycled.
        dataConnections_ += data_->replaced().add([this](int) {
            invalidate(InvalidData);
            recycleAll();
        });
        dataConnections_ += data_->updated().add([this](int) {
            invalidate(InvalidData);
            recycleAll();
        });
    }
    dataReset();
}

void List::setItemRendererFactory(RendererFactory factory, const QString& factoryId) {
    if (!factory) {
        return;
    }
    factory_ = std::move(factory);
    factoryId_ = factoryId;
    // Recycling first moves the active renderers into the pool, so the loop below disposes of
    // those in view as well.
    recycleAll();
    for (ItemRenderer* renderer : pool_) {
        renderer->control().dispose();
    }
    pool_.clear();
    // Zero makes layoutContent measure again with the new kind of renderer, unless a fixed row
    // height is set.
    typicalHeight_ = 0;
    invalidate(InvalidData);
}

void List::setItemRendererInitializer(std::function<void(ItemRenderer&)> initializer) {
    initializer_ = std::move(initializer);
}

void List::setCustomItemRendererStyleName(const QString& name) {
    rendererStyleName_ = name;
}

void List::setRowHeight(double height) {
    // NaN, infinite, zero and negative heights all become 0, which makes rowHeight() fall back to
    // the measured height.
    rowHeight_ = std::isfinite(height) && height > 0 ? height : 0;
    invalidate(InvalidLayout);
}

double List::rowHeight() const {
    return rowHeight_ > 0 ? rowHeight_ : typicalHeight_;
}

void List::setRowGap(double gap) {
    rowGap_ = std::isfinite(gap) && gap > 0 ? gap : 0;
    invalidate(InvalidLayout);
}

void List::setRowWidth(double width) {
    rowWidth_ = std::isfinite(width) && width > 0 ? width : 0;
    invalidate(InvalidLayout);
}

void List::setTiled(bool tiled) {
    tiled_ = tiled;
    invalidate(InvalidLayout);
}

double List::tileWidth() const {
    return rowWidth_ > 0 ? rowWidth_ : typicalWidth_;
}

// Returns 1 when untiled, so the layout code can treat a plain list as a grid of one column. A
// view 350 wide with tiles of 100 holds 3.
int List::columnsIn(double viewWidth) const {
    const double tile = tileWidth();
    if (!tiled_ || tile <= 0 || !std::isfinite(viewWidth) || viewWidth <= 0) {
        return 1;
    }
    // A width of exactly n tiles holds n, whatever the rounding of the sizes.
    return std::max(1, int(std::floor(viewWidth / tile + 1e-6)));
}

int List::columnCount() const {
    return columnsIn(viewWidth_);
}

int List::linesOf(int count, double viewWidth) const {
    const int columns = columnsIn(viewWidth);
    // Division rounded up: 7 rows in 3 columns give (7 + 2) / 3 = 3 lines, and 0 rows give 0.
    return (count + columns - 1) / columns;
}

void List::setRequestedRowCount(int rows) {
    requestedRows_ = std::max(0, rows);
    invalidate(InvalidSize);
}

void List::setSelectable(bool selectable) {
    selectable_ = selectable;
    if (!selectable) {
        setSelectedIndex(-1);
    }
}

// An index out of range, or any index while the list is not selectable, clears the selection.
// Setting the current index again announces nothing.
void List::setSelectedIndex(int index) {
    const int count = data_ ? data_->length() : 0;
    if (index < -1 || index >= count || !selectable_) {
        index = -1;
    }
    if (index == selectedIndex_) {
        return;
    }
    selectedIndex_ = index;
    binding_ = true;
    for (auto& [row, renderer] : active_) {
        renderer->setSelected(row == selectedIndex_);
    }
    binding_ = false;
    // Dispatched last, with the index stored and binding_ lowered, so a handler may change the
    // selection again.
    changed_.dispatch();
}

QVariant List::selectedItem() const {
    return data_ ? data_->at(selectedIndex_) : QVariant();
}

void List::scrollToIndex(int index, double duration) {
    // The row height may not have been measured yet, and both the pitch and the scroll range
    // depend on it.
    validate();
    const double step = rowHeight() + rowGap_;
    const double target = std::clamp((index / columnCount()) * step, 0.0, maxVerticalScrollPosition());
    scrollToPosition(0, target, duration);
}

ItemRenderer* List::rendererFor(int index) const {
    auto it = active_.find(index);
    return it != active_.end() ? it->second : nullptr;
}

// visit runs while both containers are being iterated, so it must not cause renderers to be
// recycled or taken.
void List::forEachRenderer(const std::function<void(ItemRenderer&)>& visit) const {
    for (const auto& [row, renderer] : active_) {
        visit(*renderer);
    }
    for (ItemRenderer* renderer : pool_) {
        visit(*renderer);
    }
}

void List::dataReset() {
    recycleAll();
    invalidate(InvalidData);
    if (selectedIndex_ != -1) {
        // Set directly, as no renderer is active after recycleAll; bind gives each one its
        // selected state later.
        selectedIndex_ = -1;
        changed_.dispatch();
    }
}

void List::rowAdded(int index) {
    recycleAll();
    invalidate(InvalidData);
    // The same item stays selected, so the shift is silent: with row 3 selected, an insertion at 3
    // makes it 4.
    if (selectedIndex_ >= index) {
        ++selectedIndex_;
    }
}

void List::rowRemoved(int index) {
    recycleAll();
    invalidate(InvalidData);
    if (selectedIndex_ == index) {
        selectedIndex_ = -1;
        changed_.dispatch();
    } else if (selectedIndex_ > index) {
        --selectedIndex_;
    }
}

void List::recycleAll() {
    for (auto& [row, renderer] : active_) {
        renderer->control().setVisible(false);
        pool_.push_back(renderer);
    }
    active_.clear();
}

// The caller must put the result into active_ or pool_, or the list loses track of it. Pooled
// renderers keep their style name and connections, so these are set up once, at creation.
ItemRenderer* List::takeRenderer() {
    if (!pool_.empty()) {
        ItemRenderer* renderer = pool_.back();
        pool_.pop_back();
        return renderer;
    }
    ItemRenderer* renderer = factory_();
    if (!renderer) {
        renderer = new DefaultItemRenderer;
    }
    renderer->setFactoryId(factoryId_);
    Control& control = renderer->control();
    control.addStyleName(rendererStyleName_.isEmpty() ? kItemRendererStyleName : rendererStyleName_);
    if (initializer_) {
        initializer_(*renderer);
    }
    renderer->changed().add([this](ItemRenderer& r) { onRendererChanged(r); });
    renderer->chosenAgain().add([this](ItemRenderer& r) {
        if (selectable_ && r.index() == selectedIndex_) {
            chosenAgain_.dispatch();
        }
    });
    content().addChild(&control);
    return renderer;
}

// Needs a collection and a valid index; both callers have checked that there are rows.
void List::bind(ItemRenderer& renderer, int index) {
    binding_ = true;
    renderer.setOwner(this);
    renderer.setIndex(index);
    renderer.setData(data_->at(index));
    renderer.setSelected(index == selectedIndex_);
    binding_ = false;
}

void List::onRendererChanged(ItemRenderer& renderer) {
    if (binding_) {
        return;
    }
    if (!renderer.isSelected()) {
        // Rows never deselect themselves: the selection only moves.
        binding_ = true;
        renderer.setSelected(renderer.index() == selectedIndex_);
        binding_ = false;
        return;
    }
    // The renderer has already marked itself selected, so that mark is taken back.
    if (!selectable_) {
        binding_ = true;
        renderer.setSelected(false);
        binding_ = false;
        return;
    }
    setSelectedIndex(renderer.index());
}

void List::setDropIndicatorSkin(const Skin& skin) {
    if (skin == dropIndicatorSkin_) {
        return;
    }
    // showDropIndicator reuses an existing line, which would otherwise keep the old skin.
    hideDropIndicator();
    dropIndicatorSkin_ = skin;
}

void List::showDropIndicator(int index) {
    if (dropIndicatorSkin_.isNone()) {
        return;
    }
    DisplayObject* line = dropIndicator_.get();
    if (!line) {
        line = dropIndicatorSkin_.create();
        line->setTouchable(false);
        dropIndicator_ = line;
        content().addChild(line);
    }
    const int count = data_ ? data_->length() : 0;
    index = std::clamp(index, 0, count);
    const double thickness = dropIndicatorSkin_.naturalSize().height();
    const double width = rowWidth_ > 0 ? rowWidth_ : std::max(viewWidth_, actualWidth());
    // In the middle of the gap between the two rows (at the list's edge for the first and last).
    const double pitch = rowHeight() + rowGap_;
    // With rows of 40, a gap of 10 and a thickness of 4, index 2 gives 100 - 5 - 2 = 93, centred
    // in the gap from 90 to 100.
    double y = index * pitch - rowGap_ / 2 - thickness / 2;
    // Index 0 would come out negative and moves to 0; after the last of 3 such rows, 143 is pulled
    // back to 136, so the line ends with the row at 140.
    y = std::clamp(y, 0.0, std::max(0.0, count * pitch - rowGap_ - thickness));
    Skin::resize(*line, width, thickness);
    line->setPosition(0, std::round(y));
    // takeRenderer may have appended renderers since the line was added, so it is moved behind
    // them in the child order to lie on top.
    content().setChildIndex(line, content().numChildren() - 1);
}

void List::hideDropIndicator() {
    if (DisplayObject* line = dropIndicator_.get()) {
        line->removeFromParent(true);
    }
    dropIndicator_.reset();
}

DisplayObject* List::dropIndicator() const {
    return dropIndicator_.get();
}

// An infinite width or height asks only for a measurement; renderers are placed only when both are
// finite.
QSizeF List::layoutContent(double viewWidth, double viewHeight) {
    const int count = data_ ? data_->length() : 0;
    if (rowHeight_ <= 0 && typicalHeight_ <= 0 && count > 0) {
        // Measure one row as the typical one.
        ItemRenderer* typical = takeRenderer();
        bind(*typical, 0);
        Control& control = typical->control();
        // A pooled renderer still carries the size refreshRenderers gave it, which would hide its
        // natural one.
        control.clearExplicitHeight();
        if (tiled_) {
            control.clearExplicitWidth();
        }
        control.validate();
        typicalHeight_ = control.height();
        typicalWidth_ = control.width();
        control.setVisible(false);
        pool_.push_back(typical);
    }
    const double row = rowHeight();
    const int lines = linesOf(count, viewWidth);
    const double contentH = lines > 0 ? lines * row + (lines - 1) * rowGap_ : 0;
    const double contentW = std::isfinite(viewWidth) ? viewWidth : tileWidth();
    double measuredH = contentH;
    if (!std::isfinite(viewHeight) && requestedRows_ > 0) {
        // Fewer rows than asked for make a shorter list.
        const int rows = std::min(requestedRows_, lines);
        // With 10 lines of 40, a gap of 10 and 4 requested, this is 4 * 40 + 3 * 10 = 190.
        measuredH = rows * row + std::max(0, rows - 1) * rowGap_;
    }
    if (std::isfinite(viewWidth) && std::isfinite(viewHeight)) {
        const bool resized = viewWidth != viewWidth_ || viewHeight != viewHeight_;
        viewWidth_ = viewWidth;
        viewHeight_ = viewHeight;
        // Rows that stay active are neither resized nor moved by refreshRenderers, so a change of
        // size or layout has to recycle them.
        if (resized || isInvalid(InvalidData | InvalidLayout | InvalidSize)) {
            recycleAll();
        }
        refreshRenderers();
        return QSizeF(contentW, contentH);
    }
    return QSizeF(contentW, measuredH);
}

void List::scrollPositionChanged() {
    refreshRenderers();
}

void List::refreshRenderers() {
    const int count = data_ ? data_->length() : 0;
    const double step = rowHeight() + rowGap_;
    if (count == 0 || step <= 0 || viewHeight_ <= 0) {
        recycleAll();
        return;
    }
    const int columns = columnsIn(viewWidth_);
    const int lines = linesOf(count, viewWidth_);
    const double top = std::max(0.0, verticalScrollPosition());
    const int firstLine = std::clamp(int(std::floor(top / step)), 0, lines - 1);
    const int lastLine = std::clamp(int(std::floor((top + viewHeight_) / step)), 0, lines - 1);
    const int first = firstLine * columns;
    const int last = std::min(count - 1, (lastLine + 1) * columns - 1);
    // Rows that left the view are released first, so the loop below can reuse their renderers.
    for (auto it = active_.begin(); it != active_.end();) {
        if (it->first < first || it->first > last) {
            it->second->control().setVisible(false);
            pool_.push_back(it->second);
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    const double width = tiled_ && tileWidth() > 0 ? tileWidth() : rowWidth_ > 0 ? rowWidth_ : viewWidth_;
    // Three tiles of 100 in a view of 350 start at 25; a single tile wider than the view starts at
    // 0.
    const double indent = tiled_ ? std::max(0.0, std::round((viewWidth_ - columns * width) / 2)) : 0;
    for (int i = first; i <= last; ++i) {
        if (active_.count(i)) {
            continue;
        }
        ItemRenderer* renderer = takeRenderer();
        bind(*renderer, i);
        Control& control = renderer->control();
        control.setSize(width, rowHeight());
        control.setPosition(indent + (i % columns) * width, std::round((i / columns) * step));
        control.setVisible(true);
        active_[i] = renderer;
    }
}

}  // namespace runtime::ui
