/*
 * Drives a HeaderController through its static pickerSignal bus and checks the two header pickers,
 * the announcements it makes, and the callout a tap opens. A step command decides which pair of
 * materials the pickers show, while name and picture commands may come before or after it. The bus
 * and Data::language are shared by the whole process, so each test builds its own controller and
 * the Russian captions are switched on for a scope only. The plain tests read the picker objects
 * directly; the fixture tests put a picker's button on a stage, where it is laid out and tapped.
 */
#include "rovu/controller/HeaderController.h"

#include "iface/elements/HeaderElement.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "runtime/display/Image.h"
#include "runtime/display/Texture.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/UiFixture.h"
#include "support/AppTextTable.h"
#include "support/BusRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// One dispatch on pickerSignal. Catalogue entries fill either the name or the picture, and step
// commands leave both blank.
struct Command {
    QString command;
    QString name;
    QColor picture;  // invalid: a name command
};

// A single flat colour means that one pixel is enough to recognise which picture a picker holds.
QImage pictureOf(QColor colour) {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Reaches each controller alive at the moment, because the bus is static. An invalid colour is
// sent as a null QImage, so name and step commands carry no picture.
void send(const Command& c) {
    HeaderController::pickerSignal.dispatch(c.command, c.name,
                                            c.picture.isValid() ? pictureOf(c.picture) : QImage());
}

// A name and a picture for each of the four materials, eight commands in all. The order test
// relies on that count when it picks its split point.
const std::vector<Command> kCatalogue = {
    {HeaderController::CHANGE_DSP_NAME, "oak", {}},
    {HeaderController::CHANGE_DSP_MATERIAL, "", Qt::red},
    {HeaderController::CHANGE_DVP_NAME, "white", {}},
    {HeaderController::CHANGE_DVP_MATERIAL, "", Qt::green},
    {HeaderController::CHANGE_DOOR_NAME, "mirror", {}},
    {HeaderController::CHANGE_DOOR_MATERIAL, "", Qt::blue},
    {HeaderController::CHANGE_PROFILE_NAME, "silver", {}},
    {HeaderController::CHANGE_PROFILE_MATERIAL, "", Qt::gray},
};

// The captions in Russian, the language the pickers' captions were first written in.
struct InRussian {
    // The text table is loaded before the language is chosen. The guard has to be a named local: a
    // temporary would put English back at the end of its own statement.
    InRussian() {
        useApplicationTextTable();
        Data::language = QStringLiteral("ru");
    }
    // Sets English outright instead of restoring the earlier value, so guards of this kind do not
    // nest.
    ~InRussian() { Data::language = QStringLiteral("en"); }
};

// Reads the corner pixel, which stands for the whole picture since the pictures used here are of
// one colour. The picker must already hold a picture that is not null.
QRgb shownColour(const HeaderElement& picker) {
    return picker.picture().pixel(0, 0);
}

}  // namespace

TEST(HeaderController, TheStepAloneChoosesWhatEachPickerShowsWhateverOrderTheCatalogueArrivesIn) {
    const InRussian russian;
    struct Case {
        QString step;
        QString first, second;
        QColor firstColour, secondColour;
    };
    // A caption is the material's translated word, a space and the catalogue name. The materials
    // step pairs the first two materials of the catalogue, the doors step the last two.
    const std::vector<Case> steps = {
        {HeaderController::UPDATE_TO_MATERIALS, "ДСП oak", "ДВП white", Qt::red, Qt::green},
        {HeaderController::UPDATE_TO_DOORS, "ДВЕРЬ mirror", "ПРОФИЛЬ silver", Qt::blue, Qt::gray},
    };
    // The fixed seed repeats the same shuffles on each run, so a failing order number can be
    // reproduced. The generator lives outside the loops, so each round continues the sequence and
    // does not repeat one shuffle.
    std::mt19937 random(7);
    for (const Case& s : steps) {
        for (int order = 0; order < 12; ++order) {
            // A new controller for each round, so that news from the previous order cannot fill in
            // for a command handled wrongly in this one.
            HeaderController controller;
            std::vector<Command> commands = kCatalogue;
            std::shuffle(commands.begin(), commands.end(), random);
            // Some news comes before the step shows the pickers, the rest while they are shown.
            const auto split = commands.begin() + order % 9;
            // With eight commands, order 0 sends them all after the step and order 8 all before
            // it. Orders 9 to 11 repeat the splits 0 to 2 with other shuffles; order 10, for
            // example, sends one command first and seven afterwards.
            std::for_each(commands.begin(), split, send);
            send({s.step, "", {}});
            std::for_each(split, commands.end(), send);
            EXPECT_EQ(controller.firstPicker().infoText(), s.first) << order;
            EXPECT_EQ(controller.secondPicker().infoText(), s.second) << order;
            // Colours are compared as QRgb values, the form in which pixel() returns them.
            EXPECT_EQ(shownColour(controller.firstPicker()), s.firstColour.rgba()) << order;
            EXPECT_EQ(shownColour(controller.secondPicker()), s.secondColour.rgba()) << order;
        }
    }
}

