#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tam {

// Writes a whole file so that it is either fully there or not changed at all: the bytes go to a
// fresh temporary file in the same folder, reach the disk, and replace the old file in one
// rename. A full disk, a file-size limit or a crash never leaves a cut-off file behind.
class FileWriter {
  public:
    // A file the game can make again (a cached raster, whose reader checks its content) is not
    // waited for until it reaches the disk: that wait is most of the cost of writing it, and
    // after a crash the reader finds a damaged one and makes it afresh.
    enum class Durability { ReachesTheDisk, Remade };

    // Empty when written, otherwise the reason ("No space left on device"). Only a regular file
    // (or a new name) is replaced: a device or a folder in its place is left alone.
    static std::string writeAtomically(const std::string& path, std::string_view contents,
                                       Durability durability = Durability::ReachesTheDisk);
    // The same with the contents a piece at a time, `nextPiece` asked until it gives an empty
    // one: a large file need not be held whole in memory to be written.
    static std::string writeAtomicallyInPieces(const std::string& path,
                                               const std::function<std::string_view()>& nextPiece,
                                               Durability durability);

    // "<file>.tmp-XXXXXX": the shape of the temporary files, so that leftovers can be found.
    static constexpr std::string_view kTemporaryInfix = ".tmp-";
    static constexpr std::string_view kTemporaryPattern = "XXXXXX";
};

}  // namespace tam
