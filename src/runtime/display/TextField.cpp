/*
 * Lays out and paints plain text in a box of local size width_ by height_. A setter that changes
 * what is stored ends in relayout(), which refits the auto-sized sides and asks for a repaint,
 * except setElided(), which only repaints. Format changes go through setFormat(), which keeps
 * font_ in step with format_. Measuring and drawing share font_ and textFlags(), so a change to
 * either affects the fitted size, the shortening test and the picture together.
 */
#include "runtime/display/TextField.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <cmath>

namespace runtime {

namespace {

// Stands in for an unlimited side when relayout() measures text whose box has yet to be found.
constexpr double kUnbounded = 1e6;

// Declared ahead because fontOf() calls it before its definition.
QFont fontFor(const TextFormat& format);

}  // namespace

QFont TextField::fontOf(const TextFormat& format) {
    return fontFor(format);
}

namespace {

QFont fontFor(const TextFormat& format) {
    QFont font(format.font);
    // Pixel sizes keep text the same on screens and in off-screen pictures, whatever their DPI.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(format.size))));
    font.setBold(format.bold);
    // Grey-scale antialiasing: sub-pixel colour fringes would show on scaled or GPU-drawn text.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

// A box side from any input: NaN, infinities and negative numbers become 0.
double side(double v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}

}  // namespace

TextField::TextField(double width, double height, QString text, TextFormat format)
    : text_(std::move(text)), format_(std::move(format)), width_(side(width)), height_(side(height)) {
    font_ = fontFor(format_);
}

void TextField::setText(const QString& text) {
    if (text != text_) {
        text_ = text;
        relayout();
    }
}

void TextField::setFormat(const TextFormat& format) {
    if (format == format_) {
        return;
    }
    format_ = format;
    // Done after the copy, so format() reports the size 1 actually used and no NaN is stored,
    // which would make the format unequal to itself.
    if (!std::isfinite(format_.size) || format_.size <= 0) {
        format_.size = 1;
    }
    font_ = fontFor(format_);
    relayout();
}

// Like the setters below, edits a copy: changing format_ in place would make setFormat() see no
// difference and skip the new font and layout.
void TextField::setFontName(const QString& font) {
    TextFormat f = format_;
    f.font = font;
    setFormat(f);
}

void TextField::setFontSize(double size) {
    TextFormat f = format_;
    f.size = size;
    setFormat(f);
}

void TextField::setColor(QColor color) {
    TextFormat f = format_;
    f.color = color;
    setFormat(f);
}

void TextField::setBold(bool bold) {
    TextFormat f = format_;
    f.bold = bold;
    setFormat(f);
}

void TextField::setHorizontalAlign(Qt::Alignment align) {
    TextFormat f = format_;
    // The mask drops vertical bits, which textFlags() would otherwise mix with the vertical
    // alignment.
    f.horizontalAlign = align & Qt::AlignHorizontal_Mask;
    setFormat(f);
}

void TextField::setVerticalAlign(Qt::Alignment align) {
    TextFormat f = format_;
    f.verticalAlign = align & Qt::AlignVertical_Mask;
    setFormat(f);
}

void TextField::setWordWrap(bool wrap) {
    if (wrap != wordWrap_) {
        wordWrap_ = wrap;
        relayout();
    }
}

void TextField::setElided(bool elided) {
    if (elided != elided_) {
        elided_ = elided;
        update();
    }
}

bool TextField::isShortened() const {
    if (text_.isEmpty()) {
        return false;
    }
    // Half a point of slack: sizes are rounded up to whole points, metrics are not.
    constexpr double kSlack = 0.5;
    const QRectF needed = QFontMetricsF(font_).boundingRect(boundingRect(), textFlags(), text_);
    return needed.width() > width_ + kSlack || needed.height() > height_ + kSlack;
}

QString TextField::shownText() const {
    if (!elided_ || !isShortened()) {
        return text_;
    }
    const QFontMetricsF metrics(font_);
    if (!(textFlags() & Qt::TextWordWrap)) {
        return metrics.elidedText(text_, Qt::ElideRight, width_);
    }
    // The lines that fit stay as they wrap; the last of them takes the rest, elided.
    const int lines = std::max(1, static_cast<int>(height_ / metrics.lineSpacing()));
    QTextLayout layout(text_, font_);
    layout.beginLayout();
    QStringList shown;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width_);
        const QString part = text_.mid(line.textStart(), line.textLength());
        if (i == lines - 1) {
            // Takes all text from this line's start, not just the line; simplified() turns the
            // line breaks in it into spaces. It gets an ellipsis only if it is wider than the box.
            shown << metrics.elidedText(text_.mid(line.textStart()).simplified(), Qt::ElideRight, width_);
        } else {
            shown << part.trimmed();
        }
    }
    layout.endLayout();
    return shown.join(QLatin1Char('\n'));
}

