/*
 * Checks how a catalogue row shows its thumbnail, band and marker, and when a touch or key selects
 * it. Most tests put a single row on the stage through addRenderer, which leads to a request at
 * FakeLoader; the test then answers that request by its number, so late, failed and reordered
 * answers can be played exactly. Layout changes are read after toolkit.validate(), and fades move
 * when the test advances the clock. Touches go straight to the row, except in the last test, where
 * a real List receives them through the dispatcher. The row height in Data and the natural sizes
 * remembered by row index are shared beyond a single renderer.
 */
#include "iface/theme/VuskItemRenderer.h"

#include "iface/theme/ThumbnailLoader.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/UiFixture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QtEndian>

#include <zlib.h>

namespace {

// Answers loads when the test says so, as a download queue would.
class FakeLoader : public ThumbnailLoader {
  public:
    void load(const QString& address, Delivery deliver) override {
        // Requests are numbered from 0 in the order they come; address and callback share that
        // number.
        addresses << address;
        deliveries.push_back(std::move(deliver));
    }
    // A request number that was never made throws from at() instead of passing unnoticed. Passing
    // std::nullopt plays a download that failed.
    void answer(int request, std::optional<QByteArray> bytes) { deliveries.at(request)(std::move(bytes)); }

    QStringList addresses;
    std::vector<Delivery> deliveries;
};

// PNG keeps colours exactly, so a single pixel is enough to tell which of several pictures a row
// is showing.
QByteArray png(QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A valid grey PNG of that size: tiny as a file, far too big to decode into memory.
QByteArray hugeBlankPng(quint32 width, quint32 height) {
    // The eight signature bytes that open a PNG. The chunks are appended after them.
    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    // Appends one chunk: length, type, body, checksum. The length counts the body alone, while the
    // checksum covers type and body. Both are turned to big-endian first, so their bytes can be
    // copied as they lie in memory.
    const auto chunk = [&file](const char* type, const QByteArray& body) {
        QByteArray typed = QByteArray(type, 4) + body;
        quint32 length = qToBigEndian(quint32(body.size()));
        quint32 crc =
            qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), typed.size())));
        file += QByteArray(reinterpret_cast<const char*>(&length), 4) + typed +
                QByteArray(reinterpret_cast<const char*>(&crc), 4);
    };
    // The header body has 13 bytes: width at 0, height at 4, bit depth at 8, then colour type,
    // compression, filter and interlace, which stay zero.
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8;  // 8-bit grey, no interlace
    chunk("IHDR", header);

    z_stream z{};
    // A window of 15 bits gives the zlib wrapping that PNG requires, and the run-length strategy
    // suits data that is one long run of zeros.
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE);
    const QByteArray row(int(width) + 1, '\0');  // filter byte and pixels, all zero
    QByteArray packed;
    char out[1 << 16];
    // The loop makes one pass more than there are rows. The last pass feeds no input and finishes
    // the stream. The same row buffer is fed each time, so for 20000 x 20000 the 400,020,000 raw
    // bytes are never held at once.
    for (quint32 y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        z.avail_in = last ? 0 : uInt(row.size());
        // A completely filled output buffer may mean that more is waiting, so deflate is called
        // again until it leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(out, int(sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return file;
}

// The picture and its thumbnail have different addresses, so a test that finds the th/ address at
// the loader knows which of the two the row asked for.
std::shared_ptr<ListItem> catalogueRow(const QString& name) {
    auto row = std::make_shared<ListItem>();
    row->title = name;
    row->url = "http://server/1/" + name + ".jpg";
    row->thumbURL = "http://server/1/th/" + name + ".jpg";
    row->price = "100";
    return row;
}

QVariant rowData(const QString& name) {
    return QVariant::fromValue(catalogueRow(name));
}

class VuskItemRendererTest : public UiFixture {
  protected:
    // A row's natural size is remembered by its index and outlives the renderer, so rows measured
    // from their picture use an index far from those of ordinary rows.
    static constexpr int kMeasuredIndex = 1000;

    // The band heights of 40 expected below come from this value. It is set before any renderer is
    // made.
    VuskItemRendererTest() { Data::ITEM_RENDER_HEI = 40; }

