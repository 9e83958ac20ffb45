// Fuzz target of the return readers: any bytes read as a return file, by a component of each bank kind below
// that checks the beneficiary and by one that takes it from the file (and with it the bank the file names).
// Refusing a file is the reader's right; crashing, hanging, reading past a line or leaking is not. With clang
// and -fsanitize=fuzzer it is a libFuzzer target; otherwise QV_FUZZ_DRIVER adds a main that feeds it the seeds
// and repeatable mutations of them.
#include "bankslips/Cedente.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Titulo.h"
#include "fiscal/engine/DFeAuxiliar.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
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
  // Each bank's readers, with the beneficiary's agency and account their checks read.
  using C = qv::boleto::TZIRoTipoCobranca;
  struct Leitor {
    C tipo;
    const char* agencia;
    const char* conta;
  };
  static constexpr Leitor kLeitores[] = {
      // Itaú, the banks on its tables or its numbering, and those that issue through it.
      {C::cobItau, "0057", ""}, {C::cobBancoSofisaItau, "0057", ""}, {C::cobBancoInter, "0057", ""},
      {C::cobBS2, "0057", ""}, {C::cobDaycoval, "0057", ""}, {C::cobBancoPine, "0057", ""},
      {C::cobBancoPineBradesco, "0057", ""}, {C::cobBancoOriginal, "0057", ""}, {C::cobBancoVotorantim, "0057", ""},
      {C::cobBancoFibra, "0057", ""}, {C::cobBancoIndustrialBrasil, "0057", ""}, {C::cobBancoABCBrasil, "0057", ""},
      // Santander, Sicoob, Sicredi, Unicred, Mercantil and Citibank.
      {C::cobSantander, "1234", "0012345"}, {C::cobBancoSofisaSantander, "1234", "0012345"},
      {C::cobBancoob, "1234", "0012345"}, {C::cobSicred, "1234", "0012345"}, {C::cobBancoMercantil, "1234", "0012345"},
      {C::cobUnicredRS, "1234", "0012345"}, {C::cobUnicredSC, "1234", "0012345"}, {C::cobUnicredES, "1234", "0012345"},
      // Banrisul, Banestes, BRB, Banese, Nordeste, HSBC and Safra.
      {C::cobBanrisul, "1234", "0012345"}, {C::cobBanestes, "1234", "0012345"}, {C::cobBRB, "1234", "0012345"},
      {C::cobBanese, "1234", "0012345"}, {C::cobBancoDoNordeste, "1234", "0012345"}, {C::cobHSBC, "1234", "0012345"},
      {C::cobBancoSafra, "1234", "0012345"},
      // The banks on Bradesco's rules.
      {C::cobUniprime, "1234", "0012345"}, {C::cobBradescoSICOOB, "1234", "0012345"},
      {C::cobBancoCresolSCRS, "1234", "0012345"}, {C::cobBancoCresol, "1234", "0012345"},
      {C::cobBicBanco, "1234", "0012345"},
      {C::cobSafraBradesco, "1234", "0012345"},
      {C::cobBancoAlfa, "01234", "0012345"},
      {C::cobBancoRendimento, "1234", "0012345"},
      {C::cobUniprimeNortePR, "1234", "0012345"},
      {C::cobBTGPactual, "1234", "0012345"},
      {C::cobBancoC6, "1234", "0012345"},
      {C::cobBancoPefisa, "1234", "0012345"},
      {C::cobMoneyPlus, "1234", "0012345"},
  };
  for (const auto& l : kLeitores) {
    for (const bool assume : {false, true}) {
      try {
        qv::boleto::TREVuRirovu boletos;
        boletos.Banco().SetTipoCobranca(l.tipo);
        boletos.Cedente().SetAgencia(l.agencia);
        if (*l.conta) boletos.Cedente().SetConta(l.conta);
        boletos.Cedente().SetCNPJCPF("11222333000181");
        boletos.LeCedenteRetorno = assume;
        boletos.LerRetorno(texto);
        for (const auto& t : boletos.ListadeBoletos()) (void)t->OcorrenciaOriginal.Descricao();
      } catch (const std::exception&) {
      }
    }
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
