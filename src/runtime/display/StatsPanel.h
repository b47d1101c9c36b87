#pragma once

#include "runtime/display/Sprite.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace runtime {

class Animatable;
class Juggler;
class Quad;
class TextField;

// A small panel of frame statistics for developers: the frames drawn per second over the last
// half second, then the lines its source gives (objects drawn, triangles). It refreshes twice a
// second of the juggler that advances it, counts frames with the function it is given, and takes
// no touches.
class StatsPanel : public Sprite {
  public:
    using FrameCount = std::function<quint64()>;
    using Lines = std::function<QStringList()>;

    static constexpr double kRefreshSeconds = 0.5;
    static constexpr double kWidth = 86;

    StatsPanel(Juggler& juggler, FrameCount frames, Lines lines = {});
    ~StatsPanel() override;

    double framesPerSecond() const { return framesPerSecond_; }
    QString text() const;

  private:
    class Ticker;

    void advance(double seconds);
    void refresh();

    FrameCount frames_;
    Lines lines_;
    Quad* background_;
    TextField* label_;
    std::shared_ptr<Ticker> ticker_;
    quint64 framesAtRefresh_ = 0;
    double sinceRefresh_ = 0;
    double framesPerSecond_ = 0;
};

}  // namespace runtime
