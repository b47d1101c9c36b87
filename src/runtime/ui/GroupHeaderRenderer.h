#pragma once

#include "runtime/display/TextFormat.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/SkinLayer.h"

#include <QVariant>

#include <optional>

namespace runtime::ui {

class Label;

// The header or footer of a group in a grouped list: its text (the data itself, or its "label"
// field) over a background.
class GroupHeaderRenderer : public Control {
  public:
    GroupHeaderRenderer();
    StyleKind styleKind() const override { return styleKindOf<GroupHeaderRenderer>(); }

    const QVariant& data() const { return data_; }
    void setData(const QVariant& data);
    QString text() const;

    void setBackgroundSkin(const Skin& skin);
    void setTextFormat(const TextFormat& format, std::optional<TextFormat> disabled = std::nullopt);
    void setPaddings(double top, double right, double bottom, double left);

  protected:
    void draw() override;

  private:
    QVariant data_;
    Label* label_;
    Skin background_;
    SkinLayer backgroundLayer_;
    double paddingTop_ = 0;
    double paddingRight_ = 0;
    double paddingBottom_ = 0;
    double paddingLeft_ = 0;
};

}  // namespace runtime::ui
