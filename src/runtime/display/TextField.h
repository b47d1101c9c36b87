#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/TextFormat.h"

#include <QFont>

namespace runtime {

// Which sides of a text field follow its text.
enum class TextAutoSize {
    None,        // the box is fixed
    Horizontal,  // the width fits one unwrapped line per paragraph
    Vertical,    // the height fits the text wrapped at the current width
    Both,        // width and height fit the unwrapped text
};

// Plain text in a box: never rich text, whatever the string holds ("<b>" is drawn as it is).
// The text is aligned in the box and clipped to it when it overflows, or, with setElided(true),
// shortened to what fits ending in an ellipsis. text() is always the whole text; isShortened() says
// whether the box shows less of it. Setting width or height resizes the box (divided by the scale)
// instead of scaling the object.
class TextField : public DisplayObject {
  public:
    TextField(double width, double height, QString text = QString(), TextFormat format = TextFormat());

    const QString& text() const { return text_; }
    void setText(const QString& text);

    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);
    void setFontName(const QString& font);
    void setFontSize(double size);
    void setColor(QColor color);
    void setBold(bool bold);
    void setHorizontalAlign(Qt::Alignment align);
    void setVerticalAlign(Qt::Alignment align);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);
    // A text too long for the box ends in an ellipsis at its last line instead of being cut off.
    bool elided() const { return elided_; }
    void setElided(bool elided);
    // Whether the box shows less than the whole text (cut off or elided).
    bool isShortened() const;
    // What the box draws: the text, or its elided form.
    QString shownText() const;
    TextAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextAutoSize autoSize);

    void setSize(double width, double height);
    void setWidth(double width) override;
    void setHeight(double height) override;

    // The font the text is drawn with, and where the text lies in local coordinates.
    const QFont& font() const { return font_; }
    // The font a text field draws a format in.
    static QFont fontOf(const TextFormat& format);
    QRectF textBounds() const;

    QRectF boundingRect() const override { return QRectF(0, 0, width_, height_); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

  private:
    int textFlags() const;
    void relayout();

    QString text_;
    TextFormat format_;
    QFont font_;
    double width_ = 0;
    double height_ = 0;
    bool wordWrap_ = true;
    bool elided_ = false;
    TextAutoSize autoSize_ = TextAutoSize::None;
};

}  // namespace runtime
