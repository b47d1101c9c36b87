#pragma once

#include <memory>

namespace runtime {
class AssetManager;
}

// The front tree's root. It holds the asset store every part reads by name.
class Rovu {
  public:
    // Set once, by startNew, when the embedded assets are loaded.
    static inline std::shared_ptr<runtime::AssetManager> assets;
};
