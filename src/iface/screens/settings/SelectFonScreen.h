#pragma once

#include "iface/screens/settings/BaseSettingsScreen.h"

#include <QString>

namespace runtime::ui {
class List;
}

// The four room pictures of the server, shown as thumbnails. A chosen one is downloaded and becomes
// the background picture behind the 3D model (the frame's 3D toggle goes off). The same picture
// can be chosen again, to retry a download.
class SelectFonScreen : public BaseSettingsScreen {
  public:
    static inline const QString LIST_STYLE = QStringLiteral("fon list");
    static constexpr int kRoomPictures = 4;

    // The address of room picture n (1 to 4) under the server's base address, and of its thumbnail.
    static QString pictureAddress(int n);
    static QString thumbnailAddress(int n);

    // Null before the screen is built.
    runtime::ui::List* pictureList() const { return fonList; }

  protected:
    void initialize() override;

  private:
    void rowChosen();

    runtime::ui::List* fonList = nullptr;
};
