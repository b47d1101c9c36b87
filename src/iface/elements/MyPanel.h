#pragma once

#include "runtime/signal/Signal.h"
#include "runtime/ui/LayoutGroup.h"

#include <QString>

namespace runtime::ui {
class Button;
class Header;
class TabBar;
}  // namespace runtime::ui

// The web gallery's frame, the size of the stage: a header across the top with the tabs on the
// left, the title and the close button on the right, and below it the information column on the
// left and the design list filling the rest. The close button sends "remove gall panel", on which
// the interface frame hides the gallery.
class MyPanel : public runtime::ui::LayoutGroup {
  public:
    static inline const QString HEADER_STYLE = QStringLiteral("HEADER_MENU_CONTAINER");
    static inline const QString CLOSE_STYLE = QStringLiteral("no bg btn");

    MyPanel();
    ~MyPanel() override;

    void setTabs(runtime::ui::TabBar* tabBar);
    void setTitleMy(const QString& title);
    // The column, from the left edge; the list, from the column's right edge to the panel's. Both
    // from below the header down to the bottom.
    void addInfo(runtime::ui::Control* container);
    void addList(runtime::ui::Control* list);

    runtime::ui::Header& header() const { return *header_; }
    runtime::ui::Button& closeButton() const { return *close_; }

  private:
    runtime::ui::Header* header_;
    runtime::ui::Button* close_;
    runtime::ConnectionList connections_;
};
