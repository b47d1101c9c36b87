// Every screen, panel, alert, tip and form of the running program, walked by touch in each
// language (with mobile mode on, and off for the result's order and PDF), reads in that language
// alone: a Russian screen shows no Latin word, an English one no Cyrillic letter. Names that come
// from the catalogue, the gallery or the user, the currency table and the languages' own names are
// left out, and so are the few names every language writes alike (file formats, the documents
// folder). A language chosen on the settings panel re-labels what is shown at once.
#include "Signals.h"
#include "iface/IfaceMain.h"
#include "iface/elements/BackFonPositioner.h"
#include "iface/elements/GalleryPanel.h"
#include "iface/elements/MyPanel.h"
#include "iface/elements/SaveImagePanel.h"
#include "iface/elements/SaveSidePanel.h"
#include "iface/elements/SignInPanel.h"
#include "iface/screens/DoorScreen.h"
#include "iface/screens/FillRovuScreen.h"
#include "iface/screens/FinalScreen.h"
#include "iface/screens/FormScreen.h"
#include "iface/screens/settings/MainSettingSreen.h"
#include "iface/screens/settings/SaveFavorite.h"
#include "iface/screens/settings/SaveScreen.h"
#include "iface/screens/settings/SettingsRows.h"
#include "iface/theme/GalleryItemRender.h"
#include "rovu/controller/AdController.h"
#include "rovu/controller/CurencyFiller.h"
#include "rovu/items/GalleryItem.h"
#include "rovu/items/ListItem.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/main/Rovu.h"
#include "rovu/signals/MessageSignal.h"
#include "runtime/device/FilePicker.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/services/AdClient.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/GroupedList.h"
#include "runtime/ui/ItemRenderer.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ListCollection.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScreenNavigator.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"
#include "support/Finger.h"
#include "support/FrameCatcher.h"
#include "support/RunningDevice.h"
#include "support/StartedProgram.h"

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

// Names every language writes alike: file formats, the documents folder and its materials folder.
const QStringList kSameInEveryLanguage = {"PDF", "pdf", "Email",  "JPG",      "PNG",
                                          "GIF", "BMP", "Zarvik", "materials"};
// What the user types in this walk.
const QString kTypedName = QStringLiteral("2024");

// The text with every whole occurrence of a name blanked out: not inside a longer word, so a
// currency sign "P" leaves "PDF" alone.
QString withoutNames(QString text, const QStringList& names) {
    for (const QString& name : names) {
        if (name.isEmpty()) {
            continue;
        }
        for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
            const qsizetype end = at + name.size();
            const bool alone = (at == 0 || !text[at - 1].isLetter() || !name.front().isLetter()) &&
                               (end >= text.size() || !text[end].isLetter() || !name.back().isLetter());
            if (alone) {
                text.replace(at, name.size(), QString(name.size(), QLatin1Char(' ')));
            }
        }
    }
    // A name cut short to fit its place ends in "…".
    if (text.endsWith(QChar(0x2026))) {
        const QString start = text.chopped(1).trimmed();
        for (const QString& name : names) {
            if (!start.isEmpty() && name.startsWith(start)) {
                return QString();
            }
        }
    }
    return text;
}

// The words of the other script in a text shown in the current language: any Cyrillic letter in
// English, any Latin word of two letters or more in Russian (axis letters such as X stand alone).
QStringList foreignWords(const QString& shown, const QStringList& names) {
    const QString text = withoutNames(shown, names);
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]+"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    const QRegularExpression& foreign = Data::language == QLatin1String("ru") ? latin : cyrillic;
    QStringList found;
    for (auto match = foreign.globalMatch(text); match.hasNext();) {
        found << match.next().captured();
    }
    return found;
}

// The names the program shows that are not its own texts: the catalogue's sets and rows, the
// gallery's designs and users, the currency table, the languages as they name themselves.
QStringList outsideNames(IfaceMain& frame) {
    QStringList names{QStringLiteral("English"), QStringLiteral("Русский"), Data::MONEY, kTypedName};
    for (const auto* sets : {&Data::dspData, &Data::dvpData, &Data::doorsData, &Data::profilesData}) {
        for (const CatalogueSet& set : *sets) {
            names << set.title;
        }
    }
    for (const auto* kinds :
         {&Data::dspDataVector, &Data::dvpDataVector, &Data::doorsDataVector, &Data::profilesDataVector}) {
        for (const CatalogueRows& rows : *kinds) {
            for (const auto& row : rows) {
                names << row->title;
            }
        }
    }
    for (const CurencyFiller::Currency& currency : CurencyFiller::table()) {
        names << QString::fromUtf8(currency.label).trimmed() << QString::fromUtf8(currency.symbol);
    }
    if (auto* gallery = dynamic_cast<GalleryPanel*>(frame.gallery()); gallery && gallery->listColl()) {
        for (const QVariant& row : gallery->listColl()->items()) {
            if (const auto design = row.value<std::shared_ptr<GalleryItem>>()) {
                names << design->nazva() << design->opis() << design->userName();
            }
        }
    }
    // The longer first, so a name inside another one does not cut it in two.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    names << kSameInEveryLanguage;
    return names;
}

