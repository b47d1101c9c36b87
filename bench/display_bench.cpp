// What the display tree costs per frame: tweens advanced, touches hit-tested, subtrees drawn
// off the stage, children added and removed. Run by hand: ./display_bench
#include "runtime/display/Juggler.h"
#include "runtime/display/Quad.h"
#include "runtime/display/RenderTexture.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TouchDispatcher.h"

#include <benchmark/benchmark.h>
#include <QApplication>

#include <memory>
#include <vector>

using namespace runtime;

namespace {

// A grid of cells, each a sprite holding two quads: the shape of a list or a scheme drawing.
std::unique_ptr<Sprite> grid(int columns, int rows) {
    // Cells stand 20 apart and their larger quad is 18 wide, which leaves gaps of 2. Each cell is
    // three objects, so 50 by 40 makes 2000 cells and 6000 objects below the root.
    auto root = std::make_unique<Sprite>();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* cell = root->addNew<Sprite>();
            cell->setPosition(c * 20, r * 20);
            cell->addNew<Quad>(18, 18, Qt::gray);
            cell->addNew<Quad>(6, 6, Qt::white)->setPosition(6, 6);
        }
    }
    return root;
}

void BM_JugglerAdvance(benchmark::State& state) {
    Juggler juggler;
    // Held by pointer so that a quad keeps its address, which the tween was given, when the vector
    // grows.
    std::vector<std::unique_ptr<Quad>> quads;
    for (int i = 0; i < state.range(0); ++i) {
        quads.push_back(std::make_unique<Quad>(10, 10));
        // The duration is far longer than any run can advance, so no tween finishes and each
        // iteration moves all N. The three properties are x, y and alpha.
        juggler.tween(quads.back().get(), 1e9)->moveTo(100, 100).fadeTo(0.5);
    }
    for (auto _ : state) {
        juggler.advanceTime(1.0 / 60);
    }
    state.SetLabel("one frame of N running tweens of a display object, 3 properties each");
}
BENCHMARK(BM_JugglerAdvance)->Arg(100)->Arg(1000);

void BM_HitTest(benchmark::State& state) {
    auto root = grid(50, 40);
    TouchDispatcher dispatcher(*root);
    double x = 0;
    for (auto _ : state) {
        // Walks along the top edge of row 20 and stays below 998, inside the grid's width of 1000.
        // Some presses land in a gap, such as x = 58.4 between 58 and 60.
        x = x > 990 ? 0 : x + 7.3;
        benchmark::DoNotOptimize(dispatcher.hitTest(QPointF(x, 400)));
    }
    state.SetLabel("one press over 2000 cells (6000 objects)");
}
BENCHMARK(BM_HitTest);

void BM_Snapshot(benchmark::State& state) {
    auto root = grid(20, 10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderTexture::snapshot(*root));
    }
    state.SetLabel("400x200 point picture of 200 cells");
}
BENCHMARK(BM_Snapshot);

void BM_AddAndRemoveChildren(benchmark::State& state) {
    Sprite parent;
    for (auto _ : state) {
        for (int i = 0; i < 500; ++i) {
            parent.addNew<Quad>(1, 1);
        }
        // Empties the parent so that each iteration starts from none; otherwise it would grow by
        // 500 each time.
        parent.removeChildren(0, -1, true);
    }
    state.SetLabel("500 children added on top, then all disposed");
}
BENCHMARK(BM_AddAndRemoveChildren);

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform plugin when constructed; with
    // offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
