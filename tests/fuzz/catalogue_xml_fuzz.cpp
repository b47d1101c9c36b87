// libFuzzer entry for the catalogue reply of the server client, read as it arrives. A reply that is
// no XML gives none; a catalogue's picture addresses lie under the base address or are empty, and
// every door infill row carries a tag.
#include "FuzzSupport.h"
#include "rovu/items/ListItem.h"
#include "rovu/main/Data.h"
#include "rovu/network/NetworkController.h"

#include <QUrl>

namespace {

const QString kBase = QStringLiteral("http://shop.test:8080/app/");

bool underBase(const QString& address) {
    if (address.isEmpty()) {
        return true;
    }
    const QUrl base(kBase);
    const QUrl url = QUrl(address).adjusted(QUrl::NormalizePathSegments);
    return address.startsWith(kBase) && url.isValid() && url.scheme() == base.scheme() &&
           url.host() == base.host() && url.port() == base.port() && url.userInfo().isEmpty() &&
           url.path().startsWith(base.path());
}

void checkRows(const NetworkController::Kind& kind, bool doorInfills) {
    fuzz::check(kind.sets.size() == kind.rows.size(), "every set has its rows");
    for (const CatalogueRows& rows : kind.rows) {
        for (const auto& row : rows) {
            fuzz::check(row != nullptr, "a row exists");
            fuzz::check(underBase(row->url) && underBase(row->thumbURL),
                        "a picture address lies under the base address");
            fuzz::check(!doorInfills || !row->special.isEmpty(), "a door infill row carries a tag");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    Data::domainNet = kBase;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<NetworkController::Catalogue> catalogue =
        NetworkController::readCatalogue(fuzz::bytesOf(data, size));
    if (!catalogue) {
        return 0;
    }
    checkRows(catalogue->chipboard, false);
    checkRows(catalogue->fibreboard, false);
    checkRows(catalogue->doorInfills, true);
    checkRows(catalogue->profiles, false);
    return 0;
}