// The program in one language, walked by the finger.
class Walk {
  public:
    Walk(const QString& language, bool desktop)
        : desktop_(desktop), program_(options(desktop), {{"language", language.toStdString()}}) {}

    static runtime::DeviceOptions options(bool desktop) {
        runtime::DeviceOptions o;
        o.desktop = desktop;
        return o;
    }

    bool start() {
        if (!program_.start() || !catcher_.frame) {
            return false;
        }
        finger_ = std::make_unique<Finger>(stage(), *Rovu::toolkit);
        return true;
    }

    runtime::Stage& stage() { return program_.app->stage(); }
    IfaceMain& frame() { return *catcher_.frame; }
    Finger& finger() { return *finger_; }
    StartedProgram& program() { return program_; }

    // Every text on the front stage now, each checked against the current language.
    void check(const QString& where) {
        Rovu::toolkit->validate();
        const QStringList names = outsideNames(frame());
        // The banner is the ad network's, in whatever language it sends.
        const runtime::AdClient* ads = program_.app->ads() ? program_.app->ads()->client() : nullptr;
        const std::optional<QRectF> banner = ads ? ads->bannerArea() : std::nullopt;
        int texts = 0;
        for (QGraphicsItem* item : stage().frontScene().items()) {
            if (!item->isVisible() || (banner && banner->contains(item->sceneBoundingRect()))) {
                continue;
            }
            QString text;
            if (auto* field = dynamic_cast<runtime::TextField*>(item); field && field->isOnStage()) {
                text = field->text();
            } else if (auto* input = dynamic_cast<runtime::ui::TextInput*>(item);
                       input && input->isOnStage() && input->text().isEmpty()) {
                text = input->prompt();
            }
            if (text.trimmed().isEmpty()) {
                continue;
            }
            ++texts;
            const QStringList foreign = foreignWords(text, names);
            EXPECT_TRUE(foreign.isEmpty())
                << Data::language.toStdString() << ", " << where.toStdString() << ": \"" << text.toStdString()
                << "\" has \"" << foreign.join("\", \"").toStdString() << "\"";
        }
        EXPECT_GT(texts, 0) << where.toStdString() << " shows no text";
        ++places;
        // Kept beside the build, to be looked at.
        QString name = QStringLiteral("%1%2_%3_%4")
                           .arg(desktop_ ? "desktop_" : "", Data::language)
                           .arg(places, 3, 10, QLatin1Char('0'))
                           .arg(where);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("_"));
        saveScreenshot(stage(), {1024, 600, 160}, QStringLiteral("languages"), name);
    }

    // An open pop-up of that kind, the newest first.
    template <class T>
    T* open() {
        Rovu::toolkit->validate();
        for (QGraphicsItem* item : stage().frontScene().items()) {
            if (auto* found = dynamic_cast<T*>(item); found && found->isOpen() && found->isOnStage()) {
                return found;
            }
        }
        return nullptr;
    }
    // The alert that opens, checked and closed by the button of that index.
    void checkAlert(const QString& where, int button = 0) {
        runtime::ui::Alert* alert = nullptr;
        ASSERT_TRUE(runUntil([&] { return (alert = open<runtime::ui::Alert>()) != nullptr; }))
            << where.toStdString();
        check(where);
        finger().tap(*alert->buttons().at(button));
    }
    // Each tip of the step as it comes, checked and answered by its "next".
    void checkTips(const QString& step, int count) {
        for (int i = 0; i < count; ++i) {
            runtime::ui::Callout* tip = nullptr;
            ASSERT_TRUE(runUntil([&] { return (tip = open<runtime::ui::Callout>()) != nullptr; }))
                << step.toStdString() << " tip " << i + 1;
            check(step + " tip " + QString::number(i + 1));
            const runtime::ui::Button* next = labelled(Data::getString("next"));
            ASSERT_NE(next, nullptr);
            finger().tap(*next);
        }
    }
    const runtime::ui::Button* labelled(const QString& label) { return buttonLabelled(stage(), label); }
    template <class T>
    T* step() {
        Rovu::toolkit->validate();
        return dynamic_cast<T*>(frame().navigator().activeScreen());
    }
    template <class T>
    T* settingsScreen() {
        Rovu::toolkit->validate();
        return dynamic_cast<T*>(frame().settingsNavigator().activeScreen());
    }
    MainSettingSreen* openSettings() {
        finger().tap(*frame().rightWidgets().at(2));
        return settingsScreen<MainSettingSreen>();
    }
    void tapRow(MainSettingSreen& main, const QString& id) {
        Rovu::toolkit->validate();
        runtime::DisplayObject* row = settingsRowInView(main, id);
        ASSERT_NE(row, nullptr) << id.toStdString();
        finger().tap(*row);
    }
    void tapTab(int index) { finger().tap(*frame().tabs().tabAt(index)); }

    int places = 0;

  private:
    bool desktop_;
    FrameCatcher catcher_;
    StartedProgram program_;
    std::unique_ptr<Finger> finger_;
};

