#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tam {

class Scene;

// The build list and scene requests. A request made during a frame is carried out at the end
// of that frame; a name or position that is not in the build list is an error line and the
// current scene stays.
class SceneManager {
  public:
    using Loader = std::function<std::unique_ptr<Scene>(const std::string& name, int buildIndex)>;

    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }
    void setLoader(Loader loader) { loader_ = std::move(loader); }
    int buildIndexOf(std::string_view name) const;

    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    bool hasRequest() const { return request_.has_value(); }
    // Builds the requested scene; none when the request cannot be carried out (logged).
    std::unique_ptr<Scene> buildRequested();
    // Builds a scene by name or build position at once (start-up).
    std::unique_ptr<Scene> build(std::string_view nameOrIndex);

  private:
    std::vector<std::string> buildList_;
    Loader loader_;
    std::optional<int> request_;
};

}  // namespace tam
