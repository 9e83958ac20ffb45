// Fuzz target of the return readers: any bytes read as a return file, by a component that checks the
// beneficiary and by one that takes it from the file. Refusing a file is the reader's right; crashing,
// hanging, reading past a line or leaking is not. With clang and -fsanitize=fuzzer it is a libFuzzer
// target; otherwise QV_FUZZ_DRIVER adds a main that feeds it the seeds and repeatable mutations of them.
#include "bankslips/Cedente.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Titulo.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
  for (const bool assume : {false, true}) {
    try {
      qv::boleto::TREVuRirovu boletos;
      boletos.Banco().SetTipoCobranca(qv::boleto::TZIRoTipoCobranca::cobBradesco);
      qv::boleto::TZIRoCedente& c = boletos.Cedente();
      c.CodigoCedente = "4567890";
      c.SetAgencia("1234");
      c.SetConta("0012345");
      c.SetCNPJCPF("11222333000181");
      boletos.LeCedenteRetorno = assume;
      boletos.LerRetorno(texto);
      for (const auto& t : boletos.ListadeBoletos()) (void)t->OcorrenciaOriginal.Descricao();
    } catch (const std::exception&) {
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
      {C::cobBancoFibra, "0057", ""}, {C::cobBancoIndustrialBrasil, "0057", ""},
      // Santander, Sicoob, Sicredi, Unicred, Mercantil and Citibank.
      {C::cobSantander, "1234", "0012345"}, {C::cobBancoSofisaSantander, "1234", "0012345"},
      {C::cobBancoob, "1234", "0012345"}, {C::cobSicred, "1234", "0012345"}, {C::cobBancoMercantil, "1234", "0012345"},
      {C::cobUnicredRS, "1234", "0012345"}, {C::cobUnicredSC, "1234", "0012345"}, {C::cobUnicredES, "1234", "0012345"},
      // Banrisul, Banestes, BRB, Banese, Nordeste, HSBC and Safra.
      {C::cobBanrisul, "1234", "0012345"}, {C::cobBanestes, "1234", "0012345"}, {C::cobBRB, "1234", "0012345"},
      {C::cobBanese, "1234", "0012345"}, {C::cobBancoDoNordeste, "1234", "0012345"}, {C::cobHSBC, "1234", "0012345"},
      {C::cobBancoSafra, "1234", "0012345"},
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
