// The file buffer: every binary file of the program except the 3DS export is built whole
// in this one buffer and written in one piece, or read whole into it and parsed field by
// field. The position is the caller's own; the buffer keeps none.
//
// Reads past the end of the loaded data throw FileBufferError: each format reader catches
// it at its top and reports the file as invalid, so a damaged file stops the reader at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class FileBufferError : public std::runtime_error {
public:
    FileBufferError() : std::runtime_error("read past the end of the file buffer") {}
};

// The steps of an atomic save at which a test can make it fail.
enum class SaveStep { Create, Write, Close, Rename };

struct FileBufferState {
    std::vector<uint8_t> FileBuffer;
    // Length of the file last loaded: the end of the readable data.
    int32_t FileBufferLength = 0;
    // Test hook: returning true makes the save fail at that step, as a full disk would.
    std::function<bool(SaveStep)> FailSaveAt;
    // Numbers the temporary files of this run.
    uint32_t TempCounter = 0;
};

extern FileBufferState FileIO;

void ResetFileBuffer();
bool LoadFileToBuffer(const std::string& Path);
// Writes the whole buffer to Path through WriteFileAtomically.
bool SaveBufferToFile(const std::string& Path);

// Writes the bytes to a temporary file beside Path and renames it over Path. On any
// failure the old file at Path is untouched, the temporary file is gone and the result is
// false. A symbolic link at Path is followed, so the link itself survives.
bool WriteFileAtomically(const std::string& Path, const uint8_t* data, size_t size);

uint8_t GetByte(int32_t& Pos);
int32_t GetLong(int32_t& Pos);
float GetSingle(int32_t& Pos);
std::string GetString(int32_t& Pos, int32_t n);
// Four characters, upper-cased.
std::string GetTag(int32_t& Pos);
// Moves Pos on by n bytes, which must lie within the data.
void SkipBytes(int32_t& Pos, int32_t n);
// Bytes left after Pos.
int32_t BytesLeft(int32_t Pos);

void PutByte(int32_t& Pos, uint8_t b);
void PutLong(int32_t& Pos, int32_t l);
void PutSingle(int32_t& Pos, float f);
// The characters only, no length in front.
void PutString(int32_t& Pos, const std::string& s);
// The first four characters as they are.
void PutTag(int32_t& Pos, const std::string& s);

// A truth value in a file: one byte, 0xFF or 0x00.
inline void PutTruth(int32_t& Pos, bool b) { PutByte(Pos, b ? 0xFF : 0x00); }
inline bool GetTruth(int32_t& Pos) { return GetByte(Pos) != 0; }
// A string in a file: its length as a Long, then its characters.
inline void PutLongString(int32_t& Pos, const std::string& s)
{
    PutLong(Pos, static_cast<int32_t>(s.size()));
    PutString(Pos, s);
}
inline std::string GetLongString(int32_t& Pos)
{
    const int32_t n = GetLong(Pos);
    return GetString(Pos, n);
}
