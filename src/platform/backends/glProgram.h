#pragma once
// One linked GL shader program built from a ShaderSource, with its material properties found by
// asking GL which uniforms the program really uses. Needs a current GL context.
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/glShaders.h"

namespace velvane {

class GlProgram {
public:
    /// A uniform named like a material property ("_Color"); samplers get their texture unit.
    struct Property {
        std::string name;
        int location;
        unsigned type;  // GL type enum (GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...)
        int unit;       // texture unit of a sampler, else -1
    };
    /// The renderer's own uniforms (-1 where the program does not use one).
    struct Builtins {
        int view = -1, viewProj = -1, cameraPos = -1, lightDir = -1, ambient = -1;
        int fogColor = -1, fogOn = -1, screenParams = -1, time = -1;
    };

    /// Compiles and links `source` in the desktop or the ES dialect, with the switches whose bits
    /// are set in `variant`; null with the compiler's message in `error` when that fails.
    static std::unique_ptr<GlProgram> Build(const ShaderSource& source, bool gles, std::string& error,
                                            unsigned variant = 0);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return program; }
    const ShaderSource& source() const { return *src; }
    const std::vector<Property>& properties() const { return props; }
    const Builtins& builtins() const { return names; }
    /// A full-screen pass drawn as a grid of blocks (DrawnAsBlocks) rather than one triangle.
    bool drawsBlocks() const { return blocks; }
    /// Drops the program without a GL call (the context is already gone).
    void Forget() { program = 0; }

private:
    GlProgram() = default;
    void Reflect();
    unsigned program = 0;
    const ShaderSource* src = nullptr;
    std::vector<Property> props;
    Builtins names;
    bool blocks = false;
};

}  // namespace velvane
