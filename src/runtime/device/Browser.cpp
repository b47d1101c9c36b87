#include "runtime/device/Browser.h"

#include <QDesktopServices>

namespace runtime {

namespace {

Browser::Opener& opener() {
    static Browser::Opener instance;
    return instance;
}

}  // namespace

void Browser::openPage(const QUrl& page) {
    // Only web pages: nothing else is handed to the system to open.
    if (!page.isValid() ||
        (page.scheme() != QLatin1String("https") && page.scheme() != QLatin1String("http"))) {
        return;
    }
    if (opener()) {
        opener()(page);
    } else {
        QDesktopServices::openUrl(page);
    }
}

void Browser::setOpener(Opener replacement) {
    opener() = std::move(replacement);
}

}  // namespace runtime
