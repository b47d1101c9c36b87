#pragma once

#include "runtime/ui/LayoutGroup.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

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
//
// An editor given limits takes only values within them: a number typed outside them (an emptied
// field counts as 0) is refused. The value stays and nothing is called; the field shows the
// theme's error look at once with the limits beneath it, and on leaving the field it shows the value
// again. The slider keeps to the limits.
class HoryzontalGroup : public runtime::ui::LayoutGroup {
  public:
    using Callback = std::function<void(HoryzontalGroup&)>;

    static inline const QString THUMB_STYLE = QStringLiteral("my slider thumb");
    static inline const QString TRACK_STYLE = QStringLiteral("my slider trac");
    static inline const QString FIELD_STYLE = QStringLiteral("text inputing view");
    static inline const QString LABEL_STYLE = QStringLiteral("num label button");
    static inline const QString LIMITS_STYLE = QStringLiteral("num limits label");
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

    // The values the editor takes, both included; the slider's range becomes the same.
    void setLimits(int minimum, int maximum);
    // A typed number is refused and shown as such.
    bool refusing() const { return refusing_; }
    // Beneath the field while a number is refused: the limits. Null for an editor without limits.
    runtime::ui::Label* limitsLabel() const { return limitsLabel_; }

    // Attached by the result step to the price editor of a door panel; the editor never reads it.
    std::shared_ptr<DoorMaterialElement> doorMaterialElement;

    runtime::ui::Slider& slider() const { return *slider_; }
    runtime::ui::TextInput& field() const { return *field_; }
    runtime::ui::Label& label() const { return *label_; }

  private:
    void sliderChanged();
    void fieldChanged();
    int fieldNumber() const;
    bool withinLimits(int value) const;
    void showRefusal(bool refusing);

    Callback callback_;
    runtime::ui::Slider* slider_;
    runtime::ui::TextInput* field_;
    runtime::ui::Label* label_;
    runtime::ui::Label* limitsLabel_ = nullptr;
    int currentValue_;
    std::optional<std::pair<int, int>> limits_;
    bool refusing_ = false;
    // Off while the editor itself moves the slider, so the slider's news is not taken for a drag.
    bool updateInput_ = true;
    runtime::ConnectionList connections_;
};
