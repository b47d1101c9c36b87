#pragma once

#include "iface/HostedGallery.h"
#include "iface/HostedPictureDialog.h"
#include "iface/HostedPositioner.h"
#include "iface/HostedSignIn.h"
#include "iface/OptionsData.h"
#include "iface/OptionsDataSaveOpen.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/display/Sprite.h"
#include "runtime/signal/Signal.h"

#include <QColor>
#include <QDomElement>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class SaveSidePanel;
namespace runtime {
class Quad;
}
namespace runtime::ui {
class Button;
class Header;
class Screen;
class ScreenNavigator;
class TabBar;
class ToggleButton;
}  // namespace runtime::ui

// The interface frame: every control of the application apart from the drawing. The column of six
// step tabs with the step screens beside it, the header bar across the top of the drawing (the 3D
// toggle and the gallery button, the header pickers, and on the right the widgets other parts hand
// in), a thin download progress line, the side panel for saving the design, the settings navigator
// and the hosted panels (web gallery, picture-save dialog, background positioning).
//
// It has no public operations: commands on its buses and its own controls drive it. Its regions
// are separate display objects, so the drawing area right of the tab column and below the header
// stays touchable for the layers beneath.
//
// Every change of step, by a tab, a screen's back or forward button or "navigate to first", is
// announced once as "change tab" with the step's id; showing the first step at creation is not.
// A step whose screen this program does not have shows an empty step column under its title, and
// its tab still leads to it; a hosted panel this program does not have leaves its commands without effect.
class IfaceMain : public runtime::Sprite {
  public:
    // Step screen ids.
    static inline const QString SIZE_SELECT = QStringLiteral("main");
    static inline const QString BUILDIN = QStringLiteral("buildin");
    static inline const QString MATERIAL_SCREEN = QStringLiteral("material screen");
    static inline const QString FIILL_SCREEN = QStringLiteral("fil scren");
    static inline const QString DOOR_SCREEN = QStringLiteral("doors");
    static inline const QString FINAL_SCREEN = QStringLiteral("final");
    static inline const QString FORM_SCREEN = QStringLiteral("final form");
    // The result step's event that leads to the order form.
    static inline const QString FORM = QStringLiteral("form");

    // Settings screen ids and their events.
    static inline const QString MAIN_SETTINGS = QStringLiteral("main settings screen");
    static inline const QString SAVE_SCREEN = QStringLiteral("save screen");
    static inline const QString OPEN_SCREEN = QStringLiteral("save open");
    static inline const QString OPEN_FAVORITE = QStringLiteral("open fav screen");
    static inline const QString SAVE_FAVORITE = QStringLiteral("save fav screen");
    static inline const QString LOAD_INTERIOR = QStringLiteral("laod interior");
    static inline const QString COMPLETE = QStringLiteral("complete");

    // Style names.
    static inline const QString HEADER_STYLE = QStringLiteral("HEADER_MENU_CONTAINER");
    static inline const QString TOGGLE_3D_STYLE = QStringLiteral("toogle button swithcer");
    static inline const QString GALLERY_STYLE = QStringLiteral("blue btn");
    static constexpr double kProgressHeight = 5;
    static inline const QColor kProgressColor = QColor(0xE5, 0xE5, 0xE5);

    // The panels the frame hosts; each may be absent.
    struct HostedPanels {
        std::unique_ptr<HostedGallery> gallery;
        std::unique_ptr<HostedPictureDialog> pictureDialog;
        std::unique_ptr<HostedPositioner> positioner;
        std::unique_ptr<HostedSignIn> signIn;
        // The panels of this program.
        static HostedPanels ofProgram();
    };

    // Step screens by id: a factory that builds the screen each time its step is shown.
    using ScreenFactory = std::function<runtime::ui::Screen*()>;
    using StepScreens = std::map<QString, ScreenFactory>;
    // The step screens of this program.
    static StepScreens stepScreensOfProgram();

