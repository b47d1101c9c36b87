/*
 * Runs a four-tab gallery screen that talks to the rest of the program by signals. Entering a tab
 * goes through tabChanged, which stores the tab id, clears the shared column and design state,
 * then puts that tab's controls back and sends its request. Replies come in through fillData,
 * fillUsersData and updateSettnigsView; a chosen design is held in selectedItem_ and is the same
 * object as its row in listColl_. The controls are created once and move in and out of the column,
 * so the panel tracks them itself. addVisual has to run first, because the controls do not exist
 * before it.
 */
#include "iface/elements/GalleryPanel.h"

#include "Signals.h"
#include "iface/elements/HoryzontalGroup.h"
#include "iface/elements/MyPanel.h"
#include "iface/elements/SizesContainer.h"
#include "iface/newtheme/ControlShadow.h"
#include "iface/newtheme/NewThemeRoot.h"
#include "iface/theme/GalleryItemRender.h"
#include "rovu/controller/AdControllerBase.h"
#include "rovu/controller/CurencyFiller.h"
#include "rovu/items/GalleryItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/IfaceSingnals.h"
#include "rovu/signals/NetworkSignals.h"
#include "runtime/display/TextField.h"
#include "runtime/ui/AutoComplete.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/List.h"
#include "runtime/ui/PickerList.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/TabBar.h"
#include "runtime/ui/TextArea.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleSwitch.h"
#include "runtime/ui/VerticalLayout.h"

#include <QDomDocument>

#include <limits>

using namespace runtime::ui;

