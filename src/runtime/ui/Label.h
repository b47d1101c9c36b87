#pragma once

#include "runtime/display/TextFormat.h"
#include "runtime/ui/Control.h"

#include <optional>

namespace runtime {
class TextField;
}

namespace runtime::ui {

// Plain text (never rich text). Without an explicit width it measures one line per paragraph;
// with word wrap it wraps at its explicit width, or at its maximum width when the text is longer.
class Label : public Control {
  public:
    explicit Label(const QString& text = QString());
    StyleKind styleKind() const override { return styleKindOf<Label>(); }

    const QString& text() const { return text_; }
    void setText(const QString& text);

    const TextFormat& textFormat() const { return format_; }
    void setTextFormat(const TextFormat& format);
    // Used while disabled; without one the normal format stays.
    void setDisabledTextFormat(const TextFormat& format);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);
    // What does not fit the label's explicit size ends in an ellipsis instead of being cut off.
    void setElided(bool elided);
    // An unwrapped text wider than the label's explicit width is set smaller, down to this share of
    // its size, and what still does not fit ends in an ellipsis (1, the default: not smaller).
    void setSmallestScale(double scale);

    TextField& textField() { return *field_; }

  protected:
    void initialize() override;
    void draw() override;

  private:
    QString text_;
    TextFormat format_;
    std::optional<TextFormat> disabledFormat_;
    bool wordWrap_ = false;
    double smallestScale_ = 1;
    bool elided_ = false;
    TextField* field_;
};

}  // namespace runtime::ui
