#pragma once

#include "runtime/display/TextFormat.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/ui/Skin.h"
#include "runtime/ui/Theme.h"
#include "runtime/ui/ThemeMetrics.h"

#include <QColor>

#include <memory>

namespace runtime::ui {

// The toolkit's own theme: metrics, text styles and a default look for every control kind, drawn
// from the base atlas (embedded, at densities 1, 2 and 3) in the application's palette. An
// application theme extends it and registers its own looks after it; a look registered under a
// kind and name the base theme uses replaces the base's.
class BaseTheme : public Theme {
  public:
    // Named looks that screens may ask for.
    static inline const QString kAccentButtonStyleName = QStringLiteral("runtime-button-accent");
    static inline const QString kQuietButtonStyleName = QStringLiteral("runtime-button-quiet");
    static inline const QString kHeaderButtonStyleName = QStringLiteral("runtime-button-header");
    static inline const QString kHeadingLabelStyleName = QStringLiteral("runtime-label-heading");
    static inline const QString kDetailLabelStyleName = QStringLiteral("runtime-label-detail");

    // The palette: one background (screens, panels, behind lists), one surface (rows, fields,
    // pop-ups), the accent and the text colours.
    static inline const QColor kBackgroundColor = QColor(0xF2, 0xF2, 0xEA);
    static inline const QColor kSurfaceColor = QColor(0xFF, 0xFF, 0xFF);
    static inline const QColor kAccentColor = QColor(0x26, 0x67, 0x92);
    static inline const QColor kSelectionColor = QColor(0x29, 0x7F, 0xB8);
    static inline const QColor kTextColor = QColor(0x1A, 0x18, 0x16);
    static inline const QColor kSecondaryTextColor = QColor(0x66, 0x66, 0x5E);
    static inline const QColor kGreyColor = QColor(0x8B, 0x8B, 0x81);
    static inline const QColor kDisabledTextColor = QColor(0x8A, 0x8A, 0x82);
    static inline const QColor kLightTextColor = QColor(0xFF, 0xFF, 0xFF);
    static inline const QColor kBorderColor = QColor(0xC6, 0xC6, 0xBC);

    struct Options {
        // Multiplies every metric.
        double scale = 1;
        // Pixels per point of the stage: picks the atlas drawn for that density.
        double contentScale = 1;
        // Used when the system has it, else the default font.
        QString fontFamily = QStringLiteral("Roboto");
    };

    BaseTheme();
    explicit BaseTheme(Options options);
    ~BaseTheme() override;

    const ThemeMetrics& metrics() const { return metrics_; }
    const QString& fontFamily() const { return fontFamily_; }
    // Pixels per point of the atlas in use (1, 2 or 3), and whether it loaded.
    double atlasScale() const { return atlasScale_; }
    bool hasAtlas() const { return atlas_ && atlas_->isValid(); }

    // A frame of the base atlas (a visible placeholder when missing).
    TexturePtr texture(const QString& name) const;
    // Skins of atlas frames; grids are in points.
    Skin nineSlice(const QString& name, QRectF grid) const;
    Skin stretched(const QString& name) const;

    enum class TextRole { Dark, Secondary, Light, Grey, Selected, Disabled, Accent };
    TextFormat text(TextRole role, double size, Qt::Alignment align = Qt::AlignLeft, bool bold = false) const;

    // The focus indicator: an accent ring with rounded corners, drawn at the focus paddings.
    const Skin& focusIndicatorSkin() const { return focusIndicator_; }
    // Gives a control the focus indicator at the focus padding (or, for tabs, the tab focus padding).
    void giveFocusIndicator(Control& control) const;
    void giveTabFocusIndicator(Control& control) const;

  private:
    void loadAtlas(double density);
    void makeFocusIndicator();
    void registerStyles();

    Options options_;
    ThemeMetrics metrics_;
    QString fontFamily_;
    std::unique_ptr<TextureAtlas> atlas_;
    double atlasScale_ = 1;
    Skin focusIndicator_;
};

}  // namespace runtime::ui
