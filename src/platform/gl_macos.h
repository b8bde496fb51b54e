// The OpenGL 1.1 functions and constants the modules use, declared as the Mac's OpenGL
// framework exports them (C names, its fixed-width types). The Mac link binds each function
// named here to that framework, so a function added here is all a new call needs.
#pragma once
#include <cstdint>

typedef std::uint32_t GLenum;
typedef std::uint32_t GLbitfield;
typedef std::uint32_t GLuint;
typedef std::int32_t GLint;
typedef std::int32_t GLsizei;
typedef std::uint8_t GLubyte;
typedef float GLfloat;
typedef double GLdouble;
typedef void GLvoid;

#define GL_LINES 0x0001
#define GL_LINE_STRIP 0x0003
#define GL_QUADS 0x0007
#define GL_UNPACK_ALIGNMENT 0x0CF5
#define GL_COMPILE 0x1300
#define GL_UNSIGNED_BYTE 0x1401
#define GL_FLAT 0x1D00
#define GL_SMOOTH 0x1D01
#define GL_LIST_BIT 0x00020000

extern "C" {
void glBegin(GLenum mode);
void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove, GLfloat ymove,
              const GLubyte *bitmap);
void glCallLists(GLsizei n, GLenum type, const GLvoid *lists);
void glColor3f(GLfloat red, GLfloat green, GLfloat blue);
void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void glColor4fv(const GLfloat *v);
void glDeleteLists(GLuint list, GLsizei range);
void glEnd(void);
void glEndList(void);
void glFlush(void);
GLuint glGenLists(GLsizei range);
void glListBase(GLuint base);
void glNewList(GLuint list, GLenum mode);
void glPixelStorei(GLenum pname, GLint param);
void glPopAttrib(void);
void glPopMatrix(void);
void glPushAttrib(GLbitfield mask);
void glPushMatrix(void);
void glRasterPos2i(GLint x, GLint y);
void glShadeModel(GLenum mode);
void glTranslated(GLdouble x, GLdouble y, GLdouble z);
void glVertex2i(GLint x, GLint y);
}
