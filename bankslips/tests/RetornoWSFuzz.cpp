// Fuzz target of the bank clients' answer readers: any bytes read as the answer of every client in the
// dispatcher's table, for each operation, with a title and as a list, under a success and two refusal statuses.
// Reporting a bad answer is the reader's right (an exception or false); crashing, hanging or leaking is not.
#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/REVuRirovu.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/ws/BoletoWS.h"
#include "bankslips/ws/BoletoWSClass.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  using namespace qv::boleto;
  const std::string texto(reinterpret_cast<const char*>(dados), tamanho);
  constexpr TOperacao kOperacoes[] = {TOperacao::tpInclui,          TOperacao::tpAltera,   TOperacao::tpBaixa,
                                      TOperacao::tpConsulta,        TOperacao::tpConsultaDetalhe,
                                      TOperacao::tpPIXCriar,        TOperacao::tpPIXConsultar};
  for (const TZIRoLinhaParWS& par : ParesWS()) {
    for (const TOperacao op : kOperacoes) {
      for (const bool comTitulo : {true, false}) {
        for (const int status : {200, 400, 404}) {
          TREVuRirovu boletos;
          boletos.Banco().SetTipoCobranca(par.tipo);
          boletos.Cedente().CedenteWS.IndicadorPix = true;
          boletos.Configuracoes().WebService.Operacao = op;
          if (comTitulo) boletos.CriarTituloNaLista();
          try {
            auto leitor = par.criarRetorno(boletos);
            leitor->FRetWS = texto;
            leitor->HTTPResultCode = status;
            leitor->RetornoEnvio(0);
          } catch (const std::exception&) {
          }
        }
      }
    }
  }
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
