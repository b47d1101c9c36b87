// A design as the customer made it in the running program (three doors, one split, a mirror panel,
// a chosen profile set, a chipboard, a profile and a rail price of their own) on every path it is
// opened on: in a fresh program, after another design, shown step by step, saved and opened again,
// and downloaded from the gallery. Each path shows the same total, short breakdown and detailed
// text, offers the same door count and profile set, and saves the same records. And a design file
// written by hand, with a mirror panel whose record holds no picture, shows that panel as a mirror.
#include "RunningProgram.h"

#include "iface/IfaceController.h"
#include "iface/IfaceMain.h"
#include "iface/elements/CatalogueList.h"
#include "iface/elements/DropDownElement.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/screens/DoorScreen.h"
#include "iface/screens/FillRovuScreen.h"
#include "iface/screens/FinalScreen.h"
#include "iface/screens/MaterialScreen.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/data/DesignFile.h"
#include "rovu/data/elements/ImageRecord.h"
#include "rovu/data/elements/RovuElementData.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/amf/Array.h"
#include "runtime/amf/FileCodec.h"
#include "runtime/amf/Nodes.h"
#include "runtime/amf/Object.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"

#include "support/EventLoop.h"
#include "support/LooseReference.h"
#include "support/ProgramSignIn.h"
#include "support/QtPrinters.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QDomElement>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The design, made by touch on the steps.
void makeTheDesign(Running& r) {
    auto* materials = r.step<MaterialScreen>(2);
    ASSERT_NE(materials, nullptr);
    r.tapRow(materials->materialList(), 1);  // Walnut
    ASSERT_TRUE(r.settle());

    auto* filling = r.step<FillRovuScreen>(3);
    ASSERT_NE(filling, nullptr);
    r.dragTool(filling->railTool(),
               QPointF(Data::REAL_WIDHT * Data::KOEF / 2, Data::REAL_HEIGHT * Data::KOEF / 4));

    auto* doors = r.step<DoorScreen>(4);
    ASSERT_NE(doors, nullptr);
    doors->countPicker().setSelectedIndex(1);
    tap(r.stage(), doors->mountButton());
    ASSERT_EQ(Data::doorsMounted, 3);
    doors->profilePicker().picker->setSelectedIndex(1);  // Champagne line
    r.tapRow(doors->materialList(), 0);                  // its profile
    doors->infillPicker().picker->setSelectedIndex(0);
    r.tapRow(doors->materialList(), 0);  // Silver mirror, the brush
    ASSERT_TRUE(r.settle());
    // The middle door split across its middle; its lower panel painted a mirror.
    const double w = Data::REAL_WIDHT * Data::KOEF / 3;
    const double h = (Data::REAL_HEIGHT - Data::REAL_COCOL) * Data::KOEF;
    r.dragTool(doors->horizontalSplitTool(), QPointF(w * 1.5, h * 0.5));
    tap(r.stage(), QPointF(Data::ROVU_X + w * 1.5, Data::ROVU_Y + h * 0.75));

    auto* result = r.step<FinalScreen>(5);
    ASSERT_NE(result, nullptr);
    QLineEdit& rail = result->shtangaPrice().field().editor();
    rail.selectAll();
    rail.insert(QStringLiteral("240"));
}

// How two design files are compared: lengths in points are compared in millimetres, at each file's
// own scale. A lenient comparison lets the saved records carry members the original left out (the
// writer writes every member) and matches records by their GUID, not their place.
struct Comparison {
    double originalKoef = 1;
    double savedKoef = 1;
    bool lenient = false;
};

bool isLength(const std::string& name) {
    for (const char* length : {"position", "posBegin", "posEnd", "cocol", "cocolHei", "shirina", "visota"}) {
        if (name == length) {
            return true;
        }
    }
    return false;
}

std::string guidOf(const runtime::amf::Value& record) {
    const auto object = record.toObject();
    const std::string* id = object ? object->string("nameId") : nullptr;
    return id ? *id : std::string();
}

