#pragma once

#include "rovu/main/Data.h"
#include "runtime/ui/LayoutGroup.h"

#include <QString>

namespace runtime::ui {
class Label;
}

// A row of the chosen design's width, height and depth, each after its icon, the three sharing the
// row's width. The row stays empty until the first setData, which adds its icons and texts.
class SizesContainer : public runtime::ui::LayoutGroup {
  public:
    static inline const QString TEXT_STYLE = QStringLiteral("dark label");
    static constexpr double kIconSide = 26;

    explicit SizesContainer(double width = Data::TABS_WIDTH);
    runtime::ui::StyleKind styleKind() const override { return runtime::ui::styleKindOf<SizesContainer>(); }

    void setData(const QString& width, const QString& height, const QString& depth);

    // The three texts, null before the first setData.
    runtime::ui::Label* widthText() const { return texts_[0]; }
    runtime::ui::Label* heightText() const { return texts_[1]; }
    runtime::ui::Label* depthText() const { return texts_[2]; }

  private:
    void build();

    double rowWidth_;
    runtime::ui::Label* texts_[3] = {nullptr, nullptr, nullptr};
};
