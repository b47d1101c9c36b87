/*
 * Builds the column of design steps beside the drawing and the header bar over it, and turns bus
 * commands into changes of what they show. A table of steps drives the tabs, the navigator's
 * screens and the column title, so these agree on ids and order. Step changes run through goTo or
 * a tab press into tabSelected, which shows the screen, titles the column and announces the tab on
 * StateController's bus. Other controllers hand in header widgets over ifaceSignal, and
 * setHeaderWidgets lays the bar out again from the full lists. Two models, one of slots and one of
 * files, are filled by the save and browse buses and shared by the settings screens and the side
 * panel. The hosted gallery, picture dialog, positioner and sign-in may each be null, and their
 * commands then do nothing here.
 */
#include "iface/IfaceMain.h"

#include "Signals.h"
#include "iface/elements/BackFonPositioner.h"
#include "iface/elements/GalleryPanel.h"
#include "iface/elements/SaveImagePanel.h"
#include "iface/elements/SaveSidePanel.h"
#include "iface/elements/SignInPanel.h"
#include "iface/newtheme/NewThemeRoot.h"
#include "iface/screens/BaseScreen.h"
#include "iface/screens/BuildInScreen.h"
#include "iface/screens/DoorScreen.h"
#include "iface/screens/FillRovuScreen.h"
#include "iface/screens/FinalScreen.h"
#include "iface/screens/FormScreen.h"
#include "iface/screens/MaterialScreen.h"
#include "iface/screens/SelectSizeScreen.h"
#include "iface/screens/settings/MainSettingSreen.h"
#include "iface/screens/settings/OpenFavorite.h"
#include "iface/screens/settings/OpenScreen.h"
#include "iface/screens/settings/SaveFavorite.h"
#include "iface/screens/settings/SaveScreen.h"
#include "iface/screens/settings/SelectFonScreen.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/controller/StateController.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/display/Quad.h"
#include "runtime/ui/BaseTheme.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"

#include <algorithm>
#include <cmath>

using namespace runtime::ui;

namespace {

// One step of the design: its screen's id, its title's text key, its tab's icon, and where the
// screen's events lead.
struct Step {
    // The same id names the tab, the screen in the navigator and the step announced on the state
    // bus.
    QString id;
    QString titleKey;
    runtime::TexturePtr icon;
    // Where BACK leads. The first step names itself, and goTo does nothing for a screen that is
    // already active.
    QString back;
    // The event that leads on: NEXT for the first five steps, FORM for the result, which opens the
    // order form instead of another tab.
    QString forwardEvent;
    QString forward;
};

// The list is built anew on each call, so the icons are read from NewThemeRoot at that moment. Its
// order is the tab order, and index 0 is the step that NAVIGATE_TO_FIRST selects.
std::vector<Step> steps() {
    using F = IfaceMain;
    const QString next = BaseScreen::NEXT;
    return {
        {F::SIZE_SELECT, "size", NewThemeRoot::razmerIco, F::SIZE_SELECT, next, F::BUILDIN},
        {F::BUILDIN, "buildin", NewThemeRoot::vstroyIco, F::SIZE_SELECT, next, F::MATERIAL_SCREEN},
        {F::MATERIAL_SCREEN, "materials", NewThemeRoot::matsIco, F::BUILDIN, next, F::FIILL_SCREEN},
        {F::FIILL_SCREEN, "internal", NewThemeRoot::fillIco, F::MATERIAL_SCREEN, next, F::DOOR_SCREEN},
        {F::DOOR_SCREEN, "doors", NewThemeRoot::dverIco, F::FIILL_SCREEN, next, F::FINAL_SCREEN},
        {F::FINAL_SCREEN, "result", NewThemeRoot::finalIco, F::DOOR_SCREEN, F::FORM, F::FORM_SCREEN},
    };
}

// Sets the model and returns the same screen, so that a factory lambda can create and equip it in
// one expression.
template <class Screen, class Model>
Screen* withOptions(Screen* screen, Model* model) {
    screen->setOptions(model);
    return screen;
}

// Removes the object only while its parent is the given sprite. Null, an object never added and
// one since moved elsewhere are left alone, so callers need not know whether a panel is showing.
void takeOff(runtime::DisplayObject* object, const runtime::Sprite* from) {
    if (object && object->parent() == from) {
        object->removeFromParent();
    }
}

}  // namespace

