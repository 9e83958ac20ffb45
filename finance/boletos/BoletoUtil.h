#pragma once
// The slip driver of the program. What differs from bank to bank (the settings' code lists and hints, the
// movements a bank takes, how a title's interest, fine and discount are filled) is the engine's bank class's
// (bankslips/RegrasConta.h): the driver asks it for the account's bank and layout.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/ClasseBase.h"
#include "finance/boletos/Boleto.h"
#include "finance/boletos/ModuloBancario.h"

namespace qv::boleto {
class TMotorBoleto;
struct TRegrasConta;
enum class TTipoCobranca : std::uint8_t;
class TTitulo;
class TSacado;
}  // namespace qv::boleto

namespace qv::finance::boletos {

struct TPlanoRetorno;
struct TotaisRetorno;

// What the driver does with stored slips.
enum class TOperacao { ToRetorno, ToRemessa, ToImpressao, ToSalvarPDF, ToEmail };

// A driver made with an account reads the account and its slip settings and numbers, fills and
// stores the slips of its titles; one made without serves the lists only.
class TBoletoUtil : public IModuloBancario {
 public:
  // The base's lists, for no bank in particular.
  TBoletoUtil();
  // The lists of bank kind `pBanco` in layout `pCnab` ("240", else 400), without an account.
  TBoletoUtil(qv::boleto::TTipoCobranca pBanco, std::string_view pCnab);
  // The account's, by its bank and its settings' layout.
  explicit TBoletoUtil(std::int64_t pCodConta);
  ~TBoletoUtil() override;
  CodigosModuloBancario EspecieTitulo() const override;
  CodigosModuloBancario TipoOcorrencia() const override;
  CodigosModuloBancario TipoMora() const override;
  CodigosModuloBancario TipoMulta() const override;
  CodigosModuloBancario TipoCarteira() const override;
  CodigosModuloBancario TipoDesconto() const override;
  CodigosModuloBancario TipoCobranca() const override;
  std::string InfCarteira() const override;
  std::string InfDesconto() const override;
  std::string InfMulta() const override;
  std::string InfMora() const override;
  qv::boleto::TTipoOcorrencia GetTipoOcorrenciaRemessa(std::string_view codigo) const override;

  // The bank's table the driver serves, and whether it is its CNAB 240 one.
  const qv::boleto::TRegrasConta& Regras() const { return *regras_; }
  bool Layout240() const { return layout240_; }

  // The titles (of the driver's account) become slips stored with the titles' numbers and the
  // account's counter in one commit; nothing is stored when any step fails. The caller keeps the
  // titles, whose NOSSONUMERO is updated in place.
  // With pPrint, once stored, the slips are written as PDFs and printed (ImprimeBoletosGerados).
  void GeraBoleto(const qv::core::TListaObjetos& pListaTitulo, bool pPrint = false, int pLayOut = 0);
  // One PDF per title of the last generation under the install root's Boleto/PDF, each holding all
  // its slips ("Boleto" + the title's code + ".PDF"); the files written.
  std::vector<std::string> GeraPDFBoletosGerados(int pLayOut = 0);
  void ImprimeBoletosGerados(int pLayOut = 0);

  // One operation on stored slips of one bank account (bank and beneficiary come from the first);
  // pCnab is "240" or "400". The list is sorted in place by payer number, then due date.
  // Printing raises each slip's print counter on the server, one commit each, before printing.
  void Execute(TOperacao pOperacao, std::string_view pCnab, std::string_view pRemessa,
               qv::core::TListaObjetos& pListaBoleto, int pLayOut);
  // The folder question of the PDF saving: the folder chosen (with a trailing separator) or empty
  // when the user cancels. The windows install it.
  using SeletorPasta = std::function<std::string(const std::string& inicial)>;
  static void SetSeletorPasta(SeletorPasta f);

  // The HTML page of a slip mail around `linhas`: the first is the greeting in the header, the
  // others the slips' lines under the company's trade name; the company's data in the footer.
  static std::vector<std::string> MontaCorpoEmail(const std::vector<std::string>& linhas);

