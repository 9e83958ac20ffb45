/*
 * Decides whether a source file may use a class that stands on a given floor, and refuses or logs
 * the use. The file's path is cut to the tree's root and matched to a room, which gives its floor.
 * PodeUsar only answers; RecusaClasseDeCima acts without asking it again, following one
 * process-wide mode.
 */
#include "core/data/AndaresRegistro.h"

#include <atomic>

#include "core/base/Erros.h"
#include "core/base/Log.h"

namespace qv::core::andares {

namespace {

struct AndarDaCasa {
  const char* nome;
  const char* usa;  // " own floor and every floor it may use "
};
struct SalaDaCasa {
  const char* caminho;
  const char* andar;
};
struct SetaDaCasa {
  const char* de;
  const char* classe;
};

#include "core/data/AndaresDaCasa.inc"

// The file's path from the tree's root.
std::string_view Relativo(std::string_view arquivo) {
  constexpr std::string_view raiz = QV_RAIZ_FONTES;
  if (arquivo.starts_with(raiz)) return arquivo.substr(raiz.size());
  while (arquivo.starts_with("./")) arquivo.remove_prefix(2);
  return arquivo;
}

// Matches whole folders only: core/data holds core/data/Campos.cpp but not core/database/x.cpp,
// since a slash must follow the prefix.
bool Contem(std::string_view prefixo, std::string_view caminho) {
  return caminho == prefixo || (caminho.starts_with(prefixo) && caminho.size() > prefixo.size() &&
                                caminho[prefixo.size()] == '/');
}

const AndarDaCasa* Andar(std::string_view nome) {
  for (const auto& a : kAndaresDaCasa)
    if (nome == a.nome) return &a;
  return nullptr;
}

// The spaces around the name keep app from matching inside a longer name, so the list must begin
// and end with a space.
bool Usa(const AndarDaCasa& a, std::string_view outro) {
  return std::string_view(a.usa).find(" " + std::string(outro) + " ") != std::string_view::npos;
}

std::atomic<Modo>& ModoGuardado() {
  static std::atomic<Modo> m{Modo::Recusa};
  return m;
}

// The floors that stand on app: the rooms of the program, held at run time.
bool Segurado(const AndarDaCasa& a) { return std::string_view(a.nome) == "app" || Usa(a, "app"); }

}  // namespace

std::string AndarDoArquivo(std::string_view arquivo) {
  const std::string_view caminho = Relativo(arquivo);
  const SalaDaCasa* melhor = nullptr;
  std::size_t tamanho = 0;
  for (const auto* s = kSalasDaCasa; s->caminho; ++s) {
    const std::string_view c = s->caminho;
    // The longest matching room wins, so a file in a nested room takes the inner floor.
    if (Contem(c, caminho) && c.size() >= tamanho) {
      melhor = s;
      tamanho = c.size();
    }
  }
  return melhor ? melhor->andar : std::string();
}

bool PodeUsar(std::string_view arquivo, std::string_view chamador, std::string_view classe,
              std::string_view nomeClasse) {
  const auto* de = Andar(chamador);
  // Callers that do not stand on app, and unknown floors on either side, pass before the
  // exceptions are looked at.
  if (!de || !Segurado(*de) || classe.empty() || !Andar(classe) || Usa(*de, classe)) return true;
  const std::string_view caminho = Relativo(arquivo);
  // The added slash lets a path that begins with tests/ match too.
  if (("/" + std::string(caminho)).find("/tests/") != std::string::npos) {
    if (const auto* teste = Andar("test"); teste && Usa(*teste, classe)) return true;
  }
  for (const auto* s = kSetasDaCasa; s->de; ++s)
    if (nomeClasse == s->classe && Contem(s->de, caminho)) return true;
  return false;
}

void DefineModo(Modo modo) { ModoGuardado() = modo; }
Modo ModoAtual() { return ModoGuardado(); }

void RecusaClasseDeCima(std::string_view nomeClasse, std::string_view arquivo, std::string_view chamador,
                        std::string_view classe) {
  const std::string detalhe = "A classe " + std::string(nomeClasse) + " é da sala do andar " + std::string(classe) +
                              " e " + std::string(Relativo(arquivo)) + " (andar " + std::string(chamador) +
                              ") não pode usá-la: peça-a por um papel da sua sala.";
  // In Registra the call returns and the caller goes on; otherwise it leaves by the exception.
  if (ModoAtual() == Modo::Registra) {
    Log::Escreve(Log::Prefixo(TGeral), "Classe de um andar acima: " + detalhe);
    return;
  }
  throw AppError("Classe de um andar acima", detalhe);
}

}  // namespace qv::core::andares