// The six steps with their tips, a member placed and doors mounted, the header's pickers, total,
// notices and camera.
void walkTheSteps(Walk& walk) {
    walk.check("size step");
    walk.checkTips("size step", 1);
    walk.tapTab(1);
    walk.check("built-in step");
    walk.checkTips("built-in step", 1);
    walk.tapTab(2);
    walk.check("materials step");
    walk.checkTips("materials step", 3);
    walk.tapTab(3);
    auto* filling = walk.step<FillRovuScreen>();
    ASSERT_NE(filling, nullptr);
    walk.check("filling step");
    walk.checkTips("filling step", 1);
    walk.finger().press(walk.finger().centreOf(filling->shelfTool()));
    walk.finger().moveTo(QPointF(Data::ROVU_X, Data::ROVU_Y) + QPointF(700, 900) * Data::KOEF, 12);
    walk.finger().hold();
    walk.finger().lift();
    walk.checkTips("filling step, a shelf placed", 1);
    walk.tapTab(4);
    auto* doors = walk.step<DoorScreen>();
    ASSERT_NE(doors, nullptr);
    walk.checkTips("doors step", 5);
    walk.finger().tap(doors->mountButton());
    walk.check("doors step, doors mounted");
    // The header pickers show the door's infill and profile, each with its caption.
    for (runtime::DisplayObject* picker : walk.frame().leftWidgets()) {
        if (picker == &walk.frame().toggle3D() || picker == &walk.frame().galleryButton()) {
            continue;
        }
        walk.finger().tap(*picker);
        ASSERT_NE(walk.open<runtime::ui::Callout>(), nullptr);
        walk.check("header picker");
        walk.open<runtime::ui::Callout>()->close();
    }
    walk.tapTab(5);
    walk.check("result step");

    // The total's breakdown.
    walk.finger().tap(*walk.frame().rightWidgets().back());
    ASSERT_NE(walk.open<runtime::ui::Callout>(), nullptr);
    walk.check("total breakdown");
    walk.open<runtime::ui::Callout>()->close();
    // Every notice, as its raiser shows it, then the list that keeps them.
    for (int code = 1; code <= 8; ++code) {
        MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE,
                                              std::make_shared<MessageItem>(code, true));
        if (walk.open<runtime::ui::Alert>()) {
            walk.checkAlert(QStringLiteral("notice %1").arg(code));
        }
    }
    auto* notices = dynamic_cast<runtime::ui::PickerList*>(walk.frame().rightWidgets().front());
    ASSERT_NE(notices, nullptr);
    walk.finger().tap(*notices);
    walk.check("notice list");
    notices->closeList();
    // The camera's picture-save dialog.
    walk.finger().tap(*walk.frame().rightWidgets().at(1));
    auto* dialog = dynamic_cast<SaveImagePanel*>(walk.frame().pictureDialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(runUntil([&] { return dialog->panel()->isOnStage(); }));
    walk.check("picture dialog");
    walk.finger().tap(dialog->closeBtn());
}

