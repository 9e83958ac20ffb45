// Fuzz target of the version file reader: any bytes read as the version list of cloud storage and as
// one package's entry of each kind. Refusing a file is the reader's right (AppError); crashing or
// leaking is not.
#include "app/abertura/Versao.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
  try {
    if (const auto c = qv::app::TControle_Versao::FromJsonString(texto)) (void)c->ToJsonString();
  } catch (const std::exception&) {
  }
  using qv::app::TTipoVersao;
  for (TTipoVersao tipo : {TTipoVersao::Release, TTipoVersao::NFe, TTipoVersao::Imagens}) {
    try {
      const auto v = qv::app::TVersao::FromJsonString(tipo, texto);
      (void)v.versaoBase();
      (void)v.versaoFinal();
      (void)qv::app::PartesVersao(v.Versao);
    } catch (const std::exception&) {
    }
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
