/*
 * Pairs a button with a pop-up list and keeps one selection across both. The picker's
 * selectedIndex_ leads: setSelectedIndex copies it into the list with syncing_ raised, and
 * listChanged takes a choice made in the list back while that flag is down. openList shows the
 * same list each time, in a callout or as a centred pop-up, and closeList takes it down without
 * deleting it. Button and list exist only after initialize, which applies the values stored by
 * earlier setters.
 */
#include "runtime/ui/PickerList.h"

#include "runtime/ui/DefaultItemRenderer.h"

#include "runtime/display/TouchDispatcher.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Callout.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Toolkit.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace runtime::ui {

PickerList::PickerList() {
    setHitsEmptyArea(false);
    setFocusable(true);
}

// The three keys count as handled even when openList declines to open, for instance on a disabled
// picker.
bool PickerList::keyPressed(Qt::Key key) {
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    open_ ? closeList() : openList();
    return true;
}

PickerList::~PickerList() {
    // Disconnected first, so that closing the callout below does not call back into a picker being
    // destroyed.
    stageListener_.disconnect();
    calloutClosed_.disconnect();
    // The pop-up may have gone already with the pop-up layer, when a whole tree is taken down.
    if (callout_ && toolkit()) {
        callout_->close();
    }
    // The list is kept between openings and may have no parent, so the picker deletes it here. The
    // handle is null if the list has already been deleted.
    if (List* list = list_.get()) {
        if (toolkit() && toolkit()->popUps().isPopUp(list)) {
            toolkit()->popUps().removePopUp(list, false);
        }
        list->removeFromParent(false);
        delete list;
    }
}

void PickerList::setDataProvider(ListCollectionPtr data) {
    dataConnections_.clear();
    data_ = std::move(data);
    if (data_) {
        dataConnections_ += data_->wasReset().add([this] { dataReset(); });
        dataConnections_ += data_->removed().add([this](int index) {
            if (index == selectedIndex_) {
                // If row 0 was the chosen one the index stays 0 and setSelectedIndex returns
                // early; the invalidate below is then what refreshes the button's text.
                setSelectedIndex(data_->isEmpty() ? -1 : 0);
            } else if (index < selectedIndex_) {
                --selectedIndex_;
            }
            invalidate(InvalidData);
        });
        dataConnections_ += data_->added().add([this](int index) {
            // A row added while nothing is selected selects row 0. Otherwise a row added at or
            // before the chosen one moves it along: index 2 becomes 3.
            if (selectedIndex_ < 0) {
                setSelectedIndex(0);
            } else if (index <= selectedIndex_) {
                ++selectedIndex_;
            }
            invalidate(InvalidData);
        });
        dataConnections_ += data_->replaced().add([this](int) { invalidate(InvalidData); });
        dataConnections_ += data_->updated().add([this](int) { invalidate(InvalidData); });
    }
    if (list_) {
        // The list clears its own selection on a new collection, and that must not be taken for a
        // choice.
        syncing_ = true;
        list_->setDataProvider(data_);
        syncing_ = false;
    }
    dataReset();
}

void PickerList::dataReset() {
    // The first row is chosen the moment rows arrive.
    const int next = data_ && !data_->isEmpty() ? 0 : -1;
    if (next == selectedIndex_) {
        // The index is the same but the rows may be new, so the text is drawn again. The list may
        // have dropped its selection meanwhile; openList restores it.
        invalidate(InvalidData);
        return;
    }
    setSelectedIndex(next);
}

void PickerList::setSelectedIndex(int index) {
    const int count = data_ ? data_->length() : 0;
    if (index < -1 || index >= count) {
        index = -1;
    }
    if (index == selectedIndex_) {
        return;
    }
    selectedIndex_ = index;
    if (list_) {
        // Without the flag, the list's changed signal would reach listChanged, which closes an
        // open pop-up.
        syncing_ = true;
        list_->setSelectedIndex(index);
        syncing_ = false;
    }
    invalidate(InvalidSelected);
    changed_.dispatch();
}

QVariant PickerList::selectedItem() const {
    return data_ ? data_->at(selectedIndex_) : QVariant();
}

void PickerList::setPrompt(const QString& prompt) {
    prompt_ = prompt;
    invalidate(InvalidData);
}

void PickerList::setLabelField(const QString& field) {
    labelField_ = field;
    invalidate(InvalidData);
}

void PickerList::setLabelFunction(std::function<QString(const QVariant&)> function) {
    labelFunction_ = std::move(function);
    invalidate(InvalidData);
}

// A label function wins over the field. A map without the field gives an empty text.
QString PickerList::labelFor(const QVariant& item) const {
    if (labelFunction_) {
        return labelFunction_(item);
    }
    if (item.typeId() == QMetaType::QVariantMap) {
        return item.toMap().value(labelField_).toString();
    }
    return item.toString();
}

void PickerList::setRowLimit(int rows) {
    rowLimit_ = std::max(0, rows);
    if (list_) {
        list_->setRequestedRowCount(rowLimit_);
    }
}

void PickerList::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (button_) {
        button_->setEnabled(enabled);
    }
    if (!enabled) {
        closeList();
    }
}

void PickerList::childResized(Control&) {
    invalidate(InvalidLayout);
}

