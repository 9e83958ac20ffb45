/*
 * Turns one quotation into report pages, then prints them, offers a PDF copy or mails the PDF.
 * Copia assembles a layout from header, item and footer bands, and MontaImpressaoOrcamento expands
 * it over the rows LinhasComStatus prepared, twice for the two-copy layout. ImprimeOrcamento and
 * EnviarOrcamentoPorEmail both start from the current row of cdsPesquisa, fetch the print rows
 * through LeImpressao and do their work inside guarded, where their AppError is thrown. The
 * drawing helpers pass a running y downwards, so their calls must keep the order in which the
 * blocks appear on paper.
 */
#include "sales/janelas/ImpressaoOrcamento.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/net/Email.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/DataReport.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "reports/framework/Relatorio.h"
#include "sales/janelas/Form_Cadastro_Orcamento.h"
#include "sales/janelas/ImpressaoPedido.h"
#include "sales/janelas/ImpressaoVendas.h"

namespace qv::vendas {

using qv::core::gui::API;
using report::Align;
using report::BandKind;

namespace {

using namespace impressao;

// Both sets are built on the first call and live as long as the program, so returning a reference
// is sound. The set without values drops more than prices: Grade and the two discount columns go
// too, and the description gets the larger share of the row.
const std::vector<Coluna>& ColunasItens(bool comValores) {
  static const std::vector<Coluna> completas = {
      {"Item", "CONTROLEITEM", 0.5, "", Align::Right},
      {"Código", "CODIGOPRODUTO", 0.8, "", Align::Right},
      {"Descrição", "DESCRICAOPRODUTO", 2.6, "", Align::Left},
      {"Grade", "DESCRICAOGRADE", 0.9, "", Align::Left},
      {"Quant.", "QUANTIDADEITEM", 0.9, kQuantidade, Align::Right},
      {"Vl Unitário", "VALORUNITARIO", 1, kMoeda, Align::Right},
      {"Valor Total", "VALORLIQUIDOITEM", 1, kMoeda, Align::Right},
      {"Desc. Item", "DESCONTOITEM", 0.9, kMoeda, Align::Right},
      {"Desc Orc Item", "DESCONTOPEDIDOITEM", 1.2, kMoeda, Align::Right}};
  static const std::vector<Coluna> semValor = {{"Item", "CONTROLEITEM", 0.5, "", Align::Right},
                                               {"Código", "CODIGOPRODUTO", 0.8, "", Align::Right},
                                               {"Descrição", "DESCRICAOPRODUTO", 4.5, "", Align::Left},
                                               {"Quantidade", "QUANTIDADEITEM", 1, kQuantidade, Align::Right}};
  return comValores ? completas : semValor;
}

// The copy's header: company, quotation and client blocks; the duplicate names its copy and shows no
// seller.
void Cabecalho(report::DataReport& r, bool duplo, const std::string& via, const std::string& logo) {
  const double w = r.frame.ContentWidth();
  // The height of 0 is provisional: it is set at the end of the function, once y has passed every
  // row.
  auto& t = r.frame.AddBand("ppTitleBand", BandKind::Title, 0);
  double x0 = 0;
  if (!logo.empty()) {
    // A logo that can't be read yields an empty string, exactly like an empty file: no image is
    // added, x0 stays 0 and the company block takes the full width.
    std::string bytes = qv::text::LeArquivo(logo).value_or("");
    if (!bytes.empty()) {
      report::Element img;
      img.kind = report::ElementKind::Image;
      img.name = "ppImageLogo";
      img.x = 0;
      img.y = 0;
      img.w = 80;
      img.h = 3 * kLinha;
      img.imageData = std::move(bytes);
      t.Add(std::move(img));
      // The image is 80 wide, so the company text starts after a gap of 6.
      x0 = 86;
    }
  }
  double y = 0;
  // Linha takes no x offset, so each company row is drawn into a scratch band and its elements are
  // copied across, shifted by x0. The row is laid out in w - x0, which keeps its right end at w
  // after the shift. With no logo the shift is 0.
  auto empresa = [&](double yy, const std::vector<Campo>& c) {
    report::Band tmp;
    const double fim = Linha(tmp, yy, w - x0, c);
    for (auto e : tmp.elements) {
      e.x += x0;
      t.Add(std::move(e));
    }
    return fim;
  };
  y = empresa(y, {{"Empresa:", "RAZAOEMPRESA", 3}, {"Telefone:", "TELEFONEEMPRESA", 1.4}});
  y = empresa(y, {{"Endereço:", "ENDERECOEMPRESA", 2.4}, {"Bairro:", "BAIRROEMPRESA", 1.4}, {"CEP:", "CEPEMPRESA"}});
  y = empresa(y, {{"Cidade:", "CIDADEEMPRESA", 1.6}, {"UF:", "UFEMPRESA", 0.5}, {"CNPJ:", "CNPJEMPRESA", 1.3},
                  {"IE:", "IEEMPRESA"}});
  // The separator must clear both the text rows and the logo, whichever reaches lower; the logo
  // counts only when one was placed.
  y = std::max(y, x0 > 0 ? 3 * kLinha : 0.0) + 2;
  t.Line(0, y, w, y);
  y += 3;
  t.Label("lblTitulo", 0, y, w, 18, via.empty() ? "Orçamento" : "Orçamento - " + via, {"Arial", 12, true},
          Align::Center);
  y += 20;
  // With the seller left out, the payment method moves up into the first row, which makes the
  // duplicate's header one row shorter.
  if (duplo)
    y = Linha(t, y, w,
              {{"Nº Orçamento:", "NUMEROORCAMENTO"}, {"Data Emissão:", "DATAEMISSAO", 1, kData},
               {"Status:", "STATUS_STR", 0.8}, {"Form. pag.", "FORMAPAGAMENTO", 1.4}});
  else {
    y = Linha(t, y, w,
              {{"Nº Orçamento:", "NUMEROORCAMENTO"}, {"Data Emissão:", "DATAEMISSAO", 1, kData},
               {"Status:", "STATUS_STR", 0.8}});
    y = Linha(t, y, w, {{"Vendedor:", "NOMEFUNCIONARIO", 1.5}, {"Forma de pagamento", "FORMAPAGAMENTO", 1.5}});
  }
  t.Line(0, y + 2, w, y + 2);
  y += 5;
  y = Linha(t, y, w, {{"Destinatário:", "NOMEDESTINATARIO", 2.6}, {"Telefone:", "TELEFONEDESTINATARIO"}});
  y = Linha(t, y, w,
            {{"Endereço:", "ENDERECODESTINATARIO", 2}, {"Nº:", "NUMERODESTINATARIO", 0.5},
             {"Bairro:", "BAIRRODESTINATARIO", 1.2}});
  y = Linha(t, y, w,
            {{"CEP:", "CEPDESTINATARIO"}, {"Cidade:", "MUNICIPIODESTINATARIO", 1.5}, {"UF:", "UFDESTINATARIO", 0.5}});
  t.Line(0, y + 2, w, y + 2);
  y += 5;
  t.Label("lblRelacaoProdutos", 0, y, w, kLinha, "Relação de Produtos", {"Arial", 9, true});
  // The last label starts at y and is kLinha high; 2 more keeps it off the column captions.
  t.height = y + kLinha + 2;
}

// Captions and values come from one column list over the same width, so a column is added or
// removed in ColunasItens alone.
void Itens(report::DataReport& r, bool comValores) {
  auto& cab = r.frame.AddBand("ppColumnHeader", BandKind::ColumnHeader, kLinha + 4);
  r.detail.name = "ppDetailBand";
  r.detail.kind = BandKind::Detail;
  r.detail.height = kLinha;
  Colunas(cab, r.detail, r.frame.ContentWidth(), ColunasItens(comValores));
}

// Totals, the observation in a growing memo and, on the duplicate, the line the client signs.
void Rodape(report::DataReport& r, bool duplo) {
  const double w = r.frame.ContentWidth();
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = BandKind::Summary;
  s.Line(0, 2, w, 2);
  double y = 6;
  const std::pair<const char*, const char*> totais[] = {
      {"Valor Bruto:", "VALORBRUTO"}, {"Valor Desconto:", "DESCONTOTOTAL"}, {"Valor Líquido:", "VALORLIQUIDO"}};
  for (const auto& [legenda, campo] : totais) {
    // The captions end where the values begin: for a width of 1000 the caption runs from 600 to
    // 850 and the value from 850 to 1000, both set to the right.
    s.Label(std::string("lblT") + campo, w * 0.6, y, w * 0.25, kLinha, legenda, {"Arial", 8, true}, Align::Right);
    auto& v = s.Label(std::string("dbT") + campo, w * 0.85, y, w * 0.15, kLinha, "", {"Arial", 8}, Align::Right);
    // The label is created with empty text; the field name is what ties it to a value of the rows,
    // and the format applies to that value.
    v.field = campo;
    v.format = kMoeda;
    y += kLinha;
  }
  s.Label("lblObservacao", 0, y + 2, 80, kLinha, "Observação:", {"Arial", 8, true});
  auto& obs = s.Memo("dbOBSERVACAO", 80, y + 2, w - 80, kLinha, "", {"Arial", 8});
  obs.field = "OBSERVACAO";
  // kLinha is only the starting height: a long observation makes the memo grow instead of being
  // cut to one line.
  obs.autoGrow = true;
  y += kLinha + 4;
  if (duplo) {
    // Two empty lines leave room for the handwriting above the rule, which spans the middle half
    // of the page with the client's name centred below it.
    y += 2 * kLinha;
    s.Line(w * 0.25, y, w * 0.75, y, 0.5);
    auto& nome = s.Label("dbAssinatura", w * 0.25, y + 2, w * 0.5, kLinha, "", {"Arial", 8}, Align::Center);
    nome.field = "NOMEDESTINATARIO";
    y += kLinha + 2;
  }
  s.height = y + 4;
  r.summary = std::move(s);
}

// Builds the layout without any data; the rows come in when the result is expanded. The two flags
// are independent: only the two-copy layout changes header and footer, only the one without item
// values changes the columns.
report::DataReport Copia(TLayoutOrcamento layout, const std::string& via, const std::string& logo) {
  const bool duplo = layout == TLayoutOrcamento::pprImpressaoViaDupla;
  report::DataReport r;
  r.frame.title = "Orçamento";
  // An upright A4 sheet. Size and margins are set before the bands because the helpers below take
  // their widths from ContentWidth().
  r.frame.pageWidth = report::MmToPx(210);
  r.frame.pageHeight = report::MmToPx(297);
  r.frame.margins = {6.35, 6.35, 6.35, 6.35};
  Cabecalho(r, duplo, via, logo);
  Itens(r, layout != TLayoutOrcamento::pprImpressaoSemValorItem);
  Rodape(r, duplo);
  auto& pe = r.frame.AddBand("ppFooterBand", BandKind::PageFooter, kLinha);
  pe.Label("lblPagina", 0, 0, r.frame.ContentWidth(), kLinha, "Página {PAGE} de {PAGES}", {"Arial", 7}, Align::Right);
  return r;
}

// The print rows with upper-case names and the status caption.
std::shared_ptr<report::TableSource> LinhasComStatus(const qv::data::DataSet& cds) {
  // The source is read under the original field names while the result is published under the
  // upper-case ones, so both lists are kept in the same order and values are matched to fields by
  // position.
  const auto origem = qv::reports::LinhasDe(cds);
  std::vector<std::string> nomes, campos;
  for (int i = 0; i < cds.FieldCount(); ++i) {
    nomes.push_back(cds.Fields(i).FieldName());
    campos.push_back(qv::text::Maiusculas(nomes.back()));
  }
  // The caption's field is appended last, so its value must also be pushed last in each row below.
  campos.push_back("STATUS_STR");
  auto r = std::make_shared<report::TableSource>(campos);
  for (int linha = 0; linha < origem->Count(); ++linha) {
    std::vector<report::Value> valores;
    for (const auto& n : nomes) valores.push_back(origem->At(linha, n));
    // Only "C" gives "Capturado"; every other status, an empty one included, prints as "Aberto".
    valores.push_back(report::Value::Text(origem->At(linha, "STATUS").Plain() == "C" ? "Capturado" : "Aberto"));
    r->Add(std::move(valores));
  }
  return r;
}

// The selected quotation's print rows; false after "Dados Insuficientes!".
bool LeImpressao(TForm_Cadastro_Orcamento& j, qv::data::DataSet& cdsImpressao) {
  // Reads the code from the current row of cdsPesquisa, so callers first make sure that the set is
  // open and not empty.
  qv::reports::TConsulta consulta;
  if (!consulta.ImprimirOrcamento(cdsImpressao, j.cdsPesquisa.FieldByName("CODIGOORCAMENTO").AsInteger())) {
    API::Mensagem("Dados Insuficientes!", qv::core::TmAviso);
    return false;
  }
  return true;
}

std::string LogoEmpresa() {
  const auto logo = qv::os::InstallRoot::Imagens() / "Logo.png";
  // With the error_code overload a failed lookup counts as no file instead of throwing. The empty
  // result makes the header leave out the image.
  std::error_code ec;
  return std::filesystem::is_regular_file(logo, ec) ? logo.string() : std::string();
}

}  // namespace

// The rows are prepared once and serve every copy. The `logo` argument is not used for the
// two-copy layout, which passes an empty one on.
std::vector<report::Report> MontaImpressaoOrcamento(const qv::data::DataSet& cdsImpressao, TLayoutOrcamento layout,
                                                    const std::string& logo) {
  const auto linhas = LinhasComStatus(cdsImpressao);
  std::vector<report::Report> r;
  if (layout == TLayoutOrcamento::pprImpressaoViaDupla) {
    // The order of the captions is the order of the reports in the result, and so of the pages
    // handed to the printout.
    for (const char* via : {"Via do Cliente", "Via da Empresa"}) {
      r.push_back(report::Expand(Copia(layout, via, {}), *linhas));
      // Replaces the "Orçamento" title set in Copia with the layout's name, after the expansion.
      r.back().title = "pprImpressaoViaDupla";
    }
    return r;
  }
  r.push_back(report::Expand(Copia(layout, {}, logo), *linhas));
  r.back().title = layout == TLayoutOrcamento::pprImpressao ? "pprImpressao" : "pprImpressaoSemValorItem";
  return r;
}

// Only the client's name goes through NomeArquivoSeguro, as the rest is fixed text and a number.
// Number 125 gives a name that starts with "Orç.125-".
std::string ArquivoPdfOrcamento(int numero, const std::string& destinatario) {
  return "Orç." + std::to_string(numero) + "-" + qv::text::NomeArquivoSeguro(destinatario) + ".pdf";
}

void ImprimeOrcamento(TForm_Cadastro_Orcamento& j, TLayoutOrcamento layout) {
  qv::ui::guarded([&] {
    if (!qv::core::gui::VerificaPermissao("Form_Cadastro_Orcamento", "Imprimir", true)) return;
    auto& p = j.cdsPesquisa;
    // Active() is tested first, so IsEmpty() is asked only of an open set.
    if (!p.Active() || p.IsEmpty()) {
      API::Mensagem("Informe orçamento para continuar!", qv::core::TmAdvertencia);
      return;
    }
    qv::data::DataSet cdsImpressao;
    if (!LeImpressao(j, cdsImpressao)) return;
    const auto paginas =
        MontaImpressaoOrcamento(cdsImpressao, layout, layout == TLayoutOrcamento::pprImpressaoViaDupla ? "" : LogoEmpresa());
    std::vector<const report::Report*> relatorios;
    // These are pointers into `paginas`, which must stay alive and unchanged until the last use,
    // the PDF at the end. Being const, it can't grow and move its reports.
    for (const auto& r : paginas) relatorios.push_back(&r);
    SaidaImpressaoPedido().mostra(relatorios, "Orçamento");
    // The question comes after the print, and the PDF is rendered from the same reports, so both
    // show the same data.
    if (!API::Mensagem("Deseja salvar em PDF?", qv::core::TmConfirma)) return;
    const auto pasta = qv::os::InstallRoot::Arquivos() / "Orçamento" / "PDF";
    std::error_code ec;
    // A folder that already exists is no error here, so the call can be repeated on every print.
    std::filesystem::create_directories(pasta, ec);
    // The built path is only the proposal; the file is written under the name that comes back.
    const auto arquivo = SaidaImpressaoPedido().salvarComo(
        (pasta / ArquivoPdfOrcamento(qv::text::Estreito<int>(cdsImpressao.FieldByName("NUMEROORCAMENTO").AsInteger(), "NUMEROORCAMENTO"),
                                     cdsImpressao.FieldByName("NOMEDESTINATARIO").AsString()))
            .string());
    // An empty name means that no file was chosen: the function ends without a PDF, the print
    // already being done.
    if (arquivo.empty()) return;
    try {
      // Writing over a PDF that another program holds open can fail; the catch turns the failure
      // into advice the user can follow.
      report::RenderPdf(relatorios, arquivo);
    } catch (const std::exception&) {
      throw qv::core::AppError("Arquivo está aberto. Feche o Adobe para salvar o arquivo!");
    }
  });
}

bool EnviarOrcamentoPorEmail(TForm_Cadastro_Orcamento& j) {
  // Declared outside the lambda so that the result outlives guarded. Each early return inside
  // leaves it false.
  bool enviado = false;
  qv::ui::guarded([&] {
    auto& p = j.cdsPesquisa;
    if (!p.Active() || p.IsEmpty()) {
      API::Mensagem("Informe orçamento para continuar!", qv::core::TmAdvertencia);
      return;
    }
    qv::data::DataSet cdsImpressao;
    if (!LeImpressao(j, cdsImpressao)) return;
    // The attachment is named after the client: written only into a folder of this sending's own,
    // readable by this user alone and removed with everything in it once the message is gone.
    QTemporaryDir pasta;
    // QTemporaryDir doesn't throw when it can't create its folder, so this has to be asked before
    // the path is used.
    if (!pasta.isValid()) throw qv::core::AppError("Não foi possível criar a pasta temporária do orçamento.");
    const std::string numero = p.FieldByName("NUMEROORCAMENTO").AsString();
    const std::string cliente = p.FieldByName("NOMEDESTINATARIO").AsString();
    const auto arquivo =
        std::filesystem::path(pasta.path().toStdString()) /
        ArquivoPdfOrcamento(qv::text::Estreito<int>(p.FieldByName("NUMEROORCAMENTO").AsInteger(), "NUMEROORCAMENTO"), cliente);
    {
      // The reports and the pointers to them live only in this block; once the PDF is on disk they
      // are no longer needed.
      const auto paginas = MontaImpressaoOrcamento(cdsImpressao, TLayoutOrcamento::pprImpressao, LogoEmpresa());
      std::vector<const report::Report*> relatorios;
      for (const auto& r : paginas) relatorios.push_back(&r);
      report::RenderPdf(relatorios, arquivo.string());
    }
    QString destino = QString::fromStdString(p.FieldByName("EMAILDESTINATARIO").AsString());
    // The dialog opens with the client's registered address in `destino` and leaves the confirmed
    // one there. Cancelling ends the function, and the destructor of `pasta` removes the PDF
    // already written.
    if (!qv::ui::service().input(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), destino)) return;
    qv::core::TEmailDocumentos email;
    email.email = std::string(qv::text::Apara(destino.toStdString()));
    email.Subject = "Orçamento para: " + cliente;
    // Only the path is handed over, so the file has to exist until EnviaEmail returns; `pasta`,
    // declared in the outer scope, ensures that.
    email.arquivos = {arquivo.string()};
    email.msg = qv::core::TEmailDocumentos::GetLayoutPadraoEmail(
        "Prezado(a) Cliente:", {"<b>Segue em Anexo o orçamento de Número: " + numero + "</b><br>"}, {" "});
    {
      // The block closes the wait notice before either the success message or the error is shown.
      qv::ui::EsperaAberta espera("Enviando Orçamento, Aguarde...");
      enviado = email.EnviaEmail();
    }
    // A failure is told: the user would otherwise take the quotation for sent.
    if (!enviado) throw qv::core::AppError("Não foi possível enviar o email para " + email.email + ".");
    API::Mensagem("Email enviado com sucesso", qv::core::TmAviso);
  });
  return enviado;
}

}  // namespace qv::vendas