  // The bank return file of the driver's account, processed as the windows installed it (the user picks the
  // file, answers the plan's questions and picks where the receipts go; see TPlanoRetorno).
  void Execute(TOperacao pOperacao);
  // The return processing's questions, installed by the windows: the file (empty when cancelled),
  // the cost centre and the income chart entry of the receipts (0 when cancelled).
  struct SeletoresRetorno {
    std::function<std::string()> arquivo;
    std::function<std::int64_t()> centroCusto;
    std::function<std::int64_t()> planoConta;
  };
  static void SetSeletoresRetorno(SeletoresRetorno s);
  static const SeletoresRetorno& Seletores();
  // How the windows run a return processing with the user, installed by them.
  using ProcessaRetorno = std::function<void(TBoletoUtil&)>;
  static void SetProcessaRetorno(ProcessaRetorno f);
  // The steps of a return processing (TPlanoRetorno): the file read and its items, a file already
  // processed recognised by its digest; the titles found and the items applied in memory; all of it
  // written in one commit, the receipts posted to `centroCusto` and `planoConta`, and its totals given back.
  // Each refusal raises with the user's text; nothing is written before AplicaRetorno.
  void ExigeContaRetorno();
  TPlanoRetorno LeRetorno(const std::string& caminho);
  void LocalizaTitulos(TPlanoRetorno& plano);
  TotaisRetorno AplicaRetorno(TPlanoRetorno& plano, std::int64_t centroCusto, std::int64_t planoConta);
  // The file name a payer's PDF gets: the name's letters, digits, blanks, "-", "_" and "."; a name
  // another payer of the run already took gets "_" and the payer's digits.
  static std::string NomeArquivoPagador(const std::string& nome, const std::string& documento,
                                        std::vector<std::pair<std::string, std::string>>& usados);
  // The remittance file's name: Itaú's the number in six digits, every other bank's "CBR" + today's
  // day and month + "_" + the number in three digits (longer numbers keep their rightmost digits).
  static std::string GetNomeArquivoRemessa(qv::boleto::TTipoCobranca pBanco, std::string_view pRemessa);
  static void OrdenaListaPorCnpj(qv::core::TListaObjetos& pListaBoleto);
  // Negative when A goes first: payer number by character codes, then the earlier due date.
  static int CompararPorCNPJ(const qv::core::TClasseBase& A, const qv::core::TClasseBase& B);
  // Appends to the engine one title rebuilt from a stored slip.
  void PreencheTituloBoleto(const qv::core::TClasseBase& pBoleto);
  static void CriaSacadoBoleto(const qv::core::TClasseBase& pBoleto, qv::boleto::TSacado& pSacado);

  // Width of a new nosso número.
  int GetTamanhoNossoNumero() const;
  // The title's number, or the account's next one (written into the title); the counter follows.
  std::string GeraNossoNumero(qv::core::TClasseBase& titulo);
  qv::data::Currency ValorComTaxa(qv::data::Currency valor) const;

  // Puts the engine's bank and beneficiary as the account and its settings say.
  void PreparaMotor();
  // One engine title from a receivable title and its payer, as a generation fills it.
  void PreencheTitulo(qv::boleto::TTitulo& t, qv::core::TClasseBase& titulo, const TTomador& pagador,
                      qv::data::Date processamento);
  // The engine's bank and beneficiary from the first stored slip of a list (the operations on stored
  // slips serve one account at a time); an empty list is refused.
  void ConfiguraBancoBoleto(const qv::core::TListaObjetos& pListaBoleto);
  void ConfiguraCedenteBoleto(const qv::core::TListaObjetos& pListaBoleto);
  // A driver made without an account takes these records as its account and settings.
  void UsaConta(std::unique_ptr<qv::core::TClasseBase> conta, std::unique_ptr<qv::core::TClasseBase> configuracao);

  qv::boleto::TMotorBoleto& Motor();
  qv::core::TClasseBase& Configuracao();
  qv::core::TClasseBase& Conta();

 private:
  struct Estado;
  // The bank's table of the account's bank and layout.
  void RegrasDaConta();
  void CarregaConta(std::int64_t pCodConta);
  void CriaDiretorios();
  void ToImpressao(qv::core::TListaObjetos& pListaBoleto);
  void ToSalvarPDF(qv::core::TListaObjetos& pListaBoleto);
  void ToRemessa(std::string_view pCnab, std::string_view pRemessa, qv::core::TListaObjetos& pListaBoleto);
  void EnviaEmail(qv::core::TListaObjetos& pListaBoleto);
  std::vector<TRetorno> LerRetornoBanco(std::string_view conteudo);
  void ConfiguraRelatorio(int pLayOut);
  void CarregaTomadores(const qv::core::TListaObjetos& titulos);
  void ConfiguraBancoConta();
  void ConfiguraCedenteConta();
  void PreencheTitulos();
  // pImpressos: the slips are printed once stored, and count one printing.
  void GravaBoletos(bool pImpressos);

  // A table of the engine's, which lives as long as the program.
  const qv::boleto::TRegrasConta* regras_;
  bool layout240_ = false;
  std::unique_ptr<Estado> e_;
};

}  // namespace qv::finance::boletos
