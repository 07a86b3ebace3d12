// The shaders of one desktop profile on a real GL context (Mesa under Xvfb):
// they compile and link, and quads put through the real render queue land in
// the offscreen picture, and from there in the window, in the colours the
// atlas, the colour transform and blending give. Built once per profile
// (gl33, gl43); the browser's webgl2 profile is drawn by the browser tests,
// whose pictures are compared with the desktop's.
//
// The atlas is a small known pattern written for the test; the window is
// larger than the logical picture, so the present pass scales and centres.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/window.h"
#include "render/atlas_layout.h"
#include "render/gl_profile.h"
#include "render/graphics.h"
#include "render/present.h"
#include "render/render_queue.h"
#include "render/sprites.h"

// A fatal error in the code under test writes its text to stderr and ends
// the program instead of waiting on a box nobody answers.
extern "C" int __wrap_SDL_ShowSimpleMessageBox(Uint32, const char*, const char*, SDL_Window*) { return -1; }

namespace {

struct Rgba {
    int r, g, b, a;
};

// Atlas blocks of 16 x 16 texels, from the top-left corner, y downwards.
constexpr AtlasRect RED = {0, 0, 16, 16};
constexpr AtlasRect WHITE = {16, 0, 16, 16};
constexpr AtlasRect HALF_GREEN = {32, 0, 16, 16};  // alpha 128
constexpr AtlasRect EMPTY = {48, 0, 16, 16};       // transparent
constexpr AtlasRect BLUE_CORNER = {ATLAS_SIZE - 16, ATLAS_SIZE - 16, 16, 16};
// Left half black, right half white: where the texture coordinates point.
constexpr AtlasRect SPLIT = {64, 0, 16, 16};

Rgba AtlasTexel(int x, int y) {
    const auto inside = [x, y](AtlasRect r) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; };
    if (inside(RED)) return {255, 0, 0, 255};
    if (inside(WHITE)) return {255, 255, 255, 255};
    if (inside(HALF_GREEN)) return {0, 255, 0, 128};
    if (inside(BLUE_CORNER)) return {0, 0, 255, 255};
    if (inside(SPLIT)) return x < SPLIT.x + SPLIT.w / 2 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
    return {0, 0, 0, 0};
}

