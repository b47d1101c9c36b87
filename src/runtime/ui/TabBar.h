#pragma once

#include "runtime/display/Texture.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Direction.h"
#include "runtime/ui/ToggleGroup.h"

#include <functional>
#include <vector>

namespace runtime::ui {

class ToggleButton;

struct TabItem {
    QString label;
    TexturePtr icon;
    QString id;
    // The icon's pixels per point.
    double iconScale = 1;
};

// A row or column of tabs (toggle buttons) of which one is selected. A tap selects a tab and is
// announced by changed(); a selection in code is announced only when asked. New tabs select the
// first one, silently. Tabs share the bar's length equally; a bar without a length of its own
// measures as many times its longest tab as it has tabs.
class TabBar : public Control {
  public:
    static inline const QString kTabStyleName = QStringLiteral("runtime-tab");

    TabBar();
    ~TabBar() override;
    StyleKind styleKind() const override { return styleKindOf<TabBar>(); }

    void setTabs(std::vector<TabItem> tabs);
    const std::vector<TabItem>& tabs() const { return tabs_; }
    int selectedIndex() const { return group_.selectedIndex(); }
    void setSelectedIndex(int index, bool announce = false);
    const TabItem* selectedItem() const;

    void setDirection(Direction direction);
    Direction direction() const { return direction_; }
    void setGap(double gap);
    // Tabs carry this name instead of the default one (set before the bar is styled).
    void setCustomTabStyleName(const QString& name) { tabStyleName_ = name; }
    // Called on each new tab before it is first shown.
    void setTabInitializer(std::function<void(ToggleButton&, const TabItem&)> initializer);

    ToggleButton* tabAt(int index) const { return group_.itemAt(index); }
    int tabCount() const { return group_.count(); }

    Signal<>& changed() { return changed_; }

  protected:
    void initialize() override;
    void draw() override;
    void childResized(Control&) override;

  private:
    void rebuild();

    std::vector<TabItem> tabs_;
    ToggleGroup group_;
    ScopedConnection groupChanged_;
    Direction direction_ = Direction::Horizontal;
    double gap_ = 0;
    QString tabStyleName_;
    std::function<void(ToggleButton&, const TabItem&)> initializer_;
    Signal<> changed_;
};

}  // namespace runtime::ui
