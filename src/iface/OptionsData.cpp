/*
 * Keeps the favourite slots as rows in a shared list collection, each a variant map that slotRow
 * builds and textOf and thumbnailOf read back by the same keys.
 */
#include "iface/OptionsData.h"

#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"

#include <QVariantMap>

namespace {

QVariant slotRow(const QString& text, runtime::TexturePtr thumbnail) {
    return QVariantMap{{OptionsData::TEXT, text}, {OptionsData::THUMBNAIL, QVariant::fromValue(thumbnail)}};
}

}  // namespace

OptionsData::OptionsData() : openListData_(std::make_shared<runtime::ui::ListCollection>()) {
    // With no asset store the picture is null, and the placeholder rows are still added.
    const runtime::TexturePtr box = Rovu::assets ? Rovu::assets->findTexture(QStringLiteral("box")) : nullptr;
    for (int i = 0; i < kPlaceholderRows; ++i) {
        openListData_->add(slotRow(PLACEHOLDER_TEXT, box));
    }
}

void OptionsData::setOpenListData(runtime::ui::ListCollectionPtr rows) {
    // Null becomes an empty collection, because addSlot and clear dereference the pointer
    // unchecked.
    openListData_ = rows ? std::move(rows) : std::make_shared<runtime::ui::ListCollection>();
}

void OptionsData::addSlot(const QString& text, runtime::TexturePtr thumbnail) {
    openListData_->add(slotRow(text, std::move(thumbnail)));
}

void OptionsData::clear() {
    openListData_->removeAll();
}

QString OptionsData::textOf(const QVariant& row) {
    // A row without this field gives an empty string.
    return row.toMap().value(TEXT).toString();
}

runtime::TexturePtr OptionsData::thumbnailOf(const QVariant& row) {
    return row.toMap().value(THUMBNAIL).value<runtime::TexturePtr>();
}
