#include "platform/os/BibliotecaDinamica.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace qv::os {

#ifdef _WIN32
namespace {
std::wstring Larga(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}
std::string UltimoErro() { return "erro " + std::to_string(GetLastError()); }
}  // namespace

bool TBibliotecaDinamica::Abrir(const std::string& arquivo) {
  if (FHandle) return true;
  FHandle = LoadLibraryW(Larga(arquivo).c_str());
  if (!FHandle) FErro = UltimoErro();
  return FHandle != nullptr;
}

void* TBibliotecaDinamica::Simbolo(const std::string& nome) {
  if (!FHandle) return nullptr;
  void* p = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(FHandle), nome.c_str()));
  if (!p) FErro = UltimoErro();
  return p;
}

void TBibliotecaDinamica::Fechar() {
  if (FHandle) FreeLibrary(static_cast<HMODULE>(FHandle));
  FHandle = nullptr;
}
#else
bool TBibliotecaDinamica::Abrir(const std::string& arquivo) {
  if (FHandle) return true;
  // An empty name would hand back the program itself.
  if (arquivo.empty()) {
    FErro = "nome vazio";
    return false;
  }
  FHandle = dlopen(arquivo.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!FHandle) {
    const char* e = dlerror();
    FErro = e ? e : "";
  }
  return FHandle != nullptr;
}

void* TBibliotecaDinamica::Simbolo(const std::string& nome) {
  if (!FHandle) return nullptr;
  dlerror();
  void* p = dlsym(FHandle, nome.c_str());
  if (!p) {
    const char* e = dlerror();
    FErro = e ? e : "";
  }
  return p;
}

void TBibliotecaDinamica::Fechar() {
  if (FHandle) dlclose(FHandle);
  FHandle = nullptr;
}
#endif

}  // namespace qv::os
