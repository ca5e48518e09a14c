/*
 * Checks that the file reader takes regular files up to a byte limit and refuses others with
 * false, an error text and no content. One test reads whole files from a table of cases, the other
 * the first bytes of a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TempDirectory.h"
#include "engine/data/InputFile.h"

TEST(InputFile, ReadsRegularFilesUpToTheLimitOnly) {
    enginetest::TempDirectory dir;
    // The unnamed stream is closed at the end of this statement, so the ten bytes are on disk
    // before the first read.
    std::ofstream(dir / "ten.txt", std::ios::binary) << "0123456789";
    std::filesystem::create_directory(dir / "folder.json");
    struct Case {
        std::filesystem::path file;
        size_t limit;
        const char* error;  // empty when the read works
    };
    // The limit itself is allowed: ten bytes pass with 10 and fail with 9. /dev/zero never ends,
    // so it has to be refused by its kind, not by its size.
    const Case cases[] = {
        {dir / "ten.txt", 10, ""},
        {dir / "ten.txt", 9, "is larger than 9 bytes"},
        {dir / "ten.txt", 4, "is larger than 4 bytes"},
        {dir / "folder.json", 100, "is not a regular file"},
        {"/dev/zero", engine::InputFile::kDataLimit, "is not a regular file"},
        {dir / "missing.txt", 100, "cannot be read: "},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that a failed read empties it.
        std::string text = "left over";
        std::string error;
        const bool read = engine::InputFile::Read(c.file, c.limit, text, error);
        EXPECT_EQ(read, std::string(c.error).empty()) << c.file;
        if (read) {
            EXPECT_EQ(text, "0123456789");
        } else {
            EXPECT_TRUE(text.empty()) << c.file;
            // Only the start is compared, as the message for a missing file goes on after the
            // colon.
            EXPECT_TRUE(error.starts_with(c.error)) << c.file << ": " << error;
        }
    }
}

TEST(InputFile, ReadsTheHeadOfAFileWithTheSameChecks) {
    enginetest::TempDirectory dir;
    std::ofstream(dir / "ten.txt", std::ios::binary) << "0123456789";
    std::string head, error;
    // The first number limits the whole file, the second is how much of it to return.
    ASSERT_TRUE(engine::InputFile::ReadHead(dir / "ten.txt", 10, 4, head, error)) << error;
    EXPECT_EQ(head, "0123");
    ASSERT_TRUE(engine::InputFile::ReadHead(dir / "ten.txt", 10, 64, head, error)) << error;
    EXPECT_EQ(head, "0123456789") << "a short file is read whole";
    EXPECT_FALSE(engine::InputFile::ReadHead(dir / "ten.txt", 9, 4, head, error)) << "the whole file's limit holds";
    EXPECT_EQ(error, "is larger than 9 bytes");
    EXPECT_FALSE(engine::InputFile::ReadHead("/dev/zero", 100, 4, head, error));
    EXPECT_EQ(error, "is not a regular file");
}
