/*
 * Carries a sales document's item row between its data set and the ItemPreco that the pricing
 * works on, and gathers the other inputs used while an item is entered: tax context, looked-up
 * prices and free stock. LeItemVenda and EscreveItemVenda are a pair: the first fills an ItemPreco
 * from the current row, the second puts the amounts back into the same row. Both take the name of
 * the discount share column, so the caller must pass the same one to each. The functions keep no
 * state between calls.
 */
#include "sales/janelas/LinhaItemVenda.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>
#include <string>

#include "core/base/API.h"
#include "core/gui/EditoresDados.h"
#include "core/net/DAOConexao.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"

namespace qv::vendas {

using qv::data::Currency;

namespace {
// A NULL column reads as a default Currency, so the pricing never has to deal with NULL amounts.
Currency MoedaDoCampo(const qv::data::Field& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }
// Goes through the value's text, and text that does not parse gives a default Currency instead of
// an error.
Currency MoedaDoValor(const qv::data::Variant& v) { return Currency::Parse(v.AsString()).value_or(Currency()); }
// A column the data set lacks is skipped silently, so documents without some of the columns can
// share the same writer.
void PoeNoCampo(qv::data::DataSet& ds, std::string_view campo, const qv::data::Variant& v) {
  if (auto* f = ds.FindField(campo)) f->SetValue(v);
}
}  // namespace

ItemPreco LeItemVenda(const qv::data::DataSet& d, std::string_view campoRateio) {
  ItemPreco i;
  i.ordem = qv::text::Estreito<int>(d.FieldByName("ORDEMITEM").AsInteger(), "ORDEMITEM");
  i.codigoExterno = d.FieldByName("CODIGOEXTERNOPRODUTO").AsInteger();
  i.nome = d.FieldByName("NOMEPRODUTO").AsString();
  i.quantidade = d.FieldByName("QUANTIDADE").AsFloat();
  i.valorUnitario = MoedaDoCampo(d.FieldByName("VALORUNITARIO"));
  i.valorUnitarioAtual = MoedaDoCampo(d.FieldByName("VALORUNITARIOATUAL"));
  i.desconto = MoedaDoCampo(d.FieldByName("DESCONTO"));
  i.descontoRateio = MoedaDoCampo(d.FieldByName(campoRateio));
  i.custoUnitario = MoedaDoCampo(d.FieldByName("CUSTOUNITARIO"));
  i.percDescontoMaximo = d.FieldByName("PERCDESCMXM").AsFloat();
  i.percAcrescimoMaximo = d.FieldByName("PERCACRECMXM").AsFloat();
  i.codCst = qv::text::Estreito<int>(d.FieldByName("CODCST").AsInteger(), "CODCST");
  i.codCsosn = qv::text::Estreito<int>(d.FieldByName("CODCSOSN").AsInteger(), "CODCSOSN");
  i.percentualRedBc = d.FieldByName("PERCENTUALREDBC").AsFloat();
  i.reducaoZerada = d.FieldByName("PERREDUCAOZERADA").AsString() == "S";
  i.mva = d.FieldByName("MVA").AsFloat();
  i.pesoTotal = d.FieldByName("PESOTOTALITEM").AsFloat();
  i.valorLiquido = MoedaDoCampo(d.FieldByName("VALORLIQUIDO"));
  i.valorCustoTotal = MoedaDoCampo(d.FieldByName("VALORCUSTOTAL"));
  i.valorIcmsSt = MoedaDoCampo(d.FieldByName("VALORICMSST"));
  return i;
}

// Only quantity, amounts and weight go back; the current price, unit cost, percentage limits and
// tax codes stay as they were read.
void EscreveItemVenda(qv::data::DataSet& itens, const ItemPreco& i, std::string_view campoRateio) {
  using qv::data::Variant;
  PoeNoCampo(itens, "QUANTIDADE", Variant(i.quantidade));
  PoeNoCampo(itens, "VALORUNITARIO", Variant(i.valorUnitario));
  PoeNoCampo(itens, "DESCONTO", Variant(i.desconto));
  PoeNoCampo(itens, campoRateio, Variant(i.descontoRateio));
  PoeNoCampo(itens, "VALORLIQUIDO", Variant(i.valorLiquido));
  PoeNoCampo(itens, "VALORCUSTOTAL", Variant(i.valorCustoTotal));
  PoeNoCampo(itens, "VALORICMSST", Variant(i.valorIcmsSt));
  PoeNoCampo(itens, "PESOTOTALITEM", Variant(i.pesoTotal));
}

ContextoSt ContextoStVenda(const qv::data::DataSet& dados) {
  ContextoSt c;
  const auto* dao = qv::core::TDAOConexao::Instancia();
  const std::string tipo = dao ? dao->CampoEmpresa("TIPOIMPOSTO") : std::string();
  // A missing connection or a text that is not an integer gives regime 0.
  c.tipoImposto = qv::text::LeInteiro<int>(tipo).value_or(0);
  const std::string ufEmpresa = dao ? dao->CampoEmpresa("UF") : std::string();
  const std::string uf = dados.FieldByName("UFDESTINATARIO").AsString();
  // The interstate rate depends on both states, so with either one blank both rates keep the
  // defaults of ContextoSt.
  if (!uf.empty() && !ufEmpresa.empty()) {
    c.aliquotaInterestadual = qv::core::API::SelecionaAliquotaInterEstadual("1", ufEmpresa, uf);
    c.aliquotaInternaDestino = qv::core::API::SelecionaAliquotaInternaDestinatario(uf);
  }
  return c;
}

ProdutoConsultado ProdutoConsultadoDe(const qv::data::DataSet& p) {
  ProdutoConsultado c;
  c.preco = MoedaDoValor(p.FieldByName("PRECO").Value());
  c.precoCusto = MoedaDoValor(p.FieldByName("PRECO_CUSTO").Value());
  c.valorAvista = MoedaDoValor(p.FieldByName("VALOR_AVISTA").Value());
  c.valorAprazo = MoedaDoValor(p.FieldByName("VALOR_APRAZO").Value());
  c.valorPromocional = MoedaDoValor(p.FieldByName("VALOR_PROMOCIONAL").Value());
  // Only an explicit "N" means a fixed amount; a blank column counts as a percentage.
  c.promocaoPercentual = p.FieldByName("DESCPERCENTPROMOCIONAL").AsString() != "N";
  const auto inicio = p.FieldByName("INICIOPROMOCAO").Value();
  // The empty test comes first so that AsDate is not asked of a missing value. A start on 1
  // January 1970 or earlier counts as no promotion; 2 January 1970 is the first date accepted.
  c.temPromocao = !inicio.IsEmptyOrNull() && inicio.AsDate() > qv::data::Date(1970, 1, 1);
  return c;
}

std::optional<double> EstoquePrincipalVenda(std::int64_t produto, std::int64_t grade, double quantidadeNoDocumento) {
  qv::data::DataSet estoque;
  qv::reports::TConsulta q;
  // With a grade the stock is looked up by the grade alone and produto is not used.
  if (grade > 0) q.EstoqueProdutoGrade(grade, estoque);
  else q.EstoqueProduto(produto, estoque);
  return EstoquePrincipalVenda(estoque, quantidadeNoDocumento);
}

// Moves the cursor of the given data set and leaves it at the end. An empty result means no row
// was marked as principal, which differs from a stock of zero. With several such rows the last one
// counts.
std::optional<double> EstoquePrincipalVenda(qv::data::DataSet& estoque, double quantidadeNoDocumento) {
  std::optional<double> r;
  for (estoque.First(); !estoque.Eof(); estoque.Next()) {
    if (estoque.FieldByName("PRINCIPAL").AsString() != "S") continue;
    // Fiscal 10, reserved 3 and consigned 2 give a total of 5, before the document's own quantity
    // is considered.
    const double total = estoque.FieldByName("QUANTIDADEFISCAL").AsFloat() -
                         estoque.FieldByName("QUANTIDADERESERVA").AsFloat() -
                         estoque.FieldByName("QUANTIDADECONSIGNACAO").AsFloat();
    r = EstoqueDisponivel(total, quantidadeNoDocumento);
  }
  return r;
}

// Counts n from zero and gives each total two grid columns, caption then box. With porLinha 4, n =
// 5 lands in row 1, columns 2 and 3. porLinha must not be zero, as it divides n.
void PoeTotalVenda(QGridLayout& totais, int n, int porLinha, const QString& legenda, QLineEdit* caixa,
                   const QString& porque) {
  qv::core::gui::SoLeitura(caixa, porque);
  caixa->setAlignment(Qt::AlignRight);
  totais.addWidget(new QLabel(legenda), n / porLinha, (n % porLinha) * 2);
  totais.addWidget(caixa, n / porLinha, (n % porLinha) * 2 + 1);
  // Only the box's column stretches, so extra width goes to the amounts and not to the captions.
  totais.setColumnStretch((n % porLinha) * 2 + 1, 1);
}

}  // namespace qv::vendas