    // A width of 0 means no explicit size: the row then measures itself from its picture. Size or
    // index and data are set before the row joins the stage, and the thumbnail has been requested
    // by the time this returns. Tests take the row away with removeFromParent(true).
    VuskItemRenderer* addRenderer(double width, double height, const QString& name = "oak") {
        auto* renderer = new VuskItemRenderer(loader);
        if (width > 0) {
            renderer->setSize(width, height);
        } else {
            renderer->setIndex(kMeasuredIndex);  // no other test's row
        }
        renderer->setData(rowData(name));
        return add(renderer);
    }
    // A touch of one press, sent to the renderer as the dispatcher would.
    static void touch(VuskItemRenderer& renderer, int id, runtime::TouchPhase phase, QPointF at) {
        runtime::Touch t;
        t.id = id;
        t.phase = phase;
        // Start and previous position are both the point given, so the event does not tell where
        // the press really began; the row has to remember that from the Began it received.
        t.position = t.previousPosition = t.startPosition = at;
        // The target is set by hand and no hit test takes place, so an end outside the row still
        // reaches it.
        t.target = &renderer;
        runtime::TouchEvent event(t);
        renderer.onTouch().dispatch(event);
    }
    static QColor bandColour(VuskItemRenderer& r) { return r.band().color(); }
    // The thumbnail object may not exist yet, so a null pointer counts as not shown.
    static bool thumbnailShown(VuskItemRenderer& r) { return r.thumbnail() && r.thumbnail()->visible(); }

    // Each test gets a fresh fixture and with it a fresh loader, so request numbers start at 0
    // again.
    std::shared_ptr<FakeLoader> loader = std::make_shared<FakeLoader>();
};

}  // namespace

TEST_F(VuskItemRendererTest, TheThumbnailFillsTheRowWithAMarginStretchedOverABandOfRowHeight) {
    struct Case {
        double width, height;  // 0: no explicit size
        QRectF band, thumbnail;
    };
    // The thumbnail is the row less 2 points on each side, stretched without regard to its
    // proportions: 180 x 80 gives 176 x 76. In the unsized case the 64 x 32 picture gives 60 x 28,
    // while the band is still 40 high and so reaches below the 32 points of the row.
    const std::vector<Case> cases = {
        {180, 40, {0, 0, 180, 40}, {2, 2, 176, 36}},
        // Twice as high, as the room pictures: the band keeps the row height, the picture does not.
        {180, 80, {0, 0, 180, 40}, {2, 2, 176, 76}},
        // Without a size the row takes the picture's natural size.
        {0, 0, {0, 0, 64, 40}, {2, 2, 60, 28}},
    };
    for (const Case& c : cases) {
        VuskItemRenderer* r = addRenderer(c.width, c.height);
        ASSERT_EQ(loader->addresses.last(), "http://server/1/th/oak.jpg");
        EXPECT_FALSE(thumbnailShown(*r)) << "hidden until it arrives";
        if (c.width == 0) {
            EXPECT_EQ(QSizeF(r->width(), r->height()), QSizeF(100, 50)) << "before the picture is in";
        }
        // Requests pile up over the cases, so the current row's request is the last one.
        loader->answer(int(loader->deliveries.size()) - 1, png({64, 32}, Qt::darkGreen));
        toolkit.validate();
        ASSERT_TRUE(thumbnailShown(*r));
        EXPECT_EQ(r->thumbnail()->getBounds(r), c.thumbnail) << c.width << "x" << c.height;
        EXPECT_EQ(r->band().getBounds(r), c.band);
        EXPECT_EQ(r->getChildIndex(&r->band()), 0) << "behind everything";
        r->removeFromParent(true);
    }
    // The natural size is remembered for the row's index, for every renderer.
    VuskItemRenderer* again = addRenderer(0, 0);
    // This renderer's own request has not been answered. The size comes from the index it shares
    // with the earlier unsized row.
    EXPECT_EQ(QSizeF(again->width(), again->height()), QSizeF(64, 32));
}

