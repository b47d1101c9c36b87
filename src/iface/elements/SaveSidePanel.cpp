/*
 * Offers two ways to save a design, one at a time: a list of numbered slots, or a name field above
 * a list of existing files. The browse button swaps the two, and favoriteMode_ records that the
 * slots are on show. Taps leave the panel as signals, and the reading and writing of files is left
 * to their receivers. Choosing an existing file first opens a question, whose answer arrives later
 * through a callback. Widgets that are swapped out stay alive for the next switch, so the panel
 * itself deletes the ones not on show when it goes.
 */
#include "iface/elements/SaveSidePanel.h"

#include "iface/OptionsData.h"
#include "iface/OptionsDataSaveOpen.h"
#include "iface/newtheme/NewThemeRoot.h"
#include "rovu/controller/SaveOpenController.h"
#include "rovu/items/MessageItem.h"
#include "rovu/main/Data.h"
#include "rovu/signals/MessageSignal.h"
#include "rovu/signals/SpaceSignals.h"
#include "runtime/ui/Alert.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/DefaultItemRenderer.h"
#include "runtime/ui/Header.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/List.h"
#include "runtime/ui/ScrollContainer.h"
#include "runtime/ui/TextInput.h"
#include "runtime/ui/ToggleButton.h"
#include "runtime/ui/Toolkit.h"
#include "runtime/ui/VerticalLayout.h"

using namespace runtime::ui;

namespace {

// Of the row height.
constexpr double kThumbnailHeight = 0.7;
constexpr double kCloseIconSide = 16;

// An object with a parent is left to the tree that holds it; deleting it here as well would free
// it twice.
void deleteUnplaced(runtime::DisplayObject* object) {
    if (!object->parent()) {
        delete object;
    }
}

}  // namespace

SaveSidePanel::SaveSidePanel(OptionsData& slotModel, OptionsDataSaveOpen& fileModel)
    : fileModel_(fileModel),
      browse_(new ToggleButton),
      close_(new Button),
      slotList_(new List),
      nameRow_(new LayoutGroup),
      name_(new TextInput),
      save_(new Button),
      fileList_(new List) {
    browse_->addStyleName(BUTTON_STYLE);
    // The button shows which list is on, so only the panel sets its state.
    browse_->setToggle(false);
    close_->addStyleName(BUTTON_STYLE);
    close_->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::closeBtnTexture, kCloseIconSide, kCloseIconSide));
    header().setRightItems({browse_, close_});
    readTexts();

    auto column = std::make_shared<VerticalLayout>();
    column->setGap(kGap);
    column->setHorizontalAlign(HorizontalAlign::Justify);
    setLayout(column);
    content().setHorizontalScrollPolicy(ScrollPolicy::Off);

    slotList_->setDataProvider(slotModel.openListData());
    slotList_->setItemRendererInitializer([](ItemRenderer& renderer) {
        if (auto* row = dynamic_cast<DefaultItemRenderer*>(&renderer)) {
            row->setLabelField(OptionsData::TEXT);
            // Slot thumbnails are twice as wide as high, whatever size the row's look gives icons.
            row->setIconFunction([](const QVariant& slot) {
                const runtime::TexturePtr thumbnail = OptionsData::thumbnailOf(slot);
                // Worked out on each call from the current row height: a row 100 high gives an
                // icon 70 high and 140 wide.
                const double height = kThumbnailHeight * Data::ITEM_RENDER_HEI;
                return thumbnail ? Skin::stretched(thumbnail).withSize(2 * height, height) : Skin();
            });
        }
    });

    name_->addStyleName(NAME_STYLE);
    name_->setRestrict(NAME_CHARACTERS);
    // One inch of the screen.
    name_->setWidth(Data::DPI / Data::SCALE_FACTOR);
    save_->addStyleName(SAVE_STYLE);
    auto line = std::make_shared<HorizontalLayout>();
    line->setGap(kGap);
    nameRow_->setLayout(line);
    nameRow_->addChild(name_);
    nameRow_->addChild(save_);

    fileList_->setDataProvider(fileModel.browseListData());
    fileList_->setCustomItemRendererStyleName(FILE_ROW_STYLE);
    fileList_->setItemRendererInitializer([](ItemRenderer& renderer) {
        if (auto* row = dynamic_cast<DefaultItemRenderer*>(&renderer)) {
            row->setLabelField(OptionsDataSaveOpen::FILE_NAME);
            row->setAccessoryField(OptionsDataSaveOpen::ACCESSORY);
        }
    });

    // The panel opens on the slots. The name row and the file list have no parent until showFiles
    // places them.
    addItem(slotList_);

    connections_ += browse_->triggered().add([this] { browsePressed(); });
    connections_ += close_->triggered().add([this] { close(); });
    connections_ += slotList_->changed().add([this] { slotChosen(); });
    connections_ += fileList_->changed().add([this] { fileChosen(); });
    connections_ += save_->triggered().add([this] { savePressed(); });
    connections_ += fileModel.deleteTapped().add([this](const QFileInfo& file) { deleteFile(file); });
}

SaveSidePanel::~SaveSidePanel() {
    // The handlers capture this, and one of them hangs on the file model rather than on a child,
    // so all are cut before any widget is deleted.
    connections_.clear();
    // What the content does not show now is still the panel's.
    deleteUnplaced(slotList_);
    deleteUnplaced(nameRow_);
    deleteUnplaced(fileList_);
}

