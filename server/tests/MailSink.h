#pragma once
// Reads the messages the server under test mailed into a sink's folder (FakeSmtp, or the "db"
// fixture's sink under <fixture dir>/correio): the recovery codes travel by mail only.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace qvtest {

inline std::string lowerAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The texts of the messages to `address` in `folder`, oldest first.
inline std::vector<std::string> mailsTo(const std::string& folder, const std::string& address) {
  std::vector<std::pair<long, std::string>> found;
  std::error_code ec;
  for (const auto& f : std::filesystem::directory_iterator(folder, ec)) {
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("RCPT TO:<" + address + ">") == std::string::npos) continue;
    found.emplace_back(std::atol(f.path().stem().c_str()), text.str());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

// The recovery code of a message's text (its body is quoted-printable); empty when none.
inline std::string codeOf(const std::string& eml) {
  std::string t = std::regex_replace(eml, std::regex("=\r?\n"), "");
  t = std::regex_replace(t, std::regex("=3D"), "=");
  std::smatch m;
  return std::regex_search(t, m, std::regex("size=\"16\">(\\d{6})<")) ? m[1].str() : std::string();
}

// The code of the message to `address` after the first `before` ones, waited for a few seconds
// (the server mails after it answers); empty when none came.
inline std::string nextCode(const std::string& folder, const std::string& address, std::size_t before) {
  for (int i = 0; i < 100; ++i) {
    const auto mails = mailsTo(folder, address);
    if (mails.size() > before) {
      const std::string code = codeOf(mails[before]);
      if (!code.empty()) return code;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

}  // namespace qvtest
