/*
 * Turns a blur, a corner radius, a colour and a size into a shared pixmap of a soft-edged rounded
 * rectangle. A request is first rounded to a key, then looked up among the sized pictures. A miss
 * there looks up the small blurred master for the same look, and a miss on that draws and blurs
 * one. The master is cut into nine pieces that are stretched to the size asked for, so a new size
 * of a known look costs no blur. Both caches live for the whole process and drop their least
 * recently used entry when full.
 */
#include "runtime/display/ShadowPicture.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <vector>

namespace runtime {

namespace {

// Sigmas and radii are matched to an eighth of a pixel: closer looks share a picture.
constexpr double kMatch = 8;
// The blurred looks: a few hundred bytes each. The sized pictures: enough for the shadows of a
// few screens at two resolutions.
constexpr std::size_t kKeptLooks = 16;
constexpr std::size_t kKeptSizes = 64;

// Sigma and radius are counted in eighths of a pixel: a sigma of 3.3 becomes 26, which stands for
// 3.25.
struct LookKey {
    long sigma;
    long radius;
    QRgb color;
    bool operator==(const LookKey&) const = default;
};

// One look blurred once: a rounded rectangle just large enough that, farther than its rounding and
// the blur's reach from a corner, its edges no longer change; the one-pixel centre stretches.
struct Slices {
    QImage image;
    int slice = 0;  // from each edge of the picture to its centre pixel
};

// A list in order of use, newest first, searched from the front. The limit must be at least 1,
// because get() trims the back and then reads the front.
template <class Key, class Value>
class Kept {
  public:
    explicit Kept(std::size_t limit) : limit_(limit) {}
    template <class Make>
    Value get(const Key& key, Make make) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                // Splicing relinks the node without copying it, so the hit becomes the front
                // entry.
                entries_.splice(entries_.begin(), entries_, it);
                return entries_.front().second;
            }
        }
        // make() finishes before the entry is linked in, so if it throws, the list is unchanged.
        entries_.emplace_front(key, make());
        if (entries_.size() > limit_) {
            entries_.pop_back();
        }
        return entries_.front().second;
    }
    std::size_t size() const { return entries_.size(); }

  private:
    std::size_t limit_;
    std::list<std::pair<Key, Value>> entries_;
};

struct SizeKey {
    LookKey look;
    QSize size;
    bool operator==(const SizeKey&) const = default;
};

Kept<LookKey, std::shared_ptr<const Slices>>& keptLooks() {
    static Kept<LookKey, std::shared_ptr<const Slices>> looks(kKeptLooks);
    return looks;
}

Kept<SizeKey, std::shared_ptr<const ShadowPicture>>& keptSizes() {
    static Kept<SizeKey, std::shared_ptr<const ShadowPicture>> sizes(kKeptSizes);
    return sizes;
}

// Sigma must be above zero, since it is divided by. A sigma of 2 gives a reach of 5 and 11
// weights.
std::vector<float> gaussianKernel(double sigma) {
    const int reach = int(std::ceil(ShadowPicture::kReach * sigma));
    std::vector<float> kernel(std::size_t(2 * reach + 1));
    double sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        const double w = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel[std::size_t(i + reach)] = float(w);
        sum += w;
    }
    // Weights that sum to one keep fully covered pixels at full strength although the tails are
    // cut off.
    for (float& w : kernel) {
        w = float(w / sum);
    }
    return kernel;
}

// One pass of a separable blur over a w x h coverage grid, along x or along y.
void blurPass(std::vector<float>& values, int w, int h, const std::vector<float>& kernel, bool alongX) {
    const int reach = int(kernel.size() / 2);
    const int length = alongX ? w : h;
    const int lines = alongX ? h : w;
    // Results wait here until the line is done; written straight back, they would feed into the
    // sums of the pixels after them.
    std::vector<float> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return alongX ? values[std::size_t(l * w + i)] : values[std::size_t(i * w + l)];
        };
        for (int i = 0; i < length; ++i) {
            float sum = 0;
            for (int k = -reach; k <= reach; ++k) {
                const int j = i + k;
                // Samples outside the grid count as empty, which matches the bare margin around
                // the shape.
                if (j >= 0 && j < length) {
                    sum += at(j) * kernel[std::size_t(k + reach)];
                }
            }
            line[std::size_t(i)] = sum;
        }
        for (int i = 0; i < length; ++i) {
            at(i) = line[std::size_t(i)];
        }
    }
}

