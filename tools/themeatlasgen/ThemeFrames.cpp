/*
 * Pairs each atlas name with a freshly drawn image. The two lists are independent of each other
 * and hold no state: the painters run while a list is being built, so every call draws everything
 * again. The caller joins the lists and passes each name and image to the atlas packer, and the
 * order here is the order in which they arrive there.
 */
#include "ThemeFrames.h"

#include "ActionIconPainter.h"
#include "DesignIconPainter.h"
#include "SettingsIconPainter.h"
#include "SkinPainter.h"
#include "StepIconPainter.h"

namespace themeatlasgen {

// The names are lookup keys, so they must match what the theme asks for letter by letter,
// including odd spellings and the digits at the end. Nothing here checks for a duplicate or a
// misspelt name.
std::vector<ThemeFrames::Frame> ThemeFrames::icons() {
    using A = ActionIconPainter;
    using D = DesignIconPainter;
    using S = SettingsIconPainter;
    using T = StepIconPainter;
    using Side = D::Side;
    // The entries are evaluated from top to bottom. Copying them into the vector is cheap, since
    // QString and QImage share their data until one is changed.
    return {
        {"back0000", A::back()},
        {"forward0000", A::forward()},
        {"close0000", A::close()},
        {"trash0000", A::trash()},
        {"razmerIco0000", T::size()},
        {"vstroyIco0000", T::builtIn()},
        {"matsIco0000", T::materials()},
        {"fillIco0000", T::filling()},
        {"dverIco0000", T::doors()},
        {"finalIco0000", T::result()},
        {"ico_3d0000", T::mode3d()},
        {"gallery0000", T::gallery()},
        {"leftP0000", D::sideExtension(Side::Left)},
        {"rightP0000", D::sideExtension(Side::Right)},
        {"sqare0000", D::extensionShelves(false)},
        {"round0000", D::extensionShelves(true)},
        {"backEmb0000", D::builtInSide(Side::Back)},
        {"leftEmb0000", D::builtInSide(Side::Left)},
        {"rightEmb0000", D::builtInSide(Side::Right)},
        {"upEmb0000", D::builtInSide(Side::Top)},
        {"downEmb0000", D::builtInSide(Side::Bottom)},
        {"revert0000", A::revert()},
        {"openFav0000", S::openFavourite()},
        {"saveFav0000", S::saveFavourite()},
        {"openIco0000", S::openFile()},
        {"saveIco0000", S::saveFile()},
        {"saveGallery0000", S::uploadToGallery()},
        {"shemeIco0000", S::blueprint()},
        {"interiorIco0000", S::interior()},
        {"helpIco0000", S::help()},
        {"offlineIco0000", S::offline()},
        {"currencyIco0000", S::currency()},
        {"langIco0000", S::language()},
        {"refresh0000", A::refresh()},
        {"search0000", A::search()},
        {"settingIco0000", A::settings()},
        {"camera0000", A::camera()},
        {"errorIco0000", A::warning()},
        {"down_ico0000", A::down()},
    };
}

// Not every name here ends in 0000; both forms are exact keys, so do not even them out.
std::vector<ThemeFrames::Frame> ThemeFrames::skins() {
    using P = SkinPainter;
    using State = P::State;
    // State is shared by several controls: for check() Pressed means ticked, which is why it fills
    // checkOn0000, while trigger(), nav() and input() take a plain flag.
    return {
        {"button0000", P::button(State::Normal)},
        {"button_down0000", P::button(State::Pressed)},
        {"button_disable0000", P::button(State::Disabled)},
        {"checkOff0000", P::check(State::Normal)},
        {"checkOn0000", P::check(State::Pressed)},
        {"checkDisabled0000", P::check(State::Disabled)},
        {"but0000", P::trigger(false)},
        {"but_down0000", P::trigger(true)},
        {"next", P::nav(false)},
        {"next_select", P::nav(true)},
        {"itemrender_grey0000", P::row(P::Row::Normal)},
        {"itemrender_select_grey0000", P::row(P::Row::Selected)},
        {"itemrender_disable_grey0000", P::row(P::Row::Disabled)},
        {"card_back", P::card()},
        {"slider", P::sliderThumb(State::Normal)},
        {"slider_down", P::sliderThumb(State::Pressed)},
        {"slider_disable", P::sliderThumb(State::Disabled)},
        {"slider_track", P::sliderTrack()},
        {"inputer", P::input(false)},
        {"inputer_select", P::input(true)},
        {"header", P::header()},
        {"my-tab0000", P::tab(P::Tab::Step)},
        {"my_tab_vert0000", P::tab(P::Tab::Gallery)},
        {"tab-selected0000", P::tab(P::Tab::Selected)},
    };
}

}  // namespace themeatlasgen
