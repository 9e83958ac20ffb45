/*
 * Prints one order: it runs the checks, fetches the print rows, picks a layout, builds one report
 * per copy, shows them and, if the user agrees, writes them to one PDF. ImprimePedido drives this
 * and hands the dataset to MontaImpressaoPedido, which gets the rows from Linhas and a page
 * definition from Copia and expands one over the other. The bands bind their values by field name,
 * so those names must match the upper-case ones Linhas produces. Preview and save dialog go
 * through the replaceable functions held by SaidaImpressaoPedido.
 */
#include "sales/janelas/ImpressaoPedido.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include <filesystem>
#include <memory>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/PesquisaUseCase.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/DataReport.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"
#include "reports/framework/Relatorio.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"

namespace qv::vendas {

using qv::core::gui::API;
using report::Align;
using report::BandKind;

namespace {

// What tells the five layouts apart.
struct Layout {
  TLayoutPedido id;
  // Becomes the title of the finished report in MontaImpressaoPedido, replacing the one Copia
  // sets.
  const char* nome;
  // Turns the page to 297 mm wide by 210 high; otherwise it is 210 by 297. The compact layout also
  // uses the wide sheet.
  bool paisagem;
  bool compacto;     // the short header and the totals summary
  bool duasVias;     // company's copy, then "VIA DO DESTINATÁRIO"
  bool documentos;   // the recipient's CNPJ/CPF and IE
  bool transportador;
  bool declaracao;   // the receipt declaration under the recipient
};

// Values follow the field order of Layout. Six bools stand side by side, so a swapped pair still
// compiles and shows only on paper. No row sets both duasVias and declaracao, so the declaration
// appears on single copies only.
constexpr Layout kLayouts[] = {
    {TLayoutPedido::pprImpressao, "pprImpressao", true, false, false, true, true, true},
    {TLayoutPedido::pprImpressao_Retrato, "pprImpressao_Retrato", false, false, false, false, false, true},
    {TLayoutPedido::pprImpressaoA5, "pprImpressaoA5", true, true, false, true, false, false},
    {TLayoutPedido::pprImpressaoDupla, "pprImpressaoDupla", true, false, true, true, true, false},
    {TLayoutPedido::pprImpressaoDupla_Retrato, "pprImpressaoDupla_Retrato", false, false, true, false, true, false},
};

// Looks the id up by value, so the order of kLayouts is free except for its first row, which also
// serves an id that has no row.
const Layout& DoLayout(TLayoutPedido id) {
  for (const auto& l : kLayouts)
    if (l.id == id) return l;
  return kLayouts[0];
}

// These differ from the constants of the same name in qv::vendas::impressao: kMoeda here has no
// "$".
constexpr const char* kMoeda = "#,0.00;-#,0.00";
constexpr const char* kQuantidade = "#,0.000;-#,0.000";
constexpr const char* kPeso = "#,0.000";
constexpr double kLinha = 14;
constexpr std::uint32_t kCorMenu = 0xF0F0F0;  // the system's menu colour on odd item rows
constexpr const char* kDeclaracao = "Declaro ter recebido todos os itens referentes ao pedido impresso nesse comprovante.";
// Holds the place of the recipient's name in the receipt sentence until MontaImpressaoPedido
// substitutes it.
constexpr const char* kMarcadorCliente = "@ClienteComprovanteEntrega";

// Caption and bound value on one line, the value taking what the caption leaves.
struct Campo {
  const char* legenda;
  const char* campo;
  // Share of the line relative to the other fields on it, not a width in pixels.
  double peso = 1;
  const char* formato = "";
};

// Splits `largura` by weight and returns the y of the next line, so callers chain it as y =
// Linha(...). With width 700 and weights 1, 1.5 and 1 the fields get 200, 300 and 200. An empty
// list draws nothing but still moves down one line.
double Linha(report::Band& b, double y, double largura, const std::vector<Campo>& campos) {
  double total = 0;
  for (const auto& c : campos) total += c.peso;
  double x = 0;
  for (const auto& c : campos) {
    const double w = largura * c.peso / total;
    // The caption gets 7 px per byte plus 4, at most half the field: "Fone:" in a 200 px field
    // takes 39 and leaves the value 157 after the 4 px gap. An empty caption takes no room. size()
    // counts bytes, so a letter encoded in several bytes reserves more than one place.
    const double wl = *c.legenda ? std::min(w * 0.5, 7.0 * static_cast<double>(std::string_view(c.legenda).size()) + 4) : 0;
    if (*c.legenda) b.Label(std::string("lbl") + c.campo, x, y, wl, kLinha, c.legenda, {"Arial", 8, true});
    auto& v = b.Label(std::string("db") + c.campo, x + wl, y, w - wl - 4, kLinha, "", {"Arial", 8});
    v.field = c.campo;
    v.format = c.formato;
    x += w;
  }
  return y + kLinha;
}

// The company, order and recipient blocks, the delivery box and the declaration, on the first page.
void Cabecalho(report::DataReport& r, const Layout& l, bool viaDestinatario, bool fantasia) {
  const double w = r.frame.ContentWidth();
  // The band starts with height 0 because its blocks depend on the layout. `y` runs down the band
  // as they are added, and each block must advance it or the next one prints on top.
  auto& t = r.frame.AddBand("ppTitleBand", BandKind::Title, 0);
  double y = 0;
  auto& nome = t.Label("dbNomeEmpresa", 0, y, w * 0.7, 18, "", {"Arial", 12, true});
  nome.field = fantasia ? "FANTASIAEMPRESA" : "RAZAOEMPRESA";
  t.Label("lblPedido", w * 0.7, y, w * 0.15, 18, "Pedido Nº", {"Arial", 11, true}, Align::Right);
  auto& numero = t.Label("dbNUMEROPEDIDO", w * 0.85, y, w * 0.15, 18, "", {"Arial", 11, true}, Align::Right);
  numero.field = "NUMEROPEDIDO";
  y += 20;
  // The extra line moves the rest of the band down on this copy, which is why nothing below uses a
  // fixed y.
  if (viaDestinatario) {
    t.Label("lblViaDestinatario", 0, y, w, kLinha, "VIA DO DESTINATÁRIO", {"Arial", 9, true}, Align::Center);
    y += kLinha;
  }
  if (l.compacto) {
    y = Linha(t, y, w, {{"Fone:", "TELEFONEEMPRESA"}, {"Cidade:", "CIDADEEMPRESA", 1.5}, {"CNPJ:", "CNPJEMPRESA"}});
  } else {
    y = Linha(t, y, w,
              {{"Fone:", "TELEFONEEMPRESA"}, {"Endereço:", "ENDERECOEMPRESA", 2}, {"Nº:", "NUMEROEMPRESA", 0.6},
               {"Bairro:", "BAIRROEMPRESA", 1.2}});
    y = Linha(t, y, w,
              {{"CEP:", "CEPEMPRESA"}, {"Cidade:", "CIDADEEMPRESA", 1.4}, {"UF:", "UFEMPRESA", 0.5},
               {"CNPJ:", "CNPJEMPRESA", 1.2}, {"IE:", "IEEMPRESA"}});
  }
  t.Line(0, y + 2, w, y + 2);
  y += 6;
  y = Linha(t, y, w,
            {{"Emissão:", "DATAEMISSAO"}, {"Entrega:", "DATAENTREGA"}, {"Hora:", "HORAPEDIDO", 0.8},
             {"Situação:", "STATUSFINAN_STR", 1.2}, {"Tipo:", "TIPOPEDIDO_STR"}});
  if (l.transportador)
    y = Linha(t, y, w, {{"Vendedor:", "NOMEFUNCIONARIO"}, {"Transportador:", "NOMETRANSPORTADOR"}});
  else
    y = Linha(t, y, w, {{"Vendedor:", "NOMEFUNCIONARIO"}});
  // The compact layout shows these amounts in the summary that Rodape builds, without the total
  // weight.
  if (!l.compacto)
    y = Linha(t, y, w,
              {{"Valor Bruto:", "VALORBRUTO", 1, kMoeda}, {"Desconto:", "DESCONTOPEDIDO", 1, kMoeda},
               {"Acréscimo:", "ACRESCIMOPEDIDO", 1, kMoeda}, {"Valor Líquido:", "VALORLIQUIDOPEDIDO", 1, kMoeda},
               {"Peso Total:", "PESOTOTALPEDIDO", 1, kPeso}});
  t.Line(0, y + 2, w, y + 2);
  y += 6;
  y = Linha(t, y, w,
            {{"CÓD./Nome Destinatário:", "CODIGOENOMEDESTINATARIO", 2.4}, {"Fone:", "TELEFONEDESTINATARIO"},
             {"Celular:", "CELULARDESTINATARIO"}});
  y = Linha(t, y, w,
            {{"Endereço:", "ENDERECODESTINATARIO", 2}, {"Nº:", "NUMERODESTINATARIO", 0.6},
             {"Compl.:", "COMPLEMENTODESTINATARIO", 1.2}, {"Bairro:", "BAIRRODESTINATARIO", 1.2}});
  if (l.documentos)
    y = Linha(t, y, w,
              {{"CEP:", "CEPDESTINATARIO"}, {"Cidade:", "MUNICIPIODESTINATARIO", 1.4}, {"UF:", "UFDESTINATARIO", 0.5},
               {"CNPJ/CPF:", "CNPJ_CPFDESTINATARIO", 1.2}, {"IE:", "IEDESTINATARIO"}});
  else
    y = Linha(t, y, w,
              {{"CEP:", "CEPDESTINATARIO"}, {"Cidade:", "MUNICIPIODESTINATARIO", 1.4}, {"UF:", "UFDESTINATARIO", 0.5}});
  // The box is filled in by hand on delivery, so on two-copy sheets it appears only on the
  // company's copy. Its height is two lines plus 6, that is 34 px.
  if (!l.compacto && !viaDestinatario) {
    y += 4;
    t.Box(0, y, w, 2 * kLinha + 6);
    t.Label("lblDataEntrega", 6, y + 3, 90, kLinha, "Data entrega", {"Arial", 8, true});
    t.Label("lblDataEntregaBarras", 96, y + 3, 90, kLinha, "/       /", {"Arial", 8});
    t.Label("lblAssinatura", w * 0.4, y + 3, w * 0.6 - 6, kLinha, "Assinatura:", {"Arial", 8, true});
    y += 2 * kLinha + 6;
  }
  if (l.declaracao) {
    y += 2;
    // Left blank here because the text needs the recipient's name from the rows.
    // MontaImpressaoPedido fills it through this element name, so the two must stay equal.
    t.Label("lblComprovanteEntrega", 0, y, w, kLinha, "", {"Arial", 8, true});
    t.Label("lblDeclaracao", 0, y + kLinha, w, kLinha, kDeclaracao, {"Arial", 8});
    y += 2 * kLinha;
  }
  // Must come after the last block, since only now is the final y known; the 6 px separate the
  // band from the column captions.
  t.height = y + 6;
}

// Lays captions and values out from one table, so both stay aligned when a column is added or its
// weight changes. The weights add up to 11.9: on a width of 1190 "Item" gets 50 px and "Descrição"
// 320.
void Itens(report::DataReport& r) {
  const double w = r.frame.ContentWidth();
  struct Coluna {
    const char* legenda;
    const char* campo;
    double peso;
    const char* formato;
    Align alinhamento;
  };
  const Coluna colunas[] = {{"Item", "CONTROLEITEM", 0.5, "", Align::Right},
                            {"Código", "CODIGOPRODUTO", 0.9, "", Align::Right},
                            {"Descrição", "DESCRICAOPRODUTO", 3.2, "", Align::Left},
                            {"Quant.", "QUANTIDADEITEM", 0.9, kQuantidade, Align::Right},
                            {"Vl Unitário", "VALORUNITARIO", 1.1, kMoeda, Align::Right},
                            {"Desc. Item", "DESCONTOITEM", 1, kMoeda, Align::Right},
                            {"Acr. Item", "ACRESCIMOITEM", 1, kMoeda, Align::Right},
                            {"Valor Total", "VALORLIQUIDOITEM", 1.1, kMoeda, Align::Right},
                            {"Armazenagem", "LOCALIZACAOPRODUTO", 1.4, "", Align::Left},
                            {"Peso", "PESOTOTALITEM", 0.8, kPeso, Align::Right}};
  double total = 0;
  for (const auto& c : colunas) total += c.peso;
  auto& cab = r.frame.AddBand("ppColumnHeader", BandKind::ColumnHeader, kLinha + 4);
  cab.Box(0, 0, w, kLinha + 4, 0xD9D9D9, 0.5);
  // The detail band is a member of the report and not created through AddBand, so its name, kind
  // and height are set by hand.
  r.detail.name = "ppDetailBand";
  r.detail.kind = BandKind::Detail;
  r.detail.height = kLinha;
  // Added before the value labels so that they print over the shade. `zebra` refers to the box by
  // its name, so both strings must change together.
  auto& fundo = r.detail.Box(0, 0, w, kLinha, kCorMenu, 0);
  fundo.name = "ppShape9";
  r.zebra = "ppShape9";
  double x = 0;
  for (const auto& c : colunas) {
    const double cw = w * c.peso / total;
    // Starting 2 px in and taking 4 off the width leaves a 2 px margin on either side of the
    // column.
    cab.Label(std::string("lbl") + c.campo, x + 2, 2, cw - 4, kLinha, c.legenda, {"Arial", 8, true}, c.alinhamento);
    auto& v = r.detail.Label(std::string("db") + c.campo, x + 2, 1, cw - 4, kLinha - 1, "", {"Arial", 8}, c.alinhamento);
    v.field = c.campo;
    v.format = c.formato;
    x += cw;
  }
}

// Builds the closing band: the order's note and, in the compact layout, the four totals at its
// right.
void Rodape(report::DataReport& r, const Layout& l) {
  const double w = r.frame.ContentWidth();
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = BandKind::Summary;
  s.Line(0, 2, w, 2);
  s.Label("lblObservacao", 0, 6, 80, kLinha, "Observação:", {"Arial", 8, true});
  // In the compact layout the note ends 4 px before the totals, which begin at 60% of the width:
  // 80 + 0.6w - 84 = 0.6w - 4. It may grow with its text, so one line is only its starting height.
  auto& obs = s.Memo("dbOBSPEDIDO", 80, 6, l.compacto ? w * 0.6 - 84 : w - 80, kLinha, "", {"Arial", 8});
  obs.field = "OBSPEDIDO";
  obs.autoGrow = true;
  double y = 6;
  if (l.compacto) {
    const std::pair<const char*, const char*> totais[] = {{"Valor Bruto:", "VALORBRUTO"},
                                                          {"Valor Desc. Pedido:", "DESCONTOPEDIDO"},
                                                          {"Valor Acrésc. Pedido:", "ACRESCIMOPEDIDO"},
                                                          {"Valor Líquido:", "VALORLIQUIDOPEDIDO"}};
    for (const auto& [legenda, campo] : totais) {
      s.Label(std::string("lblT") + campo, w * 0.6, y, w * 0.25, kLinha, legenda, {"Arial", 8, true}, Align::Right);
      auto& v = s.Label(std::string("dbT") + campo, w * 0.85, y, w * 0.15, kLinha, "", {"Arial", 8}, Align::Right);
      v.field = campo;
      v.format = kMoeda;
      y += kLinha;
    }
  }
  // The taller of note and totals decides. Four totals end at 6 + 4 * 14 = 62 and give 66; without
  // them the single note line ends at 20 and gives 24.
  s.height = std::max(y, 6 + kLinha) + 4;
  r.summary = std::move(s);
}

// Assembles the full definition of one copy, without any rows. Page size and margins have to be
// set first, because the three band builders read ContentWidth().
report::DataReport Copia(const Layout& l, bool viaDestinatario, bool fantasia) {
  report::DataReport r;
  r.frame.title = viaDestinatario ? "Pedido - Via do Destinatário" : "Pedido";
  const double largura = report::MmToPx(l.paisagem ? 297 : 210);
  const double altura = report::MmToPx(l.paisagem ? 210 : 297);
  r.frame.pageWidth = largura;
  r.frame.pageHeight = altura;
  r.frame.margins = {6.35, 6.35, 6.35, 6.35};
  Cabecalho(r, l, viaDestinatario, fantasia);
  Itens(r);
  Rodape(r, l);
  auto& pe = r.frame.AddBand("ppFooterBand", BandKind::PageFooter, kLinha);
  pe.Label("lblPagina", 0, 0, r.frame.ContentWidth(), kLinha, "Página {PAGE} de {PAGES}", {"Arial", 7}, Align::Right);
  return r;
}

// Gives the value of the first column named `campo`, or an empty Value when there is none.
// `campos` may be longer than `valores`: Linhas lists its two computed columns before it has their
// values, so the loop is bounded by the values.
report::Value Coluna(const std::vector<std::string>& campos, const std::vector<report::Value>& valores,
                     const std::string& campo) {
  for (std::size_t i = 0; i < valores.size(); ++i)
    if (campos[i] == campo) return valores[i];
  return {};
}

// The print rows with upper-case names and the two captions the layouts show.
std::shared_ptr<report::TableSource> Linhas(const qv::data::DataSet& cds) {
  const auto origem = qv::reports::LinhasDe(cds);
  std::vector<std::string> nomes, campos;
  // Two parallel lists: `nomes` keeps the dataset's spelling for reading the source, `campos` the
  // upper-case one under which the layouts find the column.
  for (int i = 0; i < cds.FieldCount(); ++i) {
    nomes.push_back(cds.Fields(i).FieldName());
    campos.push_back(qv::text::Maiusculas(nomes.back()));
  }
  // The computed columns come last and in this order; the two push_back calls that end each row
  // must follow it, or the captions land in each other's column.
  campos.push_back("STATUSFINAN_STR");
  campos.push_back("TIPOPEDIDO_STR");
  auto r = std::make_shared<report::TableSource>(campos);
  for (int linha = 0; linha < origem->Count(); ++linha) {
    std::vector<report::Value> valores;
    for (const auto& n : nomes) valores.push_back(origem->At(linha, n));
    const auto status = Coluna(campos, valores, "STATUSFINAN").Plain();
    const auto tipo = qv::text::Estreito<int>(Coluna(campos, valores, "TIPOPEDIDO").number, "TIPOPEDIDO");
    // "R" and "B" both print as "Recebido"; any other status, an empty one included, prints as
    // "Não Recebido".
    valores.push_back(report::Value::Text(status == "R" || status == "B" ? "Recebido" : "Não Recebido"));
    // Type 1 is "Bonificação" and 2 is "Troca"; any other number falls back to "Venda".
    valores.push_back(report::Value::Text(tipo == 1 ? "Bonificação" : tipo == 2 ? "Troca" : "Venda"));
    r->Add(std::move(valores));
  }
  return r;
}

// Replaces each occurrence of `de`. The search resumes after the inserted text, so a `para` that
// itself contains `de` is not expanded again. `de` must not be empty, as find would then match at
// every position and the loop would not end.
std::string Substitui(std::string texto, const std::string& de, const std::string& para) {
  for (auto p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
    texto.replace(p, de.size(), para);
  return texto;
}

// Splits the suggestion into folder and file name, because the dialog takes them separately. The
// call blocks until the user answers; cancelling gives an empty string, which ImprimePedido takes
// as "no PDF".
std::string SalvarComoPadrao(const std::string& sugestao) {
  QFileDialog dialogo(QApplication::activeWindow(), QStringLiteral("Salvar"));
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setNameFilter(QStringLiteral("PDF (*.pdf)"));
  // Appended by the dialog when the user types a name without an extension.
  dialogo.setDefaultSuffix(QStringLiteral("pdf"));
  dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
  const auto caminho = std::filesystem::path(sugestao);
  dialogo.setDirectory(QString::fromStdString(caminho.parent_path().string()));
  dialogo.selectFile(QString::fromStdString(caminho.filename().string()));
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
  return dialogo.selectedFiles().front().toStdString();
}

}  // namespace

// Two copies are decided first and ignore the company's setting, so (1, false, 0) gives
// pprImpressaoDupla_Retrato. For a single copy, setting 4 follows `pPaisagem` while 5 gives the
// compact layout whatever the orientation. On false `layout` is left untouched.
bool EscolheLayoutPedido(int pTipoImpressao, bool pPaisagem, int pTipoImpressaoPedido, TLayoutPedido& layout) {
  if (pTipoImpressao == 1) {
    layout = pPaisagem ? TLayoutPedido::pprImpressaoDupla : TLayoutPedido::pprImpressaoDupla_Retrato;
    return true;
  }
  if (pTipoImpressaoPedido == 4) {
    layout = pPaisagem ? TLayoutPedido::pprImpressao : TLayoutPedido::pprImpressao_Retrato;
    return true;
  }
  if (pTipoImpressaoPedido == 5) {
    layout = TLayoutPedido::pprImpressaoA5;
    return true;
  }
  return false;
}

// Both copies are expanded from the same rows, so they differ only in what Cabecalho and Copia
// vary by copy. An unlisted layout falls back to the first one through DoLayout.
std::vector<report::Report> MontaImpressaoPedido(const qv::data::DataSet& cdsImpressao, TLayoutPedido layout,
                                                 bool pFantasia) {
  const Layout& l = DoLayout(layout);
  const auto linhas = Linhas(cdsImpressao);
  std::vector<report::Report> r;
  for (const bool via : l.duasVias ? std::vector<bool>{false, true} : std::vector<bool>{false}) {
    auto def = Copia(l, via, pFantasia);
    // Has to be set before Expand reads the definition. For a recipient "ANA" the label becomes "*
    // Eu, ANA, "; with no rows there is no name to take and it stays blank.
    if (l.declaracao && linhas->Count() > 0)
      def.labels["lblComprovanteEntrega"] =
          Substitui(std::string("* Eu, ") + kMarcadorCliente + ", ", kMarcadorCliente,
                    linhas->At(0, "NOMEDESTINATARIO").Plain());
    r.push_back(report::Expand(def, *linhas));
    r.back().title = l.nome;
  }
  return r;
}

std::string ArquivoPdfPedido(int numero, const std::string& destinatario) {
  return "Ped." + std::to_string(numero) + "-" + qv::text::NomeArquivoSeguro(destinatario) + ".pdf";
}

// The static is built on the first call and returned by reference, so a function assigned to it
// stays in force for later prints. The initialisers follow the member order of the struct:
// preview, save dialog, folder picker.
TSaidaImpressaoPedido& SaidaImpressaoPedido() {
  static TSaidaImpressaoPedido saida{[](const std::vector<const report::Report*>& r, const std::string& titulo) {
                                       report::Preview(r, titulo);
                                     },
                                     SalvarComoPadrao,
                                     [](const std::string& inicial) {
                                       return qv::core::gui::TBuscaDiretorioUseCase::executar(inicial);
                                     }};
  return saida;
}

// The checks run from cheap to costly, and each refusal returns before anything is shown. The
// whole body runs inside guarded, including the exception thrown at the end.
void ImprimePedido(TForm_Cadastro_Pedido& j, int pTipoImpressao, bool pPaisagem) {
  qv::ui::guarded([&] {
    if (!qv::core::gui::VerificaPermissao("Form_Cadastro_Pedido", "Imprimir", true)) return;
    auto& p = j.cdsPesquisa;
    if (!p.Active() || p.IsEmpty()) {
      API::Mensagem("Informe pedido para continuar!", qv::core::TmAdvertencia);
      return;
    }
    if (p.FieldByName("STATUS").AsString() == "C") {
      API::Mensagem("Pedido já cancelado. Impressão não permitida", qv::core::TmAdvertencia);
      return;
    }
    // Declared out here because the rows are needed twice: for the pages and, after the preview,
    // for the PDF's file name.
    qv::data::DataSet cdsImpressao;
    qv::reports::TConsulta consulta;
    if (!consulta.ImprimirPedido(cdsImpressao, p.FieldByName("CODIGO").AsInteger())) {
      API::Mensagem("Dados Insuficientes!", qv::core::TmAviso);
      return;
    }
    int tipo = 0;
    bool fantasia = false;
    // Only single copies read the company's settings. Two-copy sheets therefore print the
    // corporate name, since `fantasia` stays false. A value other than 0 or 1 leaves `tipo` at 0
    // and ends in the "não configurado" message.
    if (pTipoImpressao == 0) {
      qv::app::TEmpresaConfiguracao cfg;
      cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocPEDIDO);
      tipo = cfg.Pedido().tipoimpressaopedido();
      fantasia = cfg.Pedido().tiponomeempresa() == "F";
    }
    TLayoutPedido layout{};
    if (!EscolheLayoutPedido(pTipoImpressao, pPaisagem, tipo, layout)) {
      API::Mensagem("Tipo de Impressão do pedido não configurado!", qv::core::TmAviso);
      return;
    }
    const auto paginas = MontaImpressaoPedido(cdsImpressao, layout, fantasia);
    // These pointers refer to elements of `paginas`, which must neither change nor go out of scope
    // until the PDF is written.
    std::vector<const report::Report*> relatorios;
    for (const auto& r : paginas) relatorios.push_back(&r);
    SaidaImpressaoPedido().mostra(relatorios, "Pedido");
    if (!API::Mensagem("Deseja salvar em PDF?", qv::core::TmConfirma)) return;
    const auto pasta = qv::os::InstallRoot::Arquivos() / "Pedido" / "PDF";
    // Errors are collected in `ec` and not acted on: if the folder cannot be created the save
    // dialog still opens and the user can choose another place.
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    const auto arquivo = SaidaImpressaoPedido().salvarComo(
        (pasta / ArquivoPdfPedido(cdsImpressao.FieldByName("NUMEROPEDIDO").AsInteger(),
                                  cdsImpressao.FieldByName("NOMEDESTINATARIO").AsString()))
            .string());
    if (arquivo.empty()) return;
    // Whatever std::exception the rendering raises, the user gets this one message, and the
    // original text is dropped.
    try {
      report::RenderPdf(relatorios, arquivo);
    } catch (const std::exception&) {
      throw qv::core::AppError("Arquivo está aberto. Feche o Adobe para salvar o arquivo!");
    }
  });
}

}  // namespace qv::vendas
