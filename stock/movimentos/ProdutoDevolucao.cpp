/*
 * Records the goods customers bring back, turns their value into customer credit when asked, and
 * later returns them to stock. Incluir checks the quantities, draws the keys and inserts the lines
 * in one batch; the insert hook posts credit and money movements from fields the caller must have
 * filled before Insere. Excluir reads the record first, because the delete hook reverses those
 * postings from its fields. CODNFE closes a line: a value other than 0 stops both its deletion and
 * its return to stock. SelecaoDevolucao keeps the marks of a list in memory and refuses rows that
 * cannot go together.
 */
#include "stock/movimentos/ProdutoDevolucao.h"

#include <algorithm>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "finance/Estorno.h"
#include "finance/Lancamento.h"
#include "finance/pagar/ComissaoPagamento.h"
#include "finance/receber/Lote.h"
#include "finance/receber/PessoaCredito.h"
#include "stock/ControleEstoque.h"

namespace qv::estoque {

using qv::core::TClasseBase;
using qv::core::Variant;
using qv::data::Currency;

TProdutoDevolucao::TProdutoDevolucao() : TClasseBase("TProdutoDevolucao") {}

std::string TProdutoDevolucao::TextoTipoDocumento(std::int64_t tipo) {
  switch (tipo) {
    case 1: return "NF-e";
    case 2: return "MEI";
    case 3: return "NFC-e";
    case 4: return "Pedido";
    default: return {};
  }
}

// The company and user of the session overwrite whatever the caller set, so Incluir does not fill
// them.
void TProdutoDevolucao::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  SetCampo("USUARIO", qv::core::UsuarioLogado());
}

namespace {

bool Creditada(const TClasseBase& d) { return d.GetCampo("GEROUCREDITO").AsString() == "S"; }

std::string NomeProduto(const TClasseBase& d) {
  std::string nome = d.GetCampo("NOMEPRODUTO").AsString();
  if (!nome.empty()) return nome;
  TClasseBase produto("TProduto");
  if (produto.Read(std::to_string(d.GetCampo("CODPRODUTO").AsInt64()))) nome = produto.GetCampo("DESCRICAO").AsString();
  return nome;
}

// Both hooks write through here, the deletion with a negated value and operation 2. The origin is
// the sales document in CODIGODOCUMENTO, not the return's own key.
void LancaCreditoCliente(const TClasseBase& d, Currency valor, int origem, int operacao) {
  qv::finance::TPessoaCredito c;
  c.SetCampo("CODPESSOA", d.GetCampo("CODCLIENTECREDITO"));
  c.SetCampo("VALOR", valor);
  c.SetCampo("TIPODOCORIGEM", origem);
  c.SetCampo("CODDOCORIGEM", d.GetCampo("CODIGODOCUMENTO").AsInt64());
  c.SetCampo("DATADOCORIGEM", d.GetCampo("DATADEVOLUCAO").AsDate());
  c.SetCampo("DATAHORAMOVIMENTO", qv::data::DateTime::Agora());
  c.SetCampo("MAQUINA", qv::core::MaquinaLogada());
  c.SetCampo("USUARIO", qv::core::UsuarioLogado());
  c.SetCampo("TIPOOPERACAO", operacao);
  c.SetCampo("DESCRICAO", NomeProduto(d));
  c.SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  c.Insere();
}

}  // namespace

void TProdutoDevolucao::DepoisDeInserir() {
  TClasseBase::DepoisDeInserir();
  if (!Creditada(*this)) return;
  const Currency valor = GetCampo("VALORCREDITO").AsCurrency();
  LancaCreditoCliente(*this, valor, qv::finance::TPessoaCredito::kDevolucao, 1);
  qv::finance::Lancamento l;
  l.valor = valor;
  l.data = qv::data::Date::Hoje();
  l.conta = vCodContaCreditoProdutoDevolucao;
  l.tipoDocumento = 'P';
  // 'P' with the return's CODIGO is the pair DepoisDeApagar uses to find both movements again;
  // changing it here alone would leave them unreversed.
  l.codDocumento = GetCampo("CODIGO").AsInt64();
  l.planoContas = vCodPlanoContaCreditoProdutoDevolucao;
  l.centroCusto = vCodCentroCustoCreditoProdutoDevolucao;
  // The movement's column keeps 60 characters: an access key makes the debit text longer, and
  // the movement cuts it rather than refusing the return.
  l.tipo = 'D';
  l.descricao = "DEV. PRODUTO " + TextoTipoDocumento(GetCampo("TIPODOCUMENTO").AsInt64()) + ": " +
                GetCampo("CHAVEACESSO").AsString();
  qv::finance::Lanca(l);
  // The same object is posted again with just the type and text changed, so debit and credit share
  // value, date, account and document.
  l.tipo = 'C';
  l.descricao = "DEV. PRODUTO CRÉDITO CLIENTE: " + vNomePessoalCreditoProdutoDevolucao;
  qv::finance::Lanca(l);
}

