#pragma once

#include <cstdint>
#include <memory>

namespace runtime::gl3d {

class LightPicker;
class PlanarReflection;

// What the renderer does with a face that turns its back to the camera.
enum class Culling { Back, Front, None };

// The surface shared by the material kinds. Lit when it has a light picker with lights: the base colour
// is then scaled by ambient (times the lights' ambient) and diffuse (times each light's diffuse and the
// angle to it), plus a specular highlight of width gloss; unlit, the base colour is shown as it is. A
// material with a reflection mixes in the mirrored scene by reflectivity. Drawn with alpha blending when
// alpha is below 1 or alphaBlending is set (pictures with transparent parts).
class Material {
  public:
    virtual ~Material() = default;
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    std::uint64_t id() const { return id_; }

    // Clamped to 0 .. 1; non-finite values are ignored (as for every number below).
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool alphaBlending() const { return alphaBlending_; }
    void setAlphaBlending(bool blending);
    bool blended() const { return alpha_ < 1 || alphaBlending_; }

    Culling culling() const { return culling_; }
    void setCulling(Culling culling);
    bool bothSides() const { return culling_ == Culling::None; }
    void setBothSides(bool bothSides) { setCulling(bothSides ? Culling::None : Culling::Back); }

    // Not negative.
    double ambient() const { return ambient_; }
    double diffuse() const { return diffuse_; }
    double specular() const { return specular_; }
    double gloss() const { return gloss_; }
    void setAmbient(double ambient);
    void setDiffuse(double diffuse);
    void setSpecular(double specular);
    void setGloss(double gloss);

    const std::shared_ptr<LightPicker>& lightPicker() const { return lightPicker_; }
    void setLightPicker(std::shared_ptr<LightPicker> picker);
    bool lit() const;

    const std::shared_ptr<PlanarReflection>& reflection() const { return reflection_; }
    // amount 0 .. 1: 1 shows only the reflection (a mirror).
    void setReflection(std::shared_ptr<PlanarReflection> reflection, double amount = 1);
    double reflectivity() const { return reflectivity_; }

  protected:
    Material();

  private:
    std::uint64_t id_;
    double alpha_ = 1;
    bool alphaBlending_ = false;
    Culling culling_ = Culling::Back;
    double ambient_ = 1;
    double diffuse_ = 1;
    double specular_ = 1;
    double gloss_ = 50;
    std::shared_ptr<LightPicker> lightPicker_;
    std::shared_ptr<PlanarReflection> reflection_;
    double reflectivity_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace runtime::gl3d
