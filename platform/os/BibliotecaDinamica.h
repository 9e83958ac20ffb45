#pragma once
// TBibliotecaDinamica: a shared library opened at run time and its exported functions looked up by
// name. It promises that a library it opened is closed once, by it, and never looks a module up by
// name in the process (two holders of the same file each own their handle).

#include <string>

namespace qv::os {

class TBibliotecaDinamica {
 public:
  TBibliotecaDinamica() = default;
  TBibliotecaDinamica(const TBibliotecaDinamica&) = delete;
  TBibliotecaDinamica& operator=(const TBibliotecaDinamica&) = delete;
  ~TBibliotecaDinamica() { Fechar(); }

  // Opens `arquivo` (a bare name goes to the system's search); false with Erro() set when it fails.
  // Does nothing and returns true when it is already open.
  bool Abrir(const std::string& arquivo);
  bool Aberta() const { return FHandle != nullptr; }
  // The address of the export `nome`, or nullptr (Erro() set).
  void* Simbolo(const std::string& nome);
  void Fechar();
  const std::string& Erro() const { return FErro; }

 private:
  void* FHandle = nullptr;
  std::string FErro;
};

}  // namespace qv::os
