/*
 * Turns the embedded provider table into rows once, then answers which class serves a provider and
 * layout version and creates it. The rows carry no factory of their own: a separate registry,
 * keyed by class name and guarded by a mutex, receives them at start. GetProvider joins the two,
 * so a factory has to be registered before the first request for its class, or the caller gets an
 * empty reference.
 */
#include "nfse/provider/core/ProviderManager.h"

#include "nfse/common/DadosEmbutidos.h"

#include <array>
#include <deque>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nfse::provider {

namespace {

// The classes, read once from data/nfse-provedores.csv (compiled in): a row the engine cannot take (a name,
// version or base it does not know) stops the first use, so a table and an enumeration that drift apart show at
// once rather than as a provider quietly missing.
struct Tabela {
  // Linhas holds raw pointers into these strings. A vector would move the strings as it grew, and
  // a short string keeps its characters inside the object, so the pointers would dangle.
  std::deque<std::string> classes;  // the rows' class names live here: a deque keeps them where they are
  std::vector<TLinhaProvedor> linhas;
};

TVersaoNFSe VersaoDoTexto(std::string_view texto) {
  static constexpr std::array<std::pair<std::string_view, TVersaoNFSe>, 9> kVersoes{{
      {"1.00", ve100}, {"1.01", ve101}, {"1.02", ve102}, {"1.03", ve103}, {"2.00", ve200},
      {"2.01", ve201}, {"2.02", ve202}, {"2.03", ve203}, {"2.04", ve204},
  }};
  for (const auto& [nome, v] : kVersoes)
    if (nome == texto) return v;
  throw std::logic_error("Versão desconhecida na tabela de provedores: " + std::string(texto));
}

TBaseProvedor BaseDoTexto(std::string_view texto) {
  static constexpr std::array<std::pair<std::string_view, TBaseProvedor>, 4> kBases{{
      {"PadraoNacional", bpPadraoNacional}, {"AbrasfV1", bpAbrasfV1}, {"AbrasfV2", bpAbrasfV2}, {"Proprio", bpProprio},
  }};
  for (const auto& [nome, b] : kBases)
    if (nome == texto) return b;
  throw std::logic_error("Base desconhecida na tabela de provedores: " + std::string(texto));
}

// Expects four fields a row: provider, versions separated by blanks, class, base. A wrong count or
// an unknown name raises, and blank lines are skipped.
Tabela LerTabela(std::string_view csv) {
  Tabela t;
  std::istringstream linhas{std::string(csv)};
  std::string linha;
  std::getline(linhas, linha);  // the header
  while (std::getline(linhas, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.empty()) continue;
    std::vector<std::string> campos;
    std::istringstream c(linha);
    for (std::string campo; std::getline(c, campo, ';');) campos.push_back(campo);
    if (campos.size() != 4) throw std::logic_error("Linha inválida na tabela de provedores: " + linha);
    const TnfseProvedor provedor = NFSeXConversao::StrToProvedor(campos[0]);
    if (provedor == proNenhum) throw std::logic_error("Provedor desconhecido na tabela de provedores: " + campos[0]);
    // Each version sets one bit, so "2.02 2.04" gives (1 << ve202) | (1 << ve204). An empty field
    // leaves 0, which Serve takes as any version.
    std::uint16_t versoes = 0;
    std::istringstream vs(campos[1]);
    for (std::string v; vs >> v;) versoes = static_cast<std::uint16_t>(versoes | Versoes(VersaoDoTexto(v)));
    t.classes.push_back(campos[2]);
    t.linhas.push_back({provedor, versoes, t.classes.back().c_str(), BaseDoTexto(campos[3]), nullptr});
  }
  return t;
}

const std::vector<TLinhaProvedor>& Linhas() {
  // Built on the first call, under the language's own guard for local statics. If LerTabela
  // raises, nothing is kept and the next call reads again.
  static const Tabela t = LerTabela(nfse::common::dados::ProvedoresNFSeX());
  return t.linhas;
}

struct Registradas {
  std::mutex trava;
  std::map<std::string, TFabricaProvedor, std::less<>> fabricas;
};
Registradas& Registro() {
  static Registradas r;
  return r;
}

}  // namespace

// Several rows may share a class: the factory is stored by name, so one registration serves them
// all.
void TNFSeXProviderManager::RegistrarFabrica(std::string_view Classe, TFabricaProvedor Fabrica) {
  bool existe = false;
  for (const auto& linha : Linhas()) existe = existe || Classe == linha.Classe;
  if (!existe) throw std::invalid_argument("Classe de provedor desconhecida: " + std::string(Classe));
  auto& r = Registro();
  std::lock_guard<std::mutex> g(r.trava);
  r.fabricas[std::string(Classe)] = Fabrica;
}

std::span<const TLinhaProvedor> TNFSeXProviderManager::Tabela() { return Linhas(); }

const TLinhaProvedor* TNFSeXProviderManager::Linha(TnfseProvedor Provedor, TVersaoNFSe Versao) {
  if (Provedor == proNenhum) return nullptr;
  // The first matching row wins, so the order in the table matters where two rows of a provider
  // overlap.
  for (const auto& linha : Linhas())
    if (linha.Provedor == Provedor && linha.Serve(Versao)) return &linha;
  return nullptr;
}

INFSeXProviderRef TNFSeXProviderManager::GetProvider(dfe::TMotorDFe& AOwner, TnfseProvedor Provedor,
                                                            TVersaoNFSe Versao) {
  const TLinhaProvedor* linha = Linha(Provedor, Versao);
  if (linha == nullptr) return {};
  TFabricaProvedor fabrica = linha->Fabrica;
  if (!fabrica) {
    auto& r = Registro();
    std::lock_guard<std::mutex> g(r.trava);
    const auto i = r.fabricas.find(linha->Classe);
    if (i != r.fabricas.end()) fabrica = i->second;
  }
  // The factory runs after the lock is released, so it may use the registry itself without a
  // deadlock.
  return fabrica ? fabrica(AOwner) : INFSeXProviderRef{};
}

}  // namespace nfse::provider
