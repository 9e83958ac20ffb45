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
  // The readers of Itaú, of the banks on its tables or its numbering, and of those that issue through it.
  using C = qv::boleto::TZIRoTipoCobranca;
  for (const auto tipo : {C::cobItau, C::cobBancoSofisaItau, C::cobBancoInter, C::cobBS2, C::cobDaycoval,
                          C::cobBancoPine, C::cobBancoPineBradesco, C::cobBancoOriginal, C::cobBancoVotorantim,
                          C::cobBancoFibra, C::cobBancoIndustrialBrasil}) {
    for (const bool assume : {false, true}) {
      try {
        qv::boleto::TREVuRirovu boletos;
        boletos.Banco().SetTipoCobranca(tipo);
        boletos.Cedente().SetAgencia("0057");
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
