/*
 * Runs a LocalAdClient against a small display tree and a screen whose size and factor the tests
 * can change, then checks what it did from three sides: the answer of the call, the event names it
 * announced and the tree itself. A refused call answers with an error number and announces
 * nothing. An accepted call that cannot draw answers with no error and announces BANNER_SHOW_FAIL
 * instead. show() is accepted after initialise(), and the host may be deleted before the client or
 * outlive it.
 */
#include "runtime/services/LocalAdClient.h"

#include "runtime/display/Quad.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QStringList>

using runtime::LocalAdClient;

namespace {

class LocalAdClientTest : public ::testing::Test {
  protected:
    // The quad takes child index 0, so a host with a banner has two children and the banner is
    // child 1.
    LocalAdClientTest() {
        host->addNew<runtime::Quad>(10, 10);  // what the tree already shows
        events = client.events().add([this](const QString& name) { heard << name; });
    }
    // This body runs before the members are destroyed, so the client is destroyed after the tree
    // it drew on.
    ~LocalAdClientTest() override { delete host; }

    // The banner's rectangle in the host.
    QRectF bannerRect() const {
        runtime::DisplayObject* banner = client.banner();
        return banner ? banner->getBounds(host) : QRectF();
    }
    // Gives the text of the first TextField directly under the banner. With no banner the cast
    // gives null, the loop does not run and the result is an empty string.
    QString bannerLabel() const {
        auto* banner = dynamic_cast<runtime::Sprite*>(client.banner());
        for (int i = 0; banner && i < banner->numChildren(); ++i) {
            if (auto* text = dynamic_cast<runtime::TextField*>(banner->getChildAt(i))) {
                return text->text();
            }
        }
        return {};
    }

    // The order of these members matters: the client is built from *host, so host must come before
    // it. The client gets a function that reads screen at the time of the call, so a test changes
    // the screen by assigning to the member.
    runtime::Sprite* host = new runtime::Sprite;
    LocalAdClient::Screen screen{QSizeF(1024, 600), 1};
    LocalAdClient client{*host, [this] { return screen; }};
    QStringList heard;
    runtime::ScopedConnection events;
};

}  // namespace

TEST_F(LocalAdClientTest, ShowsALabelledBannerOfTheCodesSizeAtThePlacementOnTopOfTheTree) {
    ASSERT_FALSE(client.initialise());
    EXPECT_EQ(heard, QStringList{"INIT_OK"});
    struct Case {
        int size, horizontal, vertical;
        LocalAdClient::Screen screen;
        QRectF rect;
        QString label;
    };
    // Placement 10 is the near edge, 11 the middle and 12 the far edge on both axes. First row: x
    // = (1024 - 320) / 2 = 352 and y = 600 - 50 = 550. With a factor of 1.5, 320 x 50 units become
    // 480 x 75 points, so x = 1024 - 480 = 544. In the last row 1280 / 1.5 = 853.3 units, labelled
    // 853, while the rectangle still takes the full 1280 points.
    const std::vector<Case> cases = {
        {1, 11, 12, {{1024, 600}, 1}, {352, 550, 320, 50}, "Ad 320 \u00d7 50"},
        {3, 10, 10, {{1056, 600}, 1}, {0, 0, 728, 90}, "Ad 728 \u00d7 90"},
        // A smart banner spans the screen; its height follows the screen's height in units.
        {5, 11, 12, {{1024, 600}, 1}, {0, 550, 1024, 50}, "Ad 1024 \u00d7 50"},
        {5, 12, 11, {{800, 390}, 1}, {0, 179, 800, 32}, "Ad 800 \u00d7 32"},
        {5, 11, 12, {{1280, 800}, 1}, {0, 710, 1280, 90}, "Ad 1280 \u00d7 90"},
        // Units of 1/160 inch become points by the screen's factor.
        {1, 12, 12, {{1024, 600}, 1.5}, {544, 525, 480, 75}, "Ad 320 \u00d7 50"},
        // A screen of a fractional width in units: the smart banner still spans it, measured in
        // whole units.
        {5, 11, 12, {{1280, 800}, 1.5}, {0, 725, 1280, 75}, "Ad 853 \u00d7 50"},
    };
    for (const Case& c : cases) {
        screen = c.screen;
        // Drops INIT_OK and the event of the case before, so the comparison below sees this call's
        // event alone.
        heard.clear();
        // show() answers with an optional error, so an empty answer means the call was accepted.
        ASSERT_FALSE(client.show("unit", c.size, c.horizontal, c.vertical)) << c.size;
        EXPECT_EQ(heard, QStringList{"BANNER_SHOW_OK"});
        EXPECT_EQ(bannerRect(), c.rect) << c.size << " " << c.horizontal << " " << c.vertical;
        EXPECT_EQ(client.bannerArea(), std::optional<QRectF>(c.rect)) << "where it covers the screen";
        EXPECT_EQ(client.bannerSize(c.size), c.rect.size()) << "the room it asks to be left";
        EXPECT_EQ(bannerLabel(), c.label);
        // No case hides its banner, so a count of 2 shows that the earlier one was taken out.
        EXPECT_EQ(host->numChildren(), 2) << "a new banner replaces the shown one";
        EXPECT_EQ(host->getChildAt(1), client.banner()) << "drawn over the tree";
        EXPECT_FALSE(client.banner()->touchable()) << "the controls under it stay usable";
    }
    ASSERT_FALSE(client.hide());
    EXPECT_EQ(client.banner(), nullptr);
    EXPECT_EQ(client.bannerArea(), std::nullopt);
    EXPECT_EQ(host->numChildren(), 1);
    EXPECT_FALSE(client.hide()) << "hiding nothing is no error";
}