TEST_F(VuskItemRendererTest, AThumbnailFadesInOverSixTenthsOfASecondEasingOut) {
    VuskItemRenderer* r = addRenderer(180, 40);
    loader->answer(0, png({64, 32}, Qt::darkGreen));
    EXPECT_DOUBLE_EQ(r->thumbnail()->alpha(), 0);
    advance(0.3, 3);
    // Halfway through the 0.6 seconds an even fade would stand at 0.5, so a value above 0.6 shows
    // that it starts fast.
    EXPECT_GT(r->thumbnail()->alpha(), 0.6) << "fast at first";
    EXPECT_LT(r->thumbnail()->alpha(), 1);
    advance(0.3, 3);
    EXPECT_DOUBLE_EQ(r->thumbnail()->alpha(), 1);
    // An empty juggler means the finished fade has removed itself.
    EXPECT_TRUE(juggler.isEmpty());
}

TEST_F(VuskItemRendererTest, WhatArrivesForARowNoLongerShownIsDropped) {
    VuskItemRenderer* r = addRenderer(180, 40, "oak");
    r->setData(rowData("ash"));
    toolkit.validate();
    ASSERT_EQ(loader->addresses, (QStringList{"http://server/1/th/oak.jpg", "http://server/1/th/ash.jpg"}));
    // Request 0 belongs to the oak row, which the renderer has already left for ash. Showing its
    // picture would put the wrong board beside the ash data.
    loader->answer(0, png({64, 32}, Qt::red));
    toolkit.validate();
    EXPECT_FALSE(thumbnailShown(*r)) << "the oak thumbnail came too late";

    loader->answer(1, png({64, 32}, Qt::blue));
    toolkit.validate();
    ASSERT_TRUE(thumbnailShown(*r));
    EXPECT_EQ(r->thumbnail()->texture()->image().pixelColor(0, 0), QColor(Qt::blue));

    // A new row while the thumbnail fades: the fade ends at once and the picture hides until the
    // new one is in.
    advance(0.2, 2);
    r->setData(rowData("elm"));
    toolkit.validate();
    EXPECT_TRUE(juggler.isEmpty());
    // The cut-off fade must not leave its half-transparent value behind, so alpha is back at 1
    // while visibility does the hiding.
    EXPECT_DOUBLE_EQ(r->thumbnail()->alpha(), 1);
    EXPECT_FALSE(thumbnailShown(*r));

    // A renderer deleted before its answer comes is not touched by it.
    r->removeFromParent(true);
    // The loader still holds the callback of the elm request after the renderer is gone, so the
    // callback itself has to notice that there is nothing left to update.
    loader->answer(2, png({64, 32}, Qt::green));
}

TEST_F(VuskItemRendererTest, AThumbnailThatCannotBeHadLeavesTheBandAlone) {
    struct Case {
        const char* what;
        std::optional<QByteArray> bytes;
    };
    // The three ways to fail: no bytes at all, bytes that do not decode, and a valid file whose
    // pixels would need some 400 MB. The list is built once and serves both passes of the loop
    // below.
    const std::vector<Case> cases = {
        {"no answer", std::nullopt},
        {"not a picture", QByteArray("<html>not found</html>")},
        {"a picture too big to decode", hugeBlankPng(20000, 20000)},
    };
    for (bool selected : {false, true}) {
        for (const Case& c : cases) {
            VuskItemRenderer* r = addRenderer(180, 40);
            // Selecting before the answer comes shows that a failed load leaves the band's colour
            // as the selection set it.
            r->setSelected(selected);
            loader->answer(int(loader->deliveries.size()) - 1, c.bytes);
            toolkit.validate();
            EXPECT_FALSE(thumbnailShown(*r)) << c.what;
            EXPECT_EQ(bandColour(*r),
                      selected ? VuskItemRenderer::kSelectedBandColor : VuskItemRenderer::kBandColor)
                << c.what;
            r->removeFromParent(true);
        }
    }
}

