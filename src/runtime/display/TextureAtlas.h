#pragma once

#include "runtime/display/Texture.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace runtime {

// A picture with a frame list: XML of the form
//   <TextureAtlas imagePath="..."><SubTexture name="a" x="0" y="0" width="10" height="10"
//        [frameX="-1" frameY="-1" frameWidth="12" frameHeight="12"]/>...</TextureAtlas>
// Frames are asked for by name.
class TextureAtlas {
  public:
    // An atlas whose XML does not parse has no frames; errorString() says why.
    TextureAtlas(TexturePtr texture, const QString& xml);

    // The frame of that name, or nullptr when there is none.
    TexturePtr texture(const QString& name) const;
    // Every frame whose name begins with prefix, in name order.
    std::vector<TexturePtr> textures(const QString& prefix = QString()) const;
    QStringList names(const QString& prefix = QString()) const;

    bool isValid() const { return error_.isEmpty(); }
    QString errorString() const { return error_; }
    const TexturePtr& atlasTexture() const { return texture_; }

  private:
    TexturePtr texture_;
    std::map<QString, TexturePtr> frames_;  // ordered by name
    QString error_;
};

}  // namespace runtime
