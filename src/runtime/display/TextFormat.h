#pragma once

#include <QColor>
#include <QString>

namespace runtime {

// How a text field draws its text. Sizes are in points (the tree's units).
struct TextFormat {
    QString font = QStringLiteral("DejaVu Sans");
    double size = 12;
    QColor color = Qt::black;
    bool bold = false;
    Qt::Alignment horizontalAlign = Qt::AlignHCenter;  // AlignLeft, AlignHCenter or AlignRight
    Qt::Alignment verticalAlign = Qt::AlignVCenter;    // AlignTop, AlignVCenter or AlignBottom
    // A ring of this colour and width (points) around every letter, so that the text reads on any
    // background; none while the width is 0.
    QColor outline = Qt::black;
    double outlineWidth = 0;

    bool operator==(const TextFormat&) const = default;
};

}  // namespace runtime
