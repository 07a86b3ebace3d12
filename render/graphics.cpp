#include "render/graphics.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/os.h"
#include "render/atlas_layout.h"
#include "render/gl_profile.h"
#include "render/render_queue.h"

GLuint offscreen_fbo = 0;
GLuint offscreen_texture = 0;
GLuint atlas_texture = 0;
GLuint post_program = 0;
GLuint main_program = 0;
GLuint fullscreen_vbo = 0;
GLuint fullscreen_vao = 0;
GLuint queue_vbo = 0;
GLuint queue_vao = 0;

static const int ATLAS_BYTES = ATLAS_SIZE * ATLAS_SIZE * 4;
static const int TGA_ROWS_TOP_FIRST = 0x10;
static const int TGA_COLUMNS_LEFT_FIRST = 0x08;

// A file that ends early is a reading error as much as a failing stream.
static uint8_t ReadAtlasByte(FILE* file) {
    if (std::ferror(file)) RaiseError("Texture reading error!");
    const int byte = std::getc(file);
    if (byte == EOF) RaiseError("Texture reading error!");
    return uint8_t(byte);
}

// The pixels come a row at a time: byte by byte, the stream's locking would
// cost more than the read itself, four million times over.
static void ReadAtlasRow(FILE* file, uint8_t* row, size_t size) {
    if (std::fread(row, 1, size, file) != size) RaiseError("Texture reading error!");
}

// Little-endian; the two reads must happen in file order.
static int ReadAtlasWord(FILE* file) {
    const int low = ReadAtlasByte(file);
    const int high = ReadAtlasByte(file);
    return low | high << 8;
}

static void ExpectHeaderByte(FILE* file, uint8_t expected, const char* message) {
    if (ReadAtlasByte(file) != expected) RaiseError(message);
}

static void SetTextureParameters(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void LoadTextureAtlas() {
    // Closed however the loader ends, also when a fatal error unwinds to a
    // caller that goes on (the fuzz target). Only a regular file: a FIFO or
    // a device would hold up the start for good.
    const std::unique_ptr<FILE, int (*)(FILE*)> atlas(OsOpenToRead("texture"), std::fclose);
    FILE* const file = atlas.get();
    if (!file) RaiseError("Can't load `texture`.");

    // Bytes 0 to 11: no image ID, no colour map, uncompressed true colour,
    // an empty colour-map description and origin 0, 0.
    static const struct {
        uint8_t expected;
        const char* message;
    } header_checks[12] = {
        {0, "Texture: `0x00 != 0`!"}, {0, "Texture: `0x01 != 0`!"}, {2, "Texture: `0x02 != 2`!"},
        {0, "Texture: `0x03 != 0`!"}, {0, "Texture: `0x04 != 0`!"}, {0, "Texture: `0x05 != 0`!"},
        {0, "Texture: `0x06 != 0`!"}, {0, "Texture: `0x07 != 0`!"}, {0, "Texture: `0x08 != 0`!"},
        {0, "Texture: `0x09 != 0`!"}, {0, "Texture: `0x0A != 0`!"}, {0, "Texture: `0x0B != 0`!"},
    };
    for (const auto& check : header_checks) ExpectHeaderByte(file, check.expected, check.message);
    const int width = ReadAtlasWord(file);
    const int height = ReadAtlasWord(file);
    ExpectHeaderByte(file, 32, "Texture: `0x10 != 32`!");
    const int descriptor = ReadAtlasByte(file);
    // The size is judged only after the bits per pixel, though it comes first.
    if (width != ATLAS_SIZE || height != width) {
        ClearMessageLog();
        message_log << "Texture must be " << ATLAS_SIZE << 'x' << ATLAS_SIZE << '!';
        RaiseMessageLog();
    }

    std::vector<uint8_t> pixels(ATLAS_BYTES);
    std::vector<uint8_t> file_row(size_t(ATLAS_SIZE) * 4);
    for (int i = 0; i < ATLAS_SIZE; ++i) {
        const int row = descriptor & TGA_ROWS_TOP_FIRST ? i : ATLAS_SIZE - 1 - i;
        ReadAtlasRow(file, file_row.data(), file_row.size());
        for (int j = 0; j < ATLAS_SIZE; ++j) {
            const int column = descriptor & TGA_COLUMNS_LEFT_FIRST ? j : ATLAS_SIZE - 1 - j;
            uint8_t* pixel = &pixels[(size_t(row) * ATLAS_SIZE + size_t(column)) * 4];
            const uint8_t* bgra = &file_row[size_t(j) * 4];
            pixel[2] = bgra[0];
            pixel[1] = bgra[1];
            pixel[0] = bgra[2];
            pixel[3] = bgra[3];
        }
    }

    glActiveTexture(GL_TEXTURE1);
    glGenTextures(1, &atlas_texture);
    glBindTexture(GL_TEXTURE_2D, atlas_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ATLAS_SIZE, ATLAS_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SetTextureParameters(GL_LINEAR);
}

static void SetQueueAttribute(GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(QueueVertex), reinterpret_cast<const void*>(offset));
}

void InitGraphics() {
    glGenFramebuffers(1, &offscreen_fbo);
    glGenTextures(1, &offscreen_texture);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_fbo);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, offscreen_texture);

    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, LOGICAL_WIDTH, LOGICAL_HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetTextureParameters(GL_NEAREST);

    glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, offscreen_texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        RaiseError("Framebuffer is incomplete. Dafuq?");

    // Never changed again: the queue draws and the present pass both blend.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    LoadTextureAtlas();

    post_program = BuildShaderProgram(post_vertex_source, post_fragment_source);
    main_program = BuildShaderProgram(main_vertex_source, main_fragment_source);
    SetProgramUniforms();

    static const float fullscreen_vertices[12] = {-1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1};
    glGenBuffers(1, &fullscreen_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, fullscreen_vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof fullscreen_vertices, fullscreen_vertices, GL_STATIC_DRAW);
    glGenVertexArrays(1, &fullscreen_vao);
    glBindVertexArray(fullscreen_vao);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    // Left bound for the whole run: the queue writers rely on it.
    glGenBuffers(1, &queue_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, queue_vbo);
    glBufferData(GL_ARRAY_BUFFER, QUEUE_VBO_BYTES, nullptr, GL_DYNAMIC_DRAW);
    glGenVertexArrays(1, &queue_vao);
    glBindVertexArray(queue_vao);
    SetQueueAttribute(0, 2, offsetof(QueueVertex, vpos));
    SetQueueAttribute(1, 2, offsetof(QueueVertex, tpos));
    SetQueueAttribute(2, 4, offsetof(QueueVertex, c_off));
    SetQueueAttribute(3, 4, offsetof(QueueVertex, c_mult));
}
