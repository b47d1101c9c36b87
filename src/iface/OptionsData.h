#pragma once

#include "runtime/display/Texture.h"
#include "runtime/ui/ListCollection.h"

#include <QString>
#include <QVariant>

// The favourite slots as they were last listed, one row per slot in slot order: {text, thumbnail}.
// The frame's side panel and the favourite screens show this one collection.
//
// Until design storage first lists the slots, it holds three placeholder rows ("-----" with the
// "box" picture of the asset store). Removed rows drop their thumbnails with them; a thumbnail the
// asset store also holds stays usable there.
class OptionsData {
  public:
    // Row fields.
    static inline const QString TEXT = QStringLiteral("text");
    static inline const QString THUMBNAIL = QStringLiteral("thumbnail");
    static inline const QString PLACEHOLDER_TEXT = QStringLiteral("-----");
    static constexpr int kPlaceholderRows = 3;

    OptionsData();

    const runtime::ui::ListCollectionPtr& openListData() const { return openListData_; }
    void setOpenListData(runtime::ui::ListCollectionPtr rows);

    // Appends the row of the next slot; thumbnail may be null (an empty slot).
    void addSlot(const QString& text, runtime::TexturePtr thumbnail);
    void clear();

    static QString textOf(const QVariant& row);
    static runtime::TexturePtr thumbnailOf(const QVariant& row);

  private:
    runtime::ui::ListCollectionPtr openListData_;
};
