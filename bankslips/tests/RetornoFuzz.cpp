// Fuzz target of the return readers: any bytes read as a return file, by one reader of those the file reaches,
// which the first byte picks: a component of each bank kind below that checks the beneficiary or one that
// takes it from the file (the first kind reads every file as the bank it names), or a component of any bank
// of the bank table the file names, with one of the agencies the banks' checks read.
// Refusing a file is the reader's right; crashing, hanging, reading past a line or leaking is not. With clang
// and -fsanitize=fuzzer it is a libFuzzer target; otherwise QV_FUZZ_DRIVER adds a main that feeds it the seeds
// and repeatable mutations of them.
#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "engines/core/DFeAuxiliar.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Kinds that share a bank number with another (SICOB with Caixa, Sicoob through Banco do Brasil) are reached
// only by being chosen here; each with an agency its bank accepts.
struct Tipo {
  qv::boleto::TTipoCobranca tipo;
  const char* agencia;
};
constexpr Tipo kTipos[] = {
    {qv::boleto::TTipoCobranca::cobBradesco, "1234"},
    {qv::boleto::TTipoCobranca::cobBancoDoBrasil, "1234"},
    {qv::boleto::TTipoCobranca::cobBancoDaAmazonia, "123"},
    {qv::boleto::TTipoCobranca::cobCaixaEconomica, "1234"},
    {qv::boleto::TTipoCobranca::cobCaixaSicob, "1234"},
    {qv::boleto::TTipoCobranca::cobBancoCECRED, "1234"},
    {qv::boleto::TTipoCobranca::cobBancoDoBrasilSICOOB, "1234"},
    {qv::boleto::TTipoCobranca::cobCrediSIS, "1234"},
};

// The beneficiary of every run; outside any catch, since a beneficiary a kind refuses would leave its reader
// unreached without a word.
void Prepara(qv::boleto::TMotorBoleto& boletos, const Tipo& k, bool assume) {
  boletos.Banco().SetTipoCobranca(k.tipo);
  qv::boleto::TCedente& c = boletos.Cedente();
  c.CodigoCedente = "4567890";
  c.Convenio = "1234567";
  c.SetAgencia(k.agencia);
  c.SetConta("0012345");
  c.SetCNPJCPF("11222333000181");
  boletos.LeCedenteRetorno = assume;
}

// The numbers a kind's reader answers to; a file naming another bank is refused by it before any reading.
const std::vector<std::array<std::string, 2>>& NumerosDosTipos() {
  static const std::vector<std::array<std::string, 2>> numeros = [] {
    std::vector<std::array<std::string, 2>> n;
    for (const Tipo& k : kTipos) {
      qv::boleto::TMotorBoleto boletos;
      boletos.Banco().SetTipoCobranca(k.tipo);
      n.push_back({dfeAuxiliar::PreencherZeros(boletos.Banco().Numero(), 3),
                   dfeAuxiliar::PreencherZeros(boletos.Banco().NumeroCorrespondente(), 3)});
    }
    return n;
  }();
  return numeros;
}

// Every kind of the bank table that has a class, with the numbers its reader answers to.
const std::vector<std::pair<qv::boleto::TTipoCobranca, std::array<std::string, 2>>>& NumerosDaTabela() {
  static const auto numeros = [] {
    std::vector<std::pair<qv::boleto::TTipoCobranca, std::array<std::string, 2>>> n;
    for (const auto& linha : qv::boleto::FabricaBancos()) {
      if (!linha.criar || linha.tipo == qv::boleto::TTipoCobranca::cobNenhum) continue;
      qv::boleto::TMotorBoleto boletos;
      boletos.Banco().SetTipoCobranca(linha.tipo);
      n.push_back({linha.tipo, {dfeAuxiliar::PreencherZeros(boletos.Banco().Numero(), 3),
                                dfeAuxiliar::PreencherZeros(boletos.Banco().NumeroCorrespondente(), 3)}});
    }
    return n;
  }();
  return numeros;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho == 0) return 0;
  const std::string_view texto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
  const std::string_view primeira = texto.substr(0, texto.find_first_of("\r\n"));
  const auto nomeia = [&](const std::array<std::string, 2>& numeros) {
    for (const auto& numero : numeros)
      if (primeira.substr(0, 3) == numero || (primeira.size() >= 79 && primeira.substr(76, 3) == numero)) return true;
    return false;
  };
  // The readers this file reaches: a kind and whether it takes the beneficiary from the file, or a bank of the
  // table with an agency (its index past the kinds).
  struct Leitor {
    std::size_t indice;
    bool assume;
  };
  static constexpr const char* kAgencias[] = {"1234", "0057", "123", "01234"};
  std::vector<Leitor> leitores;
  for (std::size_t i = 0; i < std::size(kTipos); ++i)
    if (i == 0 || nomeia(NumerosDosTipos()[i]))
      for (const bool assume : {false, true}) leitores.push_back({i, assume});
  for (std::size_t b = 0; b < NumerosDaTabela().size(); ++b)
    if (nomeia(NumerosDaTabela()[b].second))
      for (std::size_t a = 0; a < std::size(kAgencias); ++a)
        for (const bool assume : {false, true})
          leitores.push_back({std::size(kTipos) + b * std::size(kAgencias) + a, assume});
  const Leitor& l = leitores[dados[0] % leitores.size()];
  qv::boleto::TMotorBoleto boletos;
  if (l.indice < std::size(kTipos)) Prepara(boletos, kTipos[l.indice], l.assume);
  try {
    if (l.indice >= std::size(kTipos)) {
      const std::size_t b = (l.indice - std::size(kTipos)) / std::size(kAgencias);
      boletos.Banco().SetTipoCobranca(NumerosDaTabela()[b].first);
      boletos.Cedente().CodigoCedente = "4567890";
      boletos.Cedente().Convenio = "1234567";
      boletos.Cedente().SetAgencia(kAgencias[(l.indice - std::size(kTipos)) % std::size(kAgencias)]);
      boletos.Cedente().SetConta("0012345");
      boletos.Cedente().SetCNPJCPF("11222333000181");
      boletos.LeCedenteRetorno = l.assume;
    }
    boletos.LerRetorno(texto);
    for (const auto& t : boletos.ListadeBoletos()) (void)t->OcorrenciaOriginal.Descricao();
  } catch (const std::exception&) {
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
