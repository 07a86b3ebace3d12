/*
 * Holds the GLSL text for two passes: the main one draws tinted atlas quads, and the post one
 * copies a finished picture across the viewport. The bodies use vpos, tpos, c_off, c_mult, fac,
 * pos and tex without declaring them, so the text placed in front must do so under exactly these
 * names. Each vertex body hands its outputs to the fragment body of the same pass by matching
 * names and types, so a rename has to be made in both.
 */
#pragma once
// The shader lines both programs share: everything after the version line
// and the declarations that carry their locations. Each profile file puts
// its own first lines in front of these.

#define MAIN_VERTEX_BODY                                                    \
    "out vec2 var_tpos;\n"                                                  \
    "out vec4 var_c_off;\n"                                                 \
    "out vec4 var_c_mult;\n"                                                \
    "void main()\n"                                                         \
    "{\n"                                                                   \
    "\tvar_tpos = tpos;\n"                                                  \
    "\tvar_c_off = c_off;\n"                                                \
    "\tvar_c_mult = c_mult;\n"                                              \
    "\tgl_Position = vec4(vpos.x * fac.x - 1, vpos.y * fac.y + 1, 0, 1);\n" \
    "}"

// Atlas positions are in texels of a 1024-wide square atlas, so 512 samples at 0.5. The multiplier
// is applied before the offset: a channel of 0.5 with multiplier 0.5 and offset 0.25 ends as 0.5.
#define MAIN_FRAGMENT_BODY                       \
    "in vec2 var_tpos;\n"                        \
    "in vec4 var_c_off;\n"                       \
    "in vec4 var_c_mult;\n"                      \
    "out vec4 color;\n"                          \
    "void main()\n"                              \
    "{\n"                                        \
    "\tcolor = texture(tex, var_tpos / 1024);\n" \
    "\tcolor.x *= var_c_mult.x;\n"               \
    "\tcolor.y *= var_c_mult.y;\n"               \
    "\tcolor.z *= var_c_mult.z;\n"               \
    "\tcolor.w *= var_c_mult.w;\n"               \
    "\tcolor   += var_c_off;\n"                  \
    "}"

#define POST_VERTEX_BODY                          \
    "out vec2 vPos;\n"                            \
    "void main()\n"                               \
    "{\n"                                         \
    "\tvPos = pos;\n"                             \
    "\tgl_Position = vec4(pos.x, pos.y, 0, 1);\n" \
    "}"

// Turns clip positions from -1..1 into texture coordinates 0..1: -1 gives 0, 0 gives 0.5 and 1
// gives 1.
#define POST_FRAGMENT_BODY                      \
    "in vec2 vPos;\n"                           \
    "out vec4 color;\n"                         \
    "void main()\n"                             \
    "{\n"                                       \
    "\tcolor = texture(tex, (vPos + 1) / 2);\n" \
    "}"
