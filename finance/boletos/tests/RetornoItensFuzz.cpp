// Fuzz target of what a return file becomes before the server is asked: any bytes read as the
// reference bank's return (the first byte says whether the beneficiary is taken from the file), each title made a return item, its numbers read and its effect on a title
// of every status decided. Refusing a file is the reader's right; crashing, reading past a text or
// leaking is not. With clang and -fsanitize=fuzzer it is a libFuzzer target; otherwise
// QV_FUZZ_DRIVER adds a main that feeds it the seeds and repeatable mutations of them.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "finance/boletos/Retorno.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  // The first byte says whether the beneficiary is taken from the file; the rest is the file.
  if (tamanho == 0) return 0;
  const std::string_view texto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
  using namespace qv::finance::boletos;
  // The path the record keeps is cut by characters: any bytes may name a file.
  (void)ArquivoRetornoGravado(texto);
  {
    const bool assume = dados[0] % 2 == 1;
    qv::boleto::TMotorBoleto motor;
    motor.Banco().SetTipoCobranca(qv::boleto::TTipoCobranca::cobBradesco);
    motor.Cedente().CodigoCedente = "4567890";
    motor.Cedente().SetAgencia("1234");
    motor.Cedente().SetConta("0012345");
    motor.Cedente().SetCNPJCPF("11222333000181");
    motor.LeCedenteRetorno = assume;
    try {
      motor.LerRetorno(texto);
    } catch (const std::exception&) {
      return 0;
    }
    TotaisRetorno totais;
    for (const auto& t : motor.ListadeBoletos()) {
      const TRetorno item(*t);
      const auto seu = NumeroRetorno(item.SeuNumero);
      if (!NumeroRetorno(item.NossoNumero)) (void)MotivoNossoNumeroInvalido(item.MotivoRejeicaoComando);
      if (!seu) (void)MotivoTituloNaoLocalizado(item.MotivoRejeicaoComando);
      for (const char status : {'A', 'P', 'R', 'B', 'C', '\0'}) {
        const auto a = AplicacaoDoRetorno(status, item, item.ValorDocumento);
        if (a.liquida) totais.valorRecebido += item.ValorRecebido;
      }
      ++totais.titulosRetorno;
    }
    (void)ResumoRetorno(totais);
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
