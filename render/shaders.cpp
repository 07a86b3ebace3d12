/*
 * Compiles a vertex and a fragment shader and links them into a program, or raises one message
 * that carries the driver's logs. Both stages are compiled before either result is judged, and
 * linking is tried only when both succeeded.
 */
#include <string>

#include "platform/errors.h"
#include "render/graphics.h"

// Numbers the programs in build reports; counts calls, not successes.
static int program_counter = 0;

// Appends the info log of a shader or program, "<empty>" when there is none.
static void AppendInfoLog(GLuint object, bool is_program) {
    GLint length = 0;
    if (is_program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length == 0) {
        message_log << "<empty>";
        return;
    }
    // The reported length counts the terminating null, so the buffer has room for the whole log.
    std::string log(size_t(length), '\0');
    if (is_program)
        glGetProgramInfoLog(object, length, nullptr, &log[0]);
    else
        glGetShaderInfoLog(object, length, nullptr, &log[0]);
    // Passing c_str() stops at that null, which keeps it out of the message.
    message_log << log.c_str();
}

static bool Compiled(GLuint shader) {
    GLint status = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    return status == 1;
}

GLuint BuildShaderProgram(const char* vertex_source, const char* fragment_source) {
    // Taken before anything can fail, so a failed build uses up its number too. InitGraphics
    // builds the post program first, making it #0 and the main one #1.
    const int number = program_counter++;
    const GLuint program = glCreateProgram();
    if (program == 0) RaiseError("glCreateProgram() failed.");
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    if (vertex == 0 || fragment == 0) RaiseError("glCreateShader() failed.");
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // A null length array tells GL that the source is null-terminated.
    glShaderSource(vertex, 1, &vertex_source, nullptr);
    glShaderSource(fragment, 1, &fragment_source, nullptr);
    glCompileShader(vertex);
    glCompileShader(fragment);
    const bool vertex_ok = Compiled(vertex);
    const bool fragment_ok = Compiled(fragment);

    if (vertex_ok && fragment_ok) {
        glLinkProgram(program);
        GLint status = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &status);
        if (status == 1) return program;
        ClearMessageLog();
        message_log << "Shader program #" << number << "\n Linking failed.\n\n  Log:\n";
        AppendInfoLog(program, true);
        // Relies on RaiseMessageLog not returning, or control would run on into the compilation
        // report below.
        RaiseMessageLog();
    }

    ClearMessageLog();
    message_log << "Shader program #" << number;
    if (!vertex_ok) message_log << "\nVertex shader compilation failed.";
    if (!fragment_ok) message_log << "\nFragment shader compilation failed.";
    // Both logs are written even if just one stage failed; a stage without a log shows as
    // "<empty>".
    message_log << "\n\n  Vertex log:\n";
    AppendInfoLog(vertex, false);
    message_log << "\n  Fragment log:\n";
    AppendInfoLog(fragment, false);
    RaiseMessageLog();
}
