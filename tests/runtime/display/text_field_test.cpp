/*
 * Checks how a text field lays out, sizes and draws its text. Layout is compared with
 * QFontMetricsF built from the field's own font, so the expected numbers follow whatever font the
 * machine resolves. Drawing is checked by taking a snapshot of the field and scanning its pixels
 * for ink or colour, with limits loose enough for antialiased edges. The fields share one format,
 * which the tests vary where they need to.
 */
#include "runtime/display/RenderTexture.h"
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>

using namespace runtime;

namespace {

TextFormat format(Qt::Alignment horizontal = Qt::AlignLeft) {
    TextFormat f;
    f.font = "DejaVu Sans";
    f.size = 16;
    f.color = Qt::black;
    f.horizontalAlign = horizontal;
    f.verticalAlign = Qt::AlignTop;
    return f;
}

// The horizontal extent of the pixels that are not transparent.
std::pair<int, int> inkColumns(const QImage& picture) {
    // Starting from inverted bounds makes an empty picture return {width, -1}, a negative extent
    // that fails the greater-than checks. The alpha limit of 60 skips the faint fringe of
    // antialiased letters.
    int left = picture.width(), right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) > 60) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

bool hasReddishPixel(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // Black text and its grey edges have equal channels, so a red lead of more than 40
            // over green means a colour came from somewhere other than the format.
            if (qAlpha(p) > 0 && qRed(p) > qGreen(p) + 40) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TEST(TextField, MarkupIsDrawnAsPlainCharacters) {
    const QString markup = "<font color=\"#ff0000\"><b>Hi</b></font>";
    TextField field(600, 40, markup, format());
    const QFontMetricsF metrics(field.font());
    // The laid-out text is as wide as the literal characters, tags and all.
    EXPECT_NEAR(field.textBounds().width(), metrics.horizontalAdvance(markup), 1.0);
    // With the tags interpreted the width would be that of Hi alone, far below this limit.
    EXPECT_GT(field.textBounds().width(), 3 * metrics.horizontalAdvance("Hi"));

    const QImage picture = RenderTexture::snapshot(field);
    EXPECT_FALSE(hasReddishPixel(picture));  // no colour from the markup
    const auto [left, right] = inkColumns(picture);
    EXPECT_GT(right - left, 3 * metrics.horizontalAdvance("Hi"));

    // An HTML entity stays an entity as well.
    field.setText("&lt;");
    EXPECT_NEAR(field.textBounds().width(), metrics.horizontalAdvance("&lt;"), 1.0);
}

TEST(TextField, AlignsTextInItsBox) {
    TextField left(200, 30, "Wardrobe", format(Qt::AlignLeft));
    TextField right(200, 30, "Wardrobe", format(Qt::AlignRight));
    TextField centre(200, 30, "Wardrobe", format(Qt::AlignHCenter));
    EXPECT_LT(inkColumns(RenderTexture::snapshot(left)).first, 10);
    EXPECT_GT(inkColumns(RenderTexture::snapshot(right)).second, 190);
    const auto [l, r] = inkColumns(RenderTexture::snapshot(centre));
    // The mean of the first and last ink column is the middle of the word, which belongs at half
    // of the 200 wide box.
    EXPECT_NEAR((l + r) / 2.0, 100, 3);

    TextField bottom(200, 100, "Wardrobe", format());
    // One line at the top of a 100 high box would end far above 100, so reaching it shows that the
    // alignment moved the text.
    bottom.setVerticalAlign(Qt::AlignBottom);
    EXPECT_NEAR(bottom.textBounds().bottom(), 100, 1);
}

TEST(TextField, AutoSizeFitsTheBoxToTheText) {
    const QString text = "one two three four five six";
    TextField field(60, 20, text, format());
    const QFontMetricsF metrics(field.font());

    field.setAutoSize(TextAutoSize::Horizontal);
    EXPECT_NEAR(field.width(), metrics.horizontalAdvance(text), 1.5);
    EXPECT_EQ(field.height(), 20);

    TextField wrapped(60, 20, text, format());
    wrapped.setAutoSize(TextAutoSize::Vertical);
    EXPECT_EQ(wrapped.width(), 60);
    EXPECT_GT(wrapped.height(), 3 * metrics.height());  // several lines at this width
    // A new text fits the box again without another call: the height falls back from several lines
    // to one.
    wrapped.setText("one");
    EXPECT_NEAR(wrapped.height(), metrics.height(), 1.5);

    // The 1 by 1 starting box must not limit the result. The width follows the longer line, and
    // the height counts two line spacings.
    TextField both(1, 1, "two\nlines", format());
    both.setAutoSize(TextAutoSize::Both);
    EXPECT_NEAR(both.width(), metrics.horizontalAdvance("lines"), 1.5);
    EXPECT_NEAR(both.height(), 2 * metrics.lineSpacing(), 2.5);
}

TEST(TextField, WidthResizesTheBoxAndWrappingFollowsIt) {
    TextField field(400, 100, "one two three four", format());
    field.setScale(2);
    // The width is given in the parent's units, so 200 at scale 2 leaves a box of 100 in the
    // field's own units, and the scale stays as it was.
    field.setWidth(200);
    EXPECT_EQ(field.scaleX(), 2);
    EXPECT_EQ(field.boundingRect().width(), 100);
    const QFontMetricsF metrics(field.font());
    EXPECT_GT(field.textBounds().height(), 1.5 * metrics.height());  // wrapped at the new width
    field.setWordWrap(false);
    EXPECT_LT(field.textBounds().height(), 1.5 * metrics.height());
}

TEST(TextField, ATextTooLongForItsBoxIsShortenedCutOrElidedAndKeepsItsWholeText) {
    const QString text = QStringLiteral("Back panel fibreboard");
    struct Case {
        double width, height;
        bool wrap, elided;
        bool shortened;
        QString shownEnd;  // how what is drawn ends
    };
    const Case cases[] = {
        {600, 30, false, true, false, "fibreboard"},
        {80, 30, false, false, true, "fibreboard"},  // cut off: the whole text drawn, clipped
        {80, 30, false, true, true, QString(QChar(0x2026))},
        {120, 200, true, true, false, "fibreboard"},          // wrapped onto lines that fit
        {120, 22, true, true, true, QString(QChar(0x2026))},  // one line of room: its end elided
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TextField field(c.width, c.height, text, format());
        field.setWordWrap(c.wrap);
        field.setElided(c.elided);
        EXPECT_EQ(field.text(), text);
        EXPECT_EQ(field.isShortened(), c.shortened);
        EXPECT_TRUE(field.shownText().endsWith(c.shownEnd)) << field.shownText().toStdString();
        // A text that is cut off is still shown whole and is wider than its box, so only elided
        // lines are measured.
        if (c.elided && c.shortened) {
            for (const QString& line : field.shownText().split('\n')) {
                EXPECT_LE(QFontMetricsF(field.font()).horizontalAdvance(line), c.width + 0.5)
                    << "an elided line fits";
            }
        }
    }
}

TEST(TextField, AnOutlinedTextIsRingedInItsOutlineColour) {
    TextFormat ringed = format();
    ringed.color = Qt::white;
    ringed.outline = Qt::black;
    ringed.outlineWidth = 1.5;
    TextField field(200, 30, QStringLiteral("1500"), ringed);
    const QImage picture = RenderTexture::snapshot(field);
    bool white = false;
    bool dark = false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // Both limits ask for nearly opaque pixels, and the greys between 40 and 220, where
            // letter and ring blend, count as neither.
            white = white || (qAlpha(p) > 200 && qGray(p) > 220);
            dark = dark || (qAlpha(p) > 200 && qGray(p) < 40);
        }
    }
    EXPECT_TRUE(white) << "the letters";
    EXPECT_TRUE(dark) << "the ring round them";
}
