/*
 * Builds the GLSL text of both shader stages by joining three parts: a prelude for the dialect,
 * the variant's defines and a fixed body. The prelude has to come first, since GLSL accepts
 * nothing but comments and white space before #version. Both stages get the same defines, and the
 * bodies are written once against macros, so a dialect differs only in its prelude and a variant
 * only in which #ifdef blocks survive. Nothing is compiled or cached here; the same arguments give
 * the same text.
 */
#include "runtime/gl3d/ShaderSource.h"

#include <algorithm>

namespace runtime::gl3d {

namespace {

// Maps the bodies' macros to the dialect's keywords. VARYING becomes "out" in a 1.50 vertex shader
// but "in" in the fragment shader, hence a separate text per stage. In 1.50 the fragment shader
// declares its own output, where the older dialects write the built-in gl_FragColor.
QByteArray prelude(ShaderDialect dialect, bool fragment) {
    switch (dialect) {
        case ShaderDialect::Glsl150:
            return fragment ? QByteArray(
                                  "#version 150\n"
                                  "#define VARYING in\n"
                                  "#define TEXTURE2D texture\n"
                                  "out vec4 fragColor;\n"
                                  "#define FRAGCOLOR fragColor\n")
                            : QByteArray(
                                  "#version 150\n"
                                  "#define ATTRIBUTE in\n"
                                  "#define VARYING out\n");
        // GLSL ES gives fragment shaders no default float precision, so one must be declared
        // before the body's first float; highp is optional there, hence the fallback to mediump.
        case ShaderDialect::GlslEs100:
            return fragment ? QByteArray(
                                  "#version 100\n"
                                  "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                                  "precision highp float;\n"
                                  "#else\n"
                                  "precision mediump float;\n"
                                  "#endif\n"
                                  "#define VARYING varying\n"
                                  "#define TEXTURE2D texture2D\n"
                                  "#define FRAGCOLOR gl_FragColor\n")
                            : QByteArray(
                                  "#version 100\n"
                                  "precision highp float;\n"
                                  "#define ATTRIBUTE attribute\n"
                                  "#define VARYING varying\n");
        // Leaves the switch for the return below, which thus also serves as the fallback.
        case ShaderDialect::Glsl120:
            break;
    }
    return fragment ? QByteArray(
                          "#version 120\n"
                          "#define VARYING varying\n"
                          "#define TEXTURE2D texture2D\n"
                          "#define FRAGCOLOR gl_FragColor\n")
                    : QByteArray(
                          "#version 120\n"
                          "#define ATTRIBUTE attribute\n"
                          "#define VARYING varying\n");
}

// The flags are tested with #ifdef and so are written only when set. The two counts are always
// written, even as 0, because the fragment body compares them in #if and uses them as array sizes
// and loop bounds.
QByteArray defines(const ShaderVariant& v) {
    QByteArray text;
    const int directional = std::clamp(v.directionalLights, 0, ShaderVariant::kMaxDirectionalLights);
    const int point = std::clamp(v.pointLights, 0, ShaderVariant::kMaxPointLights);
    text += "#define DIRECTIONAL_LIGHTS " + QByteArray::number(directional) + "\n";
    text += "#define POINT_LIGHTS " + QByteArray::number(point) + "\n";
    if (v.textured) {
        text += "#define TEXTURED\n";
    }
    if (v.lit()) {
        text += "#define LIT\n";
    }
    if (v.reflective) {
        text += "#define REFLECTIVE\n";
    }
    if (v.clipped) {
        text += "#define CLIPPED\n";
    }
    if (v.twoSided) {
        text += "#define TWO_SIDED\n";
    }
    if (v.blended) {
        text += "#define BLENDED\n";
    }
    return text;
}

// The two uv rows are the top of an affine 3x3 matrix: with rows (2, 0, 0.5) and (0, 1, 0), uv
// (0.25, 0.5) becomes (1.0, 0.5). The normal is passed on unnormalised, as interpolation would
// change its length anyway. Names declared here must match the fragment body's varyings.
const char* const kVertexBody = R"(
ATTRIBUTE vec3 a_position;
ATTRIBUTE vec3 a_normal;
ATTRIBUTE vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform vec3 u_uvRow0;
uniform vec3 u_uvRow1;
VARYING vec2 v_uv;
VARYING vec3 v_worldPosition;
VARYING vec3 v_worldNormal;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_worldNormal = u_normalMatrix * a_normal;
    vec3 uv = vec3(a_uv, 1.0);
    v_uv = vec2(dot(u_uvRow0, uv), dot(u_uvRow1, uv));
    gl_Position = u_viewProjection * world;
}
)";

