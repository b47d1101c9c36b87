#include "SkinPainter.h"

#include "ThemeColours.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>
#include <vector>

namespace themeatlasgen {

using namespace colours;
using paintkit::withAlpha;

namespace {

constexpr int kFactor = 8;  // subpixels per pixel along each axis

// Draws in pixel coordinates at kFactor times the size and averages each kFactor square back into
// one pixel: exact coverage, so edges on whole pixels stay hard and corners come out symmetric.
QImage skin(int width, int height, const std::function<void(QPainter&)>& draw) {
    QImage big(width * kFactor, height * kFactor, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.scale(kFactor, kFactor);
        draw(p);
    }
    QImage small(width, height, QImage::Format_ARGB32_Premultiplied);
    const int n = kFactor * kFactor;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < kFactor; ++j) {
                const auto* line = reinterpret_cast<const QRgb*>(big.constScanLine(y * kFactor + j));
                for (int i = 0; i < kFactor; ++i) {
                    const QRgb c = line[x * kFactor + i];
                    sum[0] += qRed(c);
                    sum[1] += qGreen(c);
                    sum[2] += qBlue(c);
                    sum[3] += qAlpha(c);
                }
            }
            small.setPixel(x, y,
                           qRgba((sum[0] + n / 2) / n, (sum[1] + n / 2) / n, (sum[2] + n / 2) / n,
                                 (sum[3] + n / 2) / n));
        }
    }
    return small.convertToFormat(QImage::Format_ARGB32);
}

QPainterPath rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    if (radius <= 0) {
        path.addRect(rect);
    } else {
        path.addRoundedRect(rect, radius, radius);
    }
    return path;
}

// A rounded plate: an outline `border` pixels wide around a face.
void plate(QPainter& p, const QRectF& rect, double radius, double border, const QColor& outline,
           const QColor& face) {
    p.setBrush(outline);
    p.drawPath(rounded(rect, radius));
    p.setBrush(face);
    p.drawPath(rounded(rect.adjusted(border, border, -border, -border), std::max(0.0, radius - border)));
}

// Paints `colour` over the rows [top, bottom) of the plate's face.
void faceBand(QPainter& p, const QRectF& rect, double radius, double border, double top, double bottom,
              const QColor& colour) {
    p.save();
    p.setClipPath(rounded(rect.adjusted(border, border, -border, -border), std::max(0.0, radius - border)));
    p.fillRect(QRectF(rect.left(), top, rect.width(), bottom - top), colour);
    p.restore();
}

// Per-column colours of a skin that is the same on every row (the tabs stretch over their whole
// height).
QImage columns(int height, const std::vector<QColor>& colours) {
    QImage image(int(colours.size()), height, QImage::Format_ARGB32);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < height; ++y) {
            image.setPixel(x, y, colours[std::size_t(x)].rgba());
        }
    }
    return image;
}

}  // namespace

QImage SkinPainter::button(State state) {
    return skin(8, 8, [state](QPainter& p) {
        const QRectF r(0, 0, 8, 8);
        switch (state) {
            case State::Normal:
                plate(p, r, 2, 1, kBorder, kWhite);
                faceBand(p, r, 2, 1, 6, 7, QColor(0xE8, 0xE8, 0xE2));  // the lower lip
                break;
            case State::Pressed:
                plate(p, r, 2, 1, mix(kAccent, kBorder, 0.25), mix(kWhite, kSelection, 0.26));
                faceBand(p, r, 2, 1, 1, 2, mix(kWhite, kSelection, 0.4));  // pressed-in shade
                break;
            case State::Disabled:
                plate(p, r, 2, 1, kHairline, kDisabled);
                break;
        }
    });
}

