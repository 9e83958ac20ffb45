// Fuzz target of the return readers: any bytes read as a return file, by a component of each bank kind below
// that checks the beneficiary and by one that takes it from the file (and with it the bank the file names),
// then by every bank of the bank table the file names.
// Refusing a file is the reader's right; crashing, hanging, reading past a line or leaking is not. With clang
// and -fsanitize=fuzzer it is a libFuzzer target; otherwise QV_FUZZ_DRIVER adds a main that feeds it the seeds
// and repeatable mutations of them.
#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/REVuRirovu.h"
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
  qv::boleto::TZIRoTipoCobranca tipo;
  const char* agencia;
};
constexpr Tipo kTipos[] = {
    {qv::boleto::TZIRoTipoCobranca::cobBradesco, "1234"},
    {qv::boleto::TZIRoTipoCobranca::cobBancoDoBrasil, "1234"},
    {qv::boleto::TZIRoTipoCobranca::cobBancoDaAmazonia, "123"},
    {qv::boleto::TZIRoTipoCobranca::cobCaixaEconomica, "1234"},
    {qv::boleto::TZIRoTipoCobranca::cobCaixaSicob, "1234"},
    {qv::boleto::TZIRoTipoCobranca::cobBancoCECRED, "1234"},
    {qv::boleto::TZIRoTipoCobranca::cobBancoDoBrasilSICOOB, "1234"},
    {qv::boleto::TZIRoTipoCobranca::cobCrediSIS, "1234"},
};

// The beneficiary of every run; outside any catch, since a beneficiary a kind refuses would leave its reader
// unreached without a word.
void Prepara(qv::boleto::TREVuRirovu& boletos, const Tipo& k, bool assume) {
  boletos.Banco().SetTipoCobranca(k.tipo);
  qv::boleto::TZIRoCedente& c = boletos.Cedente();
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
      qv::boleto::TREVuRirovu boletos;
      boletos.Banco().SetTipoCobranca(k.tipo);
      n.push_back({dfeAuxiliar::PreencherZeros(boletos.Banco().Numero(), 3),
                   dfeAuxiliar::PreencherZeros(boletos.Banco().NumeroCorrespondente(), 3)});
    }
    return n;
  }();
  return numeros;
}

// Every kind of the bank table that has a class, with the numbers its reader answers to.
const std::vector<std::pair<qv::boleto::TZIRoTipoCobranca, std::array<std::string, 2>>>& NumerosDaTabela() {
  static const auto numeros = [] {
    std::vector<std::pair<qv::boleto::TZIRoTipoCobranca, std::array<std::string, 2>>> n;
    for (const auto& linha : qv::boleto::FabricaBancos()) {
      if (!linha.criar || linha.tipo == qv::boleto::TZIRoTipoCobranca::cobNenhum) continue;
      qv::boleto::TREVuRirovu boletos;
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
  const std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
  const std::string_view primeira = texto.substr(0, texto.find_first_of("\r\n"));
  const auto nomeia = [&](const std::string& numero) {
    return primeira.substr(0, 3) == numero || (primeira.size() >= 79 && primeira.substr(76, 3) == numero);
  };
  for (std::size_t i = 0; i < std::size(kTipos); ++i) {
    const auto& numeros = NumerosDosTipos()[i];
    // The first kind also reads every file as the bank it names, with that bank's own reader.
    if (i != 0 && !nomeia(numeros[0]) && !nomeia(numeros[1])) continue;
    for (const bool assume : {false, true}) {
      qv::boleto::TREVuRirovu boletos;
      Prepara(boletos, kTipos[i], assume);
      try {
        boletos.LerRetorno(texto);
        for (const auto& t : boletos.ListadeBoletos()) (void)t->OcorrenciaOriginal.Descricao();
      } catch (const std::exception&) {
      }
    }
  }
  // Every bank of the bank table whose number the file names, each with the agencies and account the
  // banks' checks read (four digits, Itaú's, three for Amazônia, five for Alfa): no bank is left out
  // because a list here forgot it.
  for (const auto& [tipo, numeros] : NumerosDaTabela()) {
    if (!nomeia(numeros[0]) && !nomeia(numeros[1])) continue;
    for (const char* agencia : {"1234", "0057", "123", "01234"}) {
      for (const bool assume : {false, true}) {
        try {
          qv::boleto::TREVuRirovu boletos;
          boletos.Banco().SetTipoCobranca(tipo);
          boletos.Cedente().CodigoCedente = "4567890";
          boletos.Cedente().Convenio = "1234567";
          boletos.Cedente().SetAgencia(agencia);
          boletos.Cedente().SetConta("0012345");
          boletos.Cedente().SetCNPJCPF("11222333000181");
          boletos.LeCedenteRetorno = assume;
          boletos.LerRetorno(texto);
          for (const auto& t : boletos.ListadeBoletos()) (void)t->OcorrenciaOriginal.Descricao();
        } catch (const std::exception&) {
        }
      }
    }
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
