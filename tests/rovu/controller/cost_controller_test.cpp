// The price model driven through its buses as the running program drives it: quantities and prices on
// countSignal, door panels on counsMaterialSignal, names on pickerSignal, requests on callbackSignal.
#include "rovu/controller/CostController.h"
#include "rovu/controller/HeaderController.h"
#include "rovu/data/DoorMaterialElement.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/CostSignals.h"
#include "rovu/signals/PrinrtSignals.h"
#include "runtime/assets/AssetManager.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

// Readable failures: gtest would print a QString as a list of UTF-16 units.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using Panels = std::vector<std::shared_ptr<DoorMaterialElement>>;
// Stands for a price or a size that was never given. NaN compares unequal even to itself, so a
// test has to look at its effect on a sum or a text, never at the value.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

// The assets folder is taken to lie two levels above the folder named by ROVU_FIXTURES, so the
// tests depend on that variable being set by whoever starts them.
QString assetsPath(const QString& name) {
    // Cleaned as text: the fixtures folder need not exist for the path to lead to the assets.
    return QDir::cleanPath(qEnvironmentVariable("ROVU_FIXTURES") + "/../../assets/" + name);
}

// A missing file is recorded as a non-fatal failure because gtest's ASSERT macros cannot be used
// in a function that returns a value. The caller goes on with a null string, so a golden text
// comparison fails as well, and the failure above it names the path.
QString readUtf8(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The default value serves commands that carry no figure, such as CLEAR_DOORS_COST. Tests read the
// model right after this call, so they rely on the dispatch running its listeners before it
// returns.
void count(const QString& command, double value = 0) {
    CostSignals::countSignal.dispatch(command, value, 0);
}

// Doors are numbered from 0 here, while the texts show them from 1. The list carries shared
// records, so a test that keeps a pointer can change a price the model will read later.
void sendDoor(std::uint32_t door, const Panels& panels) {
    CostSignals::counsMaterialSignal.dispatch(CostSignals::DOOR_VECTOR_GET, panels, door);
}

// A panel measured in millimetres; the record keeps drawing points at the current scale.
std::shared_ptr<DoorMaterialElement> panel(const QString& name, double price, double widthMm,
                                           double heightMm) {
    // The size is fixed in points when the record is made: at a scale of 0.25, 750 mm becomes
    // 187.5. Data::KOEF must therefore be set before this call, and changing it afterwards changes
    // the millimetres the same record stands for.
    auto record = std::make_shared<DoorMaterialElement>();
    record->nazva = name;
    record->price = price;
    record->shirina = widthMm * Data::KOEF;
    record->visota = heightMm * Data::KOEF;
    return record;
}

// Everything callbackSignal carries, in the order it is carried.
struct Callback {
    // The order of the fields matters, because the listeners fill this aggregate by position.
    QString command, reply, text;
    double number;
};

// Builds a fresh price model for each test on top of settings that are shared by the whole
// process. SetUp gives those settings known values first, then creates the model, then adds the
// recording listener. TearDown restores part of them; widths, side extensions and built-in flags
// keep what a test left there until the next SetUp.
class CostControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto assets = std::make_shared<runtime::AssetManager>();
        const QJsonDocument table = QJsonDocument::fromJson(readUtf8(assetsPath("errordata.json")).toUtf8());
        // A fatal failure here keeps the test body from running, but TearDown still runs, with no
        // model made. Resetting an empty pointer does nothing, so that path holds.
        ASSERT_TRUE(table.isObject());
        assets->addObject("errordata", table.object());
        Rovu::assets = assets;

        Data::language = "en";
        Data::MONEY = "€";
        Data::setMobileMode(true);
        Data::KOEF = 0.25;
        // The width enters the sums through the add-on per millimetre: 0.1 × 1500 gives the 150 in
        // the door figures below.
        Data::REAL_WIDHT = 1500;
        Data::REAL_COCOL = 50;
        Data::REAL_LEFT = 300;
        Data::REAL_RIGHT = 300;
        Data::USING_COCOL = true;
        Data::USE_IN_BACK = Data::BUILD_IN_LEFT = Data::BUILD_IN_RIGHT = false;
        Data::BUILD_IN_DOWN = Data::BUILD_IN_UP = false;
        Data::BUILD_LEFT_PRYSTROYKA = Data::BUILD_RIGHT_PRISTROYKA = false;
        Data::LEFT_PRYSTROYKA_ROUND = Data::RIGHT_PRISTROYKA_ROUND = false;

        // The model comes before the recording listener, so it handles a request first, and its
        // nested answer is recorded ahead of the request.
        // PriceRequestsAreAnsweredBeforeTheirDispatchReturns and the door order test depend on
        // this.
        model = std::make_unique<CostController>();
        callbacks += CostSignals::callbackSignal.add(
            [this](const QString& c, const QString& r, const QString& t, double n) {
                calls.push_back({c, r, t, n});
            });
    }

    void TearDown() override {
        // The listener holds a pointer to this fixture and writes to calls, so it is dropped
        // first, before the model goes and before the members are destroyed.
        callbacks.clear();
        model.reset();
        Rovu::assets.reset();
        Data::language = "en";
        Data::MONEY.clear();
        Data::setMobileMode(false);
        Data::KOEF = 1;
    }

    // The detailed text as the final view gets it.
    QString detailText() {
        // Earlier records are discarded, so an old answer cannot be taken for the new one. A test
        // that still needs its recorded calls must read them before asking for the text.
        calls.clear();
        CostSignals::callbackSignal.dispatch(CostSignals::GET_FINAL_STRING, CostSignals::UPDATE_IN_FINAL, "",
                                             0);
        // The answer is found by its command and not by its position: tests that replace the model
        // subscribe the new one after this listener, which can turn the order of answer and
        // request around.
        for (const Callback& call : calls) {
            if (call.command == CostSignals::UPDATE_IN_FINAL) {
                return call.text;
            }
        }
        ADD_FAILURE() << "no answer to the cost text request";
        return {};
    }

    // The one line of the detailed text that starts with the text of key, after the given indent.
    QString detailLine(const QString& key, const QString& indent = QString()) {
        // The result is a null string when no line matches, which then fails the caller's
        // comparison. The key's text has to be a prefix of one line only; a second match is
        // reported and the later line wins.
        const QString start = indent + Data::getString(key);
        QString found;
        for (const QString& line : detailText().split('\n')) {
            if (line.startsWith(start)) {
                EXPECT_TRUE(found.isNull()) << "more than one line starts with " << start.toStdString();
                found = line;
            }
        }
        return found;
    }

    std::unique_ptr<CostController> model;
    runtime::ConnectionList callbacks;
    std::vector<Callback> calls;
};

