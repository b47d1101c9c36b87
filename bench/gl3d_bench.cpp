// The 3D engine's frame cost: 300 textured boxes, lit by a directional and a point light, in a room
// with a floor, behind a mirror plane, drawn at 1024 x 600 into a 4x multisampled framebuffer as the
// stage has. Prints milliseconds per frame for the 3D pass alone and for a whole stage-like frame (2D
// background, the 3D pass between native-painting brackets, 2D front, resolve). Needs a display:
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/bench/gl3d_bench
// Each as the median of 3 repetitions. With ROVU_BENCH_PICTURE=file.png it also writes one frame of
// the scene.

#include "runtime/gl3d/BoxGeometry.h"
#include "runtime/gl3d/Camera3D.h"
#include "runtime/gl3d/ColorMaterial.h"
#include "runtime/gl3d/DirectionalLight.h"
#include "runtime/gl3d/LightPicker.h"
#include "runtime/gl3d/Mesh.h"
#include "runtime/gl3d/OrbitController.h"
#include "runtime/gl3d/PlanarReflection.h"
#include "runtime/gl3d/PlaneGeometry.h"
#include "runtime/gl3d/PointLight.h"
#include "runtime/gl3d/Renderer.h"
#include "runtime/gl3d/TextureMaterial.h"
#include "runtime/gl3d/View3D.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <numbers>

using namespace runtime::gl3d;

namespace {

const QSize kStage(1024, 600);

QImage grain(int side, QColor light, QColor dark) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double t = 0.5 + 0.5 * std::sin(x * 0.21 + 3 * std::sin(y * 0.05));
            image.setPixelColor(x, y,
                                QColor::fromRgbF(light.redF() * t + dark.redF() * (1 - t),
                                                 light.greenF() * t + dark.greenF() * (1 - t),
                                                 light.blueF() * t + dark.blueF() * (1 - t)));
        }
    }
    return image;
}

// Everything a frame needs, made once.
struct Bench {
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> stage;     // multisampled, as the stage's widget
    std::unique_ptr<QOpenGLFramebufferObject> resolved;  // what the widget composites
    std::unique_ptr<QOpenGLPaintDevice> device;
    QImage background;
    View3D view;
    Renderer renderer;
    std::shared_ptr<PlanarReflection> reflection = std::make_shared<PlanarReflection>();
    std::shared_ptr<Mesh> mirror;

    bool setUp() {
        QSurfaceFormat format;
        format.setDepthBufferSize(24);
        format.setStencilBufferSize(8);
        surface.setFormat(format);
        surface.create();
        context.setFormat(format);
        if (!context.create() || !context.makeCurrent(&surface)) {
            return false;
        }
        QOpenGLFramebufferObjectFormat stageFormat;
        stageFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        stageFormat.setSamples(4);
        stage = std::make_unique<QOpenGLFramebufferObject>(kStage, stageFormat);
        resolved = std::make_unique<QOpenGLFramebufferObject>(kStage);
        device = std::make_unique<QOpenGLPaintDevice>(kStage);
        background = grain(256, QColor(235, 233, 225), QColor(215, 212, 200)).scaled(kStage);
        buildScene();
        return stage->isValid();
    }

    void buildScene() {
        auto sun = std::make_shared<DirectionalLight>(QVector3D(-0.5, -0.5, 1));
        sun->setAmbient(0.8);
        sun->setDiffuse(0.4);
        sun->setSpecular(0.5);
        auto lamp = std::make_shared<PointLight>();
        lamp->setDiffuse(0.2);
        lamp->setSpecular(0.2);
        lamp->setPosition(300, -100, -200);
        lamp->setRadius(700);
        lamp->setFallOff(3000);
        view.scene()->addChild(lamp);
        auto lights = std::make_shared<LightPicker>(std::vector<std::shared_ptr<Light>>{sun, lamp});

        auto wood = std::make_shared<TextureMaterial>(
            ImageTexture::create(grain(512, QColor(200, 160, 110), QColor(150, 105, 60))), true, true, true);
        wood->setLightPicker(lights);
        wood->setAmbient(0.9);
        wood->setSpecular(0.1);
        wood->setGloss(700);

        // A carcass of 20 columns by 15 shelves: 300 boxes, each with its own geometry like the members.
        auto carcass = std::make_shared<ObjectContainer3D>();
        carcass->setPosition(-400, 240, 0);
        view.scene()->addChild(carcass);
        for (int row = 0; row < 15; ++row) {
            for (int column = 0; column < 20; ++column) {
                auto box = std::make_shared<BoxGeometry>(36, 8, 300);
                box->setUvTransformAll(UvTransform::repeat(2, 8));
                box->setUvTransform(BoxGeometry::Top, UvTransform{12, 2, 1, 0, 0});
                auto shelf = std::make_shared<Mesh>(box, wood);
                shelf->setPosition(column * 40 + 20, -row * 32, 150 + 20);
                carcass->addChild(shelf);
            }
        }

        // The room: a parquet floor, a papered back wall, and a front wall with a picture that stands
        // between the camera and the carcass facing the carcass, so only the mirror shows it.
        auto parquet = std::make_shared<TextureMaterial>(
            ImageTexture::create(grain(256, QColor(180, 130, 80), QColor(120, 80, 45))), false, true, true);
        parquet->setLightPicker(lights);
        parquet->setGloss(15);
        parquet->setSpecular(0.2);
        parquet->setUvTransform(UvTransform{1, 1, 1, 0, 0});
        auto floorPlane = std::make_shared<PlaneGeometry>(2600, 1000);
        floorPlane->setUvTransformAll(UvTransform::repeat(10, 10));
        auto floor = std::make_shared<Mesh>(floorPlane, parquet);
        floor->setPosition(0, -260, 300 - 500);
        view.scene()->addChild(floor);

        auto paper = std::make_shared<TextureMaterial>(
            ImageTexture::create(grain(128, QColor(236, 232, 220), QColor(214, 208, 192))), true, true, true);
        paper->setLightPicker(lights);
        paper->setGloss(15);
        paper->setSpecular(0.1);
        paper->setAmbient(0.6);
        auto backPlane = std::make_shared<PlaneGeometry>(2600, 700);
        backPlane->setUvTransformAll(UvTransform::repeat(12, 6));
        auto backWall = std::make_shared<Mesh>(backPlane, paper);
        backWall->setRotationX(-90);
        backWall->setPosition(0, 90, 330);
        view.scene()->addChild(backWall);

        QImage photo(512, 256, QImage::Format_RGB32);
        QPainter painter(&photo);
        painter.fillRect(photo.rect(), QColor(90, 120, 150));
        painter.fillRect(40, 40, 180, 140, QColor(210, 225, 240));
        painter.fillRect(300, 60, 160, 196, QColor(120, 80, 50));
        painter.end();
        auto photoMaterial =
            std::make_shared<TextureMaterial>(ImageTexture::create(photo), true, false, false);
        auto frontWall = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(2600, 700), photoMaterial);
        frontWall->setRotation(-90, 180, 0);  // upright, facing the carcass
        frontWall->setPosition(0, 90, -700);
        view.scene()->addChild(frontWall);

