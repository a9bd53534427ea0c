#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace tam {

// Reads a game file whole. Only regular files are read, and only up to a size limit: a FIFO in
// place of a file would block the game forever and a link to a device such as /dev/zero would
// never end. Nothing here throws; a file that cannot be read comes back as the reason why.
class FileReader {
  public:
    // Scenes, prefabs, settings, scripts and fonts are far smaller than this.
    static constexpr std::size_t kDefaultLimit = std::size_t{32} << 20;

    // Why a file was not read. `Unusable`: what stands there is no file of the game's (a
    // folder, a device, a loop of links, far too large). `Unreadable`: it may be perfectly
    // sound, but the system would not open or read it just now (no permission, too many open
    // files, an I/O error), so it must not be taken for damaged.
    enum class Failure { Missing, Unusable, Unreadable };

    // The file's bytes, or none with `problem` set to a short reason ("the file is missing").
    static std::optional<std::string> read(const std::string& path, std::string& problem,
                                           std::size_t limit = kDefaultLimit);
    // The same, saying in `failure` which kind of reason it is.
    static std::optional<std::string> read(const std::string& path, std::string& problem,
                                           Failure& failure, std::size_t limit = kDefaultLimit);
    // Fills `into` with the file's bytes from `offset` on: a large file is read straight to
    // where its bytes are used. False, with `problem` set, when the file ends before that.
    static bool readPart(const std::string& path, std::size_t offset, std::span<char> into,
                         std::string& problem);
    // Reads `size` bytes from `offset` on, `band.size()` at a time (the last band may be
    // shorter), and hands each band to `take` as soon as it is read: a large file is used on the
    // way in, without a copy of all of it. False, with `problem` set, when the file ends before.
    static bool readBands(const std::string& path, std::size_t offset, std::size_t size,
                          std::span<char> band,
                          const std::function<void(std::span<const char>)>& take,
                          std::string& problem);
    // Whether `path` names a regular file (following links); never throws.
    static bool isRegularFile(const std::string& path);
};

}  // namespace tam
