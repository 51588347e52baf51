/*
 * Compiles a shader source's two stages with the chosen switches, links them and records where the
 * program's uniforms are. Build returns either a finished program or null with a message, and
 * deletes the GL objects it made on the way to a failure. Reflect runs once after linking, so that
 * drawing can use stored locations and texture units instead of asking GL by name.
 */
#include "platform/backends/glProgram.h"

#include <algorithm>

#include <epoxy/gl.h>

namespace velvane {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the closing zero and may be 0, so the buffer has at least one
    // char and the trailing zeros and newlines are stripped below.
    std::string log(size_t(std::max(length, 1)), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
    else glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(GLenum stage, std::string_view header, const std::string& defines, const std::string& body,
               std::string& error) {
    const GLuint shader = glCreateShader(stage);
    // The header comes first because GLSL allows nothing but blanks and comments before a version
    // line.
    const char* parts[] = {header.data(), defines.c_str(), body.c_str()};
    // Explicit lengths are needed because a string_view need not end in a zero.
    const GLint lengths[] = {GLint(header.size()), GLint(defines.size()), GLint(body.size())};
    glShaderSource(shader, 3, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const ShaderSource& source, bool gles, std::string& error,
                                            unsigned variant) {
    const std::string_view header = ShaderHeader(gles);
    std::string defines;
    // Bit i turns on switch i: variant 5 (binary 101) defines switches 0 and 2.
    for (size_t i = 0; i < source.switches.size(); ++i)
        if (variant & (1u << i)) defines += "#define " + std::string(source.switches[i].define) + " 1\n";
    const GLuint vs = Compile(GL_VERTEX_SHADER, header, defines, source.vertex, error);
    if (!vs) return nullptr;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header, defines, source.fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps attached shaders until the program goes, so deleting them here only hands over
    // their lifetime.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the program is deleted.
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<GlProgram> p(new GlProgram());
    p->program = program;
    // Only the address is kept, so the source must outlive the program.
    p->src = &source;
    p->blocks = source.kind == ShaderKind::ImagePass && DrawnAsBlocks(source, variant);
    p->Reflect();
    return p;
}

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

void GlProgram::Reflect() {
    GLint count = 0, longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string buffer(size_t(std::max(longest, 1)), '\0');
    int units = 0;
    // glUniform1i below writes to the program in use, so it must be bound first.
    glUseProgram(program);
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), GLsizei(buffer.size()), &length, &size, &type, buffer.data());
        std::string name(buffer.data(), size_t(length));
        const GLint location = glGetUniformLocation(program, name.c_str());
        if (name.starts_with("_")) {
            const bool sampler = type == GL_SAMPLER_2D;
            // The unit is stored in the program once; drawing then only binds textures. Only
            // samplers use up units, so a sampler, a float and a sampler get 0, -1 and 1.
            if (sampler) glUniform1i(location, units);
            props.push_back({std::move(name), location, type, sampler ? units++ : -1});
        }
    }
    auto at = [&](const char* n) { return glGetUniformLocation(program, n); };
    // Filled by position, so the order must match the fields of Builtins; they are all ints, and a
    // swap would still compile.
    names = {at("u_View"),     at("u_ViewProj"), at("u_CameraPos"),    at("u_LightDir"), at("u_Ambient"),
             at("u_FogColor"), at("u_FogOn"),    at("u_ScreenParams"), at("u_Time")};
    glUseProgram(0);
}

}  // namespace velvane
