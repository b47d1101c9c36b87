#pragma once

#include "runtime/display/ObjectRef.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/StateValues.h"
#include "runtime/ui/ToggleButton.h"

#include <functional>

namespace runtime::ui {

// The toolkit's row: a toggle button showing a label, an icon and an accessory taken from the
// row's data. Fields are read from a map row by name ("label", "icon", "accessory" unless set
// otherwise), or computed by functions. An icon field holds a runtime::TexturePtr; an accessory
// field a display object that the row shows at its right edge (the row does not own it).
//
// A text in the icon or the accessory field is shown as the icon's or the accessory's label, in
// their own formats per state.
//
// The accessory keeps the row's right edge and the label gives way to it; a row may instead put
// the accessory under its label, and grow, always or only when the label would otherwise have to
// be shortened.
//
// A tap selects the row on release inside it; a scroll of the list that took the touch over
// cancels the tap; a tap on the selected row changes nothing.
class DefaultItemRenderer : public ToggleButton, public ItemRenderer {
  public:
    DefaultItemRenderer();
    ~DefaultItemRenderer() override;
    StyleKind styleKind() const override { return styleKindOf<DefaultItemRenderer>(); }
    Control& control() override { return *this; }
    // The row contract's members win over the button's and QGraphicsItem's of the same names.
    using ItemRenderer::changed;
    using ItemRenderer::data;
    using ItemRenderer::isSelected;
    using ItemRenderer::setData;
    using ItemRenderer::setSelected;

    void setLabelField(const QString& field);
    void setIconField(const QString& field);
    void setAccessoryField(const QString& field);
    void setLabelFunction(std::function<QString(const QVariant&)> function);
    void setIconFunction(std::function<Skin(const QVariant&)> function);
    void setAccessoryFunction(std::function<DisplayObject*(const QVariant&)> function);
    // The icon's size when it comes from an icon field.
    void setIconSize(double width, double height);
    void setAccessoryGap(double gap);
    enum class AccessoryPlacement { Right, RightOrBelow, Below };
    void setAccessoryPlacement(AccessoryPlacement placement);
    void setIconLabelFormat(const TextFormat& format);
    void setIconLabelFormatForState(ButtonState state, const TextFormat& format);
    void setAccessoryLabelFormat(const TextFormat& format);
    void setAccessoryLabelFormatForState(ButtonState state, const TextFormat& format);
    // The labels shown for texts in the icon and accessory fields (nullptr: none made yet).
    TextField* iconLabel() const { return iconLabel_; }
    TextField* accessoryLabel() const { return accessoryLabel_; }

    QString itemLabel() const;
    // The accessory shown now (nullptr once its owner deleted it).
    DisplayObject* accessory() const { return accessory_.get(); }

  protected:
    void itemChanged() override;
    void selectionChanged() override;
    void trigger() override;
    void draw() override;

  private:
    TextField& madeLabel(TextField*& label);
    void drawIconLabel(ButtonState state);
    void placeIconLabel();

    QString labelField_ = QStringLiteral("label");
    QString iconField_ = QStringLiteral("icon");
    QString accessoryField_ = QStringLiteral("accessory");
    std::function<QString(const QVariant&)> labelFunction_;
    std::function<Skin(const QVariant&)> iconFunction_;
    std::function<DisplayObject*(const QVariant&)> accessoryFunction_;
    double iconWidth_ = 0;
    double iconHeight_ = 0;
    double accessoryGap_ = 8;
    AccessoryPlacement accessoryPlacement_ = AccessoryPlacement::Right;
    ObjectRef<DisplayObject> accessory_;
    StateValues<TextFormat> iconLabelFormats_;
    StateValues<TextFormat> accessoryLabelFormats_;
    QString iconText_;
    // Children of the row while shown, owned by it.
    TextField* iconLabel_ = nullptr;
    TextField* accessoryLabel_ = nullptr;
    bool syncing_ = false;
};

}  // namespace runtime::ui
