/*
 * Fills a request step by step through the builder, whose setters return the builder for chaining,
 * and turns it into JSON for the dump.
 */
#include "platform/ads/AdRequest.h"

namespace tam {

AdRequest::Builder& AdRequest::Builder::addTestDevice(std::string deviceId) {
    request_.testDevices_.push_back(std::move(deviceId));
    return *this;
}

AdRequest::Builder& AdRequest::Builder::tagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected_ = childDirected;
    return *this;
}

AdRequest::Builder& AdRequest::Builder::addExtra(std::string key, std::string value) {
    request_.extras_.emplace_back(std::move(key), std::move(value));
    return *this;
}

nlohmann::json AdRequest::toJson() const {
    nlohmann::json extras = nlohmann::json::object();
    for (const auto& [key, value] : extras_) {
        // A repeated key keeps its last value here, though extras_ holds both: a=1 followed by a=2
        // comes out as a=2.
        extras[key] = value;
    }
    // A tag that was never set becomes null, which keeps it apart from false.
    return {{"testDevices", testDevices_},
            {"tagForChildDirectedTreatment",
             childDirected_ ? nlohmann::json(*childDirected_) : nlohmann::json()},
            {"extras", extras}};
}

}  // namespace tam
