/*
 * Turns one design description into a design file and into a small picture, each computed from the
 * same millimetre fields without changing them. For the file, boards become records in points that
 * refer to each other by generated ids, so the frame and partitions are made before the members
 * that hang between them. The picture skips the records and scales the millimetres to fit its two
 * halves.
 */
#include "DemoDesign.h"

#include "rovu/data/elements/RovuElementData.h"
#include "runtime/amf/Array.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"

#include <QPainter>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace demogen {

namespace {

// Points per millimetre at writing, as the carcass editor would have it on a small screen.
constexpr double kKoef = 0.2;
constexpr double kPlinthMm = 50;
constexpr double kDrawerMm = 180;

const QUuid kNamespace = QUuid::fromString(QStringLiteral("{6b0f2c7e-3c55-4d8e-9a51-0d3f6c1a7e42}"));

// Seventeen significant digits bring a double back exactly when it is read again, at the price of
// long text: 0.1 is written as "0.10000000000000001".
std::string text(double value) {
    return QString::number(value, 'g', 17).toStdString();
}

}  // namespace

QByteArray DemoDesign::designFile() const {
    int serial = 0;
    // Ids are derived from the design's id and a running number, so design 3 names its boards from
    // "3/0", "3/1" and so on, alike in every run. Adding or reordering calls of record() shifts
    // the ids of all boards made after that point.
    auto guid = [&] {
        return QUuid::createUuidV5(kNamespace, QStringLiteral("%1/%2").arg(id).arg(serial++))
            .toString(QUuid::WithoutBraces);
    };
    const double w = width * kKoef;
    const double h = height * kKoef;
    const double plinth = kPlinthMm * kKoef;
    // For a vertical board the position is its x and begin and end are heights; for a horizontal
    // one the position is its distance from the top and begin and end are x values.
    auto record = [&](bool vertical, double position, double begin, double end) {
        RovuElementData r;
        r.nameId = guid();
        r.elementType = vertical ? QStringLiteral("vertical") : QStringLiteral("horyzont");
        r.position = position;
        r.posBegin = begin;
        r.posEnd = end;
        r.element = QStringLiteral("polka");
        return r;
    };
    auto frame = [&](bool vertical, double position, double begin, double end, const char* name) {
        RovuElementData r = record(vertical, position, begin, end);
        r.fixed = true;
        r.additionalName = QString::fromLatin1(name);
        return r;
    };

    RovuElementData left = frame(true, 0, 0, h, "left");
    RovuElementData right = frame(true, w, 0, h, "right");
    RovuElementData up = frame(false, 0, 0, w, "up");
    RovuElementData down = frame(false, h, 0, w, "down");
    // The bottom board sits at the full height h and carries the plinth's height, while partitions
    // stop at h - plinth. A height of 2400 mm gives h = 480 and a plinth of 10, so partitions end
    // at 470.
    down.cocolHei = plinth;

    // Left side, partitions, right side: in this order section n lies between entries n and n + 1,
    // which holds only if the partitions are listed from left to right. With partitions at 800 and
    // 1600 mm, section 1 runs from 160 to 320 points.
    std::vector<RovuElementData> verticals{left};
    for (double x : partitions) {
        RovuElementData partition = record(true, x * kKoef, 0, h - plinth);
        partition.parentBegin = up.nameId;
        partition.parentEnd = down.nameId;
        verticals.push_back(partition);
    }
    verticals.push_back(right);

    std::vector<RovuElementData> horizontals;
    for (const Member& m : members) {
        // A section without a wall on both sides makes at() throw std::out_of_range.
        const RovuElementData& from = verticals.at(m.section);
        const RovuElementData& to = verticals.at(m.section + 1);
        RovuElementData member = record(false, m.fromTop * kKoef, from.position, to.position);
        member.element = QString::fromLatin1(m.kind);
        member.parentBegin = from.nameId;
        member.parentEnd = to.nameId;
        horizontals.push_back(member);
    }
    // Sorted by height before the top and bottom boards are added, so these two come first and
    // last whatever the members' positions. Members at equal height keep the order in which the
    // design lists them.
    std::stable_sort(
        horizontals.begin(), horizontals.end(),
        [](const RovuElementData& a, const RovuElementData& b) { return a.position < b.position; });
    horizontals.insert(horizontals.begin(), up);
    horizontals.push_back(down);

    // The element type's name is set even when there are no records, so the empty "left" and
    // "right" lists below are still typed.
    auto vector = [](const std::vector<RovuElementData>& records) {
        auto list = std::make_shared<runtime::amf::ObjectVector>();
        list->typeName = RovuElementData::ALIAS.toStdString();
        for (const RovuElementData& r : records) {
            list->items.push_back(r.toAmf());
        }
        return list;
    };
    std::vector<RovuElementData> all = verticals;
    all.insert(all.end(), horizontals.begin(), horizontals.end());

    auto prices = std::make_shared<runtime::amf::Object>();
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, double>>{{"dsp_cost", 620},
                                                               {"dvp_cost", 180},
                                                               {"profile_cost", 350},
                                                               {"rail_cost", 240},
                                                               {"_door_multy", 900},
                                                               {"_rovu_multy", 0.4},
                                                               {"_consta_add", 500},
                                                               {"_constPrice", 1500},
                                                               {"_percentPrice", 0.1},
                                                               {"_boxPrice", 450}}) {
        prices->addDynamic(key, text(value));
    }

    // Units differ here: x, y and z are text in millimetres, "cocol" is text in points, and "koef"
    // is a plain number that links the two.
    auto design = std::make_shared<runtime::amf::Object>();
    design->addDynamic("x", text(width));
    design->addDynamic("y", text(height));
    design->addDynamic("z", text(depth));
    design->addDynamic("cocol", text(plinth));
    design->addDynamic("leftRound", false);
    design->addDynamic("rightRound", false);
    design->addDynamic("buildInBack", false);
    design->addDynamic("buildInDown", false);
    design->addDynamic("buildInUp", false);
    design->addDynamic("buildInLeft", false);
    design->addDynamic("buildInRight", false);
    design->addDynamic("koef", kKoef);
    design->addDynamic("price", prices);
    design->addDynamic("vert", vector(all));
    design->addDynamic("left", vector({}));
    design->addDynamic("right", vector({}));
    // The list stays empty: the door count and both colours shape the thumbnail and are not
    // written to the file.
    design->addDynamic("doors", std::make_shared<runtime::amf::Array>());

    const auto bytes = runtime::amf::FileCodec::encode(design);
    // An empty array tells the caller that encoding failed.
    if (!bytes) {
        return QByteArray();
    }
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
}

