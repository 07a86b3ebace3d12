#pragma once
// What differs between the two programs. Each program links exactly one
// profile file (gl33_profile.cpp or gl43_profile.cpp) defining these.

extern const int profile_context_major;
extern const int profile_context_minor;
extern const char* const profile_context_error;

extern const char* const main_vertex_source;
extern const char* const main_fragment_source;
extern const char* const post_vertex_source;
extern const char* const post_fragment_source;

// Sets "tex" of both programs and "fac" of the main program.
void SetProgramUniforms();
// Start-up GL error check right after glewInit (only the 3.3 program has one).
void CheckStartupGlError();
