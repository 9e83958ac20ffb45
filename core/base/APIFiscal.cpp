/*
 * Answers state, tax-rate, operation-code and municipality lookups from fixed tables, and swaps a
 * group company's CNPJ for the head office's. The lookups compare state codes exactly, in upper
 * case, and fall back to a default for codes they don't know. The company list is the one piece of
 * mutable state; it sits behind a mutex and has to be set before any swap takes place.
 */
#include "core/base/API.h"

#include <array>
#include <mutex>

#include "core/base/CfopTabela.h"
#include "core/base/MunicipiosNFSeX.h"
#include "platform/text/Texto.h"

namespace qv::core {

namespace detail_apifiscal {

bool Em(std::string_view uf, std::initializer_list<std::string_view> lista) {
  for (auto u : lista)
    if (u == uf) return true;
  return false;
}

// The mutex guards both fields; touch them only while holding it.
struct Mervo {
  std::mutex trava;
  std::string matriz;
  std::vector<std::string> empresas;
};

Mervo& Empresas() {
  // Built on first use, which the language makes thread-safe, and shared by the getter and the
  // setter.
  static Mervo m;
  return m;
}

}  // namespace detail_apifiscal

double API::SelecionaAliquotaInterEstadual(std::string_view pCst, std::string_view pUFOrigem,
                                           std::string_view pUFDestino) {
  // This test comes before the states are looked at, so they matter only for code "1".
  if (qv::text::Apara(pCst) != "1") return 4;
  const auto origem = qv::text::Apara(pUFOrigem);
  const auto destino = qv::text::Apara(pUFDestino);
  // Within one state the internal rate applies: SP to SP gives 18.
  if (origem == destino) return SelecionaAliquotaInternaDestinatario(origem);
  // Direction matters: SP to BA gives 7, BA to SP gives 12. ES is listed as a destination but not
  // as an origin.
  if (detail_apifiscal::Em(origem, {"RS", "SC", "PR", "SP", "MG", "RJ"}) &&
      detail_apifiscal::Em(destino, {"AC", "AM", "RR", "RO", "PA", "AP", "TO", "MS", "MT", "GO", "DF", "MA", "PI", "CE",
                                     "BA", "RN", "PB", "PE", "AL", "SE", "ES"}))
    return 7;
  return 12;
}

double API::SelecionaAliquotaInternaDestinatario(std::string_view pUF) {
  const auto uf = qv::text::Apara(pUF);
  if (detail_apifiscal::Em(uf, {"AL", "AM", "AP", "BA", "CE", "DF", "MA", "MG", "PB", "PE", "PI", "RN", "RS", "SP",
                                "SE", "TO"}))
    return 18;
  if (uf == "RJ") return 20;
  if (uf == "RO") return 17.5;
  // Also the answer for an empty or unknown state.
  return 17;
}

int API::UFToInt(std::string_view UF) {
  static constexpr std::array<std::pair<std::string_view, int>, 27> kCodigos{{
      {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
      {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
      {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53},
  }};
  for (const auto& [uf, codigo] : kCodigos)
    if (uf == UF) return codigo;
  // No trimming is done here, unlike in the rate methods: "SP " gives 0.
  return 0;
}

int API::InverteCfop(int pCodigoCfop) {
  // The reverse-operation table is the entry-conversion table with seven codes of its own.
  switch (pCodigoCfop) {
    case 47: return 303;
    case 156: return 440;
    case 242: return 1;
    case 300: return 46;
    case 377: return 110;
    case 437: return 155;
    case 521: return 216;
    default: return cfop::ConverteCfopEntrada(pCodigoCfop);
  }
}

bool API::VerificaCidadeNFSeX(int ibge) { return MunicipioDoProvedor(ibge) != nullptr; }

std::string API::RetornaCnpjMervo(std::string_view cnpj) {
  auto& m = detail_apifiscal::Empresas();
  std::lock_guard l(m.trava);
  if (!m.matriz.empty()) {
    // Both sides lose their punctuation, so a masked number matches a plain one. Without a match
    // the caller's text comes back with its mask intact.
    const std::string semMascara = RemoveMascara(cnpj);
    for (const auto& e : m.empresas)
      if (RemoveMascara(e) == semMascara) return m.matriz;
  }
  return std::string(cnpj);
}

void API::SetCnpjsMervo(std::string matriz, std::vector<std::string> empresas) {
  auto& m = detail_apifiscal::Empresas();
  std::lock_guard l(m.trava);
  // Both fields change under one lock, so a reader cannot pair the new head office with the old
  // list.
  m.matriz = std::move(matriz);
  m.empresas = std::move(empresas);
}

}  // namespace qv::core
