/*
 * Paints a fixed series of control pictures with QPainter. For each one paintAll passes a name, a
 * size in points and a painting function to draw, which makes a transparent image, scales the
 * painter to points and runs the function on it. The helpers in front hold the shapes that several
 * pictures share, such as outlined boxes, ticks and slider knobs. The scale is the object's one
 * piece of state, so the coordinates below stay the same at each density.
 */
#include "UiArtPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// The application's palette.
const QColor kAccent(0x26, 0x67, 0x92);
// insetRow compares its fill with this colour to choose a divider, so a selected row has to be
// given exactly this value.
const QColor kSelection(0x29, 0x7F, 0xB8);
const QColor kText(0x1A, 0x18, 0x16);
const QColor kBorder(0xC6, 0xC6, 0xBC);
// The softer outline: disabled controls, the alert's sheet and inset groups use it.
const QColor kBorderLight(0xDA, 0xDA, 0xD2);
// One background for screens, panels and lists, one surface for what sits on it.
const QColor kBackground(0xF2, 0xF2, 0xEA);
const QColor kSurface(0xFF, 0xFF, 0xFF);
const QColor kSurfaceDown(0xE3, 0xEB, 0xF1);
const QColor kDisabled(0xEC, 0xEC, 0xE6);
const QColor kTrack(0xD3, 0xD3, 0xCB);
const QColor kDivider(0xDD, 0xDD, 0xD6);

QPainterPath rounded(QRectF r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A rounded box with a hairline border (1 point) and a soft one-point drop below it.
void box(QPainter& p, QRectF r, double radius, QColor fill, QColor border, bool shadow = true) {
    if (shadow) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 22));
        // The shadow lies under the box and shows just along the bottom, so r must leave one point
        // free there. The buttons do: a box 31 high in a picture 32 high.
        p.drawPath(rounded(r.translated(0, 1), radius));
    }
    // A fully transparent border means no outline. The pen's width is in points and grows with the
    // painter's scale, to 2 pixels at density 2.
    p.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
    p.setBrush(fill);
    // A stroke is centred on its path. Half a point in, the outline of a box from 0 to 32 runs at
    // 0.5 and 31.5 and covers 0 to 1 and 31 to 32, inside the picture.
    p.drawPath(rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), radius));
}

// Rounded only at the top, the bottom, both or neither: rows of inset groups.
QPainterPath partlyRounded(QRectF r, double radius, bool top, bool bottom) {
    // The path runs clockwise from the left side, just under the top left corner. Qt counts angles
    // counterclockwise from three o'clock, so each corner sweeps by -90. A square corner has
    // radius 0: its arc is left out and the lines meet in the corner itself.
    QPainterPath path;
    const double t = top ? radius : 0;
    const double b = bottom ? radius : 0;
    path.moveTo(r.left(), r.top() + t);
    if (t > 0) {
        path.arcTo(QRectF(r.left(), r.top(), 2 * t, 2 * t), 180, -90);
    }
    path.lineTo(r.right() - t, r.top());
    if (t > 0) {
        path.arcTo(QRectF(r.right() - 2 * t, r.top(), 2 * t, 2 * t), 90, -90);
    }
    path.lineTo(r.right(), r.bottom() - b);
    if (b > 0) {
        path.arcTo(QRectF(r.right() - 2 * b, r.bottom() - 2 * b, 2 * b, 2 * b), 0, -90);
    }
    path.lineTo(r.left() + b, r.bottom());
    if (b > 0) {
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * b, 2 * b, 2 * b), 270, -90);
    }
    path.closeSubpath();
    return path;
}

void checkMark(QPainter& p, QRectF r, QColor color, double width) {
    QPainterPath mark;
    // The points are fractions of r, so one tick serves boxes and icons. In a 20 by 20 square it
    // runs from (4.4, 10.4) through (8.4, 14.4) to (16, 6).
    mark.moveTo(r.left() + r.width() * 0.22, r.top() + r.height() * 0.52);
    mark.lineTo(r.left() + r.width() * 0.42, r.top() + r.height() * 0.72);
    mark.lineTo(r.left() + r.width() * 0.80, r.top() + r.height() * 0.30);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the painter would fill the open tick, as if closed, with whatever brush was set
    // before.
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
}

