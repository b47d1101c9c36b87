// A gallery tile: empty without a design, its texts and the price cell of iconViews, the thumbnail
// fitted into its box, and a thumbnail that arrives after the tile moved on to another design.
#include "iface/theme/GalleryItemRender.h"

#include "iface/theme/ThumbnailLoader.h"
#include "rovu/items/GalleryItem.h"
#include "rovu/main/Data.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/UiFixture.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDomDocument>
#include <QFontMetricsF>

namespace {

// Answers loads when the test says so.
class HeldLoader : public ThumbnailLoader {
  public:
    void load(const QString& address, Delivery deliver) override {
        // The address and its callback go in at the same index, so deliveries[i] answers
        // addresses[i]. The callback is stored and not called, which leaves the request open until
        // a test answers it, in whatever order it likes.
        addresses << address;
        deliveries.push_back(std::move(deliver));
    }
    QStringList addresses;
    std::vector<Delivery> deliveries;
};

// Encodes a plain picture in memory. The tests that use it look at how the tile sizes and places
// the picture, so the size is what matters and the colour is not checked.
QByteArray png(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

class GalleryItemRenderTest : public UiFixture {
  protected:
    // Both Data values are static and outlive the test, so the initialiser list saves them before
    // the body overwrites them, and the destructor puts them back. They are set before the tile is
    // made, so that the tile is built with a width of 300 and the test's base address.
    GalleryItemRenderTest() : savedBase_(Data::domainNet), savedWidth_(Data::GALLERY_ITEM_WID) {
        Data::domainNet = "http://shop.test/app/";
        Data::GALLERY_ITEM_WID = 300;
        loader = std::make_shared<HeldLoader>();
        tile = add(new GalleryItemRender(loader));
    }
    ~GalleryItemRenderTest() override {
        Data::domainNet = savedBase_;
        Data::GALLERY_ITEM_WID = savedWidth_;
    }

    // The attributes are pasted as they stand into an item element, so they must be well-formed
    // XML. The currency is set on the item itself and stays a null string unless a test gives one.
    std::shared_ptr<GalleryItem> design(const QString& attributes, const QString& valuta = QString()) {
        document.setContent("<gallery><item " + attributes + "/></gallery>");
        auto item = std::make_shared<GalleryItem>(document.documentElement().firstChildElement("item"));
        item->valuta = valuta;
        return item;
    }
    // Validating right after the data is set lets the tests read texts, sizes and requests without
    // a further step.
    void show(const std::shared_ptr<GalleryItem>& item) {
        tile->setData(QVariant::fromValue(item));
        toolkit.validate();
    }

    std::shared_ptr<HeldLoader> loader;
    GalleryItemRender* tile = nullptr;
    QDomDocument document;

  private:
    QString savedBase_;
    double savedWidth_;
};

}  // namespace

TEST_F(GalleryItemRenderTest, ShowsTheDesignsTextsAndThePriceOnlyWithFourViews) {
    EXPECT_EQ(tile->iconViews(), GalleryItemRender::kSizesAndPrice);
    for (const runtime::ui::Label* text :
         {&tile->title(), &tile->widthText(), &tile->heightText(), &tile->depthText(), &tile->priceText()}) {
        EXPECT_TRUE(text->text().isEmpty());
    }
    EXPECT_TRUE(loader->addresses.isEmpty()) << "nothing to load without a design";

    show(design(R"(nazva="Hall" wid="1800" hei="2400" glub="600" price="64000")", "руб."));
    EXPECT_EQ(tile->title().text(), "Hall");
    EXPECT_EQ(tile->widthText().text() + " " + tile->heightText().text() + " " + tile->depthText().text(),
              "1800 2400 600");
    // The price text is the price and the item's valuta joined by a space.
    EXPECT_EQ(tile->priceText().text(), "64000 руб.");
    EXPECT_TRUE(tile->priceText().isOnStage());
    EXPECT_EQ(tile->width(), 300);
    tile->setIconViews(GalleryItemRender::kSizesOnly);
    toolkit.validate();
    EXPECT_FALSE(tile->priceText().isOnStage());
    // The width cell is a third of the tile, 300 / 3 = 100, less its icon. With a HEADER_HEIGHT of
    // 50, for example, the icon would take floor(40 / 1.5) = 26 and leave 74 for the text.
    EXPECT_EQ(tile->widthText().width(), 300 / 3 - std::floor(std::floor(Data::HEADER_HEIGHT * 0.8) / 1.5));

    tile->setSelected(true);
    EXPECT_TRUE(tile->isSelected());
}

TEST_F(GalleryItemRenderTest, OnANarrowTileTheSizesAndThePriceShareOneSmallerTypeAndKeepTheirCells) {
    // The narrowest tile the gallery makes: each size has 40 points less its icon, the price 40 less
    // its margin, too little for the type the texts are given.
    Data::GALLERY_ITEM_WID = Data::NARROWEST_GALLERY_TILE;
    auto* narrow = add(new GalleryItemRender(loader));
    // show() works on the fixture's tile pointer, so it has to point at the new tile. The one made
    // in the constructor was built at a width of 300.
    tile = narrow;
    // textFormat() is the type the label was given, while textField().format() below is the type
    // it is drawn in. Comparing the two shows the shrinking.
    const double styled = narrow->widthText().textFormat().size;
    show(design(R"(nazva="Hall" wid="1800" hei="2400" glub="600" price="19451")"));

    runtime::ui::Label* texts[] = {&narrow->widthText(), &narrow->heightText(), &narrow->depthText(),
                                   &narrow->priceText()};
    const double size = texts[0]->textField().format().size;
    EXPECT_LT(size, styled) << "the sizes do not fit at the theme's type";
    // The type has a lower limit, rounded down to a whole size: a styled size of 15 and a scale of
    // 0.5 would allow 7.
    EXPECT_GE(size, std::floor(styled * GalleryItemRender::kSmallestSizeScale));
    double previousRight = 0;
    for (runtime::ui::Label* text : texts) {
        SCOPED_TRACE(text->text().toStdString());
        EXPECT_EQ(text->textField().format().size, size) << "one type size for the whole strip";
        // Bounds are taken in the tile's coordinates, so cells with different parents can be
        // compared. The array runs from left to right, and each text must start no further left
        // than the end of the one before, give or take half a point.
        const QRectF at = text->getBounds(narrow);
        const QFontMetricsF metrics(text->textField().font());
        EXPECT_LE(std::ceil(metrics.horizontalAdvance(text->text())), at.width() + 0.5)
            << "cut or ellipsized";
        EXPECT_GE(at.left(), previousRight - 0.5) << "over the text before";
        previousRight = at.right();
    }
    // After the loop previousRight is the right edge of the price, the last text in the array.
    EXPECT_LE(previousRight, Data::NARROWEST_GALLERY_TILE - 10 + 0.5) << "the price keeps its right margin";
}

TEST_F(GalleryItemRenderTest, AThumbnailIsFittedIntoItsBoxAndOnlyTheDesignShownTakesIt) {
    // Both designs are shown before either is answered, so two requests are open at once and
    // request 0 belongs to a design the tile has left.
    show(design(R"(nazva="A" thumb="gallery/thumbs/1.png")"));
    show(design(R"(nazva="B" thumb="gallery/thumbs/2.png")"));
    ASSERT_EQ(loader->addresses, (QStringList{"http://shop.test/app/gallery/thumbs/1.png",
                                              "http://shop.test/app/gallery/thumbs/2.png"}));
    loader->deliveries[0](png(QSize(400, 200)));
    EXPECT_FALSE(tile->thumbnail().visible()) << "the first design's picture came too late";
    // A square picture in a box of 300 x 150: 150 x 150, centred.
    loader->deliveries[1](png(QSize(64, 64)));
    toolkit.validate();
    ASSERT_TRUE(tile->thumbnail().visible());
    // The picture is scaled by the smaller of 300 / 64 and 150 / 64, about 2.34, which enlarges it
    // to 150 x 150. The spare width is halved to place it: (300 - 150) / 2 = 75.
    EXPECT_DOUBLE_EQ(tile->thumbnail().width(), 150);
    EXPECT_DOUBLE_EQ(tile->thumbnail().height(), 150);
    EXPECT_DOUBLE_EQ(tile->thumbnail().x(), 75);

    // A design without a thumbnail under the server asks for nothing and shows none.
    show(design(R"(nazva="C" thumb="../../elsewhere.png")"));
    // The count staying at 2 shows that the address was turned down before it reached the loader.
    // The picture of design B must go too, although nothing comes to replace it.
    EXPECT_EQ(loader->addresses.size(), 2);
    EXPECT_FALSE(tile->thumbnail().visible());
}