void SaveSidePanel::initialize() {
    Panel::initialize();
    // Set after the base class has initialized, so this padding replaces any set there.
    setPadding(kGap);
}

void SaveSidePanel::refreshTitle() {
    setTitle(Data::getString(QStringLiteral("save")));
}

void SaveSidePanel::readTexts() {
    refreshTitle();
    browse_->setLabel(Data::getString(QStringLiteral("browse")));
    save_->setLabel(Data::getString(QStringLiteral("save")));
}

void SaveSidePanel::close() {
    if (parent()) {
        removeFromParent();
    }
}

// ---- Switching lists ----

void SaveSidePanel::browsePressed() {
    if (favoriteMode_) {
        showFiles();
    } else {
        showSlots();
    }
}

void SaveSidePanel::showSlots() {
    // The removed items must survive, because the same widgets are put back at the next switch.
    content().removeItems(false);
    addItem(slotList_);
    favoriteMode_ = true;
    browse_->setSelected(false);
}

void SaveSidePanel::showFiles() {
    content().removeItems(false);
    addItem(nameRow_);
    // Sent at every switch to the files, with no file attached. The list itself takes its rows
    // from the file model's data, not from an answer to this call.
    SaveOpenController::saveBrowseSignal.dispatch(SaveOpenController::GET_OPEN_DIR, {});
    addItem(fileList_);
    favoriteMode_ = false;
    browse_->setSelected(true);
}

// ---- Saving ----

void SaveSidePanel::slotChosen() {
    const int index = slotList_->selectedIndex();
    // Clearing the selection below may raise the change again; the index is then -1 and this ends
    // it.
    if (index < 0) {
        return;
    }
    // Rows count from 0, slots from 1.
    SpaceSignals::visualizer3DSignal.dispatch(SpaceSignals::GET_SNAP_SHOOT, nullptr, QPointF(0, 0), index + 1,
                                              0);
    // Every tap is a save, the same row's too.
    slotList_->setSelectedIndex(-1);
}

void SaveSidePanel::fileChosen() {
    const int index = fileList_->selectedIndex();
    if (index < 0) {
        return;
    }
    // The file is looked up now and kept by value. The question is answered later, when the same
    // index could stand for another row.
    const QFileInfo file = OptionsDataSaveOpen::fileOf(fileModel_.browseListData()->at(index));
    // Cleared before the question opens, so that after a "no" the same row can be tapped again.
    fileList_->setSelectedIndex(-1);
    askToRewrite([this, file] {
        // It may have gone while the question was open.
        if (QFileInfo::exists(file.absoluteFilePath())) {
            // Despite its name, this command goes out only after the user has answered yes.
            sendFile(SaveOpenController::ASK_TO_REWRITE, file);
        }
    });
}

void SaveSidePanel::savePressed() {
    // Outer blanks are dropped, so " door " is saved as "door" and a name of blanks alone ends in
    // the notice.
    const QString name = name_->text().trimmed();
    if (name.isEmpty()) {
        MessageSignal::messageSignal.dispatch(MessageSignal::ADD_MESSAGE_ONCE,
                                              std::make_shared<MessageItem>(kEmptyNameNotice, true));
        return;
    }
    // Design storage asks first when a design of that name exists.
    SaveOpenController::savesingal.dispatch(SaveOpenController::SAVE_BROWSE_DATA, name, QImage());
}

void SaveSidePanel::deleteFile(const QFileInfo& file) {
    // Goes out at once: unlike a rewrite, a deletion is not questioned in this panel.
    sendFile(SaveOpenController::DELETE_FILE, file);
}

void SaveSidePanel::sendFile(const QString& command, const QFileInfo& file) {
    // Replaces the earlier choice, so the receivers get exactly one file.
    chosen_ = {file};
    SaveOpenController::saveBrowseSignal.dispatch(command, chosen_);
}

Alert* SaveSidePanel::question() const {
    Alert* alert = question_.get();
    // Null before the first question, and again once the alert has closed or gone.
    return alert && alert->isOpen() ? alert : nullptr;
}

// Returns at once, without waiting for the answer; yes runs later, from the alert's closing.
// Without a toolkit no question appears and yes is not called.
void SaveSidePanel::askToRewrite(const std::function<void()>& yes) {
    Toolkit* toolkit = Toolkit::of(this);
    if (!toolkit) {
        return;
    }
    Alert* alert = Alert::show(
        *toolkit, Data::getString(QStringLiteral("warn")), Data::getString(QStringLiteral("rewriteFile")),
        {Data::getString(QStringLiteral("yes")), Data::getString(QStringLiteral("no"))});
    question_ = alert;
    // The alert can outlive the panel, and yes may hold a pointer to it. This connection is not in
    // connections_, so the destructor does not cut it; the expired token stops the call instead.
    std::weak_ptr<const void> alive = lifeToken();
    alert->closed().add([alive, yes](int button) {
        // Buttons count from 0 in the order given above: yes is 0 and no is 1, so changing that
        // order would turn the answer round.
        if (button == 0 && !alive.expired()) {
            yes();
        }
    });
}
