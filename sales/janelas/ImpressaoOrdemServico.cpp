/*
 * Builds the service order's printouts and shows them. ImprimeOrdemServico loads the order, its
 * products and its services, and MontaImpressaoOrdemServico picks the builder: Completa with or
 * without prices, ViaDupla, or CheckList, which uses none of the three sets. The order's own data
 * sits in the title band, and the lists of Completa are sub-reports. Cabecalho, DadosOrdem and
 * Assinaturas each return the y below what they drew, so a call takes the result of the one before
 * it. Rows and sub-reports are passed to Expand by raw pointer or reference and must outlive that
 * call.
 */
#include "sales/janelas/ImpressaoOrdemServico.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "platform/data/DataSet.h"
#include "platform/report/DataReport.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "reports/framework/Relatorio.h"
#include "sales/janelas/Form_Cadastro_OrdemServico.h"
#include "sales/janelas/ImpressaoPedido.h"
#include "sales/janelas/ImpressaoVendas.h"

namespace qv::vendas {

using qv::core::gui::API;
using report::Align;
using report::BandKind;
using namespace impressao;

namespace {

// The common A4 sheet. Callers ask it for ContentWidth() before drawing, so size and margins are
// already set here.
report::DataReport Pagina(const char* titulo) {
  report::DataReport r;
  r.frame.title = titulo;
  r.frame.pageWidth = report::MmToPx(210);
  r.frame.pageHeight = report::MmToPx(297);
  r.frame.margins = {6.35, 6.35, 6.35, 6.35};
  return r;
}

// Logo, company block and the page number; the y below them.
double Cabecalho(report::Band& t, double w, const char* logo, bool pagina) {
  // Logo gives back the x at which the company block may start; 0 stands for no image, which the
  // test on x0 below relies on.
  const double x0 = Logo(t, logo, 0, 0, 80, 3 * kLinha);
  // When the page number is wanted, 70 is kept free on the right so that the company rows don't
  // run under it.
  double y = BlocoEmpresa(t, x0, 0, w - x0 - (pagina ? 70 : 0));
  if (pagina) t.Label("lblPagina", w - 70, 0, 70, kLinha, "Página {PAGE}", {"Arial", 7}, Align::Right);
  // The rule goes below the taller of the company block and the logo, with the logo's three lines
  // counted only if there is one.
  y = std::max(y, x0 > 0 ? 3 * kLinha : 0.0) + 2;
  t.Line(0, y, w, y);
  return y + 4;
}

// The order, its client and asset; with `valores` the totals block.
double DadosOrdem(report::Band& t, double y, double w, bool valores, bool defeito) {
  y = Linha(t, y, w,
            {{"Nº Ordem Serviço:", "NUMEROORDEMSERVICO", 1.2}, {"Data Emissão:", "DATAEMISSAO", 1.1, kData},
             {"Data Entrega:", "DATAENTREGA", 1.1, kData}, {"Status:", "STATUS", 0.9}});
  if (valores) {
    y = Linha(t, y, w,
              {{"Valor Produtos:", "TOTALPRODUTOS", 1, kMoeda}, {"Valor Serviço:", "TOTALSERVICO", 1, kMoeda},
               {"Valor Desc Itens / Serv:", "TOTALDESCONTOITENS", 1.3, kMoeda}});
    y = Linha(t, y, w,
              {{"Valor Desconto O.S:", "TOTALDESCONTO", 1, kMoeda},
               {"Valor Desconto Total:", "TOTALDESCONTOGERAL", 1, kMoeda},
               {"Valor Líquido:", "TOTALLIQUIDO", 1.3, kMoeda}});
  }
  t.Line(0, y + 2, w, y + 2);
  y += 5;
  y = Linha(t, y, w,
            {{"Destinatário:", "NOMEDESTINATARIO", 2.4}, {"Telefone:", "TELEFONEDESTINATARIO"},
             {"Celular:", "CELULARDESTINATARIO"}});
  y = Linha(t, y, w,
            {{"Endereço:", "ENDERECODESTINATARIO", 2}, {"Nº:", "NUMERODESTINATARIO", 0.5},
             {"Bairro:", "BAIRRODESTINATARIO", 1.2}});
  y = Linha(t, y, w,
            {{"CEP:", "CEPDESTINATARIO"}, {"Cidade:", "MUNICIPIODESTINATARIO", 1.5}, {"UF:", "UFDESTINATARIO", 0.5}});
  y = Linha(t, y, w, {{"Bem:", "DESCRICAOBEM"}});
  // Done apart from the lambda below because its caption is narrower, 60 against 130, which leaves
  // the text more width.
  auto& det = t.Memo("dbDETALHESBEM", 60, y, w - 60, kLinha, "", {"Arial", 8});
  det.field = "DETALHESBEM";
  det.autoGrow = true;
  t.Label("lblDetalhesBem", 0, y, 60, kLinha, "Detalhes:", {"Arial", 8, true});
  y += kLinha;
  // Captures y by reference, so each call draws a caption with its memo and moves y on for the
  // next. The element names derive from the field, which keeps them distinct.
  auto memo = [&](const char* legenda, const char* campo) {
    t.Label(std::string("lbl") + campo, 0, y, 130, kLinha, legenda, {"Arial", 8, true});
    auto& m = t.Memo(std::string("db") + campo, 130, y, w - 130, kLinha, "", {"Arial", 8});
    m.field = campo;
    m.autoGrow = true;
    y += kLinha;
  };
  if (defeito) {
    memo("Defeito Apresentado:", "DEFEITOAPRESENTADO");
    memo("Observações Adicionais:", "OBSERVACAO");
  }
  return y;
}

// The line that the client signs with the client's and the company's names.
double Assinaturas(report::Band& b, double y, double w) {
  // Leaves two empty lines for the handwriting. The two rules take 45% of the width each with a
  // tenth between them: for a width of 700 they run from 0 to 315 and from 385 to 700.
  y += 2 * kLinha;
  b.Line(0, y, w * 0.45, y, 0.5);
  b.Line(w * 0.55, y, w, y, 0.5);
  b.Label("dbAssinaturaCliente", 0, y + 2, w * 0.45, kLinha, "", {"Arial", 8}, Align::Center).field =
      "NOMEDESTINATARIO";
  auto& e = b.Label("dbAssinaturaEmpresa", w * 0.55, y + 2, w * 0.45, kLinha, "", {"Arial", 8}, Align::Center);
  e.field = "RAZAO";
  // Marks RAZAO as a field of the company row, which callers pass to Expand as its third argument,
  // and not of the order's row. The client's name on the left comes from the order.
  e.companyField = true;
  return y + kLinha + 4;
}

// A lines sub-report grouped by technician; without prices the price columns are left out.
std::shared_ptr<report::DataReport> Linhas(const char* titulo, const std::vector<Coluna>& colunas, double w) {
  // Shared ownership lets the sub-report entry keep the layout after this function returns. The
  // width comes from the parent report, so the columns span the same space as the rest of the
  // page.
  auto s = std::make_shared<report::DataReport>();
  s->frame.pageWidth = report::MmToPx(210);
  auto& t = s->frame.AddBand(std::string("ppTitulo") + titulo, BandKind::Title, kLinha + 4);
  t.Label("lblTitulo", 0, 2, w, kLinha, titulo, {"Arial", 9, true});
  auto& cab = s->frame.AddBand("ppCabecalhoColunas", BandKind::ColumnHeader, kLinha + 4);
  s->detail.name = "ppDetalhe";
  s->detail.height = kLinha;
  Colunas(cab, s->detail, w, colunas);
  report::Group g;
  // Products and services both pass through here, so both sets of rows need this field.
  g.field = "NOMETECNICORESPONSAVEL";
  g.header.name = "ppGrupoTecnico";
  g.header.height = kLinha + 2;
  g.header.Label("lblTecnico", 0, 1, 125, kLinha, "Técnico/Responsável:", {"Arial", 8, true});
  // The technician's name starts at 128, just past the caption's width of 125, and takes what is
  // left of the line.
  g.header.Label("dbTecnico", 128, 1, w - 128, kLinha, "", {"Arial", 8, true}).field = "NOMETECNICORESPONSAVEL";
  s->groups.push_back(std::move(g));
  return s;
}

// Columns are recognised by caption, not by field. A price column renamed in Completa must be
// renamed here too, or it would appear on the mechanic's copy. Without prices the eight product
// columns shrink to five and the six service columns to four.
std::vector<Coluna> SemPrecos(std::vector<Coluna> c, bool comPrecos) {
  if (comPrecos) return c;
  // The comparison goes through string_view so that the characters are compared.
  std::erase_if(c, [](const Coluna& x) {
    return std::string_view(x.legenda) == "Vl Unitário" || std::string_view(x.legenda) == "Valor Total" ||
           std::string_view(x.legenda) == "Desconto";
  });
  return c;
}

report::Report Completa(const qv::data::DataSet& dados, const qv::data::DataSet& produtos,
                        const qv::data::DataSet& servicos, bool comPrecos) {
  auto r = Pagina("pprImpressao");
  const double w = r.frame.ContentWidth();
  auto& t = r.frame.AddBand("ppTitleBand", BandKind::Title, 0);
  double y = Cabecalho(t, w, "ppImage1", true);
  t.Label("lblTitulo", 0, y, w, 18, "Ordem de Serviço", {"Arial", 12, true}, Align::Center);
  // The order's data starts 20 below the title, which is 18 high, and the y that comes back fixes
  // the band's height, still 0 until here.
  t.height = DadosOrdem(t, y + 20, w, comPrecos, false) + 4;
  r.detail.height = 0;

  // Held in locals until the end of the function because the sub-reports get only the bare pointer
  // from get(). The qualified name selects the function that turns a data set into rows, not the
  // Linhas above that builds a layout.
  const auto linhasProdutos = impressao::Linhas(produtos);
  const auto linhasServicos = impressao::Linhas(servicos);
  const auto colunasProdutos =
      SemPrecos({{"Item", "ORDEMPRODUTO", 0.5, "", Align::Right},
                 {"Código", "CODEXPRODUTO", 0.8, "", Align::Right},
                 {"Descrição", "DESCRICAOPRODUTO", 3, "", Align::Left},
                 {"Marca", "DESCRICAOMARCA", 1.2, "", Align::Left},
                 {"Vl Unitário", "UNITARIOPRODUTO", 1, kMoeda, Align::Right},
                 {"Quantidade", "QUANTIDADEPRODUTO", 1, kQuantidade, Align::Right},
                 {"Desconto", "DESCONTO", 0.9, kMoeda, Align::Right},
                 {"Valor Total", "TOTALPRODUTO", 1, kMoeda, Align::Right}},
                comPrecos);
  const auto colunasServicos = SemPrecos({{"Item", "ORDEMSERVICO", 0.5, "", Align::Right},
                                          {"Código", "CODEXSERVICO", 0.8, "", Align::Right},
                                          {"Descrição", "DESCRICAOSERVICO", 4, "", Align::Left},
                                          {"Quantidade", "QUANTIDADESERVICO", 1, kQuantidade, Align::Right},
                                          {"Vl Unitário", "UNITARIOSERVICO", 1, kMoeda, Align::Right},
                                          {"Valor Total", "TOTALSERVICO", 1, kMoeda, Align::Right}},
                                         comPrecos);
  // Each list prints only when the order has such lines.
  r.subreports.push_back({Linhas("Relação de Produtos", colunasProdutos, w), linhasProdutos.get(),
                          report::SubReport::Place::Header, 0, "", "", linhasProdutos->Count() > 0});
  r.subreports.push_back({Linhas("Relação de Serviços", colunasServicos, w), linhasServicos.get(),
                          report::SubReport::Place::Header, 0, "", "", linhasServicos->Count() > 0});

  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = BandKind::Summary;
  s.Line(0, 2, w, 2);
  double ys = 6;
  // Same pattern as in DadosOrdem, but on the summary band and with its own running ys, so these
  // texts follow the product and service lists.
  auto memo = [&](const char* legenda, const char* campo) {
    s.Label(std::string("lbl") + campo, 0, ys, 130, kLinha, legenda, {"Arial", 8, true});
    auto& m = s.Memo(std::string("db") + campo, 130, ys, w - 130, kLinha, "", {"Arial", 8});
    m.field = campo;
    m.autoGrow = true;
    ys += kLinha;
  };
  memo("Defeito Apresentado:", "DEFEITOAPRESENTADO");
  memo("Solução Encontrada:", "SOLUCAOAPRESENTADA");
  memo("Observações Adicionais:", "OBSERVACAO");
  // Assinaturas draws below the three memos and returns the bottom of its block, which is the
  // band's full height.
  s.height = Assinaturas(s, ys, w);
  r.summary = std::move(s);
  // The header's one row carries the order; the detail band prints nothing of its own.
  const auto linhas = impressao::Linhas(dados);
  // Kept in a variable so that the company row lives until Expand has returned.
  const auto empresa = qv::reports::LinhaEmpresa();
  return report::Expand(r, *linhas, empresa.get());
}

// Both copies go into a single title band, so they are one report and not two as with the
// quotation.
report::Report ViaDupla(const qv::data::DataSet& dados) {
  auto r = Pagina("pprImpressaoViaDupla");
  const double w = r.frame.ContentWidth();
  auto& t = r.frame.AddBand("ppTitleBand", BandKind::Title, 0);
  double y = 0;
  for (const char* via : {"Via do Cliente", "Via da Empresa"}) {
    // Each copy is drawn from y 0 in a scratch band and then moved down as a whole, so the helpers
    // needn't know which copy they are drawing.
    report::Band copia;
    double yc = Cabecalho(copia, w, "ppImage1", false);
    copia.Label("lblTitulo", 0, yc, w, 18, std::string("Ordem de Serviço - ") + via, {"Arial", 11, true},
                Align::Center);
    yc = DadosOrdem(copia, yc + 20, w, false, true);
    yc = Assinaturas(copia, yc, w);
    for (auto e : copia.elements) {
      e.y += y;
      t.Add(std::move(e));
    }
    // If a copy is 400 high, the second one starts at 416 and the dotted line falls at 408, in the
    // middle of the gap.
    y += yc + 16;
    // Wrapping `via` in a string_view compares the text; a plain == on const char* would compare
    // addresses. Only the first copy gets the line, as nothing follows the second.
    if (std::string_view(via) == "Via do Cliente") t.Line(0, y - 8, w, y - 8, 0.5).dotted = true;
  }
  t.height = y;
  r.detail.height = 0;
  const auto linhas = impressao::Linhas(dados);
  const auto empresa = qv::reports::LinhaEmpresa();
  return report::Expand(r, *linhas, empresa.get());
}

// A blank form: the fields of the order are captions with space beside them, and the company row
// given to Expand is the only real data.
report::Report CheckList() {
  auto r = Pagina("pprImpressaoCheckList");
  const double w = r.frame.ContentWidth();
  auto& t = r.frame.AddBand("ppTitleBand", BandKind::Title, 0);
  double y = Cabecalho(t, w, "ppImage1", false);
  // Divides the width evenly among the entries and gives the caption 40% of its share. With two
  // entries on 700, each has 350: the caption takes 140 and the blank 206, the last 4 separating
  // it from the next.
  auto linha = [&](std::vector<std::pair<const char*, const char*>> c) {
    const double cw = w / static_cast<double>(c.size());
    double x = 0;
    for (const auto& [legenda, vaga] : c) {
      t.Label(std::string("lbl") + legenda, x, y, cw * 0.4, kLinha, legenda, {"Arial", 8, true});
      t.Label(std::string("vaga") + legenda, x + cw * 0.4, y, cw * 0.6 - 4, kLinha, vaga, {"Arial", 8});
      x += cw;
    }
    y += kLinha + 4;
  };
  // Text to write around: the spaces between the slashes leave room for day and month by hand. An
  // entry with an empty string simply leaves the space free.
  const char* data = "/            /";
  linha({{"Ordem de Serviço", ""}, {"Orçamento", data}, {"Autorização", data}});
  linha({{"Início", data}, {"Conclusão", data}});
  linha({{"Mecânico", ""}, {"Cliente", ""}, {"Telefone", "(        )                   -                 "}});
  linha({{"Veículo", ""}, {"Cor", ""}, {"Combustível", "F         G         A         D"}});
  linha({{"Placa", ""}, {"Km", ""}, {"Ano", ""}, {"Nível do Tanque", "R     1/4     1/2     3/4     C"}});
  t.Label("lblServicoSolicitado", 0, y, w, kLinha, "Serviço Solicitado", {"Arial", 8, true});
  y += kLinha;
  t.Box(0, y, w, 3 * kLinha, report::kNoColor, 0.5);
  // The box is three lines high and starts at y; 6 more separates it from the column captions.
  t.height = y + 3 * kLinha + 6;
  auto& cab = r.frame.AddBand("ppColumnHeader", BandKind::ColumnHeader, kLinha + 4);
  r.detail.name = "ppDetailBand";
  r.detail.height = kLinha + 4;
  // These field names must match the ones the blank rows are created with further down.
  Colunas(cab, r.detail, w,
          {{"Quantidade", "QUANTIDADE", 1, "", Align::Left},
           {"Código", "CODIGO", 1, "", Align::Left},
           {"Descrição Produto/Serviço", "DESCRICAO", 4, "", Align::Left},
           {"Valor", "VALOR", 1, "", Align::Left}});
  // Drawn inside the detail band, 1 above its bottom edge, so it repeats under every row and makes
  // the ruled lines to write on.
  r.detail.Line(0, kLinha + 3, w, kLinha + 3, 0.5);
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = BandKind::Summary;
  // Each caption is followed by a rule at the level of its lower edge, on the last fifth of the
  // width. The second pair sits lower by 2 plus two lines, giving room to write.
  s.Label("lblMaoDeObra", w * 0.6, 6, w * 0.2, kLinha, "Mão de Obra", {"Arial", 8, true});
  s.Line(w * 0.8, 6 + kLinha, w, 6 + kLinha, 0.5);
  s.Label("lblValorTotal", w * 0.6, 8 + 2 * kLinha, w * 0.2, kLinha, "Valor Total", {"Arial", 8, true});
  s.Line(w * 0.8, 8 + 3 * kLinha, w, 8 + 3 * kLinha, 0.5);
  s.height = 12 + 3 * kLinha;
  r.summary = std::move(s);
  // The 25 blank rows the workshop fills in by hand.
  report::TableSource linhas({"QUANTIDADE", "CODIGO", "DESCRICAO", "VALOR"});
  // Each row has one value per field, in the order declared above.
  for (int i = 0; i < 25; ++i)
    linhas.Add({report::Value::Text("    "), report::Value::Text("    "), report::Value::Text("    "),
                report::Value::Text("    ")});
  // Needed for the company block in the header, the one part of this form that isn't filled in by
  // hand.
  const auto empresa = qv::reports::LinhaEmpresa();
  return report::Expand(r, linhas, empresa.get());
}

}  // namespace

report::Report MontaImpressaoOrdemServico(const qv::data::DataSet& dados, const qv::data::DataSet& produtos,
                                          const qv::data::DataSet& servicos, TLayoutOrdemServico layout) {
  // The mechanic's copy is the full print without prices. pprImpressao leaves the switch for the
  // return below it, so every path gives back a report.
  switch (layout) {
    case TLayoutOrdemServico::pprImpressaoViaDupla: return ViaDupla(dados);
    case TLayoutOrdemServico::pprImpressaoCheckList: return CheckList();
    case TLayoutOrdemServico::ViaMecanico: return Completa(dados, produtos, servicos, false);
    case TLayoutOrdemServico::pprImpressao: break;
  }
  return Completa(dados, produtos, servicos, true);
}

void ImprimeOrdemServico(TForm_Cadastro_OrdemServico& j, TLayoutOrdemServico layout) {
  qv::data::DataSet dados, produtos, servicos;
  // The checklist needs no order, so it goes straight to the layout with the three sets unfilled;
  // CheckList never reads them.
  if (layout != TLayoutOrdemServico::pprImpressaoCheckList) {
    if (!qv::core::gui::VerificaPermissao("Form_Cadastro_OrdemServico", "Imprimir", true)) return;
    auto& p = j.cdsPesquisa;
    // An unopened set is caught by the first test, before its rows are asked about.
    if (!p.Active() || p.IsEmpty()) {
      API::Mensagem("Informe ordem serviço para continuar!", qv::core::TmAdvertencia);
      return;
    }
    // Lives until the end of this block, so the wait notice is gone before the printout is shown.
    qv::ui::EsperaAberta espera("Imprimindo Ordem de Serviço.");
    if (!qv::reports::TConsulta().ImprimirOrdemServico(dados, produtos, servicos,
                                                       p.FieldByName("CODIGO").AsInteger())) {
      API::Mensagem("Dados Insuficientes!", qv::core::TmAviso);
      return;
    }
  }
  const auto relatorio = MontaImpressaoOrdemServico(dados, produtos, servicos, layout);
  // Only the address of `relatorio` is passed, so it stays in a local for the duration of the
  // call.
  SaidaImpressaoPedido().mostra({&relatorio}, "Ordem de Serviço");
}

}  // namespace qv::vendas
