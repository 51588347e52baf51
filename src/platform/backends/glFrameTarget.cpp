/*
 * Owns the GL objects a frame is drawn into, and copies or reads out the finished picture. Resize
 * creates the storage and has to run before anything is bound. Cameras draw into the multisampled
 * picture or the current one, Resolve brings the former into the latter, and passes then alternate
 * between the two textures through BindOther and Swap. A name of 0 means that an object does not
 * exist, and the methods test for it to fall back or skip work.
 */
#include "platform/backends/glFrameTarget.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/Log.h"

namespace velvane {

GlFrameTarget::~GlFrameTarget() { Release(); }

// The checks also mean that no GL call is made once Forget has zeroed the names, so the destructor
// can run without a context.
void GlFrameTarget::Release() {
    if (framebuffer[0]) glDeleteFramebuffers(2, framebuffer);
    if (colour[0]) glDeleteTextures(2, colour);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (msFramebuffer) glDeleteFramebuffers(1, &msFramebuffer);
    if (msColour) glDeleteRenderbuffers(1, &msColour);
    if (msDepth) glDeleteRenderbuffers(1, &msDepth);
    Forget();
}

void GlFrameTarget::Resize(int width, int height) {
    // A size of 0 x 0 becomes 1 x 1, so the storage is never empty and callers can divide by the
    // width and height.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // SetSamples only records a wish; comparing it here rebuilds the buffers even when the size
    // stays the same.
    if (framebuffer[0] && width == w && height == h && samples == wantedSamples) return;
    Release();
    w = width;
    h = height;
    current = 0;
    // Both framebuffers attach this one buffer, so the depth stays the same across a Swap.
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenTextures(2, colour);
    glGenFramebuffers(2, framebuffer);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, colour[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Passes that sample beside the picture (aberration, glitch) repeat its edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour[i], 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("the frame buffer of " + std::to_string(w) + " x " + std::to_string(h) + " is incomplete");
    }
    // Set before MakeMultisampled, which reads it. It keeps the requested count even if that
    // fails, so the next Resize does not try again every frame.
    samples = wantedSamples;
    if (samples) MakeMultisampled();
}

// Has a depth buffer of its own because the attachments of a framebuffer must agree in their
// sample count.
void GlFrameTarget::MakeMultisampled() {
    glGenRenderbuffers(1, &msColour);
    glBindRenderbuffer(GL_RENDERBUFFER, msColour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &msFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return;
    // Frames are then drawn without the samples rather than not at all.
    Log::Error("the frame buffer of " + std::to_string(samples) + " samples a pixel is incomplete; drawing without");
    glDeleteFramebuffers(1, &msFramebuffer);
    glDeleteRenderbuffers(1, &msColour);
    glDeleteRenderbuffers(1, &msDepth);
    // With zero names multisampled() is false, BindMultisampled binds the current picture and
    // Resolve does nothing.
    msFramebuffer = msColour = msDepth = 0;
}

void GlFrameTarget::BindMultisampled() const {
    if (!msFramebuffer) return BindCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer);
    glViewport(0, 0, w, h);
}

void GlFrameTarget::Resolve() const {
    if (!msFramebuffer) return;
    // The scissor test clips blits too, and would leave part of the picture unresolved.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer[current]);
    // Copying from a multisampled to a plain framebuffer does the averaging. Only colour is
    // copied; the depth of the current picture is not updated.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The blit leaves reading and drawing on different framebuffers; this puts both on the current
    // picture.
    BindCurrent();
}

void GlFrameTarget::BindCurrent() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer[current]);
    glViewport(0, 0, w, h);
}

void GlFrameTarget::BindOther() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer[current ^ 1]);
    glViewport(0, 0, w, h);
}

void GlFrameTarget::BlitTo(unsigned windowFramebuffer) const {
    glDisable(GL_SCISSOR_TEST);  // a UI drawn last may leave it on; it would clip the copy
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer[current]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
}

std::vector<uint8_t> GlFrameTarget::ReadWindow(int width, int height) {
    std::vector<uint8_t> pixels(size_t(std::max(width, 1)) * size_t(std::max(height, 1)) * 4);
    // Framebuffer 0 has to be read before the window swaps its buffers, as its content is
    // undefined afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, std::max(width, 1), std::max(height, 1), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::vector<uint8_t> GlFrameTarget::ReadPixels() const {
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    // Without buffers the result is zero bytes: none before the first Resize, w * h * 4 of them
    // after Forget, which keeps the size.
    if (!framebuffer[0]) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer[current]);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace velvane
