#pragma once

#include "runtime/display/Texture.h"

#include <QColor>
#include <QImage>
#include <QTransform>

namespace runtime {

class DisplayObject;

// A picture that display objects are drawn into, off the stage. Coordinates are points; the
// picture holds scale pixels per point. The object given to draw() is drawn as if visible and
// opaque whatever its own flags; its descendants keep their visibility and alpha.
class RenderTexture {
  public:
    // A transparent picture of width by height points.
    RenderTexture(double width, double height, double scale = 1);

    // Draws the object with its local space mapped into the picture by transform.
    void draw(const DisplayObject& object, const QTransform& transform);
    // Draws the object where it sits in its parent.
    void draw(const DisplayObject& object);
    void clear(QColor color = Qt::transparent);

    const QImage& image() const { return image_; }
    TexturePtr toTexture() const { return Texture::fromImage(image_); }
    double scale() const { return scale_; }

    // The object and its descendants over their bounds in the object's parent (the object's own
    // transform applies), scale pixels per point; without a scale, as many as the stage the object
    // is on shows a point (its content scale), 1 off the stage. Clipping containers clip as on the
    // stage. Empty bounds give a null image.
    static QImage snapshot(const DisplayObject& object);
    static QImage snapshot(const DisplayObject& object, double scale);

  private:
    QImage image_;
    double scale_;
};

}  // namespace runtime