TEST_F(LocalAdClientTest, RefusesBadCallsAndReportsBannersItCannotShow) {
    // Turns an answer into its error number, with 0 for no error, so an accepted call fails the
    // checks below.
    const auto refusal = [](std::optional<runtime::AdError> e) { return e ? e->number : 0; };
    EXPECT_EQ(refusal(client.show("unit", 1, 11, 12)), 1) << "before initialise";
    client.initialise();
    heard.clear();
    EXPECT_EQ(refusal(client.show("", 1, 11, 12)), 2);
    EXPECT_EQ(refusal(client.show("unit", 0, 11, 12)), 3) << "size code 0 is no size";
    EXPECT_EQ(refusal(client.show("unit", 2, 11, 12)), 3);
    // 13 and 9 lie just outside the placement codes 10 to 12, one tried on each axis.
    EXPECT_EQ(refusal(client.show("unit", 1, 13, 12)), 4);
    EXPECT_EQ(refusal(client.show("unit", 1, 11, 9)), 4);
    EXPECT_TRUE(heard.isEmpty()) << "refusals are answers, not events";
    EXPECT_EQ(client.banner(), nullptr);

    // A leaderboard on a screen narrower than it; a code the client does not know.
    screen.size = QSizeF(700, 600);
    // Code 3 is 728 units wide, which at factor 1 does not fit into 700 points.
    EXPECT_TRUE(client.bannerSize(3).isEmpty()) << "no room for what cannot show";
    EXPECT_TRUE(client.bannerSize(2).isEmpty());
    // The arguments are valid, so there is no error to answer with; the failure comes as an event.
    ASSERT_FALSE(client.show("unit", 3, 11, 12));
    EXPECT_EQ(heard, QStringList{"BANNER_SHOW_FAIL"});
    EXPECT_EQ(client.banner(), nullptr);

    // The tree is gone: nothing to draw on, and the client outlives it safely.
    client.show("unit", 1, 11, 12);
    // The 320 wide banner does fit on the 700 wide screen, so one is on show when its host is
    // deleted.
    delete host;
    // Keeps the fixture's destructor from deleting the host a second time.
    host = nullptr;
    EXPECT_EQ(client.banner(), nullptr);
    heard.clear();
    ASSERT_FALSE(client.show("unit", 1, 11, 12));
    EXPECT_EQ(heard, QStringList{"BANNER_SHOW_FAIL"});
    EXPECT_FALSE(client.hide());
}

TEST(LocalAdClient, TakesItsBannerAwayWhenItGoes) {
    runtime::Sprite host;
    {
        // The inner block ends the client while the host is still there, the reverse of the
        // fixture's order.
        LocalAdClient client(host, [] { return LocalAdClient::Screen{QSizeF(1024, 600), 1}; });
        client.initialise();
        client.show("unit", 1, 11, 12);
        ASSERT_EQ(host.numChildren(), 1);
    }
    EXPECT_EQ(host.numChildren(), 0);
}
