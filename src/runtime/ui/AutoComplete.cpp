/*
 * Looks up the typed text on each user edit and shows the matches in a list inside a callout.
 * userEdited() hands a non-empty result to openList(), which builds the list once and refills
 * matches_, the collection it reads, each time. The list is kept between callouts and deleted by
 * the destructor; leaving the stage closes the callout.
 */
#include "runtime/ui/AutoComplete.h"

#include "runtime/ui/Callout.h"
#include "runtime/ui/List.h"
#include "runtime/ui/Toolkit.h"

#include <algorithm>

namespace runtime::ui {

AutoComplete::AutoComplete() : matches_(std::make_shared<ListCollection>()) {}

AutoComplete::~AutoComplete() {
    calloutClosed_.disconnect();
    // The pop-up may have gone already with the pop-up layer, when a whole tree is taken down.
    if (callout_ && toolkit()) {
        callout_->close();
    }
    if (List* list = list_.get()) {
        list->removeFromParent(false);
        delete list;
    }
}

void AutoComplete::setEntries(const QStringList& entries) {
    setSource([entries](const QString& typed) {
        QStringList found;
        for (const QString& entry : entries) {
            if (entry.contains(typed, Qt::CaseInsensitive)) {
                found << entry;
            }
        }
        return found;
    });
}

void AutoComplete::setSource(Source source) {
    source_ = std::move(source);
}

void AutoComplete::userEdited() {
    const QString typed = text();
    const QStringList found = source_ && typed.size() >= minimumChars_ ? source_(typed) : QStringList();
    if (found.isEmpty() || (found.size() == 1 && found.front() == typed)) {
        closeList();
    } else {
        openList(found);
    }
    TextInput::userEdited();
}

void AutoComplete::openList(const QStringList& matches) {
    if (!toolkit()) {
        return;
    }
    QVariantList rows;
    for (const QString& match : matches) {
        rows.append(match);
    }
    matches_->reset(rows);
    if (!list_) {
        list_ = new List;
        list_->addStyleName(kListStyleName);
        list_->setDataProvider(matches_);
        list_->changed().add([this] {
            if (list_->selectedIndex() < 0) {
                return;
            }
            // The choice is copied before closeList() and setText(). The edit is then reported
            // through TextInput directly, since this class's userEdited() would look the chosen
            // text up and could open the list again.
            const QString chosen = list_->selectedItem().toString();
            closeList();
            setText(chosen);
            TextInput::userEdited();
        });
    }
    // A limit of 0 means no limit: 3 matches under a limit of 5 request 3 rows, 8 matches under 0
    // request 8.
    list_->setRequestedRowCount(
        std::min<int>(rowLimit_ > 0 ? rowLimit_ : int(matches.size()), int(matches.size())));
    list_->clearExplicitHeight();
    list_->setWidth(std::max(actualWidth(), 1.0));
    if (!callout_) {
        callout_ = Callout::show(*toolkit(), list_.get(), this, false);
        callout_->setDisposeContent(false);
        calloutClosed_ = callout_->closed().add([this] {
            callout_.reset();
            calloutClosed_.disconnect();
        });
    }
}

void AutoComplete::closeList() {
    if (callout_) {
        // callout_ and the connection are dropped before close(), so the closed() handler does not
        // run for a close started here.
        Callout* callout = callout_.get();
        callout_.reset();
        calloutClosed_.disconnect();
        callout->close();
    }
}

void AutoComplete::leftStage() {
    closeList();
    TextInput::leftStage();
}

}  // namespace runtime::ui
