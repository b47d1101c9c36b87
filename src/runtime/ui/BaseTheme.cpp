/*
 * Builds the look of the toolkit's controls from a texture atlas, a set of metrics and a few
 * colours. The constructor picks the atlas for the screen's density, draws the focus ring and then
 * registers styling functions by control type and style name. Those functions run later, when a
 * control is styled, and make their skins through nineSlice() and stretched() and their text
 * formats through text(). They hold their own copy of the metrics but reach the atlas through
 * this, so the theme must stay alive as long as its styles can run.
 */
#include "runtime/ui/BaseTheme.h"

#include "runtime/ui/Alert.h"
#include "runtime/ui/AutoComplete.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/Check.h"
#include "runtime/ui/DefaultGroupedItemRenderer.h"
#include "runtime/ui/GroupHeaderRenderer.h"
#include "runtime/ui/GroupedList.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/List.h"
#include "runtime/ui/LoaderAnimation.h"
#include "runtime/ui/Panel.h"
#include "runtime/ui/PanelScreen.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ProgressBar.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextArea.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/ToggleSwitch.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace runtime::ui {

namespace {

// Slicing grids of the atlas frames, in points.
const QRectF kButtonGrid(8, 8, 16, 15);
const QRectF kInputGrid(8, 8, 16, 16);
const QRectF kCalloutGrid(10, 10, 20, 18);
const QRectF kAlertGrid(12, 12, 16, 12);
// A grid that starts at y = 0 leaves no fixed strip along the top, so the track keeps its left and
// right ends and stretches between them. The switch and progress grids work the same way.
const QRectF kTrackGrid(3, 0, 18, 6);
const QRectF kSwitchGrid(16, 0, 20, 32);
const QRectF kRowGrid(4, 4, 8, 8);
const QRectF kInsetGrid(8, 8, 8, 8);
const QRectF kTabGrid(2, 2, 12, 10);
const QRectF kProgressGrid(4, 0, 16, 8);
// The scroll bar is the upright case: x = 0 leaves no fixed strip at the left, and the top and
// bottom 2 points or so keep their shape.
const QRectF kScrollBarGrid(0, 2, 4, 12);
const QRectF kHeaderGrid(2, 1, 4, 45);

// Turns a grid in points into one in atlas pixels by scaling position and size alike: at s = 2,
// kButtonGrid (8, 8, 16, 15) becomes (16, 16, 32, 30).
QRectF scaled(QRectF grid, double s) {
    return QRectF(grid.x() * s, grid.y() * s, grid.width() * s, grid.height() * s);
}

}  // namespace

BaseTheme::BaseTheme() : BaseTheme(Options()) {}

// The order of the steps matters. The focus ring needs metrics_ and the atlasScale_ that
// loadAtlas() sets, and registerStyles() copies metrics_ and already cuts the scroll bar skin from
// the atlas. A font family that is not installed gives way to the application's default one.
BaseTheme::BaseTheme(Options options) : options_(std::move(options)) {
    metrics_ = ThemeMetrics::scaled(options_.scale);
    fontFamily_ = QFontDatabase::hasFamily(options_.fontFamily) ? options_.fontFamily : QFont().family();
    // The theme's own enlargement and the screen's pixels per point multiply: a scale of 1.5 on a
    // screen of 2 asks for a density of 3.
    loadAtlas(options_.scale * options_.contentScale);
    makeFocusIndicator();
    registerStyles();
}

BaseTheme::~BaseTheme() = default;

// Sets atlas_ and atlasScale_ together; the two must agree, because grids and texture scales are
// computed from atlasScale_. Densities above 3 still take the atlas drawn at 3.
void BaseTheme::loadAtlas(double density) {
    // The sharpest atlas not coarser than the screen: 1.5 takes the one drawn at 2.
    const int scale = density <= 1 ? 1 : density <= 2 ? 2 : 3;
    const QString base = QString(":/runtime/ui/uitheme-%1x").arg(scale);
    QImage image(base + ".png");
    QFile xml(base + ".xml");
    // The picture and its frame list are of use only together, so failing to read either one
    // counts as a missing atlas.
    if (image.isNull() || !xml.open(QIODevice::ReadOnly)) {
        qWarning("runtime::ui::BaseTheme: the base atlas %s is missing", qPrintable(base));
        // The theme goes on with a placeholder, so a missing atlas costs the pictures and not the
        // program. A scale of 1 keeps the later divisions and grids meaningful.
        atlas_ = std::make_unique<TextureAtlas>(Texture::placeholder(), QString());
        atlasScale_ = 1;
        return;
    }
    atlas_ = std::make_unique<TextureAtlas>(Texture::fromImage(image), QString::fromUtf8(xml.readAll()));
    atlasScale_ = scale;
}

