#pragma once

#include "runtime/signal/Signal.h"
#include "runtime/ui/ListCollection.h"

#include <QFileInfo>
#include <QString>
#include <QVariant>

#include <vector>

namespace runtime {
class DisplayObject;
}

// The design files of the documents folder as they were last listed, one row per file:
// {fileName, fileValue, accessory}. fileName is the file's name up to its first "."; fileValue the
// file; accessory the row's delete button, which this model owns: a refill releases the buttons of
// the rows it replaces, so repeated listings do not pile them up.
class OptionsDataSaveOpen {
  public:
    // Row fields.
    static inline const QString FILE_NAME = QStringLiteral("fileName");
    static inline const QString FILE_VALUE = QStringLiteral("fileValue");
    static inline const QString ACCESSORY = QStringLiteral("accessory");
    static inline const QString DELETE_BUTTON_STYLE = QStringLiteral("no bg btn");

    OptionsDataSaveOpen();
    ~OptionsDataSaveOpen();
    OptionsDataSaveOpen(const OptionsDataSaveOpen&) = delete;
    OptionsDataSaveOpen& operator=(const OptionsDataSaveOpen&) = delete;

    const runtime::ui::ListCollectionPtr& browseListData() const { return browseListData_; }

    // Every row is replaced by one per file, in the order given.
    void fill(const std::vector<QFileInfo>& files);

    // A row's delete button was tapped: the file of that row.
    runtime::Signal<const QFileInfo&>& deleteTapped() { return deleteTapped_; }

    static QString fileNameOf(const QVariant& row);
    static QFileInfo fileOf(const QVariant& row);
    static runtime::DisplayObject* accessoryOf(const QVariant& row);

  private:
    void releaseButtons();

    runtime::ui::ListCollectionPtr browseListData_;
    runtime::Signal<const QFileInfo&> deleteTapped_;
};