// The order form has a factory here but no row in steps(), so it is registered separately and gets
// no tab.
IfaceMain::StepScreens IfaceMain::stepScreensOfProgram() {
    return {
        {SIZE_SELECT, [] { return new SelectSizeScreen; }},
        {BUILDIN, [] { return new BuildInScreen; }},
        {MATERIAL_SCREEN, [] { return new MaterialScreen; }},
        {FIILL_SCREEN, [] { return new FillRovuScreen; }},
        {DOOR_SCREEN, [] { return new DoorScreen; }},
        {FINAL_SCREEN, [] { return new FinalScreen; }},
        {FORM_SCREEN, [] { return new FormScreen; }},
    };
}

// The frame takes ownership of these panels. Its code tests each for null before use, so another
// set may leave some out.
IfaceMain::HostedPanels IfaceMain::HostedPanels::ofProgram() {
    HostedPanels panels;
    panels.gallery = std::make_unique<GalleryPanel>();
    panels.pictureDialog = std::make_unique<SaveImagePanel>();
    panels.positioner = std::make_unique<BackFonPositioner>();
    panels.signIn = std::make_unique<SignInPanel>();
    return panels;
}

// The settings screens of this program, by id; each gets the model it shows.
std::map<QString, IfaceMain::ScreenFactory> IfaceMain::settingsScreens() {
    // The screens point at the frame's own models rather than at copies: what onBrowse puts into
    // fileModel_ serves both SaveScreen and OpenScreen, and the slots from onSave serve both
    // favourites screens.
    return {
        {MAIN_SETTINGS, [] { return new MainSettingSreen; }},
        {SAVE_SCREEN, [this] { return withOptions(new SaveScreen, &fileModel_); }},
        {OPEN_SCREEN, [this] { return withOptions(new OpenScreen, &fileModel_); }},
        {OPEN_FAVORITE, [this] { return withOptions(new OpenFavorite, &slotModel_); }},
        {SAVE_FAVORITE, [this] { return withOptions(new SaveFavorite, &slotModel_); }},
        {LOAD_INTERIOR, [] { return new SelectFonScreen; }},
    };
}

// The panels are moved in by the initializer list because buildControls reads hosted_.gallery to
// decide whether the gallery button is enabled.
IfaceMain::IfaceMain(StepScreens screens, HostedPanels panels) : hosted_(std::move(panels)) {
    // First of the listeners of the sizes bus, before the editors.
    connections_ += Signals::signalData.add(this, &IfaceMain::onData);
    // The controls must exist before the buses below are connected, as their handlers use header_,
    // settings_, sidePanel_ and the tabs without a null check.
    buildControls(screens);
    connections_ += IfaceSingnals::ifaceSignal.add(this, &IfaceMain::onIface);
    connections_ += SaveOpenController::savesingal.add(this, &IfaceMain::onSave);
    connections_ += Signals::langugaeUpade.add([this](const QString&, const QString&) { onLanguage(); });
    connections_ += SaveOpenController::saveBrowseSignal.add(this, &IfaceMain::onBrowse);
    connections_ += NetworkSignals::networkSignal.add(this, &IfaceMain::onNetwork);
}

IfaceMain::~IfaceMain() {
    // Cut first, so that no command sent while the panels are being taken down reaches a handler
    // of this frame.
    connections_.clear();
    // The hosted panels keep their own display objects, and the side panel is the frame's even
    // while closed.
    takeOff(galleryPanel_.get(), this);
    if (hosted_.pictureDialog) {
        takeOff(hosted_.pictureDialog->panel(), this);
    }
    if (hosted_.positioner) {
        takeOff(hosted_.positioner->container(), this);
    }
    if (hosted_.signIn) {
        takeOff(hosted_.signIn->panel(), this);
    }
    // An open side panel has a parent and is left to it. A closed one is in no tree, so it is
    // deleted here.
    if (!sidePanel_->parent()) {
        delete sidePanel_;
    }
}

