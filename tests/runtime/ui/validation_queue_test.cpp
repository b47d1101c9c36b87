#include "UiFixture.h"

#include <QString>

#include <vector>

namespace {

// A control that notes each drawing pass it gets, and can ask for more from inside one.
class Noting : public runtime::ui::Control {
  public:
    Noting(QString name, std::vector<QString>& log) : name_(std::move(name)), log_(log) {}
    std::function<void()> duringDraw;

  protected:
    void draw() override {
        log_.push_back(name_);
        if (duringDraw) {
            auto once = std::move(duringDraw);
            duringDraw = nullptr;
            once();
        }
    }

  private:
    QString name_;
    std::vector<QString>& log_;
};

}  // namespace

class ValidationQueueTest : public UiFixture {
  protected:
    Noting* noting(const QString& name, runtime::Sprite* parent = nullptr) {
        auto* control = new Noting(name, log);
        (parent ? parent : root)->addChild(control);
        return control;
    }
    std::vector<QString> log;
};

TEST_F(ValidationQueueTest, ParentsGoFirstQueuedOrderAmongEqualsAndEachControlOnce) {
    auto* outer = noting("outer");
    auto* inner = noting("inner", outer);
    auto* second = noting("second");
    toolkit.validate();
    log.clear();

    // Queued deepest first, and some more than once.
    inner->invalidate();
    second->invalidate();
    inner->invalidate();
    outer->invalidate();
    second->invalidate();
    toolkit.validate();
    EXPECT_EQ(log, (std::vector<QString>{"second", "outer", "inner"}));
}

TEST_F(ValidationQueueTest, ControlsQueuedDuringAPassAreDrawnInItAndDeletedOnesAreSkipped) {
    auto* first = noting("first");
    auto* late = noting("late");
    auto* gone = noting("gone");
    toolkit.validate();
    log.clear();

    first->duringDraw = [&] {
        late->invalidate();
        delete gone;
    };
    first->invalidate();
    gone->invalidate();
    toolkit.validate();
    EXPECT_EQ(log, (std::vector<QString>{"first", "late"}));

    // A control made after a deletion, perhaps at the same address, is queued as any other.
    auto* fresh = noting("fresh");
    toolkit.validate();
    log.clear();
    fresh->invalidate();
    toolkit.validate();
    EXPECT_EQ(log, (std::vector<QString>{"fresh"}));
}
