/*
 * Reads and writes code templates as a tag followed by three length-prefixed strings. Loading and
 * saving both go through the shared FileIO buffer, so each replaces what it held; ReadCodeTemplate
 * itself works on any bytes. PutCodeTemplate and ReadCodeTemplate must keep the same order of
 * fields.
 */
#include "export/mCodeTemplateFile.h"

#include "core/modFileIO.h"

#include <utility>

namespace {

char UpperAscii(uint8_t c)
{
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// The bytes of a file read front to back; every read checks what remains first.
class ByteReader {
public:
    // Keeps a pointer into the caller's bytes, which must outlive the reader.
    ByteReader(const uint8_t* data, size_t size) : data_(data), left_(size) {}

    bool Tag(std::string& tag)
    {
        if (left_ < 4) {
            return false;
        }
        tag.clear();
        for (size_t i = 0; i < 4; ++i) {
            // Raised to capitals for the comparison in ReadCodeTemplate, so CodeTemplateTag must
            // itself be in capitals.
            tag.push_back(UpperAscii(data_[i]));
        }
        Advance(4);
        return true;
    }

    // A Long length, then that many characters.
    bool LongString(std::string& text)
    {
        if (left_ < 4) {
            return false;
        }
        const int32_t n = LoadLong(data_);
        Advance(4);
        // The length is checked against what is left after it: with 10 bytes left, 10 is accepted
        // and 11 fails. Zero gives an empty string.
        if (n < 0 || static_cast<size_t>(n) > left_) {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(data_), static_cast<size_t>(n));
        Advance(static_cast<size_t>(n));
        return true;
    }

private:
    // Callers check n against left_ first; a larger n would wrap left_ around.
    void Advance(size_t n)
    {
        data_ += n;
        left_ -= n;
    }

    const uint8_t* data_;
    size_t left_;
};

}  // namespace

bool ReadCodeTemplate(const uint8_t* data, size_t size, CodeTemplate& code)
{
    if (data == nullptr) {
        size = 0;
    }
    ByteReader reader(data, size);
    std::string tag;
    // Filled apart from `code`, which is replaced only after all three strings were read.
    CodeTemplate read;
    if (!reader.Tag(tag) || tag != CodeTemplateTag || !reader.LongString(read.Head) ||
        !reader.LongString(read.Body) || !reader.LongString(read.Foot)) {
        return false;
    }
    code = std::move(read);
    return true;
}

CodeTemplateLoad LoadCodeTemplate(const std::string& path, CodeTemplate& code)
{
    if (!LoadFileToBuffer(path)) {
        return CodeTemplateLoad::Unreadable;
    }
    const bool ok = ReadCodeTemplate(FileIO.FileBuffer.data(), static_cast<size_t>(FileIO.FileBufferLength), code);
    return ok ? CodeTemplateLoad::OK : CodeTemplateLoad::Invalid;
}

void PutCodeTemplate(const CodeTemplate& code)
{
    ResetFileBuffer();
    int32_t pos = 0;
    PutTag(pos, CodeTemplateTag);
    PutLongString(pos, code.Head);
    PutLongString(pos, code.Body);
    PutLongString(pos, code.Foot);
}

bool SaveCodeTemplate(const std::string& path, const CodeTemplate& code)
{
    PutCodeTemplate(code);
    return SaveBufferToFile(path);
}
