// The web gallery in the interface frame, driven by touch as the user drives it, with the server
// client's replies sent as it sends them: what each tab shows and asks for, how a list reply is
// shown (prices, currency, which tab it answers), choosing a design, the owner's gallery, opening,
// editing and deleting own designs, the gallery settings and a language change. The server client
// is not there: the test reads the requests the panel sends on the network bus.
#include "iface/elements/GalleryPanel.h"

#include "Signals.h"
#include "iface/IfaceFixture.h"
#include "iface/IfaceMain.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/elements/MyPanel.h"
#include "iface/elements/SizesContainer.h"
#include "iface/newtheme/NewTheme.h"
#include "iface/theme/GalleryItemRender.h"
#include "rovu/controller/AdControllerBase.h"
#include "rovu/controller/CurencyFiller.h"
#include "rovu/items/GalleryItem.h"
#include "rovu/items/MessageItem.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/AutoComplete.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextArea.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/ToggleSwitch.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QPlainTextEdit>

#include <vector>

namespace {

using N = NetworkSignals;

// What the panel asks of the server client.
const QStringList kRequests = {N::LOAD_GALLERY_DATA_RANDOM, N::LOAD_GALLERY_DATA_BY_NAME,
                               N::LOAD_GALLERY_DATA_BY_ID,  N::LOAD_GALLERY_DATA_BY_ADMIN,
                               N::GALLERY_GET_USER_LIST,    N::OPEN_SLECTED_FILE,
                               N::UPDATE_USER_FILE,         N::DELETE_USER_FILE,
                               N::UPDATE_SETTINGS,          N::LOAD_GALLERY_SETINGS};

// Three designs as the server lists them, newest first.
const char* const kDesigns =
    R"(<item itemid="3" userID="102" username="Boris" nazva="Compact niche" opis="One partition."
             price="38000" wid="1200" hei="2200" glub="450" thumb="gallery/thumbs/3.png"
             file="gallery/files/3.zvk"/>
       <item itemid="2" userID="101" username="Anna" nazva="Bedroom" opis="Long hanging."
             price="92000" wid="2400" hei="2600" glub="650" thumb="gallery/thumbs/2.png"
             file="gallery/files/2.zvk"/>
       <item itemid="1" userID="101" username="Anna" nazva="Hallway" opis="Coats and gloves."
             price="64000" wid="1800" hei="2400" glub="600" thumb="gallery/thumbs/1.png"
             file="gallery/files/1.zvk"/>)";

class GalleryPanelTest : public IfaceFixture {
  protected:
    GalleryPanelTest() : savedBase_(Data::domainNet) {
        Data::domainNet = "http://shop.test/";
        Data::USER_ID = 42;
        Data::LOGGED_IN = false;
        // The application's looks: the rows of the column take their layout from theirs.
        NewThemeRoot::install<NewTheme>(&toolkit);
        IfaceMain::HostedPanels panels;
        auto owned = std::make_unique<GalleryPanel>();
        gallery = owned.get();
        panels.gallery = std::move(owned);
        frame = add(new IfaceMain({}, std::move(panels)));
        connections +=
            N::networkSignal.add([this](const QString& command, const QList<QDomElement>& list, const QImage&,
                                        const QString& callBack, const QString& value) {
                if (kRequests.contains(command)) {
                    log << QStringList{command, callBack, value}.join(" | ");
                    sentElements = list;
                }
            });
        connections += Signals::signalData.add([this](const QString& command, double, double) {
            if (command == Signals::NAVIGATE_TO_FIRST) {
                log << command;
            }
        });
        connections += AdControllerBase::adSignal.add([this](const QString& command) { ads << command; });
        connections += MessageSignal::messageSignal.add(
            [this](const QString& command, const std::shared_ptr<MessageItem>&) { log << command; });
        connections +=
            IfaceSingnals::ifaceSignal.add([this](const QString& command, runtime::DisplayObject*) {
                if (command == IfaceSingnals::SHOW_SIGN_IN) {
                    log << command;
                }
            });
    }
    ~GalleryPanelTest() override {
        connections.clear();
        Data::domainNet = savedBase_;
        Data::USER_ID = -1;
        Data::LOGGED_IN = false;
    }

