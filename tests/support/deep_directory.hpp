// A chain of nested directories whose whole path is longer than the system takes in one
// call (PATH_MAX), made and removed a level at a time.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

class deep_directory {
  public:
    // Makes `levels` directories, each named `name`, one inside the other, under `base`.
    deep_directory(const std::filesystem::path& base, const std::string& name, int levels);
    ~deep_directory();
    deep_directory(const deep_directory&) = delete;
    deep_directory& operator=(const deep_directory&) = delete;

    // The chain's path relative to `base`: NAME/NAME/.../NAME.
    const std::string& relative_path() const { return relative_; }

    // Writes `bytes` into the file `file` in the innermost directory.
    void write_file(const std::string& file, std::string_view bytes);

  private:
    std::filesystem::path base_;
    std::string name_;
    int levels_;
    std::string relative_;
    std::vector<std::string> files_;  // written into the innermost directory
};

}  // namespace test_support