void PickerList::initialize() {
    button_ = new Button;
    button_->addStyleName(buttonName_.isEmpty() ? kButtonStyleName : buttonName_);
    button_->setEnabled(isEnabled());
    // The picker itself takes the focus and handles the keys.
    button_->setFocusable(false);
    button_->triggered().add([this] { open_ ? closeList() : openList(); });
    addChild(button_);

    list_ = new List;
    list_->addStyleName(listName_.isEmpty() ? kListStyleName : listName_);
    if (!rendererName_.isEmpty()) {
        list_->setCustomItemRendererStyleName(rendererName_);
    }
    if (rowLimit_ > 0) {
        list_->setRequestedRowCount(rowLimit_);
    }
    // The pop-up's rows read their label by the picker's label field, as the button does; a label
    // function is the button's own (a picker may show a fixed text or none on its button).
    list_->setItemRendererInitializer([self = ObjectRef<PickerList>(this)](ItemRenderer& renderer) {
        auto* row = dynamic_cast<DefaultItemRenderer*>(&renderer);
        // Other kinds of renderer are left as they are. The handle turns null if the picker is
        // deleted before the list makes a renderer.
        if (row && self) {
            row->setLabelField(self->labelField_);
        }
    });
    // Rows and selection go in before listChanged is connected, so this setup is not mistaken for
    // a choice.
    list_->setDataProvider(data_);
    list_->setSelectedIndex(selectedIndex_);
    list_->changed().add([this] { listChanged(); });
    // Choosing the row already chosen closes the pop-up too, without a change.
    list_->chosenAgain().add([this] { closeList(); });
}

void PickerList::listChanged() {
    if (syncing_ || !list_) {
        return;
    }
    const int chosen = list_->selectedIndex();
    // The list reports -1 when it loses its selection, for instance as its selected row is
    // removed; that neither clears the picker nor closes the pop-up.
    if (chosen >= 0) {
        setSelectedIndex(chosen);
        closeList();
    }
}

void PickerList::openList() {
    if (open_ || !list_ || !toolkit() || !isEnabled()) {
        return;
    }
    open_ = true;
    syncing_ = true;
    // The two selections can differ by now: after its selected row is removed the list has none,
    // while the picker has moved to row 0.
    list_->setSelectedIndex(selectedIndex_);
    syncing_ = false;
    // The picker's row limit, or else the one the list's own look gave it; never taller than most
    // of the stage, whenever its rows are measured.
    if (rowLimit_ > 0) {
        list_->setRequestedRowCount(rowLimit_);
    }
    // An explicit height would override the one that follows from the row count.
    list_->clearExplicitHeight();
    const double most = toolkit()->popUpArea().height() * 0.8;
    if (placement_ == PopUpPlacement::Callout) {
        list_->setWidth(std::max(actualWidth(), 1.0));
        list_->setMaxHeight(most);
        callout_ = Callout::show(*toolkit(), list_.get(), button_, false);
        // The list is shown again at the next opening, so the callout must not dispose of it.
        callout_->setDisposeContent(false);
        // The callout can also close without closeList; this connection then brings the picker's
        // state up to date.
        calloutClosed_ = callout_->closed().add([this] { popUpClosed(); });
    } else {
        list_->setWidth(popUpWidth_ > 0 ? popUpWidth_ : std::max(actualWidth(), 1.0));
        list_->setMaxHeight(most);
        toolkit()->popUps().addPopUp(list_.get(), true, true);
        // This placement has no callout to notice touches outside the list, so the picker watches
        // the stage itself.
        stageListener_ = toolkit()->touches().stageTouches().add([this](const Touch& t) { stageTouch(t); });
        toolkit()->focus().addEscapeTarget(*list_, [this] {
            if (!open_) {
                return false;
            }
            closeList();
            return true;
        });
    }
    // Comes after the width and maximum height are set, because scrollToIndex validates the list
    // and limits the target to its scroll range.
    if (list_->selectedIndex() >= 0) {
        list_->scrollToIndex(list_->selectedIndex());
    }
    opened_.dispatch();
}

void PickerList::stageTouch(const Touch& touch) {
    if (touch.phase != TouchPhase::Began || !open_) {
        return;
    }
    // Touches on the list or anything inside it are left to its rows and scrolling.
    if (touch.target && list_ && (touch.target == list_.get() || list_->contains(touch.target))) {
        return;
    }
    closeList();
}

void PickerList::closeList() {
    if (!open_) {
        return;
    }
    if (callout_) {
        // The handle and the connection are dropped before close(), so its signal does not run
        // popUpClosed early; the call at the end does that for both placements.
        Callout* callout = callout_.get();
        callout_.reset();
        calloutClosed_.disconnect();
        callout->close();
    } else if (toolkit() && list_) {
        stageListener_.disconnect();
        toolkit()->popUps().removePopUp(list_.get(), false);
    }
    popUpClosed();
}

// Reached from closeList or from the callout's own signal; the open_ check lets closed be
// dispatched once per opening.
void PickerList::popUpClosed() {
    if (!open_) {
        return;
    }
    // Lowered before the dispatch, so a handler of closed may open the list again.
    open_ = false;
    callout_.reset();
    calloutClosed_.disconnect();
    closed_.dispatch();
}

void PickerList::draw() {
    if (!button_) {
        return;
    }
    button_->setLabel(selectedIndex_ >= 0 ? labelFor(selectedItem()) : prompt_);
    // The button takes the picker's explicit sizes and measures itself in the others. With a width
    // of 200 and no height, it is 200 wide at its own height, and that becomes the picker's size.
    if (needsWidth()) {
        button_->clearExplicitWidth();
    } else {
        button_->setWidth(explicitWidth());
    }
    if (needsHeight()) {
        button_->clearExplicitHeight();
    } else {
        button_->setHeight(explicitHeight());
    }
    saveMeasurements(button_->width(), button_->height());
}

}  // namespace runtime::ui