// Uncompressed 32-bit TGA as the game's atlas is stored: rows bottom first,
// columns left first, BGRA.
void WriteAtlas(const char* path) {
    std::vector<uint8_t> bytes(18 + size_t(ATLAS_SIZE) * ATLAS_SIZE * 4, 0);
    bytes[2] = 2;
    bytes[12] = ATLAS_SIZE & 0xff;
    bytes[13] = ATLAS_SIZE >> 8;
    bytes[14] = ATLAS_SIZE & 0xff;
    bytes[15] = ATLAS_SIZE >> 8;
    bytes[16] = 32;
    bytes[17] = 0x08;
    uint8_t* pixel = &bytes[18];
    for (int row = ATLAS_SIZE - 1; row >= 0; --row) {
        for (int column = 0; column < ATLAS_SIZE; ++column, pixel += 4) {
            const Rgba t = AtlasTexel(column, row);
            pixel[0] = uint8_t(t.b);
            pixel[1] = uint8_t(t.g);
            pixel[2] = uint8_t(t.r);
            pixel[3] = uint8_t(t.a);
        }
    }
    std::FILE* file = std::fopen(path, "wb");
    ASSERT_NE(file, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

// The window: twice the logical size fits, with a border on every side.
constexpr int WINDOW_WIDTH = 1600;
constexpr int WINDOW_HEIGHT = 1100;

// One window and context for the whole program, with the profile's version.
class GlContext : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, profile_context_major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, profile_context_minor);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile_context_mask);
        window = SDL_CreateWindow("Obrisk GL check", 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, SDL_WINDOW_OPENGL);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        gl_context = SDL_GL_CreateContext(window);
        ASSERT_NE(gl_context, nullptr) << SDL_GetError();
        glewExperimental = GL_TRUE;
        ASSERT_EQ(glewInit(), GLenum(GLEW_OK));
        glGetError();  // GLEW's look-ups may leave one behind
        int major = 0, minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        ASSERT_GE(major * 10 + minor, profile_context_major * 10 + profile_context_minor);
    }
    void TearDown() override {
        if (gl_context) SDL_GL_DeleteContext(gl_context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};
::testing::Environment* const gl_environment = ::testing::AddGlobalTestEnvironment(new GlContext);

// The driver's log of a shader (glGetShaderiv, glGetShaderInfoLog) or a
// program (glGetProgramiv, glGetProgramInfoLog).
std::string InfoLog(GLuint object, PFNGLGETSHADERIVPROC get_length, PFNGLGETSHADERINFOLOGPROC get_log) {
    GLint length = 0;
    get_length(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(length > 0 ? length : 1), '\0');
    get_log(object, GLsizei(log.size()), nullptr, &log[0]);
    return log.c_str();
}
std::string ShaderLog(GLuint shader) { return InfoLog(shader, glGetShaderiv, glGetShaderInfoLog); }
std::string ProgramLog(GLuint program) { return InfoLog(program, glGetProgramiv, glGetProgramInfoLog); }

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Compiled and linked here rather than through InitGraphics, whose failure
// ends the program: a failure names the shader and carries the driver's log.
TEST(GlShadersTest, CompileAndLink) {
    const struct {
        const char* name;
        const char* vertex;
        const char* fragment;
    } programs[] = {
        {"main", main_vertex_source, main_fragment_source},
        {"post", post_vertex_source, post_fragment_source},
    };
    for (const auto& p : programs) {
        SCOPED_TRACE(p.name);
        const GLuint vertex = Compile(GL_VERTEX_SHADER, p.vertex);
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, p.fragment);
        GLint status = 0;
        glGetShaderiv(vertex, GL_COMPILE_STATUS, &status);
        EXPECT_EQ(status, GL_TRUE) << ShaderLog(vertex);
        glGetShaderiv(fragment, GL_COMPILE_STATUS, &status);
        EXPECT_EQ(status, GL_TRUE) << ShaderLog(fragment);
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        EXPECT_EQ(status, GL_TRUE) << ProgramLog(program);
        glDeleteProgram(program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Frames as the game draws them: InitGraphics once (from a folder holding
// the test atlas), then quads queued, flushed and presented.
class GlFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char folder[] = "/tmp/obrisk-gl-draw-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        const std::string atlas = std::string(folder) + "/texture";
        WriteAtlas(atlas.c_str());
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        ASSERT_EQ(chdir(folder), 0);
        InitGraphics();
        ASSERT_EQ(chdir(here), 0);
        unlink(atlas.c_str());
        rmdir(folder);
        viewport_width = WINDOW_WIDTH;
        viewport_height = WINDOW_HEIGHT;
        picture_rect = IntegerLayout(WINDOW_WIDTH, WINDOW_HEIGHT).rect;
        ASSERT_EQ(picture_rect.w, 2 * LOGICAL_WIDTH);
        // The state every frame starts in: the offscreen picture bound and
        // cleared, the main program in use.
        PresentPicture();
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    void TearDown() override {
        queued_quads = 0;  // a case that failed halfway leaves nothing behind
        PresentPicture();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // Pixel of the logical picture, x right and y down from its top-left.
    static Rgba Logical(int x, int y) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen_fbo);
        return Read(x, LOGICAL_HEIGHT - 1 - y);
    }
    // Pixel of the window, x right and y down from its top-left.
    static Rgba Window(int x, int y) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        const Rgba pixel = Read(x, WINDOW_HEIGHT - 1 - y);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen_fbo);
        return pixel;
    }
    // The centre of logical pixel (x, y) in the window (picture scaled by 2).
    static Rgba WindowAtLogical(int x, int y) {
        const int top = WINDOW_HEIGHT - (picture_rect.y + picture_rect.h);
        return Window(picture_rect.x + 2 * x + 1, top + 2 * y + 1);
    }

private:
    static Rgba Read(int x, int y) {
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
};

// Within 1 level: the shaders work in floats, and 128/255 rounds either way.
::testing::AssertionResult Near(const Rgba& got, const Rgba& want) {
    const auto off = [](int a, int b) { return a > b + 1 || b > a + 1; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure() << "got " << got.r << ',' << got.g << ',' << got.b << ", want " << want.r
                                             << ',' << want.g << ',' << want.b;
    return ::testing::AssertionSuccess();
}

const Rgba BLACK = {0, 0, 0, 255};

// The present pass blends as well (the blend state is set once for both
// passes) over the window's black: a picture pixel shows scaled by its own
// alpha. The picture is cleared opaque, and a half-transparent quad over it
// leaves alpha 0.75 there (a * a + 1 - a), so the window shows it darker
// than the picture holds it.
Rgba ThroughPresent(const Rgba& picture) {
    const auto scaled = [&picture](int channel) { return (channel * picture.a + 127) / 255; };
    return {scaled(picture.r), scaled(picture.g), scaled(picture.b), 255};
}

struct QuadCase {
    const char* name;
    AtlasRect texels;
    ColorTransform ct;
    Rgba want;  // over the black picture
};

// One 16 x 16 quad in the middle of the top-left quarter: its colour in the
// logical picture and in the window, black beside it and at the mirrored
// height (the picture is upright).
TEST_F(GlFrameTest, QuadColours) {
    const ColorTransform identity(0, 255, 0, 255, 0, 255, 0, 255);
    const QuadCase cases[] = {
        {"atlas red", RED, identity, {255, 0, 0, 255}},
        {"atlas corner far from the origin", BLUE_CORNER, identity, {0, 0, 255, 255}},
        {"half-transparent texel blends over black", HALF_GREEN, identity, {0, 128, 0, 255}},
        {"transparent texel leaves black", EMPTY, identity, BLACK},
        // result = texel * (to - from) / 255 + from / 255, channel by channel
        {"multiplier per channel", WHITE, ColorTransform(0, 128, 0, 255, 0, 0, 0, 255), {128, 255, 0, 255}},
        {"offset and a negative multiplier", RED, ColorTransform(255, 0, 0, 255, 64, 64, 255, 255), {0, 0, 64, 255}},
        {"offset lights a transparent texel", EMPTY, ColorTransform(0, 0, 200, 200, 0, 0, 255, 255), {0, 200, 0, 255}},
        {"alpha multiplier", WHITE, ColorTransform(0, 255, 0, 255, 0, 255, 0, 128), {128, 128, 128, 255}},
    };
    const int x = 184, y = 120;
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawSpriteTinted(float(x), float(y), 16, 16, float(c.texels.x), float(c.texels.y), 16, 16, c.ct);
        FlushRenderQueue();
        const Rgba picture = Logical(x + 8, y + 8);
        EXPECT_TRUE(Near(picture, c.want)) << "logical picture";
        EXPECT_TRUE(Near(Logical(x + 17, y + 8), BLACK)) << "right of the quad";
        EXPECT_TRUE(Near(Logical(x + 8, LOGICAL_HEIGHT - 1 - (y + 8)), BLACK)) << "mirrored height";
        PresentPicture();
        EXPECT_TRUE(Near(WindowAtLogical(x + 8, y + 8), ThroughPresent(picture))) << "window";
        EXPECT_TRUE(Near(WindowAtLogical(x + 8, LOGICAL_HEIGHT - 1 - (y + 8)), BLACK)) << "window, mirrored height";
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// Later quads of a frame blend over earlier ones, in queue order; sprite
// slots draw from the upper half of the same buffer.
TEST_F(GlFrameTest, LaterQuadsBlendOverEarlierOnesAndSlotsDraw) {
    DrawAtlasSprite(300, 200, 16, 16, RED);
    DrawAtlasSprite(300, 200, 16, 16, HALF_GREEN);
    DrawAtlasSprite(320, 200, 16, 16, RED);
    DrawAtlasSprite(320, 200, 16, 16, EMPTY);
    FlushRenderQueue();
    WriteSpriteSlotTinted(7, 340, 200, 16, 16, float(WHITE.x), float(WHITE.y), 16, 16,
                          ColorTransform(0, 0, 0, 255, 0, 0, 0, 255));
    DrawSpriteSlots(7, 1);
    EXPECT_TRUE(Near(Logical(308, 208), {127, 128, 0, 255})) << "half green over red";
    EXPECT_TRUE(Near(Logical(328, 208), {255, 0, 0, 255})) << "transparent over red";
    EXPECT_TRUE(Near(Logical(348, 208), {0, 255, 0, 255})) << "sprite slot";
}

// Texture coordinates are atlas texels: a quad of the split block shows its
// black left half on its left and its white half on its right, and one
// stretched to 64 x 64 keeps the halves.
TEST_F(GlFrameTest, TexelsMapOntoTheQuad) {
    DrawAtlasSprite(100, 300, 16, 16, SPLIT);
    DrawAtlasSprite(200, 300, 64, 64, SPLIT);
    FlushRenderQueue();
    const struct {
        int x, y;
        Rgba want;
    } points[] = {
        {101, 308, BLACK},
        {114, 308, {255, 255, 255, 255}},
        {204, 332, BLACK},
        {260, 332, {255, 255, 255, 255}},
    };
    for (const auto& p : points) EXPECT_TRUE(Near(Logical(p.x, p.y), p.want)) << p.x << ',' << p.y;
}

// The present pass: the picture scaled by 2 and centred, the border black,
// and the next frame starts from a black picture.
TEST_F(GlFrameTest, PresentScalesCentresAndClears) {
    const ColorTransform white_everywhere(255, 255, 255, 255, 255, 255, 255, 255);
    DrawSpriteTinted(0, 0, float(LOGICAL_WIDTH), float(LOGICAL_HEIGHT), float(EMPTY.x), float(EMPTY.y), 16, 16,
                     white_everywhere);
    FlushRenderQueue();
    PresentPicture();
    const int left = picture_rect.x, right = picture_rect.x + picture_rect.w - 1;
    const int top = WINDOW_HEIGHT - (picture_rect.y + picture_rect.h), bottom = top + picture_rect.h - 1;
    const Rgba white = {255, 255, 255, 255};
    const struct {
        const char* where;
        int x, y;
        Rgba want;
    } points[] = {
        {"top-left corner", left, top, white},      {"bottom-right corner", right, bottom, white},
        {"left border", left - 1, top + 10, BLACK}, {"right border", right + 1, top + 10, BLACK},
        {"above", left + 10, top - 1, BLACK},       {"below", left + 10, bottom + 1, BLACK},
    };
    for (const auto& p : points) EXPECT_TRUE(Near(Window(p.x, p.y), p.want)) << p.where;
    EXPECT_TRUE(Near(Logical(10, 10), BLACK)) << "the next frame's picture";
}

// At a whole-number scale each logical pixel shows as a sharp block: both
// window pixels either side of a quad's edge keep the colour of their own
// logical pixel.
TEST_F(GlFrameTest, IntegerScaleKeepsEdgesSharp) {
    const ColorTransform white_everywhere(255, 255, 255, 255, 255, 255, 255, 255);
    DrawSpriteTinted(100, 100, 20, 20, float(EMPTY.x), float(EMPTY.y), 16, 16, white_everywhere);
    FlushRenderQueue();
    PresentPicture();
    const int top = WINDOW_HEIGHT - (picture_rect.y + picture_rect.h);
    const int edge = picture_rect.x + 2 * 100, row = top + 2 * 110;
    EXPECT_EQ(Window(edge - 1, row).r, 0) << "left of the edge";
    EXPECT_EQ(Window(edge, row).r, 255) << "right of the edge";
}

}  // namespace