    void open() { press(frame->galleryButton()); }
    // Tabs are found by id because their captions change with the language. An id that no tab has
    // presses nothing.
    void tapTab(const QString& id) {
        const auto& tabs = gallery->tabBar().tabs();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            if (tabs[i].id == id) {
                press(*gallery->tabBar().tabAt(int(i)));
            }
        }
    }
    // Pending layout is run first, so that the list has taken in new rows before its renderer is
    // asked for. Fetch the tile again after a reply instead of keeping the pointer. The result is
    // null if the row has no renderer of this type.
    GalleryItemRender* tile(int index) {
        toolkit.validate();
        return dynamic_cast<GalleryItemRender*>(gallery->listGallery().rendererFor(index));
    }
    void tapTile(int index) { press(*tile(index)); }

    // The server client's list reply.
    void reply(const QString& items, const QString& usePrice = "1", const QString& currency = "244") {
        // XML allows a single root element, so the loose items are wrapped in one and then
        // collected as its children.
        document.setContent("<gallery>" + items + "</gallery>");
        QList<QDomElement> elements;
        for (QDomElement e = document.documentElement().firstChildElement("item"); !e.isNull();
             e = e.nextSiblingElement("item")) {
            elements << e;
        }
        // The reply reuses the general arguments of the bus: the currency id travels in the
        // callBack place and the use-price flag in the value place.
        N::networkSignal.dispatch(N::UPDATE_GALLERY_DATA, elements, QImage(), currency, usePrice);
        toolkit.validate();
    }
    // For replies that carry at most elements; both string arguments stay empty.
    void network(const QString& command, const QList<QDomElement>& list = {}) {
        N::networkSignal.dispatch(command, list, QImage(), QString(), QString());
        toolkit.validate();
    }
    // Reads the list's data instead of its tiles, so rows scrolled out of view count too.
    QStringList titles() const {
        QStringList names;
        for (const QVariant& row : gallery->listColl()->items()) {
            names << row.value<std::shared_ptr<GalleryItem>>()->nazva();
        }
        return names;
    }
    // The controls beside the list, in display order. Tests compare addresses, which checks the
    // identity, order and number of the controls in one go.
    std::vector<runtime::DisplayObject*> column() const {
        std::vector<runtime::DisplayObject*> items;
        for (int i = 0; i < gallery->infoField().numItems(); ++i) {
            items.push_back(gallery->infoField().itemAt(i));
        }
        return items;
    }
    // Empties the log as it reads it, so the next call returns just what was sent in between.
    // Calling it without using the result discards the traffic of the preparation.
    QString takeLog() {
        const QString lines = log.join("\n");
        log.clear();
        return lines;
    }

    IfaceMain* frame = nullptr;
    GalleryPanel* gallery = nullptr;
    QDomDocument document;
    QStringList log;
    QStringList ads;
    QList<QDomElement> sentElements;
    runtime::ConnectionList connections;

  private:
    QString savedBase_;
};

}  // namespace

