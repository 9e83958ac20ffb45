#pragma once
// The receipt of a document (sales order, consignment, service order): the user divides its total
// among cash and the payment forms, and one server batch writes the money record of every payment,
// the document's payment lines, the link rows naming every record written, and the document's new
// state, after the guard that fails the batch when another workstation changed the document since
// it was read. The three documents differ by a table (PerfilRecebimento), not by copies; the
// screens bind their grids to the datasets held here.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"

namespace qv::core {
class TClasseBase;
}

namespace qv::vendas {

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Date;

// Crediário without a term to apply: the refusal, and where a new company registers the term (the
// billing offers the customer's own crediário terms, else the default ones of the crediário form).
inline constexpr const char* kSemPrazoCrediario = "Não há prazo do tipo crediário cadastrado";
inline constexpr const char* kOndePrazoCrediario =
    "Cadastre em \"Cadastro\", \"Prazo\" um prazo da forma de pagamento \"CREDIÁRIO\" marcado como \"Usar como "
    "padrão do Sistema\", ou um prazo de crediário no cadastro do cliente.";

// A payment line: its ORDEM and NF-e payment code (empty: the card code, by the last card read).
struct LinhaPagamento {
  int ordem;
  std::string_view codigo;
};

// The six payment tabs, in the order the receipt checks them for a half-entered row.
enum class AbaPagamento { Cartao, Cheque, Crediario, Credito, Carteira, Transferencia };

// What one kind of document gives the receipt.
struct PerfilRecebimento {
  std::string_view classeDocumento;        // the document's class, and the batch's module name
  std::string_view prefixo;                // "PED": document numbers "PED123"
  std::string_view campoNumero;            // the document's number field
  std::string_view campoCodigoExterno;     // its customer's external code
  std::string_view tipoDocumentoCartao;    // TIPODOCUMENTO of its cards
  std::string_view tipoDocumento;          // ... of its titles
  std::string_view tipoDocumentoCheque;    // ... of its cheques
  std::string_view tipoDocumentoCarteira;  // ... of its digital wallets
  std::string_view tipoDocumentoTransferencia;  // ... of its transfers
  int origemCredito;                       // TIPODOCORIGEM of its credit lines
  std::string_view tipoMovimentoDinheiro;  // TIPODOCUMENTO of its cash movement
  std::string_view descricaoDinheiro;      // cash movement's description, followed by the number
  std::string_view descricaoTransferencia;
  std::string_view descricaoTitulo;        // "REFERENTE AO PEDIDO "
  std::string_view descricaoCheque;        // the cheque's note, followed by the number
  std::string_view classePagamento;        // the payment-line class
  std::string_view campoPagamento;         // its field holding the document key
  std::string_view campoValorPagamento;    // its field holding the value
  // The refusals of totals that do not close.
  std::string_view recebidoMaior;
  std::string_view existemRestantes;
  // Queues the guard that fails the batch when the document is no longer billable.
  void (*confere)(std::int64_t codigo);
  // Queues the document's new state; always the batch's last write.
  void (*atualizaDocumento)(std::int64_t codigo);
  // What atualizaDocumento reads, asked ahead (TDAOConexao::LeAntes) in the opening's request: the
  // receipt's own request then carries no read before its writes. Null: nothing asked ahead.
  void (*leAntesDeGravar)(std::int64_t codigo) = nullptr;
  // The server's functions of the document's state as read with it and of the guard the save carries
  // it back to, refusing a document changed since; empty: the state is not carried.
  std::string_view funcaoVersao;
  std::string_view funcaoConfereVersao;
  // By form: cash, cards, crediário, bank slip, cheques, credit, wallets, transfers, Pix.
  std::vector<LinhaPagamento> linhas;
  // The tabs the screen offers, in its order.
  std::vector<AbaPagamento> abas;
  bool boletos = true;        // the crediário tab also takes bank slips
  bool prePagamentos = true;  // payments taken by another program are loaded on opening
  bool totalPagamentoDigital = false;  // the screen shows wallets, transfers and Pix summed
  // A row still being entered when the receipt is written: dropped, else refused.
  bool descartaPendentes = false;
};
const PerfilRecebimento& PerfilPedido();
const PerfilRecebimento& PerfilConsignacao();
const PerfilRecebimento& PerfilOrdemServico();

struct RecusaRecebimento {
  std::string mensagem;
  std::optional<AbaPagamento> aba;  // the tab to show, for a half-entered row
};

struct Totalizadores {
  Currency Dinheiro, Cartao, Crediario, Cheque, Credito, CarteiraDigital, Transferencia, Pix;
  Currency Recebido, Restante;
};

// The cash-receipt settings of the document's configuration section.
struct ContaRecebimentoDinheiro {
  std::int64_t conta = 0, planoContas = 0, centroCusto = 0;
  bool Preenchida() const { return conta != 0 && planoContas != 0 && centroCusto != 0; }
};

// Where an app's Pix pre-payment lands (the point-of-sale payment settings).
struct DestinoPixPrePagamento {
  std::int64_t conta = 0, planoConta = 0, centroCusto = 0;
  std::string codigoPlano, nomePlanoConta;
};

class TRecebimento {
 public:
  explicit TRecebimento(const PerfilRecebimento& perfil);

  // Reads the document into cdspedido and opens every dataset empty with one cash row of 0. The
  // total is the net value, plus the ICMS-ST when `somaST` (the screen asks) and it is above 0.
  void Abre(std::int64_t codigo, bool somaST);
  // Queues the document's read into cdspedido: inside a read batch it joins the batch's request, and
  // the next Abre of that document takes it as read. Its crediário terms and pre-payments, which the
  // server finds by the document's key, are queued with it and taken by that Abre too.
  void LeDocumento(std::int64_t codigo);
  bool TemST() const;

