/*
 * Turns one image and its XML frame list into the static texture fields that the application's
 * looks draw with. Construction runs in a fixed order: the atlas is loaded, the icon and skin
 * tables are resolved by frame name, then the header and tab pieces are cut. Frame lookups go
 * through appTexture, which answers a failed lookup with a placeholder, so construction finishes
 * even without an atlas. The icon and nineSliced helpers then wrap such textures as skins at the
 * atlas's own pixel density.
 */
#include "iface/newtheme/NewThemeRoot.h"

#include "EmbedAssets.h"
#include "rovu/main/Data.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Toolkit.h"

#include <QFile>
#include <QImage>

#include <utility>

namespace {

// Data::SCALE_THEME is read while the default constructor runs, so a value set later does not
// reach that theme.
runtime::ui::BaseTheme::Options optionsForStage() {
    runtime::ui::BaseTheme::Options options;
    // Metrics stay in points; only the base atlas follows the screen's density.
    options.scale = 1;
    // Zero or a negative scale falls back to 1; a value of 2 gives contentScale 2 while scale
    // stays 1.
    options.contentScale = Data::SCALE_THEME > 0 ? Data::SCALE_THEME : 1;
    return options;
}

}  // namespace

NewThemeRoot::NewThemeRoot() : NewThemeRoot(optionsForStage()) {}

// The filled fields are static, so constructing a second theme replaces the textures for readers
// of the first one too.
NewThemeRoot::NewThemeRoot(Options options, const QString& atlasBase) : BaseTheme(std::move(options)) {
    // The base theme has loaded its own atlas, fonts and metrics by now.
    loadAppAtlas(atlasBase);
    fillIcons();
    fillSkins();
    // Has to follow fillSkins, because the header tile is cut from headerTexture.
    cutDerivedTextures();
}

// The atlas goes with the theme, but the static texture fields are not cleared.
NewThemeRoot::~NewThemeRoot() = default;

void NewThemeRoot::activate(runtime::ui::Toolkit* toolkit, std::shared_ptr<const runtime::ui::Theme> theme) {
    if (toolkit) {
        toolkit->setTheme(std::move(theme));
    }
}

// On a missing file appAtlas_ stays null, and appTexture then hands out placeholders.
void NewThemeRoot::loadAppAtlas(const QString& base) {
    // Comes before the reads because the default base is a ":/" path, which Qt finds only among
    // registered resources.
    EmbedAssets::initResources();
    QImage image(base + ".png");
    QFile xml(base + ".xml");
    if (image.isNull() || !xml.open(QIODevice::ReadOnly)) {
        qWarning("NewThemeRoot: the theme atlas %s is missing", qPrintable(base));
        return;
    }
    appAtlas_ = std::make_unique<runtime::TextureAtlas>(runtime::Texture::fromImage(image),
                                                        QString::fromUtf8(xml.readAll()));
    // An atlas that does not parse is reported but kept, so hasAppAtlas() is false while
    // appTexture still queries it.
    if (!appAtlas_->isValid()) {
        qWarning("NewThemeRoot: the theme atlas %s does not read: %s", qPrintable(base),
                 qPrintable(appAtlas_->errorString()));
    }
}

runtime::TexturePtr NewThemeRoot::appTexture(const QString& name) const {
    runtime::TexturePtr found = appAtlas_ ? appAtlas_->texture(name) : nullptr;
    if (found) {
        return found;
    }
    // The atlas test keeps this from happening in a build; a stray frame must not stop the program.
    if (appAtlas_) {
        // Without an atlas loadAppAtlas has already warned once, so the lookups stay quiet instead
        // of repeating it per frame.
        qWarning("NewThemeRoot: no frame %s in the theme atlas", qPrintable(name));
    }
    return runtime::Texture::placeholder();
}

runtime::ui::Skin NewThemeRoot::icon(const runtime::TexturePtr& texture) {
    // At 2 pixels per point, a frame 48 pixels wide is drawn 24 points wide.
    return runtime::ui::Skin::stretched(texture, kAtlasPixelsPerPoint);
}

runtime::ui::Skin NewThemeRoot::icon(const runtime::TexturePtr& texture, double width, double height) {
    return icon(texture).withSize(width, height);
}