const char* const kFragmentBody = R"(
VARYING vec2 v_uv;
VARYING vec3 v_worldPosition;
VARYING vec3 v_worldNormal;
uniform vec4 u_baseColor;
#ifdef TEXTURED
uniform sampler2D u_texture;
#endif
#ifdef LIT
uniform vec3 u_cameraPosition;
uniform vec3 u_ambient;
uniform float u_diffuse;
uniform float u_specular;
uniform float u_gloss;
#if DIRECTIONAL_LIGHTS > 0
uniform vec3 u_directionalToLight[DIRECTIONAL_LIGHTS];
uniform vec3 u_directionalDiffuse[DIRECTIONAL_LIGHTS];
uniform vec3 u_directionalSpecular[DIRECTIONAL_LIGHTS];
#endif
#if POINT_LIGHTS > 0
uniform vec3 u_pointPosition[POINT_LIGHTS];
uniform vec3 u_pointDiffuse[POINT_LIGHTS];
uniform vec3 u_pointSpecular[POINT_LIGHTS];
uniform vec2 u_pointFalloff[POINT_LIGHTS];
#endif
#endif
#ifdef REFLECTIVE
uniform sampler2D u_reflection;
uniform float u_reflectivity;
uniform vec2 u_viewportOrigin;
uniform vec2 u_viewportScale;
#endif
#ifdef CLIPPED
uniform vec4 u_clipPlane;
#endif

void main() {
#ifdef CLIPPED
    if (dot(u_clipPlane.xyz, v_worldPosition) + u_clipPlane.w < 0.0) {
        discard;
    }
#endif
    vec4 base = u_baseColor;
#ifdef TEXTURED
    base *= TEXTURE2D(u_texture, v_uv);
#endif
    vec3 color = base.rgb;
#ifdef LIT
    vec3 n = normalize(v_worldNormal);
#ifdef TWO_SIDED
    if (!gl_FrontFacing) {
        n = -n;
    }
#endif
    vec3 toEye = normalize(u_cameraPosition - v_worldPosition);
    vec3 diffuse = vec3(0.0);
    vec3 specular = vec3(0.0);
#if DIRECTIONAL_LIGHTS > 0
    for (int i = 0; i < DIRECTIONAL_LIGHTS; ++i) {
        vec3 l = u_directionalToLight[i];
        float facing = dot(n, l);
        if (facing > 0.0) {
            diffuse += u_directionalDiffuse[i] * facing;
            float highlight = max(dot(n, normalize(l + toEye)), 0.0001);
            specular += u_directionalSpecular[i] * pow(highlight, u_gloss);
        }
    }
#endif
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 offset = u_pointPosition[i] - v_worldPosition;
        float dist = length(offset);
        vec3 l = offset / max(dist, 0.0001);
        float strength = clamp(1.0 - (dist - u_pointFalloff[i].x) * u_pointFalloff[i].y, 0.0, 1.0);
        float facing = dot(n, l);
        if (facing > 0.0 && strength > 0.0) {
            diffuse += u_pointDiffuse[i] * (facing * strength);
            float highlight = max(dot(n, normalize(l + toEye)), 0.0001);
            specular += u_pointSpecular[i] * (pow(highlight, u_gloss) * strength);
        }
    }
#endif
    color = base.rgb * (u_ambient + diffuse * u_diffuse) + specular * u_specular;
#endif
#ifdef REFLECTIVE
    vec2 screen = (gl_FragCoord.xy - u_viewportOrigin) * u_viewportScale;
    color = mix(color, TEXTURE2D(u_reflection, screen).rgb, u_reflectivity);
#endif
    color = clamp(color, 0.0, 1.0);
#ifdef BLENDED
    FRAGCOLOR = vec4(color * base.a, base.a);
#else
    FRAGCOLOR = vec4(color, 1.0);
#endif
}
)";

}  // namespace

QByteArray ShaderSource::vertex(const ShaderVariant& variant, ShaderDialect dialect) {
    return prelude(dialect, false) + defines(variant) + kVertexBody;
}

QByteArray ShaderSource::fragment(const ShaderVariant& variant, ShaderDialect dialect) {
    return prelude(dialect, true) + defines(variant) + kFragmentBody;
}

}  // namespace runtime::gl3d