void BaseTheme::makeFocusIndicator() {
    // Drawn here rather than kept in the atlas: a ring of the accent colour, 2 points wide, with
    // corners of 4 points, at the atlas's density.
    const double s = atlasScale_;
    // 16 points a side: two corners of 6 and a middle of 4 that stretches.
    const int side = int(std::ceil(16 * s));
    QImage ring(side, side, QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    {
        // The block ends the painter before the image is made into a texture; painting has to be
        // finished by then.
        QPainter p(&ring);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kAccentColor, 2 * s));
        p.setBrush(Qt::NoBrush);
        // The pen is centred on the outline, so insetting the rectangle by half its width keeps
        // the whole stroke in the picture. At s = 2 the side is 32, the rectangle (2, 2, 28, 28)
        // and the pen 4 wide, which covers pixels 0 to 4.
        p.drawRoundedRect(QRectF(s, s, side - 2 * s, side - 2 * s), 4 * s, 4 * s);
    }
    // The corner arcs end 5 points from the edge (1 of inset and 4 of radius), inside the 6 points
    // the grid keeps unstretched. At s = 2 the grid is (12, 12, 8, 8).
    const QRectF grid(6 * s, 6 * s, side - 12 * s, side - 12 * s);
    focusIndicator_ = Skin::nineSlice(Texture::fromImage(ring), grid, atlasScale_ / options_.scale);
    const double p = metrics_.focusPadding;
    // Sets the indicator for the theme as a whole; the two functions below hand the same skin to
    // single controls with a padding of their own.
    setFocusIndicator(focusIndicator_, QMarginsF(p, p, p, p));
}

void BaseTheme::giveFocusIndicator(Control& control) const {
    control.setFocusIndicatorSkin(focusIndicator_);
    control.setFocusPadding(metrics_.focusPadding);
}

// The same ring as giveFocusIndicator() with the padding meant for tabs.
void BaseTheme::giveTabFocusIndicator(Control& control) const {
    control.setFocusIndicatorSkin(focusIndicator_);
    control.setFocusPadding(metrics_.tabFocusPadding);
}

// Looks a frame up by name. An unknown name, or no atlas, gives a 16 x 16 placeholder instead of
// null, so a misspelt frame shows up on the screen and the skins are still built.
TexturePtr BaseTheme::texture(const QString& name) const {
    TexturePtr found = atlas_ ? atlas_->texture(name) : nullptr;
    return found ? found : Texture::placeholder(16, 16);
}

Skin BaseTheme::nineSlice(const QString& name, QRectF grid) const {
    // Atlas frames are drawn at atlasScale_ pixels per point; the metrics' scale enlarges them.
    const double textureScale = atlasScale_ / options_.scale;
    return Skin::nineSlice(texture(name), scaled(grid, atlasScale_), textureScale);
}

// For pictures without a grid, such as icons, thumbs and arrows. The texture scale is that of
// nineSlice(), so both kinds grow alike with the theme.
Skin BaseTheme::stretched(const QString& name) const {
    return Skin::stretched(texture(name), atlasScale_ / options_.scale);
}

TextFormat BaseTheme::text(TextRole role, double size, Qt::Alignment align, bool bold) const {
    TextFormat f;
    f.font = fontFamily_;
    f.size = size;
    f.bold = bold;
    // Only the horizontal part of align is used; text is centred vertically whatever the caller
    // passes.
    f.horizontalAlign = align & Qt::AlignHorizontal_Mask;
    f.verticalAlign = Qt::AlignVCenter;
    switch (role) {
        case TextRole::Dark:
            f.color = kTextColor;
            break;
        case TextRole::Secondary:
            f.color = kSecondaryTextColor;
            break;
        case TextRole::Light:
        // Selected shares its colour with Light but stays a role of its own, so the labels of
        // selected parts can be told apart from light text in general.
        case TextRole::Selected:
            f.color = kLightTextColor;
            break;
        case TextRole::Grey:
            f.color = kGreyColor;
            break;
        case TextRole::Disabled:
            f.color = kDisabledTextColor;
            break;
        case TextRole::Accent:
            f.color = kAccentColor;
            break;
    }
    return f;
}

