#include "shell/player_folder.h"

#include "platform/sys/folders.h"
#include "shell/system_resources.h"

bool ScreenNamePathComponent(const TString& screenName, std::string& out) {
  out.clear();
  const std::string name(screenName.c_str(), screenName.length());
  if (name.empty() || name == "." || name == "..") return false;
  static const char kHex[] = "0123456789ABCDEF";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == '%') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return true;
}

bool PlayerHandHistoryPath(const TString& screenName, std::string& path) {
  std::string component;
  if (!ScreenNamePathComponent(screenName, component)) return false;
  TString appData;
  if (!GetAppDataPath(appData)) return false;
  const std::string folder = std::string(appData.c_str(), appData.length()) + component;
  if (!platform::MakeFolders(folder)) return false;
  path = folder + "/CurrentHandHistory.html";
  return true;
}
