#pragma once

#include "iface/screens/settings/BaseSettingsScreen.h"

#include <QFileInfo>

#include <vector>

class OptionsDataSaveOpen;
namespace runtime::ui {
class List;
}

// A settings screen listing the design files of the documents folder from the frame's shared file
// model, each row with its delete button (which the model owns and the frame answers). When built
// it asks design storage to list the files afresh ("get open dir").
class BaseOpenSave : public BaseSettingsScreen {
  public:
    static inline const QString LIST_STYLE = QStringLiteral("setting picker list");

    // The file model shown; set before the screen is built. Giving the model already held changes
    // nothing.
    OptionsDataSaveOpen* options() const { return _options; }
    void setOptions(OptionsDataSaveOpen* options);

    // Null before the screen is built.
    runtime::ui::List* fileList() const { return browserList; }

  protected:
    void initialize() override;
    // Adds what stands above the file list; nothing by default.
    virtual void addAboveList() {}

    runtime::ui::List* browserList = nullptr;
    // Carries the chosen file to design storage; only its first entry is read.
    std::vector<QFileInfo> transferVector;

  private:
    OptionsDataSaveOpen* _options = nullptr;
};
