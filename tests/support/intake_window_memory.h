#pragma once

#include <string>
#include <vector>

#include "common/reg_con_topl.h"
#include "intake/intake_window.h"
#include "support/face_list_memory.h"

namespace mivora::testing {

// A settings object bound to the section both programs share, as the main window's is.
inline RegCONTopl SharedSection(SettingsStore& store) {
  RegCONTopl settings(store);
  BindToSharedSection(settings);
  return settings;
}

// The main window as intake sees it, in memory. What happens to its windows
// goes into one log, in order: "scan shown", "scan: <text>", "scan unloaded",
// "splash shown", "splash: <text>", "splash hidden", "listed <face>",
// "cleared", "reported <path> <type>" (and " (<note>)" for a report with a
// note), "click <current row>".
class IntakeWindowMemory final : public IntakeWindow, public ErrorSink {
 public:
  FaceList& Faces() override { return faces_; }
  ErrorSink& ErrorList() override { return *this; }
  bool VerticalFacesShown() override { return false; }
  void TakeFocus() override {}
  ScanWindow& ScanProgress() override { return scan_; }
  SplashProgress& Splash() override { return splash_; }
  void List4_Click() override { log.push_back(L"click " + std::to_wstring(faces_.ListIndex())); }

  void AddFname(const std::wstring& Fname, ERType type) override {
    log.push_back(L"reported " + Fname + L" " + std::to_wstring(type));
  }
  void AddFnameWithNote(const std::wstring& Fname, ERType type, const std::wstring& note) override {
    log.push_back(L"reported " + Fname + L" " + std::to_wstring(type) + L" (" + note + L")");
  }
  void ListClear() override { log.push_back(L"cleared"); }

  // The listed faces, and only those lines of the log that begin with the text.
  std::vector<std::wstring> Listed() const { return faces_.Faces(); }
  std::vector<std::wstring> Logged(const std::wstring& start) const {
    std::vector<std::wstring> lines;
    for (const std::wstring& line : log) {
      if (line.compare(0, start.size(), start) == 0) lines.push_back(line);
    }
    return lines;
  }
  FaceListMemory& faces() { return faces_; }

  std::vector<std::wstring> log;

 private:
  class ScanLog final : public ScanWindow, public TextSink {
   public:
    explicit ScanLog(std::vector<std::wstring>& log) : log_(log) {}
    TextSink& Show() override {
      log_.push_back(L"scan shown");
      return *this;
    }
    void Unload() override { log_.push_back(L"scan unloaded"); }
    void SetText(const std::wstring& text) override { log_.push_back(L"scan: " + text); }

   private:
    std::vector<std::wstring>& log_;
  };
  class SplashLog final : public SplashProgress {
   public:
    explicit SplashLog(std::vector<std::wstring>& log) : log_(log) {}
    void SetLabel4(const std::wstring& text) override { log_.push_back(L"splash: " + text); }
    void Show() override { log_.push_back(L"splash shown"); }
    void Hide() override { log_.push_back(L"splash hidden"); }

   private:
    std::vector<std::wstring>& log_;
  };
  // Appends go into the log as well.
  class LoggedFaces final : public FaceListMemory {
   public:
    explicit LoggedFaces(std::vector<std::wstring>& log) : log_(log) {}
    RowKey Append(const ListedFace& face, const std::wstring& path) override {
      log_.push_back(L"listed " + face.Text());
      return FaceListMemory::Append(face, path);
    }

   private:
    std::vector<std::wstring>& log_;
  };

  LoggedFaces faces_{log};
  ScanLog scan_{log};
  SplashLog splash_{log};
};

}  // namespace mivora::testing
