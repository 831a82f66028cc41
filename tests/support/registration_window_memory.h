#pragma once

#include <string>
#include <vector>

#include "fonts/registration.h"
#include "support/face_list_memory.h"

namespace mivora::testing {

// The main window as a registration sees it, in memory, with its error list.
class RegistrationWindowMemory final : public RegistrationWindow, public ErrorSink {
 public:
  struct Report {
    std::wstring path;
    ERType type;
    bool operator==(const Report&) const = default;
    friend void PrintTo(const Report& report, std::ostream* out) {
      *out << ::testing::PrintToString(report.path) << " type " << report.type;
    }
  };

  FaceList& Faces() override { return faces; }
  ErrorSink& ErrorList() override { return *this; }
  bool VerticalFacesShown() override { return tategaki; }
  void TakeFocus() override { ++focusTaken; }
  void AddFname(const std::wstring& Fname, ERType type) override {
    reports.push_back({Fname, type});
  }
  void ListClear() override { reports.clear(); }

  FaceListMemory faces;
  // Kept beside the window, as the program keeps them.
  UnlistedRegistrations unlisted;
  bool tategaki = false;
  int focusTaken = 0;
  std::vector<Report> reports;
};

}  // namespace mivora::testing
