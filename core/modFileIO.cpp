/*
 * Moves binary data between disk and the one shared buffer in FileIO. Loading fills the buffer and
 * sets FileBufferLength, which bounds the Get functions; the Put functions size the buffer
 * themselves and do not touch that length. Both kinds advance the caller's position, and all of
 * them go through ReadAt or WriteAt for their bounds. Saving passes the bytes through a temporary
 * file that is renamed over the target.
 */
#include "core/modFileIO.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileBufferState FileIO;

namespace {

// The readable bytes at pos, n of them, or a FileBufferError.
const uint8_t* ReadAt(int32_t pos, int32_t n)
{
    // Comparing n with the length minus pos avoids the overflow that pos + n could cause for a
    // huge n from a damaged file. The last test covers a buffer that was cleared or shortened
    // after loading, since the length stays as it was.
    if (pos < 0 || n < 0 || pos > FileIO.FileBufferLength || n > FileIO.FileBufferLength - pos ||
        static_cast<size_t>(FileIO.FileBufferLength) > FileIO.FileBuffer.size()) {
        throw FileBufferError();
    }
    return FileIO.FileBuffer.data() + pos;
}

// Room for n bytes at pos; the buffer then ends at pos + n.
uint8_t* WriteAt(int32_t pos, size_t n)
{
    if (pos < 0) {
        throw FileBufferError();
    }
    // The resize also cuts: writing 4 bytes at 8 into a 100-byte buffer leaves 12. Fields must
    // therefore be written in ascending order. The returned pointer holds only until the next
    // resize, which may move the data.
    FileIO.FileBuffer.resize(static_cast<size_t>(pos) + n);
    return FileIO.FileBuffer.data() + pos;
}

bool Fails(SaveStep step)
{
    return FileIO.FailSaveAt && FileIO.FailSaveAt(step);
}

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    // One write may take fewer bytes than asked, so the loop goes on with the rest; an interrupted
    // call is simply repeated.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The file a save really replaces: a symbolic link is followed to its target.
std::string ResolveTarget(const std::string& path)
{
    std::string target = path;
    // The hop limit ends the walk when links point at each other in a circle.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return target;
        }
        // Some file systems report size 0 for a link, hence the fallback length.
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n <= 0) {
            return target;
        }
        link.resize(static_cast<size_t>(n));
        if (link[0] == '/') {
            target = link;
        } else {
            const size_t slash = target.rfind('/');
            // A relative link counts from the folder that holds it: "/a/b/link" pointing to "../c"
            // becomes "/a/b/../c".
            target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
        }
    }
    return target;
}

// A new file beside `target`, opened for writing; its name goes to `tempPath`.
int CreateTempBeside(const std::string& target, std::string& tempPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The file has to be in the target's folder because rename cannot cross file systems.
        // O_EXCL refuses a name that already exists, and only that failure tries the next number.
        tempPath = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++FileIO.TempCounter);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Flushes the folder entry of `target`, so a rename into it survives a power loss. A file
// system that cannot flush a folder keeps its own order and counts as done.
bool SyncFolderOf(const std::string& target)
{
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

}  // namespace

void ResetFileBuffer()
{
    // Only the bytes go; FileBufferLength keeps its value.
    FileIO.FileBuffer.clear();
}

