/*
 * Reads regular files through POSIX descriptors and turns each failure into a short sentence, plus
 * a failure kind for callers that ask for it. Every read goes through openRegular, which opens the
 * file first and then checks the open descriptor. From there, read takes the whole file up to a
 * limit, while readBands reads a fixed range piece by piece and readPart is its single-band case.
 * Reads interrupted by a signal are repeated.
 */
#include "engine/files/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tam {
namespace {

using Failure = FileReader::Failure;

// Sorts errno by what the caller may conclude: nothing is there, the wrong thing is there, or, for
// any code not listed, the file may be sound but could not be opened now.
Failure openFailure(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return Failure::Missing;
        case ELOOP:
        case ENXIO:  // a socket, or a device with nothing behind it
        case ENODEV:
            return Failure::Unusable;
        default:
            return Failure::Unreadable;
    }
}

std::string openProblem(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return "the file is missing";
        case ELOOP:
            return "the file is a loop of links";
        case ENAMETOOLONG:
            return "the file's name is too long";
        default:
            return std::string("the file cannot be opened (") + std::strerror(error) + ")";
    }
}

std::string readProblem(int error) {
    return std::string("the file cannot be read (") + std::strerror(error) + ")";
}

std::string tooLarge(std::size_t limit) {
    // Limits from 1 MB up are shown in whole megabytes: 32 << 20 gives "32 MB", while 4096 gives
    // "4096 bytes".
    const bool megabytes = limit >= (std::size_t{1} << 20);
    return "the file is larger than " + std::to_string(megabytes ? limit >> 20 : limit) +
           (megabytes ? " MB" : " bytes");
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        // The descriptor stays negative when open failed or was not reached, and then there is
        // nothing to close.
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// Opens `path` for reading when it is a regular file; `problem` and `failure` say why not
// otherwise.
bool openRegular(const std::string& path, Descriptor& file, struct stat& info, std::string& problem,
                 Failure& failure) {
    failure = Failure::Missing;
    if (path.empty()) {
        problem = "the file is missing";
        return false;
    }
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0) {
        failure = openFailure(errno);
        problem = openProblem(errno);
        return false;
    }
    // Checking the descriptor rather than the path ensures that the file examined is the one read,
    // even if the path is replaced in between.
    if (::fstat(file.fd, &info) != 0) {
        failure = Failure::Unreadable;
        problem = readProblem(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        failure = Failure::Unusable;
        problem = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> FileReader::read(const std::string& path, std::string& problem,
                                            std::size_t limit) {
    Failure ignored{};
    return read(path, problem, ignored, limit);
}

std::optional<std::string> FileReader::read(const std::string& path, std::string& problem,
                                            Failure& failure, std::size_t limit) {
    Descriptor file{-1};
    struct stat info {};
    if (!openRegular(path, file, info, problem, failure)) {
        return std::nullopt;
    }
    // Set ahead for both size checks below; a failed read overrides it.
    failure = Failure::Unusable;
    if (static_cast<std::size_t>(info.st_size) > limit) {
        problem = tooLarge(limit);
        return std::nullopt;
    }
    // The buffer starts at the size fstat reported, so a file that does not change is read
    // straight into place.
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t have = 0;
    char more[4096];
    // The file may have grown or shrunk since fstat: read to its end, still within the limit.
    while (true) {
        // Once the expected bytes are in, reading goes on into the spare buffer. For a 10-byte
        // file the first read may return 10, and the next one, into the spare buffer, returns 0
        // and confirms the end.
        char* into = have < bytes.size() ? bytes.data() + have : more;
        const std::size_t room = have < bytes.size() ? bytes.size() - have : sizeof more;
        const ssize_t got = ::read(file.fd, into, room);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failure = Failure::Unreadable;
            problem = readProblem(errno);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        if (into == more) {
            bytes.resize(have);
            bytes.append(more, static_cast<std::size_t>(got));
        }
        have += static_cast<std::size_t>(got);
        // Checked after each read because a growing file can pass the limit after the fstat check;
        // a file of exactly the limit is accepted.
        if (have > limit) {
            problem = tooLarge(limit);
            return std::nullopt;
        }
    }
    // If the file shrank, this cuts off the zero bytes that were never filled.
    bytes.resize(have);
    return bytes;
}

bool FileReader::readPart(const std::string& path, std::size_t offset, std::span<char> into,
                          std::string& problem) {
    // The band is the whole destination, so one round fills it and the callback has nothing left
    // to do.
    return readBands(
        path, offset, into.size(), into, [](std::span<const char>) {}, problem);
}

bool FileReader::readBands(const std::string& path, std::size_t offset, std::size_t size,
                           std::span<char> band,
                           const std::function<void(std::span<const char>)>& take,
                           std::string& problem) {
    Descriptor file{-1};
    struct stat info {};
    Failure ignored{};
    if (!openRegular(path, file, info, problem, ignored)) {
        return false;
    }
    for (std::size_t done = 0; done < size;) {
        // With a size of 10 and a band of 4 the rounds want 4, 4 and 2 bytes.
        const std::size_t want = std::min(band.size(), size - done);
        std::size_t have = 0;
        while (have < want) {
            // A read may return fewer bytes than asked for, so the inner loop continues at the
            // absolute position offset + done + have until the band is full.
            const ssize_t got = ::pread(file.fd, band.data() + have, want - have,
                                        static_cast<off_t>(offset + done + have));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                problem = got == 0 ? "the file ends early" : readProblem(errno);
                return false;
            }
            have += static_cast<std::size_t>(got);
        }
        // The next round overwrites the band, so the callback must use or copy the bytes before it
        // returns. Bands already handed over are not taken back if a later read fails.
        take(band.first(want));
        done += want;
    }
    return true;
}

bool FileReader::isRegularFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace tam
