/*
 * Checks which files can be mapped into memory and how long the mapping lasts. A table of cases
 * covers sizes around the limit and paths that are not regular files, then a single mapping is
 * followed through deletion of its file and a move to another object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/data/TempDirectory.h"
#include "engine/device/MappedFile.h"

TEST(MappedFile, MapsRegularFilesUpToTheLimitOnlyAndKeepsThemWhenTheFileGoes) {
    enginetest::TempDirectory dir;
    std::ofstream(dir / "ten.bin", std::ios::binary) << "0123456789";
    std::ofstream(dir / "empty.bin", std::ios::binary);
    std::filesystem::create_directory(dir / "folder.wav");
    struct Case {
        std::filesystem::path file;
        // The largest size accepted, itself included: the ten-byte file is mapped with a limit of
        // 10 and refused with 9.
        size_t limit;
        const char* bytes;  // null when the file is refused
        // Only the beginning of the message is compared, because a system reason or other detail
        // may follow it.
        const char* error;
    };
    const Case cases[] = {
        {dir / "ten.bin", 10, "0123456789", ""},
        {dir / "empty.bin", 10, "", ""},
        {dir / "ten.bin", 9, nullptr, "is larger than 9 bytes"},
        {dir / "ten.bin", 0, nullptr, "is larger than 0 MiB"},
        {dir / "folder.wav", 100, nullptr, "is not a regular file"},
        {"/dev/zero", 100, nullptr, "is not a regular file"},
        {dir / "missing.bin", 100, nullptr, "cannot be read: "},
    };
    for (const Case& c : cases) {
        engine::MappedFile file;
        std::string error;
        const bool mapped = file.Open(c.file.string(), c.limit, error);
        ASSERT_EQ(mapped, c.bytes != nullptr) << c.file;
        if (mapped) {
            // The size is passed along because mapped bytes have no closing zero. An empty file
            // counts as mapped, with size 0.
            EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), c.bytes) << c.file;
        } else {
            EXPECT_TRUE(error.starts_with(c.error)) << c.file << ": " << error;
            EXPECT_EQ(file.size(), 0u) << c.file;
        }
    }

    // The mapping holds the file's bytes after it is deleted, and moves with its owner.
    engine::MappedFile file;
    std::string error;
    ASSERT_TRUE(file.Open((dir / "ten.bin").string(), 10, error)) << error;
    // On Linux, removing a file takes away its name only. The contents stay until the last mapping
    // of them is gone.
    std::filesystem::remove(dir / "ten.bin");
    engine::MappedFile moved = std::move(file);
    // The source of the move is left empty, so just one object still refers to the mapping.
    EXPECT_EQ(file.size(), 0u);
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(moved.data()), moved.size()), "0123456789");
}
