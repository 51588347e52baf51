#pragma once
// Where a frame is drawn before it reaches the window: two colour textures sharing one depth
// buffer. Cameras draw into the current one; a full-screen pass reads the current one, writes the
// other, and the two swap. The finished frame is copied to the window and stays readable for
// screenshots after the window has shown it. With samples set, cameras can draw into a
// multisampled picture of its own instead, which Resolve averages into the current one.
// Needs a current GL context.
#include <cstdint>
#include <vector>

namespace velvane {

class GlFrameTarget {
public:
    GlFrameTarget() = default;
    GlFrameTarget(const GlFrameTarget&) = delete;
    ~GlFrameTarget();

    /// Makes the buffers this size (at least 1 × 1); keeps them when the size is unchanged.
    void Resize(int width, int height);
    int width() const { return w; }
    int height() const { return h; }

    /// Samples per pixel of the multisampled picture; below 2, there is none. Takes effect at
    /// the next Resize.
    void SetSamples(int count) { wantedSamples = count < 2 ? 0 : count; }
    bool multisampled() const { return msFramebuffer != 0; }
    /// Binds the multisampled picture for drawing (the current one where there is none).
    void BindMultisampled() const;
    /// Averages the multisampled picture into the current one.
    void Resolve() const;

    /// Binds the current picture for drawing.
    void BindCurrent() const;
    /// Binds the other picture for drawing (a pass's output).
    void BindOther() const;
    /// The texture holding the current picture.
    unsigned currentTexture() const { return colour[current]; }
    /// After a pass: its output becomes the current picture.
    void Swap() { current ^= 1; }

    /// Copies the current picture into the window's framebuffer.
    void BlitTo(unsigned windowFramebuffer) const;
    /// The current picture's pixels, RGBA, rows from the bottom up.
    std::vector<uint8_t> ReadPixels() const;
    /// The same of the window's frame not yet shown.
    static std::vector<uint8_t> ReadWindow(int width, int height);
    /// Frees nothing through GL (the context is already gone).
    void Forget() {
        framebuffer[0] = framebuffer[1] = colour[0] = colour[1] = depth = 0;
        msFramebuffer = msColour = msDepth = 0;
    }

private:
    void Release();
    void MakeMultisampled();
    int w = 0, h = 0;
    unsigned framebuffer[2] = {0, 0};
    unsigned colour[2] = {0, 0};
    unsigned depth = 0;
    int current = 0;
    int wantedSamples = 0, samples = 0;
    unsigned msFramebuffer = 0, msColour = 0, msDepth = 0;
};

}  // namespace velvane
