/*
 * Lays out the simple and the complete printout of an inbound invoice, and saves and mails the
 * complete one as PDF. Each builder loads the server's rows into local data sets, makes the house
 * frame and its item columns, then stacks blocks of fields in a group header, passing the y
 * answered by one block to the next. The column captions are copied under those blocks last, so
 * the columns must be set before that step. The rows are finally copied under upper-case names,
 * which the layouts bind. The helpers in the impressao namespace also serve the purchase order's
 * printout.
 */
#include "purchases/ImpressaoNotaEntrada.h"

#include <cctype>
#include <memory>
#include <string_view>
#include <vector>

#include "core/base/Erros.h"
#include "core/net/Email.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Texto.h"
#include "purchases/ImpressaoBlocos.h"
#include "purchases/NotaEntrada.h"
#include "reports/framework/RelatorioPadrao.h"

namespace qv::compras {

using qv::reports::TColuna;
using report::Align;

namespace {

constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
constexpr const char* kQuantidade = "#,0.000;-#,0.000";
constexpr const char* kPercentual = "0.00%";
// The height of one text row, and the step by which the blocks move down.
constexpr double kLinha = 15;

}  // namespace

namespace impressao {

// Pairs of caption and bound field, laid out left to right in rows of `porLinha`.
double Bloco(report::Band& b, double y, const char* titulo, const std::vector<Campo>& campos, double largura,
             int porLinha) {
  b.Label(std::string("lbl") + titulo, 0, y, largura, kLinha, titulo, {"Arial", 9, true});
  y += kLinha;
  const double w = largura / porLinha;
  // The column comes from i % porLinha, and y moves down at each new row except the first, whose y
  // is already set under the title. With y = 2, 11 fields and porLinha = 4, the title is at 2, the
  // rows start at 17, 32 and 47, and the answer is 47 + 15 + 4 = 66. porLinha must be above zero,
  // as it divides here; an empty list still takes the height of one row.
  for (std::size_t i = 0; i < campos.size(); ++i) {
    const double x = w * static_cast<double>(i % static_cast<std::size_t>(porLinha));
    if (i > 0 && i % static_cast<std::size_t>(porLinha) == 0) y += kLinha;
    b.Label(std::string("lbl") + campos[i].campo, x, y, w * 0.45, kLinha, campos[i].legenda, {"Arial", 8, true});
    // The caption has 45% of the cell and the value the other 55% less a gap of 4: in a cell 100
    // wide, the caption spans 0 to 45 and the value 45 to 96.
    auto& v = b.Label(std::string("db") + campos[i].campo, x + w * 0.45, y, w * 0.55 - 4, kLinha, "");
    v.field = campos[i].campo;
    v.format = campos[i].formato;
  }
  return y + kLinha + 4;
}

// The server names the view's columns in lower case; the layouts bind the upper-case names.
std::shared_ptr<report::TableSource> Linhas(const qv::data::DataSet& cds) {
  // Two lists of names are kept in the same column order: the server's own, to read each value,
  // and the upper-case ones, to name the columns of the new table.
  const auto origem = qv::reports::LinhasDe(cds);
  std::vector<std::string> nomes, maiusculas;
  for (int i = 0; i < cds.FieldCount(); ++i) {
    nomes.push_back(cds.Fields(i).FieldName());
    std::string m = nomes.back();
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, which a plain char outside ASCII can hold.
    for (auto& ch : m) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    maiusculas.push_back(std::move(m));
  }
  auto r = std::make_shared<report::TableSource>(maiusculas);
  for (int linha = 0; linha < origem->Count(); ++linha) {
    std::vector<report::Value> valores;
    // Values are added by position, so this order must match that of the upper-case names given to
    // the table.
    for (const auto& n : nomes) valores.push_back(origem->At(linha, n));
    r->Add(std::move(valores));
  }
  return r;
}

double LegendasSobreOsItens(report::DataReport& r, report::Band& cab, double y) {
  report::Band* colunas = r.frame.FindBand("ppHeaderBand");
  // Without a page header band there are no captions to copy, and y goes back unchanged.
  if (!colunas) return y;
  // On the first page the blocks stand between the page's top and the items: the captions go with them.
  for (const report::Element& e : colunas->elements) {
    // Each caption is copied, not moved, because the original band still prints on later pages.
    // The suffix keeps the copy's name apart from the original's, and y shifts it down: an element
    // at 3 goes to 154 when y is 151.
    report::Element copia = e;
    copia.name += "Itens";
    copia.y += y;
    cab.Add(std::move(copia));
  }
  // The original band now skips the first page, where its captions would otherwise appear a second
  // time above the blocks.
  colunas->pages = report::Pages::Later;
  return y + colunas->height;
}

}  // namespace impressao

namespace {

using namespace impressao;

// One group over the invoice: its header holds the blocks above the items.
report::Band& Cabecalho(report::DataReport& r) {
  // The group is moved into the report before its header is handed out, so the reference points at
  // the stored band and not at this local. Callers fill it before adding any other group, which
  // could move the stored one.
  report::Group g;
  g.field = "NUMERONF";
  g.header.name = "ppGroupHeaderNota";
  g.header.kind = report::BandKind::Detail;
  r.groups.push_back(std::move(g));
  return r.groups.back().header;
}

// The payable titles as a report of their own, as wide as the content of the invoice it is placed
// in. It has its own title, column captions, detail row and summary.
std::shared_ptr<report::DataReport> Titulos(double largura) {
  auto t = std::make_shared<report::DataReport>();
  t->frame.pageWidth = largura;
  auto& titulo = t->frame.AddBand("ppTitleTitulos", report::BandKind::Title, kLinha + 4);
  titulo.Label("lblDadosTitulos", 0, 2, largura, kLinha, "Dados Títulos", {"Arial", 9, true});
  auto& cab = t->frame.AddBand("ppHeaderTitulos", report::BandKind::ColumnHeader, kLinha);
  t->detail.height = kLinha;
  const std::vector<TColuna> colunas = {{"Número do Título", "NUMEROTITULO", 2},
                                        {"Data Vencimento", "DATAVENCIMENTOTITULO", 2},
                                        {"Parcela", "PARCELA", 1, "", Align::Right},
                                        {"Valor Títulos", "VALORTITULO", 2, kMoeda, Align::Right},
                                        {"Pago", "TITULOPAGO", 1}};
  double x = 0;
  for (const auto& c : colunas) {
    // The weights above add up to 8 (2 + 2 + 1 + 2 + 1), so the divisor must change along with
    // them. With a width of 800 the columns start at 0, 200, 400, 500 and 700.
    const double w = largura * c.peso / 8;
    // Caption and value take the same x and width, which keeps them aligned although they stand in
    // different bands.
    cab.Label("lblT" + c.campo, x, 0, w - 4, kLinha, c.legenda, {"Arial", 8, true}, c.alinhamento);
    auto& v = t->detail.Label("dbT" + c.campo, x, 0, w - 4, kLinha, "", {}, c.alinhamento);
    v.field = c.campo;
    v.format = c.formato;
    x += w;
  }
  report::Band soma;
  soma.name = "ppSummaryTitulos";
  soma.kind = report::BandKind::Summary;
  soma.height = kLinha;
  soma.Label("lblQuantRegistros", 0, 0, 110, kLinha, "Quant. Registros:", {"Arial", 8, true});
  auto& n = soma.Label("dbQuantRegistros", 110, 0, 60, kLinha, "");
  n.field = "NUMEROTITULO";
  // The count and the sum below both have report scope, so they cover the whole list of titles.
  n.aggregate = report::Element::Aggregate::CountField;
  n.scope = report::Element::Scope::Report;
  soma.Label("lblTotalTitulos", largura * 0.5, 0, 60, kLinha, "Total:", {"Arial", 8, true});
  auto& s = soma.Label("dbTotalTitulos", largura * 0.5 + 60, 0, 120, kLinha, "", {}, Align::Right);
  s.field = "VALORTITULO";
  s.format = kMoeda;
  s.aggregate = report::Element::Aggregate::Sum;
  s.scope = report::Element::Scope::Report;
  t->summary = std::move(soma);
  t->zebra = "";
  return t;
}

// The item columns in the house style; the blocks above the items and the titles are added after
// the style, in plain black on white.
void Colunas(report::DataReport& r, bool completa) {
  // Both sets bind the upper-case names made by Linhas. The complete one leaves out the item's
  // control number and bar code to make room for CFOP, NCM, cost, sale price and gross profit.
  if (!completa) {
    qv::reports::Colunas(r, {{"Controle", "CONTROLEITEM", 0.8, "", Align::Right},
                               {"Código", "CODIGOPRODUTO", 0.8, "", Align::Right},
                               {"Código Barras", "CODBARRASPRODUTO", 1.5},
                               {"Descrição", "NOMEPRODUTO", 3.5},
                               {"Cst/Csosn", "CSTCSOSNPRODUTO", 0.9},
                               {"Alíquota", "ALIQUOTAICMS", 0.9, kPercentual, Align::Right},
                               {"Unidade", "UNIDADEPRODUTO", 0.8},
                               {"Quantidade", "QUANTIDADEPRODUTO", 1.1, kQuantidade, Align::Right},
                               {"Valor Unitário", "VALORUNITARIOPRODUTO", 1.2, kMoeda, Align::Right},
                               {"Desconto", "VALORDESCONTOPRODUTO", 1.1, kMoeda, Align::Right},
                               {"Valor Total", "VALORTOTALLIQUIDOPRODUTO", 1.2, kMoeda, Align::Right}});
  } else {
    qv::reports::Colunas(r, {{"Cód", "CODIGOPRODUTO", 0.7, "", Align::Right},
                               {"Descrição", "NOMEPRODUTO", 2.4},
                               {"Cfop", "CFOPPRODUTO", 0.7},
                               {"Ncm", "NCMPRODUTO", 1},
                               {"Cst/Csosn", "CSTCSOSNPRODUTO", 1.1},
                               {"Unid.", "UNIDADEPRODUTO", 0.7},
                               {"Quantidade", "QUANTIDADEPRODUTO", 1, kQuantidade, Align::Right},
                               {"V. Unitário", "VALORUNITARIOPRODUTO", 1, kMoeda, Align::Right},
                               {"Alíquota", "ALIQUOTAICMS", 0.8, kPercentual, Align::Right},
                               {"Desc.", "VALORDESCONTOPRODUTO", 0.9, kMoeda, Align::Right},
                               {"Total Liquid.", "VALORTOTALLIQUIDOPRODUTO", 1.4, kMoeda, Align::Right},
                               {"C.Unitário", "VALORCUSTOPRODUTO", 1, kMoeda, Align::Right},
                               {"P. Venda", "PRECOPRODUTO", 1, kMoeda, Align::Right},
                               {"Lucro (%)", "PERCENTUALLUCROBRUTO", 0.9, kPercentual, Align::Right}});
  }
  qv::reports::AlteraCorShape(r);
}

}  // namespace

qv::reports::TRelatorio RelatorioNotaEntrada(std::int64_t codigo) {
  // The data set can stay local because Linhas copies its rows into a table that the returned
  // report holds.
  qv::data::DataSet cds;
  TNotaEntrada::ImpressaoNotaEntrada(codigo, cds);
  qv::reports::TRelatorio r;
  r.def = qv::reports::ppRelatorio("Nota Fiscal de Entrada", {true});
  const double w = r.def.frame.ContentWidth();
  // The columns come before the header blocks, since LegendasSobreOsItens below copies the
  // captions made here.
  Colunas(r.def, false);
  auto& cab = Cabecalho(r.def);
  double y = Bloco(cab, 2, "Dados Fornecedor",
                   {{"Fornecedor:", "NOMEFORNECEDOR"}, {"Cpf/Cnpj:", "CPFCNPJFORNECEDOR"}, {"IE:", "IEFORNECEDOR"},
                    {"Telefone:", "TELEFONEFORNECEDOR"}},
                   w, 4);
  y = Bloco(cab, y, "Dados Nota",
            {{"Cfop:", "CFOPNOTA"}, {"Modelo:", "MODELO"}, {"Número", "NUMERONF"}, {"Data Emissão", "DATAEMISSAO"},
             {"Data Entrada", "DATAENTRADA"}},
            w, 5);
  y = Bloco(cab, y, "Totalizadores Nota",
            {{"Base de Cálculo", "BASECALCULONOTA", kMoeda}, {"Valor ICMS", "VALORICMSNOTA", kMoeda},
             {"Base de Cálculo ST", "BASECALCULOSTNOTA", kMoeda}, {"Valor ICMS ST", "VALORICMSSTNOTA", kMoeda},
             {"Valor Frete", "VALORFRETENOTA", kMoeda}, {"Valor Seguro", "VALORSEGURONOTA", kMoeda},
             {"Desconto", "VALORDESCONTONOTA", kMoeda}, {"Despesas", "VALOROUTRASDESPESASNOTA"},
             {"Valor IPI", "VALORIPINOTA", kMoeda}, {"Valor Produtos", "VALORPRODUTOSNOTA", kMoeda},
             {"Valor Nota", "VALORNOTA", kMoeda}},
            w, 4);
  cab.Label("lblDadosProdutos", 0, y, w, kLinha, "Dados Produtos", {"Arial", 9, true});
  // The height is known only once everything is placed. The blocks end at 36, 70 and 134, the
  // products' title stands at 134 and the captions start at 134 + 15 + 2 = 151; the band's height
  // is that plus the caption band's. A field that opens a new row in a block pushes all that
  // follows down by 15.
  cab.height = LegendasSobreOsItens(r.def, cab, y + kLinha + 2);
  r.linhas = Linhas(cds);
  r.empresa = qv::reports::LinhaEmpresa();
  return r;
}

qv::reports::TRelatorio RelatorioNotaEntradaCompleta(std::int64_t codigo) {
  qv::data::DataSet cds, titulos;
  // One call fills both sets: the invoice with its items, and the titles for the sub-report.
  TNotaEntrada::ImpressaoNotaEntradaCompleta(codigo, cds, titulos);
  qv::reports::TRelatorio r;
  r.def = qv::reports::ppRelatorio("Nota Fiscal de Entrada - Completa", {true});
  const double w = r.def.frame.ContentWidth();
  Colunas(r.def, true);
  auto& cab = Cabecalho(r.def);
  double y = Bloco(cab, 2, "Dados Fornecedor",
                   {{"Fornecedor:", "CODIGOEXFORNECEDOR"}, {"", "NOMEFORNECEDOR"}, {"Bairro:", "BAIRROFORNECEDOR"},
                    {"Endereço:", "LOGRADOUROFORNECEDOR"}, {"Número:", "NUMEROENDERECOFORNECEDOR"},
                    {"Cidade:", "MUNICIPIOFORNECEDOR"}, {"UF:", "UFFORNECEDOR"}, {"Telefone:", "TELEFONEFORNECEDOR"},
                    {"Cpf/Cnpj:", "CPFCNPJFORNECEDOR"}, {"Insc. Est:", "IEFORNECEDOR"}},
                   w, 5);
  y = Bloco(cab, y, "Dados Nota",
            {{"Local de Estoque:", "LOCALESTOQUE"}, {"Modelo:", "MODELO"}, {"Série:", "SERIE"},
             {"Número:", "NUMERONF"}, {"Data Emissão:", "DATAEMISSAO"}, {"Data Entrada:", "DATAENTRADA"}},
            w, 4);
  y = Bloco(cab, y, "Totalizadores Nota",
            {{"Base de Cálculo do Icms", "BASECALCULONOTA", kMoeda}, {"Valor do Icms", "VALORICMSNOTA", kMoeda},
             {"Base de Cálc. Icms Subst.", "BASECALCULOSTNOTA", kMoeda},
             {"Valor do Icms Subst.", "VALORICMSSTNOTA", kMoeda},
             {"Valor total dos Produtos", "VALORPRODUTOSNOTA", kMoeda}, {"Valor do Frete", "VALORFRETENOTA", kMoeda},
             {"Valor do Seguro", "VALORSEGURONOTA", kMoeda}, {"Valor do Desconto", "VALORDESCONTONOTA", kMoeda},
             {"Valor Outras Despesas", "VALOROUTRASDESPESASNOTA", kMoeda}, {"Valor do Ipi", "VALORIPINOTA", kMoeda},
             {"Valor total da Nota", "VALORNOTA", kMoeda}},
            w, 4);
  cab.Label("lblDadosProduto", 0, y, w, kLinha, "Dados Produto", {"Arial", 9, true});
  cab.height = LegendasSobreOsItens(r.def, cab, y + kLinha + 2);
  auto fonteTitulos = Linhas(titulos);
  // The sub-report takes only a raw pointer to the titles' rows; ownership stays with the shared
  // pointer, which is stored in r.fontes below.
  r.def.subreports.push_back({Titulos(w), fonteTitulos.get(), report::SubReport::Place::Summary});
  // The titles are placed at the summary, so a band is made for them when the frame brought none;
  // an existing one is kept.
  if (!r.def.summary) {
    report::Band s;
    s.name = "ppSummaryBand";
    s.kind = report::BandKind::Summary;
    s.height = 4;
    r.def.summary = std::move(s);
  }
  r.linhas = Linhas(cds);
  r.empresa = qv::reports::LinhaEmpresa();
  // Keeps the titles' rows alive as long as the report. Without it they would be freed on return
  // and the sub-report's pointer would dangle.
  r.fontes.push_back(fonteTitulos);
  return r;
}

std::string ArquivoNotaEntrada(std::int64_t numero, const std::string& fornecedor) {
  // Only the supplier's name goes through the cleaning, as the number can add nothing but digits
  // and a minus sign.
  return "NotaEntrada." + std::to_string(numero) + "-" + qv::text::NomeArquivoSeguro(fornecedor) + ".pdf";
}

bool EnviaNotaEntradaCompletaPorEmail(std::int64_t codigo, const std::string& destino, const std::string& pasta) {
  const auto r = RelatorioNotaEntradaCompleta(codigo);
  // The check must precede the reads of row 0 below, which need at least one row.
  if (r.Vazio()) throw qv::core::AppError("Dados insuficiente");
  // The invoice's own fields are read from the first item row, and the numeric value is cut to an
  // integer for the file name and the message.
  const auto numero = static_cast<std::int64_t>(r.linhas->At(0, "NUMERONF").number);
  const std::string fornecedor = r.linhas->At(0, "NOMEFORNECEDOR").text;
  const std::string arquivo = pasta + "/" + ArquivoNotaEntrada(numero, fornecedor);
  // The PDF is written before the message is put together because it is attached by its path. If
  // writing throws, no mail is tried; if sending fails, the file has already been written to the
  // folder.
  SalvaPdf(r, arquivo);
  qv::core::TEmailDocumentos email;
  email.email = destino;
  email.Subject = "Nota de Entrada do Fornecedor: " + fornecedor;
  email.arquivos = {arquivo};
  email.msg = qv::core::TEmailDocumentos::GetLayoutPadraoEmail(
      "Prezado(a) Sr(a):", {"<b>Segue em Anexo a nota de entrada de Número: " + std::to_string(numero) + "</b><br>"},
      {""});
  return email.EnviaEmail();
}

void SalvaPdf(const qv::reports::TRelatorio& relatorio, const std::string& arquivo) {
  // The renderer takes a list of reports, here with one entry passed by address, so the report
  // must live until the call ends. The purchase order's mail uses this function too.
  report::RenderPdf({&relatorio.Montado()}, arquivo);
}

}  // namespace qv::compras
