#pragma once

#include "runtime/display/TextFormat.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/SkinLayer.h"

class QGraphicsProxyWidget;
class QPlainTextEdit;

namespace runtime::ui {

// A multi-line text field (a QPlainTextEdit embedded in the tree) with a character limit on user
// edits; a text set in code is kept whole. changed() announces user edits only.
class TextArea : public Control {
  public:
    TextArea();
    ~TextArea() override;
    StyleKind styleKind() const override { return styleKindOf<TextArea>(); }

    QString text() const;
    void setText(const QString& text);
    void setPrompt(const QString& prompt);
    // 0: no limit.
    void setMaxChars(int maxChars);
    int maxChars() const { return maxChars_; }

    void setTextFormat(const TextFormat& format);
    void setBackgroundSkin(const Skin& skin);
    void setFocusedBackgroundSkin(const Skin& skin);
    void setPadding(double padding);
    void setEnabled(bool enabled) override;

    QPlainTextEdit& editor() { return *editor_; }
    bool hasFocus() const;
    // The keyboard focus of the toolkit is the editor's.
    void focusGained() override;
    void focusLost() override;
    Signal<>& changed() { return changed_; }

  protected:
    void draw() override;

  private:
    class FocusWatcher;
    void contentsChanged();

    QPlainTextEdit* editor_;
    QGraphicsProxyWidget* proxy_;
    FocusWatcher* watcher_;
    TextFormat format_;
    Skin background_;
    Skin focusedBackground_;
    SkinLayer backgroundLayer_;
    double padding_ = 0;
    int maxChars_ = 0;
    QString last_;
    bool settingText_ = false;
    bool focused_ = false;
    Signal<> changed_;
};

}  // namespace runtime::ui