namespace {

// The tabs in order: caption key and id.
struct TabSpec {
    const char* key;
    // A reference to the class's own id string, so the table holds no copies.
    const QString& id;
};
// Positions matter: setVisible selects 0, ownerPressed 1, and updateMyData 2 or 3. Moving an entry
// means changing those numbers too.
const TabSpec kTabs[] = {
    {"random", GalleryPanel::RANDOM_TAB},
    {"find", GalleryPanel::ONE_GALLERY_TAB},
    {"mygallery", GalleryPanel::MY_GALLERY_TAB},
    {"mysettings", GalleryPanel::SETTINGS},
};

// Looks the text up anew at each call, which is why updateStrings can refresh captions simply by
// asking again.
QString text(const char* key) {
    return Data::getString(QLatin1String(key));
}

// The currency symbol of a currency id, or nothing when the table has no such id.
std::optional<QString> symbolOf(const QString& id) {
    for (const CurencyFiller::Currency& currency : CurencyFiller::table()) {
        if (id == QLatin1String(currency.id)) {
            return QString::fromUtf8(currency.symbol);
        }
    }
    // Having no value is different from having an empty symbol: fillData then leaves userValuta_
    // as it was.
    return std::nullopt;
}

// A price text as the editor's whole number; beyond the number range it stands at its end, and
// what is no number reads as 0.
int priceValue(const QString& price) {
    bool whole = false;
    // Reading as 64 bits first lets the clamp see values beyond int: "3000000000" becomes
    // 2147483647, " 250 " gives 250, and "12.50" fails to convert and gives 0.
    const qlonglong value = price.trimmed().toLongLong(&whole);
    if (!whole) {
        return 0;
    }
    return int(
        std::clamp<qlonglong>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// The collection exists from the start, so listColl() can be used before addVisual has built the
// list that shows it.
GalleryPanel::GalleryPanel() : listColl_(std::make_shared<ListCollection>()) {}

GalleryPanel::~GalleryPanel() {
    // The handlers capture this, so they are disconnected before controls are deleted; otherwise a
    // signal sent during the deletion could call into a half-destroyed panel.
    connections_.clear();
    // The controls off the column are the panel's own; those on it go with the panel's frame.
    for (const auto& object : owned_) {
        // A control inside a row has that row as its parent and is skipped here; it goes with the
        // row, which is in owned_ as well.
        if (runtime::DisplayObject* control = object.get(); control && !control->parent()) {
            delete control;
        }
    }
    // Once the panel has a parent, its deletion is left to that parent.
    if (MyPanel* panel = _panel.get(); panel && !panel->parent()) {
        delete panel;
    }
}

template <class T>
T* GalleryPanel::own(T* object) {
    // Records the control and hands it straight back, so creation and registration fit in one
    // expression. A control created without this would be left undeleted if it were off the column
    // when the panel goes.
    owned_.emplace_back(object);
    return object;
}

// ---- Building ----

void GalleryPanel::addVisual() {
    // A second call builds nothing and only announces the same panel again.
    if (!_panel) {
        build();
    }
    IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::ADD_GALLERY_PANEL, _panel.get());
}

void GalleryPanel::build() {
    auto* panel = new MyPanel;
    // Set before the rest is built, because updateStrings at the end of build returns at once
    // while _panel is null.
    _panel = panel;

    _tabBar = new TabBar;
    _tabBar->setCustomTabStyleName(TAB_STYLE);
    _tabBar->setTabs(tabItems());
    // No tab is selected yet, and the handler is connected only afterwards. tabChanged uses
    // controls that buildControls creates further down, so it must not run during the build;
    // setVisible enters the first tab.
    _tabBar->setSelectedIndex(-1);
    connections_ += _tabBar->changed().add([this] { tabChanged(); });
    panel->setTabs(_tabBar);

    buildColumn();
    panel->addInfo(infoField_);

    _listGallery = new List;
    _listGallery->setTiled(true);
    // The list and the panel share this collection, so filling or emptying listColl_ is all it
    // takes to change the tiles.
    _listGallery->setDataProvider(listColl_);
    _listGallery->setItemRendererFactory([] { return new GalleryItemRender; });
    // Gives a renderer created later the current view; setIconViews covers those that already
    // exist. Both are needed for all tiles to look alike.
    _listGallery->setItemRendererInitializer([this](ItemRenderer& renderer) {
        static_cast<GalleryItemRender&>(renderer).setIconViews(iconViews_);
    });
    connections_ += _listGallery->changed().add([this] { designChosen(); });
    panel->addList(_listGallery);

    // Must come before updateStrings, which writes captions into the controls made here.
    buildControls();
    updateStrings();
}

// The id travels with the caption, so tabChanged can recognise a tab whatever its caption says.
std::vector<TabItem> GalleryPanel::tabItems() const {
    std::vector<TabItem> items;
    for (const TabSpec& tab : kTabs) {
        items.push_back({text(tab.key), nullptr, tab.id});
    }
    return items;
}

void GalleryPanel::buildColumn() {
    infoField_ = new ScrollContainer;
    infoField_->addStyleName(COLUMN_STYLE);
    infoField_->setWidth(Data::TABS_WIDTH);
    infoField_->setHorizontalScrollPolicy(ScrollPolicy::Off);
    infoField_->setVerticalScrollPolicy(ScrollPolicy::Auto);
    auto column = std::make_shared<VerticalLayout>();
    column->setHorizontalAlign(HorizontalAlign::Justify);
    column->setGap(Data::TABS_PAD);
    // The third value, the bottom margin, is 50 larger than the others through kColumnBottom.
    column->setPaddings(Data::TABS_PAD, Data::TABS_PAD, Data::TABS_PAD + kColumnBottom, Data::TABS_PAD);
    infoField_->setLayout(column);
}

void GalleryPanel::buildControls() {
    // What fits inside the column's margins.
    const double inner = Data::TABS_WIDTH - 2 * Data::TABS_PAD;
    // Rows are registered like single controls, since they too leave the column when the tab
    // changes.
    auto row = [this] {
        auto* group = own(new LayoutGroup);
        group->addStyleName(ROW_STYLE);
        return group;
    };
    auto fullWidth = [](Control* control) {
        control->layoutData().percentWidth = 100;
        return control;
    };

    // "random" and "one_gallery": the chosen design.
    openButton_ = own(new Button);
    openButton_->addStyleName(OPEN_STYLE);
    refreshButton_ = own(new Button);
    refreshButton_->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::refreshBtnTexture));
    refreshButton_->setDropShadow(controlShadow(0.5));
    // Left empty here, unlike the other rows: the open button sits in this row in the "random" tab
    // but directly in the column in "one_gallery", so fillColumn places it.
    openRow_ = row();
    ownerButton_ = own(new Button);
    fullWidth(ownerButton_);
    ownerButton_->setDropShadow(controlShadow(0.5));
    ownerRow_ = row();
    ownerRow_->addChild(ownerButton_);
    searchInput_ = own(new AutoComplete);
    searchInput_->addStyleName(SEARCH_STYLE);
    searchInput_->setEditable(true);
    fullWidth(searchInput_);
    searchButton_ = own(new Button);
    searchButton_->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::searchBtnTexture));
    searchButton_->setDropShadow(controlShadow(0.5));
    searchRow_ = row();
    searchRow_->addChild(searchInput_);
    searchRow_->addChild(searchButton_);
    nameLabel_ = own(new Label);
    nameLabel_->addStyleName(CAPTION_STYLE);
    runtime::TextFormat description;
    description.font = QStringLiteral("Roboto");
    description.size = Data::FONT_SIZE;
    description.color = QColor(0x8B, 0x8B, 0x81);
    description.horizontalAlign = Qt::AlignLeft;
    description.verticalAlign = Qt::AlignTop;
    // As wide as the column's margins leave, so no line is cut at its edge.
    descriptionText_ = own(new runtime::TextField(inner, kDescriptionHeight, QString(), description));
    descriptionText_->setWordWrap(true);
    // The height follows the wrapped text, so kDescriptionHeight is only the starting height.
    descriptionText_->setAutoSize(runtime::TextAutoSize::Vertical);
    sizes_ = own(new SizesContainer(inner));

    // "my_gallery" and "SETTINGS": the editors.
    loginButton_ = own(new Button);
    saveButton_ = own(new Button);
    deleteButton_ = own(new Button);
    deleteButton_->addStyleName(DELETE_STYLE);
    priceCaption_ = own(new Label);
    priceEditor_ = own(new HoryzontalGroup(nullptr, 0, 0, kMaxPrice, QString()));
    priceEditor_->setStep(1);
    // Every price of the range can be typed.
    priceEditor_->field().setMaxChars(kPriceDigits);
    nameInput_ = own(new TextInput);
    nameInput_->addStyleName(INPUT_STYLE);
    nameInput_->setMaxChars(kNameChars);
    descriptionCaption_ = own(new Label);
    descriptionCaption_->addStyleName(CAPTION_STYLE);
    descriptionInput_ = own(new TextArea);
    descriptionInput_->addStyleName(INPUT_STYLE);
    descriptionInput_->setMaxChars(kDescriptionChars);
    descriptionInput_->setHeight(Data::TABS_WIDTH / 3.0);
    currencyPicker_ = own(new PickerList);
    currencyPicker_->addStyleName(PICKER_STYLE);
    currencyPicker_->setCustomListStyleName(PICKER_LIST_STYLE);
    currencyPicker_->setPopUpPlacement(PickerList::PopUpPlacement::VerticalCentre);
    currencyPicker_->setLabelField(CurencyFiller::TEXT);
    CurencyFiller::fillList(*currencyPicker_);
    // No currency counts as chosen until the user or updateSettnigsView picks one, and saving the
    // settings is refused until then. resetColumn does not touch this choice, so it survives a
    // change of tab.
    currencyPicker_->setSelectedIndex(-1);
    showPriceCaption_ = own(new Label);
    showPriceCaption_->addStyleName(CAPTION_STYLE);
    fullWidth(showPriceCaption_);
    showPriceSwitch_ = own(new ToggleSwitch);
    showPriceRow_ = row();
    showPriceRow_->addChild(showPriceCaption_);
    showPriceRow_->addChild(showPriceSwitch_);

    // Sends the same request as entering the tab, but without resetColumn, so the design shown in
    // the column stays while the list is replaced.
    connections_ += refreshButton_->triggered().add(
        [this] { requestList(NetworkSignals::LOAD_GALLERY_DATA_RANDOM, QString(), RANDOM_TAB); });
    connections_ += ownerButton_->triggered().add([this] { ownerPressed(); });
    connections_ += searchButton_->triggered().add(
        [this] { requestList(NetworkSignals::LOAD_GALLERY_DATA_BY_NAME, QString(), searchInput_->text()); });
    connections_ += openButton_->triggered().add([this] { openPressed(); });
    // The tab goes on once the user has signed in (updateMyData).
    connections_ += loginButton_->triggered().add([this] {
        signInFor_ = tab_;
        IfaceSingnals::ifaceSignal.dispatch(IfaceSingnals::SHOW_SIGN_IN, nullptr);
    });
    connections_ += saveButton_->triggered().add([this] { savePressed(); });
    connections_ += deleteButton_->triggered().add([this] { deletePressed(); });
    // Choosing a currency is what enables the save button in the settings tab.
    connections_ += currencyPicker_->changed().add([this] { updateActions(); });
}