TEST_F(GalleryPanelTest, TheFirstShowingLoadsTheRandomListAndAShowingAfterACloseAsksNothing) {
    EXPECT_EQ(gallery->panel(), nullptr) << "built on the first press of the gallery button";
    open();
    ASSERT_NE(gallery->panel(), nullptr);
    EXPECT_EQ(gallery->panel()->parent(), frame);
    EXPECT_TRUE(gallery->panel()->visible());
    EXPECT_FALSE(frame->tabs().visible());
    EXPECT_EQ(gallery->currentTab(), GalleryPanel::RANDOM_TAB);
    EXPECT_EQ(gallery->tabBar().selectedIndex(), 0);
    EXPECT_EQ(gallery->panel()->header().title(), "Random");
    // The fields are command, callBack and value: here the callBack is empty and the value names
    // the tab that asks.
    EXPECT_EQ(takeLog(), "loasd gllery datga |  | random");
    EXPECT_EQ(ads, QStringList{AdControllerBase::SHOW_FOREVER_SMART});
    reply(kDesigns, "");
    EXPECT_EQ(titles(), (QStringList{"Compact niche", "Bedroom", "Hallway"}));
    // Chosen before the close, so that the second showing can prove that the selection survives
    // along with the list.
    tapTile(1);

    press(gallery->panel()->closeButton());
    EXPECT_FALSE(gallery->panel()->visible());
    EXPECT_TRUE(frame->tabs().visible());
    EXPECT_EQ(ads.last(), AdControllerBase::HIDE_FOREVER_SMART);

    open();
    EXPECT_TRUE(gallery->panel()->visible());
    EXPECT_EQ(takeLog(), "") << "no request on a later showing";
    EXPECT_EQ(titles().size(), 3);
    EXPECT_EQ(gallery->nameLabel().text(), "Bedroom") << "the choice stays too";
}

// usePrice and currency are what the reply carries; the fields after them are what the tile and
// the editor must then show.
struct PriceCase {
    const char* name;
    QString usePrice;
    QString currency;
    int iconViews;
    QString tilePrice;
    QString editorUnit;
    bool editorEnabled;
};

class FillData : public GalleryPanelTest, public ::testing::WithParamInterface<PriceCase> {};

// The own gallery is used because its column holds the price editor, so one reply can be checked
// in both places.
TEST_P(FillData, ThePriceCellAndTheEditorFollowTheOwnersSettings) {
    const PriceCase& c = GetParam();
    Data::LOGGED_IN = true;
    open();
    tapTab(GalleryPanel::MY_GALLERY_TAB);
    reply(R"(<item itemid="9" username="Vera" price="64000"/>)", c.usePrice, c.currency);
    GalleryItemRender* shown = tile(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->iconViews(), c.iconViews);
    // The price text is on stage exactly when the tile's view count is kSizesAndPrice. Its text is
    // filled in either way, as the hidden case shows.
    EXPECT_EQ(shown->priceText().isOnStage(), c.iconViews == GalleryPanel::kSizesAndPrice);
    EXPECT_EQ(shown->priceText().text(), c.tilePrice);
    EXPECT_EQ(gallery->priceEditor().label().text(), c.editorUnit);
    EXPECT_EQ(gallery->priceEditor().getEnabled(), c.editorEnabled);
    EXPECT_EQ(gallery->panel()->header().title(), "Vera");
}

