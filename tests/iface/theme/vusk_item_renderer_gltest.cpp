// Two catalogue lists of thumbnail rows drawn by the stage: chipboards without a marker, door
// infills with the brush marker, a selected row in each and one row whose picture cannot be had.
// Pictures are served from the embedded assets by a loader standing in for the download queue.
// The frame is written to ROVU_BUILD/screenshots/thumbnail_list.png to be looked at.
#include "EmbedAssets.h"
#include "iface/theme/ThumbnailLoader.h"
#include "iface/theme/VuskItemRenderer.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/Toolkit.h"

#include "support/EventLoop.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Reads "asset:NAME" from the embedded assets; anything else cannot be had.
class AssetLoader : public ThumbnailLoader {
  public:
    void load(const QString& address, Delivery deliver) override {
        QFile file(":/assets/" + address.section(':', 1));
        if (!address.startsWith("asset:") || !file.open(QIODevice::ReadOnly)) {
            deliver(std::nullopt);
            return;
        }
        deliver(file.readAll());
    }
};

runtime::ui::List* catalogueList(runtime::ui::Toolkit& toolkit, const std::shared_ptr<ThumbnailLoader>& loader,
                                 const QStringList& pictures, runtime::TexturePtr marker) {
    auto rows = std::make_shared<runtime::ui::ListCollection>();
    for (const QString& picture : pictures) {
        auto row = std::make_shared<ListItem>();
        row->title = picture;
        row->thumbURL = "asset:" + picture;
        rows->add(QVariant::fromValue(row));
    }
    auto* list = new runtime::ui::List;
    list->setItemRendererFactory([loader, marker] {
        auto* renderer = new VuskItemRenderer(loader);
        renderer->preloader = marker;
        return renderer;
    });
    list->setRowHeight(Data::ITEM_RENDER_HEI);
    list->setRowGap(5);
    list->setDataProvider(rows);
    toolkit.root().addChild(list);
    return list;
}

}  // namespace

TEST(ThumbnailListScreenshot, CatalogueRowsWithTheirPicturesBandsAndMarkers) {
    EmbedAssets::registerFonts();  // the embedded assets are in from here on
    Data::ITEM_RENDER_HEI = 48;
    runtime::StageOptions options;
    options.size = QSize(520, 400);
    options.title = "thumbnail list";
    runtime::Stage stage(options);
    stage.setFrameTimerEnabled(false);
    stage.setClearColor(runtime::ui::BaseTheme::kBackgroundColor);
    runtime::ui::Toolkit toolkit(stage);
    toolkit.setTheme(std::make_shared<runtime::ui::BaseTheme>());

    QFile brushFile(":/assets/brush.png");
    ASSERT_TRUE(brushFile.open(QIODevice::ReadOnly));
    const auto brush = runtime::Texture::fromImage(QImage::fromData(brushFile.readAll()));
    const auto loader = std::make_shared<AssetLoader>();
    const QStringList pictures = {"texture.jpg", "parket.jpg", "wall.jpg", "missing.jpg", "room.jpg", "backfon.jpg"};

    runtime::ui::List* materials = catalogueList(toolkit, loader, pictures, nullptr);
    materials->setPosition(20, 20);
    materials->setSize(200, 360);
    materials->setSelectedIndex(1);
    runtime::ui::List* doors = catalogueList(toolkit, loader, {"mirror.jpg", "texture.jpg", "fade.jpg"}, brush);
    doors->setPosition(260, 20);
    doors->setSize(240, 360);
    doors->setSelectedIndex(0);
    toolkit.validate();
    stage.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
    stage.advanceFrame(1);  // the fades end
    toolkit.validate();

    const QImage frame = nextFrame(stage);
    ASSERT_FALSE(frame.isNull());
    const QString dir = qEnvironmentVariable("ROVU_BUILD", QDir::tempPath()) + "/screenshots";
    QDir().mkpath(dir);
    ASSERT_TRUE(frame.save(dir + "/thumbnail_list.png"));

    // A selected row shows its blue band at the margin; the row without a picture only its grey band.
    const double px = frame.width() / stage.stageWidth();
    const auto at = [&](double x, double y) { return frame.pixelColor(int(x * px), int(y * px)); };
    const int step = Data::ITEM_RENDER_HEI + 5;
    EXPECT_EQ(at(21, 20 + step + 24), VuskItemRenderer::kSelectedBandColor);
    EXPECT_EQ(at(120, 20 + 3 * step + 24), VuskItemRenderer::kBandColor);
    EXPECT_NE(at(120, 20 + 2 * step + 24), VuskItemRenderer::kBandColor) << "a picture covers the band";
}
