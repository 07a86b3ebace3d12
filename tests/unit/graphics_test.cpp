/*
 * Checks the start of rendering: loading the atlas from a file named `texture` and building the GL
 * objects that drawing relies on. The tests prepare that file in a temporary directory, which the
 * fixture makes the current one, and then call LoadTextureAtlas or InitGraphics. Successful calls
 * are judged by the state the fake GL layer has recorded. Fatal ones end the process, so they run
 * inside EXPECT_EXIT, which checks the exit status and the error box from a child process.
 */
#include "render/graphics.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/gl_profile.h"
#include "tests/unit/render_fixture.h"

using render_fixture::ErrorBox;

// 1024 x 1024 pixels of 4 bytes are 4194304 bytes; a complete file is 18 bytes longer because of
// its header.
static const size_t PIXEL_BYTES = 1024 * 1024 * 4;

// A valid header: uncompressed true colour, 1024 x 1024, 32 bits, rows top first.
struct Header {
    // Bytes 12 and 13 are the width, 14 and 15 the height, low byte first: 0x00, 0x04 is 4 * 256 =
    // 1024. In the last byte, 0x10 puts the first file row on top and 0x08 keeps the columns
    // unmirrored.
    uint8_t bytes[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x04, 0x00, 0x04, 32, 0x18};
};

// File pixel (row i, column j) stored as blue i & 255, green i >> 8,
// red j & 255, alpha j >> 8, so every atlas pixel tells where it came from.
static std::vector<uint8_t> PositionPixels() {
    std::vector<uint8_t> pixels(PIXEL_BYTES);
    for (int i = 0; i < 1024; ++i)
        for (int j = 0; j < 1024; ++j) {
            uint8_t* p = &pixels[(size_t(i) * 1024 + size_t(j)) * 4];
            // Row 700, column 5 is stored as blue 188, green 2, red 5, alpha 0, since 700 = 2 *
            // 256 + 188. One byte could not tell 1024 rows apart.
            p[0] = uint8_t(i & 255);
            p[1] = uint8_t(i >> 8);
            p[2] = uint8_t(j & 255);
            p[3] = uint8_t(j >> 8);
        }
    return pixels;
}

// Atlas texture files are written into a temporary directory that the test
// runs in.
class GraphicsTest : public render_fixture::RenderTest {
protected:
    void SetUp() override {
        render_fixture::RenderTest::SetUp();
        char pattern[] = "/tmp/obrisk_atlas_XXXXXX";
        // mkdtemp writes the final name into the array itself, so the array must be writable and
        // can be copied only after the call.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        // The entry may be a file, a pipe, a link or a directory, so both calls are made and their
        // results ignored. They use a relative name and so must run before the change of
        // directory, and the last rmdir needs the directory to be empty.
        std::remove("texture");
        rmdir("texture");
        ASSERT_EQ(chdir(previous), 0);
        rmdir(dir.c_str());
    }
    // The header, then the pixels, then extra bytes; cut to `size` bytes if given.
    static void WriteAtlas(const Header& header, const std::vector<uint8_t>& pixels, long size = -1, size_t extra = 0) {
        std::vector<uint8_t> file(header.bytes, header.bytes + 18);
        file.insert(file.end(), pixels.begin(), pixels.end());
        file.insert(file.end(), extra, 0xAB);
        // A negative size leaves the file whole. A size of 5 ends it inside the header and 18
        // right after it; a size above the full length would append zeros.
        if (size >= 0) file.resize(size_t(size));
        FILE* out = std::fopen("texture", "wb");
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs
        // on.
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(std::fwrite(file.data(), 1, file.size(), out), file.size());
        std::fclose(out);
    }
    std::string dir;
    char previous[4096];
};

