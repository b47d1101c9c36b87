/*
 * Stores looks as functions per control kind and runs the matching ones on a control. The kind
 * comes from the control's styleKind(), so registration and lookup must use the same one. Looks
 * are handed out as copies, which stay usable after a replacement.
 */
#include "runtime/ui/Theme.h"

#include "runtime/ui/Control.h"

namespace runtime::ui {

Theme::~Theme() = default;

void Theme::setDefaultStyle(StyleKind kind, Style style) {
    kinds_[kind].fallback = std::move(style);
}

void Theme::setStyle(StyleKind kind, const QString& name, Style style) {
    // An empty name is ignored, so it can never match a look.
    if (!name.isEmpty()) {
        kinds_[kind].named[name] = std::move(style);
    }
}

bool Theme::hasDefaultStyle(StyleKind kind) const {
    auto it = kinds_.find(kind);
    // An entry made by setStyle() alone has an empty fallback, so finding the kind is not enough.
    return it != kinds_.end() && it->second.fallback;
}

bool Theme::hasStyle(StyleKind kind, const QString& name) const {
    auto it = kinds_.find(kind);
    return it != kinds_.end() && it->second.named.count(name) > 0;
}

bool Theme::hasStyleNamed(const QString& name) const {
    for (const auto& [kind, styles] : kinds_) {
        if (styles.named.count(name) > 0) {
            return true;
        }
    }
    return false;
}

Theme::Style Theme::defaultStyle(StyleKind kind) const {
    auto it = kinds_.find(kind);
    return it != kinds_.end() ? it->second.fallback : Style();
}

Theme::Style Theme::style(StyleKind kind, const QString& name) const {
    auto it = kinds_.find(kind);
    if (it == kinds_.end()) {
        return {};
    }
    auto named = it->second.named.find(name);
    // The result may be empty, and calling an empty function throws; test it first.
    return named != it->second.named.end() ? named->second : Style();
}

void Theme::applyDefault(Control& control) const {
    auto it = kinds_.find(control.styleKind());
    if (it != kinds_.end() && it->second.fallback) {
        it->second.fallback(control);
    }
}

void Theme::applyStyles(Control& control) const {
    auto it = kinds_.find(control.styleKind());
    if (it == kinds_.end()) {
        return;
    }
    bool applied = false;
    // A copy: a look may add names, which must not change this walk.
    const QStringList names = control.styleNameList().names();
    for (const QString& name : names) {
        auto named = it->second.named.find(name);
        if (named != it->second.named.end()) {
            named->second(control);
            applied = true;
        }
    }
    // With names a and b and a look only for b, b's look runs and the default does not.
    if (!applied && it->second.fallback) {
        it->second.fallback(control);
    }
}

}  // namespace runtime::ui
