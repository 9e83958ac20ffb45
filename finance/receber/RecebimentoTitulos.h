#pragma once
// The receipt of marked receivable titles as the titles window makes it: interest and fine of an
// overdue title, the figures of a receipt (net of each title, received, due, remainder, change),
// the checks that refuse a receipt, and its writes in one batch (titles, the rest of a partial
// receipt, credit used). Grouping and write-off change only titles still open.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "platform/data/Variant.h"

namespace qv::finance::receber {

// The company's interest and fine terms, read once when the window opens.
struct DadosJurosMulta {
  std::string exibeDadosSobreJuros = "N";
  std::string tipoJuros;
  double percentualJuros = 0;
  std::string tipoMulta;
  double valorMultaAplicada = 0;
  static DadosJurosMulta DaEmpresa();
};

// Adds the interest (exact, not rounded) and the fine of a title of `valor` due `vencimento` to the
// caller's accumulators.
void CalculaJurosMulta(const DadosJurosMulta& d, qv::data::Currency valor, qv::data::Date vencimento,
                       qv::data::Date hoje, double& juros, qv::data::Currency& multa);
// The surcharge a receipt proposes: interest plus fine rounded to cents.
qv::data::Currency AcrescimoJurosMulta(const DadosJurosMulta& d, qv::data::Currency valor,
                                       qv::data::Date vencimento, qv::data::Date hoje);
// The footer text of one title of the list.
std::string TextoValorTitulo(const DadosJurosMulta& d, qv::data::Currency valor, qv::data::Date vencimento,
                             qv::data::Date hoje);
// " R$ 1.234,50"
std::string MoedaRodape(qv::data::Currency v);

// One title of a receipt.
struct LinhaRecebimento {
  std::int64_t codigo = 0;
  std::int64_t cliente = 0;
  std::string numero, descricao, nomeCliente;
  qv::data::Date vencimento;
  qv::data::Currency valor, desconto, acrescimo;
  qv::data::Currency valorRecebido;  // set by the totals
  qv::data::Currency Liquido() const { return valor - desconto + acrescimo; }
  // The title as the list showed it: its fingerprint and its columns by field name. With a
  // fingerprint the receipt is saved from these values, the server refusing a title changed since
  // (nothing read first); without one the title is read in the save.
  std::string versao;
  std::vector<std::pair<std::string, qv::data::Variant>> listado;
};

// What the customer pays with (each form's total).
struct FormasRecebimento {
  qv::data::Currency dinheiro, cheques, cartoes, credito, pix;
  bool TemOutraForma() const { return cheques > 0 || cartoes > 0 || pix > 0; }
};

struct TotaisRecebimento {
  qv::data::Currency aReceber;  // the marked titles' values
  qv::data::Currency recebido, devido, restante, troco;
};

// The figures of the receipt; each line's `valorRecebido` is set.
TotaisRecebimento CalculaTotais(std::vector<LinhaRecebimento>& linhas, const FormasRecebimento& f);

// A card of a single title's receipt: written as a hand-typed card, split into its instalments
// by the administrator's terms.
struct LinhaCartao {
  std::int64_t administradora = 0;
  std::string nomeAdministradora;
  std::int64_t codigoAdministradora = 0;  // the code the user types (CODIGOEXTERNO)
  int parcelas = 1;
  qv::data::Currency valor;
  qv::data::Date bomPara;
};

// A cheque of a single title's receipt: the customer's own (issuer, kind and CPF/CNPJ from the
// customer's register, PreparaCheque) or a third party's as typed.
struct LinhaCheque {
  std::int64_t banco = 0;
  std::string nomeBanco, agencia, conta, numero;
  std::string numeroBanco;  // the bank's clearing number, as the dialog shows it
  qv::data::Date bomPara;
  qv::data::Currency valor;
  bool terceiros = false;
  std::string tipoPessoa = "F", cnpjCpf, emissor;
};

// Completes and checks a cheque line of `cliente`'s receipt, raising with the system's texts: a
// third party's CPF or CNPJ must be valid; the customer's own cheque takes the customer's kind,
// name and CPF/CNPJ (a customer of kind "S", or without the number, is refused); bank, number and
// a value above 0 are required.
void PreparaCheque(LinhaCheque& c, std::int64_t cliente);

struct Recebimento {
  std::vector<LinhaRecebimento> linhas;
  FormasRecebimento formas;
  // Cards and cheques of a single title (their totals are `formas.cartoes` and `formas.cheques`).
  std::vector<LinhaCartao> cartoes;
  std::vector<LinhaCheque> cheques;
  std::int64_t conta = 0, centroCusto = 0, planoConta = 0;
  qv::data::Date data;
  bool permiteCredito = false;  // the change of a single title becomes customer credit
  // The JSON of the integrated (Tovanel) payment of the Pix line; empty for a plain Pix.
  std::string pixTovanel;
};

// Refusals of a receipt, the system's own texts.
inline constexpr const char* kNenhumValor = "Não é possível receber os Títulos!\rNenhum valor informado!";
inline constexpr const char* kInferiorVarios =
    "Não é possível receber os Títulos!\rO valor informado é inferior ao valor dos títulos selecionados!";
inline constexpr const char* kOutrasFormasSuperior =
    "Não é possível receber os Títulos!\rO valor informado nos cheques, cartões, PIX e dinheiro são superiores ao "
    "valor dos títulos!";
inline constexpr const char* kSuperiorVarios =
    "Não é possível receber os Títulos!\rO valor informado é superior ao valor dos títulos!";
inline constexpr const char* kPerguntaParcial =
    "O valor informado é inferior ao valor do título selecionado!\rCaso confirmado será feito um novo título com o "
    "valor restante\rDeseja confirmar operação?";
inline constexpr const char* kPrefixoRestante = "REST. DO PAG. DO TITULO -";

// Checks and writes the receipt. `confirmaParcial` is asked the partial receipt's question; a
// refusal raises with its text and writes nothing. Returns false when the user declined.
bool GravaRecebimento(Recebimento& r, const std::function<bool(const char*)>& confirmaParcial);

// The receipt of title `titulo` whose Pix charge the maker's service reports paid with `recebido`:
// by Pix into the Tovanel receiving account, with its cost centre and plan, on `data`. A title no
// longer open is left as it is, so a charge seen paid again settles nothing twice; less than the
// title leaves the rest open as a new title. False when the title was not open.
inline constexpr const char* kSemContaPix =
    "Não é possível baixar o título da Pix Cobrança paga: informe a \"Conta PIX\" em Utilitários › "
    "Configurações por Módulo, página \"Tovanel Bank\".";
bool QuitaCobrancaPix(std::int64_t titulo, qv::data::Currency recebido, qv::data::Date data);

// The description of the rest title of a partial receipt.
std::string DescricaoRestante(const std::string& descricao);

// Groups open titles of one customer into a new title of kind "A"; returns its key.
struct Agrupamento {
  std::vector<std::int64_t> titulos;
  std::int64_t cliente = 0;
  qv::data::Currency valor;
  qv::data::Date vencimento, hoje;
  std::string numero;
};
inline constexpr const char* kDescricaoAgrupamento = "REFERENTE AO AGRUPAMENTO DE VÁRIOS TÍTULOS";
std::int64_t AgrupaTitulos(const Agrupamento& a);

// The bank-slip check of titles about to be received, grouped or edited: the bank-slip subsystem
// installs its own (raising when a title has slips in a blocking status); until then nothing is
// blocked.
using ValidaBoletosVinculados = std::function<void(const std::vector<std::int64_t>& titulos)>;
void SetValidaBoletosVinculados(ValidaBoletosVinculados v);
void ValidaTitulosComBoletosVinculados(const std::vector<std::int64_t>& titulos);

// Writes off one open title with its justification (upper case, at most 120 characters).
void BaixaTitulo(std::int64_t codigo, const std::string& justificativa);

}  // namespace qv::finance::receber