// A FIFO that nobody writes to would hold up the start for good, a device
// never end: neither is opened.
TEST_F(GraphicsTest, AMissingFileAPipeOrADeviceIsFatalAtOnce) {
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in this struct.
    const struct {
        const char* name;
        bool (*make)();
    } cases[] = {
        {"missing", [] { return true; }},
        {"FIFO", [] { return mkfifo("texture", 0600) == 0; }},
        {"device", [] { return symlink("/dev/zero", "texture") == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        EXPECT_EXIT(LoadTextureAtlas(), ::testing::ExitedWithCode(1), ErrorBox("Can't load `texture`."));
        // The exit happened in a child process, so the entry still exists here. It has to go
        // before the next case, because mkfifo and symlink fail on a name that is taken.
        std::remove("texture");
    }
}

TEST_F(GraphicsTest, EveryHeaderCheckHasItsMessage) {
    // Changing only a high byte changes a size by multiples of 256: byte 13 set to 2 makes the
    // width 0x0200 = 512. Byte 12 set to 1 makes it 0x0401 = 1025, one pixel too wide.
    struct Case {
        std::vector<std::pair<int, uint8_t>> changes;  // (byte, value)
        const char* message;
    } cases[] = {
        {{{0, 5}}, "Texture: `0x00 != 0`!"},
        {{{1, 1}}, "Texture: `0x01 != 0`!"},
        {{{2, 10}}, "Texture: `0x02 != 2`!"},
        {{{3, 1}}, "Texture: `0x03 != 0`!"},
        {{{4, 1}}, "Texture: `0x04 != 0`!"},
        {{{5, 1}}, "Texture: `0x05 != 0`!"},
        {{{6, 1}}, "Texture: `0x06 != 0`!"},
        {{{7, 1}}, "Texture: `0x07 != 0`!"},
        {{{8, 1}}, "Texture: `0x08 != 0`!"},
        {{{9, 1}}, "Texture: `0x09 != 0`!"},
        {{{10, 1}}, "Texture: `0x0A != 0`!"},
        {{{11, 1}}, "Texture: `0x0B != 0`!"},
        {{{16, 24}}, "Texture: `0x10 != 32`!"},
        // Bits per pixel are judged before the size, though they come later.
        {{{13, 2}, {15, 2}, {16, 24}}, "Texture: `0x10 != 32`!"},
        // The first failing byte wins.
        {{{1, 1}, {2, 10}}, "Texture: `0x01 != 0`!"},
        {{{13, 2}, {15, 2}}, "Texture must be 1024x1024!"},  // 512 x 512
        {{{15, 2}}, "Texture must be 1024x1024!"},           // 1024 x 512
        {{{13, 2}}, "Texture must be 1024x1024!"},           // 512 x 1024
        {{{13, 8}, {15, 8}}, "Texture must be 1024x1024!"},  // 2048 x 2048
        {{{12, 1}}, "Texture must be 1024x1024!"},           // 1025 x 1024
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Header header;
        for (const auto& change : c.changes) header.bytes[change.first] = change.second;
        // No pixels are written, so these messages also show that the header is judged before the
        // pixels are read. A valid header without pixels ends in the reading error instead, as
        // size 18 does in the next test.
        WriteAtlas(header, {});
        EXPECT_EXIT(LoadTextureAtlas(), ::testing::ExitedWithCode(1), ErrorBox(c.message));
    }
}

TEST_F(GraphicsTest, FileThatEndsEarlyIsAReadingError) {
    const std::vector<uint8_t> pixels(PIXEL_BYTES, 7);
    // The cuts give an empty file, three that end inside the header, one that ends right after it,
    // one with a single full row of 1024 * 4 = 4096 bytes, and one that lacks just its last byte.
    const long sizes[] = {0, 5, 12, 17, 18, 18 + 4096, long(18 + PIXEL_BYTES - 1)};
    for (long size : sizes) {
        SCOPED_TRACE(size);
        WriteAtlas(Header(), pixels, size);
        EXPECT_EXIT(LoadTextureAtlas(), ::testing::ExitedWithCode(1), ErrorBox("Texture reading error!"));
    }
}

// Unlike the pipe and the device above, a directory gets past the opening step, so the message is
// the reading one and not the loading one.
TEST_F(GraphicsTest, UnreadableStreamIsAReadingError) {
    ASSERT_EQ(mkdir("texture", 0700), 0);  // opens, but every read fails
    EXPECT_EXIT(LoadTextureAtlas(), ::testing::ExitedWithCode(1), ErrorBox("Texture reading error!"));
}

TEST_F(GraphicsTest, DescriptorBitsChooseRowAndColumnOrder) {
    // Bit 0x10 decides which file row comes on top and bit 0x08 whether rows are mirrored,
    // independently of each other. With 0x00 both are clear, so the atlas starts with the last
    // pixel of the file, row 1023, column 1023.
    struct Case {
        uint8_t descriptor;
        int row_of_top_left, column_of_top_left;  // file position that lands at atlas (0, 0)
        int column_of_next;                       // file column that lands at atlas (0, 1)
    } cases[] = {
        {0x08, 1023, 0, 1},                            // the usual bottom-left TGA: last file row on top
        {0x18, 0, 0, 1},                               // first file row on top
        {0x00, 1023, 1023, 1022},                      // bottom row first, each row mirrored
        {0x10, 0, 1023, 1022},    {0x28, 1023, 0, 1},  // the standard's top-left bit means nothing here
    };
    const std::vector<uint8_t> pixels = PositionPixels();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "descriptor 0x" << std::hex << int(c.descriptor));
        render_fixture::ResetRender();
        Header header;
        header.bytes[17] = c.descriptor;
        WriteAtlas(header, pixels);
        LoadTextureAtlas();
        ASSERT_EQ(fake_gl::atlas_pixels.size(), PIXEL_BYTES);
        const uint8_t* top_left = &fake_gl::atlas_pixels[0];
        const uint8_t* next = &fake_gl::atlas_pixels[4];
        const uint8_t* below = &fake_gl::atlas_pixels[1024 * 4];
        // The atlas holds red, green, blue, alpha, so the file row comes back as green * 256 +
        // blue and the column as alpha * 256 + red. Row 1023, for example, is read as 3 << 8 |
        // 255.
        EXPECT_EQ(top_left[1] << 8 | top_left[2], c.row_of_top_left);
        EXPECT_EQ(top_left[3] << 8 | top_left[0], c.column_of_top_left);
        EXPECT_EQ(next[1] << 8 | next[2], c.row_of_top_left);
        EXPECT_EQ(next[3] << 8 | next[0], c.column_of_next);
        // The row below must follow in the same direction: 1 when file row 0 is on top, 1022 when
        // row 1023 is.
        EXPECT_EQ(below[1] << 8 | below[2], c.row_of_top_left == 0 ? 1 : 1022);
    }
}