// A unit needs both the flag "1" and a known currency: 244 gives "64000 руб.", while 99999 leaves
// "64000 " with its trailing space. The editor depends on the flag alone, so it stays enabled for
// the unknown currency. An empty flag keeps the view count of "1" but shows no unit and disables
// the editor.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillData,
    ::testing::Values(PriceCase{"prices_hidden", "0", "244", 3, "64000 ", "", false},
                      PriceCase{"prices_shown", "1", "244", 4, "64000 руб.", "руб.", true},
                      PriceCase{"no_use_price", "", "244", 4, "64000 ", "", false},
                      PriceCase{"unknown_currency", "1", "99999", 4, "64000 ", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A list reply does not say which tab it belongs to, so the panel has to decide from its own
// state: whether the current tab has a request open. Leaving a tab gives up its request.
TEST_F(GalleryPanelTest, AListIsShownOnlyInTheTabWhoseRequestItAnswers) {
    Data::LOGGED_IN = true;
    open();
    // The random list arrives after the user has moved to the settings, which ask for no list.
    tapTab(GalleryPanel::SETTINGS);
    reply(kDesigns);
    EXPECT_TRUE(titles().isEmpty());
    // The own gallery's list, left for the settings before it came: dropped as well.
    tapTab(GalleryPanel::MY_GALLERY_TAB);
    tapTab(GalleryPanel::SETTINGS);
    reply(R"(<item itemid="9" nazva="Mine"/>)");
    EXPECT_TRUE(titles().isEmpty());
    // Entering the tab again opens a new request, so the same reply that was dropped a moment ago
    // is now accepted.
    tapTab(GalleryPanel::MY_GALLERY_TAB);
    reply(R"(<item itemid="9" nazva="Mine"/>)");
    EXPECT_EQ(titles(), QStringList{"Mine"});
    // The request is answered: nothing else lands in the tab.
    reply(kDesigns);
    EXPECT_EQ(titles(), QStringList{"Mine"});
}

TEST_F(GalleryPanelTest, ChoosingADesignShowsItAndItsOwnerButtonLeadsToTheOwnersGallery) {
    open();
    reply(kDesigns, "");
    takeLog();
    EXPECT_EQ(gallery->ownerButton().label(), "");
    press(gallery->ownerButton());
    EXPECT_EQ(takeLog(), "") << "an empty owner button leads nowhere";

    tapTile(0);
    EXPECT_TRUE(tile(0)->isSelected());
    EXPECT_EQ(gallery->selectedItem()->nazva(), "Compact niche");
    EXPECT_EQ(gallery->nameLabel().text(), "Compact niche");
    EXPECT_EQ(gallery->ownerButton().label(), "Boris");
    EXPECT_EQ(gallery->descriptionText().text(), "One partition.");
    // The three texts are joined so that one comparison covers wid, hei and glub and their places:
    // 1200, 2200 and 450.
    EXPECT_EQ(gallery->sizes().widthText()->text() + " " + gallery->sizes().heightText()->text() + " " +
                  gallery->sizes().depthText()->text(),
              "1200 2200 450");
    EXPECT_EQ(gallery->selectedFileURL(), "gallery/files/3.zvk");

    press(gallery->ownerButton());
    EXPECT_EQ(gallery->currentTab(), GalleryPanel::ONE_GALLERY_TAB);
    EXPECT_EQ(gallery->tabBar().selectedIndex(), 1);
    // Entering the search tab first asks for the user names, then the owner's designs are
    // requested with the id 102 from the chosen item and the name Boris.
    EXPECT_EQ(takeLog(), "get users |  | one_gallery\nload user data by id | 102 | Boris");
    // The old choice, its name and the header are cleared on entering the tab, before any reply
    // has come.
    EXPECT_EQ(gallery->selectedItem(), nullptr);
    EXPECT_EQ(gallery->nameLabel().text(), "");
    EXPECT_EQ(gallery->panel()->header().title(), "");
    reply(R"(<item itemid="3" userID="102" username="Boris" nazva="Compact niche"/>)", "1", "244");
    EXPECT_EQ(gallery->panel()->header().title(), "Boris");
    // The item has no price attribute, so what remains is the separating space and the unit.
    EXPECT_EQ(tile(0)->priceText().text(), " руб.");
}

TEST_F(GalleryPanelTest, OpeningADesignLeadsToTheFirstStepAndDownloadsItsFile) {
    open();
    reply(kDesigns, "");
    takeLog();
    press(gallery->openButton());
    EXPECT_EQ(takeLog(), "") << "nothing chosen, nothing opened";
    EXPECT_FALSE(gallery->openButton().isEnabled()) << "nor offered";
    tapTile(2);
    EXPECT_TRUE(gallery->openButton().isEnabled());
    press(gallery->openButton());
    EXPECT_EQ(takeLog(), "navigate to first\nopen file selected load |  | gallery/files/1.zvk");
}

TEST_F(GalleryPanelTest, OwnDesignsAreEditedAndDeletedInTheirOwnElement) {
    Data::LOGGED_IN = true;
    open();
    tapTab(GalleryPanel::MY_GALLERY_TAB);
    EXPECT_EQ(column(), (std::vector<runtime::DisplayObject*>{
                            &gallery->saveButton(), &gallery->priceCaption(), &gallery->priceEditor(),
                            &gallery->nameInput(), &gallery->descriptionCaption(),
                            &gallery->descriptionInput(), &gallery->deleteButton()}));
    EXPECT_EQ(takeLog(), "loasd gllery datga |  | random\nload by adimnn | 42 | 42");
    reply(R"(<item itemid="7" username="Vera" nazva="Hall" opis="Old" price="64000"/>
             <item username="Vera" nazva="Unsent" price="123456789"/>)");

    tapTile(0);
    EXPECT_EQ(gallery->nameInput().text(), "Hall");
    EXPECT_EQ(gallery->descriptionInput().text(), "Old");
    EXPECT_EQ(gallery->priceEditor().currentValue(), 64000);
    replace(gallery->nameInput(), "Hall 2");
    gallery->descriptionInput().editor().selectAll();
    gallery->descriptionInput().editor().insertPlainText("New");
    // Every price of the range can be typed.
    replace(gallery->priceEditor().field(), "");
    type(gallery->priceEditor().field(), "12345678");
    EXPECT_EQ(gallery->priceEditor().currentValue(), 1234567);

    press(gallery->saveButton());
    EXPECT_EQ(takeLog(), "update one file |  | ");
    ASSERT_EQ(sentElements.size(), 1);
    const QDomElement sent = sentElements.front();
    EXPECT_EQ(sent.attribute("itemid"), "7");
    EXPECT_EQ(sent.attribute("nazva"), "Hall 2");
    EXPECT_EQ(sent.attribute("opis"), "New");
    EXPECT_EQ(sent.attribute("price"), "1234567");
    EXPECT_EQ(tile(0)->title().text(), "Hall 2") << "the tile shows the edit";
    EXPECT_TRUE(tile(0)->isSelected());

    press(gallery->deleteButton());
    EXPECT_EQ(takeLog(), "delete file |  | ");
    EXPECT_EQ(sentElements.front().attribute("itemid"), "7");

    // A design without an id on the server can be neither saved nor deleted; its price, longer
    // than the field allows to type, is shown whole.
    tapTile(1);
    EXPECT_EQ(gallery->priceEditor().field().text(), "123456789");
    EXPECT_FALSE(gallery->saveButton().isEnabled());
    EXPECT_FALSE(gallery->deleteButton().isEnabled());
    press(gallery->saveButton());
    press(gallery->deleteButton());
    EXPECT_EQ(takeLog(), "");
    tapTile(0);
    EXPECT_TRUE(gallery->saveButton().isEnabled());
    EXPECT_TRUE(gallery->deleteButton().isEnabled());
}

// Signed in from a tab's login button, the user comes back to that tab.
TEST_F(GalleryPanelTest, SignedOutTheOwnTabsShowOnlyTheLoginButtonWhichLeadsToTheSignIn) {
    open();
    takeLog();
    const struct {
        QString tab;
        const char* request;
    } tabs[] = {{GalleryPanel::MY_GALLERY_TAB, "load by adimnn | 42 | 42"},
                {GalleryPanel::SETTINGS, "load gallery settings |  | "}};
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.tab.toStdString());
        Data::LOGGED_IN = false;
        tapTab(tab.tab);
        EXPECT_EQ(column(), std::vector<runtime::DisplayObject*>{&gallery->loginButton()});
        EXPECT_EQ(takeLog(), tab.request);
        press(gallery->loginButton());
        EXPECT_EQ(takeLog(), IfaceSingnals::SHOW_SIGN_IN) << "the sign-in panel is asked for";
        Data::LOGGED_IN = true;
        gallery->updateMyData();
        EXPECT_EQ(gallery->currentTab(), tab.tab);
        EXPECT_EQ(takeLog(), tab.request);
        EXPECT_NE(column(), std::vector<runtime::DisplayObject*>{&gallery->loginButton()});
    }
    // A later reload (after a delete) is of the own designs again.
    gallery->updateMyData();
    EXPECT_EQ(gallery->currentTab(), GalleryPanel::MY_GALLERY_TAB);
}

