/*
 * Runs the file functions on real files: atomic writes, reads with a size limit, moves that keep
 * an existing target, and the existence check. Test data is written and read back with plain
 * streams, so the functions are not checked against themselves. Each test works in its own scratch
 * folder, whose listing shows whether a temporary was left behind. Writes and moves report an
 * error text that is empty on success; reads return a flag with the bytes or the error.
 */
#include "engine/platform/FileIO.h"

#include "engine/platform/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Byte i is i * 7 + 3 modulo 256: 3, 10, 17 and so on, with byte 37 wrapping to 6. The pattern
// repeats only after 256 bytes, so content shifted by fewer than that does not compare equal.
Bytes Sequence(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    return bytes;
}

// Binary mode keeps the bytes as they are. A failed ASSERT returns from this helper only; the
// calling test is marked as failed but goes on.
void WriteRaw(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// Gives an empty result for a missing file as well, so a test of an empty file also needs Entries
// to show that the file exists.
Bytes ReadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Gives each test an empty folder of its own and removes it afterwards.
class FileIOTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::is_directory(m_dir)) << m_dir; }

    // Names of everything directly in the test folder, sorted.
    std::vector<std::string> Entries() const {
        // A directory iterator gives no fixed order, so the names are sorted to compare with a
        // literal list.
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must be declared before m_dir, whose initialiser asks it for the path.
    engine::ScratchFolder m_scratch{"inkguard-fileio-"};
    fs::path m_dir = m_scratch.path();
};

TEST_F(FileIOTest, AtomicWriteCreatesTheFileAndNoTemporary) {
    // The path is the same each round, so the empty write creates the file and the next two
    // replace it.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{200000}}) {
        SCOPED_TRACE(size);
        const fs::path path = m_dir / "save.dat";
        const Bytes bytes = Sequence(size);
        EXPECT_EQ(WriteFileAtomically(path, bytes), "");
        EXPECT_EQ(ReadRaw(path), bytes);
        EXPECT_EQ(Entries(), std::vector<std::string>{"save.dat"});
    }
}

TEST_F(FileIOTest, AtomicWriteOverLongerFilesLeavesExactlyTheNewBytes) {
    const fs::path path = m_dir / "save.dat";
    // The old file is far longer than the three new bytes, so an overwrite in place without
    // truncation would leave a visible tail.
    WriteRaw(path, Sequence(5000));
    // Another writer's temporary, or one left by a write interrupted before its rename: not ours
    // to touch.
    WriteRaw(m_dir / "save.dat.tmp", Sequence(6000));
    // Holds a line feed and a carriage return, which a text-mode write could change on some
    // platforms.
    const Bytes bytes = {0x0B, 0x0A, 0x0D};
    EXPECT_EQ(WriteFileAtomically(path, bytes), "");
    EXPECT_EQ(ReadRaw(path), bytes);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"save.dat", "save.dat.tmp"}));
    EXPECT_EQ(ReadRaw(m_dir / "save.dat.tmp"), Sequence(6000));
}

// Writers racing on one file each succeed, and a reader only ever sees one whole version.
TEST_F(FileIOTest, ConcurrentAtomicWritesNeverShowAPartialFile) {
    const fs::path path = m_dir / "save.dat";
    constexpr int kWriters = 4;
    constexpr int kWritesEach = 40;
    constexpr std::size_t kSize = 4096;
    // A version is one byte value repeated, so a mixture of two writers shows up as unequal bytes.
    const auto version = [&](int writer) {
        return Bytes(kSize, static_cast<std::uint8_t>(writer));
    };
    // Written before the threads start, so the reader finds a whole file from its first read and
    // has no missing file to excuse.
    ASSERT_EQ(WriteFileAtomically(path, version(0)), "");

    std::atomic<int> failedWrites{0};
    std::atomic<bool> writing{true};
    std::vector<std::thread> writers;
    for (int w = 1; w <= kWriters; ++w) {
        // `w` is captured by value because the loop changes it while the threads run.
        writers.emplace_back([&, w] {
            for (int i = 0; i < kWritesEach; ++i) {
                failedWrites += WriteFileAtomically(path, version(w)).empty() ? 0 : 1;
            }
        });
    }
    // A plain int is enough: only the reader changes it, and it is looked at after the join.
    int badReads = 0;
    std::thread reader([&] {
        while (writing) {
            const FileReadResult read = ReadFileBytes(path, kSize);
            // The size is checked first, so `bytes[0]` is read only when it exists. A file longer
            // than kSize would fail through the limit and count as bad too.
            const bool whole = read.ok && read.bytes.size() == kSize &&
                               std::all_of(read.bytes.begin(), read.bytes.end(),
                                           [&](std::uint8_t b) { return b == read.bytes[0]; });
            badReads += whole ? 0 : 1;
        }
    });
    for (std::thread& writer : writers) {
        writer.join();
    }
    // Cleared only after the writers are done, so the reader overlaps all their writes. Joining
    // the reader before this would wait forever.
    writing = false;
    reader.join();
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(badReads, 0);
    EXPECT_EQ(Entries(), std::vector<std::string>{"save.dat"});
}