// Two decoded values agree: numbers within a millionth of their size, lengths within a hundredth of
// a millimetre, texts, flags and bytes equal, objects member by member whatever their order, lists
// item by item.
bool same(const runtime::amf::Value& a, const runtime::amf::Value& b, const std::string& name,
          const Comparison& c, const QString& where, QString& why) {
    const auto differ = [&](const QString& what) {
        why = where + ": " + what;
        return false;
    };
    if (isLength(name) && (a.isNumber() || a.toString())) {
        const auto mm = [](const runtime::amf::Value& v, double koef) {
            const double points =
                v.toString() ? QString::fromStdString(*v.toString()).toDouble() : *v.toNumber();
            return points / koef;
        };
        const double x = mm(a, c.originalKoef);
        const double y = b.isNumber() || b.toString() ? mm(b, c.savedKoef) : NAN;
        return (std::isnan(x) && std::isnan(y)) || std::abs(x - y) < 0.01 ||
               differ(QStringLiteral("%1 mm against %2 mm").arg(x).arg(y));
    }
    if (a.isNumber() || b.isNumber()) {
        const double x = a.toNumber().value_or(NAN);
        const double y = b.toNumber().value_or(NAN);
        const bool bothNaN = std::isnan(x) && std::isnan(y) && a.isNumber() && b.isNumber();
        return bothNaN || std::abs(x - y) <= 1e-6 * std::max(1.0, std::abs(x)) ||
               differ(QStringLiteral("%1 against %2").arg(x).arg(y));
    }
    if (a.type() != b.type()) {
        return differ("another kind of value");
    }
    if (const std::string* text = a.toString()) {
        return *text == *b.toString() || differ(QString::fromStdString(*text + " against " + *b.toString()));
    }
    if (a.toBool()) {
        return a.toBool() == b.toBool() || differ("another flag");
    }
    if (const auto bytes = a.toByteArray()) {
        return *bytes == *b.toByteArray() || differ("other bytes");
    }
    const auto items = [](const runtime::amf::Value& v) {
        if (const auto vector = v.toObjectVector()) {
            return vector->items;
        }
        return v.toArray() ? v.toArray()->dense : std::vector<runtime::amf::Value>();
    };
    if (a.toObjectVector() || a.toArray()) {
        const auto x = items(a);
        const auto y = items(b);
        if (x.size() != y.size()) {
            return differ(QStringLiteral("%1 entries against %2").arg(x.size()).arg(y.size()));
        }
        for (std::size_t i = 0; i < x.size(); ++i) {
            std::size_t j = i;
            if (c.lenient && !guidOf(x[i]).empty()) {
                for (j = 0; j < y.size() && guidOf(y[j]) != guidOf(x[i]); ++j) {
                }
                if (j == y.size()) {
                    return differ(QString::fromStdString("no record " + guidOf(x[i])));
                }
            }
            if (!same(x[i], y[j], std::string(), c, where + "[" + QString::number(i) + "]", why)) {
                return false;
            }
        }
        return true;
    }
    if (const auto x = a.toObject()) {
        const auto y = b.toObject();
        for (const auto* theirs : {&y->sealedMembers(), &y->dynamicMembers()}) {
            for (const runtime::amf::Member& m : *theirs) {
                if (!x->has(m.name) && !(c.lenient && !x->isAnonymous())) {
                    return differ(QString::fromStdString("a member more: " + m.name));
                }
            }
        }
        for (const auto* ours : {&x->sealedMembers(), &x->dynamicMembers()}) {
            for (const runtime::amf::Member& m : *ours) {
                const runtime::amf::Value* other = y->find(m.name);
                if (!other) {
                    return differ(QString::fromStdString("no " + m.name));
                }
                if (!same(m.value, *other, m.name, c, where + "." + QString::fromStdString(m.name), why)) {
                    return false;
                }
            }
        }
        return true;
    }
    return true;
}

// The saved design holds the original's records and values; keys the original lacks may be added
// only where named.
testing::AssertionResult sameRecords(const QByteArray& original, const QByteArray& saved,
                                     const QStringList& mayAdd = {}, bool lenient = false) {
    const DesignFile::Decoded a = DesignFile::decode(original);
    const DesignFile::Decoded b = DesignFile::decode(saved);
    if (!a.design || !b.design) {
        return testing::AssertionFailure() << "not a design file";
    }
    auto kept = std::make_shared<runtime::amf::Object>();
    for (const auto* members : {&b.design->sealedMembers(), &b.design->dynamicMembers()}) {
        for (const runtime::amf::Member& m : *members) {
            if (m.name != "koef" &&
                (a.design->has(m.name) || !mayAdd.contains(QString::fromStdString(m.name)))) {
                kept->set(m.name, m.value);
            }
        }
    }
    auto originalDesign = std::make_shared<runtime::amf::Object>(*a.design);
    originalDesign->set("koef", runtime::amf::Value());
    kept->set("koef", runtime::amf::Value());
    const Comparison c{a.design->number("koef").value_or(1), b.design->number("koef").value_or(1), lenient};
    QString why;
    if (!same(runtime::amf::Value(originalDesign), runtime::amf::Value(kept), std::string(), c, "design",
              why)) {
        return testing::AssertionFailure() << why.toStdString();
    }
    return testing::AssertionSuccess();
}

