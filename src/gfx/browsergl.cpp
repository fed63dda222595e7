// What the browser's OpenGL emulation lacks of the calls the drawing makes: the GLU calls the upload uses, and the
// attribute stacks, names and framebuffer copy that its GL has no use for. Built into the browser build only.
#include <GL/glew.h>
#include <GL/glu.h>
#include <cstdlib>
#include <cstring>
#include <vector>

// Rows as the upload hands them over and GL reads them back: padded to 4 bytes.
static size_t RowBytes(GLint w, int bytes)
{
    return ((size_t)w * bytes + 3) & ~(size_t)3;
}

static int FormatBytes(GLenum format)
{
    switch (format) {
    case GL_RGBA:
        return 4;
    case GL_RGB:
        return 3;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_LUMINANCE:
    case GL_ALPHA:
        return 1;
    default:
        return 0;
    }
}

// A box filter over the source pixels each target pixel covers (a plain sample where it covers less than one), as
// GLU's own scaling does.
static void Scale(int bytes, GLint w, GLint h, const unsigned char* in, GLint sw, GLint sh, unsigned char* out)
{
    size_t inRow = RowBytes(w, bytes), outRow = RowBytes(sw, bytes);
    for (GLint y = 0; y < sh; y++) {
        GLint y0 = (GLint)((long long)y * h / sh), y1 = (GLint)((long long)(y + 1) * h / sh);
        if (y1 <= y0)
            y1 = y0 + 1;
        for (GLint x = 0; x < sw; x++) {
            GLint x0 = (GLint)((long long)x * w / sw), x1 = (GLint)((long long)(x + 1) * w / sw);
            if (x1 <= x0)
                x1 = x0 + 1;
            for (int c = 0; c < bytes; c++) {
                unsigned sum = 0;
                for (GLint yy = y0; yy < y1; yy++)
                    for (GLint xx = x0; xx < x1; xx++)
                        sum += in[yy * inRow + xx * bytes + c];
                unsigned n = (unsigned)((y1 - y0) * (x1 - x0));
                out[y * outRow + x * bytes + c] = (unsigned char)((sum + n / 2) / n);
            }
        }
    }
}

GLint gluScaleImage(GLenum format, GLsizei wIn, GLsizei hIn, GLenum typeIn, const void* dataIn, GLsizei wOut,
                    GLsizei hOut, GLenum typeOut, GLvoid* dataOut)
{
    int bytes = FormatBytes(format);
    if (bytes == 0)
        return GLU_INVALID_ENUM;
    if (typeIn != GL_UNSIGNED_BYTE || typeOut != GL_UNSIGNED_BYTE)
        return GLU_INVALID_ENUM;
    if (wIn <= 0 || hIn <= 0 || wOut <= 0 || hOut <= 0)
        return GLU_INVALID_VALUE;
    Scale(bytes, wIn, hIn, (const unsigned char*)dataIn, wOut, hOut, (unsigned char*)dataOut);
    return 0;
}

// The power of two nearest n, at most largest: GLU scales a mipmapped picture to it first.
static GLint NearestPowerOfTwo(GLint n, GLint largest)
{
    GLint side = 1;
    while (side * 2 <= n)
        side *= 2;
    if (side * 2 <= largest && n - side > side * 2 - n)
        side *= 2;
    return side < largest ? side : largest;
}

GLint gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type,
                        const void* data)
{
    int bytes = FormatBytes(format);
    if (bytes == 0 || type != GL_UNSIGNED_BYTE)
        return GLU_INVALID_ENUM;
    if (width <= 0 || height <= 0)
        return GLU_INVALID_VALUE;
    // WebGL keeps the internal format equal to the format: 4 and 3 are the old names of RGBA and RGB.
    (void)internalFormat;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    GLint w = NearestPowerOfTwo(width, largest), h = NearestPowerOfTwo(height, largest);
    std::vector<unsigned char> level(RowBytes(w, bytes) * h);
    Scale(bytes, width, height, (const unsigned char*)data, w, h, level.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (GLint n = 0;; n++) {
        glTexImage2D(target, n, format, w, h, 0, format, GL_UNSIGNED_BYTE, level.data());
        if (w == 1 && h == 1)
            break;
        GLint nw = w > 1 ? w / 2 : 1, nh = h > 1 ? h / 2 : 1;
        std::vector<unsigned char> next(RowBytes(nw, bytes) * nh);
        Scale(bytes, w, h, level.data(), nw, nh, next.data());
        level.swap(next);
        w = nw;
        h = nh;
    }
    return 0;
}

const GLubyte* gluErrorString(GLenum error)
{
    switch (error) {
    case GL_NO_ERROR:
        return (const GLubyte*)"no error";
    case GL_INVALID_ENUM:
        return (const GLubyte*)"invalid enumerant";
    case GL_INVALID_VALUE:
        return (const GLubyte*)"invalid value";
    case GL_INVALID_OPERATION:
        return (const GLubyte*)"invalid operation";
    case GL_OUT_OF_MEMORY:
        return (const GLubyte*)"out of memory";
    case GLU_INVALID_ENUM:
        return (const GLubyte*)"invalid enumerant (GLU)";
    case GLU_INVALID_VALUE:
        return (const GLubyte*)"invalid value (GLU)";
    default:
        return NULL;
    }
}

GLboolean gluCheckExtension(const GLubyte* name, const GLubyte* extensions)
{
    if (name == NULL || extensions == NULL)
        return GL_FALSE;
    size_t length = strlen((const char*)name);
    for (const char* at = (const char*)extensions; (at = strstr(at, (const char*)name)) != NULL; at += length) {
        bool starts = at == (const char*)extensions || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == 0))
            return GL_TRUE;
    }
    return GL_FALSE;
}

// The sprite saves the current colour, the lighting and the depth state around its quad and changes none of them
// there that WebGL has (no lighting); the stretch saves the pixel store, and sets only the default alignment.
void glPushAttrib(GLbitfield)
{
}

void glPopAttrib()
{
}

void glPushClientAttrib(GLbitfield)
{
}

void glPopClientAttrib()
{
}

// Names matter only to a picking pass, which the game never runs.
void glLoadName(GLuint)
{
}

// Reached only when drawing into a framebuffer object of the window system's, which the page never does.
void glBlitFramebuffer(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum)
{
}