TEST_F(FileIOTest, AtomicWriteFailuresLeaveNothingBehind) {
    const fs::path intoMissingFolder = m_dir / "missing" / "save.dat";
    const std::string missingError = WriteFileAtomically(intoMissingFolder, Sequence(10));
    EXPECT_TRUE(Mentions(missingError, "save.dat")) << missingError;
    EXPECT_TRUE(Entries().empty());

    const fs::path overFolder = m_dir / "taken";
    // A folder with something in it cannot be replaced by renaming a file over it, so the write
    // gets as far as its target and must then clean up.
    fs::create_directories(overFolder / "inside");
    const std::string folderError = WriteFileAtomically(overFolder, Sequence(10));
    EXPECT_TRUE(Mentions(folderError, "taken")) << folderError;
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken"});

    // Joining with an empty name gives a path that ends in a separator and names no file.
    EXPECT_FALSE(WriteFileAtomically(m_dir / "", Sequence(10)).empty());
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken"});
}

TEST_F(FileIOTest, ReadsFilesUpToTheLimit) {
    const struct {
        std::size_t size;
        std::size_t limit;
        bool ok;
    } cases[] = {
        {0, 0, true},            // empty file
        {16, 16, true},          // exactly the limit
        {17, 16, false},         // one byte over
        {100000, 100000, true},  // several read chunks
        {100000, 99999, false},  // over by one after several chunks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
        const fs::path path = m_dir / "data.bin";
        WriteRaw(path, Sequence(c.size));
        const FileReadResult result = ReadFileBytes(path, c.limit);
        EXPECT_EQ(result.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(result.bytes, Sequence(c.size));
            EXPECT_EQ(result.error, "");
        } else {
            // A refused read hands over no partial content, even when several chunks were read
            // before the limit was passed.
            EXPECT_TRUE(result.bytes.empty());
            EXPECT_TRUE(Mentions(result.error, "data.bin")) << result.error;
            EXPECT_TRUE(Mentions(result.error, std::to_string(c.limit))) << result.error;
        }
    }
}

TEST_F(FileIOTest, ReadRefusesWhatIsNotAReadableFile) {
    fs::create_directory(m_dir / "folder");
    WriteRaw(m_dir / "file", Sequence(4));
    const struct {
        // The last path goes through a regular file as if it were a folder, which the system
        // reports differently from a missing name.
        fs::path path;
        std::string reason;
    } cases[] = {
        {m_dir / "absent.bin", "No such file or directory"},
        {m_dir / "folder", "not a regular file"},
        {m_dir / "file" / "below", "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileReadResult result = ReadFileBytes(c.path, 1024);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(Mentions(result.error, c.path.string())) << result.error;
        EXPECT_TRUE(Mentions(result.error, c.reason)) << result.error;
    }
}

TEST_F(FileIOTest, MoveKeepsAnExistingTarget) {
    WriteRaw(m_dir / "new", {1, 2, 3});
    EXPECT_EQ(MoveFileKeeping(m_dir / "new", m_dir / "moved"), "");
    EXPECT_EQ(ReadRaw(m_dir / "moved"), (Bytes{1, 2, 3}));

    // The first move took "new" away, so it is made again with other bytes. After the refused move
    // both files must still hold their own content.
    WriteRaw(m_dir / "new", {4, 5});
    const std::string error = MoveFileKeeping(m_dir / "new", m_dir / "moved");
    EXPECT_TRUE(Mentions(error, "File exists")) << error;
    EXPECT_EQ(ReadRaw(m_dir / "moved"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadRaw(m_dir / "new"), (Bytes{4, 5}));
}

TEST_F(FileIOTest, MoveOfAMissingFileFails) {
    const std::string error = MoveFileKeeping(m_dir / "absent", m_dir / "target");
    EXPECT_TRUE(Mentions(error, "absent")) << error;
    EXPECT_TRUE(Mentions(error, "target")) << error;
    EXPECT_TRUE(Entries().empty());
}

TEST_F(FileIOTest, FileExistsAnswersWithoutThrowing) {
    WriteRaw(m_dir / "file", Sequence(1));
    EXPECT_TRUE(FileExists(m_dir / "file"));
    EXPECT_FALSE(FileExists(m_dir / "absent"));
    // Looking below a regular file is a different system error from a missing name, and must also
    // answer false, not throw.
    EXPECT_FALSE(FileExists(m_dir / "file" / "below"));
}

}  // namespace
}  // namespace engine
