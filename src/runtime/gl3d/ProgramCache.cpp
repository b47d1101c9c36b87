/*
 * Compiles and links shader programs on demand and keeps one entry for each variant key. On a miss
 * get() stores the entry first and then lets build() fill it, through compile() for both stages.
 * An id of 0 marks a failed build, so get() answers nullptr from then on until release() empties
 * the map.
 */
#include "runtime/gl3d/ProgramCache.h"

#include <QOpenGLFunctions>

namespace runtime::gl3d {

ProgramCache::ProgramCache(QOpenGLFunctions& gl, ShaderDialect dialect) : gl_(gl), dialect_(dialect) {}

ProgramCache::Program* ProgramCache::get(const ShaderVariant& variant) {
    auto& slot = programs_[variant.key()];
    if (!slot) {
        // The entry stays even if build() fails; its id is then still 0.
        slot = std::make_unique<Program>();
        build(*slot, variant);
    }
    return slot->id ? slot.get() : nullptr;
}

void ProgramCache::release() {
    for (auto& [key, program] : programs_) {
        if (program->id) {
            gl_.glDeleteProgram(program->id);
        }
    }
    programs_.clear();
}

// Returns 0 on failure, with the driver's log in error_ and the shader already deleted.
unsigned ProgramCache::compile(unsigned kind, const QByteArray& source) {
    const GLuint shader = gl_.glCreateShader(kind);
    const char* text = source.constData();
    gl_.glShaderSource(shader, 1, &text, nullptr);
    gl_.glCompileShader(shader);
    GLint ok = GL_FALSE;
    gl_.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl_.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error_ = QStringLiteral("shader compile failed: %1").arg(QString::fromUtf8(log));
        gl_.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool ProgramCache::build(Program& p, const ShaderVariant& variant) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, ShaderSource::vertex(variant, dialect_));
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, ShaderSource::fragment(variant, dialect_));
    if (!vertex || !fragment) {
        // Either name may be 0 here, which glDeleteShader ignores.
        gl_.glDeleteShader(vertex);
        gl_.glDeleteShader(fragment);
        return false;
    }
    const GLuint id = gl_.glCreateProgram();
    gl_.glAttachShader(id, vertex);
    gl_.glAttachShader(id, fragment);
    // Locations bound this way take effect at the next link, so this must come before
    // glLinkProgram. Fixed locations let one vertex setup serve every program.
    gl_.glBindAttribLocation(id, ShaderSource::kPositionAttribute, "a_position");
    gl_.glBindAttribLocation(id, ShaderSource::kNormalAttribute, "a_normal");
    gl_.glBindAttribLocation(id, ShaderSource::kUvAttribute, "a_uv");
    gl_.glLinkProgram(id);
    // Attached shaders are only marked for deletion and go away with the program.
    gl_.glDeleteShader(vertex);
    gl_.glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl_.glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        gl_.glGetProgramInfoLog(id, sizeof log, nullptr, log);
        error_ = QStringLiteral("shader link failed: %1").arg(QString::fromUtf8(log));
        gl_.glDeleteProgram(id);
        return false;
    }
    // Set only after a successful link, as get() reads it as the sign of success. Uniforms that
    // the variant does not use get location -1, which the glUniform calls ignore.
    p.id = id;
    auto location = [this, id](const char* name) { return gl_.glGetUniformLocation(id, name); };
    p.model = location("u_model");
    p.viewProjection = location("u_viewProjection");
    p.normalMatrix = location("u_normalMatrix");
    p.uvRow0 = location("u_uvRow0");
    p.uvRow1 = location("u_uvRow1");
    p.baseColor = location("u_baseColor");
    p.cameraPosition = location("u_cameraPosition");
    p.ambient = location("u_ambient");
    p.diffuse = location("u_diffuse");
    p.specular = location("u_specular");
    p.gloss = location("u_gloss");
    p.directionalToLight = location("u_directionalToLight[0]");
    p.directionalDiffuse = location("u_directionalDiffuse[0]");
    p.directionalSpecular = location("u_directionalSpecular[0]");
    p.pointPosition = location("u_pointPosition[0]");
    p.pointDiffuse = location("u_pointDiffuse[0]");
    p.pointSpecular = location("u_pointSpecular[0]");
    p.pointFalloff = location("u_pointFalloff[0]");
    p.reflectivity = location("u_reflectivity");
    p.viewportOrigin = location("u_viewportOrigin");
    p.viewportScale = location("u_viewportScale");
    p.clipPlane = location("u_clipPlane");
    // glUniform1i writes to the program in use. Sampler units are kept by the program, so setting
    // them once is enough: the texture on unit 0, the reflection on unit 1.
    gl_.glUseProgram(id);
    gl_.glUniform1i(location("u_texture"), 0);
    gl_.glUniform1i(location("u_reflection"), 1);
    return true;
}

}  // namespace runtime::gl3d
