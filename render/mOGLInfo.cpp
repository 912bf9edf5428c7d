/*
 * Asks the current GL context for its description strings and copies them into the global OGLInfo.
 * GatherGLInfo fills that record through the getters, which pass the driver's text through a
 * length-bounded copy or split before it is stored. A null from glGetString, as happens without a
 * current context, becomes an empty string or an empty list with count 0.
 */
#include "render/mOGLInfo.h"

#include <GL/gl.h>

OGLInfoState OGLInfo;

namespace {
const char* GLText(GLenum name)
{
    return reinterpret_cast<const char*>(glGetString(name));
}
}  // namespace

std::string ReadGLString(const char* text, size_t limit)
{
    std::string result;
    if (text == nullptr) {
        return result;
    }
    for (size_t i = 0; i < limit && text[i] != '\0'; ++i) {
        result += text[i];
    }
    return result;
}

std::vector<std::string> SplitExtensionNames(const char* text, size_t limit)
{
    std::vector<std::string> names;
    if (text == nullptr) {
        return names;
    }
    std::string current;
    size_t i = 0;
    for (; i < limit && text[i] != '\0'; ++i) {
        if (text[i] == ' ') {
            names.push_back(current);
            current.clear();
        } else {
            current += text[i];
        }
    }
    // Stopping below the limit means the terminator was found. With limit 4, "ab cd" gives just
    // "ab": the pending "c" may be half a name.
    const bool endedAtTerminator = i < limit;
    if (!current.empty() && endedAtTerminator) {
        names.push_back(current);
    }
    return names;
}

std::string GetGLRenderer()
{
    return ReadGLString(GLText(GL_RENDERER), GLStringLimit);
}

std::string GetGLVendor()
{
    return ReadGLString(GLText(GL_VENDOR), GLStringLimit);
}

std::string GetGLVersion()
{
    return ReadGLString(GLText(GL_VERSION), GLStringLimit);
}

int32_t GetGLExtensions(std::vector<std::string>& names)
{
    names = SplitExtensionNames(GLText(GL_EXTENSIONS), GLExtensionsLimit);
    return static_cast<int32_t>(names.size());
}

int32_t GatherGLInfo()
{
    OGLInfo.GLRenderer = GetGLRenderer();
    OGLInfo.GLVendor = GetGLVendor();
    OGLInfo.GLVersion = GetGLVersion();
    OGLInfo.GLExtensionCount = GetGLExtensions(OGLInfo.GLExtensions);
    return OGLInfo.GLExtensionCount;
}
