// Fuzz target of the bank clients' answer readers: any bytes read as the answer of one client of the
// dispatcher's table (the first byte picks it) to one operation, with a title or as a list, under a success or
// one of two refusal statuses (the second byte picks them): one read a run.
// Reporting a bad answer is the reader's right (an exception or false); crashing, hanging or leaking is not.
#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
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
  if (tamanho < 2 || ParesWS().empty()) return 0;
  const std::string texto(reinterpret_cast<const char*>(dados) + 2, tamanho - 2);
  constexpr TOperacao kOperacoes[] = {TOperacao::tpInclui,          TOperacao::tpAltera,   TOperacao::tpBaixa,
                                      TOperacao::tpConsulta,        TOperacao::tpConsultaDetalhe,
                                      TOperacao::tpPIXCriar,        TOperacao::tpPIXConsultar};
  constexpr int kStatus[] = {200, 400, 404};
  const TLinhaParWS& par = ParesWS()[dados[0] % ParesWS().size()];
  const unsigned modo = dados[1] % (std::size(kOperacoes) * 2 * std::size(kStatus));
  const TOperacao op = kOperacoes[modo % std::size(kOperacoes)];
  const bool comTitulo = modo / std::size(kOperacoes) % 2 == 0;
  const int status = kStatus[modo / std::size(kOperacoes) / 2];
  TMotorBoleto boletos;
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
  return 0;
}

#ifdef QV_FUZZ_DRIVER
#include "tests/support/FuzzDriver.h"
#endif
