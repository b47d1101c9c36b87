/*
 * Makes one small picture for a flag name, trying the sources in order: the four general
 * currencies are drawn, other names are looked up as a PNG, and a missing file falls back to a
 * grey badge with the code. A null image from fromSet() is what moves flag() on to that fallback.
 * Drawn flags are painted in cell units through supersampled() and end with finish(), which has to
 * come last because it lays light and rim over the rest.
 */
#include "FlagSheet.h"

#include "Palette.h"
#include "Supersample.h"

#include <QDir>
#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

namespace assetgen {

using namespace paintkit;

namespace {

constexpr int kFactor = 8;

// A five-pointed star of outer radius r around c.
QPainterPath star(QPointF c, double r) {
    // Ten corners alternate between r and 0.4 r, 36 degrees apart; the first points straight up
    // because y grows downwards.
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? r : r * 0.4;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// The light from above that the flags of the set carry, and their thin darker rim.
void finish(QPainter& p, int w, int h) {
    QLinearGradient shine(0, 0, 0, h);
    shine.setColorAt(0, withAlpha(Qt::white, 0.22));
    shine.setColorAt(0.5, withAlpha(Qt::white, 0.0));
    shine.setColorAt(1, withAlpha(Qt::black, 0.12));
    p.fillRect(QRectF(0, 0, w, h), shine);
    p.setPen(QPen(withAlpha(Qt::black, 0.25), 0.5));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen width, the stroke covers 0 to 0.5 and is not cut by the edge of the
    // cell.
    p.drawRect(QRectF(0.25, 0.25, w - 0.5, h - 0.5));
}

}  // namespace

const QStringList& FlagSheet::names() {
    // Built once, on the first call, so the returned reference stays valid afterwards. The four
    // lower-case names have to match the comparisons in flag() exactly.
    static const QStringList list = {
        "eu", "dollar", "franc", "pound", "RU", "AF", "AL", "DZ", "AO", "AR", "AM", "AW", "AZ", "BH", "BD",
        "BY", "BT",     "BO",    "BA",    "BW", "BV", "BR", "BG", "KH", "CL", "CN", "CO", "CR", "HR", "CU",
        "CZ", "DK",     "DO",    "SV",    "EE", "ET", "TF", "GM", "GE", "GH", "GL", "GT", "HT", "HN", "HU",
        "IS", "IN",     "ID",    "IR",    "IQ", "IL", "JP", "JO", "KZ", "KE", "KW", "KG", "LA", "LV", "LS",
        "LY", "LT",     "MO",    "MK",    "MG", "MW", "MY", "MV", "MT", "MR", "MU", "MX", "MD", "MN", "MA",
        "MZ", "MM",     "NP",    "AN",    "NI", "NG", "KP", "NO", "OM", "PK", "PS", "PA", "PG", "PY", "PE",
        "PH", "PL",     "QA",    "RO",    "WS", "ST", "SA", "CS", "SC", "SL", "SK", "SO", "ZA", "KR", "LK",
        "SD", "SJ",     "SZ",    "SE",    "TJ", "TZ", "TH", "TO", "TN", "TR", "TM", "UG", "UA", "AE", "UY",
        "UZ", "VU",     "VE",    "VN",    "EH", "YE", "ZM"};
    return list;
}

FlagSheet::FlagSheet(QString sourceDir, QString symbolFamily)
    : sourceDir_(std::move(sourceDir)), symbolFamily_(std::move(symbolFamily)) {}

// drawnHere must point to a bool: it is set first and cleared again only when the set supplied the
// picture.
QImage FlagSheet::flag(const QString& name, bool* drawnHere) const {
    *drawnHere = true;
    if (name == "eu") {
        return europe();
    }
    if (name == "dollar") {
        return badge(QColor(0x2E, 0x7D, 0x32), "$");
    }
    if (name == "franc") {
        return badge(QColor(0xC6, 0x28, 0x28), QString(QChar(0x20A3)));
    }
    if (name == "pound") {
        return badge(QColor(0x1F, 0x3A, 0x7A), QString(QChar(0x00A3)));
    }
    QImage image = fromSet(name.toLower());
    if (!image.isNull()) {
        *drawnHere = false;
        return image;
    }
    return badge(QColor(0x8A, 0x8F, 0x96), name.toUpper());
}

QImage FlagSheet::fromSet(const QString& code) const {
    QImage source(QDir(sourceDir_).filePath(code + ".png"));
    if (source.isNull()) {
        return {};
    }
    // An indexed PNG would otherwise keep its own format and reach the caller that way.
    source = source.convertToFormat(QImage::Format_ARGB32);
    // Larger pictures shrink to fit, smaller ones keep their size: 32 by 16 becomes 16 by 8 and is
    // then centred below.
    if (source.width() > kWidth || source.height() > kHeight) {
        source = source.scaled(kWidth, kHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (source.size() == QSize(kWidth, kHeight)) {
        return source;
    }
    // A few flags of the set are narrower (Nepal's pennant): centre them on a clear 16 by 11 cell.
    QImage cell(kWidth, kHeight, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    QPainter p(&cell);
    // The integer halves leave an odd spare pixel on the right or at the bottom: a picture 9 wide
    // starts at 3 and leaves 4.
    p.drawImage((kWidth - source.width()) / 2, (kHeight - source.height()) / 2, source);
    return cell;
}

QImage FlagSheet::badge(const QColor& colour, const QString& sign) const {
    return supersampled(kWidth, kHeight, kFactor, [&](QPainter& p) {
        p.fillRect(QRectF(0, 0, kWidth, kHeight), colour);
        QFont font(symbolFamily_);
        font.setBold(true);
        // Signs fill the height; a code of letters has to fit the width.
        font.setPixelSize(sign.size() > 1 ? 7 : 10);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, -0.5, kWidth, kHeight), Qt::AlignCenter, sign);
        finish(p, kWidth, kHeight);
    });
}

QImage FlagSheet::europe() const {
    return supersampled(kWidth, kHeight, kFactor, [&](QPainter& p) {
        p.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(0x00, 0x33, 0x99));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xCC, 0x00));
        const QPointF centre(kWidth / 2.0, kHeight / 2.0);
        // The ring radius is 3.67; with stars of 1.25 the outermost tip is at most 4.92 from the
        // centre, inside the half height of 5.5.
        const double ring = kHeight / 3.0;
        for (int i = 0; i < 12; ++i) {
            const double angle = i * M_PI / 6;
            // Just the centre moves round the ring; star() takes no angle, so the stars all stand
            // upright.
            p.drawPath(star(centre + QPointF(ring * std::cos(angle), ring * std::sin(angle)), 1.25));
        }
        finish(p, kWidth, kHeight);
    });
}

}  // namespace assetgen
