/*
 * Embeds a Qt multi-line editor in the display tree and draws a skin behind it. Edits arrive
 * through the editor's textChanged signal in contentsChanged(), which applies the character limit,
 * compares the result with last_ and dispatches changed(). Focus arrives through an event filter
 * that keeps focused_, which draw() reads to choose the skin. settingText_ marks changes made by
 * this code, so that they are neither limited nor announced. Most look setters only store a value
 * and invalidate; draw() then passes it on to the editor.
 */
#include "runtime/ui/TextArea.h"

#include "runtime/ui/Toolkit.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace runtime::ui {

// Redraws the skin when the editor gains or loses focus.
class TextArea::FocusWatcher : public QObject {
  public:
    FocusWatcher(TextArea& area, QObject* parent) : QObject(parent), area_(area) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // The flag is set before the toolkit is told, so a focusGained() that follows finds it
            // true and does not focus the editor again.
            area_.focused_ = event->type() == QEvent::FocusIn;
            area_.invalidate(InvalidState);
            if (area_.focused_ && area_.toolkit()) {
                // A tapped field has the keyboard: Tab goes on from here.
                area_.toolkit()->focus().setFocus(&area_);
            }
        }
        // False lets the editor handle the event as well.
        return false;
    }

  private:
    TextArea& area_;
};

TextArea::TextArea()
    : editor_(new QPlainTextEdit),
      proxy_(new QGraphicsProxyWidget(this)),
      watcher_(new FocusWatcher(*this, editor_)),
      backgroundLayer_(*this, 0) {
    editor_->installEventFilter(watcher_);
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setAttribute(Qt::WA_TranslucentBackground);
    editor_->setStyleSheet("QPlainTextEdit { background: transparent; border: none; }");
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    proxy_->setWidget(editor_);
    QObject::connect(editor_, &QPlainTextEdit::textChanged, editor_, [this] { contentsChanged(); });
    setFocusable(true);
}

void TextArea::focusGained() {
    if (!focused_) {
        proxy_->setFocus(Qt::OtherFocusReason);
        editor_->setFocus(Qt::OtherFocusReason);
    }
}

void TextArea::focusLost() {
    if (focused_) {
        editor_->clearFocus();
        proxy_->clearFocus();
    }
}

TextArea::~TextArea() {
    // The editor lives until the base class deletes the proxy, after the members here are gone, so
    // its events and signals must stop reaching this object first.
    editor_->removeEventFilter(watcher_);
    QObject::disconnect(editor_, nullptr, editor_, nullptr);
}

bool TextArea::hasFocus() const {
    return focused_;
}

QString TextArea::text() const {
    return editor_->toPlainText();
}

void TextArea::setText(const QString& text) {
    settingText_ = true;
    editor_->setPlainText(text);
    // The next user edit is measured and compared against the text set here.
    last_ = text;
    settingText_ = false;
}

void TextArea::setPrompt(const QString& prompt) {
    editor_->setPlaceholderText(prompt);
}

void TextArea::setMaxChars(int maxChars) {
    maxChars_ = std::max(0, maxChars);
}

void TextArea::setTextFormat(const TextFormat& format) {
    format_ = format;
    invalidate(InvalidStyles);
}

void TextArea::setBackgroundSkin(const Skin& skin) {
    background_ = skin;
    invalidate(InvalidSkin);
}

void TextArea::setFocusedBackgroundSkin(const Skin& skin) {
    focusedBackground_ = skin;
    invalidate(InvalidSkin);
}

void TextArea::setPadding(double padding) {
    padding_ = std::isfinite(padding) ? padding : 0;
    invalidate(InvalidLayout);
}

void TextArea::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    editor_->setEnabled(enabled);
}

void TextArea::contentsChanged() {
    if (settingText_) {
        return;
    }
    QString now = editor_->toPlainText();
    if (maxChars_ > 0 && now.size() > maxChars_ && now.size() > last_.size()) {
        // Take back what the edit added beyond the limit, just before the cursor.
        const int keep = std::max<int>(maxChars_, int(last_.size()));
        const int excess = int(now.size()) - keep;
        QTextCursor cursor = editor_->textCursor();
        const int end = cursor.position();
        // Removing the text emits textChanged again; the flag makes that nested call return at
        // once.
        settingText_ = true;
        cursor.setPosition(std::max(0, end - excess));
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        editor_->setTextCursor(cursor);
        settingText_ = false;
        now = editor_->toPlainText();
    }
    if (now != last_) {
        last_ = now;
        changed_.dispatch();
    }
}

void TextArea::draw() {
    QFont font(format_.font);
    font.setPixelSize(std::max(1, int(std::lround(format_.size))));
    editor_->setFont(font);
    QPalette palette = editor_->palette();
    palette.setColor(QPalette::Text, format_.color);
    palette.setColor(QPalette::Base, Qt::transparent);
    editor_->setPalette(palette);
    // Only the normal skin is measured, so gaining focus does not change the natural size.
    const QSizeF natural = background_.naturalSize();
    saveMeasurements(std::max(natural.width(), 200.0), std::max(natural.height(), 100.0));
    const double w = actualWidth();
    const double h = actualHeight();
    const Skin& skin = focused_ && !focusedBackground_.isNone() ? focusedBackground_ : background_;
    backgroundLayer_.show(skin, w, h);
    proxy_->setPos(padding_, padding_);
    proxy_->resize(std::max(1.0, w - 2 * padding_), std::max(1.0, h - 2 * padding_));
    proxy_->setZValue(1e6);
}

}  // namespace runtime::ui
