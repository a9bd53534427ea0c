// Plays the files of seed folders through a fuzzing entry point, once each, for the test suite
// (which builds the entry points without libFuzzer): every shipped file must pass cleanly, also
// under the sanitizers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code ignored;
        for (std::filesystem::directory_iterator it(argv[i], ignored), end; !ignored && it != end;
             it.increment(ignored)) {
            if (it->is_regular_file()) {
                files.push_back(it->path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << "replayed " << files.size() << " seed files\n";
    return files.empty() ? 1 : 0;
}
