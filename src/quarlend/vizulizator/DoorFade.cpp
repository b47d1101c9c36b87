/*
 * Queues two kinds of work on one clock: a tween per mesh that lowers its material's opacity, and
 * a single delayed call, due when the tweens run out, that puts the container away and reports the
 * end. The two are not linked, so stopping a tween does not cancel the delayed call. Everything
 * queued holds weak references and checks them when it runs.
 */
#include "quarlend/vizulizator/DoorFade.h"

#include "runtime/display/Juggler.h"
#include "runtime/display/Tween.h"
#include "runtime/gl3d/Material.h"
#include "runtime/gl3d/Mesh.h"

using runtime::gl3d::Material;
using runtime::gl3d::Mesh;
using runtime::gl3d::ObjectContainer3D;

namespace {

// Null for a child that is no mesh and for a mesh without a material, so start() skips both alike.
std::shared_ptr<Mesh> meshOf(const std::shared_ptr<ObjectContainer3D>& child) {
    auto mesh = std::dynamic_pointer_cast<Mesh>(child);
    return mesh && mesh->material() ? mesh : nullptr;
}

}  // namespace

DoorFade::DoorFade(runtime::Juggler& clock) : clock_(clock) {}

// The clock may outlive this object: what is still due finds the life token gone and does nothing.
DoorFade::~DoorFade() = default;

// A null container returns at once and ended is never called. A container with nothing to fade
// still gets the delayed call, so ended runs for it too.
void DoorFade::start(const std::shared_ptr<ObjectContainer3D>& container, std::function<void()> ended) {
    if (!container) {
        return;
    }
    for (const auto& child : container->children()) {
        const auto mesh = meshOf(child);
        if (!mesh) {
            continue;
        }
        container->setVisible(true);
        // One tween per mesh, so a shared material gets several that run alike; each stops with
        // its mesh.
        std::weak_ptr<Mesh> weakMesh = mesh;
        std::weak_ptr<Material> weakMaterial = mesh->material();
        // Both are tested because a shared material can outlive the mesh. Once either is gone, the
        // getter gives 0 and the setter does nothing.
        const auto alive = [weakMesh, weakMaterial]() -> std::shared_ptr<Material> {
            return weakMesh.expired() ? nullptr : weakMaterial.lock();
        };
        // The mesh is the tween's target, which is how forget() finds it again.
        clock_.tween(mesh.get(), kDuration, runtime::Transition::EaseIn)
            ->animate(
                [alive] {
                    const auto material = alive();
                    return material ? material->alpha() : 0.0;
                },
                [alive](double opacity) {
                    if (const auto material = alive()) {
                        material->setAlpha(opacity);
                    }
                },
                0)
            .setDelay(kDelay);
    }
    std::weak_ptr<char> life = life_;
    std::weak_ptr<ObjectContainer3D> weakContainer = container;
    clock_.delayCall(
        [this, life, weakContainer, ended = std::move(ended)] {
            // Tested before anything else, because the captured this is a plain pointer and
            // putAway() is a member. A freed container, by contrast, only skips the putting away:
            // ended is still called.
            if (life.expired()) {
                return;
            }
            if (const auto held = weakContainer.lock()) {
                putAway(*held);
            }
            if (ended) {
                ended();
            }
        },
        kDelay + kDuration);
}

void DoorFade::forget(const ObjectContainer3D* mesh) {
    if (mesh) {
        clock_.removeTweens(mesh);
    }
}

// Any mesh counts for hiding, even one without a material, which start() would not have faded.
// Opacity goes to 1 whatever it was before the fade, so a material that began at 0.5 comes back
// opaque.
void DoorFade::putAway(ObjectContainer3D& container) {
    bool holdsMesh = false;
    for (const auto& child : container.children()) {
        if (const auto mesh = std::dynamic_pointer_cast<Mesh>(child)) {
            holdsMesh = true;
            if (mesh->material()) {
                mesh->material()->setAlpha(1);
            }
        }
    }
    if (holdsMesh) {
        container.setVisible(false);
    }
}
