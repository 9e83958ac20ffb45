#pragma once
// The Brazilian locale of the program's users for one scope, every category or only one, with what was there
// before put back at its end. A test that needs it asserts Ativo(): a machine without the locale would
// otherwise test the C locale and pass for the wrong reason.

#include <clocale>
#include <string>

namespace qvtest {

class LocaleBrasil {
 public:
  explicit LocaleBrasil(int categoria = LC_ALL) : categoria_(categoria) {
    const char* antes = std::setlocale(categoria_, nullptr);
    anterior_ = antes ? antes : "C";
    ativo_ = std::setlocale(categoria_, "pt_BR.UTF-8") != nullptr;
  }
  ~LocaleBrasil() { std::setlocale(categoria_, anterior_.c_str()); }
  LocaleBrasil(const LocaleBrasil&) = delete;
  LocaleBrasil& operator=(const LocaleBrasil&) = delete;

  bool Ativo() const { return ativo_; }

 private:
  int categoria_;
  std::string anterior_;
  bool ativo_ = false;
};

}  // namespace qvtest
