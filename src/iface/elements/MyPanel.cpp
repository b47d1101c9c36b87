#include "iface/elements/MyPanel.h"

#include "iface/newtheme/NewThemeRoot.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "runtime/ui/AnchorLayout.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/TabBar.h"

using namespace runtime::ui;

MyPanel::MyPanel() : header_(new Header), close_(new Button) {
    setLayout(std::make_shared<AnchorLayout>());
    // Down to the banners' room, which lists must stay clear of.
    setSize(Data::STAGE_WID, Data::STAGE_HEI - Data::BANNER_HEIGHT);

    header_->addStyleName(HEADER_STYLE);
    header_->setStretchItems(true);
    header_->setHeight(Data::HEADER_HEIGHT);
    // The selected tab names the view the title names: a short bar leaves the title out.
    header_->setTitleDroppable(true);
    header_->layoutData().left = 0;
    header_->layoutData().right = 0;
    header_->layoutData().top = 0;
    close_->addStyleName(CLOSE_STYLE);
    close_->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::closeBtnTexture));
    header_->setRightItems({close_});
    addChild(header_);

    connections_ += close_->triggered().add(
        [] { IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::REMOVE_GALLERY_PANEL, nullptr); });
}

MyPanel::~MyPanel() {
    connections_.clear();
}

void MyPanel::setTabs(TabBar* tabBar) {
    header_->setLeftItems({tabBar});
    // On a narrow bar the tabs share less room, their labels smaller or on two lines.
    header_->setShrinkable({tabBar});
}

void MyPanel::setTitleMy(const QString& title) {
    header_->setTitle(title);
}

// No right anchor is set, so the container keeps its own width; addList starts at TABS_WIDTH
// whatever that width is.
void MyPanel::addInfo(Control* container) {
    LayoutData& anchors = container->layoutData();
    anchors.left = 0;
    anchors.top = Data::HEADER_HEIGHT;
    anchors.bottom = 0;
    addChild(container);
}

// Pinned on all four edges, the list takes its size from the panel.
void MyPanel::addList(Control* list) {
    LayoutData& anchors = list->layoutData();
    anchors.left = Data::TABS_WIDTH;
    anchors.right = 0;
    anchors.top = Data::HEADER_HEIGHT;
    anchors.bottom = 0;
    addChild(list);
}