std::shared_ptr<const Slices> blurred(double sigma, double radius, QColor color) {
    const int spread = ShadowPicture::spreadFor(sigma);
    const int corner = int(std::ceil(radius)) + spread;
    auto made = std::make_shared<Slices>();
    // With sigma 2 and radius 3.5, spread is 5, corner 9, slice 14 and side 29; the body covers 19
    // pixels with 5 free on each side. The centre pixel's blur then stays clear of the rounding,
    // so stretching it alters no edge.
    made->slice = spread + corner;
    const int side = 2 * made->slice + 1;

    QImage coverage(side, side, QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter p(&coverage);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const QRectF body(spread, spread, 2 * corner + 1, 2 * corner + 1);
        if (radius > 0) {
            p.drawRoundedRect(body, radius, radius);
        } else {
            p.drawRect(body);
        }
    }
    std::vector<float> values(std::size_t(side * side));
    for (int y = 0; y < side; ++y) {
        // Rows are fetched one by one because QImage pads each to a multiple of four bytes.
        const uchar* line = coverage.constScanLine(y);
        for (int x = 0; x < side; ++x) {
            values[std::size_t(y * side + x)] = line[x] / 255.0f;
        }
    }
    if (sigma > 0) {
        const std::vector<float> kernel = gaussianKernel(sigma);
        blurPass(values, side, side, kernel, true);
        blurPass(values, side, side, kernel, false);
    }
    made->image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(made->image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int a = std::clamp(int(std::lround(values[std::size_t(y * side + x)] * 255)), 0, 255);
            // The format is premultiplied, so each channel is scaled by the coverage: red 200 at
            // coverage 128 is stored as 100.
            line[x] = qRgba(color.red() * a / 255, color.green() * a / 255, color.blue() * a / 255, a);
        }
    }
    return made;
}

// Edges of the three spans of one axis, in the slices and in the sized picture. A picture shorter
// than two slices shrinks them and drops the centre.
struct Spans {
    std::array<int, 4> source;
    std::array<int, 4> target;
};

// For slice 14, length 100 gives targets 0, 14, 86, 100. Length 20 gives 0, 10, 10, 20: the middle
// span is empty and the 14-pixel ends shrink to 10.
Spans spans(int slice, int length) {
    const int kept = std::min(slice, length / 2);
    return Spans{{0, slice, slice + 1, 2 * slice + 1}, {0, kept, length - kept, length}};
}

QPixmap sized(const Slices& slices, QSize size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const Spans columns = spans(slices.slice, size.width());
    const Spans rows = spans(slices.slice, size.height());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A QRect built from two points includes its last pixel, hence the minus one; a span
            // of no length comes out empty and is skipped.
            const QRect target(QPoint(columns.target[column], rows.target[row]),
                               QPoint(columns.target[column + 1] - 1, rows.target[row + 1] - 1));
            if (target.isEmpty()) {
                continue;
            }
            const QRect source(QPoint(columns.source[column], rows.source[row]),
                               QPoint(columns.source[column + 1] - 1, rows.source[row + 1] - 1));
            p.drawImage(target, slices.image, source);
        }
    }
    // Painting must end before the image is converted.
    p.end();
    return QPixmap::fromImage(picture);
}

}  // namespace

std::shared_ptr<const ShadowPicture> ShadowPicture::get(double sigma, double radius, QColor color,
                                                        QSize size) {
    sigma = std::isfinite(sigma) ? std::clamp(sigma, 0.0, 64.0) : 0;
    radius = std::isfinite(radius) ? std::clamp(radius, 0.0, 256.0) : 0;
    const LookKey look{std::lround(sigma * kMatch), std::lround(radius * kMatch), color.rgb()};
    // The key holds the bounded size, so widths of 5000 and 6000 share one 4096-pixel picture. The
    // caller has to scale by the pixmap's real size.
    const QSize bounded(std::clamp(size.width(), 1, 4096), std::clamp(size.height(), 1, 4096));
    return keptSizes().get(SizeKey{look, bounded}, [&] {
        const auto slices = keptLooks().get(look, [&] {
            // Blurring from the key's values, not the arguments, makes the picture the same
            // whichever caller came first.
            return blurred(look.sigma / kMatch, look.radius / kMatch, QColor::fromRgb(look.color));
        });
        return std::shared_ptr<const ShadowPicture>(new ShadowPicture(sized(*slices, bounded)));
    });
}

// Rounds sigma as get() does, so the margin a caller adds equals the one in the picture: 2.05 is
// matched to 2 and gives 5, where the raw value would give 6.
int ShadowPicture::spreadFor(double sigma) {
    if (!std::isfinite(sigma) || sigma <= 0) {
        return 0;
    }
    // The sigma the picture is blurred with.
    const double matched = std::lround(std::min(sigma, 64.0) * kMatch) / kMatch;
    return int(std::ceil(kReach * matched - 1e-9));
}

int ShadowPicture::cachedCount() {
    return int(keptSizes().size());
}

}  // namespace runtime