TEST_F(VuskItemRendererTest, OnlyATouchThatBeganAndEndedOnTheRowSelectsIt) {
    using P = runtime::TouchPhase;
    const QPointF in(90, 20);
    const QPointF out(90, 60);
    struct Step {
        int id;  // 0: the list starts to scroll; -1: the row is given other data
        P phase;
        QPointF at;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool selected;
    };
    const std::vector<Case> cases = {
        {"began and ended in", {{1, P::Began, in}, {1, P::Ended, in}}, true},
        {"moved out and back", {{1, P::Began, in}, {1, P::Moved, out}, {1, P::Ended, in}}, true},
        {"ended outside", {{1, P::Began, in}, {1, P::Ended, out}}, false},
        {"a second touch is ignored", {{1, P::Began, in}, {2, P::Began, in}, {2, P::Ended, in}}, false},
        {"the first touch still counts", {{1, P::Began, in}, {2, P::Began, in}, {1, P::Ended, in}}, true},
        {"a scroll start drops the touch", {{1, P::Began, in}, {0, P::Moved, in}, {1, P::Ended, in}}, false},
        {"new data drops the touch", {{1, P::Began, in}, {-1, P::Moved, in}, {1, P::Ended, in}}, false},
        {"an end without a beginning", {{1, P::Ended, in}}, false},
        {"a tap never deselects",
         {{1, P::Began, in}, {1, P::Ended, in}, {2, P::Began, in}, {2, P::Ended, in}},
         true},
    };
    // Declared outside the loop so that it outlives the rows that name it as their owner.
    runtime::ui::List list;
    for (const Case& c : cases) {
        VuskItemRenderer* r = addRenderer(180, 40);
        // Makes the row listen to this list's scroll start without being one of its rows.
        r->setOwner(&list);
        int announced = 0;
        runtime::ScopedConnection watch = r->changed().add([&](runtime::ui::ItemRenderer&) { ++announced; });
        for (const Step& s : c.steps) {
            // Steps with an id of 0 or below are not touches, and their phase and point are
            // ignored.
            if (s.id == 0) {
                list.scrollStarted().dispatch();
            } else if (s.id < 0) {
                r->setData(rowData("ash"));
            } else {
                touch(*r, s.id, s.phase, s.at);
            }
        }
        EXPECT_EQ(r->isSelected(), c.selected) << c.what;
        // The announcement is counted as well as the state: in the last case two full taps must
        // leave the row selected and yet announce a single change.
        EXPECT_EQ(announced, c.selected ? 1 : 0) << c.what;
        EXPECT_EQ(bandColour(*r),
                  c.selected ? VuskItemRenderer::kSelectedBandColor : VuskItemRenderer::kBandColor);
        r->removeFromParent(true);
    }
}

