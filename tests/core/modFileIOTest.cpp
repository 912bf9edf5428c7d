/*
 * Tests the shared byte buffer in FileIO and the file saving built on it. The Put functions append
 * at a position they advance, and the Get functions read from such a position and throw
 * FileBufferError when the bytes do not suffice. Saves are checked for the rule that the old
 * content survives until the new content is complete, with no temporary file left behind. FileIO
 * is global, so a test that installs the FailSaveAt hook must clear it before it ends.
 */
#include "core/modFileIO.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include <sys/stat.h>

namespace {

std::string BufferBytes()
{
    return std::string(FileIO.FileBuffer.begin(), FileIO.FileBuffer.end());
}

// Loads `bytes` as if read from a file.
void LoadBytes(const std::string& bytes)
{
    FileIO.FileBuffer.assign(bytes.begin(), bytes.end());
    // The length is kept apart from the vector and has to be set with it, so that the two agree as
    // they do after LoadFileToBuffer.
    FileIO.FileBufferLength = static_cast<int32_t>(bytes.size());
}

size_t FileCount(const std::filesystem::path& folder)
{
    size_t n = 0;
    // Folders count as well as files, so a leftover of either kind raises the number.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) {
        ++n;
    }
    return n;
}

TEST(FileBuffer, WritesLittleEndianFields)
{
    ResetFileBuffer();
    int32_t pos = 0;
    PutLong(pos, -1);
    PutLong(pos, 258);
    PutSingle(pos, 1.0f);
    PutByte(pos, 0xAB);
    // Just the first four characters of a tag are written, in the case given. With two longs, a
    // single and a byte before it, that makes 4 + 4 + 4 + 1 + 4 = 17 bytes; the empty string adds
    // none.
    PutTag(pos, "wposX");
    PutString(pos, "");
    EXPECT_EQ(pos, 17);
    PutString(pos, "ab");
    EXPECT_EQ(BufferBytes(), std::string("\xFF\xFF\xFF\xFF\x02\x01\x00\x00\x00\x00\x80\x3F\xAB"
                                         "wposab",
                                         19));
    EXPECT_EQ(pos, 19);
}

TEST(FileBuffer, ReadsBackWhatWasWrittenAndUpperCasesTags)
{
    ResetFileBuffer();
    int32_t pos = 0;
    PutTag(pos, "wpos");
    PutLongString(pos, "Name");
    PutLongString(pos, "");
    PutSingle(pos, -2.5f);
    PutTruth(pos, true);
    LoadBytes(BufferBytes());
    pos = 0;
    // The tag was stored in lower case; it is the reader that turns it into capitals.
    EXPECT_EQ(GetTag(pos), "WPOS");
    EXPECT_EQ(GetLongString(pos), "Name");
    EXPECT_EQ(GetLongString(pos), "");
    EXPECT_EQ(GetSingle(pos), -2.5f);
    EXPECT_TRUE(GetTruth(pos));
    EXPECT_EQ(BytesLeft(pos), 0);
}

TEST(FileBuffer, ALongEndingAtTheEndIsReadOneByteFurtherFails)
{
    LoadBytes(std::string("\x01\x02\x03\x04\x05", 5));
    int32_t pos = 1;
    // Bytes 1 to 4 are 02 03 04 05, lowest first. Starting at 2, a long would need index 5, which
    // does not exist; the failed read leaves the position where it was.
    EXPECT_EQ(GetLong(pos), 0x05040302);
    pos = 2;
    EXPECT_THROW(GetLong(pos), FileBufferError);
    EXPECT_EQ(pos, 2);
}

