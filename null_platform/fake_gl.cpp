/*
 * Stands in for OpenGL and GLEW by recording calls and keeping just enough state to answer
 * queries; nothing is rendered. Each call goes through a fake that logs it first, then updates the
 * public variables which tests read or set. The newer functions are reached through GLEW's
 * pointers, so Reset or glewInit must run before they are called. Vertex uploads of the big queue
 * buffer land in queue_buffer, while other array buffers keep their own bytes. Failures come from
 * control variables, most of them consulted when a result is asked for.
 */
#include "null_platform/fake_gl.h"

#include <cstring>

#include "null_platform/fake_calls.h"

namespace fake_gl {

std::vector<uint8_t> queue_buffer;
std::vector<Draw> draws;
std::vector<std::string> calls;
std::deque<GLenum> pending_errors;
std::vector<uint8_t> atlas_pixels;
std::set<int> failing_shaders;
bool fail_link = false;
std::string shader_log;
std::map<int, std::string> shader_logs;
std::set<std::string> failing;
std::vector<std::string> shader_sources;
std::vector<GLenum> shader_types;
std::vector<std::pair<GLuint, GLuint>> attachments;
std::vector<UniformSet> uniforms;
std::map<GLuint, Texture> textures;
std::map<GLuint, Buffer> buffers;
std::map<GLuint, std::vector<Attrib>> vertex_arrays;
GLenum active_texture = GL_TEXTURE0;
GLuint bound_textures[8];
GLuint bound_framebuffer = 0;
GLuint bound_array_buffer = 0;
GLuint bound_vertex_array = 0;
GLuint current_program = 0;
GLuint framebuffer_attachment = 0;
bool blend_enabled = false;
GLenum blend_src = GL_ONE;
GLenum blend_dst = GL_ZERO;
GLint viewport[4] = {0, 0, 768, 512};

// Shaders and programs share one name space, as in GL.
void InstallEntryPoints();

// The counters start at 1 because 0 means "no object" in GL, and is what a failed create call
// returns.
static GLuint next_object_name = 1;
static GLuint next_texture_name = 1;
static GLuint next_buffer_name = 1;
static GLuint next_framebuffer_name = 1;
static GLuint next_vertex_array_name = 1;
static std::map<GLuint, int> shader_index;  // shader name -> creation index
// Holds the shaders for which compiling was requested, whatever the outcome. Success is decided
// only when the status is queried, so a test may still change failing_shaders after the compile
// call; linked and fail_link work the same way for programs.
static std::set<GLuint> compiled;
static std::set<GLuint> linked;

// Names start from 1 again, so each test sees the same numbers for the same sequence of calls.
// Clearing the shared log also drops what the other fakes have recorded, so a Reset in the middle
// of a test loses their calls as well. New state added above needs a line here, or it leaks from
// one test into the next.
void Reset() {
    InstallEntryPoints();
    fake_calls::log.clear();
    queue_buffer.clear();
    draws.clear();
    calls.clear();
    pending_errors.clear();
    atlas_pixels.clear();
    failing_shaders.clear();
    fail_link = false;
    shader_log.clear();
    shader_logs.clear();
    failing.clear();
    shader_sources.clear();
    shader_types.clear();
    attachments.clear();
    uniforms.clear();
    textures.clear();
    buffers.clear();
    vertex_arrays.clear();
    active_texture = GL_TEXTURE0;
    std::memset(bound_textures, 0, sizeof bound_textures);
    bound_framebuffer = 0;
    bound_array_buffer = 0;
    bound_vertex_array = 0;
    current_program = 0;
    framebuffer_attachment = 0;
    blend_enabled = false;
    blend_src = GL_ONE;
    blend_dst = GL_ZERO;
    viewport[0] = 0;
    viewport[1] = 0;
    viewport[2] = 768;
    viewport[3] = 512;
    next_object_name = 1;
    next_texture_name = 1;
    next_buffer_name = 1;
    next_framebuffer_name = 1;
    next_vertex_array_name = 1;
    shader_index.clear();
    compiled.clear();
    linked.clear();
}

// Records the call in both logs.
static void Called(const char* name, std::initializer_list<double> args = {}) {
    // This list has names alone; the shared log has the arguments too, but only those the fake
    // passes on. A fake that calls this with just a name, such as the one for glGenBuffers, leaves
    // an entry without arguments.
    calls.push_back(name);
    fake_calls::Record(name, args);
}

const QueueQuad& Quad(int n) {
    const size_t end = size_t(n + 1) * sizeof(QueueQuad);
    // Quads beyond the bytes written so far read as zeros: Quad(2) makes room for three quads if
    // there are fewer. Growing may move the storage, so a reference from an earlier Quad call must
    // not be used after one that grows it.
    if (queue_buffer.size() < end) queue_buffer.resize(end, 0);
    return *reinterpret_cast<const QueueQuad*>(queue_buffer.data() + size_t(n) * sizeof(QueueQuad));
}

// The program is part of the answer, so a location tells which program it was looked up in: "fac"
// in program 3 gives 302, in program 4 it gives 402.
GLint UniformLocation(GLuint program, const char* name) {
    if (std::strcmp(name, "tex") == 0) return GLint(program) * 100 + 1;
    if (std::strcmp(name, "fac") == 0) return GLint(program) * 100 + 2;
    return -1;
}

// A buffer counts as the queue until glBufferData gives it some other size. That covers a name
// with no entry, including 0, and an entry whose size is still -1, so a test can upload quads
// without first allocating the buffer.
static bool IsQueueBuffer(GLuint name) {
    auto found = buffers.find(name);
    return found == buffers.end() || found->second.size < 0 || found->second.size == QUEUE_VBO_BYTES;
}

// Takes a shader or a program name. Both come from one counter, so a program's name is never found
// in shader_index and a program gets the common log; a shader gets its own log if its creation
// index has one, even an empty one.
static const std::string& LogOf(GLuint object) {
    auto index = shader_index.find(object);
    if (index != shader_index.end()) {
        auto own = shader_logs.find(index->second);
        if (own != shader_logs.end()) return own->second;
    }
    return shader_log;
}

// Follows GL's rule for info logs: at most size - 1 characters, then a terminating zero that the
// reported length leaves out. The log "error" with size 4 gives "err" and length 3; with size 0
// nothing is written to out and the length is 0.
static void CopyLog(GLuint object, GLsizei size, GLsizei* length, GLchar* out) {
    const std::string& log = LogOf(object);
    GLsizei n = 0;
    if (size > 0) {
        n = GLsizei(log.size()) < size - 1 ? GLsizei(log.size()) : size - 1;
        std::memcpy(out, log.data(), size_t(n));
        out[n] = 0;
    }
    if (length) *length = n;
}

// Unlike the length CopyLog reports, this one counts the terminating zero: "error" gives 6. A
// caller that allocates this much and passes it on as the size gets the whole log.
static GLint LogLength(GLuint object) {
    const std::string& log = LogOf(object);
    return log.empty() ? 0 : GLint(log.size() + 1);
}

static Texture* BoundTexture() {
    // The mask keeps the index inside the 8 slots, so unit 9 shares the slot of unit 1. With name
    // 0 bound there is no texture to describe, and callers then skip their bookkeeping instead of
    // creating an entry for 0.
    GLuint name = bound_textures[(active_texture - GL_TEXTURE0) & 7];
    return name ? &textures[name] : nullptr;
}

// The 16 attributes are created the first time a vertex array is touched, and vertex array 0 has a
// set of its own. Callers must check the index against 16 before using it.
static std::vector<Attrib>& Attribs() {
    std::vector<Attrib>& attribs = vertex_arrays[bound_vertex_array];
    if (attribs.empty()) attribs.resize(16);
    return attribs;
}

// --- GLEW-loaded entry points --------------------------------------------

static void GLAPIENTRY FakeActiveTexture(GLenum unit) {
    Called("glActiveTexture", {double(unit)});
    active_texture = unit;
}

static void GLAPIENTRY FakeGenFramebuffers(GLsizei n, GLuint* names) {
    Called("glGenFramebuffers");
    for (GLsizei i = 0; i < n; ++i) names[i] = next_framebuffer_name++;
}

// Deleting is only logged, here and for the other object kinds. Recorded contents and bindings
// stay, so a test can still inspect them after the code under test has shut down, and names are
// not handed out again before Reset.
static void GLAPIENTRY FakeDeleteFramebuffers(GLsizei, const GLuint*) { Called("glDeleteFramebuffers"); }

static void GLAPIENTRY FakeBindFramebuffer(GLenum target, GLuint name) {
    Called("glBindFramebuffer", {double(target), double(name)});
    // One variable serves every target, so binding for reading or for drawing alone changes it as
    // well; the target itself can be seen in the shared log.
    bound_framebuffer = name;
}

static void GLAPIENTRY FakeFramebufferTexture(GLenum, GLenum attachment, GLuint texture, GLint) {
    Called("glFramebufferTexture");
    if (attachment == GL_COLOR_ATTACHMENT0) framebuffer_attachment = texture;
}

static void GLAPIENTRY FakeFramebufferTexture2D(GLenum, GLenum attachment, GLenum, GLuint texture, GLint) {
    Called("glFramebufferTexture2D");
    if (attachment == GL_COLOR_ATTACHMENT0) framebuffer_attachment = texture;
}

static GLenum GLAPIENTRY FakeCheckFramebufferStatus(GLenum) {
    Called("glCheckFramebufferStatus");
    return failing.count("glCheckFramebufferStatus") ? GLenum(GL_FRAMEBUFFER_UNSUPPORTED)
                                                     : GLenum(GL_FRAMEBUFFER_COMPLETE);
}

static void GLAPIENTRY FakeBlitFramebuffer(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum) {
    Called("glBlitFramebuffer");
}

static void GLAPIENTRY FakeGenBuffers(GLsizei n, GLuint* names) {
    Called("glGenBuffers");
    for (GLsizei i = 0; i < n; ++i) names[i] = next_buffer_name++;
}

static void GLAPIENTRY FakeDeleteBuffers(GLsizei, const GLuint*) { Called("glDeleteBuffers"); }

static void GLAPIENTRY FakeBindBuffer(GLenum target, GLuint name) {
    Called("glBindBuffer", {double(target), double(name)});
    if (target == GL_ARRAY_BUFFER) bound_array_buffer = name;
}

static void GLAPIENTRY FakeBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    Called("glBufferData", {double(target), double(size), double(usage)});
    // Other targets are logged but not stored. For the array target the data belongs to whichever
    // buffer is bound at this moment.
    if (target != GL_ARRAY_BUFFER) return;
    Buffer& buffer = buffers[bound_array_buffer];
    buffer.size = size;
    buffer.usage = usage;
    buffer.bytes.clear();
    // The size alone decides where the bytes go, and IsQueueBuffer later judges by the same size.
    // The queue's bytes start as zeros when there is no data, and the buffer's own bytes stay
    // empty; any other buffer without data is left empty despite its recorded size.
    if (size == QUEUE_VBO_BYTES) {
        queue_buffer.assign(size_t(size), 0);
        if (data) std::memcpy(queue_buffer.data(), data, size_t(size));
    } else if (data) {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        buffer.bytes.assign(bytes, bytes + size);
    }
}

