/*
 * Turns a list of files into rows for a list view, giving each row a delete button that reports
 * its file through deleteTapped_. The rows hold plain pointers to those buttons, so the model
 * frees them itself: releaseButtons before a refill, the destructor at the end.
 */
#include "iface/OptionsDataSaveOpen.h"

#include "iface/newtheme/NewThemeRoot.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Toolkit.h"

#include <QVariantMap>

OptionsDataSaveOpen::OptionsDataSaveOpen()
    : browseListData_(std::make_shared<runtime::ui::ListCollection>()) {}

OptionsDataSaveOpen::~OptionsDataSaveOpen() {
    for (const QVariant& row : browseListData_->items()) {
        delete accessoryOf(row);
    }
}

void OptionsDataSaveOpen::fill(const std::vector<QFileInfo>& files) {
    // Must run before the reset below, since the old rows are the model's sole record of their
    // buttons.
    releaseButtons();
    QVariantList rows;
    for (const QFileInfo& file : files) {
        auto* remove = new runtime::ui::Button;
        remove->addStyleName(DELETE_BUTTON_STYLE);
        remove->setDefaultIcon(NewThemeRoot::icon(NewThemeRoot::trash));
        // The button dies with its row, so the connection needs no handle.
        remove->triggered().add([this, file] { deleteTapped_.dispatch(file); });
        // The name is cut at its first dot: "oak.v2.xml" shows as "oak", and a name that starts
        // with a dot shows as empty.
        rows << QVariantMap{{FILE_NAME, file.fileName().section(QLatin1Char('.'), 0, 0)},
                            {FILE_VALUE, QVariant::fromValue(file)},
                            {ACCESSORY, QVariant::fromValue<runtime::DisplayObject*>(remove)}};
    }
    browseListData_->reset(rows);
}

void OptionsDataSaveOpen::releaseButtons() {
    for (const QVariant& row : browseListData_->items()) {
        runtime::DisplayObject* button = accessoryOf(row);
        // A tap on a delete button refills the list from inside the button's own handler.
        if (runtime::ui::Toolkit* toolkit = runtime::ui::Toolkit::of(button)) {
            toolkit->disposeLater(button);
        } else {
            // No toolkit was found for this button, so there is nothing to defer the deletion to.
            delete button;
        }
    }
}

QString OptionsDataSaveOpen::fileNameOf(const QVariant& row) {
    return row.toMap().value(FILE_NAME).toString();
}

QFileInfo OptionsDataSaveOpen::fileOf(const QVariant& row) {
    return row.toMap().value(FILE_VALUE).value<QFileInfo>();
}

runtime::DisplayObject* OptionsDataSaveOpen::accessoryOf(const QVariant& row) {
    return row.toMap().value(ACCESSORY).value<runtime::DisplayObject*>();
}
