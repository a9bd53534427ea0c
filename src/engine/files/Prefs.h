#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>

namespace tam {

// The stored settings: integers and texts by key, kept as one JSON object in a file of the data
// folder. Every change reaches the disk at once and atomically, so that a crash or a power cut
// leaves either the previous or the new file, never a broken one. A damaged file never stops the
// game: it is reported, kept aside for inspection, and the game starts with defaults. A file
// that cannot be read just now is not damaged: it is left alone and never written over.
class Prefs {
  public:
    // Reads the file (if any). A damaged file is reported, kept aside, defaults are used; one
    // that cannot be read now is reported and left alone, and this run stores nothing in it.
    // An empty path keeps the values in memory only (tests, headless runs without a data folder).
    explicit Prefs(std::string filePath);

    int getInt(std::string_view key, int defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    bool hasKey(std::string_view key) const;

    // Each of these writes the whole file before returning. A failed write is logged and the
    // values stay in memory.
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Called with the whole file's text after each write that reached the disk, for a backend
    // that keeps the settings elsewhere too (the browser's storage).
    void onSaved(std::function<void(const std::string& text)> listener);

    // {"key": int or string, ...}, for the state dump.
    const nlohmann::json& values() const;
    const std::string& filePath() const;

  private:
    void load();
    void removeStaleTemporaryFiles() const;
    void nameFilesKeptAside() const;
    void holdWrites(std::string_view problem);
    void keepDamagedFileAside(std::string_view problem);
    void dropBadEntries();
    std::string nextAsidePath() const;
    void save() const;
    nlohmann::json::const_iterator find(std::string_view key) const;

    std::string filePath_;
    std::function<void(const std::string& text)> onSaved_;
    nlohmann::json values_ = nlohmann::json::object();
    bool writesHeld_ = false;  // the file could not be read: it is never written over
};

}  // namespace tam