// Adds an opposite entry and leaves the original credit in place: a VALORCREDITO of 40.00 is
// answered by one of -40.00.
void TProdutoDevolucao::DepoisDeApagar() {
  TClasseBase::DepoisDeApagar();
  if (!Creditada(*this)) return;
  LancaCreditoCliente(*this, -GetCampo("VALORCREDITO").AsCurrency(), qv::finance::TPessoaCredito::kDevolucaoCancelada,
                      2);
  qv::finance::TEstorno::EstornaMovimentosDocumento('P', GetCampo("CODIGO").AsInt64());
}

namespace devolucoes {

Currency ValorDevolvido(Currency totalItem, double vendida, double devolvida) {
  using qv::data::Int128;
  // Quantities go through Currency as well, so the division works on whole scaled numbers. The
  // scale appears twice in the dividend and, with kEscala, twice in the divisor, and cancels out:
  // 3 sold for 10.00 with 1 returned gives 3.33.
  const Currency v = Currency::FromDouble(vendida);
  const Currency d = Currency::FromDouble(devolvida);
  if (v.Raw() == 0) return Currency();
  // The cast comes before the multiplication, so the product is formed in 128 bits rather than
  // overflowing the raw type.
  return Currency::ArredondaAbnt(static_cast<Int128>(totalItem.Raw()) * d.Raw(),
                                 static_cast<Int128>(v.Raw()) * Currency::kEscala);
}

namespace {

// Slack for binary fractions: 0.1 + 0.2 gives 0.30000000000000004, which must still pass against a
// limit of 0.3.
constexpr double kFolga = 1e-9;

void Erro(const std::string& texto) { qv::core::API::raiseException(texto); }


// A new commission line that takes back the seller's commission on the returned value.
void ContraComissao(std::int64_t pedido, std::int64_t produto, Currency valor) {
  qv::finance::TComissaoPagamento leitor;
  leitor.SetFiltro("CODPRODUTO", qv::core::tcIgual, Variant(produto));
  leitor.SetFiltro("CODPEDIDO", qv::core::tcIgual, Variant(pedido));
  auto linhas = leitor.BDToList();
  if (linhas.empty()) return;
  // Counter-entries of earlier returns carry the same order and product and match the filters too,
  // so the list is ordered and the lowest CODIGO serves as the model.
  std::sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) {
    return a->GetCampo("CODIGO").AsInt64() < b->GetCampo("CODIGO").AsInt64();
  });
  const auto& primeira = *linhas.front();
  qv::finance::TComissaoPagamento contra;
  // Fields linked from other tables are left out; the copy takes the line's own columns.
  for (const auto& c : primeira.Campos())
    if (!c.Ligado(primeira.TabelaPropria())) contra.SetCampo(c.NomeCampo(), c.Valor());
  contra.SetCampo("CODIGO", Variant::Null());
  // The stored value is already that of the whole returned quantity.
  contra.SetCampo("VALORTOTALLIQUIDO", valor);
  // Negative at the model's percentage: 40.00 returned at 5 % gives -2.00, while VALORTOTALLIQUIDO
  // stays positive.
  contra.SetCampo("VALORCOMISSAO",
                  -qv::finance::PercentualDe(valor, Currency::FromDouble(primeira.GetCampo("PERCENTCOMISSAO").AsDouble())));
  // The model may already be paid; the counter-entry starts unpaid, with no payment date or
  // movement.
  contra.SetCampo("COMISSAOPAGA", "N");
  contra.SetCampo("DATACOMISSAOPAGA", Variant::Null());
  contra.SetCampo("CODCONTAMOVIMENTO", Variant::Null());
  contra.Insere();
}

}  // namespace

