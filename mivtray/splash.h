#pragma once

#include <string>

// The version window, which also shows progress while the command line loads.
namespace mivora::mivtray {

class Form1;

// Shows the version window with the text at its bottom line.
void ShowSplashProgress(Form1& form, const std::wstring& label4);
// Hides it again and puts the thank-you line back.
void HideSplashProgress(Form1& form);

}  // namespace mivora::mivtray