// The order of the addNew calls is also the stacking order: the progress line lies over both
// headers, and the settings navigator over the steps.
void IfaceMain::buildControls(const StepScreens& screens) {
    const double stepsWidth = Data::TABS_WIDTH;
    const double header = Data::HEADER_HEIGHT;

    // The step column's backing, the tab column and the step screens beside it.
    stepHeader_ = addNew<Header>();
    stepHeader_->addStyleName(HEADER_STYLE);
    stepHeader_->setSize(stepsWidth, header);
    // The column's backing reaches the foot of the stage; its controls end above the banners' room.
    const double aboveBanners = Data::STAGE_HEI - Data::BANNER_HEIGHT;
    auto* stepBackground =
        addNew<runtime::Quad>(stepsWidth, Data::STAGE_HEI - header, BaseTheme::kBackgroundColor);
    stepBackground->setPosition(0, header);
    tabs_ = addNew<TabBar>();
    tabs_->setDirection(Direction::Vertical);
    std::vector<TabItem> items;
    for (const Step& step : steps()) {
        // The empty text leaves the tab with its icon alone; the step's name appears in
        // stepHeader_ instead. The id is what tabSelected later reads to find the screen.
        items.push_back({QString(), step.icon, step.id, NewThemeRoot::kAtlasPixelsPerPoint});
    }
    tabs_->setTabs(items);
    tabs_->setPosition(0, header);
    tabs_->setSize(Data::TABS_ICONS_WIDTH, aboveBanners - header);
    // Connected after setTabs, so nothing reported while the bar is being filled reaches
    // tabSelected, which needs the navigator created just below.
    connections_ += tabs_->changed().add([this] { tabSelected(); });

    navigator_ = addNew<ScreenNavigator>();
    navigator_->setSize(stepsWidth, aboveBanners);
    registerSteps(screens);

    // The header bar over the drawing.
    header_ = addNew<Header>();
    header_->addStyleName(HEADER_STYLE);
    // The bar ends at the stage's right edge as long as TABS_WIDTH equals CONTAINER_WIDTH plus
    // TABS_ICONS_WIDTH: the position uses the sum, the width uses TABS_WIDTH.
    header_->setPosition(Data::CONTAINER_WIDTH + Data::TABS_ICONS_WIDTH, 0);
    header_->setSize(Data::STAGE_WID - stepsWidth, header);
    toggle3D_ = new ToggleButton;
    toggle3D_->addStyleName(TOGGLE_3D_STYLE);
    toggle3D_->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::icon_3d));
    connections_ += toggle3D_->changed().add([this] {
        StateController::stateChanger.dispatch(StateController::CHANGE_MODE, QString(),
                                               toggle3D_->isSelected());
    });
    gallery_ = new Button(Data::getString(QStringLiteral("gallery")));
    gallery_->addStyleName(GALLERY_STYLE);
    gallery_->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::galleryIco));
    // Without a gallery in the program the button has nothing to open.
    gallery_->setEnabled(hosted_.gallery != nullptr);
    connections_ += gallery_->triggered().add([this] { galleryPressed(); });
    // These two must stay the first left widgets: setHeaderWidgets treats what follows the second
    // one as material pickers.
    setHeaderWidgets({toggle3D_, gallery_}, {});

    // A bare line that grows from the left over the bottom edge of the headers.
    progress_ = addNew<runtime::Quad>(Data::STAGE_WID, kProgressHeight, kProgressColor);
    progress_->setPosition(0, header - kProgressHeight);
    // The quad is as wide as the stage, so its horizontal scale is the finished fraction. At 0 the
    // line has no length until onData reports progress.
    progress_->setScaleX(0);

    // Holds no screen until SHOW_SETTINGS, and CLOSE_SETTINGS empties it again.
    settings_ = addNew<ScreenNavigator>();
    settings_->setSize(stepsWidth, aboveBanners);
    registerSettings();

    // Created now but not added to the tree; openSidePanel does that when the panel is first asked
    // for.
    sidePanel_ = new SaveSidePanel(slotModel_, fileModel_);
    sidePanel_->setPosition(0, 0);
    sidePanel_->setSize(stepsWidth, aboveBanners);

    // The first step, shown directly: the start-up announces no step.
    navigator_->showScreen(SIZE_SELECT);
    // Called directly because showing the screen this way bypasses tabSelected, which otherwise
    // sets the title.
    titleStepColumn();
}

