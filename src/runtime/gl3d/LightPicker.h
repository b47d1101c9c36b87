#pragma once

#include <memory>
#include <vector>

namespace runtime::gl3d {

class Light;

// The list of lights that the materials holding it are lit by; one list is usually shared by all.
class LightPicker {
  public:
    LightPicker() = default;
    explicit LightPicker(std::vector<std::shared_ptr<Light>> lights);

    const std::vector<std::shared_ptr<Light>>& lights() const { return lights_; }
    // Null lights are left out.
    void setLights(std::vector<std::shared_ptr<Light>> lights);

  private:
    std::vector<std::shared_ptr<Light>> lights_;
};

}  // namespace runtime::gl3d
