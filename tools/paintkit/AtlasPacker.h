#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace paintkit {

// Packs named pictures into one atlas picture and writes it with its frame list in the XML form the
// runtime's TextureAtlas reads:
//   <TextureAtlas imagePath="x.png"><SubTexture name="..." x="" y="" width="" height=""/>...</TextureAtlas>
class AtlasPacker {
  public:
    // padding: free pixels around every frame. The frame's edge pixels are copied one pixel into
    // the padding, so that filtering at a frame's border never picks up a neighbour.
    explicit AtlasPacker(int padding = 2) : padding_(padding) {}

    void add(const QString& name, const QImage& image);
    std::size_t size() const { return frames_.size(); }

    // Lays the frames out in rows no wider than maxWidth (tallest first), on a picture whose sides are
    // powers of two, and writes dir/baseName.png and dir/baseName.xml. False with a reason on failure.
    bool write(const QString& dir, const QString& baseName, int maxWidth, QString* error) const;

  private:
    struct Frame {
        QString name;
        QImage image;
        QPoint position;
    };
    int padding_;
    std::vector<Frame> frames_;
};

}  // namespace paintkit