runtime::ui::Skin NewThemeRoot::nineSliced(const runtime::TexturePtr& texture, QRectF grid) {
    // The grid stays in pixels: MY_32 stretches columns 8 to 12, and its 8-pixel left edge covers
    // 4 points.
    return runtime::ui::Skin::nineSlice(texture, grid, kAtlasPixelsPerPoint);
}

// A new icon needs both a static field and a row here; a field without a row stays null, not a
// placeholder.
void NewThemeRoot::fillIcons() {
    const std::pair<runtime::TexturePtr*, const char*> icons[] = {
        {&navBack, "back0000"},
        {&navForward, "forward0000"},
        {&closeBtnTexture, "close0000"},
        {&trash, "trash0000"},
        {&razmerIco, "razmerIco0000"},
        {&vstroyIco, "vstroyIco0000"},
        {&matsIco, "matsIco0000"},
        {&fillIco, "fillIco0000"},
        {&dverIco, "dverIco0000"},
        {&finalIco, "finalIco0000"},
        {&icon_3d, "ico_3d0000"},
        {&galleryIco, "gallery0000"},
        {&left_p, "leftP0000"},
        {&right_p, "rightP0000"},
        {&square, "sqare0000"},
        {&round, "round0000"},
        {&backEmb, "backEmb0000"},
        {&leftEmb, "leftEmb0000"},
        {&rigthEmb, "rightEmb0000"},
        {&upEmb, "upEmb0000"},
        {&downEmb, "downEmb0000"},
        {&revert, "revert0000"},
        {&openFav, "openFav0000"},
        {&saveFav, "saveFav0000"},
        {&openIco, "openIco0000"},
        {&saveIco, "saveIco0000"},
        {&saveGallery, "saveGallery0000"},
        {&shemeIco, "shemeIco0000"},
        {&interiorIco, "interiorIco0000"},
        {&helpIco, "helpIco0000"},
        {&offlineIco, "offlineIco0000"},
        {&currencyIco, "currencyIco0000"},
        {&langIco, "langIco0000"},
        {&refreshBtnTexture, "refresh0000"},
        {&searchBtnTexture, "search0000"},
        {&settingIco, "settingIco0000"},
        {&camera, "camera0000"},
        {&errorIco, "errorIco0000"},
        {&down_ico, "down_ico0000"},
    };
    for (const auto& [field, frame] : icons) {
        *field = appTexture(frame);
    }
}

// Frame names are looked up exactly as written, and only some carry the "0000" ending, so copy
// them from the atlas unchanged.
void NewThemeRoot::fillSkins() {
    const std::pair<runtime::TexturePtr*, const char*> skins[] = {
        {&buttonUpSkin, "button0000"},
        {&buttonDownSkin, "button_down0000"},
        {&buttonDisableSkin, "button_disable0000"},
        {&chekOff, "checkOff0000"},
        {&chekOn, "checkOn0000"},
        {&chekDisabled, "checkDisabled0000"},
        {&buttonYellowTrigger, "but0000"},
        {&buttonYellowTriggerON, "but_down0000"},
        {&navTexture, "next"},
        {&navTextureDown, "next_select"},
        {&itemRend, "itemrender_grey0000"},
        {&itemRendSelected, "itemrender_select_grey0000"},
        {&itemRendDisable, "itemrender_disable_grey0000"},
        {&groupFon, "card_back"},
        {&slider, "slider"},
        {&slider_down, "slider_down"},
        {&slider_disable, "slider_disable"},
        {&slider_track, "slider_track"},
        {&inputerTexture, "inputer"},
        {&inputerTextureSelecer, "inputer_select"},
        {&headerTexture, "header"},
    };
    for (const auto& [field, frame] : skins) {
        *field = appTexture(frame);
    }
}

void NewThemeRoot::cutDerivedTextures() {
    // A region outside a placeholder frame gives a placeholder again, so these never fail either.
    myHeader = runtime::Texture::fromRegion(headerTexture, MY_HEADER_SKIN_TEXTURE_REGION);
    // The uncut tab frames are not kept in fields; the region takes 30 by 32 pixels from the top
    // left corner.
    my_tab_skin = runtime::Texture::fromRegion(appTexture("my-tab0000"), TAB_SKIN_REGION);
    my_tab_skin_vert = runtime::Texture::fromRegion(appTexture("my_tab_vert0000"), TAB_SKIN_REGION);
    tab_selected = runtime::Texture::fromRegion(appTexture("tab-selected0000"), TAB_SKIN_REGION);
}