static void GLAPIENTRY FakeBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    Called("glBufferSubData", {double(target), double(offset), double(size)});
    if (target != GL_ARRAY_BUFFER) return;
    std::vector<uint8_t>& bytes = IsQueueBuffer(bound_array_buffer) ? queue_buffer : buffers[bound_array_buffer].bytes;
    // Grows the storage before copying, with zeros in any gap: 40 bytes at offset 100 need 140 in
    // all. Existing bytes outside the written range stay as they were.
    if (bytes.size() < size_t(offset + size)) bytes.resize(size_t(offset + size), 0);
    std::memcpy(bytes.data() + offset, data, size_t(size));
}

static void GLAPIENTRY FakeGenVertexArrays(GLsizei n, GLuint* names) {
    Called("glGenVertexArrays");
    for (GLsizei i = 0; i < n; ++i) names[i] = next_vertex_array_name++;
}

static void GLAPIENTRY FakeDeleteVertexArrays(GLsizei, const GLuint*) { Called("glDeleteVertexArrays"); }

static void GLAPIENTRY FakeBindVertexArray(GLuint name) {
    Called("glBindVertexArray", {double(name)});
    bound_vertex_array = name;
}

static void GLAPIENTRY FakeEnableVertexAttribArray(GLuint index) {
    Called("glEnableVertexAttribArray");
    if (index < 16) Attribs()[index].enabled = true;
}