TEST(HeaderController, StepsAddAndRemoveBothPickersAndMaterialsWithoutNewsShowBlank) {
    HeaderController controller;
    std::vector<std::pair<QString, runtime::DisplayObject*>> frame;
    // Connected after the controller is built, so the list holds just what the step commands
    // cause.
    runtime::ScopedConnection header = IfaceSingnals::ifaceSignal.add(
        [&](const QString& command, runtime::DisplayObject* picker) { frame.emplace_back(command, picker); });
    runtime::DisplayObject* first = controller.firstPicker().visual();
    runtime::DisplayObject* second = controller.secondPicker().visual();

    send({HeaderController::UPDATE_TO_DOORS, "", {}});
    using P = std::pair<QString, runtime::DisplayObject*>;
    // The step first takes both pickers out, even though none was shown yet, and then adds them,
    // which keeps a repeated step from adding a picker twice. The command strings are matched
    // exactly, odd capitals and trailing space included.
    EXPECT_EQ(frame, (std::vector<P>{{"REMove picker", first},
                                     {"REMove picker", second},
                                     {"add picker ", first},
                                     {"add picker ", second}}));
    // With no news the caption is empty, without even the material's word, and the picture is a
    // white square of 30 by 30.
    EXPECT_EQ(controller.firstPicker().infoText(), "");
    EXPECT_EQ(shownColour(controller.firstPicker()), QColor(Qt::white).rgba());
    EXPECT_EQ(controller.firstPicker().picture().size(), QSize(30, 30));

    frame.clear();
    send({HeaderController::CLEAR_PICKERS, "", {}});
    EXPECT_EQ(frame, (std::vector<P>{{"REMove picker", first}, {"REMove picker", second}}));
}

TEST(HeaderController, ThePriceModelLearnsEveryCarcassNameAtOnce) {
    std::vector<std::pair<QString, QString>> finals;
    // Listens on the same bus that the test sends on, so its own commands arrive here too; the
    // prefix test keeps the announcements alone.
    runtime::ScopedConnection price =
        HeaderController::pickerSignal.add([&](const QString& command, const QString& name, const QImage&) {
            if (command.startsWith("upadte")) {
                finals.emplace_back(command, name);
            }
        });
    HeaderController controller;
    send({HeaderController::CHANGE_DSP_NAME, "oak", {}});
    send({HeaderController::CHANGE_DVP_NAME, "white", {}});
    // No step command was sent, so the names are passed on whether or not a picker shows them.
    EXPECT_EQ(finals, (std::vector<std::pair<QString, QString>>{{"upadte dsp final", "oak"},
                                                                {"upadte dvp final", "white"}}));
    // The picture arriving later names it once more.
    send({HeaderController::CHANGE_DVP_MATERIAL, "", Qt::green});
    EXPECT_EQ(finals.back(), (std::pair<QString, QString>{"upadte dvp final", "white"}));
}

class HeaderCalloutTest : public UiFixture {};

