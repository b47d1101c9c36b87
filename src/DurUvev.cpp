#include "DurUvev.h"

#include "rovu/main/Data.h"

DurUvev::DurUvev(const runtime::DeviceOptions& options, QObject* parent)
    : MobileStarterVusk(fixEdition(options), parent) {}

const runtime::DeviceOptions& DurUvev::fixEdition(const runtime::DeviceOptions& options) {
    // Runs before the base constructor: the account code is chosen while the language is still
    // "en", so the first catalogue request of every start goes to the edition's English account.
    Data::promode = QStringLiteral("free");
    Data::setMode(Data::WEB);
    return options;
}
