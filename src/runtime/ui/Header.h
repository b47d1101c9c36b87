#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/display/TextFormat.h"
#include "runtime/signal/Signal.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/SkinLayer.h"

#include <optional>
#include <vector>

namespace runtime::ui {

class Button;
class Callout;
class Label;

// A bar with a title and two lists of items, on the left and on the right. Setting a list replaces
// the previous one: items that leave are removed without being deleted (the caller may show them
// again); the header deletes the items it still holds when it goes.
//
// A bar given less width than its items and title want makes room in this order, each step only
// as far as it must, and never lets two items overlap:
//  1. the gaps shrink, down to kSmallestGapShare of theirs;
//  2. the title is set smaller, down to kSmallestTitleScale of its size, then on two lines where
//     the bar is tall enough for them;
//  3. the buttons named by setDropsLabel show their icon alone, and the items named by
//     setShrinkable are given less width than they measure, down to kSmallestShrinkShare of it (a
//     tab bar, whose tabs then set their labels smaller or on two lines);
//  4. the items named by setOverflowOrder move into a menu, in that order: the overflow button at
//     the bar's right end opens them in a callout;
//  5. the title is shortened with an ellipsis, or left out when setTitleDroppable says the bar's
//     items stand for it (tabs naming the view);
//  6. should the bar still be short, the other items follow into the menu, the innermost first
//     (nearest the title), so that nothing is left over.
// A wide enough bar shows everything as it is. The items keep working in the menu; a tap on one
// closes the menu, unless the tap opened a pop-up of its own (a picker's list), which then closes
// with it at the next touch outside.
class Header : public Control {
  public:
    static inline const QString kTitleStyleName = QStringLiteral("runtime-header-title");
    static inline const QString kOverflowButtonStyleName = QStringLiteral("runtime-header-overflow");
    // How much smaller than its style a title too wide for its room may be drawn.
    static constexpr double kSmallestTitleScale = 0.7;
    // How much of its width a shrinkable item keeps.
    static constexpr double kSmallestShrinkShare = 0.5;
    // How much of its gap a bar short of room keeps between its items.
    static constexpr double kSmallestGapShare = 0.25;

    Header();
    ~Header() override;
    StyleKind styleKind() const override { return styleKindOf<Header>(); }

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    void setLeftItems(std::vector<DisplayObject*> items);
    void setRightItems(std::vector<DisplayObject*> items);
    const std::vector<DisplayObject*>& leftItems() const { return left_; }
    const std::vector<DisplayObject*>& rightItems() const { return right_; }

    // The buttons among the items that may show their icon alone when the bar is short of room.
    void setDropsLabel(std::vector<DisplayObject*> buttons);
    // The items that may be given less width than they measure when the bar is short of room.
    void setShrinkable(std::vector<DisplayObject*> items);
    // The items that move into the menu first, the least used first.
    void setOverflowOrder(std::vector<DisplayObject*> leastUsedFirst);
    // Whether the title may be left out, rather than shortened, when the bar is short of room.
    void setTitleDroppable(bool droppable);
    // The items the last layout moved into the menu, in the bar's order; empty when all fit.
    std::vector<DisplayObject*> overflowItems() const;
    // Exists once the header is initialized; shown only while items are in the menu.
    Button* overflowButton() const { return overflowButton_; }
    // Opens the menu (a tap on the overflow button opens it, another closes it); nothing while it
    // has no items.
    void openMenu();
    bool isMenuOpen() const;
    void closeMenu();

    void setBackgroundSkin(const Skin& skin);
    void setPadding(double padding);
    void setPaddings(double top, double right, double bottom, double left);
    void setGap(double gap);
    void setTitleGap(double gap);
    // Left or centred title.
    void setTitleAlign(Qt::Alignment align);
    // Items take the full inner height.
    void setStretchItems(bool stretch);

    // Exists once the header is initialized.
    Label* titleLabel() const { return titleLabel_; }
    void setCustomTitleStyleName(const QString& name) { titleStyleName_ = name; }

  protected:
    void initialize() override;
    void draw() override;
    void childResized(Control&) override;

  private:
    using Items = std::vector<DisplayObject*>;

    void replace(Items& list, Items items);
    // Whether the header holds the item: on the bar, or out of sight for the menu.
    bool isHeld(const DisplayObject* item) const;
    // Puts an item that the menu or its hold has back on the bar.
    void takeBack(DisplayObject* item);
    // What the bar wants, with the items of `shown` at their present sizes and that gap.
    double wantedWidth(const Items& shownLeft, const Items& shownRight, double gap, double titleWidth,
                       bool withMenu) const;
    double titleWidthAt(double scale);
    bool inLists(const DisplayObject* item) const;
    // The items named to move into the menu first; then the others, the innermost first.
    Items leastUsed() const;
    Items innermostFirst() const;
    // The width of the title on two lines at its present size; infinite where it has no blank, or
    // the bar is too low for two lines.
    double twoLineWidth() const;
    void relayout();
    // The menu's items go back out of sight.
    void menuClosed();

    QString title_;
    QString titleStyleName_;
    Items left_;
    Items right_;
    std::vector<ObjectRef<DisplayObject>> dropsLabel_;
    std::vector<ObjectRef<DisplayObject>> shrinkable_;
    std::vector<ObjectRef<Control>> shrunk_;
    std::vector<ObjectRef<DisplayObject>> overflowOrder_;
    Items overflowed_;
    std::vector<ObjectRef<Button>> iconOnly_;
    Skin background_;
    SkinLayer backgroundLayer_;
    Label* titleLabel_ = nullptr;
    Button* overflowButton_ = nullptr;
    // Holds the items of the menu while it is closed: out of sight and out of reach.
    Sprite* hold_ = nullptr;
    ObjectRef<Callout> menu_;
    ScopedConnection menuClosed_;
    ScopedConnection menuTouches_;
    int popUpsAtPress_ = 0;
    // The title's own format, as its style gave it; a title wider than its room is drawn smaller.
    std::optional<TextFormat> titleFormat_;
    bool titleShrunk_ = false;
    double paddingTop_ = 0;
    double paddingRight_ = 0;
    double paddingBottom_ = 0;
    double paddingLeft_ = 0;
    double gap_ = 0;
    double titleGap_ = 0;
    Qt::Alignment titleAlign_ = Qt::AlignHCenter;
    bool stretchItems_ = false;
    bool titleDroppable_ = false;
};

}  // namespace runtime::ui
