/*
 * Parses the frame list once, in the constructor, into a map from name to texture; the lookups
 * then only read that map. Each frame is a region of the atlas texture and shares its image. A
 * parse error or a wrong root element sets error_ and leaves the map empty.
 */
#include "runtime/display/TextureAtlas.h"

#include <QDomDocument>

namespace runtime {

TextureAtlas::TextureAtlas(TexturePtr texture, const QString& xml) : texture_(std::move(texture)) {
    QDomDocument doc;
    QString message;
    int line = 0;
    if (!doc.setContent(xml, &message, &line)) {
        error_ = QStringLiteral("atlas XML line %1: %2").arg(line).arg(message);
        return;
    }
    QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("TextureAtlas")) {
        error_ = QStringLiteral("atlas XML has no TextureAtlas element");
        return;
    }
    for (QDomElement e = root.firstChildElement("SubTexture"); !e.isNull();
         e = e.nextSiblingElement("SubTexture")) {
        const QString name = e.attribute("name");
        if (name.isEmpty()) {
            continue;
        }
        // A missing or unreadable number counts as 0, so an entry without a width has an empty
        // region and becomes a placeholder.
        QRect region(e.attribute("x").toInt(), e.attribute("y").toInt(), e.attribute("width").toInt(),
                     e.attribute("height").toInt());
        QRectF frame;
        // The trim frame needs both sizes; its offsets default to 0.
        if (e.hasAttribute("frameWidth") && e.hasAttribute("frameHeight")) {
            frame = QRectF(e.attribute("frameX").toDouble(), e.attribute("frameY").toDouble(),
                           e.attribute("frameWidth").toDouble(), e.attribute("frameHeight").toDouble());
        }
        // When a name occurs twice, the later entry replaces the earlier one.
        frames_[name] = Texture::fromRegion(texture_, region, frame);
    }
}

TexturePtr TextureAtlas::texture(const QString& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

// The order is that of the strings, not of the numbers in them: "run10" comes before "run2", so
// numbered frames need leading zeros to stay in sequence.
std::vector<TexturePtr> TextureAtlas::textures(const QString& prefix) const {
    std::vector<TexturePtr> result;
    for (const auto& [name, tex] : frames_) {
        if (name.startsWith(prefix)) {
            result.push_back(tex);
        }
    }
    return result;
}

QStringList TextureAtlas::names(const QString& prefix) const {
    QStringList result;
    for (const auto& [name, tex] : frames_) {
        if (name.startsWith(prefix)) {
            result << name;
        }
    }
    return result;
}

}  // namespace runtime
