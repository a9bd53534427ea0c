#include "engine/media/AudioOutput.h"

namespace tam {
namespace {

// The record is for inspection; it is kept bounded in long windowed sessions.
constexpr std::size_t kRecordLimit = 10000;

}  // namespace

void AudioOutput::record(const std::string& name, std::int64_t frame) {
    if (played_.empty()) {
        // Room for the whole record at once, so that a buzzing level allocates nothing while
        // it plays on.
        played_.reserve(kRecordLimit);
    }
    if (played_.size() >= kRecordLimit) {
        played_.erase(played_.begin(), played_.begin() + kRecordLimit / 2);
    }
    played_.push_back({name, frame});
}

}  // namespace tam
