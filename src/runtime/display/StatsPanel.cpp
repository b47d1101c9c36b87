/*
 * Shows a frame rate and any extra lines the caller supplies as text on a dark box sized to fit. A
 * ticker in the juggler holds only a reference to the panel and passes time to advance, which
 * gathers it until a refresh is due, works out the rate and rebuilds the text.
 */
#include "runtime/display/StatsPanel.h"

#include "runtime/display/Animatable.h"
#include "runtime/display/Juggler.h"
#include "runtime/display/ObjectRef.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"

#include <cmath>

namespace runtime {

namespace {

constexpr double kPadding = 4;
constexpr double kLineHeight = 13;

TextFormat statsFormat() {
    TextFormat format;
    format.font = QStringLiteral("DejaVu Sans Mono");
    format.size = 10;
    format.color = Qt::white;
    format.horizontalAlign = Qt::AlignLeft;
    format.verticalAlign = Qt::AlignTop;
    return format;
}

}  // namespace

// Advances the panel for as long as it exists; the juggler may outlive it.
class StatsPanel::Ticker : public Animatable {
  public:
    explicit Ticker(StatsPanel& panel) : panel_(&panel) {}
    void advanceTime(double seconds) override {
        // The reference is empty once the panel has been deleted; the ticker then takes itself out
        // of the juggler.
        if (StatsPanel* panel = panel_.get()) {
            panel->advance(seconds);
        } else {
            leaveJuggler();
        }
    }

  private:
    ObjectRef<StatsPanel> panel_;
};

StatsPanel::StatsPanel(Juggler& juggler, FrameCount frames, Lines lines)
    : frames_(std::move(frames)),
      lines_(std::move(lines)),
      background_(addNew<Quad>(kWidth, kLineHeight + 2 * kPadding, QColor(0, 0, 0, 180))),
      label_(addNew<TextField>(kWidth - 2 * kPadding, kLineHeight, QString(), statsFormat())),
      ticker_(std::make_shared<Ticker>(*this)) {
    setTouchable(false);
    label_->setWordWrap(false);
    label_->setPosition(kPadding, kPadding);
    // Frames drawn before the panel existed are left out of its first reading.
    framesAtRefresh_ = frames_ ? frames_() : 0;
    refresh();
    juggler.add(ticker_);
}

StatsPanel::~StatsPanel() = default;

QString StatsPanel::text() const {
    return label_->text();
}

void StatsPanel::advance(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        return;
    }
    sinceRefresh_ += seconds;
    if (sinceRefresh_ < kRefreshSeconds) {
        return;
    }
    const quint64 frames = frames_ ? frames_() : 0;
    // Divides by the time really gathered, not the nominal interval: 30 frames in 0.5 s give 60. A
    // count that went backwards gives 0, as the unsigned subtraction would wrap to a huge number.
    framesPerSecond_ = frames >= framesAtRefresh_ ? double(frames - framesAtRefresh_) / sinceRefresh_ : 0;
    framesAtRefresh_ = frames;
    sinceRefresh_ = 0;
    refresh();
}

void StatsPanel::refresh() {
    QStringList lines{QStringLiteral("FPS %1").arg(std::lround(framesPerSecond_))};
    if (lines_) {
        lines += lines_();
    }
    const QString text = lines.join('\n');
    // Unchanged text leaves the tree untouched, so the panel does not itself cause a frame on an
    // idle stage.
    if (text == label_->text()) {
        return;
    }
    // Two lines make the label 26 high and the box 34.
    const double height = kLineHeight * lines.size();
    label_->setSize(kWidth - 2 * kPadding, height);
    label_->setText(text);
    background_->setHeight(height + 2 * kPadding);
}

}  // namespace runtime