  ContaRecebimentoDinheiro contaDinheiro;
  DestinoPixPrePagamento destinoPix;

  // The crediário terms offered: the customer's own, else every default term.
  DataSet cdsPrazos;
  // The document's state as read with it (PerfilRecebimento::funcaoVersao).
  DataSet cdsVersao;
  DataSet cdspedido, cdsdinheiro, cdscartao, cdscrediario, cdscheque, cdsCredito, cdscarteirasdigitais,
      cdsTransfBancPix;

  Currency ValorTotal() const { return total_; }
  Totalizadores CalculaTotalizadores() const;
  void SetDinheiro(Currency valor);

  // ---- entry helpers of the tabs ----
  // A card of the administrator: its days and card kind from the register, split into instalments
  // (count kept at 1 unless it is an instalment credit card), each `DIASPAGAMENTO` days apart.
  void IncluiCartao(std::int64_t codAdministradora, Date movimento, int parcelas, std::string_view autorizacao,
                    Currency valor);
  // The one instalment plan of the receipt: refused while one is listed, and beyond the customer's
  // credit (the billing customer's when there is one).
  void IncluiCrediario(Currency valor, int parcelas, int diasPagamento, Date primeiroVencimento,
                       int tipoCredBoleto, Date dataTitulo);
  // Customer credit spent: refused above what is left of CREDITOUSO after the rows already listed.
  void IncluiCredito(Currency valor);
  // Transfer (tipo 0) or Pix (tipo 1) to an account, with its chart entry and cost centre.
  void IncluiTransferencia(int tipo, Currency valor, std::int64_t conta, std::int64_t centroCusto,
                           std::int64_t planoConta);
  // The customer's crediário terms (form of payment 4), or the default ones when it has none.
  void PreencheCdsPrazosCliente();
  // What the term of row `linha` of cdsPrazos proposes for a plan dated `dataTitulo`, entered `hoje`:
  // the first due date, the count (the term's limit), the interval and the value still to receive.
  struct PropostaCrediario {
    Date vencimento;
    int parcelas = 1;
    int parcelasPermitidas = 1;
    int dias = 0;
    Currency valor;
  };
  PropostaCrediario AplicaPrazo(int linha, Date dataTitulo, Date hoje) const;

  // A cheque of the document's customer, validated as the cheque tab does.
  struct Cheque {
    std::string cnpjCpf, agencia, conta, numero, nomeEmissor, tipoPessoa = "F";
    std::int64_t codBanco = 0;
    bool terceiros = false;  // stored "S" / "N"
    Date bomPara;
    Currency valor;
  };
  void IncluiCheque(const Cheque& c);
  // A digital-wallet payment (0 PicPay, 1 Mercado Pago) with its authorisation.
  void IncluiCarteira(int tipoCarteira, std::string_view autorizacao, Currency valor);

  // What the customer may still spend of their credit in this receipt: the document's CREDITOUSO,
  // or, for a document that does not carry it, what the caller read into creditoUsoTotal.
  Currency CreditoDisponivel() const;
  Currency creditoUsoTotal;

  // A half-entered row or totals that do not close; nothing when the receipt may be written.
  std::optional<RecusaRecebimento> Recusa() const;
  // Cancels the rows still being entered (the documents whose receipt drops them).
  void DescartaPendentes();
  // Writes the receipt in one batch committed under the document's class. A refusal raises its
  // message; any failure rolls everything back and raises "Erro ao gravar" with the cause, leaving
  // every dataset as the user entered it.
  void GravarRecebimento();

  // Loads the document's pre-payments into the tabs (cash ones add up); a pre-payment that cannot
  // be read is skipped and its error returned, so the screen opens without it.
  std::string CarregaPrePagamentos();

  const PerfilRecebimento& Perfil() const { return perfil_; }
  std::string NumeroDocumento() const;  // "PED123"

 private:
  void Grava();
  const PerfilRecebimento& perfil_;
  Currency total_;
  // The pre-payments of document `prePagamentosDe_`, read with its terms when it was opened.
  DataSet prePagamentos_;
  std::int64_t prePagamentosDe_ = 0;
  // The document LeDocumento queued into cdspedido, until Abre takes it (0: none).
  std::int64_t lidoDe_ = 0;
  // The terms' reads (the customer's own, the default ones) of document `prazosDe_`, queued by
  // LeDocumento, until PreencheCdsPrazosCliente takes them (0: none).
  DataSet prazosCliente_, prazosPadrao_;
  std::int64_t prazosDe_ = 0;
  // Queues the terms and pre-payments of `documento`; `cliente` sets the customer filter of its own
  // terms (by its key, or the document's customer as the server finds it).
  void LePrazos(std::int64_t documento, const std::function<void(qv::core::TClasseBase&)>& cliente);
};

// The link rows of a document's receipt: the class and key of every record it wrote.
struct RegistroRecebimento {
  std::string classe;
  std::int64_t chave = 0;
};
std::vector<RegistroRecebimento> RegistrosRecebimento(std::string_view classeDocumento, std::int64_t codigo);

// Queues, in the open batch, the guard that fails it unless the order still is in the state the
// action read: each argument lists the letters allowed ("" allows any). `acao` names the message.
void ConfereStatusPedido(std::int64_t codigo, std::string_view status, std::string_view financeiro,
                         std::string_view estoque, std::string_view acao);

}  // namespace qv::vendas