TEST_F(VuskItemRendererTest, TheKeyboardChoosesTheFocusedRowAsATapDoes) {
    VuskItemRenderer* r = addRenderer(180, 40);
    int announced = 0;
    runtime::ScopedConnection watch = r->changed().add([&](runtime::ui::ItemRenderer&) { ++announced; });
    // Tab moves the focus to the row, which the keys below need in order to reach it.
    toolkit.focus().keyPressed(Qt::Key_Tab, Qt::NoModifier);
    ASSERT_EQ(toolkit.focus().focus(), r);
    EXPECT_TRUE(toolkit.focus().keyPressed(Qt::Key_Space, Qt::NoModifier));
    EXPECT_TRUE(r->isSelected());
    // Return chooses as Space does, but the row is already selected, so the count stays at 1.
    toolkit.focus().keyPressed(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(announced, 1) << "choosing the chosen row again changes nothing";
    r->removeFromParent(true);
}

TEST_F(VuskItemRendererTest, OffTheStageTheRowKeepsItsBandAndGetsANewMarkerOnItsReturn) {
    auto marker = runtime::Texture::fromImage(QImage(8, 8, QImage::Format_ARGB32));
    auto* r = new VuskItemRenderer(loader);
    // The texture is given before the row goes on the stage, because that is when the marker is
    // made from it.
    r->preloader = marker;
    r->setSize(180, 40);
    add(r);
    ASSERT_NE(r->marker(), nullptr);
    // The 8 x 8 texture is enlarged to a square as high as the row.
    EXPECT_EQ(r->marker()->getBounds(r), QRectF(0, 0, 40, 40));
    EXPECT_DOUBLE_EQ(r->marker()->alpha(), VuskItemRenderer::kMarkerAlpha);
    EXPECT_EQ(r->getChildIndex(r->marker()), r->numChildren() - 1) << "on top";

    touch(*r, 1, runtime::TouchPhase::Began, {90, 20});
    root->removeChild(r);
    EXPECT_EQ(r->marker(), nullptr);
    // Band and marker are no longer children, though band() can still be used after the return.
    EXPECT_EQ(r->numChildren(), 1) << "only the thumbnail stays";
    root->addChild(r);
    toolkit.validate();
    // The same touch id ends inside the row, which would select it if the press had survived the
    // removal.
    touch(*r, 1, runtime::TouchPhase::Ended, {90, 20});
    EXPECT_FALSE(r->isSelected()) << "the touch was dropped with the stage";
    EXPECT_EQ(r->getChildIndex(&r->band()), 0);
    ASSERT_NE(r->marker(), nullptr);
    // Band, thumbnail and marker, at indexes 0, 1 and 2: nothing is added twice by the return.
    EXPECT_EQ(r->numChildren(), 3);
    EXPECT_EQ(r->getChildIndex(r->marker()), 2);
}

TEST_F(VuskItemRendererTest, InAListTheTappedRowIsSelectedAndThumbnailsWaitWhileItScrolls) {
    auto rows = std::make_shared<runtime::ui::ListCollection>();
    for (int i = 0; i < 30; ++i) {
        rows->add(rowData(QStringLiteral("board%1").arg(i)));
    }
    auto* list = new runtime::ui::List;
    // All rows share the fixture's loader, so their requests land in one list in the order they
    // were made.
    list->setItemRendererFactory([this] { return new VuskItemRenderer(loader); });
    list->setRowHeight(40);
    list->setSize(180, 200);
    list->setDataProvider(rows);
    add(list);
    // Five rows of 40 fill the height of 200, and the list makes one more.
    ASSERT_EQ(loader->addresses.size(), 6) << "rows in view load";
    for (int i = 0; i < 6; ++i) {
        loader->answer(i, png({64, 32}, Qt::darkGreen));
    }
    toolkit.validate();
    const auto renderer = [&](int row) { return static_cast<VuskItemRenderer*>(list->rendererFor(row)); };
    EXPECT_TRUE(thumbnailShown(*renderer(0)));

    // Halfway down row 2: 2 * 40 + 20 = 100.
    tap(QPointF(90, 2 * 40 + 20));
    EXPECT_EQ(list->selectedIndex(), 2);
    tap(QPointF(90, 4 * 40 + 20));
    EXPECT_EQ(list->selectedIndex(), 4);
    EXPECT_EQ(bandColour(*renderer(2)), VuskItemRenderer::kBandColor) << "the list deselects";
    EXPECT_EQ(bandColour(*renderer(4)), VuskItemRenderer::kSelectedBandColor);

    // A drag scrolls without selecting; rows that come into view load, and what arrives during
    // the scroll waits for its end.
    drag(QPointF(90, 180), QPointF(90, 60), 8, false);
    EXPECT_TRUE(list->isScrolling());
    const int before = int(loader->deliveries.size());
    ASSERT_GT(before, 6);
    // Answers the newest request, which is taken to be that of the lowest row that has come into
    // view.
    loader->answer(before - 1, png({64, 32}, Qt::darkGreen));
    // The row at the bottom edge of the view: a scroll position of 110 would give floor(310 / 40)
    // = 7.
    const int lastRow = int(std::floor((list->verticalScrollPosition() + 200) / 40));
    VuskItemRenderer* arrived = renderer(lastRow);
    ASSERT_NE(arrived, nullptr);
    EXPECT_FALSE(thumbnailShown(*arrived));
    // Held still, then let go: the scroll completes without a throw.
    dispatcher.touchMoved(QPointF(90, 60), clock_ += 500);
    dispatcher.touchEnded(QPointF(90, 60), clock_ += 16);
    toolkit.validate();
    EXPECT_FALSE(list->isScrolling());
    EXPECT_TRUE(thumbnailShown(*arrived)) << "shown once the scroll completed";
    EXPECT_EQ(list->selectedIndex(), 4);
}
