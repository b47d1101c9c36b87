#pragma once

#include "runtime/ui/Control.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/SkinLayer.h"

#include <memory>

namespace runtime::ui {

class Header;
class Layout;
class ScrollContainer;

// A surface with a header on top, scrolling content below it and an optional footer.
class Panel : public Control {
  public:
    static inline const QString kHeaderStyleName = QStringLiteral("runtime-panel-header");

    Panel();
    ~Panel() override;
    StyleKind styleKind() const override { return styleKindOf<Panel>(); }

    Header& header() { return *header_; }
    ScrollContainer& content() { return *content_; }
    void setTitle(const QString& title);
    DisplayObject* addItem(DisplayObject* item);
    void setLayout(std::shared_ptr<Layout> layout);
    // The panel owns the footer (nullptr: none).
    void setFooter(DisplayObject* footer);
    void setHeaderVisible(bool visible);

    void setBackgroundSkin(const Skin& skin);
    void setPadding(double padding);

  protected:
    void draw() override;
    void childResized(Control&) override;

  private:
    Header* header_;
    ScrollContainer* content_;
    DisplayObject* footer_ = nullptr;
    Skin background_;
    SkinLayer backgroundLayer_;
    double padding_ = 0;
};

}  // namespace runtime::ui