// 1200 x 2200 x 500 mm with a 50 mm plinth, drawn at 0.2 points per millimetre, two doors; the left
// one split across its middle into an oak panel with a small picture above and a mirror below. The
// mirror's record holds a picture or not; it may be written as no mirror at all. The file has a
// chipboard price and door add-ons of its own, and nothing else: no textures, names or other prices.
QByteArray handWritten(bool mirrorPicture, bool mirror = true) {
    constexpr double k = 0.2;
    const double W = 1200 * k;
    const double H = 2200 * k;
    const double doorW = W / 2;
    const double doorH = (2200 - 50) * k;
    QImage oak(16, 16, QImage::Format_ARGB32);
    oak.fill(QColor(180, 120, 60));
    QImage grey(16, 16, QImage::Format_ARGB32);
    grey.fill(QColor(128, 128, 128));

    auto design = std::make_shared<runtime::amf::Object>();
    design->set("x", "1200");
    design->set("y", "2200");
    design->set("z", "500");
    design->set("cocol", "10");
    design->set("koef", k);
    auto prices = std::make_shared<runtime::amf::Object>();
    prices->set("dsp_cost", "700");
    prices->set("_door_multy", "20");
    prices->set("_rovu_multy", "0.5");
    prices->set("_consta_add", "300");
    design->set("price", prices);
    design->set("vert", vectorOf({frame("left", 0, 0, H, "vertical"), frame("right", W, 0, H, "vertical"),
                                  frame("up", 0, 0, W, "horyzont"), frame("down", H, 0, W, "horyzont")}));
    auto doors = std::make_shared<runtime::amf::Array>();
    for (int n = 0; n < 2; ++n) {
        const double x0 = doorW * n;
        const std::string left = "left-" + std::to_string(n);
        const std::string right = "right-" + std::to_string(n);
        std::vector<runtime::amf::Value> profiles = {
            frame("left", x0, 0, doorH, "vertical", n), frame("right", x0 + doorW, 0, doorH, "vertical", n),
            record({{"position", 0.0},
                    {"posBegin", x0},
                    {"posEnd", x0 + doorW},
                    {"elementType", "horyzont"},
                    {"additionalName", "up"},
                    {"fixed", true},
                    {"nameId", "up-" + std::to_string(n)},
                    {"parentBegin", left},
                    {"parentEnd", right},
                    {"doorNum", n},
                    {"profileData", panel("Oak", 1800)},
                    {"bitmapSerilized", ImageRecord::fromImage(oak).toAmf()}}),
            frame("down", doorH, x0, x0 + doorW, "horyzont", n)};
        if (n == 0) {
            std::vector<std::pair<const char*, runtime::amf::Value>> split = {
                {"position", doorH / 2},     {"posBegin", x0},    {"posEnd", x0 + doorW},
                {"elementType", "horyzont"}, {"nameId", "split"}, {"parentBegin", left},
                {"parentEnd", right},        {"doorNum", n},      {"profileData", panel("Mirror", 2500)},
                {"isMirror", mirror}};
            if (mirrorPicture) {
                split.push_back({"bitmapSerilized", ImageRecord::fromImage(grey).toAmf()});
            }
            profiles.push_back(record(split));
        }
        doors->dense.push_back(vectorOf(profiles));
    }
    design->set("doors", doors);
    return encoded(design);
}

}  // namespace

