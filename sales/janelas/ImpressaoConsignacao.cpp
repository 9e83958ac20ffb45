/*
 * Prints what the consignment screen offers: the consignment sheet, a money receipt and a rental
 * contract. Each print function takes the row selected in the screen's cdsPesquisa, queries the
 * document again by its CODIGO and stops if there is no row or the query fails. The sheet and the
 * contract then go through a builder that stacks bands, passing a running y from one helper to the
 * next, and expands them over the queried rows. The finished report goes to the shared print
 * output, while the receipt instead fills a window of its own.
 */
#include "sales/janelas/ImpressaoConsignacao.h"

#include <QAbstractItemView>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/API.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/net/S3.h"
#include "core/net/Sessao.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "platform/data/DataSet.h"
#include "platform/report/DataReport.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "reports/framework/Relatorio.h"
#include "sales/janelas/Form_Cadastro_Consignacao.h"
#include "sales/janelas/ImpressaoPedido.h"
#include "sales/janelas/ImpressaoVendas.h"

namespace qv::vendas {

using qv::core::gui::API;
using report::Align;
using report::BandKind;
using namespace impressao;

namespace {

// A null date becomes empty text, so its marker in the contract terms disappears instead of
// printing a made-up date.
std::string DataCurta(const qv::data::DataSet& ds, const char* campo) {
  const auto& f = ds.FieldByName(campo);
  return f.IsNull() ? std::string() : f.AsDate().ToString();
}

// Keeps the first five characters, so "14:30:00" prints as "14:30"; a shorter text comes back
// whole, and a null time gives empty text.
std::string Hora(const qv::data::DataSet& ds, const char* campo) {
  const auto& f = ds.FieldByName(campo);
  return f.IsNull() ? std::string() : f.AsString().substr(0, 5);
}

// A4 portrait. Builders take their width from ContentWidth() of this frame, so changing the page
// or its margins moves everything laid out as a fraction of w.
report::DataReport Pagina(const char* titulo) {
  report::DataReport r;
  r.frame.title = titulo;
  r.frame.pageWidth = report::MmToPx(210);
  r.frame.pageHeight = report::MmToPx(297);
  r.frame.margins = {6.35, 6.35, 6.35, 6.35};
  return r;
}

// Logo returns where the company block may start, and 0 means no logo takes up room. With a logo
// the rule goes below the taller of the two, at least 3 * kLinha down; without one only the
// company text counts. Returns the y for the first line of content, 4 below the rule.
double Cabecalho(report::Band& t, double w, const char* logo, bool email) {
  const double x0 = Logo(t, logo, 0, 0, 80, 3 * kLinha);
  double y = BlocoEmpresa(t, x0, 0, w - x0, email);
  y = std::max(y, x0 > 0 ? 3 * kLinha : 0.0) + 2;
  t.Line(0, y, w, y);
  return y + 4;
}

// Heading and detail cells come from one column list, so they stay aligned. The contract builder
// later looks up a cell here as "db" plus its field name, so renaming DESCRICAOPROD breaks that
// lookup.
void Produtos(report::DataReport& r, double w) {
  auto& cab = r.frame.AddBand("ppColumnHeader", BandKind::ColumnHeader, kLinha + 4);
  r.detail.name = "ppDetailBand";
  r.detail.height = kLinha;
  Colunas(cab, r.detail, w,
          {{"Item", "ORDEM", 0.5, "", Align::Right},
           {"Código", "CODEXPROD", 0.8, "", Align::Right},
           {"Descrição", "DESCRICAOPROD", 3.6, "", Align::Left},
           {"Quantidade", "QUANTIDADE", 1, kQuantidade, Align::Right},
           {"Valor Unitário", "VALOR", 1, kMoeda, Align::Right},
           {"Valor Total", "VALORTOTAL", 1, kMoeda, Align::Right}});
  Zebra(r, w);
}

// A caption and its value at the right of the summary; the y below.
double Total(report::Band& s, double y, double w, const char* legenda, const std::string& nome) {
  // The caption ends at 0.83 of the width (0.55 + 0.28), exactly where TotalCampo and TotalSoma
  // start their value, which takes the remaining 0.17. Change these fractions together.
  s.Label("lbl" + nome, w * 0.55, y, w * 0.28, kLinha, legenda, {"Arial", 8, true}, Align::Right);
  return y + kLinha;
}

// For an amount the query already returns as a field of the document: it is bound directly, with
// no summing. Total's own return value is ignored because the value shares the caption's line.
double TotalCampo(report::Band& s, double y, double w, const char* legenda, const char* campo) {
  Total(s, y, w, legenda, campo);
  auto& v = s.Label(std::string("db") + campo, w * 0.83, y, w * 0.17, kLinha, "", {"Arial", 8}, Align::Right);
  v.field = campo;
  v.format = kMoeda;
  return y + kLinha;
}

// Sums VALORTOTAL over all rows of the report; nome only names the elements and does not choose
// the field. Items of 10.00 and 25.00 print 35.00.
double TotalSoma(report::Band& s, double y, double w, const char* legenda, const char* nome) {
  Total(s, y, w, legenda, nome);
  auto& v = s.Label(std::string("db") + nome, w * 0.83, y, w * 0.17, kLinha, "", {"Arial", 8}, Align::Right);
  v.field = "VALORTOTAL";
  v.format = kMoeda;
  v.aggregate = report::Element::Aggregate::Sum;
  v.scope = report::Element::Scope::Report;
  return y + kLinha;
}

}  // namespace

// Replaces the markers in one pass from left to right. Inserted values are not scanned again, so
// an observation that itself contains "@dataprova" prints as typed. Matching is case-sensitive and
// the first entry that fits wins: no marker here is the start of another, and a new one that is
// must come after the longer one. The values come from the dataset's current row.
std::string PreencheTermoContrato(const std::string& termos, const qv::data::DataSet& c, bool aluguelRoupa) {
  std::vector<std::pair<std::string_view, std::string>> trocas = {
      {"@dataretirada", DataCurta(c, "DATARETIRADA")},
      {"@dataretorno", DataCurta(c, "DATARETORNO")},
      {"@valorliquido", c.FieldByName("VALORTOTALGERAL").AsCurrency().Formata(2)},
      {"@vrextenso", API::ValorRealExtenso(c.FieldByName("VALORTOTALGERAL").AsCurrency())},
  };
  // These markers exist only for the clothing contract; in the other one they stay in the text as
  // typed, and their fields are not read.
  if (aluguelRoupa) {
    trocas.insert(trocas.end(), {{"@nomedestinatario", c.FieldByName("NOMEDESTINATARIO").AsString()},
                                 {"@dataprova", DataCurta(c, "DATAPROVA")},
                                 {"@horarioprova", Hora(c, "HORAPROVA")},
                                 {"@horarioretirada", Hora(c, "HORARETIRADA")},
                                 {"@observacao", c.FieldByName("OBSERVACAO").AsString()}});
  }
  std::string r;
  r.reserve(termos.size());
  for (std::size_t i = 0; i < termos.size();) {
    bool trocou = false;
    // Near the end of the text substr returns a shorter piece, which cannot equal a marker, so a
    // cut-off marker is treated as ordinary text.
    if (termos[i] == '@')
      for (const auto& [marca, valor] : trocas)
        if (std::string_view(termos).substr(i, marca.size()) == marca) {
          r += valor;
          i += marca.size();
          trocou = true;
          break;
        }
    // An "@" that starts no known marker is copied too, so every turn of the loop moves forward by
    // at least one character.
    if (!trocou) r += termos[i++];
  }
  return r;
}

// Expects one row per item, with the document's own fields readable from the same dataset. The
// total of the products is summed from the rows, while the amounts in the heading are printed from
// stored fields.
report::Report MontaImpressaoConsignacao(const qv::data::DataSet& cds) {
  auto r = Pagina("pprimpressao");
  const double w = r.frame.ContentWidth();
  auto& t = r.frame.AddBand("ppTitleBand", BandKind::Title, 0);
  double y = Cabecalho(t, w, "ppImage1", false);
  t.Label("lblTitulo", 0, y, w, 18, "Consignação", {"Arial", 12, true}, Align::Center);
  y += 20;
  y = Linha(t, y, w,
            {{"Nº Consignação:", "NUMEROCONSIGNACAO"}, {"Data Emissão:", "DATAEMISSAO", 1, kData},
             {"Data Retorno:", "DATARETORNO", 1, kData}, {"Status:", "STATUS", 1.2}});
  y = Linha(t, y, w, {{"Destinatário:", "NOMEDEST", 2}, {"Vendedor:", "NOMEVENDEDOR", 2}});
  y = Linha(t, y, w,
            {{"Valor Bruto:", "VALORBRUTO", 1, kMoeda}, {"Valor Desconto:", "VALORDESCONTO", 1, kMoeda},
             {"Valor Outros:", "VALOROUTROS", 1, kMoeda}, {"Valor Líquido:", "VALORLIQUIDO", 1, kMoeda}});
  t.Line(0, y + 2, w, y + 2);
  t.Label("lblRelacaoProdutos", 0, y + 5, w, kLinha, "Relação de Produtos", {"Arial", 9, true});
  // The band was added with height 0 because its height is known only now, after the last line is
  // placed.
  t.height = y + 5 + kLinha + 2;
  Produtos(r, w);
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = BandKind::Summary;
  s.Line(0, 2, w, 2);
  double ys = TotalSoma(s, 6, w, "Valor Total Produtos:", "SomaValorTotal");
  // The observation prints only when there is one.
  if (cds.Active() && !cds.IsEmpty() && !cds.FieldByName("OBSERVACAO").AsString().empty()) {
    s.Label("lblObservacao", 0, ys + 4, w, kLinha, "Observação", {"Arial", 9, true});
    // Starts one line high and grows with the text; ys below counts only the heading and that
    // first line.
    auto& m = s.Memo("dbOBSERVACAO", 0, ys + 4 + kLinha, w, kLinha, "", {"Arial", 8});
    m.field = "OBSERVACAO";
    m.autoGrow = true;
    ys += 2 * kLinha + 6;
  }
  s.height = ys + 4;
  r.summary = std::move(s);
  const auto linhas = impressao::Linhas(cds);
  const auto empresa = qv::reports::LinhaEmpresa();
  // The row sources belong to locals of this function, so they must stay alive until Expand has
  // returned.
  return report::Expand(r, *linhas, empresa.get());
}

// One layout for two contracts: aluguelRoupa selects the title, the heading, taller item rows and
// the longer list of totals. The terms must arrive decoded and with their markers already
// replaced; assinatura holds the image's bytes, empty for none. The dataset must be on a valid
// row, since the open amount is read directly from it.
report::Report MontaContratoConsignacao(const qv::data::DataSet& cds, bool aluguelRoupa, const std::string& termos,
                                        const std::string& assinatura) {
  auto r = Pagina(aluguelRoupa ? "pprContratoAluguelRoupa" : "pprcontrato");
  const double w = r.frame.ContentWidth();
  auto& t = r.frame.AddBand("ppTitleBand", BandKind::Title, 0);
  double y = aluguelRoupa ? Cabecalho(t, w, "ppImage2", true) : Cabecalho(t, w, "", false);
  y = Linha(t, y, w,
            {{"Nº Contrato", "NUMEROCONSIGNACAO"}, {"Data Emissão:", "DATAEMISSAO", 1, kData},
             {"Hora:", "HORAEMISSAO", 0.8}});
  t.Label("lblTitulo", 0, y + 2, w, 18,
          aluguelRoupa ? "Contrato de Locação de Vestidos, Trajes e Acessórios" : "Contrato de Locação",
          {"Arial", 12, true}, Align::Center);
  y += 22;
  y = Linha(t, y, w,
            {{"Destinatário(locatário):", "NOMEDESTINATARIO", 2.6}, {"Telefone:", "TELEFONEDESTINATARIO"},
             {"Cnpj/Cpf:", "CNPJCPF"}});
  y = Linha(t, y, w,
            {{"Endereço:", "ENDERECODESTINATARIO", 2}, {"Bairro:", "BAIRRODESTINATARIO", 1.2},
             {"CEP:", "CEPDESTINATARIO", 0.8}});
  y = Linha(t, y, w,
            {{"Complemento:", "COMPLEMENTOENDDESTINATARIO", 1.6}, {"Cidade:", "CIDADEDESTINATARIO", 1.4},
             {"UF:", "UFDESTINATARIO", 0.5}});
  t.Line(0, y + 2, w, y + 2);
  t.Label("lblRelacaoProdutos", 0, y + 5, w, kLinha, "Relação de Produtos", {"Arial", 9, true});
  t.height = y + 5 + kLinha + 2;
  Produtos(r, w);
  if (aluguelRoupa) {
    // Long descriptions take a taller row.
    r.detail.Find("dbDESCRICAOPROD")->kind = report::ElementKind::Memo;
    // Descriptions of 59 or more get a row 43.2 high with a 38.4 text box; shorter ones return
    // early and keep the normal height. The background shape is stretched with the row, otherwise
    // the stripe would cover only part of it.
    r.rowStyle = [](report::Band& b, const report::IRowSource& rows, int linha) {
      if (rows.At(linha, "DESCRICAOPROD").Plain().size() < 59) return;
      b.height = 0.45 * 96;
      if (auto* m = b.Find("dbDESCRICAOPROD")) m->h = 0.40 * 96;
      if (auto* z = b.Find("ppShapeDetalhe")) z->h = b.height;
    };
  }

  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = BandKind::Summary;
  s.Line(0, 2, w, 2);
  double ys = 6;
  // Draws caption, date and time in the leftmost 210 units. It takes its own yy and leaves ys
  // alone, because the totals are placed on these same lines at the right.
  auto data = [&](const char* legenda, const char* campo, double yy) {
    s.Label(std::string("lbl") + campo, 0, yy, 80, kLinha, legenda, {"Arial", 8, true});
    auto& d = s.Label(std::string("db") + campo, 80, yy, 70, kLinha, "", {"Arial", 8});
    d.field = campo;
    d.format = kData;
    s.Label(std::string("dbHora") + campo, 150, yy, 60, kLinha, "", {"Arial", 8}).field = "HORAEMISSAO";
  };
  data("Data Retirada:", "DATARETIRADA", ys);
  data("Data Retorno:", "DATARETORNO", ys + kLinha);
  if (aluguelRoupa) {
    // The gross value is added up from the item rows; the next three are stored amounts, so they
    // do not follow from the sum printed above them.
    ys = TotalSoma(s, ys, w, "Valor Bruto:", "SomaValorTotal");
    ys = TotalCampo(s, ys, w, "Valor Outros:", "OUTROSVALORES");
    ys = TotalCampo(s, ys, w, "Valor Desconto:", "VALORDESCONTO");
    ys = TotalCampo(s, ys, w, "Valor Líquido:", "VALORTOTALGERAL");
    // The amount still open, only while a receivable title holds one.
    const auto restante = cds.FieldByName("VALORTITULORECEBER").AsCurrency();
    auto& l = s.Label("ppLabel98", 0, ys + 2, w, kLinha, "", {"Arial", 9, true});
    if (restante > qv::data::Currency())
      l.text = "Valor Restante a ser pago até a data prevista em contrato: R$ " + restante.Formata(2);
    else
      l.visible = false;
    // The space is taken even when the label is hidden, so the terms start at the same height with
    // or without an open amount.
    ys += kLinha + 4;
  } else {
    ys = TotalSoma(s, ys, w, "Valor Total:", "SomaValorTotal");
    // There is one total here but two date lines at the left; the extra line keeps the terms from
    // printing over "Data Retorno".
    ys += kLinha;
  }
  s.Label("lblTermosContrato", 0, ys + 4, w, kLinha, "Termos do Contrato", {"Arial", 9, true});
  auto& m = s.Memo("TERMOCONTRATO", 0, ys + 6 + kLinha, w, kLinha, termos, {"Arial", 8});
  m.autoGrow = true;
  report::Band a;
  a.name = "ppAssinaturas";
  a.kind = BandKind::Summary;
  double ya = 10;
  if (!assinatura.empty()) {
    report::Element img;
    img.kind = report::ElementKind::Image;
    img.name = "ppImageImagemAssinatura";
    img.x = w * 0.05;
    img.y = ya;
    img.w = w * 0.35;
    img.h = 50;
    img.imageData = assinatura;
    a.Add(std::move(img));
  }
  // The room for the image is reserved even without one, leaving space to sign by hand. With one,
  // it spans 10 to 60 and the line lies just below it, at 62.
  ya += 52;
  a.Line(0, ya, w * 0.45, ya, 0.5);
  a.Line(w * 0.55, ya, w, ya, 0.5);
  a.Label("lblAssinaturaEmpresa", 0, ya + 2, w * 0.45, kLinha, "Assinatura da Empresa", {"Arial", 8}, Align::Center);
  a.Label("lblAssinaturaLocatario", w * 0.55, ya + 2, w * 0.45, kLinha, "Assinatura do Locatário", {"Arial", 8},
          Align::Center);
  a.height = ya + kLinha + 4;
  // Terms and signatures follow the items once, after the summary: the signature block is a
  // sub-report of one row so that it starts below the terms however far they grow.
  s.height = ys + 6 + 2 * kLinha;
  r.summary = std::move(s);
  auto bloco = std::make_shared<report::DataReport>();
  bloco->frame.pageWidth = r.frame.pageWidth;
  bloco->detail = std::move(a);
  bloco->detail.kind = BandKind::Detail;
  // The sub-report keeps a pointer to this source, so it is static to outlive the call. Its single
  // row makes the signature block print once; the value in it is not shown.
  static const report::TableSource umaLinha = [] {
    report::TableSource t({"X"});
    t.Add({report::Value::Text("")});
    return t;
  }();
  r.subreports.push_back({bloco, &umaLinha, report::SubReport::Place::Summary});
  const auto linhas = impressao::Linhas(cds);
  const auto empresa = qv::reports::LinhaEmpresa();
  return report::Expand(r, *linhas, empresa.get());
}

namespace {

// Shows the warning itself, so callers just return on false. Active is tested before IsEmpty, so a
// search not yet run counts as no row.
bool TemLinha(TForm_Cadastro_Consignacao& j) {
  auto& p = j.cdsPesquisa;
  if (p.Active() && !p.IsEmpty()) return true;
  API::Mensagem("Informe consignação para continuar!", qv::core::TmAdvertencia);
  return false;
}

// An empty address, nothing found and a failed fetch all end as empty text, which the contract
// builder takes as no image.
std::string Assinatura(const std::string& endereco) {
  if (endereco.empty()) return {};
  try {
    auto bytes = qv::core::TS3().Buscar(endereco);
    return bytes ? *bytes : std::string();
  } catch (const std::exception&) {
    // The contract prints without the signature when the store cannot give it.
    return {};
  }
}

}  // namespace

void ImprimeConsignacao(TForm_Cadastro_Consignacao& j) {
  if (!qv::core::gui::VerificaPermissao("Form_Cadastro_Consignacao", "Imprimir", true)) return;
  if (!TemLinha(j)) return;
  qv::data::DataSet cds;
  {
    // The inner block ends the wait notice before the report is built and shown; cds is declared
    // outside it because the builder still needs the rows.
    qv::ui::EsperaAberta espera("Imprimindo Consignação.");
    j.PageControl()->setCurrentWidget(j.AbaPesquisa());
    if (!qv::reports::TConsulta().imprimirconsignacao(cds, j.cdsPesquisa.FieldByName("CODIGO").AsInteger())) return;
  }
  const auto relatorio = MontaImpressaoConsignacao(cds);
  SaidaImpressaoPedido().mostra({&relatorio}, "Consignação");
}

void ImprimeReciboConsignacao(TForm_Cadastro_Consignacao& j) {
  auto* grade = j.Grid();
  if (grade) grade->setEnabled(false);
  // Enables the grid again on every way out, including the early returns below and an exception.
  struct Volta {
    QAbstractItemView* g;
    ~Volta() {
      if (g) g->setEnabled(true);
    }
  } volta{grade};
  if (!TemLinha(j)) return;
  auto& p = j.cdsPesquisa;
  if (p.FieldByName("STATUSFINANCEIRO").AsString() == "A") {
    API::Mensagem("Não é permitida a impressão de recibo com consignação em aberto!", qv::core::TmAdvertencia);
    return;
  }
  qv::ui::EsperaAberta espera("Gerando Recibo ...");
  // Held by a unique_ptr until it is shown, so a failed query destroys the window. The query fills
  // the window's own dataset, which therefore lives as long as the window does.
  auto janela = std::make_unique<qv::finance::TForm_EmiteRecibo>();
  auto& cds = janela->cdsReciboConsignacao;
  if (!qv::reports::TConsulta().imprimirconsignacaorecibo(cds, p.FieldByName("CODIGO").AsInteger())) return;
  std::string descricao;
  // Only type "A" gets a description; for other types it stays empty. With 150.00 still open, the
  // number line is followed by a blank line and the sentence with R$ and that amount.
  if (p.FieldByName("TIPOCONSIGNACAO").AsString() == "A") {
    descricao = "RECEBIMENTO DA CONSIGNAÇÃO Nº " + cds.FieldByName("NUMEROCONSIGNACAO").AsString();
    const auto restante = cds.FieldByName("VALORTITULORECEBER").AsCurrency();
    if (restante > qv::data::Currency())
      descricao += "\r\rValor Restante a ser pago até a data prevista em contrato: R$ " + restante.Formata(2);
  }
  qv::finance::TRecibo recibo;
  recibo.Valor = cds.FieldByName("VALORRECEBIDO").AsCurrency();
  recibo.NomeCliente = cds.FieldByName("NOMEDEST").AsString();
  // The receipt is numbered by the consignment's number, the one its customer holds.
  recibo.Numero = cds.FieldByName("NUMEROCONSIGNACAO").AsInteger();
  recibo.Descricao = descricao;
  janela->SetRecibo(recibo);
  // show() returns at once, so ownership is released here; otherwise the window would be destroyed
  // as this function ends. The modality is set first because Qt does not apply it to a window
  // already visible.
  auto* w = janela.release();
  w->setWindowModality(Qt::ApplicationModal);
  w->show();
}

// Type "C" has no contract, "A" gets the clothing one, and any other type gets the plain one. The
// type and the configured terms are checked before the query, so a refusal costs no read of the
// document.
void ImprimeContratoConsignacao(TForm_Cadastro_Consignacao& j) {
  if (!TemLinha(j)) return;
  auto& p = j.cdsPesquisa;
  const std::string tipo = p.FieldByName("TIPOCONSIGNACAO").AsString();
  if (tipo == "C") {
    API::Mensagem("Somente consignações do tipo aluguel e locação tem permissão para imprimir contrato!",
                  qv::core::TmAdvertencia);
    return;
  }
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocConsignacao);
  const std::string termosGuardados = cfg.Consignacao().termocontrato();
  if (termosGuardados.empty()) {
    API::Mensagem("Configuração termo contrato não preenchida, vá até o caminho (Utilitários - Configurações por "
                  "Módulo), altere e na aba consignação preencha os dados do termo. ",
                  qv::core::TmAdvertencia);
    return;
  }
  qv::data::DataSet cds;
  std::string assinatura;
  std::string termos;
  const bool aluguelRoupa = tipo == "A";
  {
    qv::ui::EsperaAberta espera("Imprimindo contrato.");
    j.PageControl()->setCurrentWidget(j.AbaPesquisa());
    if (!qv::reports::TConsulta().imprimirconsignacaocontrato(cds, p.FieldByName("CODIGO").AsInteger())) return;
    // The terms and the open amount are read from the current row, so the dataset is placed on its
    // first one.
    cds.First();
    // The stored terms are encoded and compressed, so they must be decoded before the markers can
    // be found.
    termos = PreencheTermoContrato(API::DecodeAndDecompressString(termosGuardados), cds, aluguelRoupa);
    // Fetched while the wait notice is still up, as it may go to the store; without an image the
    // contract still prints.
    assinatura = Assinatura(cfg.Consignacao().imagemassinatura());
  }
  const auto relatorio = MontaContratoConsignacao(cds, aluguelRoupa, termos, assinatura);
  SaidaImpressaoPedido().mostra({&relatorio}, "Contrato");
}

}  // namespace qv::vendas