// ---- The frame's operations ----

void GalleryPanel::setVisible(bool visible) {
    MyPanel* panel = _panel.get();
    if (!panel) {
        return;
    }
    if (visible && firstOpen) {
        firstOpen = false;
        // Selecting the index and then calling tabChanged directly enters the tab even if the
        // selection reports no change; updateMyData and ownerPressed use the same pair.
        _tabBar->setSelectedIndex(0);
        tabChanged();
    }
    panel->setVisible(visible);
    if (!visible) {
        // Pop-ups do not outlive the gallery on the screen.
        searchInput_->closeList();
        currencyPicker_->closeList();
    }
    AdControllerBase::adSignal.dispatch(visible ? AdControllerBase::SHOW_FOREVER_SMART
                                                : AdControllerBase::HIDE_FOREVER_SMART);
}

void GalleryPanel::fillData(const QList<QDomElement>& items, const QString& usePrice,
                            const QString& currency) {
    // Only the answer to the request of the tab shown, and only once.
    if (!_panel || listTab_.isEmpty() || listTab_ != tab_) {
        return;
    }
    listTab_.clear();
    // Only "0" hides the price. The currency and the price editor below need exactly "1", so any
    // other text shows prices but leaves both as they were.
    setIconViews(usePrice == QLatin1String("0") ? kSizesOnly : kSizesAndPrice);
    listColl_->removeAll();
    if (usePrice == QLatin1String("1")) {
        // An unknown currency id keeps the symbol held so far, which is empty if none has been set
        // since the tab was entered.
        if (const std::optional<QString> symbol = symbolOf(currency)) {
            userValuta_ = *symbol;
        }
        priceEditor_->setLabel(userValuta_);
        // Undoes the disabling in resetColumn, so a price can be edited only after a reply that
        // uses prices.
        priceEditor_->setEnabled(true);
    }
    QVariantList designs;
    for (const QDomElement& element : items) {
        // The row holds a shared pointer. designChosen takes the same object out again, so edits
        // made to the chosen design are edits to its row.
        auto design = std::make_shared<GalleryItem>(element);
        design->valuta = userValuta_;
        designs.append(QVariant::fromValue(design));
    }
    listColl_->reset(designs);
    if (tab_ == ONE_GALLERY_TAB || tab_ == MY_GALLERY_TAB) {
        // The title now comes from the server, taken from the first design. With the key cleared,
        // updateStrings will not replace the name with a translated caption.
        titleKey_.clear();
        _panel->setTitleMy(designs.isEmpty()
                               ? QString()
                               : designs.front().value<std::shared_ptr<GalleryItem>>()->userName());
    }
}

