// A tiny tmpfs of its own for one test, to fill up or make read-only; unmounted when the test ends.
// Mounting needs root; without it the test can fall back to folder permissions or skip.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace engine::testing {

class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path at) : at_(std::move(at)) {
        std::error_code ec;
        std::filesystem::create_directories(at_, ec);
        mounted_ = mount("tmpfs", at_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755") == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool mounted() const { return mounted_; }
    [[nodiscard]] const std::filesystem::path& path() const { return at_; }

    /// Writes a filler file until the disk says it is full. True when it did.
    bool Fill() {
        std::FILE* f = std::fopen((at_ / "filler").c_str(), "wb");
        if (f == nullptr) return false;
        const std::vector<char> block(4096, 'f');
        bool full = false;
        while (!full) {
            if (std::fwrite(block.data(), 1, block.size(), f) != block.size() || std::fflush(f) != 0) full = errno == ENOSPC;
            if (!full && std::ferror(f) != 0) break;
        }
        std::fclose(f);
        return full;
    }
    void Free() {
        std::error_code ec;
        std::filesystem::remove(at_ / "filler", ec);
    }
    /// Remounts read-only or back to read-write. Every file on it must be closed for writing.
    bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? static_cast<unsigned long>(MS_RDONLY) : 0UL);
        return mount("tmpfs", at_.c_str(), "tmpfs", flags, "size=1m,mode=0755") == 0;
    }

private:
    std::filesystem::path at_;
    bool mounted_ = false;
};

}  // namespace engine::testing
