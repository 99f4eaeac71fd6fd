#pragma once

#include <string>

namespace orvanth {

// Windows only (WideTextWindows.cpp): text between UTF-8, which the
// programs use throughout, and the system's wide strings (UTF-16).
std::wstring wideOf(const std::string& text);
std::string utf8Of(const std::wstring& wide);

}  // namespace orvanth