void GalleryPanel::fillUsersData(const QList<QDomElement>& users) {
    if (!_panel) {
        return;
    }
    // The new names replace the old ones in the order received; a user without the attribute adds
    // an empty entry.
    usrsList_.clear();
    for (const QDomElement& user : users) {
        usrsList_ << user.attribute(QStringLiteral("user_name"));
    }
    searchInput_->setEntries(usrsList_);
}

void GalleryPanel::updateMyData() {
    if (!_panel) {
        return;
    }
    // After a sign-in asked for by the settings tab, the settings; else the own designs.
    const bool settings = signInFor_ == SETTINGS && Data::LOGGED_IN;
    // Used up here, so a later call without a new press of the login button leads to the user's
    // own designs.
    signInFor_.clear();
    // For example, a login pressed in the settings tab leads to index 3 once LOGGED_IN is true; if
    // it is still false, index 2 is entered.
    _tabBar->setSelectedIndex(settings ? 3 : 2);
    tabChanged();
}

void GalleryPanel::updateSettnigsView(const QDomElement& item) {
    if (!_panel) {
        return;
    }
    const QString currency = item.attribute(QStringLiteral("currency"));
    const QVariantList& rows = currencyPicker_->dataProvider()->items();
    // Rows are matched by currency id, not by the text shown. With no match the loop ends and the
    // present choice stays.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].toMap().value(CurencyFiller::ID).toString() == currency) {
            currencyPicker_->setSelectedIndex(i);
            break;
        }
    }
    nameInput_->setText(item.attribute(QStringLiteral("user_name")));
    const QString usePrice = item.attribute(QStringLiteral("use_price"));
    // A missing or different value leaves the switch as it is instead of turning it off.
    if (usePrice == QLatin1String("1") || usePrice == QLatin1String("0")) {
        showPriceSwitch_->setSelected(usePrice == QLatin1String("1"));
    }
}

