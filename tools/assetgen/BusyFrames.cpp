/*
 * Paints the busy pictures through callbacks handed to drawn(), each on the same translucent
 * rounded plate. The spinner is a loop of pictures whose spokes stay in place while their
 * opacities shift by one, so playing them in order makes the bright spoke run clockwise. The
 * sending picture is a single still.
 */
#include "BusyFrames.h"

#include "Palette.h"
#include "Supersample.h"

#include <QPainterPath>
#include <QtMath>

#include <algorithm>

namespace assetgen {

using namespace paintkit;

namespace {

using namespace palette;

const QColor kPlate = withAlpha(kText, 0.8);

}  // namespace

std::vector<QImage> BusyFrames::spinner() {
    std::vector<QImage> frames;
    const double c = kSpinnerSize / 2.0;
    for (int step = 0; step < kSteps; ++step) {
        frames.push_back(drawn(kSpinnerSize, kSpinnerSize, [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(kPlate);
            p.drawRoundedRect(QRectF(0, 0, kSpinnerSize, kSpinnerSize), 22, 22);
            // Adding kSteps keeps the remainder from going negative: step 0 and spoke 11 give an
            // age of 1, not -11.
            for (int spoke = 0; spoke < kSteps; ++spoke) {
                // The spoke of this step is brightest; the ones behind it fade out.
                const int age = (step - spoke + kSteps) % kSteps;
                // Opacity drops by 0.1 a step down to a floor: age 7 gives 0.3, and ages 8 to 11
                // share 0.22, so the whole ring stays visible.
                const double alpha = std::max(0.22, 1.0 - age * 0.1);
                // Spoke 0 points straight up, and y grows downwards, so the count runs clockwise.
                // The 30 is 360 / kSteps and has to change with it.
                const double angle = (spoke * 30 - 90) * M_PI / 180;
                const QPointF dir(std::cos(angle), std::sin(angle));
                p.setPen(QPen(withAlpha(kWhite, alpha), 6.5, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(c, c) + dir * 15, QPointF(c, c) + dir * 30);
            }
        }));
    }
    return frames;
}

QImage BusyFrames::sending() {
    return drawn(240, 168, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kPlate);
        p.drawRoundedRect(QRectF(0, 0, 240, 168), 26, 26);

        const QRectF envelope(80, 34, 96, 66);
        p.setBrush(withAlpha(kWhite, 0.12));
        p.drawRoundedRect(envelope, 6, 6);
        QPen pen(kWhite, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        // With no brush the flap below stays an open V; QPainter would otherwise fill it.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(envelope, 6, 6);
        QPainterPath flap;
        flap.moveTo(envelope.left() + 6, envelope.top() + 7);
        flap.lineTo(envelope.center().x(), envelope.top() + 38);
        flap.lineTo(envelope.right() - 6, envelope.top() + 7);
        p.drawPath(flap);
        // Speed lines behind it.
        p.setPen(QPen(withAlpha(kWhite, 0.55), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(40, 52), QPointF(66, 52));
        p.drawLine(QPointF(50, 67), QPointF(66, 67));
        p.drawLine(QPointF(44, 82), QPointF(66, 82));
        // Progress dots.
        p.setPen(Qt::NoPen);
        const double alphas[] = {1.0, 0.65, 0.3};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(withAlpha(kSelection.lighter(150), alphas[i]));
            p.drawEllipse(QPointF(100 + i * 20, 130), 5.5, 5.5);
        }
    });
}

}  // namespace assetgen