void BaseTheme::registerStyles() {
    // The lambdas below capture m by value. That copies the metrics themselves and not this
    // reference, so they remain valid after the function returns.
    const ThemeMetrics& m = metrics_;
    using R = TextRole;

    // Buttons and toggle buttons.
    auto buttonBase = [this, m](Button& b) {
        // Skins are made anew each time the style runs, so each button gets its own and can be
        // changed without touching the others.
        b.setDefaultSkin(nineSlice("button-up", kButtonGrid).withSize(m.controlSize, m.controlSize));
        b.setSkinForState(ButtonState::Down,
                          nineSlice("button-down", kButtonGrid).withSize(m.controlSize, m.controlSize));
        b.setSkinForState(ButtonState::Disabled,
                          nineSlice("button-disabled", kButtonGrid).withSize(m.controlSize, m.controlSize));
        b.setLabelFormat(text(R::Dark, m.fontRegular, Qt::AlignHCenter, true));
        b.setLabelFormatForState(ButtonState::Disabled,
                                 text(R::Disabled, m.fontRegular, Qt::AlignHCenter, true));
        b.setPaddings(m.smallGutter, m.gutter, m.smallGutter, m.gutter);
        b.setGap(m.smallGutter);
        b.setMinWidth(m.controlSize);
        b.setMinHeight(m.controlSize);
        // The touch size is set apart from the drawn size, so a small control can be given a
        // larger area to hit.
        b.setMinTouchSize(m.gridUnit, m.gridUnit);
        giveFocusIndicator(b);
    };
    setDefaultStyle<Button>(buttonBase);
    auto toggleBase = [this, m, buttonBase](ToggleButton& b) {
        // The plain button look goes on first and the selected states are added to it, so a change
        // in buttonBase reaches toggle buttons too.
        buttonBase(b);
        const double s = m.controlSize;
        b.setSkinForState(ButtonState::UpSelected, nineSlice("button-selected", kButtonGrid).withSize(s, s));
        b.setSkinForState(ButtonState::DownSelected,
                          nineSlice("button-selected-down", kButtonGrid).withSize(s, s));
        b.setSkinForState(ButtonState::DisabledSelected,
                          nineSlice("button-selected-disabled", kButtonGrid).withSize(s, s));
        b.setLabelFormatForState(ButtonState::UpSelected,
                                 text(R::Selected, m.fontRegular, Qt::AlignHCenter, true));
        b.setLabelFormatForState(ButtonState::DownSelected,
                                 text(R::Selected, m.fontRegular, Qt::AlignHCenter, true));
        // A disabled button that is selected keeps the Selected colour, since its label lies on a
        // selected face; the grey of Disabled is for the unselected one.
        b.setLabelFormatForState(ButtonState::DisabledSelected,
                                 text(R::Selected, m.fontRegular, Qt::AlignHCenter, true));
    };
    setDefaultStyle<ToggleButton>(toggleBase);
    setStyle<Button>(kAccentButtonStyleName, [this, m, buttonBase](Button& b) {
        // Base first, then the differences: the later calls replace the default and pressed skins
        // and the label, while the disabled look, paddings and sizes stay those of a plain button.
        buttonBase(b);
        b.setDefaultSkin(nineSlice("button-accent", kButtonGrid).withSize(m.controlSize, m.controlSize));
        b.setSkinForState(
            ButtonState::Down,
            nineSlice("button-accent-down", kButtonGrid).withSize(m.controlSize, m.controlSize));
        b.setLabelFormat(text(R::Light, m.fontRegular, Qt::AlignHCenter, true));
    });
    setStyle<Button>(kQuietButtonStyleName, [this, m](Button& b) {
        // No skin is set, so the button is text alone. With no face to change, a press shows in
        // the label, which turns from the accent colour to grey.
        b.setLabelFormat(text(R::Accent, m.fontRegular, Qt::AlignHCenter, true));
        b.setLabelFormatForState(ButtonState::Down, text(R::Grey, m.fontRegular, Qt::AlignHCenter, true));
        b.setLabelFormatForState(ButtonState::Disabled,
                                 text(R::Disabled, m.fontRegular, Qt::AlignHCenter, true));
        b.setPaddings(m.smallGutter, m.smallGutter, m.smallGutter, m.smallGutter);
        b.setGap(m.smallGutter);
        b.setMinTouchSize(m.gridUnit, m.gridUnit);
    });
    // Header actions: light buttons on the accent band, a little lower than the band.
    // The menu button of a header short of room: the header's own sign alone, no face.
    setStyle<Button>(Header::kOverflowButtonStyleName, [m](Button& b) {
        b.setPaddings(0, m.smallGutter, 0, m.smallGutter);
        b.setMinWidth(m.controlSize * 0.75);
        b.setMinTouchSize(m.gridUnit, m.gridUnit);
    });
    setStyle<Button>(kHeaderButtonStyleName, [this, m](Button& b) {
        // The face is smallGutter lower than an ordinary control, and the minimum height below
        // follows it.
        const double h = m.controlSize - m.smallGutter;
        b.setDefaultSkin(nineSlice("header-button", kButtonGrid).withSize(h, h));
        b.setSkinForState(ButtonState::Down, nineSlice("header-button-down", kButtonGrid).withSize(h, h));
        b.setSkinForState(ButtonState::Disabled,
                          nineSlice("header-button-disabled", kButtonGrid).withSize(h, h));
        b.setLabelFormat(text(R::Light, m.fontRegular, Qt::AlignHCenter, true));
        TextFormat disabled = text(R::Light, m.fontRegular, Qt::AlignHCenter, true);
        // Disabled text here is the light colour at 150 of 255, about 59 % opaque, and not the
        // Disabled role the other buttons use.
        disabled.color.setAlpha(150);
        b.setLabelFormatForState(ButtonState::Disabled, disabled);
        b.setPaddings(0, m.smallGutter + m.smallControlGutter, 0, m.smallGutter + m.smallControlGutter);
        b.setGap(m.smallGutter);
        b.setMinWidth(m.controlSize);
        b.setMinHeight(h);
        b.setMinTouchSize(m.gridUnit, m.gridUnit);
    });
    setDefaultStyle<Check>([this, m](Check& c) {
        // The box grows with the text beside it: a regular font of 14 gives a box of 23 x 23.
        const QSizeF box(m.fontRegular + 9, m.fontRegular + 9);
        c.setDefaultIcon(stretched("check-off").withSize(box.width(), box.height()));
        c.setIconForState(ButtonState::UpSelected, stretched("check-on").withSize(box.width(), box.height()));
        // Off and on each have a disabled picture, so a disabled check still shows whether it is
        // ticked.
        c.setIconForState(ButtonState::Disabled,
                          stretched("check-off-disabled").withSize(box.width(), box.height()));
        c.setIconForState(ButtonState::DisabledSelected,
                          stretched("check-on-disabled").withSize(box.width(), box.height()));
        c.setLabelFormat(text(R::Dark, m.fontRegular));
        c.setLabelFormatForState(ButtonState::Disabled, text(R::Disabled, m.fontRegular));
        c.setLabelFormatForState(ButtonState::DisabledSelected, text(R::Disabled, m.fontRegular));
        c.setGap(m.smallGutter);
        c.setHorizontalAlign(Qt::AlignLeft);
        c.setMinHeight(m.controlSize);
        c.setMinTouchSize(m.gridUnit, m.gridUnit);
        giveFocusIndicator(c);
    });

    // Labels.
    setDefaultStyle<Label>([this, m](Label& l) {
        l.setTextFormat(text(R::Dark, m.fontRegular));
        l.setDisabledTextFormat(text(R::Disabled, m.fontRegular));
    });
    setStyle<Label>(kHeadingLabelStyleName, [this, m](Label& l) {
        l.setTextFormat(text(R::Dark, m.fontLarge, Qt::AlignLeft, true));
        l.setDisabledTextFormat(text(R::Disabled, m.fontLarge, Qt::AlignLeft, true));
    });
    setStyle<Label>(kDetailLabelStyleName, [this, m](Label& l) {
        l.setTextFormat(text(R::Grey, m.fontSmall));
        l.setDisabledTextFormat(text(R::Disabled, m.fontSmall));
    });
    // The title stands on the header's accent band and is therefore light. Alerts have no such
    // band and swap this style for one of their own further down.
    setStyle<Label>(Header::kTitleStyleName, [this, m](Label& l) {
        l.setTextFormat(text(R::Light, m.fontExtraLarge, Qt::AlignLeft, true));
        l.setDisabledTextFormat(text(R::Disabled, m.fontExtraLarge, Qt::AlignLeft, true));
    });

    // Text inputs.
    auto inputBase = [this, m](TextInput& t) {
        t.setBackgroundSkin(nineSlice("input", kInputGrid).withSize(m.wideControlSize, m.controlSize));
        // Focus shows as a different background, which is why inputs are not given the focus ring.
        t.setFocusedBackgroundSkin(
            nineSlice("input-focused", kInputGrid).withSize(m.wideControlSize, m.controlSize));
        t.setDisabledBackgroundSkin(
            nineSlice("input-disabled", kInputGrid).withSize(m.wideControlSize, m.controlSize));
        t.setTextFormat(text(R::Dark, m.fontRegular));
        t.setDisabledTextFormat(text(R::Disabled, m.fontRegular));
        t.setPromptColor(kGreyColor);
        t.setPaddings(m.smallControlGutter, m.smallGutter + 2, m.smallControlGutter, m.smallGutter + 2);
        t.setMinHeight(m.controlSize);
        t.setMinTouchSize(m.gridUnit, m.gridUnit);
    };
    setDefaultStyle<TextInput>(inputBase);
    // An AutoComplete reports a style kind of its own, so it has its own entry here, filled by the
    // same function as a plain input.
    setDefaultStyle<AutoComplete>([inputBase](AutoComplete& a) { inputBase(a); });
    setDefaultStyle<TextArea>([this, m](TextArea& t) {
        // The same frames as the single-line input, three controls high.
        t.setBackgroundSkin(nineSlice("input", kInputGrid).withSize(m.wideControlSize, m.controlSize * 3));
        t.setFocusedBackgroundSkin(
            nineSlice("input-focused", kInputGrid).withSize(m.wideControlSize, m.controlSize * 3));
        t.setTextFormat(text(R::Dark, m.fontRegular));
        t.setPadding(m.smallControlGutter + 2);
    });

    // Sliders: parts are buttons with the toolkit's part names.
    setStyle<Button>(Slider::kThumbStyleName, [this, m](Button& b) {
        // The thumb is drawn at 0.8 of a control, 35.2 for a control of 44, while its touch area
        // has gridUnit as its minimum.
        const double s = m.controlSize * 0.8;
        b.setDefaultSkin(stretched("slider-thumb").withSize(s, s));
        b.setSkinForState(ButtonState::Down, stretched("slider-thumb-down").withSize(s, s));
        b.setSkinForState(ButtonState::Disabled, stretched("slider-thumb-disabled").withSize(s, s));
        b.setMinTouchSize(m.gridUnit, m.gridUnit);
    });
    // Makes a styling function for one track. The inner lambda holds its own copy of the frame
    // name, because it runs long after this call has returned. The two tracks differ in their
    // normal frame and share the disabled one.
    auto track = [this, m](const QString& frame) {
        return [this, m, frame](Button& b) {
            b.setDefaultSkin(nineSlice(frame, kTrackGrid).withSize(m.wideControlSize, 6));
            b.setSkinForState(ButtonState::Disabled,
                              nineSlice("slider-track-disabled", kTrackGrid).withSize(m.wideControlSize, 6));
        };
    };
    setStyle<Button>(Slider::kMinimumTrackStyleName, track("slider-track-minimum"));
    setStyle<Button>(Slider::kMaximumTrackStyleName, track("slider-track-maximum"));
    setDefaultStyle<Slider>([this, m](Slider& s) {
        s.setMinTouchSize(m.gridUnit, m.gridUnit);
        // The ring goes to the slider as a whole; its thumb and tracks are buttons too, but their
        // styles give them none.
        giveFocusIndicator(s);
    });

    // Toggle switches: split tracks, so the part left of the thumb is on and the rest off.
    setDefaultStyle<ToggleSwitch>([this, m](ToggleSwitch& s) {
        // Each track carries its own label, so the formats differ: light on the track that is on,
        // grey on the one that is off.
        s.setTrackLayout(ToggleSwitch::TrackLayout::Split);
        s.setOnLabelFormat(text(R::Light, m.fontSmall, Qt::AlignHCenter, true));
        s.setOffLabelFormat(text(R::Grey, m.fontSmall, Qt::AlignHCenter, true));
        s.setMinTouchSize(m.gridUnit, m.gridUnit);
        giveFocusIndicator(s);
    });
    // The thumb is as high as the tracks, 32, and square.
    setStyle<Button>(ToggleSwitch::kThumbStyleName,
                     [this](Button& b) { b.setDefaultSkin(stretched("switch-thumb").withSize(32, 32)); });
    setStyle<Button>(ToggleSwitch::kOnTrackStyleName, [this](Button& b) {
        b.setDefaultSkin(nineSlice("switch-track-on", kSwitchGrid).withSize(52, 32));
        b.setSkinForState(ButtonState::Disabled,
                          nineSlice("switch-track-disabled", kSwitchGrid).withSize(52, 32));
    });
    setStyle<Button>(ToggleSwitch::kOffTrackStyleName, [this](Button& b) {
        b.setDefaultSkin(nineSlice("switch-track-off", kSwitchGrid).withSize(52, 32));
        // Both tracks use the same frame when disabled, so the position of the thumb and the
        // labels are left to tell on from off.
        b.setSkinForState(ButtonState::Disabled,
                          nineSlice("switch-track-disabled", kSwitchGrid).withSize(52, 32));
    });

    setDefaultStyle<ProgressBar>([this, m](ProgressBar& p) {
        // The background is given a size of its own; the fill is not, as its extent depends on the
        // progress shown.
        p.setBackgroundSkin(nineSlice("progress-background", kProgressGrid).withSize(m.wideControlSize, 8));
        p.setFillSkin(nineSlice("progress-fill", kProgressGrid));
    });
    setDefaultStyle<LoaderAnimation>([this](LoaderAnimation& l) {
        std::vector<TexturePtr> frames;
        for (int i = 0; i < 12; ++i) {
            // Two digits padded with a zero: the frames run from loader-00 to loader-11. One that
            // is missing becomes a placeholder and does not shorten the cycle.
            frames.push_back(texture(QString("loader-%1").arg(i, 2, 10, QChar('0'))));
        }
        // The frames are plain textures and not skins, so the ratio that nineSlice() applies has
        // to be passed along here.
        l.setFrames(frames, atlasScale_ / options_.scale);
        // Twelve frames at twelve a second make one cycle a second.
        l.setFramesPerSecond(12);
    });

    // Scrolling containers and lists.
    const Skin scrollBar = nineSlice("scroll-bar", kScrollBarGrid);
    // This skin is cut once, while the styles are being registered, and copied into the functions
    // that use it. The atlas must therefore be loaded before registerStyles() runs.
    setDefaultStyle<ScrollContainer>([scrollBar](ScrollContainer& c) { c.setScrollBarSkin(scrollBar); });
    setDefaultStyle<List>([scrollBar](List& l) {
        l.setScrollBarSkin(scrollBar);
        l.setBackgroundSkin(Skin::flat(kBackgroundColor));
    });
    setStyle<List>(PickerList::kListStyleName, [scrollBar](List& l) {
        l.setScrollBarSkin(scrollBar);
        l.setBackgroundSkin(Skin::flat(kSurfaceColor));
        // The list sits in a pop-up, and its edges are set not to give when it is dragged past its
        // end.
        l.setHasElasticEdges(false);
    });
    setStyle<List>(AutoComplete::kListStyleName, [scrollBar](List& l) {
        l.setScrollBarSkin(scrollBar);
        l.setBackgroundSkin(Skin::flat(kSurfaceColor));
    });
    // The look shared by list rows of every kind. Frame names and grid are parameters because
    // plain and inset rows are cut from different pictures; the rest is the same.
    auto row = [this, m](DefaultItemRenderer& r, const QString& up, const QString& down,
                         const QString& selected, QRectF grid) {
        r.setDefaultSkin(nineSlice(up, grid).withSize(m.gridUnit, m.gridUnit));
        r.setSkinForState(ButtonState::Down, nineSlice(down, grid).withSize(m.gridUnit, m.gridUnit));
        r.setSkinForState(ButtonState::UpSelected,
                          nineSlice(selected, grid).withSize(m.gridUnit, m.gridUnit));
        // A selected row uses one picture whether pressed or not, so pressing it again changes
        // nothing in its background.
        r.setSkinForState(ButtonState::DownSelected,
                          nineSlice(selected, grid).withSize(m.gridUnit, m.gridUnit));
        r.setLabelFormat(text(R::Dark, m.fontLarge));
        r.setLabelFormatForState(ButtonState::Disabled, text(R::Disabled, m.fontLarge));
        r.setLabelFormatForState(ButtonState::UpSelected, text(R::Selected, m.fontLarge));
        r.setLabelFormatForState(ButtonState::DownSelected, text(R::Selected, m.fontLarge));
        r.setHorizontalAlign(Qt::AlignLeft);
        r.setPaddings(m.smallGutter, m.gutter, m.smallGutter, m.gutter);
        r.setGap(m.gutter);
        r.setAccessoryGap(m.gutter);
        // Icons are fitted to 0.7 of a control, 30.8 for a control of 44, whatever the size of the
        // picture.
        r.setIconSize(m.controlSize * 0.7, m.controlSize * 0.7);
        r.setMinHeight(m.gridUnit);
        r.setMinTouchSize(m.gridUnit, m.gridUnit);
    };
    auto plainRow = [row](DefaultItemRenderer& r) {
        row(r, "list-row", "list-row-down", "list-row-selected", kRowGrid);
    };
    setDefaultStyle<DefaultItemRenderer>(plainRow);
    // Rows made by a list carry this name, so the look is registered under it as well as being the
    // default.
    setStyle<DefaultItemRenderer>(List::kItemRendererStyleName, plainRow);
    setDefaultStyle<DefaultGroupedItemRenderer>(plainRow);
    // In a plain grouped list the place of a row in its group makes no difference, so all four
    // names get the same look. The inset names below are the ones that differ by place.
    for (const QString& name : {GroupedList::kItemStyleName, GroupedList::kFirstItemStyleName,
                                GroupedList::kLastItemStyleName, GroupedList::kSingleItemStyleName}) {
        setStyle<DefaultGroupedItemRenderer>(name, plainRow);
    }
    // Each entry stands for three frames in the atlas: inset-first also needs inset-first-down and
    // inset-first-selected.
    const std::pair<QString, QString> insetFrames[] = {
        {GroupedList::kInsetItemStyleName, "inset-middle"},
        {GroupedList::kInsetFirstItemStyleName, "inset-first"},
        {GroupedList::kInsetLastItemStyleName, "inset-last"},
        {GroupedList::kInsetSingleItemStyleName, "inset-single"}};
    for (const auto& [name, frame] : insetFrames) {
        // frame = frame copies the string into the lambda; the array it comes from is local and
        // gone by the time the style runs.
        setStyle<DefaultGroupedItemRenderer>(name, [row, frame = frame](DefaultGroupedItemRenderer& r) {
            row(r, frame, frame + "-down", frame + "-selected", kInsetGrid);
        });
    }
    setDefaultStyle<GroupedList>([scrollBar, m](GroupedList& l) {
        l.setScrollBarSkin(scrollBar);
        l.setBackgroundSkin(Skin::flat(kBackgroundColor));
        // Read when the style runs, so a list must be made inset before it is styled. A plain list
        // gets no paddings or group gap from here and its rows reach the edges.
        if (l.isInsetStyle()) {
            l.setPaddings(0, m.gutter, m.gutter, m.gutter);
            l.setGroupGap(m.smallGutter);
        }
    });
    // Headers and footers start where the text of their rows does, plain or inset.
    auto groupHeader = [this, m](bool footer) {
        return [this, m, footer](GroupHeaderRenderer& h) {
            // Footers are small and regular, headers of the normal size and bold, both in grey.
            // The second format is the disabled one and follows the same choice of size.
            h.setTextFormat(
                footer ? text(R::Grey, m.fontSmall) : text(R::Grey, m.fontRegular, Qt::AlignLeft, true),
                text(R::Disabled, footer ? m.fontSmall : m.fontRegular));
            // A header stands further from what is above it than a footer does, which ties the
            // footer to the rows it closes.
            h.setPaddings(footer ? m.smallControlGutter : m.gutter, m.gutter, m.smallGutter, m.gutter);
        };
    };
    setDefaultStyle<GroupHeaderRenderer>(groupHeader(false));
    // Plain and inset headers share one look; their names are registered separately because the
    // lists use different ones.
    for (const QString& name : {GroupedList::kHeaderStyleName, GroupedList::kInsetHeaderStyleName}) {
        setStyle<GroupHeaderRenderer>(name, groupHeader(false));
    }
    for (const QString& name : {GroupedList::kFooterStyleName, GroupedList::kInsetFooterStyleName}) {
        setStyle<GroupHeaderRenderer>(name, groupHeader(true));
    }

    // Picker lists: an input-like button with a disclosure mark, the list in a callout.
    setStyle<Button>(PickerList::kButtonStyleName, [this, m](Button& b) {
        b.setDefaultSkin(nineSlice("input", kInputGrid).withSize(m.wideControlSize, m.controlSize));
        // The focused frame of an input serves as the pressed look of this button.
        b.setSkinForState(ButtonState::Down,
                          nineSlice("input-focused", kInputGrid).withSize(m.wideControlSize, m.controlSize));
        b.setSkinForState(ButtonState::Disabled,
                          nineSlice("input-disabled", kInputGrid).withSize(m.wideControlSize, m.controlSize));
        b.setDefaultIcon(stretched("icon-disclosure").withSize(10, 16));
        b.setIconPosition(IconPosition::Right);
        // With the label aligned left and the icon at the edge, the mark stays at the right end
        // however short the chosen text is.
        b.setIconAtEdge(true);
        b.setLabelFormat(text(R::Dark, m.fontRegular));
        b.setLabelFormatForState(ButtonState::Disabled, text(R::Disabled, m.fontRegular));
        b.setHorizontalAlign(Qt::AlignLeft);
        b.setPaddings(m.smallGutter, m.smallGutter + 4, m.smallGutter, m.smallGutter + 2);
        b.setGap(m.smallGutter);
        b.setMinTouchSize(m.gridUnit, m.gridUnit);
    });
    setDefaultStyle<PickerList>([this, m](PickerList& p) {
        p.setPopUpWidth(m.popUpFillWidth);
        p.setRowLimit(5);
        // As with the slider, the ring belongs to the picker list; the style of its button gives
        // none.
        giveFocusIndicator(p);
    });

    // Pop-ups.
    setDefaultStyle<Callout>([this, m](Callout& c) {
        c.setBackgroundSkin(nineSlice("callout-background", kCalloutGrid));
        // One picture for each side, so the arrow is not turned at run time and its shading can
        // differ by direction.
        c.setArrowSkins(stretched("callout-arrow-top"), stretched("callout-arrow-bottom"),
                        stretched("callout-arrow-left"), stretched("callout-arrow-right"));
        c.setPadding(m.smallControlGutter + 2);
        c.setStagePadding(m.smallGutter);
    });
    setDefaultStyle<Alert>([this, m](Alert& a) {
        a.setBackgroundSkin(nineSlice("alert-background", kAlertGrid));
        a.setPadding(m.gutter);
        a.setGap(m.gutter);
        // Alert::draw() takes the padding off twice to find where the message wraps, so adding two
        // gutters here lets the text be exactly popUpFillWidth wide. This replaces the 400 set by
        // the alert's constructor.
        a.setMaxWidth(m.popUpFillWidth + 2 * m.gutter);
    });
    setStyle<Header>(Alert::kHeaderStyleName, [this, m](Header& h) {
        // The 0 leaves the space under the title to Alert::draw(), which adds the alert's own
        // padding below the header.
        h.setPaddings(m.gutter, m.gutter, 0, m.gutter);
        // Sends the title to the Label style registered next under the same string. Styles are
        // kept by type as well as name, so one name can serve a Header and a Label. Without this
        // the title would take the light text meant for the accent band.
        h.setCustomTitleStyleName(Alert::kHeaderStyleName);
        h.setTitleAlign(Qt::AlignHCenter);
    });
    setStyle<Label>(Alert::kHeaderStyleName, [this, m](Label& l) {
        l.setTextFormat(text(R::Dark, m.fontLarge, Qt::AlignHCenter, true));
    });
    setStyle<Label>(Alert::kMessageStyleName,
                    [this, m](Label& l) { l.setTextFormat(text(R::Dark, m.fontRegular, Qt::AlignHCenter)); });
    setStyle<LayoutGroup>(Alert::kButtonGroupStyleName, [m](LayoutGroup& g) {
        // Alert::initialize() gives the group a centred row if it has none. Replacing a layout
        // here would lose that alignment, so one is made just when there is none, and the gap can
        // then be set on it either way.
        if (!g.hasLayout()) {
            g.setLayout(std::make_shared<HorizontalLayout>());
        }
        g.layout()->setGap(m.smallGutter);
    });
    setStyle<Button>(Alert::kButtonStyleName, [this, m, buttonBase](Button& b) {
        buttonBase(b);
        // Twice as wide as high, so that short labels still give buttons of a comfortable and even
        // width.
        b.setDefaultSkin(nineSlice("button-accent", kButtonGrid).withSize(m.controlSize * 2, m.controlSize));
        b.setSkinForState(
            ButtonState::Down,
            nineSlice("button-accent-down", kButtonGrid).withSize(m.controlSize * 2, m.controlSize));
        b.setLabelFormat(text(R::Light, m.fontRegular, Qt::AlignHCenter, true));
    });

    // Bars, panels and screens.
    auto headerBase = [this, m](Header& h) {
        // Sliced, not stretched: a stretched narrow picture would fade into the atlas gutter at its ends.
        h.setBackgroundSkin(nineSlice("header-background", kHeaderGrid).withSize(m.gridUnit, m.gridUnit + 4));
        h.setPadding(m.smallControlGutter);
        h.setPaddings(m.smallControlGutter, m.smallGutter, m.smallControlGutter, m.gutter);
        h.setGap(m.smallGutter);
        h.setTitleGap(m.smallGutter);
        h.setTitleAlign(Qt::AlignHCenter);
        // The minimum equals the height given to the background skin above; change the two
        // together. A gridUnit of 44 makes it 48.
        h.setMinHeight(m.gridUnit + 4);
    };
    setDefaultStyle<Header>(headerBase);
    // A panel's header has a style name of its own but looks like any other, so both run the same
    // function.
    setStyle<Header>(Panel::kHeaderStyleName, headerBase);
    // Flat colours need nothing from the atlas, so this function captures the metrics alone.
    setDefaultStyle<Panel>([m](Panel& p) {
        p.setBackgroundSkin(Skin::flat(kBackgroundColor));
        p.setPadding(m.gutter);
    });
    setDefaultStyle<PanelScreen>([m](PanelScreen& s) {
        // The screen is styled through the panel inside it, which ends up with the background and
        // padding of a free-standing one.
        s.panel().setBackgroundSkin(Skin::flat(kBackgroundColor));
        s.panel().setPadding(m.gutter);
    });

    // Tabs.
    setStyle<ToggleButton>(TabBar::kTabStyleName, [this, m](ToggleButton& t) {
        t.setDefaultSkin(nineSlice("tab-up", kTabGrid).withSize(m.gridUnit, m.gridUnit));
        // A pressed tab already shows the selected picture, so the touch is answered before the
        // selection changes. Its label waits and turns to the accent colour with the selection.
        t.setSkinForState(ButtonState::Down,
                          nineSlice("tab-selected", kTabGrid).withSize(m.gridUnit, m.gridUnit));
        t.setSkinForState(ButtonState::UpSelected,
                          nineSlice("tab-selected", kTabGrid).withSize(m.gridUnit, m.gridUnit));
        t.setLabelFormat(text(R::Secondary, m.fontRegular, Qt::AlignHCenter, true));
        t.setLabelFormatForState(ButtonState::UpSelected,
                                 text(R::Accent, m.fontRegular, Qt::AlignHCenter, true));
        t.setLabelFormatForState(ButtonState::DownSelected,
                                 text(R::Accent, m.fontRegular, Qt::AlignHCenter, true));
        t.setLabelFormatForState(ButtonState::Disabled,
                                 text(R::Disabled, m.fontRegular, Qt::AlignHCenter, true));
        t.setPaddings(m.smallGutter, m.gutter, m.smallGutter, m.gutter);
        t.setGap(m.smallControlGutter);
        // The icon stands above the label, which is why the gap is the smaller smallControlGutter.
        t.setIconPosition(IconPosition::Top);
        t.setMinHeight(m.gridUnit);
        t.setMinTouchSize(m.gridUnit, m.gridUnit);
        // Tabs take the ring with tabFocusPadding instead of the padding other controls get.
        giveTabFocusIndicator(t);
    });
}

}  // namespace runtime::ui