void knob(QPainter& p, QRectF r) {
    p.setPen(Qt::NoPen);
    // The shade is a radial gradient centred 1.5 points below the knob. For a knob 28 wide its
    // radius is 15.5; it keeps full strength to three quarters of that and fades to nothing at the
    // rim.
    QRadialGradient shade(r.center() + QPointF(0, 1.5), r.width() / 2 + 1.5);
    shade.setColorAt(0.75, QColor(0, 0, 0, 60));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(shade);
    // The shade's ellipse reaches 1.5 points past the sides and 2.5 below. A knob at (2, 1) of
    // size 28 therefore shades from 0.5 to 31.5 both ways, just inside a picture of 32.
    p.drawEllipse(r.adjusted(-1.5, -0.5, 1.5, 2.5));
    p.setPen(QPen(kBorder, 1));
    p.setBrush(kSurface);
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace

QImage UiArtPainter::draw(double w, double h, const std::function<void(QPainter&)>& paint) const {
    // Rounded up, so that a fractional density does not cut off the last part of a point: 11
    // points at 1.5 make 17 pixels.
    QImage image(int(std::ceil(w * scale_)), int(std::ceil(h * scale_)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on the painter works in points; pen widths and radii scale along with the shapes.
    p.scale(scale_, scale_);
    paint(p);
    return image;
}

std::vector<UiArtPainter::Picture> UiArtPainter::paintAll() const {
    std::vector<Picture> out;
    auto add = [&](const QString& name, double w, double h, const std::function<void(QPainter&)>& paint) {
        // The painting function runs right here, before add returns, so the lambdas below may
        // capture locals by reference.
        out.push_back(Picture{name, draw(w, h, paint)});
    };

    // Buttons: 32 by 32 points, corners of 6; the theme slices them 8 points in from each side.
    const QRectF button(0, 0, 32, 31);
    add("button-up", 32, 32, [&](QPainter& p) {
        QLinearGradient g(0, 0, 0, 31);
        g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
        g.setColorAt(1, QColor(0xF4, 0xF4, 0xF0));
        box(p, button, 6, QBrush(g).color(), kBorder);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        // Painted one point in, over the fill but not over the hairline. The radius drops from 6
        // to 5 to stay parallel with the outer corner.
        p.drawPath(rounded(button.adjusted(1, 1, -1, -1), 5));
    });
    // The pressed and disabled looks of the buttons have no drop shadow, yet keep the same 31
    // point box, so the edges stay put when the state changes.
    add("button-down", 32, 32,
        [&](QPainter& p) { box(p, button, 6, kSurfaceDown, kAccent.lighter(160), false); });
    add("button-disabled", 32, 32, [&](QPainter& p) { box(p, button, 6, kDisabled, kBorderLight, false); });
    add("button-selected", 32, 32, [&](QPainter& p) { box(p, button, 6, kSelection, kAccent); });
    // Qt's darker and lighter take per cent: darker(120) divides the colour's brightness by 1.2,
    // here from 146 to about 122.
    add("button-selected-down", 32, 32,
        [&](QPainter& p) { box(p, button, 6, kAccent, kAccent.darker(120), false); });
    add("button-selected-disabled", 32, 32,
        [&](QPainter& p) { box(p, button, 6, kSelection.lighter(150), kSelection.lighter(140), false); });
    add("button-accent", 32, 32, [&](QPainter& p) { box(p, button, 6, kAccent, kAccent.darker(115)); });
    add("button-accent-down", 32, 32,
        [&](QPainter& p) { box(p, button, 6, kAccent.darker(125), kAccent.darker(140), false); });

    // Inputs: 32 by 32, corners of 5, sliced 8 in.
    const QRectF field(0, 0, 32, 32);
    // Inputs cast no shadow, so their box takes the full 32 points.
    add("input", 32, 32, [&](QPainter& p) { box(p, field, 5, kSurface, kBorder, false); });
    add("input-focused", 32, 32, [&](QPainter& p) {
        box(p, field, 5, kSurface, kSelection, false);
        p.setPen(QPen(kSelection, 2));
        p.setBrush(Qt::NoBrush);
        // The two-point stroke on a path one point in covers 0 to 2 from the edge: the focus ring
        // thickens inwards and the picture keeps its size.
        p.drawPath(rounded(field.adjusted(1, 1, -1, -1), 4.5));
    });
    add("input-disabled", 32, 32, [&](QPainter& p) { box(p, field, 5, kDisabled, kBorderLight, false); });

    // Callout and alert: white sheets with a hairline; the arrows overlap the sheet's border by
    // one point so that the border runs on along them.
    add("callout-background", 40, 40,
        [&](QPainter& p) { box(p, QRectF(0, 0, 40, 39), 8, kSurface, kBorder); });
    auto arrow = [&](const QString& name, double w, double h, std::vector<QPointF> tip) {
        // The three points are one end of the base, the tip, and the other end of the base.
        add(name, w, h, [tip](QPainter& p) {
            QPainterPath path;
            path.moveTo(tip[0]);
            path.lineTo(tip[1]);
            path.lineTo(tip[2]);
            p.setPen(Qt::NoPen);
            p.setBrush(kSurface);
            p.drawPath(path);
            // The outline is a path of its own, left open, so that no line is drawn along the base
            // where the arrow joins the sheet.
            QPainterPath edge;
            edge.moveTo(tip[0]);
            edge.lineTo(tip[1]);
            edge.lineTo(tip[2]);
            p.setPen(QPen(kBorder, 1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(edge);
        });
    };
    // The base lies on the picture's edge that meets the sheet; the tip stops half a point short
    // of the opposite edge to leave room for the stroke.
    arrow("callout-arrow-top", 20, 11, {QPointF(0, 11), QPointF(10, 0.5), QPointF(20, 11)});
    arrow("callout-arrow-bottom", 20, 11, {QPointF(0, 0), QPointF(10, 10.5), QPointF(20, 0)});
    arrow("callout-arrow-left", 11, 20, {QPointF(11, 0), QPointF(0.5, 10), QPointF(11, 20)});
    arrow("callout-arrow-right", 11, 20, {QPointF(0, 0), QPointF(10.5, 10), QPointF(0, 20)});
    add("alert-background", 40, 40, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 28));
        // A stronger shadow than box draws: it runs down to 40 while the sheet ends at 38, so two
        // points show below. The box's own shadow is switched off for that reason.
        p.drawPath(rounded(QRectF(0, 1.5, 40, 38.5), 10));
        box(p, QRectF(0, 0, 40, 38), 10, kSurface, kBorderLight, false);
    });

    // Slider: tracks 24 by 6 (corners of 3), a knob of 28.
    add("slider-track-minimum", 24, 6, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kSelection);
        // A radius of 3 is half the track's height, which makes the ends half circles.
        p.drawPath(rounded(QRectF(0, 0, 24, 6), 3));
    });
    add("slider-track-maximum", 24, 6, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kTrack);
        p.drawPath(rounded(QRectF(0, 0, 24, 6), 3));
    });
    add("slider-track-disabled", 24, 6, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kDisabled.darker(105));
        p.drawPath(rounded(QRectF(0, 0, 24, 6), 3));
    });
    // The knob sits one point above the middle of its picture, as its shade needs more room below
    // than above.
    add("slider-thumb", 32, 32, [&](QPainter& p) { knob(p, QRectF(2, 1, 28, 28)); });
    add("slider-thumb-down", 32, 32, [&](QPainter& p) {
        knob(p, QRectF(2, 1, 28, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(kSelection.red(), kSelection.green(), kSelection.blue(), 70));
        // The translucent dot shares the knob's centre, (16, 15). If the knob's rectangle moves,
        // this one has to move with it.
        p.drawEllipse(QRectF(9, 8, 14, 14));
    });
    add("slider-thumb-disabled", 32, 32, [&](QPainter& p) {
        p.setPen(QPen(kBorderLight, 1));
        p.setBrush(kDisabled);
        // The same circle as the knob's outline, half a point in from (2, 1), but without the
        // shade.
        p.drawEllipse(QRectF(2.5, 1.5, 27, 27));
    });

    // Check boxes: 24 by 24.
    const QRectF square(1, 1, 22, 22);
    // The box leaves one point clear on each side of the 24 point picture, and its four looks
    // share one rectangle so that the mark does not shift.
    add("check-off", 24, 24, [&](QPainter& p) { box(p, square, 4, kSurface, kBorder.darker(110), false); });
    add("check-on", 24, 24, [&](QPainter& p) {
        box(p, square, 4, kSelection, kAccent, false);
        checkMark(p, square, Qt::white, 2.4);
    });
    add("check-off-disabled", 24, 24,
        [&](QPainter& p) { box(p, square, 4, kDisabled, kBorderLight, false); });
    add("check-on-disabled", 24, 24, [&](QPainter& p) {
        box(p, square, 4, kSelection.lighter(150), kSelection.lighter(140), false);
        checkMark(p, square, Qt::white, 2.4);
    });

    // Switch: pill tracks 52 by 32, a knob of 28.
    auto pill = [](QPainter& p, QRectF r, QColor fill) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // Half the height as radius: a track 32 high gets 16.
        p.drawPath(rounded(r, r.height() / 2));
    };
    add("switch-track-on", 52, 32, [&](QPainter& p) { pill(p, QRectF(0, 0, 52, 32), kSelection); });
    add("switch-track-off", 52, 32, [&](QPainter& p) { pill(p, QRectF(0, 0, 52, 32), kTrack); });
    add("switch-track-disabled", 52, 32,
        [&](QPainter& p) { pill(p, QRectF(0, 0, 52, 32), kDisabled.darker(104)); });
    add("switch-thumb", 32, 32, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        // The shadow is the thumb's own circle one point lower, drawn first so that the thumb
        // covers all but its lower rim.
        p.drawEllipse(QRectF(2, 3, 28, 28));
        p.setBrush(kSurface);
        p.drawEllipse(QRectF(2, 2, 28, 28));
    });

    // Rows: 16 by 16 pieces with a divider along the bottom, sliced 4 in.
    auto row = [&](const QString& name, QColor fill, QColor divider) {
        add(name, 16, 16, [fill, divider](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRect(QRectF(0, 0, 16, 16));
            p.setBrush(divider);
            // The divider belongs to the row's own bottom point, so stacked rows show one line
            // between them, not two.
            p.drawRect(QRectF(0, 15, 16, 1));
        });
    };
    row("list-row", kSurface, kDivider);
    row("list-row-down", QColor(0xE6, 0xE6, 0xE0), kDivider);
    row("list-row-selected", kSelection, kSelection.darker(115));
    // Rows of inset groups: the group's outline on the sides and round its two ends, and between
    // rows one hairline, the plain list's divider. A row that does not end the group runs its
    // outline past the picture's edge there, so that no second line meets the next row's.
    auto insetRow = [&](const QString& name, bool top, bool bottom, QColor fill) {
        add(name, 24, 24, [=](QPainter& p) {
            // For a middle row the outline runs from -2 to 26. Its top and bottom strokes fall
            // outside the 24 point picture and are cut off, which leaves the two sides.
            const double upper = top ? 0.5 : -2;
            const double lower = bottom ? 23.5 : 26;
            p.setPen(QPen(kBorderLight, 1));
            p.setBrush(fill);
            p.drawPath(partlyRounded(QRectF(0.5, upper, 23, lower - upper), 7, top, bottom));
            if (!bottom) {
                p.setPen(Qt::NoPen);
                p.setBrush(fill == kSelection ? kSelection.darker(115) : kDivider);
                // Runs from 1 to 23 across, between the side strokes, so that the group's outline
                // is not broken at each row.
                p.drawRect(QRectF(1, 23, 22, 1));
            }
        });
    };
    // Three fills by four positions make twelve pictures; the single form is for a group of one
    // row, which is both its first and its last.
    for (const auto& [suffix, fill] : {std::pair<QString, QColor>{"", kSurface},
                                       std::pair<QString, QColor>{"-down", QColor(0xE6, 0xE6, 0xE0)},
                                       std::pair<QString, QColor>{"-selected", kSelection}}) {
        insetRow("inset-first" + suffix, true, false, fill);
        insetRow("inset-middle" + suffix, false, false, fill);
        insetRow("inset-last" + suffix, false, true, fill);
        insetRow("inset-single" + suffix, true, true, fill);
    }

    // Header actions: a translucent light button on the accent band, 32 by 32, corners of 6.
    auto headerButton = [&](const QString& name, int fillAlpha, int borderAlpha) {
        add(name, 32, 32, [=](QPainter& p) {
            // No shadow here: it would show through the translucent fill.
            box(p, QRectF(0, 0, 32, 32), 6, QColor(255, 255, 255, fillAlpha),
                QColor(255, 255, 255, borderAlpha), false);
        });
    };
    headerButton("header-button", 30, 90);
    headerButton("header-button-down", 70, 120);
    headerButton("header-button-disabled", 10, 40);

    // Header: an accent band, lighter at the top, with a dark line below; stretched.
    add("header-background", 8, 48, [&](QPainter& p) {
        QLinearGradient g(0, 0, 0, 48);
        g.setColorAt(0, kAccent.lighter(112));
        g.setColorAt(1, kAccent);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(QRectF(0, 0, 8, 47));
        p.setBrush(kAccent.darker(135));
        // The band stops at 47 and this line takes the last point, so the two do not overlap.
        p.drawRect(QRectF(0, 47, 8, 1));
    });

    // Tabs: cells of the background under a divider that sets the bar off from what lies above,
    // a hairline between cells; the selected one the surface with an accent bar.
    add("tab-up", 16, 16, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBackground);
        p.drawRect(QRectF(0, 0, 16, 16));
        p.setBrush(kDivider);
        // Starts at 1 to leave the top point to the divider that runs across the cells.
        p.drawRect(QRectF(15, 1, 1, 15));
        p.setBrush(kBorder);
        p.drawRect(QRectF(0, 0, 16, 1));
    });
    add("tab-selected", 16, 16, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kSurface);
        p.drawRect(QRectF(0, 0, 16, 16));
        p.setBrush(kBorder);
        p.drawRect(QRectF(0, 0, 16, 1));
        p.setBrush(kSelection);
        // The bar fills the bottom three points, 13 to 16. The selected cell has no line of its
        // own on the right.
        p.drawRect(QRectF(0, 13, 16, 3));
    });

    // Progress: pill 24 by 8.
    add("progress-background", 24, 8, [&](QPainter& p) { pill(p, QRectF(0, 0, 24, 8), kTrack); });
    add("progress-fill", 24, 8, [&](QPainter& p) { pill(p, QRectF(0, 0, 24, 8), kSelection); });

    // The scroll bar: a dark pill, 4 by 16.
    add("scroll-bar", 4, 16, [&](QPainter& p) { pill(p, QRectF(0, 0, 4, 16), QColor(0, 0, 0, 90)); });

    // Icons.
    add("icon-check", 20, 20, [&](QPainter& p) { checkMark(p, QRectF(0, 0, 20, 20), kSelection, 2.4); });
    add("icon-check-light", 20, 20, [&](QPainter& p) { checkMark(p, QRectF(0, 0, 20, 20), Qt::white, 2.4); });
    add("icon-disclosure", 10, 16, [&](QPainter& p) {
        // With a pen of 2 and round ends the stroke spans 1.5 to 8.5 across, inside the picture's
        // width of 10.
        p.setPen(QPen(QColor(0x8B, 0x8B, 0x81), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(2.5, 2.5), QPointF(7.5, 8), QPointF(2.5, 13.5)}));
    });
    add("icon-back", 12, 20, [&](QPainter& p) {
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(9, 3), QPointF(3, 10), QPointF(9, 17)}));
    });
    add("icon-close", 16, 16, [&](QPainter& p) {
        p.setPen(QPen(kText, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    });

    // The loader: twelve frames of a ring of fading dashes.
    for (int frame = 0; frame < 12; ++frame) {
        // Two digits, as in loader-02, so that sorting by name gives the frames in playing order;
        // without the zero loader-10 would come before loader-2.
        add(QString("loader-%1").arg(frame, 2, 10, QChar('0')), 40, 40, [frame](QPainter& p) {
            p.translate(20, 20);
            for (int i = 0; i < 12; ++i) {
                // Steps since the bright dash stood at place i; adding 12 keeps the remainder from
                // going negative. In frame 3 dash 3 has age 0, dash 2 age 1 and dash 4 age 11.
                const int age = (frame - i + 12) % 12;
                QColor c = kSelection;
                // Fades evenly with age: age 0 is opaque, age 1 about 0.91, and age 11 would be 0
                // but is held at 0.15 so that the whole ring stays visible.
                c.setAlphaF(std::max(0.15, 1.0 - age / 11.0));
                p.setPen(QPen(c, 3.5, Qt::SolidLine, Qt::RoundCap));
                // Each turn is measured from the upright position, i times 30 degrees, so the
                // painter has to be put back after each dash or the turns would add up.
                p.save();
                p.rotate(i * 30);
                // The origin is the picture's middle. With the round cap the dash reaches 18.75
                // points out, short of the edge at 20.
                p.drawLine(QPointF(0, -10), QPointF(0, -17));
                p.restore();
            }
        });
    }
    return out;
}
