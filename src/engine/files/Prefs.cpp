#include "engine/files/Prefs.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/FileReader.h"
#include "engine/files/FileWriter.h"

namespace tam {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A write goes to "<file>.tmp-XXXXXX" first; a leftover of that shape means a write was cut off.
constexpr std::string_view kTemporaryInfix = FileWriter::kTemporaryInfix;
constexpr std::string_view kTemporaryPattern = FileWriter::kTemporaryPattern;
constexpr std::string_view kAsideInfix = ".damaged-";

// A key or text as a JSON string literal: quoted, control characters escaped and any bytes that
// are not UTF-8 replaced, so that a log line stays one readable line whatever the input.
std::string jsonLiteral(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool isValidUtf8(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// The library's parse messages start with an internal tag and end with the raw bytes last read,
// which may be huge or not UTF-8; the position and the reason in between are what helps.
std::string describeParseError(std::string_view message) {
    const std::size_t tagEnd = message.find("] ");
    if (tagEnd != std::string_view::npos) {
        message.remove_prefix(tagEnd + 2);
    }
    return std::string(message.substr(0, message.find("; last read")));
}

struct ParsedFile {
    Json object;
    std::string problem;  // empty when `object` is usable
};

ParsedFile parseObject(const std::string& text) {
    if (text.empty()) {
        return {{}, "the file is empty"};
    }
    try {
        Json parsed = Json::parse(text);
        if (!parsed.is_object()) {
            return {
                {},
                std::string("the top level is of type ") + parsed.type_name() + ", not an object"};
        }
        return {std::move(parsed), {}};
    } catch (const Json::exception& error) {
        // A syntax error, or a number too large for a double (out_of_range).
        return {{}, describeParseError(error.what())};
    }
}

bool fitsInInt(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    }
    const auto number = value.get<std::int64_t>();
    return number >= INT_MIN && number <= INT_MAX;
}

// Only integers in the int range and texts are settings; anything else is described.
std::optional<std::string> problemWith(const Json& value) {
    if (value.is_string() || (value.is_number_integer() && fitsInInt(value))) {
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        return "holds the integer " + value.dump() + ", which is out of range";
    }
    if (value.is_number_float()) {
        return "holds the number " + value.dump() + ", which is not an integer";
    }
    return std::string("holds a value of type ") + value.type_name() +
           ", which is neither an integer nor a text";
}

// Keys end up as JSON object names, which must be UTF-8 for the file to be written at all.
bool refusesKey(std::string_view key) {
    if (isValidUtf8(key)) {
        return false;
    }
    Log::error("Settings: the key " + jsonLiteral(key) + " is not valid UTF-8; nothing was stored");
    return true;
}

fs::path folderOf(const std::string& filePath) {
    fs::path folder = fs::path(filePath).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

Prefs::Prefs(std::string filePath) : filePath_(std::move(filePath)) {
    // Without a file (no data folder) the values live in memory only; the start says so once
    // it knows there is no folder, since every engine begins with such settings.
    if (!filePath_.empty()) {
        load();
    }
}

int Prefs::getInt(std::string_view key, int defaultValue) const {
    const auto entry = find(key);
    return entry != values_.end() && entry->is_number_integer() ? entry->get<int>() : defaultValue;
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) const {
    const auto entry = find(key);
    return entry != values_.end() && entry->is_string() ? entry->get<std::string>()
                                                        : std::string(defaultValue);
}

bool Prefs::hasKey(std::string_view key) const {
    return find(key) != values_.end();
}

void Prefs::setInt(std::string_view key, int value) {
    if (refusesKey(key)) {
        return;
    }
    values_[std::string(key)] = value;
    save();
}

void Prefs::setString(std::string_view key, std::string_view value) {
    if (refusesKey(key)) {
        return;
    }
    if (!isValidUtf8(value)) {
        Log::error("Settings: the text for key " + jsonLiteral(key) +
                   " is not valid UTF-8 and was not stored");
        return;
    }
    values_[std::string(key)] = value;
    save();
}

void Prefs::deleteKey(std::string_view key) {
    const auto entry = find(key);
    if (entry == values_.end()) {
        return;
    }
    values_.erase(entry);
    save();
}

void Prefs::deleteAll() {
    values_ = Json::object();
    save();
}

const nlohmann::json& Prefs::values() const {
    return values_;
}

const std::string& Prefs::filePath() const {
    return filePath_;
}

void Prefs::load() {
    removeStaleTemporaryFiles();
    nameFilesKeptAside();
    std::string problem;
    FileReader::Failure failure{};
    const std::optional<std::string> text = FileReader::read(filePath_, problem, failure);
    if (!text) {
        switch (failure) {
            case FileReader::Failure::Missing:
                Log::info("Settings: " + filePath_ + " not found, starting with defaults");
                break;
            case FileReader::Failure::Unusable:
                keepDamagedFileAside(problem);
                break;
            case FileReader::Failure::Unreadable:
                holdWrites(problem);
                break;
        }
        return;
    }
    ParsedFile parsed = parseObject(*text);
    if (!parsed.problem.empty()) {
        keepDamagedFileAside(parsed.problem);
        return;
    }
    values_ = std::move(parsed.object);
    dropBadEntries();
}

// The file may be perfectly sound and only out of reach just now (no permission, too many open
// files, a disk error): it stays exactly as it is, and nothing is written over it in this run,
// since a write would replace what the player has with defaults.
void Prefs::holdWrites(std::string_view problem) {
    writesHeld_ = true;
    Log::error("Settings: cannot read " + filePath_ + " now: " + std::string(problem) +
               "; it is left as it is and the game plays with defaults; progress will not be "
               "saved until it can be read");
}

// Every start names the damaged files kept aside while they are there, so that none is
// forgotten: a grown-up may look at them, mend or delete them.
void Prefs::nameFilesKeptAside() const {
    const std::string prefix = fs::path(filePath_).filename().string() + std::string(kAsideInfix);
    std::vector<std::string> kept;
    std::error_code error;
    for (fs::directory_iterator it(folderOf(filePath_), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() > prefix.size() && name.starts_with(prefix) &&
            name.find_first_not_of("0123456789", prefix.size()) == std::string::npos) {
            kept.push_back(it->path().string());
        }
    }
    if (kept.empty()) {
        return;
    }
    std::sort(kept.begin(), kept.end());
    std::string list = kept.front();
    for (std::size_t i = 1; i < kept.size(); ++i) {
        list += ", " + kept[i];
    }
    Log::info("Settings: damaged files kept aside from earlier starts: " + list +
              "; they may be looked at and deleted");
}

void Prefs::removeStaleTemporaryFiles() const {
    const std::string prefix =
        fs::path(filePath_).filename().string() + std::string(kTemporaryInfix);
    const std::size_t nameLength = prefix.size() + kTemporaryPattern.size();
    std::error_code error;
    for (fs::directory_iterator it(folderOf(filePath_), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() == nameLength && name.starts_with(prefix) &&
            fs::remove(it->path(), error)) {
            Log::info("Settings: removed " + it->path().string() + " left by an interrupted write");
        }
    }
}

void Prefs::keepDamagedFileAside(std::string_view problem) {
    const std::string aside = nextAsidePath();
    std::error_code error;
    fs::rename(filePath_, aside, error);
    // What could not be moved aside is not written over either: it is all there is of it.
    writesHeld_ = static_cast<bool>(error);
    const std::string outcome = error ? "could not keep it aside (" + error.message() +
                                            "), so nothing is saved over it in this run"
                                      : "kept it aside as " + aside;
    Log::error("Settings: " + filePath_ + " is damaged: " + std::string(problem) + "; " + outcome +
               "; starting with defaults");
}

// The file is sound apart from some entries: those are dropped, the original is copied aside
// so that nothing is lost, and the cleaned file is written at once so that the next start is
// quiet.
void Prefs::dropBadEntries() {
    std::vector<std::string> badKeys;
    for (const auto& [key, value] : values_.items()) {
        if (const std::optional<std::string> problem = problemWith(value)) {
            Log::error("Settings: " + filePath_ + ": key " + jsonLiteral(key) + " " + *problem +
                       "; the default is used");
            badKeys.push_back(key);
        }
    }
    if (badKeys.empty()) {
        return;
    }
    for (const std::string& key : badKeys) {
        values_.erase(key);
    }
    const std::string aside = nextAsidePath();
    std::error_code error;
    if (!fs::copy_file(filePath_, aside, error)) {
        Log::error("Settings: could not keep a copy of " + filePath_ + " (" + error.message() +
                   "); the file is left as it is until the next change");
        return;
    }
    Log::info("Settings: kept the original of " + filePath_ + " as " + aside);
    save();
}

// Never reuses a name, so every damaged file ever met is still there to look at. A name that
// cannot even be looked at (too long) is returned too: the rename then fails and says why.
std::string Prefs::nextAsidePath() const {
    for (int number = 1;; ++number) {
        std::string candidate = filePath_ + std::string(kAsideInfix) + std::to_string(number);
        std::error_code error;
        const fs::file_type type = fs::symlink_status(candidate, error).type();
        if (type == fs::file_type::not_found || type == fs::file_type::none) {
            return candidate;
        }
    }
}

void Prefs::save() const {
    if (filePath_.empty() || writesHeld_) {
        return;
    }
    const std::string text = values_.dump(2) + "\n";
    const std::string problem = FileWriter::writeAtomically(filePath_, text);
    if (!problem.empty()) {
        Log::error("Settings: could not write " + filePath_ + " (" + problem +
                   "); the values are kept in memory");
    } else if (onSaved_) {
        onSaved_(text);
    }
}

void Prefs::onSaved(std::function<void(const std::string& text)> listener) {
    onSaved_ = std::move(listener);
}

nlohmann::json::const_iterator Prefs::find(std::string_view key) const {
    return values_.find(key);
}

}  // namespace tam
