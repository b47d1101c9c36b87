/*
 * Embeds a Qt line editor in the display tree, with a skin behind it and an optional icon to its
 * left. User edits pass the validator first, then textEdited leads to userEdited() and changed(),
 * while setText() bypasses the rules and announces nothing. Focus changes from Qt, the toolkit or
 * code all meet in focusChanged(), which ignores repeats, so each change is announced once. The
 * setters for formats, skins and spacing store a value and invalidate; draw() then picks the look
 * for the current state and places the editor.
 */
#include "runtime/ui/TextInput.h"

#include "runtime/ui/RestrictValidator.h"
#include "runtime/ui/Toolkit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QLineEdit>

#include <cmath>

namespace runtime::ui {

class TextInput::FocusWatcher : public QObject {
  public:
    FocusWatcher(TextInput& input, QObject* parent) : QObject(parent), input_(input) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            input_.focusChanged(true);
        } else if (event->type() == QEvent::FocusOut) {
            input_.focusChanged(false);
        }
        return false;
    }

  private:
    TextInput& input_;
};

namespace {

QFont editorFont(const TextFormat& format) {
    QFont font(format.font);
    // A pixel size must be above zero for Qt, so a size of 0.3 becomes 1, while 13.6 becomes 14.
    font.setPixelSize(std::max(1, int(std::lround(format.size))));
    font.setBold(format.bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

}  // namespace

TextInput::TextInput()
    : editor_(new QLineEdit),
      proxy_(new QGraphicsProxyWidget(this)),
      validator_(new RestrictValidator(editor_)),
      watcher_(new FocusWatcher(*this, editor_)),
      backgroundLayer_(*this, 0) {
    editor_->setFrame(false);
    editor_->setAttribute(Qt::WA_TranslucentBackground);
    editor_->setAutoFillBackground(false);
    editor_->setStyleSheet("QLineEdit { background: transparent; border: none; padding: 0px; }");
    editor_->setValidator(validator_);
    editor_->installEventFilter(watcher_);
    proxy_->setWidget(editor_);
    // This signal comes for user edits and for text set in code alike, which keeps the validator's
    // copy in step with both.
    QObject::connect(editor_, &QLineEdit::textChanged, editor_,
                     [this](const QString& text) { validator_->setCurrentText(text); });
    // Qt emits textEdited for user edits only, so setText() does not reach userEdited().
    QObject::connect(editor_, &QLineEdit::textEdited, editor_, [this](const QString& text) {
        // An edit the rules took back entirely is no change.
        if (text != lastKnown_) {
            lastKnown_ = text;
            userEdited();
        }
    });
    QObject::connect(editor_, &QLineEdit::returnPressed, editor_, [this] { enterPressed_.dispatch(); });
    applyFormat();
    setFocusable(true);
}

// The proxy is a child item and goes with this object; it deletes the editor.
TextInput::~TextInput() {
    // The signals and skins of this object are destroyed before the base class deletes the proxy
    // and editor. A focus-out or text signal from the dying editor must not reach them, so both
    // paths are cut here.
    editor_->removeEventFilter(watcher_);
    QObject::disconnect(editor_, nullptr, editor_, nullptr);
}

QString TextInput::text() const {
    return editor_->text();
}

void TextInput::setText(const QString& text) {
    if (text == editor_->text()) {
        return;
    }
    // The bypass covers just this call, so that text outside the restriction or over the maximum
    // is stored whole; the rules hold again for the next edit.
    validator_->setBypass(true);
    editor_->setText(text);
    validator_->setBypass(false);
    // Recorded so that the next edit is compared with this text and not with an older one.
    lastKnown_ = text;
}

void TextInput::setPrompt(const QString& prompt) {
    editor_->setPlaceholderText(prompt);
}

QString TextInput::prompt() const {
    return editor_->placeholderText();
}

void TextInput::setRestrict(const QString& restrict) {
    validator_->setRestrict(restrict);
}

void TextInput::setMaxChars(int maxChars) {
    // Not QLineEdit's own limit: that one would cut a longer text set in code.
    validator_->setMaxChars(maxChars);
}

void TextInput::setNumericKeyboard(bool numeric) {
    editor_->setInputMethodHints(numeric ? Qt::ImhDigitsOnly : Qt::ImhNone);
}

void TextInput::setEditable(bool editable) {
    editor_->setReadOnly(!editable);
}

void TextInput::setDisplayAsPassword(bool password) {
    editor_->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void TextInput::setTextFormat(const TextFormat& format) {
    format_ = format;
    invalidate(InvalidStyles);
}

void TextInput::setDisabledTextFormat(const TextFormat& format) {
    disabledFormat_ = format;
    invalidate(InvalidStyles);
}

void TextInput::setPromptColor(QColor color) {
    promptColor_ = color;
    invalidate(InvalidStyles);
}

void TextInput::setBackgroundSkin(const Skin& skin) {
    background_ = skin;
    invalidate(InvalidSkin);
}

void TextInput::setFocusedBackgroundSkin(const Skin& skin) {
    focusedBackground_ = skin;
    invalidate(InvalidSkin);
}

void TextInput::setDisabledBackgroundSkin(const Skin& skin) {
    disabledBackground_ = skin;
    invalidate(InvalidSkin);
}

void TextInput::setErrorTextFormat(const TextFormat& format) {
    errorFormat_ = format;
    invalidate(InvalidStyles);
}

void TextInput::setErrorBackgroundSkin(const Skin& skin) {
    errorBackground_ = skin;
    invalidate(InvalidSkin);
}

void TextInput::setShowsError(bool error) {
    if (error != error_) {
        error_ = error;
        invalidate(InvalidState);
    }
}

void TextInput::setPaddings(double top, double right, double bottom, double left) {
    paddingTop_ = top;
    paddingRight_ = right;
    paddingBottom_ = bottom;
    paddingLeft_ = left;
    invalidate(InvalidLayout);
}

void TextInput::setIcon(const Skin& icon) {
    icon_ = icon;
    invalidate(InvalidSkin);
}

void TextInput::setGap(double gap) {
    // NaN, infinite and negative gaps all become 0, which keeps the layout sums in draw() finite.
    gap_ = std::isfinite(gap) ? std::max(0.0, gap) : 0;
    invalidate(InvalidLayout);
}

void TextInput::focusGained() {
    // When the focus began in the editor, focused_ is already true and the call back from the
    // toolkit stops here.
    if (!focused_) {
        setFocus();
    }
}

void TextInput::focusLost() {
    if (focused_) {
        clearFocus();
    }
}

void TextInput::setFocus() {
    proxy_->setFocus(Qt::OtherFocusReason);
    editor_->setFocus(Qt::OtherFocusReason);
}

void TextInput::clearFocus() {
    editor_->clearFocus();
    proxy_->clearFocus();
    // Called directly so that the state is right even if Qt delivers no focus-out event; if one
    // did arrive, this second call returns early and focusOut() is not dispatched twice.
    focusChanged(false);
}

void TextInput::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    // The control's own flag selects the look, while the widget's flag stops the editor from
    // taking input, so both must change together.
    editor_->setEnabled(enabled);
}

void TextInput::focusChanged(bool focused) {
    if (focused == focused_) {
        return;
    }
    // The new state is stored before the toolkit and the listeners are told, so hasFocus() already
    // gives the new answer in their handlers.
    focused_ = focused;
    invalidate(InvalidState);
    if (focused && toolkit()) {
        // A tapped field has the keyboard: Tab goes on from here.
        toolkit()->focus().setFocus(this);
    }
    (focused ? focusIn_ : focusOut_).dispatch();
}

void TextInput::userEdited() {
    changed_.dispatch();
}

void TextInput::leftStage() {
    // A field taken off the stage gives up the keyboard, and its listeners get focusOut().
    if (focused_) {
        clearFocus();
    }
}

void TextInput::applyFormat() {
    // Disabled wins over error, and error shows only on an enabled field. A state without a format
    // of its own falls back to the normal one.
    const TextFormat& format = !isEnabled() && disabledFormat_         ? *disabledFormat_
                               : isEnabled() && error_ && errorFormat_ ? *errorFormat_
                                                                       : format_;
    editor_->setFont(editorFont(format));
    QPalette palette = editor_->palette();
    // Qt paints a disabled or inactive widget from its own palette group, so all three are set to
    // keep the chosen colours in each state.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, format.color);
        palette.setColor(group, QPalette::PlaceholderText, promptColor_);
        palette.setColor(group, QPalette::Base, Qt::transparent);
    }
    editor_->setPalette(palette);
    Qt::Alignment align = format.horizontalAlign & Qt::AlignHorizontal_Mask;
    editor_->setAlignment(align | Qt::AlignVCenter);
}

void TextInput::draw() {
    applyFormat();
    const double lineHeight = std::ceil(QFontMetricsF(editor_->font()).height()) + 4;
    // The order is disabled, error, focused, normal. An error without a skin falls through to the
    // focused choice, whereas a disabled field without one goes straight to the normal skin.
    const Skin& skin = !isEnabled() ? (disabledBackground_.isNone() ? background_ : disabledBackground_)
                       : error_ && !errorBackground_.isNone() ? errorBackground_
                       : focused_ ? (focusedBackground_.isNone() ? background_ : focusedBackground_)
                                  : background_;
    // Measured from the normal skin alone, so a change of state does not alter the skin's part in
    // the natural size.
    const QSizeF natural = background_.naturalSize();
    saveMeasurements(std::max(natural.width(), paddingLeft_ + 120 + paddingRight_),
                     std::max(natural.height(), paddingTop_ + lineHeight + paddingBottom_));
    const double w = actualWidth();
    const double h = actualHeight();
    backgroundLayer_.show(skin, w, h);
    const QSizeF iconSize = icon_.isNone() ? QSizeF() : icon_.naturalSize();
    // With a left padding of 10, an icon 16 wide and a gap of 8, the room is 24 and the editor
    // starts at 34. In a field 200 wide with a right padding of 10, it is 156 wide.
    const double iconRoom = icon_.isNone() ? 0 : iconSize.width() + gap_;
    const double editorW = std::max(1.0, w - paddingLeft_ - paddingRight_ - iconRoom);
    const double room = std::max(1.0, h - paddingTop_ - paddingBottom_);
    // The editor is one line high at most and is centred in the room. With a height of 40,
    // paddings of 5 and a line height of 22, the room is 30 and the editor sits at 9.
    const double editorH = std::min(room, lineHeight);
    if (DisplayObject* icon = iconLayer_.show(icon_, iconSize.width(), iconSize.height())) {
        icon->setPosition(paddingLeft_, std::round(paddingTop_ + (room - iconSize.height()) / 2));
    }
    proxy_->setPos(paddingLeft_ + iconRoom, std::round(paddingTop_ + (room - editorH) / 2));
    proxy_->resize(editorW, editorH);
    // The high value keeps the editor above the skin and the icon.
    proxy_->setZValue(1e6);
}

}  // namespace runtime::ui