// A small design whose figures are easy to follow: chipboard 2.5 m² at 100, fibreboard back 3 m² and
// drawer bottoms 0.2 m² at 50, rail 1.5 m at 20: carcass 410, rails 30, with the fixed add-on 465.
void smallDesign() {
    count(CostSignals::SET_DSP_PRICE, 100);
    count(CostSignals::SET_DVP_PRICE, 50);
    count(CostSignals::SET_RAIL_PRICE, 20);
    count(CostSignals::SET_PROFILE_PRICE, 10);
    // The door add-ons come in three kinds: 30 for each door, 0.1 for each millimetre of width,
    // and 40 once per design. They are charged only when there are doors, unlike the 25 of
    // SET_CONST_PRICE, which is always in the total.
    count(CostSignals::SET_DOOR_MULTY, 30);
    count(CostSignals::SET_ROVU_MULTY, 0.1);
    count(CostSignals::SET_CONSTA_ADD, 40);
    count(CostSignals::SET_CONST_PRICE, 25);
    count(CostSignals::SET_PERCENT_PRICE, 0);
    // The units differ between commands: this area and SET_DVP_ALL_SQUARE are in square
    // millimetres, UDATE_DVP_SQUARE is in square metres, and the rail length is in millimetres. So
    // 2'500'000 and 3 mean 2.5 m² and 3 m². HeaderSeamCarriesTheTotalAndTheShortBreakdown counts
    // the thirteen commands of this function, so adding one changes its expected number.
    count(CostSignals::UDATE_DSP_SQUARE, 2'500'000);
    count(CostSignals::UDATE_DVP_SQUARE, 3);
    count(CostSignals::SET_DVP_ALL_SQUARE, 200'000);
    count(CostSignals::UDATE_RAIL_SUM, 1500);
}

// Two doors as the door editor reports them: a clear, one list per door, then the profile length.
// Door add-ons with 8 m of profile: 80 + 2 × 30 + 0.1 × 1500 + 40 = 330; infills 1.5 m² at 200 and
// 0.75 m² at 100: 375.
void twoDoors(Panels first = {}, Panels second = {}) {
    // An empty list means the default door, so this helper cannot describe a door without panels;
    // tests that need one call sendDoor themselves.
    if (first.empty()) {
        first = {panel("Oak", 200, 750, 2000)};
    }
    if (second.empty()) {
        second = {panel("Mirror", 100, 750, 1000)};
    }
    // The clear has to come first, since it also drops the profile length, and the length comes
    // last so that the final recompute sees both doors. Added to the small design this gives 465 +
    // 330 + 375 = 1170.
    count(CostSignals::CLEAR_DOORS_COST);
    sendDoor(0, first);
    sendDoor(1, second);
    count(CostSignals::UDATE_PROFILE_SUM, 8000);
}

TEST_F(CostControllerTest, TotalsFollowQuantitiesPricesAndDoors) {
    struct Case {
        const char* what;
        // The steps are kept as a function and run later in the loop, because each case needs a
        // new model and the scale set back before its first command.
        std::function<void()> steps;
        QString total;
    };
    const std::vector<Case> cases = {
        {"no doors: no profile, no profile-set add-ons",
         [] {
             smallDesign();
             count(CostSignals::UDATE_PROFILE_SUM, 8000);
         },
         "465.00"},
        {"two doors",
         [] {
             smallDesign();
             twoDoors();
         },
         "1170.00"},
        {"a tenth added on carcass, rails and door add-ons, not on the infills",
         [] {
             smallDesign();
             // The tenth is taken on 410 + 30 + 330 = 770, which adds 77 to 1170. The fixed 25 and
             // the infills of 375 stay outside it.
             count(CostSignals::SET_PERCENT_PRICE, 0.1);
             twoDoors();
         },
         "1247.00"},
        {"a negative percentage adds nothing",
         [] {
             smallDesign();
             count(CostSignals::SET_PERCENT_PRICE, -0.5);
             twoDoors();
         },
         "1170.00"},
        {"panels priced 0 or never priced are skipped",
         [] {
             smallDesign();
             twoDoors({panel("Oak", 0, 750, 2000)}, {panel("Glass", kUnset, 750, 1000)});
         },
         "795.00"},
        {"an edited panel price waits for the next recompute",
         [] {
             smallDesign();
             const auto edited = panel("Mirror", 100, 750, 1000);
             twoDoors({}, {edited});
             edited->price = 300;
         },
         "1170.00"},
        {"an edited panel price counts at the next recompute",
         [] {
             smallDesign();
             const auto edited = panel("Mirror", 100, 750, 1000);
             twoDoors({}, {edited});
             // The model holds the same record, yet the total only moves when a command makes it
             // recompute. The 0.75 m² panel then costs 225 instead of 75, which lifts 1170 to
             // 1320.
             edited->price = 300;
             count(CostSignals::UDATE_PROFILE_SUM, 8000);
         },
         "1320.00"},
        {"clearing the doors drops them and their profile",
         [] {
             smallDesign();
             twoDoors();
             count(CostSignals::CLEAR_DOORS_COST);
         },
         "465.00"},
        {"lists sent again after a clear carry no old profile length",
         [] {
             smallDesign();
             twoDoors();
             count(CostSignals::CLEAR_DOORS_COST);
             sendDoor(0, {panel("Oak", 200, 750, 2000)});
             sendDoor(1, {panel("Mirror", 100, 750, 1000)});
             // This command only triggers a recompute, as its length enters no sum. The total is
             // 1170 less the 80 for 8 m of profile; the add-ons per door, for the width and per
             // design are still charged.
             count(CostSignals::UDATE_DVP_SUM, 12'000);
         },
         "1090.00"},
        {"a door whose list never came is a door without panels",
         [] {
             smallDesign();
             count(CostSignals::CLEAR_DOORS_COST);
             // Index 2 makes three doors, two of them empty. The add-ons become 80 + 3 × 30 + 150
             // + 40 = 360, and with the one infill of 300 the total is 465 + 360 + 300 = 1125.
             sendDoor(2, {panel("Oak", 200, 750, 2000)});
             count(CostSignals::UDATE_PROFILE_SUM, 8000);
         },
         "1125.00"},
        {"without a drawing scale the panels measure nothing",
         [] {
             smallDesign();
             twoDoors();
             // The scale changes after the records were made, so their points can no longer be
             // turned into millimetres. The infills drop out and the door add-ons of 330 remain.
             Data::KOEF = 0;
             count(CostSignals::UDATE_PROFILE_SUM, 8000);
         },
         "795.00"},
        {"a panel of unknown size measures nothing",
         [] {
             smallDesign();
             auto unknown = panel("Oak", 200, 750, 2000);
             unknown->shirina = kUnset;
             twoDoors({unknown});
         },
         "870.00"},
        {"a price that is not a number costs nothing",
         [] {
             smallDesign();
             count(CostSignals::SET_DSP_PRICE, kUnset);
         },
         "215.00"},
        {"an infinite quantity counts none",
         [] {
             smallDesign();
             count(CostSignals::UDATE_RAIL_SUM, std::numeric_limits<double>::infinity());
         },
         "435.00"},
        {"the box price and the member length enter no sum",
         [] {
             smallDesign();
             count(CostSignals::SET_BOX_PRICE, 999);
             count(CostSignals::UDATE_DSP_SUM, 15'000);
             count("a command nobody sends", 7);
         },
         "465.00"},
    };
    for (const Case& c : cases) {
        model = std::make_unique<CostController>();
        // One case sets the scale to 0, and panels built in the next case would otherwise have no
        // size.
        Data::KOEF = 0.25;
        c.steps();
        EXPECT_EQ(model->totalText(), c.total) << c.what;
        const QString detail = detailText();
        EXPECT_TRUE(detail.contains("\n" + Data::getString("totalCost") + c.total + "€\n")) << c.what;
        for (const QString& shown : {detail, model->breakdownLines().join('\n')}) {
            // The search covers the whole text, so a panel name containing these letters would
            // fail a case whose figures are right.
            EXPECT_FALSE(shown.contains("nan", Qt::CaseInsensitive)) << c.what;
            EXPECT_FALSE(shown.contains("inf", Qt::CaseInsensitive)) << c.what;
        }
    }
}

TEST_F(CostControllerTest, WidthAddOnLineShowsWhatTheTotalCharged) {
    smallDesign();
    // Without doors the profile set's width and fixed add-ons are not charged, so none is shown.
    EXPECT_EQ(detailLine("add3"), Data::getString("add3") + "0.00€");
    EXPECT_EQ(detailLine("add1"), Data::getString("add1") + "0" + Data::getString("add2") + "0.00€");
    twoDoors();
    // 0.1 per millimetre of the 1500 mm width, plus 40.
    EXPECT_EQ(detailLine("add3"), Data::getString("add3") + "190.00€");
}

TEST_F(CostControllerTest, BuiltInSidesAreListedInFixedOrderWithoutSeparators) {
    struct Case {
        bool left, right, back, down, up;
        QString list;
    };
    const std::vector<Case> cases = {
        {false, false, false, false, false, " No "},
        {true, true, true, true, true, " left right back bottom top"},
        {false, false, true, false, true, " back top"},
    };
    for (const Case& c : cases) {
        Data::BUILD_IN_LEFT = c.left;
        Data::BUILD_IN_RIGHT = c.right;
        Data::USE_IN_BACK = c.back;
        Data::BUILD_IN_DOWN = c.down;
        Data::BUILD_IN_UP = c.up;
        // Setting the flags announces nothing, and the detailed text is the one from the last
        // recompute, so a command is sent to bring them in. Its value of 0 has no effect on the
        // check.
        count(CostSignals::UDATE_DVP_SUM, 0);
        EXPECT_EQ(detailLine("buildin", " "), " Built-in :" + c.list);
    }
}

// The fixture design: plinth, both side extensions, two built-in sides, every price and add-on, two
// doors with charged panels, a never-priced panel and one priced 0.
void fixtureDesign(const QString& dsp, const QString& dvp, const QString& mirror, const QString& oak,
                   const QString& glass) {
    // These settings and flags go in before the commands, because every command recomputes from
    // what Data holds at that moment.
    Data::REAL_WIDHT = 1800;
    Data::REAL_COCOL = 60;
    Data::BUILD_RIGHT_PRISTROYKA = true;
    Data::REAL_RIGHT = 300;
    Data::RIGHT_PRISTROYKA_ROUND = true;
    Data::BUILD_LEFT_PRYSTROYKA = true;
    Data::REAL_LEFT = 400;
    Data::BUILD_IN_LEFT = true;
    Data::BUILD_IN_UP = true;

    // A design file sends its prices before its quantities.
    count(CostSignals::SET_DSP_PRICE, 1200.5);
    count(CostSignals::SET_DVP_PRICE, 300);
    count(CostSignals::SET_RAIL_PRICE, 150);
    count(CostSignals::SET_PROFILE_PRICE, 420);
    count(CostSignals::SET_DOOR_MULTY, 500);
    count(CostSignals::SET_ROVU_MULTY, 0.2);
    count(CostSignals::SET_CONSTA_ADD, 1000);
    count(CostSignals::SET_CONST_PRICE, 800);
    count(CostSignals::SET_PERCENT_PRICE, 0.05);
    count(CostSignals::SET_BOX_PRICE, 77);
    HeaderController::pickerSignal.dispatch(HeaderController::UPDATE_DSP_FINAL, dsp, QImage());
    HeaderController::pickerSignal.dispatch(HeaderController::UPDATE_DVP_FINAL, dvp, QImage());

    // The chipboard is charged on 6.54321 m² plus the 1.2 and 0.9 m² of the two sides sent below,
    // 8.64321 m² at 1200.5, about 10376.17. The 21'000 of UDATE_DSP_SUM enters no sum.
    count(CostSignals::UDATE_DSP_SQUARE, 6'543'210);
    count(CostSignals::UDATE_DSP_SUM, 21'000);
    count(CostSignals::SET_DVP_ALL_SQUARE, 250'000);
    count(CostSignals::UDATE_RAIL_SUM, 1750);
    count(CostSignals::UDATE_DVP_SQUARE, 1800.0 * 2200.0 / 1'000'000);
    count(CostSignals::UDATE_LEFT_SQUARE, 1'200'000);
    count(CostSignals::UDATE_RIGHT_SQUARE, 900'000);
    count(CostSignals::UPDATE_LEFT_PRISRTROYKA_PPLKI, 2);
    count(CostSignals::UPDATE_RIGHT_PRISRTROYKA_PPLKI, 3);

    count(CostSignals::CLEAR_DOORS_COST);
    sendDoor(0, {panel(mirror, 2500, 900, 1100), panel(oak, 1800, 900, 1000)});
    // Both glass panels stay uncharged, one for its missing price and one for its price of 0. The
    // infills are 2475 + 1620 for the first door and 3402 for the second, 7497 together.
    sendDoor(1, {panel(glass, kUnset, 900, 600), panel(glass, 0, 900, 400), panel(oak, 1800, 900, 2100)});
    count(CostSignals::UDATE_PROFILE_SUM, 13'300);
}

TEST_F(CostControllerTest, BothTextsMatchTheGoldenTextsInEnglishAndRussian) {
    struct Case {
        const char* language;
        const char* money;
        const char* dsp;
        const char* dvp;
        const char* mirror;
        const char* oak;
        const char* glass;
    };
    const Case cases[] = {
        {"en", "€", "Egger W980 white", "HDF white", "Mirror silver", "Oak", "Glass"},
        {"ru", "руб.", "Эггер W980 белый", "ДВП белый", "Зеркало серебро", "Дуб", "Стекло"},
    };
    for (const Case& c : cases) {
        model = std::make_unique<CostController>();
        Data::language = c.language;
        Data::MONEY = c.money;
        fixtureDesign(c.dsp, c.dvp, c.mirror, c.oak, c.glass);

        const QString folder = qEnvironmentVariable("ROVU_FIXTURES") + "/cost/";
        const QString language = c.language;
        // Carcass 11639.17, rails 262.50 and door add-ons 7946 make 19847.67. With five per cent
        // added that is 20840.06, and the fixed 800 and the infills of 7497 bring it to 29137.06.
        // The language and the currency change no figure.
        EXPECT_EQ(model->totalText(), "29137.06") << c.language;
        EXPECT_EQ(detailText(), readUtf8(folder + "detail_" + language + ".txt")) << c.language;
        EXPECT_EQ(model->breakdownLines().join('\n') + '\n',
                  readUtf8(folder + "breakdown_" + language + ".txt"))
            << c.language;
        // Rails, drawer bottoms, doors and every add-on: the lines of the header's callout add up
        // to the total on its button.
        long long cents = 0;
        // Headings and blank lines do not end in the currency and are passed over. From a charged
        // line the last word is taken and the currency cut off, so "250.00€" becomes 25000 cents.
        // Whole cents keep binary fractions from building up in the sum.
        for (const QString& line : model->breakdownLines()) {
            if (line.endsWith(c.money)) {
                const QString amount = line.section(' ', -1).chopped(QString(c.money).size());
                cents += std::llround(amount.toDouble() * 100);
            }
        }
        EXPECT_EQ(cents, 2913706) << c.language;
    }
}

TEST_F(CostControllerTest, PriceRequestsAreAnsweredBeforeTheirDispatchReturns) {
    smallDesign();
    struct Case {
        QString request, reply;
        double price;
    };
    const std::vector<Case> cases = {
        {CostSignals::GET_DSP_PRICE, CostSignals::SET_DSP_IN_FINAL, 100},
        {CostSignals::GET_RAIL_PRICE, CostSignals::SET_RAIL_IN_FINAL, 20},
        {CostSignals::GET_DVP_PRICE, CostSignals::SET_DVP_IN_FINAL, 50},
        {CostSignals::GET_PROFILE_PRICE, CostSignals::SET_PROFILE_IN_FINAL, 10},
    };
    for (const Case& c : cases) {
        calls.clear();
        CostSignals::callbackSignal.dispatch(c.request, c.reply, "", 0);
        // Exactly the answer and the request are expected. The check is fatal because the lines
        // below index both entries.
        ASSERT_EQ(calls.size(), 2u) << c.request.toStdString();
        // The answer runs inside the request, so this listener sees it before the request itself.
        EXPECT_EQ(calls[0].command, c.reply);
        EXPECT_EQ(calls[0].reply, "");
        EXPECT_EQ(calls[0].text, "");
        EXPECT_EQ(calls[0].number, c.price);
        EXPECT_EQ(calls[1].command, c.request);
    }

    // A reply named like a request would come back as a request; it is not answered.
    calls.clear();
    // If this were answered, the answer would itself be a request and the exchange would never
    // end. The single recorded call is the request.
    CostSignals::callbackSignal.dispatch(CostSignals::GET_DSP_PRICE, CostSignals::GET_DSP_PRICE, "", 0);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CostControllerTest, CostTextIsTheLastRecomputedOneAndGoesToThePdfOutsideMobileMode) {
    std::vector<QString> printed;
    // The connection is declared after the list it fills, so it is dropped first when the test
    // ends.
    runtime::ScopedConnection print = PrinrtSignals::printSignal.add(
        [&](const QString& command, runtime::DisplayObject* object, const QString& text) {
            EXPECT_EQ(object, nullptr);
            if (command == PrinrtSignals::SET_FINAL_STRING) {
                printed.push_back(text);
            }
        });

    HeaderController::pickerSignal.dispatch(HeaderController::UPDATE_DSP_FINAL, "Birch", QImage());
    smallDesign();
    const QString before = detailText();
    EXPECT_TRUE(before.contains("Carcass Birch: 2.50 m²")) << before.toStdString();
    EXPECT_TRUE(printed.empty()) << "mobile mode sends nothing to the PDF";

    // A new name is in the text at once, with no price or quantity after it: the PDF and the order
    // name the material chosen last.
    HeaderController::pickerSignal.dispatch(HeaderController::UPDATE_DSP_FINAL, "Walnut", QImage());
    HeaderController::pickerSignal.dispatch(HeaderController::UPDATE_DVP_FINAL, "White", QImage());
    // Only the text request made after this switch may reach the print signal, which is why
    // exactly one printed text is expected below, equal to the answer.
    Data::setMobileMode(false);
    const QString after = detailText();
    EXPECT_TRUE(after.contains("Carcass Walnut: 2.50 m²")) << after.toStdString();
    EXPECT_TRUE(after.contains("Back panel (fibreboard) White: ")) << after.toStdString();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], after);

    count(CostSignals::UDATE_DVP_SUM, 0);
    EXPECT_TRUE(detailText().contains("Carcass Walnut: 2.50 m²"));
}

TEST_F(CostControllerTest, DoorsForTheResultStepComeInDoorOrderThenSetDoors) {
    std::vector<std::pair<std::uint32_t, Panels>> handed;
    runtime::ScopedConnection doors = CostSignals::counsMaterialSignal.add(
        [&](const QString& command, const Panels& panels, std::uint32_t door) {
            if (command == CostSignals::DOOR_VECTOR_FOR_FINAL) {
                handed.emplace_back(door, panels);
                // Doors arrive on a different signal from SET_DOORS. Writing them into the same
                // record as the callbacks lets one list show the order across both signals.
                calls.push_back({command, "", "", static_cast<double>(door)});
            }
        });
    const auto refresh = [&] {
        calls.clear();
        handed.clear();
        CostSignals::callbackSignal.dispatch(CostSignals::GET_ALL_DROOS_FINAL, "", "", 0);
    };

    smallDesign();
    refresh();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].command, CostSignals::SET_DOORS);
    EXPECT_EQ(calls[1].command, CostSignals::GET_ALL_DROOS_FINAL);

    const Panels first = {panel("Oak", 200, 750, 2000), panel("Glass", kUnset, 750, 100)};
    const Panels third = {panel("Mirror", 100, 750, 1000)};
    count(CostSignals::CLEAR_DOORS_COST);
    sendDoor(0, first);
    // Door 1 is left out on purpose, to show that the gap is still handed over in its place.
    sendDoor(2, third);
    count(CostSignals::UDATE_PROFILE_SUM, 8000);
    refresh();
    std::vector<QString> order;
    for (const Callback& call : calls) {
        order.push_back(call.command + (call.command == CostSignals::DOOR_VECTOR_FOR_FINAL
                                            ? " " + QString::number(call.number)
                                            : QString()));
    }
    const std::vector<QString> expected = {"get door for final 0", "get door for final 1",
                                           "get door for final 2", "set doors", "refrash final doors"};
    EXPECT_EQ(order, expected);
    // The very records the door editor sent, so the result step edits what the model reads; the door
    // that sent nothing comes as an empty list.
    ASSERT_EQ(handed.size(), 3u);
    // The lists hold shared pointers, so this compares addresses: copies with equal contents would
    // fail, and the NaN price in the first list does not disturb the comparison.
    EXPECT_EQ(handed[0].second, first);
    EXPECT_TRUE(handed[1].second.empty());
    EXPECT_EQ(handed[2].second, third);
}

TEST_F(CostControllerTest, HeaderSeamCarriesTheTotalAndTheShortBreakdown) {
    EXPECT_EQ(model->totalText(), "");
    EXPECT_TRUE(model->breakdownLines().isEmpty());

    std::vector<std::pair<QString, QStringList>> shown;
    runtime::ScopedConnection seam = model->totalChanged.add(
        [&](const QString& total, const QStringList& lines) { shown.emplace_back(total, lines); });

    smallDesign();
    ASSERT_EQ(shown.size(), 13u) << "one announcement per command";
    EXPECT_EQ(shown.back().first, "465.00");
    const QStringList noDoors = {
        "Carcass ",      "  Chipboard 2.50 m² : 250.00€", "  Back panel (fibreboard)  3.00 m² : 150.00€",
        "Doors",         "  Profile 0.00 m: 0.00€",       "",
        "Other : 65.00€"};
    EXPECT_EQ(shown.back().second, noDoors);

    const auto mirror = panel("Mirror", 100, 750, 1000);
    twoDoors({}, {mirror});
    // No command follows this edit, so the total still rests on the old price until openBreakdown
    // recomputes.
    mirror->price = 300;
    shown.clear();
    // Pressing the total recomputes first, so the callout shows the edited price.
    const QStringList callout = model->openBreakdown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "1320.00");
    EXPECT_EQ(shown[0].second, callout);
    // The first five lines, carcass and profile, are skipped. The last one gathers what has no
    // line of its own: rails 30, drawer bottoms 10, the fixed 25, and 60 + 150 + 40 of door
    // add-ons, 315 in all.
    EXPECT_EQ(callout.mid(5), (QStringList{"", "Door №1", "   ~Oak 1.50 m² : 300.00€", "", "Door №2",
                                           "   ~Mirror 0.75 m² : 225.00€", "", "Other : 315.00€"}));
    EXPECT_EQ(model->totalText(), "1320.00");
}

}  // namespace