void GalleryPanel::updateStrings() {
    if (!_panel) {
        return;
    }
    openButton_->setLabel(text("open"));
    showPriceCaption_->setText(text("showprice"));
    loginButton_->setLabel(text("login"));
    saveButton_->setLabel(text("save_changes"));
    deleteButton_->setLabel(text("remove"));
    descriptionCaption_->setText(text("opis"));
    priceCaption_->setText(text("price"));
    // The captions of the tabs change in place: the tab shown stays, nothing is asked again.
    const int selected = _tabBar->selectedIndex();
    _tabBar->setTabs(tabItems());
    // Before the first showing the remembered index is -1, so putting it back keeps every tab
    // unselected.
    _tabBar->setSelectedIndex(selected);
    // An empty key means there is no title or a user's name from the server, neither of which is
    // translated.
    if (!titleKey_.isEmpty()) {
        _panel->setTitleMy(Data::getString(titleKey_));
    }
}

// ---- Tabs ----

void GalleryPanel::tabChanged() {
    const TabItem* tab = _tabBar->selectedItem();
    if (!tab) {
        return;
    }
    tab_ = tab->id;
    // The order matters: resetColumn clears listTab_, and fillColumn may set it again through
    // requestList. The other way round, the new tab's own reply would be dropped. tab_ is already
    // set because fillColumn reads it.
    resetColumn();
    fillColumn();
}

void GalleryPanel::resetColumn() {
    descriptionText_->setText(QString());
    descriptionInput_->setText(QString());
    nameInput_->setText(QString());
    selectedFileURL_.clear();
    selectedItem_.reset();
    sizes_->setData(QString(), QString(), QString());
    nameLabel_->setText(QString());
    ownerButton_->setLabel(QString());
    userValuta_.clear();
    priceEditor_->setCurrentValue(0);
    priceEditor_->setLabel(QString());
    // Stays disabled until fillData receives a reply that uses prices.
    priceEditor_->setEnabled(false);

    searchInput_->closeList();
    // The controls are only taken out, not deleted, since later tabs show the same objects again.
    infoField_->removeItems(false);
    // In the "random" tab these two sit inside openRow_, so emptying the column leaves them there;
    // they are detached one by one to be free for the next tab.
    openButton_->removeFromParent();
    refreshButton_->removeFromParent();
    // A list still on its way belongs to the tab left.
    listTab_.clear();
    listColl_->removeAll();
}