// A null `credito` records the return without credit. The checks run before keys are drawn or the
// batch opens, so a refused call writes nothing.
Gravacao Incluir(const std::vector<ItemDevolucao>& itens, const CreditoDevolucao* credito) {
  if (credito && credito->cliente <= 0) Erro("Cliente Crédito não informado");
  std::vector<const ItemDevolucao*> comQuantidade;
  for (const auto& i : itens) {
    if (i.QUANTIDADEDEV <= 0) continue;
    if (i.QUANTIDADEDEV > i.QUANTIDADEDOC + kFolga) Erro("Quantidade inválida!");
    comQuantidade.push_back(&i);
  }
  if (comQuantidade.empty()) Erro("Nenhum produto com quantidade maior que zero!");

  TProdutoDevolucao gerador;
  Gravacao g;
  // One key per kept line, drawn before the first insert: with 101, 102 and 103 the receipt is
  // number 101 and the lines take the keys in order.
  g.codigos = gerador.PegaFaixaGenerator(static_cast<int>(comQuantidade.size()));
  if (g.codigos.size() != comQuantidade.size()) Erro("Não foi possível obter os códigos das devoluções.");
  g.recibo.numero = g.codigos.front();
  g.recibo.nomeCliente = credito ? credito->nomeCliente : std::string();
  const std::string nomeLimpo = recibos::NomeLimpo(g.recibo.nomeCliente);
  const Variant agora = qv::data::DateTime::Agora();

  qv::finance::receber::EmLoteRepassando("TProdutoDevolucao", [&] {
    for (std::size_t k = 0; k < comQuantidade.size(); ++k) {
      const ItemDevolucao& i = *comQuantidade[k];
      const Currency valor = ValorDevolvido(i.TOTALITEM, i.QUANTIDADETOTALVENDIDA, i.QUANTIDADEDEV);
      TProdutoDevolucao d;
      d.SetCampo("CODIGO", g.codigos[k]);
      d.SetCampo("CODPRODUTO", i.CODPRODUTO);
      d.SetCampo("NOMEPRODUTO", i.NOMEPRODUTO);
      d.SetCampo("QUANTIDADE", i.QUANTIDADEDEV);
      d.SetCampo("DATADEVOLUCAO", agora);
      d.SetCampo("CHAVEACESSO", i.CHAVEACESSO);
      d.SetCampo("CODIGODOCUMENTO", i.CODIGODOCUMENTO);
      d.SetCampo("TIPODOCUMENTO", i.TIPODOCUMENTO);
      d.SetCampo("CONTROLEDOCITEM", i.CONTROLEDOCITEM);
      // Holds the value of the whole returned quantity, not of one unit: 2 returned at 20.00 each
      // store 40.00.
      d.SetCampo("VALORUNITARIO", valor);
      if (credito) {
        d.SetCampo("CODCLIENTECREDITO", credito->cliente);
        d.SetCampo("GEROUCREDITO", "S");
        d.SetCampo("VALORCREDITO", valor);
        d.vCodContaCreditoProdutoDevolucao = credito->conta;
        d.vCodCentroCustoCreditoProdutoDevolucao = credito->centroCusto;
        d.vCodPlanoContaCreditoProdutoDevolucao = credito->planoConta;
        d.vNomePessoalCreditoProdutoDevolucao = credito->nomeCliente;
      } else {
        d.SetCampo("GEROUCREDITO", "N");
      }
      d.Insere();
      // Insere can leave its error in Ferro without throwing; the throw here stops the batch
      // before further lines follow.
      if (!d.Ferro().empty()) throw qv::core::AppError("Erro ao Incluir", d.Ferro().front());
      if (i.CODPEDIDO > 0) ContraComissao(i.CODPEDIDO, i.CODPRODUTO, valor);

      LinhaRecibo l;
      l.NOMECLIENTE = nomeLimpo;
      l.NUMERORECIBO = g.recibo.numero;
      l.DESCRICAORECIBO = recibos::Descricao(nomeLimpo);
      l.CODIGOPRODUTO = i.CODIGOEXTERNO;
      l.NOMEPRODUTO = recibos::NomeLimpo(i.NOMEPRODUTO);
      l.QUANTIDADEPRODUTO = i.QUANTIDADEDEV;
      l.VALORPRODUTO = valor;
      l.CODIGORICIBO = g.recibo.numero;
      // Without a credit nothing was credited: the receipt stays at zero and is neither stored nor offered.
      if (credito) g.recibo.linhas.push_back(std::move(l));
    }
    recibos::Totaliza(g.recibo);
    if (credito) recibos::Armazena(g.recibo, credito->cliente);
  });
  return g;
}

