#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace tam::testing {

// While it lives, a file may not be read, as when one run of the game by root left a file of
// its own in a player's folder: its permissions say no one may read it. Root reads anything,
// so for a test run by root the thread also drops the capabilities that override file
// permissions, and takes them back afterwards.
class NoReadPermission {
  public:
    explicit NoReadPermission(std::filesystem::path file) : file_(std::move(file)) {
        std::filesystem::permissions(file_, std::filesystem::perms::none);
        dropped_ = ::syscall(SYS_capget, &header_, saved_) == 0;
        if (dropped_) {
            __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
            lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            dropped_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        }
    }
    ~NoReadPermission() {
        if (dropped_) {
            ::syscall(SYS_capset, &header_, saved_);
        }
        std::error_code gone;
        std::filesystem::permissions(
            file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, gone);
    }
    NoReadPermission(const NoReadPermission&) = delete;
    NoReadPermission& operator=(const NoReadPermission&) = delete;

  private:
    std::filesystem::path file_;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool dropped_ = false;
};

}  // namespace tam::testing
