#pragma once

#include "runtime/display/Texture.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/Skin.h"

#include <QRect>
#include <QRectF>
#include <QString>

#include <memory>

namespace runtime::ui {
class Toolkit;
}

// The lower half of the application's theme: over the toolkit's base theme it loads the
// application atlas and fills the shared icons, the skins and the derived header and tab textures
// that screens and the style functions read, and registers the looks of the design's own labels
// (the dimension numbers). The application theme derives from it and registers the other looks in its
// own constructor, after these fields are filled.
//
// The fields are empty until a theme has been constructed, and are not written afterwards.
class NewThemeRoot : public runtime::ui::BaseTheme {
  public:
    // The application atlas: "<base>.png" and "<base>.xml".
    static inline const QString kAtlasBase = QStringLiteral(":/assets/theme/newtheme");
    // The atlas is drawn at 2 pixels per point at every density.
    static constexpr double kAtlasPixelsPerPoint = 2;

    // The base atlas for the density Data::SCALE_THEME names; metrics at scale 1.
    NewThemeRoot();
    // atlasBase lets a caller load another atlas of the same frame names.
    explicit NewThemeRoot(Options options, const QString& atlasBase = kAtlasBase);
    ~NewThemeRoot() override;

    // Builds a theme (this one or a derived one) and makes it the toolkit's active theme. Without a
    // toolkit the theme is only built, which fills the shared fields all the same.
    template <class T = NewThemeRoot, class... Args>
    static std::shared_ptr<T> install(runtime::ui::Toolkit* toolkit, Args&&... args) {
        auto theme = std::make_shared<T>(std::forward<Args>(args)...);
        activate(toolkit, theme);
        return theme;
    }
    static void activate(runtime::ui::Toolkit* toolkit, std::shared_ptr<const runtime::ui::Theme> theme);

    // Whether the application atlas loaded; without it every field is a placeholder.
    bool hasAppAtlas() const { return appAtlas_ && appAtlas_->isValid(); }
    // A frame of the application atlas; a visible placeholder when it is missing.
    runtime::TexturePtr appTexture(const QString& name) const;

    // An icon of the atlas at its size in points (half its pixels).
    static runtime::ui::Skin icon(const runtime::TexturePtr& texture);
    static runtime::ui::Skin icon(const runtime::TexturePtr& texture, double width, double height);
    // A skin of the atlas stretched by a grid given in texture pixels.
    static runtime::ui::Skin nineSliced(const runtime::TexturePtr& texture, QRectF grid);

    // ---- Shared icons ----
    static inline runtime::TexturePtr navBack;
    static inline runtime::TexturePtr navForward;
    static inline runtime::TexturePtr closeBtnTexture;
    static inline runtime::TexturePtr trash;
    static inline runtime::TexturePtr razmerIco;
    static inline runtime::TexturePtr vstroyIco;
    static inline runtime::TexturePtr matsIco;
    static inline runtime::TexturePtr fillIco;
    static inline runtime::TexturePtr dverIco;
    static inline runtime::TexturePtr finalIco;
    static inline runtime::TexturePtr icon_3d;
    static inline runtime::TexturePtr galleryIco;
    static inline runtime::TexturePtr left_p;
    static inline runtime::TexturePtr right_p;
    static inline runtime::TexturePtr square;
    static inline runtime::TexturePtr round;
    static inline runtime::TexturePtr backEmb;
    static inline runtime::TexturePtr leftEmb;
    static inline runtime::TexturePtr rigthEmb;
    static inline runtime::TexturePtr upEmb;
    static inline runtime::TexturePtr downEmb;
    static inline runtime::TexturePtr revert;
    static inline runtime::TexturePtr openFav;
    static inline runtime::TexturePtr saveFav;
    static inline runtime::TexturePtr openIco;
    static inline runtime::TexturePtr saveIco;
    static inline runtime::TexturePtr saveGallery;
    static inline runtime::TexturePtr shemeIco;
    static inline runtime::TexturePtr interiorIco;
    static inline runtime::TexturePtr helpIco;
    static inline runtime::TexturePtr offlineIco;
    static inline runtime::TexturePtr currencyIco;
    static inline runtime::TexturePtr langIco;
    static inline runtime::TexturePtr refreshBtnTexture;
    static inline runtime::TexturePtr searchBtnTexture;
    static inline runtime::TexturePtr settingIco;
    static inline runtime::TexturePtr camera;
    static inline runtime::TexturePtr errorIco;
    static inline runtime::TexturePtr down_ico;

    // ---- Skins, for the style functions ----
    static inline runtime::TexturePtr buttonUpSkin;
    static inline runtime::TexturePtr buttonDownSkin;
    static inline runtime::TexturePtr buttonDisableSkin;
    static inline runtime::TexturePtr chekOff;
    static inline runtime::TexturePtr chekOn;
    static inline runtime::TexturePtr chekDisabled;
    static inline runtime::TexturePtr buttonYellowTrigger;
    static inline runtime::TexturePtr buttonYellowTriggerON;
    static inline runtime::TexturePtr navTexture;
    static inline runtime::TexturePtr navTextureDown;
    static inline runtime::TexturePtr itemRend;
    static inline runtime::TexturePtr itemRendSelected;
    static inline runtime::TexturePtr itemRendDisable;
    static inline runtime::TexturePtr groupFon;
    static inline runtime::TexturePtr slider;
    static inline runtime::TexturePtr slider_down;
    static inline runtime::TexturePtr slider_disable;
    static inline runtime::TexturePtr slider_track;
    static inline runtime::TexturePtr inputerTexture;
    static inline runtime::TexturePtr inputerTextureSelecer;
    static inline runtime::TexturePtr headerTexture;

    // ---- Textures cut out of frames ----
    static inline runtime::TexturePtr myHeader;
    static inline runtime::TexturePtr my_tab_skin;
    static inline runtime::TexturePtr my_tab_skin_vert;
    static inline runtime::TexturePtr tab_selected;

    // ---- Nine-slice grids: the stretched centre, in texture pixels ----
    static inline const QRectF MY_16{2, 2, 4, 4};
    static inline const QRectF MY_32{8, 8, 4, 4};
    static inline const QRectF MY_ITEM_REND_TEXTURE_REGION{2, 2, 4, 4};
    static inline const QRectF MY_TAB_SKIN_TEXTURE_REGION{14, 0, 2, 32};
    static inline const QRectF MY_CHECK{20, 20, 1, 1};
    static inline const QRectF MY_QUAD{2, 2, 2, 2};
    // Cut regions (not grids): the header tile, and the tab frames, which are used whole.
    static inline const QRect MY_HEADER_SKIN_TEXTURE_REGION{1, 1, 2, 2};
    static inline const QRect TAB_SKIN_REGION{0, 0, 30, 32};

  private:
    void loadAppAtlas(const QString& base);
    void fillIcons();
    void fillSkins();
    void cutDerivedTextures();

    std::unique_ptr<runtime::TextureAtlas> appAtlas_;
};
