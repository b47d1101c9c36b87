/*
 * Measures are kept in page millimetres and turned into device dots only at the point of drawing.
 * compose() runs one painter over one in-memory writer: it draws both pictures through
 * placeInBand(), turns the page, then hands the same painter to flowText(), which turns further
 * pages itself. The writer's resolution and page layout must be set before the painter starts on
 * it.
 */
#include "utils/PdfComposer.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

double toDots(double mm) {
    // An inch is 25.4 mm, so the 10 mm margin becomes 118.1 dots at 300 dots per inch. This holds
    // only for a writer set to kResolution.
    return mm * PdfComposer::kResolution / 25.4;
}

QRectF toDots(const QRectF& mm) {
    return QRectF(toDots(mm.x()), toDots(mm.y()), toDots(mm.width()), toDots(mm.height()));
}

void drawPicture(QPainter& painter, const QImage& picture, const QRectF& bandMm) {
    if (picture.isNull()) {
        return;
    }
    painter.drawImage(toDots(PdfComposer::placeInBand(picture.size(), bandMm)), picture);
}

// Writes the text line by line from the top margin down, a new page whenever the next line would
// cross the bottom margin (only for a line that is drawn, so blank lines at the end add no page).
void flowText(QPdfWriter& writer, QPainter& painter, const QString& text, const QFont& font) {
    const double left = toDots(PdfComposer::kMarginMm);
    const double top = toDots(PdfComposer::kMarginMm);
    const double bottom = toDots(PdfComposer::kPageHeightMm - PdfComposer::kMarginMm);
    const double width = toDots(PdfComposer::kPageWidthMm - 2 * PdfComposer::kMarginMm);
    const double pitch = toDots(PdfComposer::kLineHeightMm);
    painter.setFont(font);
    painter.setPen(Qt::black);

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    double y = top;
    auto makeRoom = [&] {
        // With 5 mm lines between 10 and 287 mm a page takes 55 lines: the 56th would end at 290
        // mm.
        if (y + pitch > bottom) {
            writer.newPage();
            y = top;
        }
    };
    // "\r\n" stands first so that such a pair counts as one line end, not as two with a blank line
    // between.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& paragraph : text.split(lineEnd)) {
        if (paragraph.isEmpty()) {
            y += pitch;
            continue;
        }
        // Measuring against the writer makes the line breaks fit its dots rather than the
        // screen's.
        QTextLayout layout(paragraph, font, &writer);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            makeRoom();
            layout.lineAt(i).draw(&painter, QPointF(left, y));
            y += pitch;
        }
    }
}

}  // namespace

QRectF PdfComposer::upperBandMm() {
    return QRectF(kMarginMm, kMarginMm, kPageWidthMm - 2 * kMarginMm, kBandSplitMm - kMarginMm);
}

QRectF PdfComposer::lowerBandMm() {
    return QRectF(kMarginMm, kBandSplitMm, kPageWidthMm - 2 * kMarginMm,
                  kPageHeightMm - kMarginMm - kBandSplitMm);
}

QRectF PdfComposer::placeInBand(QSizeF pixels, const QRectF& bandMm) {
    const QSizeF natural = pixels * kMmPerPixel;
    // Written as a negation so that NaN is caught too; a zero size would otherwise divide below.
    if (!(natural.width() > 0 && natural.height() > 0)) {
        return QRectF(bandMm.topLeft(), QSizeF(0, 0));
    }
    // A 1000 x 400 picture is about 246.9 x 98.8 mm; in the upper band of 190 x 130 mm the width
    // decides, giving 0.77 and 190 x 76 mm.
    const double shrink =
        std::min({1.0, bandMm.width() / natural.width(), bandMm.height() / natural.height()});
    return QRectF(bandMm.topLeft(), natural * shrink);
}

QByteArray PdfComposer::compose(const QImage& upper, const QImage& lower, const QString& text,
                                const QString& fontFamily) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        // Zero page margins put the painter's origin at the sheet's corner, from which the bands
        // and the text count their own margin.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                         QPageLayout::Millimeter));
        writer.setCreator(QStringLiteral("Zarvik"));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        drawPicture(painter, upper, upperBandMm());
        drawPicture(painter, lower, lowerBandMm());

        writer.newPage();
        QFont font(fontFamily);
        font.setPointSizeF(kFontPoints);
        // Without shaping the font's ligatures stay out: "fi" is written as two letters, so the
        // text can be found and copied as it reads.
        font.setStyleStrategy(QFont::PreferNoShaping);
        flowText(writer, painter, text, font);
        // Ending the painter completes the document in the buffer, so bytes is whole before it is
        // returned.
        painter.end();
    }
    return bytes;
}
