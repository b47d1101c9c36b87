#pragma once

#include "EmbedAssets.h"
#include "rovu/main/Rovu.h"
#include "runtime/assets/AssetManager.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// Puts the application's own embedded text table into the asset store, as start-up does.
inline void useApplicationTextTable() {
    EmbedAssets::initResources();
    QFile file(":/assets/errordata.json");
    auto assets = std::make_shared<runtime::AssetManager>();
    if (file.open(QIODevice::ReadOnly)) {
        assets->addObject("errordata", QJsonDocument::fromJson(file.readAll()).object());
    }
    Rovu::assets = assets;
}
