#pragma once

#include "runtime/ui/Skin.h"
#include "runtime/ui/StyleKind.h"

#include <QMarginsF>
#include <QString>

#include <functional>
#include <map>

namespace runtime::ui {

class Control;

// The registry of looks: for each control kind, a default look and looks by style name.
//
// Resolution, when a control is first added to the stage: the looks registered under the
// control's kind for each of its style names are applied in the order of its names; only when none
// of its names has a look under that kind is the kind's default applied. A named look therefore
// replaces the default; one that wants the default as well calls applyDefault() itself.
class Theme {
  public:
    using Style = std::function<void(Control&)>;

    virtual ~Theme();

    // Registering again under the same kind and name replaces the earlier look.
    template <class T>
    void setDefaultStyle(std::function<void(T&)> style) {
        setDefaultStyle(styleKindOf<T>(), wrap<T>(std::move(style)));
    }
    template <class T>
    void setStyle(const QString& name, std::function<void(T&)> style) {
        setStyle(styleKindOf<T>(), name, wrap<T>(std::move(style)));
    }
    void setDefaultStyle(StyleKind kind, Style style);
    void setStyle(StyleKind kind, const QString& name, Style style);

    bool hasDefaultStyle(StyleKind kind) const;
    bool hasStyle(StyleKind kind, const QString& name) const;
    // Whether some kind has a look under the name.
    bool hasStyleNamed(const QString& name) const;

    // The look registered now (empty when there is none): a theme that replaces a look can keep
    // the one it replaces and build on it.
    Style defaultStyle(StyleKind kind) const;
    Style style(StyleKind kind, const QString& name) const;

    // The focus indicator of controls whose look gives them none, at these paddings from their
    // edges inward (negative: outside).
    const Skin& focusIndicator() const { return focusIndicator_; }
    QMarginsF focusPaddings() const { return focusPaddings_; }
    void setFocusIndicator(const Skin& skin, QMarginsF paddings) {
        focusIndicator_ = skin;
        focusPaddings_ = paddings;
    }

    // The kind's default look on a control of that kind, whatever its names.
    void applyDefault(Control& control) const;
    void applyStyles(Control& control) const;

  private:
    template <class T>
    static Style wrap(std::function<void(T&)> style) {
        return [style = std::move(style)](Control& control) {
            if (auto* typed = dynamic_cast<T*>(&control)) {
                style(*typed);
            }
        };
    }

    struct KindStyles {
        Style fallback;
        std::map<QString, Style> named;
    };
    std::map<StyleKind, KindStyles> kinds_;
    Skin focusIndicator_;
    QMarginsF focusPaddings_;
};

}  // namespace runtime::ui