TEST(DesignPaths, ADesignIsTheSameDesignOnEveryPathItIsOpenedOn) {
    Running r;
    ASSERT_TRUE(r.start());
    makeTheDesign(r);
    if (HasFatalFailure()) {
        return;
    }
    const DesignPricing::Reading made = r.pricing->read();
    ASSERT_EQ(made.doorsMounted, 3);
    ASSERT_EQ(made.doorCount, 3u);
    ASSERT_EQ(made.profileSet, "Champagne line");
    ASSERT_TRUE(made.breakdown.join('\n').contains("~Silver mirror"))
        << made.breakdown.join('\n').toStdString();
    ASSERT_TRUE(made.detail.contains("Carcass Walnut")) << made.detail.toStdString();
    ASSERT_TRUE(made.detail.contains("Hanging rail  : ")) << made.detail.toStdString();

    QTemporaryDir files;
    const QString original = files.filePath("design.zvk");
    ASSERT_EQ(r.pricing->save(original), std::nullopt);
    const QByteArray originalBytes = readAll(original);
    const QString other = qEnvironmentVariable("ROVU_DEMO_CONTENT") + "/gallery/files/2.zvk";
    ASSERT_TRUE(QFile::exists(other));

    struct Path {
        const char* what;
        std::function<void()> open;
        bool visited = false;
    };
    const auto open = [&](const QString& file) { ASSERT_EQ(r.pricing->open(file), std::nullopt); };
    const Path paths[] = {
        {"opened in a fresh program",
         [&] {
             ASSERT_TRUE(r.restart());
             open(original);
         }},
        {"opened after another design",
         [&] {
             open(other);
             open(original);
         }},
        {"opened, then every step shown",
         [&] {
             open(original);
             r.pricing->visitSteps();
         },
         true},
        {"opened, saved and opened again",
         [&] {
             open(original);
             const QString again = files.filePath("again.zvk");
             ASSERT_EQ(r.pricing->save(again), std::nullopt);
             open(other);
             open(again);
         }},
        {"downloaded from the gallery",
         [&] {
             // Uploaded by a signed-in user, then another design, then the download.
             const std::optional<QString> login = signInThroughProgram("Anna", "anna-demo");
             ASSERT_TRUE(login);
             NetworkSignals::networkSignal.dispatch(NetworkSignals::LOGIN_SUER, {}, QImage(), QString(),
                                                    *login);
             ASSERT_TRUE(runUntil([] { return Data::LOGGED_IN; }));
             open(original);
             bool sent = false;
             runtime::ScopedConnection done = NetworkSignals::networkSignal.add(
                 [&](const QString& command, const QList<QDomElement>&, const QImage&, const QString&,
                     const QString&) { sent = sent || command == NetworkSignals::DONE_SENDING_FILE; });
             SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_TO_WEB_GALLERY, QString(),
                                                     QImage());
             r.stage().advanceFrame(0.2);  // the serialisation, then the gallery picture
             r.stage().advanceFrame(0.2);
             ASSERT_TRUE(runUntil([&] { return sent; }));
             open(other);
             QString file;
             int newest = -1;
             runtime::ScopedConnection list = NetworkSignals::networkSignal.add(
                 [&](const QString& command, const QList<QDomElement>& items, const QImage&, const QString&,
                     const QString&) {
                     for (const QDomElement& item : items) {
                         if (command == NetworkSignals::UPDATE_GALLERY_DATA &&
                             item.attribute("itemid").toInt() > newest) {
                             newest = item.attribute("itemid").toInt();
                             file = item.attribute("file");
                         }
                     }
                 });
             NetworkSignals::networkSignal.dispatch(NetworkSignals::LOAD_GALLERY_DATA_RANDOM, {}, QImage(),
                                                    QString(), QString());
             ASSERT_TRUE(runUntil([&] { return !file.isEmpty(); }));
             const int before = Data::REAL_WIDHT;
             NetworkSignals::networkSignal.dispatch(NetworkSignals::OPEN_SLECTED_FILE, {}, QImage(),
                                                    QString(), file);
             ASSERT_TRUE(runUntil([&] { return Data::REAL_WIDHT != before; }));
             r.pricing->finishDoorFade();
         }},
    };
    int n = 0;
    for (const Path& path : paths) {
        SCOPED_TRACE(path.what);
        path.open();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(r.settle());
        const DesignPricing::Reading reading = r.pricing->read();
        EXPECT_EQ(reading.total, made.total);
        EXPECT_EQ(reading.breakdown, made.breakdown);
        EXPECT_EQ(reading.detail, made.detail);
        EXPECT_EQ(reading.doorsMounted, 3);
        EXPECT_EQ(reading.doorCount, 3u) << "the door count the door step offers";
        EXPECT_EQ(reading.profileSet, "Champagne line");
        if (path.visited) {
            EXPECT_EQ(reading.doorStepCount, "3");
            EXPECT_EQ(reading.doorStepProfileSet, "Champagne line");
        }
        const QString saved = files.filePath(QStringLiteral("saved%1.zvk").arg(++n));
        ASSERT_EQ(r.pricing->save(saved), std::nullopt);
        EXPECT_TRUE(sameRecords(originalBytes, readAll(saved)));
    }
}