void IfaceMain::registerSteps(const StepScreens& screens) {
    for (const Step& step : steps()) {
        auto screen = screens.find(step.id);
        if (screen == screens.end()) {
            // A step without a factory keeps its tab. Selecting it makes showStep empty the
            // navigator.
            continue;
        }
        ScreenEntry entry;
        entry.factory = screen->second;
        // The target id is captured by value, since the list from steps() is gone once this loop
        // ends. For BUILDIN, BACK leads to SIZE_SELECT and NEXT to MATERIAL_SCREEN.
        entry.handlers[BaseScreen::BACK] = [this, to = step.back] { goTo(to); };
        entry.handlers[step.forwardEvent] = [this, to = step.forward] { goTo(to); };
        navigator_->addScreen(step.id, std::move(entry));
    }
    const auto form = screens.find(FORM_SCREEN);
    if (form != screens.end()) {
        ScreenEntry entry;
        entry.factory = form->second;
        // The result's tab is still selected while the form shows, so goTo takes its second
        // branch: it shows the result again without announcing a tab change.
        entry.handlers[BaseScreen::BACK] = [this] { goTo(FINAL_SCREEN); };
        navigator_->addScreen(FORM_SCREEN, std::move(entry));
    }
}

// The routes form a star. The main screen leads to five others through events named like their
// target ids, and each of those returns to it on COMPLETE.
void IfaceMain::registerSettings() {
    const QString fromMain[] = {SAVE_SCREEN, OPEN_SCREEN, OPEN_FAVORITE, SAVE_FAVORITE, LOAD_INTERIOR};
    for (auto& [id, factory] : settingsScreens()) {
        ScreenEntry entry;
        entry.factory = factory;
        if (id == MAIN_SETTINGS) {
            for (const QString& target : fromMain) {
                entry.routes[target] = target;
            }
        } else {
            entry.routes[COMPLETE] = MAIN_SETTINGS;
        }
        settings_->addScreen(id, std::move(entry));
    }
}

// ---- Steps ----

int IfaceMain::tabIndexOf(const QString& id) const {
    const auto& items = tabs_->tabs();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].id == id) {
            return static_cast<int>(i);
        }
    }
    // The answer for FORM_SCREEN, which goTo relies on to tell a screen without a tab.
    return -1;
}

void IfaceMain::showStep(const QString& id) {
    if (navigator_->hasScreen(id)) {
        navigator_->showScreen(id);
    } else {
        // Emptied rather than left alone, so that the former step's screen does not stay beside
        // the new tab.
        navigator_->clearScreen();
    }
}

// Finds the title through the selected tab, not the active screen, so the order form keeps the
// result's title. With no tab selected the title stays as it was.
void IfaceMain::titleStepColumn() {
    const TabItem* tab = tabs_->selectedItem();
    for (const Step& step : steps()) {
        if (tab && step.id == tab->id) {
            stepHeader_->setTitle(Data::getString(step.titleKey));
        }
    }
}

void IfaceMain::tabSelected() {
    const TabItem* tab = tabs_->selectedItem();
    if (!tab) {
        return;
    }
    // Copied because the id is still needed for the dispatch, after the calls that switch the
    // screen and the title.
    const QString id = tab->id;
    if (navigator_->activeScreenId() != id) {
        showStep(id);
    }
    titleStepColumn();
    // Sent last, so listeners find the new screen and title already in place.
    StateController::stateChanger.dispatch(StateController::CHANGE_TAB, id, true);
}

void IfaceMain::goTo(const QString& id) {
    // NEXT on the first step asks for BUILDIN, tab 1, while tab 0 is selected, so the tab path
    // runs. FORM on the result asks for FORM_SCREEN, gives -1 and falls through to the navigator.
    const int tab = tabIndexOf(id);
    if (tab >= 0 && tab != tabs_->selectedIndex()) {
        // The index goes first because tabSelected reads the id from the bar's selection.
        tabs_->setSelectedIndex(tab);
        tabSelected();
        return;
    }
    // The order form has no tab: the result's tab stays selected and no step is announced.
    if (navigator_->activeScreenId() != id && navigator_->hasScreen(id)) {
        navigator_->showScreen(id);
    }
}

// ---- Header ----

