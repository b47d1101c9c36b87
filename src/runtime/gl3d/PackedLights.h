#pragma once

#include <QVector3D>

#include <vector>

namespace runtime::gl3d {

class Material;

// The lights of a material as the shader takes them, in the scene's frame: three floats a light
// (two for a fall-off), directional and point lights apart, each kind up to the shader's limit in
// the order the picker lists them; lights beyond a limit are left out. An unlit material has none.
struct PackedLights {
    // The lights' ambient colours summed (every listed light counts, even one left out).
    QVector3D ambient;
    int directionalCount = 0;
    std::vector<float> toLight;  // the way to the light, unit length
    std::vector<float> directionalDiffuse;
    std::vector<float> directionalSpecular;
    int pointCount = 0;
    std::vector<float> pointPosition;
    std::vector<float> pointDiffuse;
    std::vector<float> pointSpecular;
    std::vector<float> pointFalloff;  // start, inverse range

    static PackedLights of(const Material& material);
};

}  // namespace runtime::gl3d