void GalleryPanel::fillColumn() {
    std::vector<runtime::DisplayObject*> items;
    const QString userId = QString::number(Data::USER_ID);
    if (tab_ == RANDOM_TAB) {
        openButton_->layoutData().percentWidth = 100;
        openRow_->addChild(openButton_);
        openRow_->addChild(refreshButton_);
        items = {openRow_, ownerRow_, nameLabel_, sizes_, descriptionText_};
        requestList(NetworkSignals::LOAD_GALLERY_DATA_RANDOM, QString(), RANDOM_TAB);
        setIconViews(kSizesOnly);
        setTitle("random");
    } else if (tab_ == ONE_GALLERY_TAB) {
        items = {searchRow_, openButton_, nameLabel_, sizes_, descriptionText_};
        // A plain request: user names are answered through fillUsersData, so listTab_ stays empty
        // and no design list is expected until a search or an owner is asked for.
        request(NetworkSignals::GALLERY_GET_USER_LIST, QString(), ONE_GALLERY_TAB);
        setIconViews(kSizesAndPrice);
        setTitle(nullptr);
    } else if (tab_ == MY_GALLERY_TAB) {
        if (Data::LOGGED_IN) {
            items = {saveButton_,         priceCaption_,     priceEditor_, nameInput_,
                     descriptionCaption_, descriptionInput_, deleteButton_};
        } else {
            items = {loginButton_};
        }
        requestList(NetworkSignals::LOAD_GALLERY_DATA_BY_ADMIN, userId, userId);
        setIconViews(kSizesAndPrice);
        setTitle("mygallery");
    } else if (tab_ == SETTINGS) {
        if (Data::LOGGED_IN) {
            // nameInput_ holds the user's name here but the design's name in "my_gallery";
            // savePressed tells the two apart by tab_.
            items = {saveButton_, nameInput_, currencyPicker_, showPriceRow_};
        } else {
            items = {loginButton_};
        }
        request(NetworkSignals::LOAD_GALLERY_SETINGS);
        setTitle("mysettings");
    }
    // The order in items is the order from top to bottom in the column.
    for (runtime::DisplayObject* item : items) {
        infoField_->addItem(item);
    }
    infoField_->setScrollPosition(0, 0);
    // Comes last, so the buttons reflect the cleared state and the new tab, with nothing chosen
    // yet.
    updateActions();
}

void GalleryPanel::setTitle(const char* key) {
    // The key is kept along with the text so that updateStrings can look the title up again.
    titleKey_ = key ? QLatin1String(key) : QString();
    _panel->setTitleMy(key ? text(key) : QString());
}

void GalleryPanel::setIconViews(int views) {
    iconViews_ = views;
    // The cast holds because the list's factory creates nothing but GalleryItemRender.
    _listGallery->forEachRenderer(
        [views](ItemRenderer& renderer) { static_cast<GalleryItemRender&>(renderer).setIconViews(views); });
}

// ---- Choosing and the buttons ----

void GalleryPanel::designChosen() {
    const int index = _listGallery->selectedIndex();
    // With nothing selected the column keeps what it shows, and selectedItem_ stays as it was.
    if (index < 0) {
        return;
    }
    const auto design = listColl_->at(index).value<std::shared_ptr<GalleryItem>>();
    // A row that holds no design pointer gives null here and is ignored.
    if (!design) {
        return;
    }
    if (tab_ == RANDOM_TAB || tab_ == ONE_GALLERY_TAB) {
        descriptionText_->setText(design->opis());
        // Set only in the two browsing tabs, so there is never a file to open from "my_gallery".
        selectedFileURL_ = design->fileUrl();
        nameLabel_->setText(design->nazva());
        sizes_->setData(design->wid(), design->hei(), design->glub());
        if (tab_ == RANDOM_TAB) {
            ownerButton_->setLabel(design->userName());
        }
    } else if (tab_ == MY_GALLERY_TAB) {
        descriptionInput_->setText(design->opis());
        nameInput_->setText(design->nazva());
        priceEditor_->setCurrentValue(priceValue(design->price()));
    }
    selectedItem_ = design;
    updateActions();
}