// The result's actions of each mode: the save panel on a device, the PDF and the order elsewhere.
void walkTheResult(Walk& walk, bool desktop) {
    walk.tapTab(5);
    auto* result = walk.step<FinalScreen>();
    ASSERT_NE(result, nullptr);
    if (!desktop) {
        walk.finger().tap(*result->saveBtn());
        walk.check("side panel, slots");
        walk.finger().tap(walk.frame().sidePanel().browseButton());
        walk.check("side panel, files");
        walk.finger().tap(walk.frame().sidePanel().closeButton());
        return;
    }
    runtime::FilePicker::setSaveChooser([](const QString&, const QString&, const QStringList&,
                                           runtime::FilePicker::Answer answer) { answer(QString()); });
    walk.finger().tap(*result->printBtn());
    walk.checkAlert("PDF prompt");
    runtime::FilePicker::setSaveChooser({});
    walk.finger().tap(*result->zakazBtn());
    auto* form = walk.step<FormScreen>();
    ASSERT_NE(form, nullptr);
    walk.check("order form");
    walk.finger().tap(form->orderButton());
    walk.checkAlert("order form, no e-mail");
    form->mail().editor().insert(QStringLiteral("x@y"));
    walk.finger().tap(form->orderButton());
    walk.checkAlert("order form, an e-mail of no shape");
    form->mail().editor().selectAll();
    form->mail().editor().insert(QStringLiteral("buyer@example.test"));
    form->phone().editor().insert(QStringLiteral("call me"));
    walk.finger().tap(form->orderButton());
    walk.checkAlert("order form, no phone number");
    form->phone().editor().selectAll();
    form->phone().editor().insert(QStringLiteral("+7 900 000-00-00"));
    walk.finger().tap(form->orderButton());
    walk.checkAlert("order answer");
}

// The settings panel: its list, pickers, every screen behind it, the saves with their question and
// confirmations, the sign-in prompt and panel, the device picture with the positioning panel.
void walkTheSettings(Walk& walk) {
    QTemporaryDir folder;
    const QString picture = folder.filePath("room.png");
    QImage room(64, 48, QImage::Format_RGB32);
    room.fill(Qt::darkCyan);
    ASSERT_TRUE(room.save(picture));

    MainSettingSreen* main = walk.openSettings();
    ASSERT_NE(main, nullptr);
    walk.check("settings");
    main->settingList()->setScrollPosition(0, main->settingList()->maxVerticalScrollPosition());
    walk.check("settings, end of the list");
    walk.tapRow(*main, QStringLiteral("currency"));
    walk.check("currency picker");
    main->currencyPicker()->closeList();
    walk.tapRow(*main, QStringLiteral("lang"));
    walk.check("language picker");
    main->languagePickerControl()->closeList();
    walk.tapRow(*main, MainSettingSreen::SAVE_TO_GALLERY);
    walk.checkAlert("sign-in prompt", 0);
    auto* signIn = dynamic_cast<SignInPanel*>(walk.frame().signIn());
    ASSERT_NE(signIn, nullptr);
    ASSERT_TRUE(signIn->panel()->isOnStage());
    walk.check("sign-in panel");
    walk.finger().tap(signIn->signInButton());
    ASSERT_FALSE(signIn->message().isEmpty()) << "no name, no password: the panel says so";
    walk.check("sign-in panel, nothing typed");
    walk.finger().tap(signIn->closeButton());

    walk.tapRow(*main, MainSettingSreen::SHOW_SAVE);
    auto* save = walk.settingsScreen<SaveScreen>();
    ASSERT_NE(save, nullptr);
    walk.check("save screen");
    walk.finger().tap(*save->saveButton());
    walk.checkAlert("save screen, no name");
    save->nameField()->editor().insert(kTypedName);
    walk.finger().tap(*save->saveButton());
    walk.checkAlert("save confirmation");
    walk.finger().tap(*save->saveButton());
    walk.checkAlert("replace question", 1);
    walk.finger().tap(*save->backButtonControl());

    for (const QString& id :
         {MainSettingSreen::SHOW_OPEN, MainSettingSreen::OPEN_FAVORITE, MainSettingSreen::LOAD_INTERIOR}) {
        main = walk.settingsScreen<MainSettingSreen>();
        ASSERT_NE(main, nullptr);
        walk.tapRow(*main, id);
        auto* screen = walk.settingsScreen<BaseSettingsScreen>();
        ASSERT_NE(screen, nullptr);
        walk.check(id);
        // Opening a favourite leads to the size step, whose tip comes again.
        if (walk.open<runtime::ui::Callout>()) {
            walk.checkTips(id, 1);
        }
        walk.finger().tap(*screen->backButtonControl());
    }
    main = walk.settingsScreen<MainSettingSreen>();
    walk.tapRow(*main, MainSettingSreen::SAVE_FAVORITE);
    auto* favourite = walk.settingsScreen<SaveFavorite>();
    ASSERT_NE(favourite, nullptr);
    walk.check("save favourite");
    walk.finger().tap(favourite->slotList()->rendererFor(0)->control());
    ASSERT_NE(walk.open<runtime::ui::Alert>(), nullptr);
    walk.check("saving alert");
    ASSERT_TRUE(runUntil([&] {
        runtime::ui::Alert* alert = walk.open<runtime::ui::Alert>();
        return alert && alert->title() == Data::getString("saved");
    }));
    walk.checkAlert("favourite confirmation");
    walk.finger().tap(*favourite->backButtonControl());

    main = walk.settingsScreen<MainSettingSreen>();
    runtime::FilePicker::setChooser(
        [&](const QString&, const QStringList&, runtime::FilePicker::Answer answer) { answer(picture); });
    walk.tapRow(*main, MainSettingSreen::INTERIOR_FROM_SD);
    walk.checkAlert("device picture prompt");
    runtime::FilePicker::setChooser({});
    auto* positioner = dynamic_cast<BackFonPositioner*>(walk.frame().positioner());
    ASSERT_NE(positioner, nullptr);
    ASSERT_TRUE(positioner->panel()->isOnStage());
    walk.check("positioning panel");
    walk.finger().tap(*positioner->doneButton());
    walk.finger().tap(*walk.settingsScreen<MainSettingSreen>()->closeButtonControl());
}

