#pragma once

#include "runtime/ui/Control.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/SkinLayer.h"

#include <QStringList>

#include <vector>

namespace runtime::ui {

class Button;
class Header;
class Label;
class LayoutGroup;
class ScrollContainer;

// A message with a title and a row of buttons, by default over a modal overlay that takes every
// touch aimed below it. It never waits: show() returns at once and closed() reports the button pressed (its
// index), or -1 when it is closed in code. Closing removes it at once and deletes it at the next
// validation pass; keep an ObjectRef to ask isOpen() later. An alert never grows taller than the
// toolkit's pop-up area: a longer message scrolls inside it.
class Alert : public Control {
  public:
    static inline const QString kHeaderStyleName = QStringLiteral("runtime-alert-header");
    static inline const QString kMessageStyleName = QStringLiteral("runtime-alert-message");
    static inline const QString kButtonStyleName = QStringLiteral("runtime-alert-button");
    static inline const QString kButtonGroupStyleName = QStringLiteral("runtime-alert-button-group");

    Alert(const QString& title, const QString& message, const QStringList& buttons,
          DisplayObject* icon = nullptr);
    ~Alert() override;
    StyleKind styleKind() const override { return styleKindOf<Alert>(); }

    // Makes an alert and shows it centred on the toolkit's stage. styleName (optional) is given to
    // the alert before it is styled. A non-modal alert leaves what lies below it touchable.
    static Alert* show(Toolkit& toolkit, const QString& title, const QString& message,
                       const QStringList& buttons, DisplayObject* icon = nullptr,
                       const QString& styleName = QString(), bool modal = true);

    const QString& title() const { return title_; }
    const QString& message() const { return message_; }
    void setMessage(const QString& message);

    void setBackgroundSkin(const Skin& skin);
    void setPadding(double padding);
    void setGap(double gap);
    void setCustomHeaderStyleName(const QString& name) { headerStyleName_ = name; }

    // The parts exist once the alert is initialized.
    Header* header() const { return header_; }
    Label* messageLabel() const { return messageLabel_; }
    const std::vector<Button*>& buttons() const { return buttons_; }

    bool isOpen() const { return open_; }
    void close(int result = -1);
    Signal<int>& closed() { return closed_; }

  protected:
    void initialize() override;
    void draw() override;
    void childResized(Control&) override;

  private:
    QString title_;
    QString message_;
    QStringList buttonLabels_;
    DisplayObject* icon_;
    QString headerStyleName_;
    Skin background_;
    SkinLayer backgroundLayer_;
    double padding_ = 0;
    double gap_ = 0;
    Header* header_ = nullptr;
    Label* messageLabel_ = nullptr;
    ScrollContainer* messageScroller_ = nullptr;
    LayoutGroup* buttonGroup_ = nullptr;
    std::vector<Button*> buttons_;
    bool open_ = false;
    Signal<int> closed_;
};

}  // namespace runtime::ui