TEST(DesignPaths, AFileWrittenByHandOpensTheSameAfterAFreshStartAndAfterAnotherDesign) {
    Running r;
    ASSERT_TRUE(r.start());
    QTemporaryDir files;
    const QByteArray bytes = handWritten(true);
    const QString hand = written(files, "hand.zvk", bytes);
    ASSERT_FALSE(hand.isEmpty());

    ASSERT_EQ(r.pricing->open(hand), std::nullopt);
    ASSERT_TRUE(r.settle());
    const DesignPricing::Reading fresh = r.pricing->read();
    EXPECT_EQ(fresh.doorsMounted, 2);
    EXPECT_EQ(fresh.profileSet, "") << "no set of the catalogue has the file's add-ons";
    // Its own add-ons are charged: 20 a door.
    EXPECT_TRUE(fresh.detail.contains("Doors: 2, door add-on: 40.00")) << fresh.detail.toStdString();

    // After a design of other materials, prices, add-ons and door count; then shown step by step.
    makeTheDesign(r);
    if (HasFatalFailure()) {
        return;
    }
    for (const bool visit : {false, true}) {
        SCOPED_TRACE(visit ? "every step shown" : "after another design");
        ASSERT_EQ(r.pricing->open(hand), std::nullopt);
        if (visit) {
            r.pricing->visitSteps();
        }
        ASSERT_TRUE(r.settle());
        const DesignPricing::Reading after = r.pricing->read();
        EXPECT_EQ(after.total, fresh.total);
        EXPECT_EQ(after.breakdown, fresh.breakdown);
        EXPECT_EQ(after.detail, fresh.detail);
        EXPECT_EQ(after.doorCount, 2u);
        EXPECT_EQ(after.profileSet, fresh.profileSet);
        // Saved again it holds what it was opened from: nothing of the design before, no price or name
        // it did not have; only the fresh start's textures are added.
        const QString saved = files.filePath("saved.zvk");
        ASSERT_EQ(r.pricing->save(saved), std::nullopt);
        const QStringList builtIn = {"buildInBack", "buildInDown", "buildInUp", "buildInLeft",
                                     "buildInRight"};
        EXPECT_TRUE(sameRecords(
            bytes, readAll(saved),
            QStringList{"dsp", "dvp", "profile", "leftRound", "rightRound", "left", "right"} + builtIn,
            true));
        // Flags the file had not set are written as not set.
        const auto resaved = DesignFile::decode(readAll(saved)).design;
        ASSERT_TRUE(resaved);
        for (const QString& flag : builtIn) {
            EXPECT_FALSE(resaved->boolean(flag.toStdString()).value_or(false)) << flag.toStdString();
        }
    }
}

TEST(DesignPaths, AMirrorPanelWhoseRecordHoldsNoPictureIsDrawnAsAMirror) {
    Running r;
    ASSERT_TRUE(r.start());
    QTemporaryDir files;
    // The lower panel of the left door, as drawn in 3D on the door step.
    const auto lowerPanel = [&](const QByteArray& design) {
        EXPECT_EQ(r.pricing->open(written(files, "design.zvk", design)), std::nullopt);
        // The doors fade out after an opening; the door step, entered, shows them.
        EXPECT_NE(r.step<FillRovuScreen>(3), nullptr);
        EXPECT_NE(r.step<DoorScreen>(4), nullptr);
        const QImage shown = nextFrame(r.stage());
        const double w = Data::REAL_WIDHT * Data::KOEF / 2;
        const double h = (Data::REAL_HEIGHT - Data::REAL_COCOL) * Data::KOEF;
        const double scale = shown.width() / Data::STAGE_WID;
        const QRectF panel(Data::ROVU_X + 0.15 * w, Data::ROVU_Y + 0.6 * h, 0.7 * w, 0.3 * h);
        return shown.copy(QRectF(panel.topLeft() * scale, panel.size() * scale).toRect());
    };
    const QImage withPicture = lowerPanel(handWritten(true));
    const QImage withoutPicture = lowerPanel(handWritten(false));
    const QImage noMirror = lowerPanel(handWritten(false, false));
    saveScreenshot(r.stage(), kDevice, "mirror", "no_picture");
    // The room's reflection as a mirror with a picture of its own shows it, not an oak panel.
    EXPECT_LT(coarseDifference(withoutPicture, withPicture), 4);
    EXPECT_GT(coarseDifference(noMirror, withPicture), 12) << "the check tells a mirror from a panel";
}