// The gallery's four tabs, signed out.
void walkTheGallery(Walk& walk) {
    walk.finger().tap(walk.frame().galleryButton());
    auto& gallery = *dynamic_cast<GalleryPanel*>(walk.frame().gallery());
    ASSERT_TRUE(runUntil([&] { return gallery.listColl()->length() == 3; }));
    for (int tab = 0; tab < 4; ++tab) {
        walk.finger().tap(*gallery.tabBar().tabAt(tab));
        runUntil([&] { return gallery.listColl()->length() > 0 || tab > 1; }, 3000);
        if (tab == 0) {
            walk.finger().tap(*dynamic_cast<GalleryItemRender*>(gallery.listGallery().rendererFor(0)));
        }
        walk.check(QStringLiteral("gallery tab %1").arg(tab + 1));
    }
    walk.finger().tap(gallery.panel()->closeButton());
}

void walkIn(const QString& language) {
    SCOPED_TRACE(language.toStdString());
    Walk walk(language, false);
    ASSERT_TRUE(walk.start());
    ASSERT_EQ(Data::language, language);
    walkTheSteps(walk);
    walkTheResult(walk, false);
    walkTheSettings(walk);
    walkTheGallery(walk);
    EXPECT_GE(walk.places, 40);
}

void walkTheDesktopIn(const QString& language) {
    SCOPED_TRACE(language.toStdString());
    Walk walk(language, true);
    ASSERT_TRUE(walk.start());
    walk.checkTips("size step", 1);
    walkTheResult(walk, true);
}

}  // namespace

TEST(Languages, EveryScreenReadsInEnglishAlone) {
    walkIn(QStringLiteral("en"));
    walkTheDesktopIn(QStringLiteral("en"));
}

TEST(Languages, EveryScreenReadsInRussianAlone) {
    walkIn(QStringLiteral("ru"));
    walkTheDesktopIn(QStringLiteral("ru"));
}

// Chosen on the settings panel, the other language re-labels the panel, the step and the header
// at once, and the question that follows asks in it.
TEST(Languages, ALanguageChosenRelabelsWhatIsShown) {
    Walk walk(QStringLiteral("en"), false);
    ASSERT_TRUE(walk.start());
    walk.checkTips("size step", 1);
    walk.tapTab(4);
    walk.checkTips("doors step", 5);
    MainSettingSreen* main = walk.openSettings();
    ASSERT_NE(main, nullptr);
    walk.tapRow(*main, QStringLiteral("lang"));
    runtime::ui::PickerList& languages = *main->languagePickerControl();
    ASSERT_TRUE(languages.isOpen());
    walk.finger().tap(languages.list()->rendererFor(1)->control());
    ASSERT_EQ(Data::language, "ru");
    walk.checkAlert("catalogue question", 1);
    walk.check("settings, Russian chosen");
    walk.finger().tap(*main->closeButtonControl());
    walk.check("doors step, Russian chosen");
    walk.tapTab(5);
    walk.check("result step, Russian chosen");
}