TEST_F(GraphicsTest, PixelsBecomeRgbaOnTextureUnitOne) {
    std::vector<uint8_t> pixels(PIXEL_BYTES);
    for (size_t i = 0; i < PIXEL_BYTES; i += 4) {
        pixels[i] = 10;
        pixels[i + 1] = 20;
        pixels[i + 2] = 30;
        pixels[i + 3] = 40;
    }
    WriteAtlas(Header(), pixels, -1, 100);  // bytes after the pixels are not read
    LoadTextureAtlas();
    ASSERT_EQ(fake_gl::atlas_pixels.size(), PIXEL_BYTES);
    // The file stores blue, green, red, alpha, so 10 and 30 change places while 20 and 40 stay.
    // The last pixel is checked too, so that a conversion stopping early is noticed.
    EXPECT_EQ(fake_gl::atlas_pixels[0], 30);
    EXPECT_EQ(fake_gl::atlas_pixels[1], 20);
    EXPECT_EQ(fake_gl::atlas_pixels[2], 10);
    EXPECT_EQ(fake_gl::atlas_pixels[3], 40);
    EXPECT_EQ(fake_gl::atlas_pixels[PIXEL_BYTES - 4], 30);
    EXPECT_EQ(fake_gl::atlas_pixels[PIXEL_BYTES - 1], 40);

    EXPECT_EQ(fake_gl::active_texture, GLenum(GL_TEXTURE1));
    EXPECT_NE(atlas_texture, 0u);
    EXPECT_EQ(fake_gl::bound_textures[1], atlas_texture);
    const fake_gl::Texture& texture = fake_gl::textures[atlas_texture];
    EXPECT_EQ(texture.internal_format, GL_RGBA8);
    EXPECT_EQ(texture.format, GLenum(GL_RGBA));
    EXPECT_EQ(texture.type, GLenum(GL_UNSIGNED_BYTE));
    EXPECT_EQ(texture.min_filter, GL_LINEAR);
    EXPECT_EQ(texture.mag_filter, GL_LINEAR);
    EXPECT_EQ(texture.wrap_s, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(texture.wrap_t, GL_CLAMP_TO_EDGE);
}

TEST_F(GraphicsTest, InitGraphicsLeavesEverythingReadyForTheFirstFrame) {
    WriteAtlas(Header(), std::vector<uint8_t>(PIXEL_BYTES, 0));
    InitGraphics();

    // The offscreen picture is attached to the framebuffer as its drawing target, so it gets
    // storage of 768 x 512 but no pixels.
    const fake_gl::Texture& offscreen = fake_gl::textures[offscreen_texture];
    EXPECT_EQ(offscreen.unit, 0);
    EXPECT_EQ(offscreen.internal_format, GL_RGBA);
    EXPECT_EQ(offscreen.width, 768);
    EXPECT_EQ(offscreen.height, 512);
    EXPECT_FALSE(offscreen.has_data);
    EXPECT_EQ(offscreen.min_filter, GL_NEAREST);
    EXPECT_EQ(offscreen.mag_filter, GL_NEAREST);
    EXPECT_EQ(offscreen.wrap_s, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(offscreen.wrap_t, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(fake_gl::framebuffer_attachment, offscreen_texture);
    EXPECT_EQ(fake_gl::textures[atlas_texture].unit, 1);
    EXPECT_EQ(fake_gl::textures[atlas_texture].width, 1024);

    EXPECT_TRUE(fake_gl::blend_enabled);
    EXPECT_EQ(fake_gl::blend_src, GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(fake_gl::blend_dst, GLenum(GL_ONE_MINUS_SRC_ALPHA));

    // The present program is built first, so it is number 0 in reports.
    ASSERT_EQ(fake_gl::shader_sources.size(), 4u);
    EXPECT_EQ(fake_gl::shader_sources[0], post_vertex_source);
    EXPECT_EQ(fake_gl::shader_sources[1], post_fragment_source);
    EXPECT_EQ(fake_gl::shader_sources[2], main_vertex_source);
    EXPECT_EQ(fake_gl::shader_sources[3], main_fragment_source);
    // Two shaders go to each program, so entries 0 and 1 belong to the present program and entry 2
    // is the first of the main one.
    EXPECT_EQ(fake_gl::attachments[0].first, post_program);
    EXPECT_EQ(fake_gl::attachments[2].first, main_program);
    EXPECT_EQ(fake_gl::uniforms.size(), 3u);

    const fake_gl::Buffer& fullscreen = fake_gl::buffers[fullscreen_vbo];
    EXPECT_EQ(fullscreen.usage, GLenum(GL_STATIC_DRAW));
    // Six corners of two floats take 6 * 2 * 4 = 48 bytes. They form two triangles that together
    // cover clip space from -1 to 1.
    ASSERT_EQ(fullscreen.bytes.size(), 48u);
    const float corners[12] = {-1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1};
    EXPECT_EQ(std::memcmp(fullscreen.bytes.data(), corners, 48), 0);
    const fake_gl::Attrib& position = fake_gl::vertex_arrays[fullscreen_vao][0];
    EXPECT_TRUE(position.enabled);
    EXPECT_EQ(position.size, 2);
    EXPECT_EQ(position.type, GLenum(GL_FLOAT));
    // In GL a stride of 0 means tightly packed, which is 8 bytes per corner here.
    EXPECT_EQ(position.stride, 0);
    EXPECT_EQ(position.offset, 0u);
    EXPECT_EQ(position.buffer, fullscreen_vbo);

    const fake_gl::Buffer& queue = fake_gl::buffers[queue_vbo];
    // This is room for 262144 vertices of 48 bytes.
    EXPECT_EQ(queue.size, 12582912);
    EXPECT_EQ(queue.usage, GLenum(GL_DYNAMIC_DRAW));
    // A vertex is two pairs and two groups of four floats, 8 + 8 + 16 + 16 = 48 bytes. That gives
    // the offsets 0, 8, 16 and 32 and the stride checked below, so a change to the vertex layout
    // has to change this table as well.
    const struct {
        GLint size;
        uintptr_t offset;
    } attributes[4] = {{2, 0}, {2, 8}, {4, 16}, {4, 32}};
    for (int i = 0; i < 4; ++i) {
        const fake_gl::Attrib& attrib = fake_gl::vertex_arrays[queue_vao][size_t(i)];
        EXPECT_TRUE(attrib.enabled) << i;
        EXPECT_EQ(attrib.size, attributes[i].size) << i;
        EXPECT_EQ(attrib.type, GLenum(GL_FLOAT)) << i;
        EXPECT_EQ(attrib.normalized, GL_FALSE) << i;
        EXPECT_EQ(attrib.stride, 48) << i;
        EXPECT_EQ(attrib.offset, attributes[i].offset) << i;
        EXPECT_EQ(attrib.buffer, queue_vbo) << i;
    }

    // What stays bound counts as a result too: the offscreen framebuffer, both textures on their
    // units, and the queue's buffer and vertex array. No program is in use yet.
    EXPECT_EQ(fake_gl::bound_framebuffer, offscreen_fbo);
    EXPECT_EQ(fake_gl::active_texture, GLenum(GL_TEXTURE1));
    EXPECT_EQ(fake_gl::bound_textures[0], offscreen_texture);
    EXPECT_EQ(fake_gl::bound_textures[1], atlas_texture);
    EXPECT_EQ(fake_gl::bound_array_buffer, queue_vbo);
    EXPECT_EQ(fake_gl::bound_vertex_array, queue_vao);
    EXPECT_EQ(fake_gl::current_program, 0u);
    EXPECT_TRUE(fake_gl::draws.empty());
}

TEST_F(GraphicsTest, IncompleteFramebufferIsFatal) {
    // No texture file is written here, so getting this message also shows that the framebuffer is
    // checked before the atlas is loaded.
    fake_gl::failing.insert("glCheckFramebufferStatus");
    EXPECT_EXIT(InitGraphics(), ::testing::ExitedWithCode(1), ErrorBox("Framebuffer is incomplete. Dafuq?"));
}