static void GLAPIENTRY FakeVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                                               GLsizei stride, const void* pointer) {
    Called("glVertexAttribPointer");
    if (index >= 16) return;
    Attrib& attrib = Attribs()[index];
    attrib.size = size;
    attrib.type = type;
    attrib.normalized = normalized;
    attrib.stride = stride;
    // With a buffer bound, GL takes this pointer argument as a byte offset into that buffer, so it
    // is stored as a number. The buffer is noted as well, since the attribute keeps the one bound
    // now even if another is bound later.
    attrib.offset = reinterpret_cast<uintptr_t>(pointer);
    attrib.buffer = bound_array_buffer;
}

static GLuint GLAPIENTRY FakeCreateProgram() {
    Called("glCreateProgram");
    // Returns before taking a number, so a failed create does not shift the names of later
    // objects.
    if (failing.count("glCreateProgram")) return 0;
    return next_object_name++;
}

static GLuint GLAPIENTRY FakeCreateShader(GLenum type) {
    Called("glCreateShader");
    if (failing.count("glCreateShader")) return 0;
    GLuint name = next_object_name++;
    // Taken before the push, so the index matches the shader's place in both shader_types and
    // shader_sources, which must grow together. If a program is created first and gets name 1, the
    // next two shaders get names 2 and 3 but indices 0 and 1.
    shader_index[name] = int(shader_types.size());
    shader_types.push_back(type);
    shader_sources.emplace_back();
    return name;
}

