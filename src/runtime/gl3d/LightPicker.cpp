/*
 * Holds a list of lights free of nulls, so its readers can use every entry unchecked.
 */
#include "runtime/gl3d/LightPicker.h"

#include "runtime/gl3d/Light.h"
#include "runtime/gl3d/SceneChanges.h"

#include <algorithm>

namespace runtime::gl3d {

LightPicker::LightPicker(std::vector<std::shared_ptr<Light>> lights) {
    setLights(std::move(lights));
}

void LightPicker::setLights(std::vector<std::shared_ptr<Light>> lights) {
    // remove() keeps the remaining lights in their order.
    lights.erase(std::remove(lights.begin(), lights.end(), nullptr), lights.end());
    lights_ = std::move(lights);
    SceneChanges::mark();
}

}  // namespace runtime::gl3d
