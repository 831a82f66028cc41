#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace mivora {

// Registrations whose file has no row in the face list yet: between the
// registration and its first row, or while its only faces are hidden vertical
// ones. The program releases them at exit like the listed files.
class UnlistedRegistrations {
 public:
  void Add(const std::wstring& path) { paths_.push_back(path); }
  // Forgets one registration of the path: it got its first row, or was released.
  void Remove(const std::wstring& path) {
    auto found = std::find(paths_.begin(), paths_.end(), path);
    if (found != paths_.end()) paths_.erase(found);
  }
  bool Contains(const std::wstring& path) const {
    return std::find(paths_.begin(), paths_.end(), path) != paths_.end();
  }
  const std::vector<std::wstring>& Paths() const { return paths_; }

 private:
  std::vector<std::wstring> paths_;
};

}  // namespace mivora
