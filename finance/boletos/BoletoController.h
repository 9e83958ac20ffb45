#pragma once
// The entry point of the program's bank slips: which bank module serves a bank kind, clearing code or
// account, and the slip operations the windows start (the account and layout questions, the titles
// that still need slips, the refusal of operations on titles tied to live slips).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "finance/boletos/ModuloBancario.h"

namespace qv::boleto {
enum class TTipoCobranca : std::uint8_t;
}  // namespace qv::boleto

namespace qv::core {
class TClasseBase;
using TListaObjetos = std::vector<std::shared_ptr<TClasseBase>>;
}  // namespace qv::core

namespace qv::finance::boletos {

class TBoletoUtil;

// What a code names: an account (its bank and layout) or a bank record (no layout).
enum class TTipoConsulta { tcConta, tcBanco };

struct TBoletoController {
  // The driver with the lists of the bank's engine class in layout `pCnab` ("240", else 400); the base's
  // lists for a bank that issues no slips.
  static std::unique_ptr<IModuloBancario> GetModuloBancario(qv::boleto::TTipoCobranca pBanco,
                                                            std::string_view pCnab);
  // The same from a clearing code; the bank name is not used.
  static std::unique_ptr<IModuloBancario> GetModuloBancario(std::string_view pCompensacao,
                                                            std::string_view pNomeBanco, std::string_view pCnab);
  // The same for the account or bank record of that code.
  static std::unique_ptr<IModuloBancario> GetModuloBancario(std::int64_t pCodConta, TTipoConsulta pTipoConsulta);
  // The driver of an account's bank and layout, made with the account.
  static std::unique_ptr<TBoletoUtil> ModuloDaConta(std::int64_t pCodConta);
  // The program's own table of the banks its slips reach; any other code gives cobNenhum.
  static qv::boleto::TTipoCobranca ConverteCompensacaoToTipoCobranca(std::string_view pCompensacao);
  // True when the driver issues slips for the bank of that clearing code.
  static bool BancoEmiteBoleto(std::string_view pCompensacao);

  enum class TTipoInclusaoTitulo { ttiBoleto, ttiBoletoImpresao };

  // The windows install how the user picks the issuing account and the printout layout; each picker
  // returns the choice or ends the action with SilentAbort when the user cancels. Until installed,
  // asking raises that the choice is not available.
  using SeletorConta = std::function<std::int64_t()>;
  using SeletorLayout = std::function<int()>;
  static void SetSeletores(SeletorConta pConta, SeletorLayout pLayout);
  static std::int64_t SelecionaConta();
  static int SelecionaLayout();
  // The printout layouts as the layout question offers them, in their order.
  static std::vector<std::string> DescricoesLayout();

  // Slips for the titles through the module of the account the user picks.
  static void GerarBoletos(const qv::core::TListaObjetos& pListaTitulos, TTipoInclusaoTitulo pTipoInclusao,
                           int pLayOut);
  // Slips only for the titles without a live slip (the account is asked only then); with printing,
  // the layout is asked first and every live slip of the titles is printed.
  static void Imprimir(TTipoInclusaoTitulo pTipoInclusao, const std::vector<std::int64_t>& pListaCodigoTitulos);
  static void Imprimir(TTipoInclusaoTitulo pTipoInclusao, const std::vector<std::int64_t>& pListaCodigoTitulos,
                       int pLayOut);

  // The slip window's operations on the marked slips (by list or by their codes): remittance with
  // the standard layout, printing, PDF and e-mail after the layout question. Nothing marked warns
  // "Selecione Título antes de prosseguir". The return is processed for an account the user picks
  // and needs no slips.
  static void ExecutaOperacaoBoleto(int pOperacao, qv::core::TListaObjetos& pListaBoleto);
  static void ExecutaOperacaoBoleto(int pOperacao, const std::vector<std::int64_t>& pListaCodigoBoletos);
  // Prints stored slips: each bank's slips, each account's, layout 400 then 240.
  static void ReimprimirBoleto(qv::core::TListaObjetos& pListaBoleto, int pLayOut);
  // Runs the operation (not the return) on the slips by bank kind, then by account, each account's
  // layout-400 slips before its layout-240 ones, both with the account's next remittance number.
  // Slips of any other layout are left out.
  static void ProcessarBoleto(int pOperacao, qv::core::TListaObjetos& pListaBoleto, int pLayOut);

  // Raise "Atenção" and the message (or the list of the live slips) when a title has a slip that is
  // open, confirmed or settled; refused and written-off slips do not tie their titles.
  static void ValidaTitulosComBoletosVinculados(const std::vector<std::int64_t>& pListaCodigoTitulos,
                                                std::string_view pMensagem);
  static void ValidaTitulosComBoletosVinculados(std::int64_t pCodigoTitulo, std::string_view pMensagem);
  static void ValidaTitulosComBoletosVinculados(const std::vector<std::int64_t>& pListaCodigoTitulos);
  static void ValidaTitulosComBoletosVinculados(std::int64_t pCodigoTitulo);
};

}  // namespace qv::finance::boletos