void Excluir(std::int64_t codigo) {
  TProdutoDevolucao d;
  if (!d.Read(std::to_string(codigo))) Erro("Informe devolução para continuar!");
  // The stock mark -1 is also different from 0, so it blocks the deletion under the same message.
  if (d.GetCampo("CODNFE").AsInt64() != 0) Erro("Devolução já gerou NF-e.Exclusão não permitida.");
  qv::finance::receber::EmLoteRepassando("TProdutoDevolucao", [&] { d.Apagar(); });
}

// Each return has its own batch: if the third of five fails, the first two stay done and the
// exception replaces the count. Keys that cannot be read are skipped and not counted.
int RetornaEstoque(const std::vector<std::int64_t>& codigos, bool regimeMEI) {
  if (codigos.empty()) Erro("É necessário marcar ao menos 1 registro!");
  // The database answers a repeated mark with this code; the static registers its text once,
  // before the first SELECT can raise it.
  static const bool traduzido = [] {
    qv::core::TDAOConexao::RegistraTraducaoErro("QV_DEVOLUCAO_ESTOQUE_JA_GERADO",
                                                "Não é possível gerar estoque novamente!");
    return true;
  }();
  (void)traduzido;
  int feitos = 0;
  for (const auto codigo : codigos) {
    TProdutoDevolucao d;
    if (!d.Read(std::to_string(codigo))) continue;
    if (d.GetCampo("CODNFE").AsInt64() != 0) Erro("Não é possível gerar estoque novamente!");
    qv::finance::receber::EmLoteRepassando("TControleEstoque", [&] {
      // The mark goes first: it locks the row and refuses a return another workstation already made.
      qv::core::GatewaySQL().Executa("SELECT produto_devolucao_marca_nfe(-1, " +
                                         std::to_string(qv::core::EmpresaLogada()) + ", ARRAY[" +
                                         std::to_string(codigo) + "])",
                                     "TProdutoDevolucao");
      const auto produto = d.GetCampo("CODPRODUTO").AsInt64();
      const double q = d.GetCampo("QUANTIDADE").AsDouble();
      const Variant data = d.GetCampo("DATADEVOLUCAO");
      const auto documento = d.GetCampo("CODIGODOCUMENTO").AsInt64();
      if (regimeMEI)
        TControleEstoque::AlteraEstoqueMEIDevolucao(produto, q, data, documento);
      else
        TControleEstoque::AlteraEstoquePedidoDevolucao(produto, q, data, documento);
    });
    ++feitos;
  }
  return feitos;
}

}  // namespace devolucoes

// Refusals about the row's own state come before the unmarking, and the unmarking before the kind
// and limit checks, so a full list of 600 can still be reduced.
std::string SelecaoDevolucao::Alterna(std::int64_t codigo, std::int64_t codNFe, const std::string& fiscal) {
  if (codNFe >= 1) return "Registro já foi utilizado na NF-e.Não é possível selecionar!";
  if (fiscal == "Não" && codNFe == -1) return "Registro já foi gerado estoque. Não é possível selecionar!";
  auto it = std::find_if(marcados_.begin(), marcados_.end(), [&](const auto& m) { return m.first == codigo; });
  if (it != marcados_.end()) {
    marcados_.erase(it);
    return {};
  }
  // Comparing with the first mark is enough: each later one had to match it to get in.
  if (!marcados_.empty() && marcados_.front().second != fiscal)
    return "Só é permitido selecionar devolução do mesmo tipo, \r\nfiscal ou não fiscal.";
  if (Quantidade() >= kLimite) return "É permitido marcar até 600 itens!";
  marcados_.emplace_back(codigo, fiscal);
  return {};
}

bool SelecaoDevolucao::Marcado(std::int64_t codigo) const {
  return std::any_of(marcados_.begin(), marcados_.end(), [&](const auto& m) { return m.first == codigo; });
}

}  // namespace qv::estoque