std::vector<runtime::DisplayObject*> IfaceMain::alive(const Widgets& widgets) {
    std::vector<runtime::DisplayObject*> shown;
    for (const auto& widget : widgets) {
        // The lists hold references that turn null once their widget is gone. Such entries are
        // skipped here, and the order of the rest is kept.
        if (runtime::DisplayObject* object = widget.get()) {
            shown.push_back(object);
        }
    }
    return shown;
}

std::vector<runtime::DisplayObject*> IfaceMain::leftWidgets() const {
    return alive(left_);
}

std::vector<runtime::DisplayObject*> IfaceMain::rightWidgets() const {
    return alive(right_);
}

// Takes both lists whole and passes the bar the live widgets, so a caller changing one widget must
// hand over the others too.
void IfaceMain::setHeaderWidgets(Widgets left, Widgets right) {
    left_ = std::move(left);
    right_ = std::move(right);
    const auto shownLeft = alive(left_);
    const auto shownRight = alive(right_);
    header_->setLeftItems(shownLeft);
    header_->setRightItems(shownRight);
    // A bar short of room drops the gallery button's label first; then the least used widgets go
    // into its menu: the material pickers (the last one first), the widgets between the notice
    // list and the total (the camera, then the settings), the gallery button, the notice list.
    header_->setDropsLabel({gallery_});
    // With 3D, gallery, p1, p2 on the left and notices, camera, settings, total on the right, the
    // order becomes p2, p1, camera, settings, gallery, notices. The 3D button and the total are
    // not in it and stay on the bar.
    std::vector<runtime::DisplayObject*> leastUsedFirst;
    for (std::size_t i = shownLeft.size(); i > 2; --i) {
        leastUsedFirst.push_back(shownLeft[i - 1]);
    }
    // There are widgets between the first and the last only from three on. The test also keeps
    // begin() + 1 valid when the list is empty.
    if (shownRight.size() > 2) {
        leastUsedFirst.insert(leastUsedFirst.end(), shownRight.begin() + 1, shownRight.end() - 1);
    }
    leastUsedFirst.push_back(gallery_);
    if (!shownRight.empty()) {
        leastUsedFirst.push_back(shownRight.front());
    }
    header_->setOverflowOrder(leastUsedFirst);
}

// ---- Commands ----

void IfaceMain::onData(const QString& command, double value, double) {
    if (command == Signals::UPDATE_BAR) {
        // The server client reports 0 to 1 while pictures download; exactly 1 is the end.
        progress_->setVisible(value != 1);
        // A value of 0.25 gives 25 and a scale of 0.25; 1.5 is held at 100. NaN and infinities
        // count as 0, since clamp would pass NaN on to the scale.
        progressValue_ = std::isfinite(value) ? std::clamp(value * 100, 0.0, 100.0) : 0;
        progress_->setScaleX(progressValue_ / 100);
    } else if (command == Signals::SHOW_SAVING_PANEL) {
        openSidePanel();
    } else if (command == Signals::SET_3D_MODE_DISABLED) {
        toggle3D_->setSelected(false);
    } else if (command == Signals::CLEAR_IFACE_LIST) {
        // Empties the slots shown by the favourites screens and the side panel; onSave then adds
        // them again one by one.
        slotModel_.clear();
    } else if (command == Signals::NAVIGATE_TO_FIRST) {
        // Nothing is announced when the first tab is already selected.
        if (tabs_->selectedIndex() != 0) {
            tabs_->setSelectedIndex(0);
            tabSelected();
        }
    }
}