TEST_F(GalleryPanelTest, TheSettingsTabShowsAndSavesTheGallerysSettings) {
    Data::LOGGED_IN = true;
    open();
    tapTab(GalleryPanel::SETTINGS);
    EXPECT_EQ(column(), (std::vector<runtime::DisplayObject*>{&gallery->saveButton(), &gallery->nameInput(),
                                                              &gallery->currencyPicker(),
                                                              gallery->showPriceSwitch().parent()}));
    takeLog();
    press(gallery->saveButton());
    EXPECT_EQ(takeLog(), "") << "without a currency nothing is saved";
    EXPECT_FALSE(gallery->saveButton().isEnabled()) << "nor offered";

    QDomDocument settings;
    QDomElement item = settings.createElement("item");
    item.setAttribute("currency", "243");
    item.setAttribute("user_name", "Anna");
    item.setAttribute("use_price", "1");
    network(N::GOT_UPDATE_SETTINGS, {item});
    EXPECT_EQ(gallery->currencyPicker().selectedItem().toMap().value(CurencyFiller::ID), "243");
    EXPECT_TRUE(gallery->saveButton().isEnabled());
    EXPECT_EQ(gallery->nameInput().text(), "Anna");
    EXPECT_TRUE(gallery->showPriceSwitch().isSelected());
    // An unknown currency and an unreadable flag change neither.
    item.setAttribute("currency", "99999");
    item.setAttribute("use_price", "yes");
    network(N::GOT_UPDATE_SETTINGS, {item});
    EXPECT_EQ(gallery->currencyPicker().selectedItem().toMap().value(CurencyFiller::ID), "243");
    EXPECT_TRUE(gallery->showPriceSwitch().isSelected());

    press(gallery->showPriceSwitch());
    replace(gallery->nameInput(), "Anna K");
    press(gallery->saveButton());
    EXPECT_EQ(takeLog(), "update settnis |  | ");
    ASSERT_EQ(sentElements.size(), 1);
    EXPECT_EQ(sentElements.front().attribute("currency"), "243");
    EXPECT_EQ(sentElements.front().attribute("user_name"), "Anna K");
    EXPECT_EQ(sentElements.front().attribute("use_price"), "0");
}

