// The file buffer: every binary file of the program except the 3DS export is built whole
// in this one buffer and written in one piece, or read whole into it and parsed field by
// field. The position is the caller's own; the buffer keeps none.
//
// Reads past the end of the loaded data throw FileBufferError: each format reader catches
// it at its top and reports the file as invalid, so a damaged file stops the reader at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FileBufferError : public std::runtime_error {
public:
    FileBufferError() : std::runtime_error("read past the end of the file buffer") {}
};

// Bytes that a resize leaves uninitialised: the buffer is always filled right after.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    using std::allocator<T>::allocator;
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using FileBytes = std::vector<uint8_t, DefaultInitAllocator<uint8_t>>;

// The steps of an atomic save at which a test can make it fail.
enum class SaveStep { Create, Write, Close, Rename, Sync };

struct FileBufferState {
    FileBytes FileBuffer;
    // Length of the file last loaded: the end of the readable data.
    int32_t FileBufferLength = 0;
    // Test hook: returning true makes the save fail at that step, as a full disk would.
    std::function<bool(SaveStep)> FailSaveAt;
    // Numbers the temporary files of this run.
    uint32_t TempCounter = 0;
};

extern FileBufferState FileIO;

void ResetFileBuffer();
bool LoadFileToBuffer(const std::string& path);
// Writes the whole buffer to path through WriteFileAtomically.
bool SaveBufferToFile(const std::string& path, bool Durable = true);

// Writes the bytes to a temporary file beside path and renames it over path. On any
// failure the old file at path is untouched, the temporary file is gone and the result is
// false. A symbolic link at path is followed, so the link itself survives. Durable: the
// new file reaches the disk before the rename and the folder after it, so a power loss
// leaves the old file or the new one; files that live for one run only skip it.
bool WriteFileAtomically(const std::string& path, const uint8_t* data, size_t size, bool Durable = true);

// Little-endian fields at a raw pointer, for readers and writers that handle a fixed-size
// record as one block.
inline void StoreLong(uint8_t* p, int32_t l)
{
    const uint32_t v = static_cast<uint32_t>(l);
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}
inline void StoreSingle(uint8_t* p, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    StoreLong(p, static_cast<int32_t>(bits));
}
inline int32_t LoadLong(const uint8_t* p)
{
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
inline float LoadSingle(const uint8_t* p)
{
    const uint32_t bits = static_cast<uint32_t>(LoadLong(p));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The n readable bytes at pos, checked once; pos moves past them.
const uint8_t* GetBlock(int32_t& pos, int32_t n);
// Room for n bytes at pos, which the caller fills; the buffer then ends at pos + n.
uint8_t* PutBlock(int32_t& pos, int32_t n);

uint8_t GetByte(int32_t& pos);
int32_t GetLong(int32_t& pos);
float GetSingle(int32_t& pos);
std::string GetString(int32_t& pos, int32_t n);
// Four characters, upper-cased.
std::string GetTag(int32_t& pos);
// Moves pos on by n bytes, which must lie within the data.
void SkipBytes(int32_t& pos, int32_t n);
// Bytes left after pos.
int32_t BytesLeft(int32_t pos);

void PutByte(int32_t& pos, uint8_t b);
void PutLong(int32_t& pos, int32_t l);
void PutSingle(int32_t& pos, float f);
// The characters only, no length in front.
void PutString(int32_t& pos, const std::string& s);
// The first four characters as they are.
void PutTag(int32_t& pos, const std::string& s);

// A truth value in a file: one byte, 0xFF or 0x00.
inline void PutTruth(int32_t& pos, bool b) { PutByte(pos, b ? 0xFF : 0x00); }
inline bool GetTruth(int32_t& pos) { return GetByte(pos) != 0; }
// A string in a file: its length as a Long, then its characters.
inline void PutLongString(int32_t& pos, const std::string& s)
{
    PutLong(pos, static_cast<int32_t>(s.size()));
    PutString(pos, s);
}
inline std::string GetLongString(int32_t& pos)
{
    const int32_t n = GetLong(pos);
    return GetString(pos, n);
}
