#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

// An A4 portrait PDF of two pictures and a text. Page 1 holds the pictures, each in its band (the
// upper one above kBandSplitMm, the lower one below it), placed at the band's top left at
// kMmPerPixel millimetres per pixel, and shrunk, proportions kept, where that natural size does
// not fit the band; a picture is never enlarged. The text starts on page 2 in the given font
// family, one line every kLineHeightMm, long lines wrapped at the margins, and flows onto further
// pages. Every character is written as Unicode, one glyph per letter (no ligatures), so the
// document's text can be searched and copied as it reads. A null picture leaves its band empty;
// an empty text leaves page 2 blank, but page 2 is always there.
class PdfComposer {
  public:
    PdfComposer() = delete;

    static constexpr double kPageWidthMm = 210;
    static constexpr double kPageHeightMm = 297;
    static constexpr double kMarginMm = 10;
    static constexpr double kBandSplitMm = 140;
    // A picture of stage points is drawn at 0.7 of a typographic point per pixel.
    static constexpr double kMmPerPixel = 0.7 * 25.4 / 72;
    static constexpr double kLineHeightMm = 5;
    static constexpr double kFontPoints = 10;
    // Device units of the document: dots per inch.
    static constexpr int kResolution = 300;

    static QByteArray compose(const QImage& upper, const QImage& lower, const QString& text,
                              const QString& fontFamily);

    // Where a picture of that many pixels goes in a band, in millimetres of the page.
    static QRectF placeInBand(QSizeF pixels, const QRectF& bandMm);
    static QRectF upperBandMm();
    static QRectF lowerBandMm();
};