TEST_F(GalleryPanelTest, AfterASignInOrADeletionTheOwnGalleryIsEnteredAnew) {
    Data::LOGGED_IN = true;
    open();
    network(N::UPDATE_MY_GALLERY_DATA);
    EXPECT_EQ(gallery->currentTab(), GalleryPanel::MY_GALLERY_TAB);
    // The tabs stand in the order random, search, own gallery, settings, so the own gallery has
    // index 2.
    EXPECT_EQ(gallery->tabBar().selectedIndex(), 2);
    reply(R"(<item itemid="7" nazva="Hall"/>)");
    // Gives the panel a list, a choice and a filled name field, so that the second entry has
    // something to clear.
    tapTile(0);
    takeLog();
    // Already there: rebuilt and asked again.
    network(N::UPDATE_MY_GALLERY_DATA);
    EXPECT_EQ(takeLog(), "load by adimnn | 42 | 42");
    // The old rows go at once, without waiting for the answer to the new request.
    EXPECT_TRUE(titles().isEmpty());
    EXPECT_EQ(gallery->selectedItem(), nullptr);
    EXPECT_EQ(gallery->nameInput().text(), "");
}

TEST_F(GalleryPanelTest, TheServersUserNamesAreSuggestedAndTheSearchSendsTheTextAsTyped) {
    open();
    tapTab(GalleryPanel::ONE_GALLERY_TAB);
    // The search field shares a row with other controls or padding of its own, so the column's
    // first item is its parent.
    EXPECT_EQ(column()[0], gallery->searchInput().parent());
    document.setContent(
        QStringLiteral(R"(<users><user user_name="Anna"/><user user_name="Boris"/></users>)"));
    network(N::UPDATE_USERS_LIST_DATA, {document.documentElement().firstChildElement("user"),
                                        document.documentElement().lastChildElement("user")});
    EXPECT_EQ(gallery->usrsList(), (QStringList{"Anna", "Boris"}));
    // Typed in lower case, the text still opens the suggestions although the stored name starts
    // with a capital.
    type(gallery->searchInput(), "bo");
    EXPECT_TRUE(gallery->searchInput().isListOpen());
    gallery->searchInput().closeList();
    takeLog();
    replace(gallery->searchInput(), " Boris ");
    press(gallery->searchButton());
    // The spaces around the name are not trimmed, hence the two blanks after the last bar and one
    // at the end.
    EXPECT_EQ(takeLog(), "load data by name |  |  Boris ");
    reply(R"(<item itemid="3" username="Boris" nazva="Compact niche"/>)");
    // The title is taken from the reply's username, not from the typed text, which still has its
    // spaces.
    EXPECT_EQ(gallery->panel()->header().title(), "Boris");
}

