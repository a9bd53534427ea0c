#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace tam {

// What an ad load asks for: the test devices, the child-directed tag and extra key-value
// pairs. Built with AdRequest::Builder; every load records its request for the state dump.
class AdRequest {
  public:
    // The emulators' test-device identifier.
    static constexpr const char* TestDeviceSimulator = "SIMULATOR";

    class Builder;

    const std::vector<std::string>& testDevices() const { return testDevices_; }
    // Absent when the request never set the tag.
    std::optional<bool> childDirected() const { return childDirected_; }
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }

    nlohmann::json toJson() const;

  private:
    std::vector<std::string> testDevices_;
    std::optional<bool> childDirected_;
    std::vector<std::pair<std::string, std::string>> extras_;
};

class AdRequest::Builder {
  public:
    Builder& addTestDevice(std::string deviceId);
    Builder& tagForChildDirectedTreatment(bool childDirected);
    Builder& addExtra(std::string key, std::string value);
    AdRequest build() const { return request_; }

  private:
    AdRequest request_;
};

}  // namespace tam
