#pragma once

#include "runtime/display/Texture.h"

#include <QString>

// One user notice, built from a code of the "errors" table in the current language. Senders create
// it and hold it shared; the notice list holds the same object, so it is withdrawn by identity.
class MessageItem {
  public:
    explicit MessageItem(int code, bool popUp = false);

    int itemCode;
    QString itemName;
    QString itemGroup;
    QString itemDescrition;
    QString itemSolution;
    runtime::TexturePtr itemImage;
    bool popUpFlag;
    bool addAnyWay = false;

    // Reads every text again in the current language.
    void updateLanguage();
    // Drops the texts once the raiser has withdrawn the notice.
    void disposeError();

    // The alert's message: the description, a line break and the solution block.
    QString alertMessage() const { return itemDescrition + "\n" + itemSolution; }
};
