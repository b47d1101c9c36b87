#pragma once

#include "runtime/display/TextFormat.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/SkinLayer.h"

#include <optional>
#include <vector>

namespace runtime::ui {

class Label;

// A bar with a title and two lists of items, on the left and on the right. Setting a list replaces
// the previous one: items that leave are removed without being deleted (the caller may show them
// again); the header deletes the items it still holds when it goes.
class Header : public Control {
  public:
    static inline const QString kTitleStyleName = QStringLiteral("runtime-header-title");
    // How much smaller than its style a title too wide for its room may be drawn.
    static constexpr double kSmallestTitleScale = 0.7;

    Header();
    ~Header() override;
    StyleKind styleKind() const override { return styleKindOf<Header>(); }

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    void setLeftItems(std::vector<DisplayObject*> items);
    void setRightItems(std::vector<DisplayObject*> items);
    const std::vector<DisplayObject*>& leftItems() const { return left_; }
    const std::vector<DisplayObject*>& rightItems() const { return right_; }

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
    void replace(std::vector<DisplayObject*>& list, std::vector<DisplayObject*> items);

    QString title_;
    QString titleStyleName_;
    std::vector<DisplayObject*> left_;
    std::vector<DisplayObject*> right_;
    Skin background_;
    SkinLayer backgroundLayer_;
    Label* titleLabel_ = nullptr;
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
};

}  // namespace runtime::ui
