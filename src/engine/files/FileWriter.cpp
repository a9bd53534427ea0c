/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target, so a
 * reader finds either the old contents or the complete new ones. The single-buffer call is wrapped
 * as a source of pieces, so both entry points share one path. An empty string means success;
 * otherwise the text is the reason. A failure before the rename leaves the target as it was and
 * removes the temporary file.
 */
#include "engine/files/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tam {
namespace {

std::string lastError() {
    return std::strerror(errno);
}

// A write may accept only part of the bytes, so the view is shortened by what was taken until it
// is empty. On false, errno holds the reason.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return false;
        }
        if (written == 0) {
            errno = EIO;  // no progress and no reason given: do not spin
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path and lies in the current folder.
    return folder.empty() ? "." : folder;
}

// Makes the rename itself durable. The new file is already in place when this runs, so a
// failure here changes nothing the game can act on and is not reported.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::string FileWriter::writeAtomically(const std::string& path, std::string_view contents,
                                        Durability durability) {
    bool given = false;
    return writeAtomicallyInPieces(
        path,
        [&given, contents] {
            // Hands out the contents once and then an empty view, which ends the loop in
            // writeAtomicallyInPieces.
            const bool first = !given;
            given = true;
            return first ? contents : std::string_view();
        },
        durability);
}

std::string FileWriter::writeAtomicallyInPieces(const std::string& path,
                                                const std::function<std::string_view()>& nextPiece,
                                                Durability durability) {
    const bool sync = durability == Durability::ReachesTheDisk;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        return "it is not a regular file";
    }
    // Appending to the full path keeps the temporary file in the target's folder, since a rename
    // cannot cross file systems.
    std::string temporary = path + std::string(kTemporaryInfix) + std::string(kTemporaryPattern);
    // The pattern is overwritten in place, so the string then holds the real name that unlink and
    // rename need.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return lastError();
    }
    const auto giveUp = [&temporary](std::string problem) {
        ::unlink(temporary.c_str());
        return problem;
    };
    bool written = true;
    for (std::string_view piece = nextPiece(); written && !piece.empty(); piece = nextPiece()) {
        written = writeAll(fd, piece);
    }
    // The data must be on the disk before the rename, or a power loss could leave the new name
    // with incomplete contents.
    if (!written || (sync && ::fsync(fd) != 0)) {
        // Captured before close and unlink, which may change errno.
        std::string problem = lastError();
        ::close(fd);
        return giveUp(std::move(problem));
    }
    // Some file systems report a delayed write error only on close, so the target is not replaced
    // until it succeeds.
    if (::close(fd) != 0) {
        return giveUp(lastError());
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return giveUp(lastError());
    }
    if (sync) {
        syncFolder(folderOf(path));
    }
    return {};
}

}  // namespace tam