static void GLAPIENTRY FakeAttachShader(GLuint program, GLuint shader) {
    Called("glAttachShader");
    attachments.emplace_back(program, shader);
}

static void GLAPIENTRY FakeShaderSource(GLuint shader, GLsizei count, const GLchar* const* strings,
                                        const GLint* lengths) {
    Called("glShaderSource");
    auto index = shader_index.find(shader);
    if (index == shader_index.end()) return;
    std::string source;
    // As in GL, a missing lengths array or a negative length means that the string ends at its
    // zero; otherwise exactly that many characters are taken. The pieces are joined, and the
    // result replaces any earlier source of this shader.
    for (GLsizei i = 0; i < count; ++i)
        source += lengths && lengths[i] >= 0 ? std::string(strings[i], size_t(lengths[i])) : std::string(strings[i]);
    shader_sources[size_t(index->second)] = source;
}

static void GLAPIENTRY FakeCompileShader(GLuint shader) {
    Called("glCompileShader");
    compiled.insert(shader);
}

static void GLAPIENTRY FakeGetShaderiv(GLuint shader, GLenum name, GLint* value) {
    Called("glGetShaderiv");
    if (name == GL_COMPILE_STATUS) {
        auto index = shader_index.find(shader);
        // A name that never came from glCreateShader fails too. A shader passes only if it was
        // also compiled, so forgetting the compile call shows up as a failed status.
        bool fails = index == shader_index.end() || failing_shaders.count(index->second);
        *value = compiled.count(shader) && !fails ? GL_TRUE : GL_FALSE;
    } else if (name == GL_INFO_LOG_LENGTH) {
        *value = LogLength(shader);
    }
}

static void GLAPIENTRY FakeGetShaderInfoLog(GLuint shader, GLsizei size, GLsizei* length, GLchar* log) {
    Called("glGetShaderInfoLog");
    CopyLog(shader, size, length, log);
}

static void GLAPIENTRY FakeLinkProgram(GLuint program) {
    Called("glLinkProgram");
    linked.insert(program);
}

static void GLAPIENTRY FakeGetProgramiv(GLuint program, GLenum name, GLint* value) {
    Called("glGetProgramiv");
    // Names other than these two leave the caller's value untouched.
    if (name == GL_LINK_STATUS)
        *value = linked.count(program) && !fail_link ? GL_TRUE : GL_FALSE;
    else if (name == GL_INFO_LOG_LENGTH)
        *value = LogLength(program);
}

static void GLAPIENTRY FakeGetProgramInfoLog(GLuint program, GLsizei size, GLsizei* length, GLchar* log) {
    Called("glGetProgramInfoLog");
    CopyLog(program, size, length, log);
}

static GLint GLAPIENTRY FakeGetUniformLocation(GLuint program, const GLchar* name) {
    Called("glGetUniformLocation");
    return UniformLocation(program, name);
}