QImage DemoDesign::thumbnail() const {
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(QColor(0xF2, 0xF2, 0xEA));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Each half holds the carcass within 180 x 170.
    const double scale = std::min(170.0 / height, 180.0 / width);
    const double cw = width * scale;
    const double ch = height * scale;
    const double board = 18 * scale;
    const double plinth = kPlinthMm * scale;
    for (int half = 0; half < 2; ++half) {
        const QRectF box(half * 200 + (200 - cw) / 2, (200 - ch) / 2, cw, ch);
        p.setPen(Qt::NoPen);
        p.setBrush(carcassColour);
        p.drawRect(box);
        const QRectF inside = box.adjusted(board, board, -board, -board - plinth);
        if (half == 0) {
            p.setBrush(carcassColour.darker(135));
            p.drawRect(inside);
            // The outer edges are the inner faces of the side walls, but those between are the
            // centre lines of partitions. That is why the loop below draws boards for the inner
            // ones alone.
            std::vector<double> edges{inside.left()};
            for (double x : partitions) {
                edges.push_back(box.left() + x * scale);
            }
            edges.push_back(inside.right());
            p.setBrush(carcassColour);
            for (std::size_t i = 1; i + 1 < edges.size(); ++i) {
                p.drawRect(QRectF(edges[i] - board / 2, inside.top(), board, inside.height()));
            }
            for (const Member& m : members) {
                // Half a board is taken off where the section meets a partition, and nothing at a
                // side wall. With one partition there are three edges, so section 1 starts half a
                // board in and ends exactly at the last edge.
                const double x0 = edges.at(m.section) + (m.section ? board / 2 : 0);
                const double x1 =
                    edges.at(m.section + 1) - (m.section + 2 < int(edges.size()) ? board / 2 : 0);
                const double y = box.top() + m.fromTop * scale;
                const QString kind = QString::fromLatin1(m.kind);
                // The brush is the carcass colour and the pen is off at the start of each member;
                // a branch that changes either must restore it, or the next shelf is drawn
                // wrongly.
                if (kind == "veshalka") {
                    p.setPen(QPen(QColor(0xA3, 0xCA, 0xE3).darker(130), 2));
                    p.drawLine(QPointF(x0 + 2, y), QPointF(x1 - 2, y));
                    p.setPen(Qt::NoPen);
                } else if (kind == "yachik") {
                    p.setBrush(carcassColour.lighter(104));
                    // A drawer hangs down from fromTop, whereas a shelf is centred on it. The
                    // front is one pixel short, which leaves a gap between stacked drawers.
                    p.drawRect(QRectF(x0, y, x1 - x0, kDrawerMm * scale - 1));
                    p.setBrush(carcassColour.darker(160));
                    p.drawRect(QRectF((x0 + x1) / 2 - 6, y + kDrawerMm * scale / 2 - 1, 12, 2));
                    p.setBrush(carcassColour);
                } else {
                    p.drawRect(QRectF(x0, y - board / 2, x1 - x0, board));
                }
            }
        } else {
            // Neighbouring doors overlap by one board, and together they fill the box. With width
            // 180, board 1.08 and three doors, each is 60.72 wide and starts 59.64 after the last,
            // so the third ends at 180.
            const double doorWidth = (box.width() + board * (doors - 1)) / doors;
            for (int d = 0; d < doors; ++d) {
                const QRectF door(box.left() + d * (doorWidth - board), box.top() + 2, doorWidth,
                                  ch - plinth - 2);
                QLinearGradient light(door.topLeft(), door.bottomRight());
                light.setColorAt(0, doorColour.lighter(112));
                light.setColorAt(1, doorColour.darker(108));
                p.setBrush(light);
                p.setPen(QPen(QColor(0x9A, 0x9D, 0xA0), 2));
                p.drawRect(door);
            }
            p.setPen(Qt::NoPen);
        }
    }
    p.end();
    return image;
}

}  // namespace demogen