QImage SkinPainter::check(State state) {
    return skin(41, 41, [state](QPainter& p) {
        const QRectF r(0, 0, 41, 41);
        // The check mark lives in the upper right corner, clear of the stretched middle row and column.
        const QPointF mark(31.5, 9.5);
        const double markRadius = 5.5;
        switch (state) {
            case State::Normal:
                plate(p, r, 6, 1, kBorder, kWhite);
                faceBand(p, r, 6, 1, 39, 40, QColor(0xE8, 0xE8, 0xE2));
                p.setBrush(kBorder);
                p.drawEllipse(mark, markRadius, markRadius);
                p.setBrush(kWhite);
                p.drawEllipse(mark, markRadius - 1.25, markRadius - 1.25);
                break;
            case State::Pressed: {
                plate(p, r, 6, 2, kAccent, mix(kWhite, kSelection, 0.14));
                p.setBrush(kAccent);
                p.drawEllipse(mark, markRadius, markRadius);
                QPainterPath tick;
                tick.moveTo(mark + QPointF(-2.6, 0.1));
                tick.lineTo(mark + QPointF(-0.7, 2.1));
                tick.lineTo(mark + QPointF(2.8, -1.9));
                p.setPen(QPen(kWhite, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(Qt::NoBrush);
                p.drawPath(tick);
                p.setPen(Qt::NoPen);
                break;
            }
            case State::Disabled:
                plate(p, r, 6, 1, kHairline, kDisabled);
                p.setBrush(kHairline);
                p.drawEllipse(mark, markRadius, markRadius);
                p.setBrush(kDisabled);
                p.drawEllipse(mark, markRadius - 1.25, markRadius - 1.25);
                break;
        }
    });
}

QImage SkinPainter::trigger(bool on) {
    return skin(20, 20, [on](QPainter& p) {
        const QRectF r(0, 0, 20, 20);
        if (on) {
            // Pressed in: a deeper yellow with a shade under the upper edge.
            plate(p, r, 6, 1, kYellowDeep.darker(115), mix(kYellow, kYellowDeep, 0.55));
            faceBand(p, r, 6, 1, 1, 3, mix(kYellowDeep, kYellowDeep.darker(120), 0.5));
        } else {
            plate(p, r, 6, 1, kYellowDeep, kYellow);
            faceBand(p, r, 6, 1, 1, 2, mix(kYellow, kWhite, 0.4));         // light on the upper edge
            faceBand(p, r, 6, 1, 17, 19, mix(kYellow, kYellowDeep, 0.6));  // the lower lip
        }
    });
}

QImage SkinPainter::nav(bool pressed) {
    return skin(88, 88, [pressed](QPainter& p) {
        const QPointF c(44, 43);
        p.setBrush(withAlpha(kText, 0.16));
        p.drawEllipse(c + QPointF(0, pressed ? 1 : 2.5), 41, 41);
        p.setBrush(withAlpha(kText, 0.14));
        p.drawEllipse(c + QPointF(0, pressed ? 0.5 : 1.5), 40.5, 40.5);
        p.setBrush(pressed ? kAccent.darker(128) : kAccent);
        p.drawEllipse(c, 40, 40);
        if (!pressed) {
            p.setPen(QPen(withAlpha(kWhite, 0.22), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 38.25, 38.25);
        }
    });
}

QImage SkinPainter::row(Row look) {
    switch (look) {
        case Row::Normal:
            // 30 by 34: wide enough for the 14-pixel side borders of the file rows' grid; the lowest
            // two rows, which no grid stretches, hold the separator.
            return skin(30, 34, [](QPainter& p) {
                p.fillRect(QRectF(0, 0, 30, 34), QColor(0xF8, 0xF8, 0xF5));
                p.fillRect(QRectF(0, 33, 30, 1), QColor(0xDA, 0xDA, 0xD5));
            });
        case Row::Selected:
            return skin(6, 6, [](QPainter& p) {
                p.fillRect(QRectF(0, 0, 6, 6), mix(kWhite, kSelection, 0.24));
                p.fillRect(QRectF(0, 5, 6, 1), mix(kSelection, kWhite, 0.3));
            });
        case Row::Disabled:
            return skin(6, 6, [](QPainter& p) {
                p.fillRect(QRectF(0, 0, 6, 6), kDisabled);
                p.fillRect(QRectF(0, 5, 6, 1), QColor(0xDC, 0xDC, 0xD6));
            });
    }
    return {};
}

QImage SkinPainter::card() {
    return skin(8, 8, [](QPainter& p) {
        const QRectF r(0, 0, 8, 8);
        p.setBrush(mix(kHairline, kText, 0.1));
        p.drawPath(rounded(r, 2));
        p.setBrush(kHairline);
        p.drawPath(rounded(QRectF(0, 0, 8, 7.5), 2));
        p.setBrush(kWhite);
        p.drawPath(rounded(r.adjusted(1, 1, -1, -1), 1));
    });
}

QImage SkinPainter::sliderThumb(State state) {
    // A light knob in a double accent ring, with a lower lip: the thumb takes the control size both
    // ways, and a solid accent square that large outweighed everything around it. The ring and the
    // lip lie in the borders the grid keeps; the face is flat.
    const auto knob = [](QPainter& p, const QColor& outline, const QColor& ring, const QColor& face,
                         const QColor& lip) {
        const QRectF r(0, 0, 8, 8);
        plate(p, r, 2, 1, outline, ring);
        p.fillRect(QRectF(2, 2, 4, 4), face);
        p.fillRect(QRectF(2, 6, 4, 1), lip);
    };
    return skin(8, 8, [state, knob](QPainter& p) {
        switch (state) {
            case State::Normal:
                knob(p, kAccent, mix(kAccent, kWhite, 0.55), mix(kWhite, kSelection, 0.1),
                     mix(kWhite, kAccent, 0.3));
                break;
            case State::Pressed:
                knob(p, kSelection, kSelection, mix(kWhite, kSelection, 0.35), mix(kWhite, kSelection, 0.5));
                break;
            case State::Disabled:
                knob(p, QColor(0xA9, 0xA8, 0xA0), kHairline, kDisabled, kHairline);
                break;
        }
    });
}

QImage SkinPainter::sliderTrack() {
    return skin(8, 8, [](QPainter& p) {
        const QRectF r(0, 0, 8, 8);
        plate(p, r, 2, 1, QColor(0xB9, 0xB8, 0xAF), QColor(0xDE, 0xDD, 0xD5));
        faceBand(p, r, 2, 1, 1, 2, QColor(0xCE, 0xCD, 0xC5));  // inner shade: the track lies lower
    });
}

QImage SkinPainter::input(bool focused) {
    return skin(8, 8, [focused](QPainter& p) {
        const QRectF r(0, 0, 8, 8);
        if (focused) {
            plate(p, r, 2, 1, kSelection, mix(kSelection, kWhite, 0.62));
            p.setBrush(kWhite);
            p.drawRect(r.adjusted(2, 2, -2, -2));
        } else {
            plate(p, r, 2, 1, kBorder, kWhite);
            faceBand(p, r, 2, 1, 1, 2, QColor(0xEE, 0xEE, 0xEA));  // inner shade under the upper edge
        }
    });
}

QImage SkinPainter::header() {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(kHeader);
    return image;
}

QImage SkinPainter::tab(Tab look) {
    std::vector<QColor> cols(30, kTab);
    switch (look) {
        case Tab::Step:
            // A shade along the right edge, where the step panel lies over the tab column.
            cols[26] = mix(kTab, kText, 0.03);
            cols[27] = mix(kTab, kText, 0.07);
            cols[28] = mix(kTab, kText, 0.12);
            cols[29] = mix(kTab, kText, 0.2);
            break;
        case Tab::Gallery:
            cols[0] = mix(kTab, kWhite, 0.5);
            cols[29] = mix(kTab, kText, 0.15);
            break;
        case Tab::Selected:
            // The panel's colour, so that the current step's tab opens into its panel, and an accent
            // bar on the left.
            std::fill(cols.begin(), cols.end(), kPanel);
            std::fill(cols.begin(), cols.begin() + 4, kAccent);
            break;
    }
    return columns(32, cols);
}

}  // namespace themeatlasgen