TEST_F(HeaderCalloutTest, TappingAPickerShowsTheMaterialEnlargedWithItsCaptionAndName) {
    const InRussian russian;
    HeaderController controller;
    send({HeaderController::UPDATE_TO_MATERIALS, "", {}});
    send({HeaderController::CHANGE_DSP_NAME, "oak", {}});
    runtime::ui::Button* button = controller.firstPicker().visual();
    // A fixed size and position give the tap a known area to hit.
    button->setSize(40, 40);
    button->setPosition(10, 10);
    add(button);
    tap(*button);

    runtime::ui::Callout* callout = nullptr;
    // Walks the display tree from the root, since the callout is not a child of the button. The
    // lambda calls itself, which is why it is a std::function captured by reference.
    std::function<void(runtime::DisplayObject*)> find = [&](runtime::DisplayObject* object) {
        if (auto* c = dynamic_cast<runtime::ui::Callout*>(object)) {
            callout = c;
        }
        if (auto* sprite = dynamic_cast<runtime::Sprite*>(object)) {
            for (runtime::DisplayObject* child : sprite->children()) {
                find(child);
            }
        }
    };
    find(root);
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->origin(), button);
    // Depth first, stopping at the first label found.
    std::function<runtime::ui::Label*(runtime::DisplayObject*)> label = [&](runtime::DisplayObject* object) {
        if (auto* l = dynamic_cast<runtime::ui::Label*>(object)) {
            return l;
        }
        if (auto* sprite = dynamic_cast<runtime::Sprite*>(object)) {
            for (runtime::DisplayObject* child : sprite->children()) {
                if (runtime::ui::Label* found = label(child)) {
                    return found;
                }
            }
        }
        // The cast gives this return the same type as the others; a bare nullptr would make the
        // lambda's deduced return types disagree.
        return static_cast<runtime::ui::Label*>(nullptr);
    };
    runtime::ui::Label* caption = label(callout);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "ДСП oak");
    EXPECT_TRUE(caption->styleNameList().contains("TIP_LABEL"));
    // The controller is a local and is destroyed before the fixture's root, so its button leaves
    // the root first.
    root->removeChild(button);
}

TEST_F(HeaderCalloutTest, APickerKeepsItsSmallSquareWhateverThePictureSize) {
    HeaderController controller;
    send({HeaderController::UPDATE_TO_MATERIALS, "", {}});
    runtime::ui::Button* button = controller.firstPicker().visual();
    add(button);
    // One picture larger than the square and not square itself, one smaller, and one that fits
    // exactly.
    for (const QSize picture : {QSize(1024, 512), QSize(8, 8), QSize(30, 30)}) {
        QImage image(picture, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        HeaderController::pickerSignal.dispatch(HeaderController::CHANGE_DSP_MATERIAL, "", image);
        // Width and height are read after a layout pass, so they reflect the new picture.
        toolkit.validate();
        EXPECT_EQ(button->width(), 30) << picture.width();
        EXPECT_EQ(button->height(), 30) << picture.width();
    }
    root->removeChild(button);
}

// The material pictures of a new start come before the materials step adds the pickers to the
// header; the theme's default button look must not cover them when the pickers first show.
TEST_F(HeaderCalloutTest, APictureThatCameBeforeThePickerShowedIsItsFace) {
    // A blue default skin of 44 by 44 differs from the picture in both colour and size, so either
    // check below fails if the theme wins.
    theme->setDefaultStyle<runtime::ui::Button>(
        [](runtime::ui::Button& b) { b.setDefaultSkin(runtime::ui::Skin::flat(Qt::blue, 44, 44)); });
    HeaderController controller;
    QImage oak(64, 64, QImage::Format_ARGB32_Premultiplied);
    oak.fill(Qt::red);
    HeaderController::pickerSignal.dispatch(HeaderController::CHANGE_DSP_MATERIAL, "", oak);
    send({HeaderController::UPDATE_TO_MATERIALS, "", {}});
    runtime::ui::Button* button = add(controller.firstPicker().visual());

    // Finds the first visible image, testing an object before its children. The return type is
    // written out because the branches return different pointer types.
    std::function<const runtime::Image*(runtime::DisplayObject*)> face =
        [&](runtime::DisplayObject* object) -> const runtime::Image* {
        if (auto* image = dynamic_cast<runtime::Image*>(object); image && image->visible()) {
            return image;
        }
        auto* sprite = dynamic_cast<runtime::Sprite*>(object);
        // An object that is no sprite gets an empty list, so the loop ends at once and the search
        // returns null.
        for (runtime::DisplayObject* child :
             sprite ? sprite->children() : std::vector<runtime::DisplayObject*>{}) {
            if (const runtime::Image* found = face(child)) {
                return found;
            }
        }
        return nullptr;
    };
    const runtime::Image* shown = face(button);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->texture(), nullptr);
    // The point lies outside a 30 by 30 image, so this also needs the texture to keep the picture
    // at its own size while the button stays 30 wide.
    EXPECT_EQ(shown->texture()->image().pixelColor(32, 32), QColor(Qt::red));
    EXPECT_EQ(button->width(), 30);
    root->removeChild(button);
}
