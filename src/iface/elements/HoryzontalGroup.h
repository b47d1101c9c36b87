#pragma once

#include "runtime/ui/LayoutGroup.h"

#include <QString>

#include <functional>
#include <memory>

class DoorMaterialElement;
namespace runtime::ui {
class Label;
class Slider;
class TextInput;
}  // namespace runtime::ui

// The numeric editor: a unit label and a digits-only field side by side above a slider, kept in
// step with one whole value.
//
// A user's change calls the callback: dragging the slider (the field then shows the slider's
// value) or any edit of the field (the slider then shows the nearest value it can hold, while the
// value is the number as typed, even outside the slider's range; an emptied field reads as 0).
// Writing currentValue shows the value in both and calls nothing. The editor carries no look of
// its own; its parts carry the style names below.
class HoryzontalGroup : public runtime::ui::LayoutGroup {
  public:
    using Callback = std::function<void(HoryzontalGroup&)>;

    static inline const QString THUMB_STYLE = QStringLiteral("my slider thumb");
    static inline const QString TRACK_STYLE = QStringLiteral("my slider trac");
    static inline const QString FIELD_STYLE = QStringLiteral("text inputing view");
    static inline const QString LABEL_STYLE = QStringLiteral("num label button");
    static constexpr int kDefaultStep = 10;
    static constexpr int kMaxDigits = 5;

    HoryzontalGroup(Callback callback, int value, int minimum, int maximum, const QString& label,
                    int fieldPercent = 50);
    ~HoryzontalGroup() override;
    runtime::ui::StyleKind styleKind() const override { return runtime::ui::styleKindOf<HoryzontalGroup>(); }

    int currentValue() const { return currentValue_; }
    void setCurrentValue(int value);

    // The slider and the field together.
    void setEnabled(bool enabled) override;
    bool getEnabled() const;
    void setStep(unsigned step);
    void setLabel(const QString& text);

    // Attached by the result step to the price editor of a door panel; the editor never reads it.
    std::shared_ptr<DoorMaterialElement> doorMaterialElement;

    runtime::ui::Slider& slider() const { return *slider_; }
    runtime::ui::TextInput& field() const { return *field_; }
    runtime::ui::Label& label() const { return *label_; }

  private:
    void sliderChanged();
    void fieldChanged();
    int fieldNumber() const;

    Callback callback_;
    runtime::ui::Slider* slider_;
    runtime::ui::TextInput* field_;
    runtime::ui::Label* label_;
    int currentValue_;
    // Off while the editor itself moves the slider, so the slider's news is not taken for a drag.
    bool updateInput_ = true;
    runtime::ConnectionList connections_;
};