TEST_F(GalleryPanelTest, ALanguageChangeRetitlesTheTabsInPlaceAndAsksNothing) {
    open();
    reply(kDesigns, "");
    tapTile(0);
    takeLog();
    // The language is set before the signal, because listeners read their new captions while it is
    // being dispatched.
    Data::language = "ru";
    Signals::langugaeUpade.dispatch("change lang", QString());
    toolkit.validate();
    QStringList captions;
    for (int i = 0; i < gallery->tabBar().tabCount(); ++i) {
        captions << gallery->tabBar().tabAt(i)->label();
    }
    EXPECT_EQ(captions, (QStringList{"Случайные", "Поиск", "Мои проекты", "Мои настройки"}));
    EXPECT_EQ(gallery->tabBar().selectedIndex(), 0);
    EXPECT_EQ(gallery->panel()->header().title(), "Случайные");
    EXPECT_EQ(gallery->openButton().label(), "Открыть");
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(titles().size(), 3);
    EXPECT_EQ(gallery->nameLabel().text(), "Compact niche") << "the chosen design keeps its name";
    // The language is static and the other tests expect English titles such as "Random".
    Data::language = "en";
}

TEST_F(GalleryPanelTest, ATouchChoosesATileWhereverItEndsButAScrollOrADisabledTileChoosesNothing) {
    open();
    QString many;
    // Twelve designs make the list taller than its view, so that the vertical drag below really
    // scrolls.
    for (int i = 0; i < 12; ++i) {
        many += QString(R"(<item itemid="%1" nazva="Design %1"/>)").arg(i + 1);
    }
    reply(many, "");
    const QPointF centre = centreOf(*tile(0));
    // Along the row: the list does not scroll sideways.
    drag(centre, centre + QPointF(Data::GALLERY_ITEM_WID, 0));
    EXPECT_EQ(gallery->listGallery().selectedIndex(), 0);
    // Starts on tile 2 and moves 150 up, so a wrongly counted tap would show as index 2.
    drag(centreOf(*tile(2)), centreOf(*tile(2)) - QPointF(0, 150));
    EXPECT_EQ(gallery->listGallery().selectedIndex(), 0) << "a scroll is no choice";
    // Brings the top rows back under the touch point; otherwise the tap on tile 1 could miss it
    // and prove nothing about its disabled state.
    gallery->listGallery().setScrollPosition(0, 0);
    tile(1)->setEnabled(false);
    tapTile(1);
    EXPECT_EQ(gallery->listGallery().selectedIndex(), 0);
}