void TextField::setAutoSize(TextAutoSize autoSize) {
    if (autoSize != autoSize_) {
        autoSize_ = autoSize;
        relayout();
    }
}

void TextField::setSize(double width, double height) {
    width = side(width);
    height = side(height);
    if (width != width_ || height != height_) {
        // Must come before the assignments, since boundingRect() is computed from these two
        // fields.
        areaWillChange();
        width_ = width;
        height_ = height;
        relayout();
    }
}

void TextField::setWidth(double width) {
    if (scaleX() != 0) {
        // At scale 2, a width of 200 makes the box 100 wide locally. abs() keeps mirrored objects
        // working; at scale 0 the call is ignored.
        setSize(width / std::abs(scaleX()), height_);
    }
}

void TextField::setHeight(double height) {
    if (scaleY() != 0) {
        setSize(width_, height / std::abs(scaleY()));
    }
}

QRectF TextField::textBounds() const {
    if (text_.isEmpty()) {
        return QRectF();
    }
    return QFontMetricsF(font_).boundingRect(boundingRect(), textFlags(), text_);
}

void TextField::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (text_.isEmpty()) {
        return;
    }
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setFont(font_);
    const QString shown = shownText();
    if (format_.outlineWidth > 0) {
        // The ring: the text drawn in the outline's colour all around, the text itself on top.
        painter->setPen(format_.outline);
        constexpr int kSteps = 12;
        for (int i = 0; i < kSteps; ++i) {
            // Twelve copies, 30 degrees apart: with width 2 the first shifts by (2, 0), the fourth
            // by about (0, 2).
            const double angle = 2 * M_PI * i / kSteps;
            const QPointF shift(format_.outlineWidth * std::cos(angle),
                                format_.outlineWidth * std::sin(angle));
            painter->drawText(boundingRect().translated(shift), textFlags(), shown);
        }
    }
    painter->setPen(format_.color);
    painter->drawText(boundingRect(), textFlags(), shown);
}

int TextField::textFlags() const {
    int flags = int(format_.horizontalAlign | format_.verticalAlign);
    // Wrapping needs a given width, so wordWrap_ has no effect while the width follows the text.
    if (wordWrap_ && (autoSize_ == TextAutoSize::None || autoSize_ == TextAutoSize::Vertical)) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

void TextField::relayout() {
    if (autoSize_ != TextAutoSize::None) {
        const QFontMetricsF metrics(font_);
        const bool fitWidth = autoSize_ == TextAutoSize::Horizontal || autoSize_ == TextAutoSize::Both;
        const bool fitHeight = autoSize_ == TextAutoSize::Vertical || autoSize_ == TextAutoSize::Both;
        const QRectF room(0, 0, fitWidth ? kUnbounded : width_, fitHeight ? kUnbounded : height_);
        const QRectF needed = text_.isEmpty() ? QRectF() : metrics.boundingRect(room, textFlags(), text_);
        const double w = fitWidth ? std::ceil(needed.width()) : width_;
        // Empty text keeps the height of one line, though its fitted width is 0. Rounding up, 40.2
        // to 41, keeps the box from being smaller than its text.
        const double h =
            fitHeight ? std::ceil(text_.isEmpty() ? metrics.height() : needed.height()) : height_;
        if (w != width_ || h != height_) {
            areaWillChange();
            width_ = w;
            height_ = h;
        }
    }
    // Needed even when the size stays, as a new colour or an equally large text still has to be
    // drawn.
    update();
}

}  // namespace runtime
