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
  // Santander, Sicoob, Sicredi, Unicred, Mercantil and Citibank
  for (const auto tipo : {qv::boleto::TZIRoTipoCobranca::cobSantander,
                          qv::boleto::TZIRoTipoCobranca::cobBancoSofisaSantander,
                          qv::boleto::TZIRoTipoCobranca::cobBancoob, qv::boleto::TZIRoTipoCobranca::cobSicred,
                          qv::boleto::TZIRoTipoCobranca::cobBancoMercantil, qv::boleto::TZIRoTipoCobranca::cobUnicredRS,
                          qv::boleto::TZIRoTipoCobranca::cobUnicredSC, qv::boleto::TZIRoTipoCobranca::cobUnicredES}) {
    for (const bool assume : {false, true}) {
      try {
        qv::boleto::TREVuRirovu boletos;
        boletos.Banco().SetTipoCobranca(tipo);
        boletos.Cedente().SetAgencia("1234");
        boletos.Cedente().SetConta("0012345");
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
