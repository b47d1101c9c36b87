#pragma once

#include <QUrl>

#include <functional>

namespace runtime {

// Opens a page in the device's browser, outside the application; openPage returns at once. On the
// desktop the system's web browser serves; a test puts its own opener in its place, so no browser
// starts.
class Browser {
  public:
    using Opener = std::function<void(const QUrl& page)>;

    static void openPage(const QUrl& page);

    // Replaces the system's browser; an empty opener puts it back.
    static void setOpener(Opener opener);
};

}  // namespace runtime