static void GLAPIENTRY FakeUseProgram(GLuint program) {
    Called("glUseProgram", {double(program)});
    current_program = program;
}

static void GLAPIENTRY FakeUniform1i(GLint location, GLint value) {
    Called("glUniform1i", {double(location), double(value)});
    // Integers share the float slots of UniformSet, with the second one 0. The program is the one
    // in use now, so a glUseProgram missing before this call shows up as the wrong program in the
    // record.
    uniforms.push_back({"glUniform1i", current_program, location, {float(value), 0}});
}

static void GLAPIENTRY FakeUniform2f(GLint location, GLfloat x, GLfloat y) {
    Called("glUniform2f", {double(location), double(x), double(y)});
    uniforms.push_back({"glUniform2f", current_program, location, {x, y}});
}

static void GLAPIENTRY FakeProgramUniform1i(GLuint program, GLint location, GLint value) {
    Called("glProgramUniform1i", {double(program), double(location), double(value)});
    uniforms.push_back({"glProgramUniform1i", program, location, {float(value), 0}});
}

static void GLAPIENTRY FakeProgramUniform2f(GLuint program, GLint location, GLfloat x, GLfloat y) {
    Called("glProgramUniform2f", {double(program), double(location), double(x), double(y)});
    uniforms.push_back({"glProgramUniform2f", program, location, {x, y}});
}

static void GLAPIENTRY FakeClearBufferfv(GLenum buffer, GLint drawbuffer, const GLfloat* value) {
    // Reads four floats whatever the buffer argument is, so the caller must pass a full colour.
    Called("glClearBufferfv", {double(buffer), double(drawbuffer), value[0], value[1], value[2], value[3]});
}

}  // namespace fake_gl

using namespace fake_gl;

extern "C" {

GLboolean glewExperimental = GL_FALSE;

// GLEW's header turns a call such as glActiveTexture into a call through one of these pointers.
// They are null until Reset or glewInit fills them in, and a call before that would go through a
// null pointer.
PFNGLACTIVETEXTUREPROC __glewActiveTexture = nullptr;
PFNGLGENFRAMEBUFFERSPROC __glewGenFramebuffers = nullptr;
PFNGLDELETEFRAMEBUFFERSPROC __glewDeleteFramebuffers = nullptr;
PFNGLBINDFRAMEBUFFERPROC __glewBindFramebuffer = nullptr;
PFNGLFRAMEBUFFERTEXTUREPROC __glewFramebufferTexture = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DPROC __glewFramebufferTexture2D = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSPROC __glewCheckFramebufferStatus = nullptr;
PFNGLBLITFRAMEBUFFERPROC __glewBlitFramebuffer = nullptr;
PFNGLGENBUFFERSPROC __glewGenBuffers = nullptr;
PFNGLDELETEBUFFERSPROC __glewDeleteBuffers = nullptr;
PFNGLBINDBUFFERPROC __glewBindBuffer = nullptr;
PFNGLBUFFERDATAPROC __glewBufferData = nullptr;
PFNGLBUFFERSUBDATAPROC __glewBufferSubData = nullptr;
PFNGLGENVERTEXARRAYSPROC __glewGenVertexArrays = nullptr;
PFNGLDELETEVERTEXARRAYSPROC __glewDeleteVertexArrays = nullptr;
PFNGLBINDVERTEXARRAYPROC __glewBindVertexArray = nullptr;
PFNGLENABLEVERTEXATTRIBARRAYPROC __glewEnableVertexAttribArray = nullptr;
PFNGLVERTEXATTRIBPOINTERPROC __glewVertexAttribPointer = nullptr;
PFNGLCREATEPROGRAMPROC __glewCreateProgram = nullptr;
PFNGLCREATESHADERPROC __glewCreateShader = nullptr;
PFNGLATTACHSHADERPROC __glewAttachShader = nullptr;
PFNGLSHADERSOURCEPROC __glewShaderSource = nullptr;
PFNGLCOMPILESHADERPROC __glewCompileShader = nullptr;
PFNGLGETSHADERIVPROC __glewGetShaderiv = nullptr;
PFNGLGETSHADERINFOLOGPROC __glewGetShaderInfoLog = nullptr;
PFNGLLINKPROGRAMPROC __glewLinkProgram = nullptr;
PFNGLGETPROGRAMIVPROC __glewGetProgramiv = nullptr;
PFNGLGETPROGRAMINFOLOGPROC __glewGetProgramInfoLog = nullptr;
PFNGLGETUNIFORMLOCATIONPROC __glewGetUniformLocation = nullptr;
PFNGLUSEPROGRAMPROC __glewUseProgram = nullptr;
PFNGLUNIFORM1IPROC __glewUniform1i = nullptr;
PFNGLUNIFORM2FPROC __glewUniform2f = nullptr;
PFNGLPROGRAMUNIFORM1IPROC __glewProgramUniform1i = nullptr;
PFNGLPROGRAMUNIFORM2FPROC __glewProgramUniform2f = nullptr;
PFNGLCLEARBUFFERFVPROC __glewClearBufferfv = nullptr;

}  // extern "C"

