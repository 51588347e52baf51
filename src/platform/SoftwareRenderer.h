#pragma once
// Whether a GL_RENDERER string names a renderer that draws on the processor: Mesa's llvmpipe
// (also under zink), softpipe and swrast ("Software Rasterizer"), and Google's SwiftShader. Such a
// renderer is our stand-in for a phone's GPU, but it draws on the game's own cores: the
// anti-aliasing's automatic choice and the priority of its threads depend on knowing it.
#include <string_view>

namespace velvane {

bool SoftwareRenderer(std::string_view renderer);

}  // namespace velvane
