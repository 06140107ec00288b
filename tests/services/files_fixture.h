// Shared by the file tests: a scratch directory with the game's two folders,
// file helpers, and a snapshot of the whole tree to show what a read or a
// write changed.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "services/files.h"

namespace files_test {

namespace fs = std::filesystem;

class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        char Template[] = "/tmp/orv-files-XXXXXX";
        ASSERT_NE(mkdtemp(Template), nullptr);
        Root = Template;
        fs::create_directories(Root + "/Levels");
        fs::create_directories(Root + "/Audio");
        Write("Levels/Level1.zlv", "old");
        Write("Audio/Intro.mp3", "x");
        Write("Audio/intro.mp3", "y");
    }
    void TearDown() override {
        // Folders made read-only or unreadable by a test must open again to be removed.
        for (const auto& E : fs::recursive_directory_iterator(Root))
            if (E.is_directory() && !E.is_symlink())
                fs::permissions(E.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Root);
    }
    void Write(const std::string& Rel, const std::string& Text) {
        std::ofstream(Root + "/" + Rel, std::ios::binary) << Text;
    }
    std::string Read(const std::string& Rel) {
        std::ifstream In(Root + "/" + Rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }
    size_t EntryCount(const std::string& Rel) {
        return static_cast<size_t>(std::distance(fs::directory_iterator(Root + "/" + Rel), fs::directory_iterator()));
    }
    // Everything under Root as one line a path: type, mode, links, inode, and
    // the contents of small files (sizes only of large ones; FIFOs are never
    // opened).
    std::map<std::string, std::string> Snapshot() {
        std::map<std::string, std::string> Tree;
        for (const auto& E : fs::recursive_directory_iterator(Root)) {
            const std::string Rel = E.path().lexically_relative(Root).string(); // the link's own name
            struct stat St;
            lstat(E.path().c_str(), &St);
            std::string Line = std::to_string(St.st_mode) + " " + std::to_string(St.st_nlink) + " " +
                               std::to_string(St.st_ino) + " " + std::to_string(St.st_size);
            if (S_ISLNK(St.st_mode))
                Line += " -> " + fs::read_symlink(E.path()).string();
            else if (S_ISREG(St.st_mode) && St.st_size < (1 << 20) && (St.st_mode & 0444) != 0)
                Line += " " + Read(Rel);
            Tree[Rel] = Line;
        }
        return Tree;
    }
    // The paths that differ between two snapshots (added, removed or changed).
    static std::set<std::string> Changed(const std::map<std::string, std::string>& Before,
                                         const std::map<std::string, std::string>& After) {
        std::set<std::string> Paths;
        for (const auto& [Path, Line] : Before)
            if (!After.contains(Path) || After.at(Path) != Line)
                Paths.insert(Path);
        for (const auto& [Path, Line] : After)
            if (!Before.contains(Path))
                Paths.insert(Path);
        return Paths;
    }
    std::string Root;
};

} // namespace files_test