TEST(FileBuffer, BadLengthsFailWithoutAllocating)
{
    LoadBytes(std::string(100, 'x'));
    // From position 10 there are 90 bytes left. The largest value is a trap for a check that adds:
    // 10 + 2147483647 overflows an int32_t and could seem to fit. Negative lengths must not pass
    // as small ones.
    const int32_t lengths[] = {-1, 101, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    for (int32_t n : lengths) {
        int32_t pos = 10;
        EXPECT_THROW(GetString(pos, n), FileBufferError) << n;
        EXPECT_THROW(SkipBytes(pos, n), FileBufferError) << n;
    }
    // Reading nothing exactly at the end is allowed, but a position before the start is not.
    int32_t pos = 100;
    EXPECT_EQ(GetString(pos, 0), "");
    pos = -1;
    EXPECT_THROW(GetByte(pos), FileBufferError);
}

TEST(FileBuffer, LoadsWholeFilesAndRefusesWhatIsNoFile)
{
    TempFolder folder;
    const auto file = folder.Path() / "a.bin";
    // An empty file loads successfully with length 0; the failure comes with the first read from
    // it.
    WriteFileBytes(file, "");
    EXPECT_TRUE(LoadFileToBuffer(file.string()));
    EXPECT_EQ(FileIO.FileBufferLength, 0);
    int32_t pos = 0;
    EXPECT_THROW(GetTag(pos), FileBufferError);

    WriteFileBytes(file, "OBSF!");
    EXPECT_TRUE(LoadFileToBuffer(file.string()));
    EXPECT_EQ(FileIO.FileBufferLength, 5);
    EXPECT_EQ(BufferBytes(), "OBSF!");

    EXPECT_FALSE(LoadFileToBuffer(""));
    EXPECT_FALSE(LoadFileToBuffer((folder.Path() / "missing").string()));
    EXPECT_FALSE(LoadFileToBuffer(folder.Path().string()));
    // A pipe is no file: refused at once instead of waiting for a writer.
    const auto pipe = folder.Path() / "pipe";
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a loader
    // that simply opened the path would hang this test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(LoadFileToBuffer(pipe.string()));
}

TEST(FileBuffer, SavingAShortBufferOverALongFileLeavesOnlyTheNewBytes)
{
    TempFolder folder;
    const auto file = folder.Path() / "a.bin";
    // The old file is longer than the new content. Writing over it in place without truncation
    // would leave 90 of the old bytes at the end.
    WriteFileBytes(file, std::string(100, 'o'));
    ResetFileBuffer();
    int32_t pos = 0;
    PutString(pos, "0123456789");
    EXPECT_TRUE(SaveBufferToFile(file.string()));
    EXPECT_EQ(ReadFileBytes(file), "0123456789");
    EXPECT_EQ(FileCount(folder.Path()), 1u);
    EXPECT_FALSE(SaveBufferToFile(""));
}

TEST(FileBuffer, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    TempFolder folder;
    const auto file = folder.Path() / "a.bin";
    const std::string old(100, 'o');
    ResetFileBuffer();
    int32_t pos = 0;
    PutString(pos, "new");
    for (SaveStep step : {SaveStep::Create, SaveStep::Write, SaveStep::Sync, SaveStep::Close, SaveStep::Rename}) {
        WriteFileBytes(file, old);
        // The hook is asked at every step and a true result makes that step fail. The old file
        // must come through each of them, even a failed rename, and the count of 1 shows that the
        // temporary file was removed.
        FileIO.FailSaveAt = [step](SaveStep s) { return s == step; };
        EXPECT_FALSE(SaveBufferToFile(file.string())) << static_cast<int>(step);
        EXPECT_EQ(ReadFileBytes(file), old);
        EXPECT_EQ(FileCount(folder.Path()), 1u);
    }
    FileIO.FailSaveAt = {};
}

TEST(FileBuffer, ASaveIsFlushedToDiskUnlessItLivesForOneRunOnly)
{
    TempFolder folder;
    const auto file = folder.Path() / "a.bin";
    ResetFileBuffer();
    int32_t pos = 0;
    PutString(pos, "new");
    int flushes = 0;
    // Here the hook returns false, so nothing fails and it merely counts the flushes. It captures
    // a local variable by reference and must be cleared before that variable goes out of scope.
    FileIO.FailSaveAt = [&](SaveStep s) {
        flushes += s == SaveStep::Sync;
        return false;
    };
    EXPECT_TRUE(SaveBufferToFile(file.string()));
    EXPECT_EQ(flushes, 1);
    // Without durability the sync step is not reached at all, so the count stays at 1.
    EXPECT_TRUE(SaveBufferToFile(file.string(), /*Durable=*/false));
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(FileCount(folder.Path()), 1u);
    FileIO.FailSaveAt = {};
}

TEST(FileBuffer, SavingIntoAMissingFolderOrOverAFolderFails)
{
    TempFolder folder;
    const std::string bytes = "abc";
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // A missing parent folder is not created for the save. The final count of 1 is the folder
    // "dir" alone.
    EXPECT_FALSE(WriteFileAtomically((folder.Path() / "no" / "a.bin").string(), data, bytes.size()));
    std::filesystem::create_directory(folder.Path() / "dir");
    EXPECT_FALSE(WriteFileAtomically((folder.Path() / "dir").string(), data, bytes.size()));
    EXPECT_EQ(FileCount(folder.Path()), 1u);
}

TEST(FileBuffer, SavingThroughALinkReplacesTheTargetAndKeepsTheLink)
{
    TempFolder folder;
    const auto target = folder.Path() / "target.bin";
    const auto link = folder.Path() / "link.bin";
    WriteFileBytes(target, "old");
    // A relative link target is resolved from the link's own folder, not from the working
    // directory. Renaming a new file straight onto the link's path would replace the link itself
    // and leave the target old.
    std::filesystem::create_symlink("target.bin", link);
    // Owner-only access differs from what a newly created file usually gets, so the check below
    // shows that the target's permissions are carried over.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string bytes = "new";
    EXPECT_TRUE(WriteFileAtomically(link.string(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), "new");
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
