#pragma once
// What the receivables window's charging actions call outside the finance module: the bank-slip
// controller, the overdue-customer warning and the Tovanel charge use cases (`ICobrancaTitulos`),
// and the NFS-e window (`IJanelaNFSeTitulo`, which the NFS-e module defines). The modules that build
// them install a factory; until one is installed the actions tell the user the service is not
// available. Also the rules of those actions that need no window: the texts, file names and the
// NFS-e item of a title.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/services/nfse/JanelaNFSeTitulo.h"
#include "fiscal/services/nfse/NFSeEmMontagem.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"

namespace qv::data {
class DataSet;
}

namespace qv::finance::cobranca {

// A charge the provider refused: the customer's name and the title's number.
struct TTovanelError {
  std::string nome;
  std::string numero;
};

// The e-mail of one title's charge.
struct TPixEmail {
  std::int64_t codigo = 0;
  std::string mensagem;
  bool enviado = false;
};

class ICobrancaTitulos {
 public:
  virtual ~ICobrancaTitulos() = default;
  // The warning about customers with past-due slips: true to go on (also with nothing to warn).
  virtual bool ExibeAvisoClientesEmAtraso(const std::vector<std::int64_t>& clientes) = 0;
  // Issues the bank slips of the titles; `modo` 0 generates, 1 generates and prints.
  virtual void ImprimirBoletos(int modo, const std::vector<std::int64_t>& titulos) = 0;
  // Creates the Tovanel charges of the titles; the refused ones come back.
  virtual std::vector<TTovanelError> NovaCobranca(const std::vector<std::int64_t>& titulos) = 0;
  virtual void ImprimeCobranca(const std::vector<std::int64_t>& titulos) = 0;
  virtual std::vector<TPixEmail> EnviarCobrancaPorEmail(const std::vector<std::int64_t>& titulos) = 0;
  // Keeps the lines of the unsent e-mails in a log file of the install root's Log/Pix.
  virtual void GerarLogEmail(const std::vector<std::string>& linhas) = 0;
  // Saves the PDF of the titles' charges to `arquivo`; raises the provider's error otherwise.
  virtual void SalvarPdfCobranca(const std::string& arquivo, const std::vector<std::int64_t>& titulos) = 0;
  // The folder picker opened at `inicial`: the folder chosen with a trailing separator, or empty.
  virtual std::string BuscaDiretorio(const std::string& inicial) = 0;
  // Shows the folder in the desktop's file manager.
  virtual void AbreDiretorio(const std::string& pasta) = 0;
};

// The NFS-e window, which the NFS-e module installs (its interface lives there, below finance).
using qv::servicos::CampoNFSe;
using qv::servicos::CriaJanelaNFSe;
using qv::servicos::FabricaJanelaNFSe;
using qv::servicos::IJanelaNFSeTitulo;
using qv::servicos::SetFabricaJanelaNFSe;

// The order printout over the rows of TConsulta::ImprimirPedido; the sales module installs it.
using ImpressaoPedido = std::function<void(const qv::data::DataSet& pedido)>;
void SetImpressaoPedido(ImpressaoPedido f);
// Raises "... não está disponível nesta instalação." when none was installed.
void ImprimePedido(const qv::data::DataSet& pedido);

using FabricaCobranca = std::function<std::unique_ptr<ICobrancaTitulos>()>;
void SetFabricaCobranca(FabricaCobranca f);
// Raises "... não está disponível nesta instalação." when no module installed one.
std::unique_ptr<ICobrancaTitulos> CriaCobranca();

// ---- the rules of the actions ------------------------------------------------------------------

// At most this many titles are charged by Pix at once.
constexpr int kLimiteCobrancaPix = 200;
// From this many failures on, the report is cut short and the log's folder offered.
constexpr int kFalhasResumidas = 12;

// Install root's Log/Pix/Erros-dd.mm.yyyy.txt.
std::filesystem::path ArquivoErrosPix(qv::data::Date dia);
// Writes the failure lines (name + " - " + number), one a line; the file's path.
std::filesystem::path GravaErrosPix(const std::vector<TTovanelError>& falhas, qv::data::Date dia);
// What the failure report shows: "Títulos Inconsistentes: \r\n" and every line with fewer than
// `kFalhasResumidas` failures; otherwise the first 300 characters of the lines.
std::string TextoFalhasPix(const std::vector<TTovanelError>& falhas);
// folder + external code of the customer's first title + "-" + name without mask + ".pdf".
std::string ArquivoPdfCliente(const std::string& pasta, std::int64_t codigoExterno, const std::string& nome);

// One title of the receipts and of the per-customer PDFs, in list order.
struct TituloMarcado {
  std::int64_t codigo = 0;
  std::int64_t codigoExterno = 0;
  std::int64_t cliente = 0;
  std::int64_t codExCliente = 0;
  std::string nomeCliente;
  std::string numero;
  qv::data::Date vencimento;
  qv::data::Date recebimento;
  qv::data::Currency valorRecebido;
};

// The customers of `titulos` in order of first appearance, each with its titles' keys.
struct CobrancaCliente {
  std::int64_t codigoExterno = 0;  // of the customer's first title
  std::string nome;
  std::vector<std::int64_t> titulos;
};
std::vector<CobrancaCliente> AgrupaPorCliente(const std::vector<TituloMarcado>& titulos);

// The A4 receipt's description: "RECEBIMENTO DO TÍTULO(S) Nº " + numbers joined by " , ".
std::string DescricaoRecibo(const std::vector<TituloMarcado>& titulos);
// The thermal receipt's titles text: the first as number + "   Dt. Rec: " + receipt +
// "   Dt. Venc: " + due, the others after " , " with "Dt. Receb.:" and "Dt. Venc.:".
std::string TitulosReciboTermica(const std::vector<TituloMarcado>& titulos);
// A text trimmed and cut to characters 1-35 and 36-60 (two printed lines).
std::pair<std::string, std::string> DuasLinhas(const std::string& texto);
qv::data::Currency TotalRecebido(const std::vector<TituloMarcado>& titulos);

// The configured service as the NFS-e item of a title of value `valor`.
struct ServicoNFSe {
  std::int64_t codigo = 0;
  std::int64_t codigoExterno = 0;
  std::string descricao;
  std::int64_t cnaeTipo = 0;
  std::int64_t cnae = 0;
  std::string cnaeDescricao;
  std::int64_t nbs = 0;  // the NBS's nine digits, 0 without one
  std::string codMunicipal;
  std::string codFederal;
  std::string aliquotaIss;  // as the register keeps it
  std::int64_t cstPis = 0;
  std::int64_t cstCofins = 0;
};
std::vector<CampoNFSe> ItemNFSeTitulo(const ServicoNFSe& servico, const std::string& uf, std::int64_t codMunicipio,
                                      qv::data::Currency valor);
// One service line of a document as the NFS-e's item number `controle`: the service's register
// data, the line's description, quantity, unit value and unconditional discount, every computed
// value 0 for the window to compute.
struct LinhaNFSe {
  int controle = 1;
  std::string descricao;
  std::string quantidade = "1";  // with a point
  qv::data::Currency valorServico;
  qv::data::Currency descontoIncondicionado;
};
std::vector<CampoNFSe> ItemNFSe(const ServicoNFSe& servico, const std::string& uf, std::int64_t codMunicipio,
                                const LinhaNFSe& linha);
// The NFS-e data of the service register's row `servico`; nullopt when there is none.
std::optional<ServicoNFSe> LeServicoNFSe(std::int64_t servico);

// The NFS-e of the receivable title of key `titulo` and value `valor`, built into `nota` with no
// window: the new note's header marked as coming from a receivable title, for the taker of external
// code `codExTomador` (the company's UF and municipality), one line of the configured `servico` at
// the title's value, its taxes and the note's totals. Nothing is saved: the window's save links it.
void MontaNFSeTitulo(std::int64_t titulo, std::int64_t codExTomador, qv::data::Currency valor,
                     const ServicoNFSe& servico, qv::servicos::TNFSeEmMontagem& nota);

}  // namespace qv::finance::cobranca
