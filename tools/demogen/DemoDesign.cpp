/*
 * Turns a design given in millimetres into a tree of AMF objects and encodes it as bytes. Lengths
 * are scaled to points, then the carcass is built as frame, partitions and members in that order,
 * since the later ones store the ids of those they rest on. Doors follow as separate record lists,
 * then the prices and the root object that holds it all. Ids come from one running counter, so the
 * order in which records are created shows in the output.
 */
#include "DemoDesign.h"

#include "rovu/data/DoorMaterialElement.h"
#include "rovu/data/elements/ImageRecord.h"
#include "rovu/data/elements/RovuElementData.h"
#include "runtime/amf/Array.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"

#include <QLocale>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace demogen {

namespace {

// Points per millimetre at writing, as the carcass editor would have it on a small screen.
constexpr double kKoef = 0.2;
constexpr double kPlinthMm = 50;

const QUuid kNamespace = QUuid::fromString(QStringLiteral("{6b0f2c7e-3c55-4d8e-9a51-0d3f6c1a7e42}"));

std::string text(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest).toStdString();
}

}  // namespace

QByteArray DemoDesign::designFile() const {
    int serial = 0;
    // A version 5 UUID is a hash of namespace and name, so record 0 of design 3 is named from 3/0
    // and gets the same id in each run. An extra record() call shifts the ids of those after it.
    auto guid = [&] {
        return QUuid::createUuidV5(kNamespace, QStringLiteral("%1/%2").arg(id).arg(serial++))
            .toString(QUuid::WithoutBraces);
    };
    // A carcass 2000 mm wide and 2400 high becomes 400 by 480 points, with a plinth of 10.
    const double w = width * kKoef;
    const double h = height * kKoef;
    const double plinth = kPlinthMm * kKoef;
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
    // Positions grow downwards from the top, so the bottom sits at h and carries the plinth
    // height; partitions stop above it, at 470 when h is 480.
    down.cocolHei = plinth;

    std::vector<RovuElementData> verticals{left};
    // Partitions have to come in order from the left: they are not sorted here, and sections are
    // counted by place in this list.
    for (double x : partitions) {
        RovuElementData partition = record(true, x * kKoef, 0, h - plinth);
        partition.parentBegin = up.nameId;
        partition.parentEnd = down.nameId;
        verticals.push_back(partition);
    }
    verticals.push_back(right);

    std::vector<RovuElementData> horizontals;
    for (const Member& m : members) {
        // Section s lies between verticals s and s + 1, so two partitions give four verticals and
        // sections 0 to 2; at() throws std::out_of_range for section 3.
        const RovuElementData& from = verticals.at(m.section);
        const RovuElementData& to = verticals.at(m.section + 1);
        RovuElementData member = record(false, m.fromTop * kKoef, from.position, to.position);
        member.element = QString::fromLatin1(m.kind);
        member.parentBegin = from.nameId;
        member.parentEnd = to.nameId;
        horizontals.push_back(member);
    }
    // Stable, so members at the same height in different sections keep the order in which they
    // were listed.
    std::stable_sort(
        horizontals.begin(), horizontals.end(),
        [](const RovuElementData& a, const RovuElementData& b) { return a.position < b.position; });
    // Added after the sort, so up stays first and down last whatever the members' positions.
    horizontals.insert(horizontals.begin(), up);
    horizontals.push_back(down);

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

    // Each door: its frame profiles, the top one owning the first panel, and a horizontal profile
    // owning each panel below it, in the stores' order (verticals, then horizontals from the top).
    auto doorArray = std::make_shared<runtime::amf::Array>();
    // max keeps the division defined when there are no doors. Two doors on 400 points take 200
    // each, the second from 200 to 400.
    const double doorWidth = w / std::max<std::size_t>(1, doors.size());
    const double doorHeight = h - plinth;
    for (std::size_t k = 0; k < doors.size(); ++k) {
        const Door& door = doors[k];
        const double x0 = doorWidth * double(k);
        RovuElementData doorLeft = frame(true, x0, 0, doorHeight, "left");
        RovuElementData doorRight = frame(true, x0 + doorWidth, 0, doorHeight, "right");
        std::vector<RovuElementData> records{doorLeft, doorRight};
        std::vector<double> tops{0};
        for (double split : door.splits) {
            tops.push_back(split * kKoef);
        }
        // tops holds where each panel starts. A split at 800 mm gives tops 0 and 160, so in a door
        // 470 high the panels measure 160 and 310. Splits must ascend or a height turns negative,
        // and the shorter of the two lists ends the loop.
        for (std::size_t i = 0; i < tops.size() && i < door.panels.size(); ++i) {
            RovuElementData owner = i == 0 ? frame(false, 0, x0, x0 + doorWidth, "up")
                                           : record(false, tops[i], x0, x0 + doorWidth);
            const Material& panel = door.panels[i];
            const double bottom = i + 1 < tops.size() ? tops[i + 1] : doorHeight;
            owner.parentBegin = doorLeft.nameId;
            owner.parentEnd = doorRight.nameId;
            owner.saveImage(RovuElementData::BITMAP_SERIALIZED, panel.picture);
            owner.isMirror = panel.mirror;
            owner.profileData = std::make_shared<DoorMaterialElement>();
            owner.profileData->nazva = panel.name;
            owner.profileData->price = panel.price;
            owner.profileData->shirina = doorWidth;
            owner.profileData->visota = bottom - tops[i];
            records.push_back(owner);
        }
        records.push_back(frame(false, doorHeight, x0, x0 + doorWidth, "down"));
        // record() marks each record as polka; on doors that field is emptied and the door's
        // index, counted from 0, is set.
        for (RovuElementData& r : records) {
            r.element.clear();
            r.doorNum = int(k);
        }
        doorArray->dense.push_back(vector(records));
    }

    auto prices = std::make_shared<runtime::amf::Object>();
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, double>>{{"dsp_cost", carcass.price},
                                                               {"dvp_cost", back.price},
                                                               {"profile_cost", profile.price},
                                                               {"rail_cost", railPrice},
                                                               {"_door_multy", addOns.perDoor},
                                                               {"_rovu_multy", addOns.byWidth},
                                                               {"_consta_add", addOns.ofProfileSet},
                                                               {"_constPrice", addOns.fixed},
                                                               {"_percentPrice", addOns.percent},
                                                               {"_boxPrice", addOns.perDrawer}}) {
        prices->addDynamic(key, text(value));
    }

    // x, y and z stay in millimetres while cocol and the records are in points; koef is the factor
    // between them. Sizes go in as strings, koef as a number.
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
    design->addDynamic("dsp", ImageRecord::fromImage(carcass.picture).toAmf());
    design->addDynamic("dvp", ImageRecord::fromImage(back.picture).toAmf());
    design->addDynamic("profile", ImageRecord::fromImage(profile.picture).toAmf());
    design->addDynamic("price", prices);
    design->addDynamic("vert", vector(all));
    // An empty list still carries the record type name.
    design->addDynamic("left", vector({}));
    design->addDynamic("right", vector({}));
    design->addDynamic("doors", doorArray);

    const auto bytes = runtime::amf::FileCodec::encode(design);
    if (!bytes) {
        return QByteArray();
    }
    // This constructor copies the bytes, so the result outlives the local buffer.
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
}

}  // namespace demogen
