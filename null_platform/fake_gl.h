#pragma once
// Link-time fake of OpenGL and GLEW. GL 1.x entry points are plain functions
// defined here; the newer ones are GLEW's function pointers, which the fake
// glewInit points at fakes. Uploads into the big queue buffer are kept as
// bytes so tests can read the vertices back.
#include <GL/glew.h>

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "render/render_queue.h"

namespace fake_gl {

// Everything back to its start: recorded calls, objects, bindings, controls.
// Also points GLEW's entry points at the fakes, as glewInit does, so tests
// that never start the platform can draw.
void Reset();

// Bytes written into the queue buffer (any buffer bound to GL_ARRAY_BUFFER
// that was not given another size by glBufferData); grows as needed.
extern std::vector<uint8_t> queue_buffer;
// Quad n of the lower half as last written (zeros where nothing was).
const QueueQuad& Quad(int n);

struct Draw {
    GLenum mode;
    GLint first;
    GLsizei count;
};
extern std::vector<Draw> draws;

// GL calls by name, in order.
extern std::vector<std::string> calls;
// What glGetError reports next; GL_NO_ERROR once empty.
extern std::deque<GLenum> pending_errors;
// The pixels of the last 1024 x 1024 glTexImage2D that had data.
extern std::vector<uint8_t> atlas_pixels;

// Shader controls. Shaders are counted from 0 in creation order.
extern std::set<int> failing_shaders;           // compile status 0
extern bool fail_link;                          // link status 0
extern std::string shader_log;                  // info log of every shader and program...
extern std::map<int, std::string> shader_logs;  // ...unless this names a shader's own
// Names of calls that fail: "glCreateProgram", "glCreateShader" return 0,
// "glCheckFramebufferStatus" reports GL_FRAMEBUFFER_UNSUPPORTED.
extern std::set<std::string> failing;

// Sources handed to each shader, by creation index, and the shader types.
extern std::vector<std::string> shader_sources;
extern std::vector<GLenum> shader_types;
// Attachments in order: (program, shader).
extern std::vector<std::pair<GLuint, GLuint>> attachments;

// glGetUniformLocation(program, name) answers program * 100 + the name's
// code (1 "tex", 2 "fac"; -1 for any other name).
GLint UniformLocation(GLuint program, const char* name);
// Every glUniform* / glProgramUniform* call; program is the one in use for
// glUniform*, the named one for glProgramUniform*.
struct UniformSet {
    std::string call;
    GLuint program;
    GLint location;
    float values[2];
};
extern std::vector<UniformSet> uniforms;

struct Texture {
    GLint internal_format = 0;
    GLsizei width = 0;
    GLsizei height = 0;
    GLenum format = 0;
    GLenum type = 0;
    bool has_data = false;
    GLint min_filter = 0;
    GLint mag_filter = 0;
    GLint wrap_s = 0;
    GLint wrap_t = 0;
    int unit = -1;  // unit it was last bound on
};
extern std::map<GLuint, Texture> textures;

struct Buffer {
    GLsizeiptr size = -1;  // -1 until glBufferData
    GLenum usage = 0;
    std::vector<uint8_t> bytes;  // data of glBufferData, small buffers only
};
extern std::map<GLuint, Buffer> buffers;

struct Attrib {
    bool enabled = false;
    GLint size = 0;
    GLenum type = 0;
    GLboolean normalized = GL_FALSE;
    GLsizei stride = 0;
    uintptr_t offset = 0;
    GLuint buffer = 0;
};
extern std::map<GLuint, std::vector<Attrib>> vertex_arrays;  // 16 attributes each

// Current bindings and fixed-function state.
extern GLenum active_texture;
extern GLuint bound_textures[8];
extern GLuint bound_framebuffer;
extern GLuint bound_array_buffer;
extern GLuint bound_vertex_array;
extern GLuint current_program;
extern GLuint framebuffer_attachment;  // texture attached as colour 0 of the last framebuffer
extern bool blend_enabled;
extern GLenum blend_src, blend_dst;
extern GLint viewport[4];

}  // namespace fake_gl
