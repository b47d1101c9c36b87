#pragma once

#include "runtime/signal/Signal.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace runtime {

// Why an advertising call was refused: the client's error number and message.
struct AdError {
    int number = 0;
    QString message;
};

// A platform's banner advertising. The caller initialises the client once, then shows one banner
// unit at a time and hides it. Size and placement codes are the client's own; callers pass them
// as they stand.
//
// Calls answer at once with an error or with nothing (accepted). What happens later is reported
// as status events by name on events(), on the application thread.
class AdClient {
  public:
    static inline const QString INIT_OK = QStringLiteral("INIT_OK");
    static inline const QString INIT_FAIL = QStringLiteral("INIT_FAIL");
    static inline const QString BANNER_SHOW_OK = QStringLiteral("BANNER_SHOW_OK");
    static inline const QString BANNER_SHOW_FAIL = QStringLiteral("BANNER_SHOW_FAIL");
    static inline const QString BANNER_LEFT_APP = QStringLiteral("BANNER_LEFT_APP");
    static inline const QString BANNER_OPENED = QStringLiteral("BANNER_OPENED");
    static inline const QString BANNER_CLOSED = QStringLiteral("BANNER_CLOSED");

    virtual ~AdClient() = default;

    virtual std::optional<AdError> initialise() = 0;
    // Shows the unit's banner (replacing one already shown).
    virtual std::optional<AdError> show(const QString& unitId, int sizeCode, int horizontalPlacement,
                                        int verticalPlacement) = 0;
    // Hides the banner; hiding when none is shown is no error.
    virtual std::optional<AdError> hide() = 0;
    // Where the banner shown now covers the screen, in the application's points; nullopt while
    // none is shown.
    virtual std::optional<QRectF> bannerArea() const { return std::nullopt; }
    // The size a banner of that code takes on this screen, in points, so that the application can
    // leave it room; empty for a code the client does not know or a banner the screen cannot hold.
    virtual QSizeF bannerSize(int sizeCode) const {
        (void)sizeCode;
        return {};
    }

    Signal<QString>& events() { return events_; }

  protected:
    Signal<QString> events_;
};

}  // namespace runtime
