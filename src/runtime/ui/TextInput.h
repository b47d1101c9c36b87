#pragma once

#include "runtime/display/TextFormat.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/SkinLayer.h"

#include <optional>

class QGraphicsProxyWidget;
class QLineEdit;

namespace runtime::ui {

class RestrictValidator;

// A one-line text field: a QLineEdit embedded in the tree (presses on it go to Qt), over a skin
// per state (normal, focused, disabled).
//
// The restriction and the maximum length hold for every user edit, typed, pasted or committed by
// an input method; a text set in code is kept whole, even beyond the maximum. changed() announces
// user edits only.
class TextInput : public Control {
  public:
    TextInput();
    ~TextInput() override;
    StyleKind styleKind() const override { return styleKindOf<TextInput>(); }

    QString text() const;
    // Announces nothing.
    void setText(const QString& text);
    void setPrompt(const QString& prompt);
    QString prompt() const;
    void setRestrict(const QString& restrict);
    void setMaxChars(int maxChars);
    // Asks the soft keyboard for digits only.
    void setNumericKeyboard(bool numeric);
    void setEditable(bool editable);
    void setDisplayAsPassword(bool password);

    void setTextFormat(const TextFormat& format);
    void setDisabledTextFormat(const TextFormat& format);
    void setPromptColor(QColor color);
    void setBackgroundSkin(const Skin& skin);
    void setFocusedBackgroundSkin(const Skin& skin);
    void setDisabledBackgroundSkin(const Skin& skin);
    // The look of a field whose text its owner refuses (an enabled field only); without one set,
    // the normal look stays.
    void setErrorTextFormat(const TextFormat& format);
    void setErrorBackgroundSkin(const Skin& skin);
    void setShowsError(bool error);
    bool showsError() const { return error_; }
    void setPaddings(double top, double right, double bottom, double left);
    // A picture left of the text (a search glass, say), and the gap between the two.
    void setIcon(const Skin& icon);
    void setGap(double gap);
    double gap() const { return gap_; }

    bool hasFocus() const { return focused_; }
    void setFocus();
    void clearFocus();
    void setEnabled(bool enabled) override;
    // The keyboard focus of the toolkit is the editor's.
    void focusGained() override;
    void focusLost() override;

    QLineEdit& editor() { return *editor_; }
    QGraphicsProxyWidget& proxy() { return *proxy_; }

    Signal<>& changed() { return changed_; }
    Signal<>& enterPressed() { return enterPressed_; }
    Signal<>& focusIn() { return focusIn_; }
    Signal<>& focusOut() { return focusOut_; }

  protected:
    void draw() override;
    void leftStage() override;
    // A user edit, after the rules were applied.
    virtual void userEdited();

  private:
    class FocusWatcher;
    void applyFormat();
    void focusChanged(bool focused);

    QLineEdit* editor_;
    QGraphicsProxyWidget* proxy_;
    RestrictValidator* validator_;
    FocusWatcher* watcher_;
    TextFormat format_;
    std::optional<TextFormat> disabledFormat_;
    std::optional<TextFormat> errorFormat_;
    QColor promptColor_ = QColor(0x8B, 0x8B, 0x81);
    Skin background_;
    Skin focusedBackground_;
    Skin disabledBackground_;
    Skin errorBackground_;
    SkinLayer backgroundLayer_;
    SkinLayer iconLayer_{*this, -1};
    Skin icon_;
    double gap_ = 0;
    double paddingTop_ = 0;
    double paddingRight_ = 0;
    double paddingBottom_ = 0;
    double paddingLeft_ = 0;
    QString lastKnown_;
    bool focused_ = false;
    bool error_ = false;
    Signal<> changed_;
    Signal<> enterPressed_;
    Signal<> focusIn_;
    Signal<> focusOut_;
};

}  // namespace runtime::ui
