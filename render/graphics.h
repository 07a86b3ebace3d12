/*
 * Shares the GL object names that InitGraphics creates and the drawing and present code binds;
 * they are 0 until then.
 */
#pragma once
#include <GL/glew.h>

extern GLuint offscreen_fbo;
extern GLuint offscreen_texture;
extern GLuint atlas_texture;
extern GLuint post_program;
extern GLuint main_program;
extern GLuint fullscreen_vbo;
extern GLuint fullscreen_vao;
extern GLuint queue_vbo;
extern GLuint queue_vao;

void InitGraphics();
void LoadTextureAtlas();
GLuint BuildShaderProgram(const char* vertex_source, const char* fragment_source);