bool LoadFileToBuffer(const std::string& path)
{
    FileIO.FileBuffer.clear();
    FileIO.FileBufferLength = 0;
    if (path.empty()) {
        return false;
    }
    // Non-blocking, so that a pipe or device is refused below instead of waiting for a
    // writer; reads of a regular file are not affected.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    // Positions are int32_t, so a file longer than that type can count is refused.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              st.st_size <= std::numeric_limits<int32_t>::max();
    if (ok) {
        FileIO.FileBuffer.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (ok && done < FileIO.FileBuffer.size()) {
            const ssize_t n = ::read(fd, FileIO.FileBuffer.data() + done, FileIO.FileBuffer.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                ok = false;  // an error, or the file shrank while it was read
                break;
            }
            done += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    if (!ok) {
        FileIO.FileBuffer.clear();
        return false;
    }
    // The length is set only after a complete read. After a failed load it stays 0, so a read of
    // one byte or more throws.
    FileIO.FileBufferLength = static_cast<int32_t>(FileIO.FileBuffer.size());
    return true;
}

bool SaveBufferToFile(const std::string& path, bool Durable)
{
    return WriteFileAtomically(path, FileIO.FileBuffer.data(), FileIO.FileBuffer.size(), Durable);
}

bool WriteFileAtomically(const std::string& path, const uint8_t* data, size_t size, bool Durable)
{
    if (path.empty()) {
        return false;
    }
    const std::string target = ResolveTarget(path);
    std::string tempPath;
    const int fd = Fails(SaveStep::Create) ? -1 : CreateTempBeside(target, tempPath);
    if (fd < 0) {
        return false;
    }
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd, old.st_mode & 07777);
    }
    // From here ok carries the first failure forward and the later steps are skipped, except the
    // close.
    bool ok = !Fails(SaveStep::Write) && WriteAll(fd, data, size);
    ok = ok && (!Durable || (!Fails(SaveStep::Sync) && ::fsync(fd) == 0));
    // The close stands first in the expression so that it runs even after a failed write; the
    // descriptor would leak otherwise.
    ok = (::close(fd) == 0) && ok && !Fails(SaveStep::Close);
    ok = ok && !Fails(SaveStep::Rename) && ::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    return !Durable || SyncFolderOf(target);
}

const uint8_t* GetBlock(int32_t& pos, int32_t n)
{
    // ReadAt throws before pos changes, so a failed read leaves the caller's position where it
    // was.
    const uint8_t* p = ReadAt(pos, n);
    pos += n;
    return p;
}

uint8_t* PutBlock(int32_t& pos, int32_t n)
{
    // A negative n counts as 0: the buffer is cut at pos and pos stays.
    uint8_t* p = WriteAt(pos, static_cast<size_t>(n < 0 ? 0 : n));
    pos += n < 0 ? 0 : n;
    return p;
}

uint8_t GetByte(int32_t& pos)
{
    const uint8_t b = *ReadAt(pos, 1);
    pos += 1;
    return b;
}

int32_t GetLong(int32_t& pos)
{
    return LoadLong(GetBlock(pos, 4));
}

float GetSingle(int32_t& pos)
{
    return LoadSingle(GetBlock(pos, 4));
}

std::string GetString(int32_t& pos, int32_t n)
{
    const uint8_t* p = ReadAt(pos, n);
    pos += n;
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

std::string GetTag(int32_t& pos)
{
    std::string tag = GetString(pos, 4);
    for (char& c : tag) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which bytes above 127 may give as char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return tag;
}

void SkipBytes(int32_t& pos, int32_t n)
{
    // Called only for its bounds check; the pointer is not used.
    ReadAt(pos, n);
    pos += n;
}

int32_t BytesLeft(int32_t pos)
{
    // A position outside the data gives 0 here, where the Get functions would throw.
    return pos >= 0 && pos <= FileIO.FileBufferLength ? FileIO.FileBufferLength - pos : 0;
}

void PutByte(int32_t& pos, uint8_t b)
{
    *WriteAt(pos, 1) = b;
    pos += 1;
}

void PutLong(int32_t& pos, int32_t l)
{
    StoreLong(PutBlock(pos, 4), l);
}

void PutSingle(int32_t& pos, float f)
{
    StoreSingle(PutBlock(pos, 4), f);
}

void PutString(int32_t& pos, const std::string& s)
{
    if (s.empty()) {
        // Even an empty string ends the buffer at pos, as every other write does.
        WriteAt(pos, 0);
        return;
    }
    std::memcpy(WriteAt(pos, s.size()), s.data(), s.size());
    pos += static_cast<int32_t>(s.size());
}

void PutTag(int32_t& pos, const std::string& s)
{
    std::string tag = s.substr(0, 4);
    // Short tags are padded with spaces, so "AB" is stored as "AB" and two spaces.
    tag.resize(4, ' ');
    std::memcpy(WriteAt(pos, 4), tag.data(), 4);
    pos += 4;
}