void IfaceMain::onIface(const QString& command, runtime::DisplayObject* object) {
    using I = IfaceSingnals;
    if (command == I::ADD_ERROR_CONTROLLER || command == I::ADD_MIDDLE_RIGHT ||
        command == I::ADD_COST_CONTROLLER || command == I::ADD_PICKER || command == I::REMOVE_PICKER) {
        if (!object) {
            return;
        }
        // The edits are made on copies, which then replace the members together in
        // setHeaderWidgets.
        Widgets left = left_;
        Widgets right = right_;
        if (command == I::ADD_ERROR_CONTROLLER) {
            right.insert(right.begin(), object);
        } else if (command == I::ADD_MIDDLE_RIGHT) {
            // Goes right after the notice list: notices, settings, total plus the camera gives
            // notices, camera, settings, total. In an empty list it becomes the first entry.
            right.insert(right.empty() ? right.end() : right.begin() + 1, object);
        } else if (command == I::ADD_COST_CONTROLLER) {
            right.push_back(object);
        } else if (command == I::ADD_PICKER) {
            left.push_back(object);
        } else {
            // Compares by object, so removing a picker that is not in the bar changes nothing.
            // Pickers are added on the left, so the right list needs no search.
            std::erase_if(left, [object](const auto& widget) { return widget.get() == object; });
        }
        setHeaderWidgets(std::move(left), std::move(right));
    } else if (command == I::START_POSITIONER) {
        // Leaves before anything is hidden; without a panel the user would have no way to bring
        // the steps back.
        if (!hosted_.positioner) {
            return;
        }
        setStepsVisible(false);
        header_->setVisible(false);
        // The settings panel, where the picture was chosen, waits under the positioning.
        settings_->setVisible(false);
        hosted_.positioner->reset();
        runtime::DisplayObject* panel = hosted_.positioner->container();
        panel->setPosition(0, Data::HEADER_HEIGHT);
        addChild(panel);
        StateController::stateChanger.dispatch(StateController::SPACE_POSITIONER_MODE, QString(), true);
    } else if (command == I::FINISH_POSITIONER) {
        if (!hosted_.positioner) {
            return;
        }
        setStepsVisible(true);
        header_->setVisible(true);
        // Hiding kept the navigator's screen, so the user returns to the settings screen the
        // positioning started from.
        settings_->setVisible(true);
        takeOff(hosted_.positioner->container(), this);
        StateController::stateChanger.dispatch(StateController::SPACE_POSITIONER_MODE, QString(), false);
    } else if (command == I::ADD_GALLERY_PANEL) {
        if (object) {
            // Kept for the Escape handler and the destructor. The gallery sends this command from
            // within addVisual, so galleryPressed can read the reference straight afterwards.
            galleryPanel_ = object;
            addChild(object);
        }
    } else if (command == I::REMOVE_GALLERY_PANEL) {
        if (hosted_.gallery) {
            // The gallery is hidden, not taken out of the frame, so the next press shows the same
            // display objects again.
            hosted_.gallery->setVisible(false);
        }
        setStepsVisible(true);
    } else if (command == I::SHOW_SIGN_IN) {
        if (hosted_.signIn) {
            hosted_.signIn->opened();
            // Over everything the frame shows, the gallery too.
            addChild(hosted_.signIn->panel());
        }
    } else if (command == I::CLOSE_SIGN_IN) {
        if (hosted_.signIn) {
            takeOff(hosted_.signIn->panel(), this);
        }
    } else if (command == I::CLOSE_SETTINGS) {
        settings_->clearScreen();
    } else if (command == I::SHOW_SETTINGS) {
        settings_->showScreen(MAIN_SETTINGS);
        // Escape goes through the bus like any other close, so other listeners of CLOSE_SETTINGS
        // hear it too. Returning false tells the focus code that nothing was open to close.
        closeOnEscape(*settings_, [this] {
            if (!settings_->activeScreen()) {
                return false;
            }
            IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::CLOSE_SETTINGS, nullptr);
            return true;
        });
    }
}

void IfaceMain::onSave(const QString& command, const QString& text, const QImage& picture) {
    using S = SaveOpenController;
    if (command == S::GOT_OPEN_ELEMENT) {
        // A slot without a picture gets a null texture, the same as an empty slot does.
        slotModel_.addSlot(text, picture.isNull() ? nullptr : runtime::Texture::fromImage(picture));
    } else if (command == S::GOT_EMPTY_ELEMENT) {
        slotModel_.addSlot(Data::getString(QStringLiteral("empty")), nullptr);
    } else if (command == S::CLOSE_PANEL) {
        sidePanel_->close();
    }
    HostedPictureDialog* dialog = hosted_.pictureDialog.get();
    // Placed after the slot and side panel commands, so those still work in a frame without a
    // picture dialog.
    if (!dialog) {
        return;
    }
    if (command == S::INIT_SCREENSHOOTS_PANEL) {
        dialog->init();
        addChild(dialog->panel());
        closeOnEscape(*dialog->panel(), [dialog] {
            runtime::DisplayObject* panel = dialog->panel();
            if (!panel || !panel->parent()) {
                return false;
            }
            // As the dialog's close button does.
            SaveOpenController::savesingal.dispatch(SaveOpenController::CLOSE_SCREENSHOOT_PANEL, QString(),
                                                    QImage());
            return true;
        });
    } else if (command == S::ADD_NO_DOORS_IMG) {
        dialog->addButton(picture, true);
    } else if (command == S::ADD_DOORS_IMG) {
        dialog->addButton(picture, false);
    } else if (command == S::CLOSE_SCREENSHOOT_PANEL) {
        // The panel must leave the frame before clear, as HostedPictureDialog requires.
        takeOff(dialog->panel(), this);
        dialog->clear();
    }
}

