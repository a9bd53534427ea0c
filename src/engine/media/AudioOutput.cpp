#include "engine/media/AudioOutput.h"

namespace tam {

void AudioOutput::record(const std::string& name, std::int64_t frame) {
    // The record is for inspection; keep it bounded in long windowed sessions.
    if (played_.size() >= 10000) {
        played_.erase(played_.begin(), played_.begin() + 5000);
    }
    played_.push_back({name, frame});
}

}  // namespace tam