    explicit IfaceMain(StepScreens screens = stepScreensOfProgram(),
                       HostedPanels panels = HostedPanels::ofProgram());
    ~IfaceMain() override;

    // The controls, for the parts that hand the frame their widgets and for tests.
    runtime::ui::TabBar& tabs() const { return *tabs_; }
    runtime::ui::ScreenNavigator& navigator() const { return *navigator_; }
    // The step column's header under the step screens.
    runtime::ui::Header& stepHeader() const { return *stepHeader_; }
    runtime::ui::Header& headerBar() const { return *header_; }
    runtime::ui::ToggleButton& toggle3D() const { return *toggle3D_; }
    runtime::ui::Button& galleryButton() const { return *gallery_; }
    // The progress line: shown or hidden, and its value from 0 to 100.
    const runtime::Quad& progressLine() const { return *progress_; }
    double progressValue() const { return progressValue_; }
    SaveSidePanel& sidePanel() const { return *sidePanel_; }
    runtime::ui::ScreenNavigator& settingsNavigator() const { return *settings_; }
    HostedGallery* gallery() const { return hosted_.gallery.get(); }
    HostedPictureDialog* pictureDialog() const { return hosted_.pictureDialog.get(); }
    HostedPositioner* positioner() const { return hosted_.positioner.get(); }
    HostedSignIn* signIn() const { return hosted_.signIn.get(); }
    OptionsData& slotModel() { return slotModel_; }
    OptionsDataSaveOpen& fileModel() { return fileModel_; }
    // The header's widgets, left to right.
    std::vector<runtime::DisplayObject*> leftWidgets() const;
    std::vector<runtime::DisplayObject*> rightWidgets() const;

  private:
    using Widgets = std::vector<runtime::ObjectRef<runtime::DisplayObject>>;

    void buildControls(const StepScreens& screens);
    void registerSteps(const StepScreens& screens);
    void registerSettings();
    std::map<QString, ScreenFactory> settingsScreens();

    void onData(const QString& command, double value, double);
    void onIface(const QString& command, runtime::DisplayObject* object);
    void onSave(const QString& command, const QString& text, const QImage& picture);
    void onBrowse(const QString& command, const std::vector<QFileInfo>& files);
    void onNetwork(const QString& command, const QList<QDomElement>& elements, const QImage&,
                   const QString& first, const QString& second);
    void onLanguage();

    // Steps.
    void tabSelected();
    void goTo(const QString& id);
    void showStep(const QString& id);
    int tabIndexOf(const QString& id) const;
    void titleStepColumn();

    // Header lists.
    void setHeaderWidgets(Widgets left, Widgets right);
    static std::vector<runtime::DisplayObject*> alive(const Widgets& widgets);

    void galleryPressed();
    void setStepsVisible(bool visible);
    void openSidePanel();
    // Lets Escape close a panel while it is open, as its close button does.
    void closeOnEscape(const runtime::DisplayObject& panel, std::function<bool()> close);

    OptionsData slotModel_;
    OptionsDataSaveOpen fileModel_;
    HostedPanels hosted_;
    bool galleryBuilt_ = false;
    runtime::ObjectRef<runtime::DisplayObject> galleryPanel_;

    // Under the step screens: the step column's header and background, titled with the step, so a
    // step without a screen shows an empty column.
    runtime::ui::Header* stepHeader_ = nullptr;
    runtime::ui::TabBar* tabs_ = nullptr;
    runtime::ui::ScreenNavigator* navigator_ = nullptr;
    runtime::ui::Header* header_ = nullptr;
    runtime::ui::ToggleButton* toggle3D_ = nullptr;
    runtime::ui::Button* gallery_ = nullptr;
    runtime::Quad* progress_ = nullptr;
    double progressValue_ = 0;
    runtime::ui::ScreenNavigator* settings_ = nullptr;
    SaveSidePanel* sidePanel_ = nullptr;
    Widgets left_;
    Widgets right_;
    runtime::ConnectionList connections_;
};