namespace fake_gl {

// Another entry point needs three things: a fake above, the pointer's definition and an assignment
// here. Without the last, its pointer stays null even after glewInit. Running this again is
// harmless, as it only stores the same addresses.
void InstallEntryPoints() {
    __glewActiveTexture = FakeActiveTexture;
    __glewGenFramebuffers = FakeGenFramebuffers;
    __glewDeleteFramebuffers = FakeDeleteFramebuffers;
    __glewBindFramebuffer = FakeBindFramebuffer;
    __glewFramebufferTexture = FakeFramebufferTexture;
    __glewFramebufferTexture2D = FakeFramebufferTexture2D;
    __glewCheckFramebufferStatus = FakeCheckFramebufferStatus;
    __glewBlitFramebuffer = FakeBlitFramebuffer;
    __glewGenBuffers = FakeGenBuffers;
    __glewDeleteBuffers = FakeDeleteBuffers;
    __glewBindBuffer = FakeBindBuffer;
    __glewBufferData = FakeBufferData;
    __glewBufferSubData = FakeBufferSubData;
    __glewGenVertexArrays = FakeGenVertexArrays;
    __glewDeleteVertexArrays = FakeDeleteVertexArrays;
    __glewBindVertexArray = FakeBindVertexArray;
    __glewEnableVertexAttribArray = FakeEnableVertexAttribArray;
    __glewVertexAttribPointer = FakeVertexAttribPointer;
    __glewCreateProgram = FakeCreateProgram;
    __glewCreateShader = FakeCreateShader;
    __glewAttachShader = FakeAttachShader;
    __glewShaderSource = FakeShaderSource;
    __glewCompileShader = FakeCompileShader;
    __glewGetShaderiv = FakeGetShaderiv;
    __glewGetShaderInfoLog = FakeGetShaderInfoLog;
    __glewLinkProgram = FakeLinkProgram;
    __glewGetProgramiv = FakeGetProgramiv;
    __glewGetProgramInfoLog = FakeGetProgramInfoLog;
    __glewGetUniformLocation = FakeGetUniformLocation;
    __glewUseProgram = FakeUseProgram;
    __glewUniform1i = FakeUniform1i;
    __glewUniform2f = FakeUniform2f;
    __glewProgramUniform1i = FakeProgramUniform1i;
    __glewProgramUniform2f = FakeProgramUniform2f;
    __glewClearBufferfv = FakeClearBufferfv;
}

}  // namespace fake_gl

extern "C" {

GLenum GLEWAPIENTRY glewInit(void) {
    Called("glewInit");
    // Done even when failure is requested, so the entry points work whatever is returned.
    fake_gl::InstallEntryPoints();
    return failing.count("glewInit") ? GLenum(GLEW_ERROR_NO_GL_VERSION) : GLenum(GLEW_OK);
}

const GLubyte* GLEWAPIENTRY glewGetErrorString(GLenum) { return reinterpret_cast<const GLubyte*>("fake GLEW error"); }

GLenum GLAPIENTRY glGetError(void) {
    Called("glGetError");
    // Hands out one error per call, oldest first. The fakes never add any themselves; whatever a
    // test has queued is all there is, so a loop that reads until GL_NO_ERROR ends once the queue
    // is empty.
    if (pending_errors.empty()) return GL_NO_ERROR;
    GLenum error = pending_errors.front();
    pending_errors.pop_front();
    return error;
}

void GLAPIENTRY glEnable(GLenum cap) {
    Called("glEnable", {double(cap)});
    // Blending is the only capability with its own variable; the rest can be found in the log.
    if (cap == GL_BLEND) blend_enabled = true;
}

void GLAPIENTRY glDisable(GLenum cap) {
    Called("glDisable", {double(cap)});
    if (cap == GL_BLEND) blend_enabled = false;
}

void GLAPIENTRY glBlendFunc(GLenum src, GLenum dst) {
    Called("glBlendFunc", {double(src), double(dst)});
    blend_src = src;
    blend_dst = dst;
}

void GLAPIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Called("glViewport", {double(x), double(y), double(width), double(height)});
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
}

