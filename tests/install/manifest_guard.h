// Keeps the build tree's install manifest as it was: a test's own install into a scratch prefix
// rewrites it, and the uninstall target would then forget what the developer installed.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace testsupport {

class ManifestGuard {
  public:
    explicit ManifestGuard(std::filesystem::path file) : file_(std::move(file)) {
        std::ifstream in(file_, std::ios::binary);
        if (!in) return;
        std::ostringstream text;
        text << in.rdbuf();
        saved_ = text.str();
    }
    ~ManifestGuard() {
        std::error_code ec;
        if (saved_)
            std::ofstream(file_, std::ios::binary | std::ios::trunc) << *saved_;
        else
            std::filesystem::remove(file_, ec);
    }
    ManifestGuard(const ManifestGuard&) = delete;
    ManifestGuard& operator=(const ManifestGuard&) = delete;

  private:
    std::filesystem::path file_;
    std::optional<std::string> saved_;
};

} // namespace testsupport