void GalleryPanel::updateActions() {
    // What has nothing to act on is not offered.
    const bool ownDesign = selectedItem_ && selectedItem_->hasServerId();
    openButton_->setEnabled(!selectedFileURL_.isEmpty());
    // The label doubles as state: empty means no owner is known, and ownerPressed makes the same
    // test.
    ownerButton_->setEnabled(!ownerButton_->label().isEmpty());
    deleteButton_->setEnabled(ownDesign);
    saveButton_->setEnabled(tab_ == SETTINGS ? currencyPicker_->selectedIndex() >= 0 : ownDesign);
}

void GalleryPanel::ownerPressed() {
    if (ownerButton_->label().isEmpty() || !selectedItem_) {
        return;
    }
    // Entering the tab lets go of the chosen design: its owner is taken first.
    const QString name = selectedItem_->userName();
    const QString id = selectedItem_->userId();
    _tabBar->setSelectedIndex(1);
    tabChanged();
    // Must follow tabChanged, which clears listTab_. Sent earlier, the request would be recorded
    // for the tab being left and its reply would not be shown.
    requestList(NetworkSignals::LOAD_GALLERY_DATA_BY_ID, id, name);
}

void GalleryPanel::openPressed() {
    if (selectedFileURL_.isEmpty()) {
        return;
    }
    Signals::signalData.dispatch(Signals::NAVIGATE_TO_FIRST, 0, 0);
    request(NetworkSignals::OPEN_SLECTED_FILE, QString(), selectedFileURL_);
}

bool GalleryPanel::takeEdits() {
    if (!selectedItem_ || !selectedItem_->hasServerId()) {
        return false;
    }
    // Writes into the shared design, so the row in listColl_ changes too, though the list is not
    // told. The price goes back as plain digits, so 250 becomes "250".
    selectedItem_->setOpis(descriptionInput_->text());
    selectedItem_->setPrice(QString::number(priceEditor_->currentValue()));
    selectedItem_->setNazva(nameInput_->text());
    return true;
}

void GalleryPanel::savePressed() {
    if (tab_ == MY_GALLERY_TAB) {
        if (!takeEdits()) {
            return;
        }
        // The element is taken after takeEdits, so it carries the new texts and price.
        request(NetworkSignals::UPDATE_USER_FILE, QString(), QString(), {selectedItem_->dataXML()});
        // The design was changed in place, which the collection cannot notice by itself; this
        // makes it announce the row so the tile is drawn again.
        listColl_->updateAt(listColl_->indexOf(QVariant::fromValue(selectedItem_)));
    } else if (tab_ == SETTINGS) {
        if (currencyPicker_->selectedIndex() < 0) {
            return;
        }
        QDomDocument document;
        QDomElement settings = document.createElement(QStringLiteral("item"));
        document.appendChild(settings);
        settings.setAttribute(QStringLiteral("currency"),
                              currencyPicker_->selectedItem().toMap().value(CurencyFiller::ID).toString());
        settings.setAttribute(QStringLiteral("user_name"), nameInput_->text());
        settings.setAttribute(QStringLiteral("use_price"),
                              showPriceSwitch_->isSelected() ? QStringLiteral("1") : QStringLiteral("0"));
        request(NetworkSignals::UPDATE_SETTINGS, QString(), QString(), {settings});
    }
}

void GalleryPanel::deletePressed() {
    // Also serves as the test that a design with a server id is chosen. The row is not removed
    // from the list here.
    if (!takeEdits()) {
        return;
    }
    request(NetworkSignals::DELETE_USER_FILE, QString(), QString(), {selectedItem_->dataXML()});
}

void GalleryPanel::request(const QString& command, const QString& callBack, const QString& value,
                           const QList<QDomElement>& list) {
    // The image slot is filled with an empty QImage, as no command of this panel sends a picture.
    // Note that callBack goes before value.
    NetworkSignals::networkSignal.dispatch(command, list, QImage(), callBack, value);
}

void GalleryPanel::requestList(const QString& command, const QString& callBack, const QString& value) {
    // Recorded before the command goes out, so that even a reply delivered during the dispatch
    // finds its tab and is accepted by fillData.
    listTab_ = tab_;
    request(command, callBack, value);
}
