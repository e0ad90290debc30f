#include "shell/community_tools.h"

#include <cstdio>
#include <fstream>

bool BasicCommunityTools::CreateEmptyLog(const std::string& path) {
  // Written whole or not at all: a half page would fail the next load.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << "<html><head><title>Hand History</title></head><body></body></html>\n";
    if (!out.flush()) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool BasicCommunityTools::LoadLog(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return bool(in);
}