void IfaceMain::onBrowse(const QString& command, const std::vector<QFileInfo>& files) {
    if (command == SaveOpenController::FILL_LIST_FILES) {
        fileModel_.fill(files);
    }
}

void IfaceMain::onNetwork(const QString& command, const QList<QDomElement>& elements, const QImage&,
                          const QString& first, const QString& second) {
    // Until the gallery has built its display objects there is nothing to show a reply in.
    HostedGallery* gallery = galleryBuilt_ ? hosted_.gallery.get() : nullptr;
    if (!gallery) {
        return;
    }
    if (command == NetworkSignals::UPDATE_GALLERY_DATA) {
        // The order is turned round on purpose: the reply carries the currency first and the price
        // flag second, while fillData takes the price flag first.
        gallery->fillData(elements, second, first);
    } else if (command == NetworkSignals::UPDATE_USERS_LIST_DATA) {
        gallery->fillUsersData(elements);
    } else if (command == NetworkSignals::UPDATE_MY_GALLERY_DATA) {
        gallery->updateMyData();
    } else if (command == NetworkSignals::GOT_UPDATE_SETTINGS) {
        // An empty reply is passed on as a null element, because first() must not be called on an
        // empty list.
        gallery->updateSettnigsView(elements.isEmpty() ? QDomElement() : elements.first());
    }
}

void IfaceMain::onLanguage() {
    // These texts were looked up when the controls were built, so they are fetched again here. A
    // gallery that is not built yet has no texts to renew.
    titleStepColumn();
    gallery_->setLabel(Data::getString(QStringLiteral("gallery")));
    sidePanel_->readTexts();
    if (galleryBuilt_ && hosted_.gallery) {
        hosted_.gallery->updateStrings();
    }
}

// ---- Panels ----

void IfaceMain::setStepsVisible(bool visible) {
    tabs_->setVisible(visible);
    navigator_->setVisible(visible);
}

void IfaceMain::galleryPressed() {
    if (!hosted_.gallery) {
        return;
    }
    if (!galleryBuilt_) {
        // Set before addVisual, so that a server reply arriving during that call already passes
        // the test in onNetwork.
        galleryBuilt_ = true;
        hosted_.gallery->addVisual();
    }
    setStepsVisible(false);
    hosted_.gallery->setVisible(true);
    // Read after addVisual, which fills galleryPanel_ through ADD_GALLERY_PANEL. It is null if no
    // panel was handed over, and then no Escape handler is set.
    if (runtime::DisplayObject* panel = galleryPanel_.get()) {
        closeOnEscape(*panel, [this] {
            runtime::DisplayObject* shown = galleryPanel_.get();
            if (!shown || !shown->visible()) {
                return false;
            }
            IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::REMOVE_GALLERY_PANEL, nullptr);
            return true;
        });
    }
}

void IfaceMain::openSidePanel() {
    sidePanel_->refreshTitle();
    if (!sidePanel_->parent()) {
        addChild(sidePanel_);
    } else {
        // The last child is drawn on top, so a panel that is already open is raised above whatever
        // was added since.
        setChildIndex(sidePanel_, numChildren() - 1);
    }
    closeOnEscape(*sidePanel_, [this] {
        if (!sidePanel_->parent()) {
            return false;
        }
        sidePanel_->close();
        return true;
    });
}

// The close function returns true when it closed something and false when its panel was not
// showing. Without a toolkit for this frame nothing is registered, and Escape does not close the
// panel.
void IfaceMain::closeOnEscape(const runtime::DisplayObject& panel, std::function<bool()> close) {
    if (runtime::ui::Toolkit* toolkit = runtime::ui::Toolkit::of(this)) {
        toolkit->focus().addEscapeTarget(panel, std::move(close));
    }
}