void GLAPIENTRY glClear(GLbitfield mask) { Called("glClear", {double(mask)}); }

void GLAPIENTRY glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha) {
    Called("glClearColor", {red, green, blue, alpha});
}

void GLAPIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    Called("glDrawArrays", {double(mode), double(first), double(count)});
    // Only the range is kept, not the vertices. These stay in the buffer's bytes, where a later
    // upload may overwrite them before a test reads them.
    draws.push_back({mode, first, count});
}

void GLAPIENTRY glGenTextures(GLsizei n, GLuint* names) {
    Called("glGenTextures");
    for (GLsizei i = 0; i < n; ++i) names[i] = next_texture_name++;
}

void GLAPIENTRY glDeleteTextures(GLsizei, const GLuint*) { Called("glDeleteTextures"); }

void GLAPIENTRY glBindTexture(GLenum target, GLuint name) {
    Called("glBindTexture", {double(target), double(name)});
    const int unit = int(active_texture - GL_TEXTURE0) & 7;
    bound_textures[unit] = name;
    // Unbinding with 0 adds no entry, and a texture keeps the unit it was last bound on.
    if (name) textures[name].unit = unit;
}

void GLAPIENTRY glTexImage2D(GLenum, GLint, GLint internal_format, GLsizei width, GLsizei height, GLint, GLenum format,
                             GLenum type, const void* pixels) {
    Called("glTexImage2D");
    Texture* texture = BoundTexture();
    if (texture) {
        texture->internal_format = internal_format;
        texture->width = width;
        texture->height = height;
        texture->format = format;
        texture->type = type;
        // A null pointer allocates a texture without contents, as for a render target, and this
        // flag tells the two cases apart.
        texture->has_data = pixels != nullptr;
    }
    if (width == 1024 && height == 1024 && pixels) {
        const uint8_t* bytes = static_cast<const uint8_t*>(pixels);
        // Copies 4 bytes for each pixel whatever the format says, 4194304 in all, so the source
        // must be that large. It is kept even if no texture is bound.
        atlas_pixels.assign(bytes, bytes + 1024 * 1024 * 4);
    }
}

void GLAPIENTRY glTexParameteri(GLenum target, GLenum name, GLint value) {
    Called("glTexParameteri", {double(target), double(name), double(value)});
    Texture* texture = BoundTexture();
    if (!texture) return;
    if (name == GL_TEXTURE_MIN_FILTER) texture->min_filter = value;
    if (name == GL_TEXTURE_MAG_FILTER) texture->mag_filter = value;
    if (name == GL_TEXTURE_WRAP_S) texture->wrap_s = value;
    if (name == GL_TEXTURE_WRAP_T) texture->wrap_t = value;
}

void GLAPIENTRY glPixelStorei(GLenum name, GLint value) { Called("glPixelStorei", {double(name), double(value)}); }

void GLAPIENTRY glFinish(void) { Called("glFinish"); }

void GLAPIENTRY glFlush(void) { Called("glFlush"); }

void GLAPIENTRY glGetIntegerv(GLenum name, GLint* value) {
    Called("glGetIntegerv");
    // The viewport fills four integers, so the caller needs room for them; every other name writes
    // one, and names not listed here give 0.
    if (name == GL_VIEWPORT)
        std::memcpy(value, viewport, sizeof viewport);
    else if (name == GL_CURRENT_PROGRAM)
        *value = GLint(current_program);
    else if (name == GL_ACTIVE_TEXTURE)
        *value = GLint(active_texture);
    else
        *value = 0;
}

const GLubyte* GLAPIENTRY glGetString(GLenum) {
    Called("glGetString");
    return reinterpret_cast<const GLubyte*>("fake GL");
}

}  // extern "C"