        // A mirror door over the right part of the carcass, in the front plane.
        auto glass = std::make_shared<ColorMaterial>(0x000000);
        glass->setReflection(reflection);
        mirror = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(380, 500), glass);
        mirror->setRotationX(-90);
        mirror->setPosition(200, 0, 8);
        view.scene()->addChild(mirror);

        view.camera()->setFieldOfView(30);
        view.camera()->setFarPlane(8000);
        OrbitController orbit(view.camera(), QVector3D(0, -20, 0), 15, -8,
                              -(560 / 2.0) * 1.14 / std::tan(std::numbers::pi / 12));
        orbit.update();
    }

    // The 3D step alone, into the bound stage framebuffer.
    void threeD() {
        renderer.render(view, kStage);
        context.functions()->glFinish();
    }

    // A stage frame: background tree, 3D, front tree, then the resolve the widget does.
    void wholeFrame() {
        stage->bind();
        auto* gl = context.functions();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        QPainter painter(device.get());
        // As the stage paints: without antialiasing the GL paint engine switches multisampling off,
        // for the 3D pass too.
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        painter.drawImage(0, 0, background);
        painter.beginNativePainting();
        renderer.render(view, kStage);
        painter.endNativePainting();
        painter.fillRect(0, 0, kStage.width(), 48, QColor(0xF2, 0xF2, 0xEA));
        painter.fillRect(0, 48, 130, kStage.height() - 48, QColor(0xF0, 0xF0, 0xF0));
        painter.setPen(QColor(0x1A, 0x18, 0x16));
        for (int i = 0; i < 8; ++i) {
            painter.drawText(QRect(10, 60 + 60 * i, 110, 50), Qt::AlignCenter,
                             QStringLiteral("Tab %1").arg(i));
        }
        painter.end();
        QOpenGLFramebufferObject::blitFramebuffer(resolved.get(), stage.get());
        gl->glFinish();
    }
};

Bench* bench = nullptr;

// CPU time of every thread of the process (the software renderer's too), in milliseconds.
double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void BM_3DPass(benchmark::State& state) {
    bench->mirror->setVisible(state.range(0) != 0);
    bench->stage->bind();
    const double cpuBefore = processCpuMs();
    for (auto _ : state) {
        bench->threeD();
    }
    state.counters["all_threads_cpu_ms"] = (processCpuMs() - cpuBefore) / state.iterations();
    bench->mirror->setVisible(true);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(state.range(0) ? "300 textured boxes, mirror" : "300 textured boxes, no mirror");
}
BENCHMARK(BM_3DPass)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_WholeFrame(benchmark::State& state) {
    const double cpuBefore = processCpuMs();
    for (auto _ : state) {
        bench->wholeFrame();
    }
    state.counters["all_threads_cpu_ms"] = (processCpuMs() - cpuBefore) / state.iterations();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel("2D background, 3D with mirror, 2D front, resolve");
}
BENCHMARK(BM_WholeFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    Bench instance;
    if (!instance.setUp()) {
        std::fprintf(stderr, "gl3d_bench: no OpenGL context (run it under xvfb-run)\n");
        return 1;
    }
    bench = &instance;
    auto* gl = instance.context.functions();
    std::printf("GL %s, %s\n", reinterpret_cast<const char*>(gl->glGetString(GL_VERSION)),
                reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)));
    const QByteArray picture = qgetenv("ROVU_BENCH_PICTURE");
    if (!picture.isEmpty()) {
        instance.wholeFrame();
        instance.resolved->toImage().save(QString::fromLocal8Bit(picture));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench = nullptr;
    return 0;
}
