// The CT-e reports of a road carrier: "Relação de CTe" (the period's CT-e by status, or each with
// the documents linked to it), "Relação CTEs vinculados no MDFe" (the CT-e each MDF-e carried),
// "Relação Cte Uf Origem Destino" and "Quantidade De Carga Por Remetente".
#include "core/base/API.h"
#include "core/gui/APIJanelas.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reportwindows/fiscal/PecasDocumentosTransporte.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "platform/text/Inteiro.h"

#include <QDateEdit>

#include <array>
#include <tuple>
#include <string>

namespace qv::reports {

namespace relacao_cte_detail {

using namespace documentos_transporte;

using qv::data::ftDate;
using qv::data::ftDateTime;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;
using report::Align;
using report::Element;

// Two sections split by the semicolon, for positive and negative amounts; the second puts the
// minus before the currency sign.
constexpr const char* kMoeda = "$ #,0.00;-$ #,0.00";
// Counts print without decimals, grouped by thousands.
constexpr const char* kContagem = "#,0;-#,0";

// An unlisted code gives an empty text. N has a wording here but no option in the status radio, so
// such CT-e can come up only under "Todas".
std::string StatusCte(const std::string& s) {
  if (s == "A") return "Autorizado";
  if (s == "C") return "Cancelado";
  if (s == "G") return "Gerado e não enviado";
  if (s == "X") return "Anulação";
  if (s == "N") return "Não processado";
  return {};
}

// The list's and the linked documents' wording of the CT-e types.
std::string TipoCte(int tipo, bool detalhado) {
  // The position in both arrays is the type code, 0 to 3, so the two must keep the same order and
  // length.
  static const std::array<const char*, 4> lista = {"CT-e Normal", "CT-e de Complemento", "CT-e de Anulação",
                                                   "CT-e Substituto"};
  static const std::array<const char*, 4> vinculos = {"Normal", " Complementar", "Anulação", "Substituição"};
  // Tested before the casts below: the -1 that Inteiro gives for an unusable value would turn into
  // a huge index once made unsigned.
  if (tipo < 0 || tipo > 3) return {};
  return detalhado ? vinculos[static_cast<std::size_t>(tipo)] : lista[static_cast<std::size_t>(tipo)];
}

// A field of the row, read as a whole number; a blank or a letter is no type.
int Inteiro(const qv::data::DataSet& d, const char* campo) {
  // TIPOCTE is declared as text in the simplified field list and as an integer in the detailed and
  // MDF-e ones. Going through the text form lets one reader serve them.
  const qv::data::Field& f = d.FieldByName(campo);
  if (f.IsNull()) return -1;
  const std::string t = f.AsString();
  // Text that does not parse also ends as -1, so null and unreadable values both reach TipoCte as
  // out of range and print blank.
  return qv::text::LeDigitos<int>(t).value_or(-1);
}

// A count of the rows after `legendaQuantidade` and the sum of `soma` under its column after
// `legendaSoma`.
void Totais(report::DataReport& r, report::Band& b, Element::Scope escopo, const std::string& sufixo,
            const std::string& legendaQuantidade, const std::string& contado, const std::string& legendaSoma,
            const std::string& soma, const std::string& formatoContagem = kContagem,
            const std::string& formatoSoma = kMoeda) {
  // The sum is placed by looking up the detail element of its column, so Colunas has to run before
  // this. With no such column it falls back to a 116 wide cell starting 120 before the right edge,
  // which leaves a margin of 4.
  const Element* coluna = r.detail.Find("ppDBText" + soma);
  const double x = coluna ? coluna->x : r.frame.ContentWidth() - 120;
  const double w = coluna ? coluna->w : 116;
  // The measured width of the caption plus 8 decides where the count starts. A caption measuring
  // 100 gives a label from 4 to 112, with the count starting at 112.
  const double lw = report::TextWidth(legendaQuantidade, Negrito()) + 8;
  b.Label("ppLabelQuantidade" + sufixo, 4, 2, lw, 14, legendaQuantidade, Negrito());
  // The count goes over the `contado` field within `escopo`, so the same helper serves group
  // footers, the final summary and a running count.
  Agrega(b, "ppDBCalcQuantidade" + sufixo, 4 + lw, 60, contado, Element::Aggregate::CountField, escopo,
         formatoContagem)
      .align = Align::Left;
  // With neither caption nor field for the sum the band holds the count alone, as the sender
  // report asks for. With a field but no caption, as in the MDF-e report, the sum prints bare
  // under its column.
  if (legendaSoma.empty() && soma.empty()) return;
  // The caption ends 4 short of the column: for a column at 600 it runs from 430 to 596, aligned
  // right against the sum.
  if (!legendaSoma.empty())
    b.Label("ppLabelSoma" + sufixo, x - 170, 2, 166, 14, legendaSoma, Negrito(), Align::Right);
  Agrega(b, "ppDBCalcSoma" + sufixo, x, w, soma, Element::Aggregate::Sum, escopo, formatoSoma);
}

// A group whose header shows only its value (or `campoCabecalho`), centred; no footer.
report::Group& GrupoCentrado(report::DataReport& r, const std::string& campo, const std::string& campoCabecalho = {}) {
  // The group breaks on `campo` even when another field is printed, so two keys with the same text
  // still make two blocks.
  report::Group& g = AdicionaGrupo(r, campo, "");
  const std::string mostrado = campoCabecalho.empty() ? campo : campoCabecalho;
  // Only the labels that AdicionaGrupo made are removed; elements of other kinds stay behind the
  // centred value added next.
  std::erase_if(g.header.elements, [](const Element& e) { return e.kind == report::ElementKind::Label; });
  // The label has no text of its own; binding it to a field makes it show the value of the current
  // row.
  g.header.Label("ppDBTextGrupo" + mostrado, 4, 2, r.frame.ContentWidth() - 8, 14, "", Negrito(), Align::Center)
      .field = mostrado;
  // The footer is emptied and also closed to height 0. A caller that wants totals there must give
  // it a height again, as the simplified and the sender layouts do.
  g.footer.elements.clear();
  g.footer.height = 0;
  return g;
}

// Header lines of "caption value" pairs, left to right.
void Linha(report::Band& b, double y, const std::vector<std::tuple<std::string, std::string, double, std::string>>& p) {
  // The cursor moves by what was placed. With a caption measuring 40 and a value width of 60, the
  // caption takes 4 to 50, the value 50 to 110, and the next pair starts at 120.
  double x = 4;
  for (const auto& [legenda, campo, largura, formato] : p) {
    const double lw = report::TextWidth(legenda, Negrito()) + 6;
    b.Label("ppLabel" + campo, x, y, lw, 14, legenda, Negrito());
    x += lw;
    // The value follows its caption directly and gets a fixed width from the caller, so the
    // position of later pairs does not depend on the data.
    Element& e = b.Label("ppDBText" + campo, x, y, largura, 14, "", Negrito());
    e.field = campo;
    e.format = formato;
    x += largura + 10;
  }
}

// One row per CT-e, grouped by status, with totals per status and for the report. The columns come
// first because the totals are placed from the positions found in the detail band.
report::DataReport LayoutCteSimplificado() {
  report::DataReport r = ppRelatorio("Relação de CT-e");
  const auto c = Align::Center;
  // The names must match the fields of the definition. This layout reads DATAHORAEMISAO, the
  // spelling declared in the shared list, while the detailed one reads DATAHORAEMISSAO from its
  // own list.
  Colunas(r, {{"Série", "SERIE", 0.5, {}, c},
              {"Número", "NUMERO", 0.6, {}, c},
              {"Remetente", "REMETENTE", 1.2},
              {"Destinatário", "DESTINATARIO", 1.2},
              {"Data/Hora Emissão", "DATAHORAEMISAO", 1.2, {}, c},
              {"Tipo", "TIPOCTE_STR", 2.4, {}, c},
              {"Valor", "VALORFRETE", 1, kMoeda, Align::Right},
              // The IBS and the CBS of the reform, and the document's total with them (vTotDFe).
              {"IBS", "VALORIBS", 0.7, kMoeda, Align::Right},
              {"CBS", "VALORCBS", 0.7, kMoeda, Align::Right},
              {"Total c/ IBS/CBS", "VALORTOTALDFE", 1, kMoeda, Align::Right}});
  // Adds the three sums that Totais does not cover, since it takes a single summed field. The
  // suffix keeps the element names of the footer and of the summary apart.
  const auto somasReforma = [&r](report::Band& b, Element::Scope escopo, const std::string& sufixo) {
    for (const char* campo : {"VALORIBS", "VALORCBS", "VALORTOTALDFE"}) {
      // The column is used without a test, so the three fields listed above must stay among the
      // columns of this layout.
      const Element* coluna = r.detail.Find(std::string("ppDBText") + campo);
      Agrega(b, std::string("ppDBCalc") + campo + sufixo, coluna->x, coluna->w, campo, Element::Aggregate::Sum,
             escopo, kMoeda);
    }
  };
  // The break is on the status letter and the header prints its wording, so an unlisted letter
  // still gets a block, with a blank heading. Rows of one status have to arrive together, or the
  // status would print in several blocks.
  report::Group& g = GrupoCentrado(r, "STATUS", "STATUS_STR");
  // GrupoCentrado closed the footer; it needs its height back before the totals are put in it.
  g.footer.height = report::MmToPx(5);
  Totais(r, g.footer, Element::Scope::Group, "Grupo", "Quantidade de CT-e:", "NUMERO", "Total Parcial:",
         "VALORFRETE");
  somasReforma(g.footer, Element::Scope::Group, "Grupo");
  // The summary is built as a separate band and moved into the report once its totals are
  // complete.
  report::Band s = Resumo(r);
  Totais(r, s, Element::Scope::Report, "Total", "Quantidade de CT-e Total:", "NUMERO", "Total Geral:", "VALORFRETE");
  somasReforma(s, Element::Scope::Report, "Total");
  r.summary = std::move(s);
  return r;
}

// One block per CT-e (series and number), the linked documents under their kind.
report::DataReport LayoutCteDetalhado() {
  TOpcoesQuadro o;
  // Landscape, to make room for the long header lines of each CT-e and the wide identification
  // column.
  o.paisagem = true;
  report::DataReport r = ppRelatorio("Relação de CT-e Detalhado", o);
  r.zebra.clear();
  Colunas(r, {{"Tipo Doc. Vinculado ", "TIPODOCVINCULADO", 2},
              {"Data Emissão", "EMISSAODOCVINCULADO", 1, "dd/mm/yyyy"},
              {"Identificação Doc. Vinculado", "IDENTIFICACAODOCVINCULADO", 3},
              {"Valor Doc. Vinculado", "VALORTOTALDOCVINCULADO", 1, kMoeda, Align::Right}});
  // The boxes are taken out of the detail band only; the block header keeps its own, which frames
  // the three lines of CT-e data.
  std::erase_if(r.detail.elements, [](const Element& e) { return e.kind == report::ElementKind::Box; });
  // CHAVEBLOCO does not come with a value to rely on from the query: the definition's step after
  // the query writes it, and without that step the rows would not part into blocks.
  report::Group& g = AdicionaGrupo(r, "CHAVEBLOCO", "");
  g.header.elements.resize(1);  // the shaded box
  const double linha = report::MmToPx(5);
  // Three lines of 5 mm plus 4, which gives the offset of 2 above the first line and the same
  // below the last.
  g.header.height = 3 * linha + 4;
  // The box must grow with the band, or it would shade just part of the three lines. Index 0 is
  // right because the resize above left that element alone.
  g.header.elements[0].h = g.header.height;
  // These values belong to the CT-e and are read from the current row, although each row is a
  // linked document. VALORFRETE is therefore shown here and not summed: a freight of 100 with
  // three linked documents would add up to 300.
  Linha(g.header, 2, {{"Nº CTE:", "NUMERO", 60, {}},
                      {"Emissão:", "DATAHORAEMISSAO", 70, "dd/mm/yyyy"},
                      {"Destinatário:", "NOMEDESTINATARIO", 260, {}},
                      {"Valor Frete:", "VALORFRETE", 90, kMoeda}});
  Linha(g.header, 2 + linha, {{"Série:", "SERIE", 40, {}}, {"Status:", "STATUS_STR", 160, {}}});
  Linha(g.header, 2 + 2 * linha, {{"Tipo CTE:", "TIPOCTE_STR", 100, {}},
                                  {"CFOP:", "CFOP", 50, {}},
                                  {"Remetente:", "NOMEREMETENTE", 260, {}},
                                  {"Valor Carga Averbação:", "VALORCARGA", 90, kMoeda}});
  // The elements go but the height stays as AdicionaGrupo set it, so the totals of the CT-e have
  // room without reopening the footer.
  g.footer.elements.clear();
  Totais(r, g.footer, Element::Scope::Group, "Cte", "Quant. de Doc. Vinc:", "DOCVINCULADO", "Valor Total Doc. Vinc:",
         "VALORTOTALDOCVINCULADO");
  // Added after the CT-e group, so it nests inside it: the kind is a heading within the block, and
  // its empty footer leaves the totals to the CT-e.
  report::Group& k = GrupoCentrado(r, "DOCVINCULADO");
  k.keepTogether = true;
  report::Band s = Resumo(r);
  // Counts and sums the linked documents of the whole report; a document linked to two CT-e enters
  // twice, once for each row.
  Totais(r, s, Element::Scope::Report, "Total", "Quantidade de Doc. Vinc. Total:", "DOCVINCULADO",
         "Valor Total Doc. Vinculados:", "VALORTOTALDOCVINCULADO");
  r.summary = std::move(s);
  return r;
}

// The maker's head office: its CNPJ a setting, its company key 1. It sees its test documents.
std::string& CnpjMatriz() {
  // One value for the process, created on first use and handed out by reference so that the setter
  // can write it. It stays empty until SetCnpjMatrizFabricante is called.
  static std::string c;
  return c;
}

// Decides which environment the origin and destination report reads. The answer depends on the
// active session and company, so it is worked out when the report runs.
bool MatrizDoFabricante() {
  const auto* dao = qv::core::TDAOConexao::Instancia();
  // The connection is tested before it is used below. An empty setting means no head office:
  // without that test, a company 1 with a blank CNPJ would compare equal to it.
  if (!dao || qv::core::SessaoAtiva().IDEmpresa() != 1 || CnpjMatriz().empty()) return false;
  // The mask is taken off both sides, so a CNPJ stored with punctuation matches one configured as
  // plain digits.
  return qv::core::API::RemoveMascara(dao->CampoEmpresa("CNPJ")) == qv::core::API::RemoveMascara(CnpjMatriz());
}

// Two nested groups make each block: the outer one, on VINCULO, prints the line of the manifest
// and the totals, the inner one prints the CT-e captions just above the rows.
report::DataReport LayoutCteVinculadoMdfe() {
  report::DataReport r = ppRelatorio("CTE'S VINCULADOS NO MDFE");
  const auto c = Align::Center;
  Colunas(r, {{"Série", "SERIECTE", 0.5, {}, c},
              {"Número", "NUMEROCTE", 0.5, {}, c},
              {"Chave CT-e", "CHAVE", 2.9, {}, c},
              {"Data/Hora Emissão", "EMISSAOCTE", 1.2, {}, c},
              {"Tipo", "TIPOCTE_STR", 1.3, {}, c},
              {"Valor", "FRETECTE", 0.8, kMoeda, Align::Right}});
  // The page header names the MDF-e line of each block; the CT-e captions head its rows.
  std::vector<Element> captions;
  if (report::Band* h = r.frame.FindBand("ppHeaderBand")) {
    // The captions that Colunas put in the page header are copied before they are erased there,
    // because they are printed again inside each block. If the band is not found the list stays
    // empty and the blocks print without captions.
    captions.assign(h->elements.begin(), h->elements.end());
    std::erase_if(h->elements, [](const Element& e) { return e.kind == report::ElementKind::Label; });
  }
  const double w = r.frame.ContentWidth();
  // The last number is the share of the content width. The shares add up to 1: with a width of
  // 1000 the cells take 80, 100, 460, 180 and 180.
  const std::vector<std::tuple<std::string, std::string, double>> mdfe = {
      {"Série", "SERIEMDFE", 0.08}, {"Número", "NUMEROMDFE", 0.1}, {"Chave MDF-e", "CHAVEMDFE", 0.46},
      {"Data/Hora Emissão", "EMISSAOMDFE", 0.18}, {"Data/Hora Saída", "SAIDAMDFE", 0.18}};
  report::Group& g = AdicionaGrupo(r, "VINCULO", "");
  // Asks for the block to stay on one page, so that a manifest line is not parted from its CT-e.
  g.keepTogether = true;
  g.header.elements.resize(1);  // the shaded box
  double x = 0;
  // One loop places the caption in the page header and the value in the group header with the same
  // x and width, which keeps them aligned under each other.
  for (const auto& [legenda, campo, parte] : mdfe) {
    if (report::Band* h = r.frame.FindBand("ppHeaderBand"))
      h->Label("ppLabelMdfe" + campo, x, 4, w * parte, 14, legenda, Negrito(), c);
    g.header.Label("ppDBText" + campo, x, 2, w * parte, 14, "", Negrito(), c).field = campo;
    x += w * parte;
  }
  g.footer.elements.clear();
  // The sum caption is empty on purpose for Totais: the freight total prints under the "Valor"
  // column with no text before it.
  Totais(r, g.footer, Element::Scope::Group, "Mdfe", "Número de Cte's:", "NUMEROCTE", "", "FRETECTE");
  // The manifest key is the same throughout a manifest's rows, so this inner group does not split
  // the block; it exists to give the captions a header of their own below the manifest line.
  report::Group& k = AdicionaGrupo(r, "CHAVEMDFE", "");
  k.header.elements.resize(1);  // the shaded box
  // Each caption is taken by copy, as its name and height are changed. The suffix keeps it
  // distinct from elements left in the page header, and y is reset because the old one belonged to
  // that band.
  for (Element e : captions) {
    e.name += "Cte";
    e.y = 2;
    k.header.elements.push_back(e);
  }
  k.footer.elements.clear();
  // No footer here, so the totals of the outer group follow the last row directly.
  k.footer.height = 0;
  return r;
}

// A plain list without groups: the three amounts are totalled once, at the end, in the same format
// as their columns.
report::DataReport LayoutCteUfOrigemDestino() {
  report::DataReport r = ppRelatorio("Relação de CT-e Por UF Origem Destino");
  const auto c = Align::Center;
  // This report sets the currency sign against the number, unlike kMoeda, which puts a space
  // between them.
  constexpr const char* m = "$#,0.00;-$#,0.00";
  Colunas(r, {{"Número Ct-e", "NUMEROCTE", 0.8, {}, c},
              {"Série Ct-e", "SERIECTE", 0.6, {}, c},
              {"Data Emissão", "DATACTE", 0.9, "dd/mm/yyyy", c},
              {"UF Origem", "UFORIGEM", 0.6, {}, c},
              {"UF Destino", "UFDESTINO", 0.6, {}, c},
              {"Vl. Mercadoria", "VALORMERCADORIA", 1, m, Align::Right},
              {"Vl. Carga Averbação", "VALORCARGAAVERB", 1.1, m, Align::Right},
              {"Vl.Frete", "VALORFRETE", 0.9, m, Align::Right}});
  ResumoTotais(r, {"VALORMERCADORIA", "VALORCARGAAVERB", "VALORFRETE"}, "Total Geral", m);
  LegendaDaContagem(r, "Quantidade Registro:");
  return r;
}

// One block per sender. The quantity restarts with each sender while the record count does not, so
// the two figures of a footer cover different rows.
report::DataReport LayoutQuantCargaPorRemetente() {
  report::DataReport r = ppRelatorio("Quantidade De Carga Por Remetente");
  constexpr const char* q = "#,0.000;-#,0.000";
  Colunas(r, {{"Data", "DATAEMISSAO", 1, "dd/mm/yyyy", Align::Center},
              {"Unidade De Medida", "UNI_MEDIDA", 2.5},
              {"Quantidade", "QUANT_MERCADORIA", 1, q, Align::Right}});
  // The break is on the sender's code and the header prints the name, so two senders of the same
  // name keep separate blocks and separate sums.
  report::Group& g = GrupoCentrado(r, "CODREMETENTE", "REMETENTE");
  g.keepTogether = true;
  // Reopens the footer closed by GrupoCentrado, for the two totals. With senders of 3 and 2 rows
  // the count reads 3 in the first footer and 5 in the second.
  g.footer.height = report::MmToPx(5);
  // The count runs on over the whole report; the quantity is the sender's.
  Totais(r, g.footer, Element::Scope::Running, "Remetente", "Total Registros:", "CODREMETENTE", "", "",
         "#,0;-#,0");
  // The quantity is added by hand because Totais would give it the running scope of the count;
  // group scope makes it restart at each sender.
  const Element* coluna = r.detail.Find("ppDBTextQUANT_MERCADORIA");
  Agrega(g.footer, "ppDBCalcQuantidadeRemetente", coluna->x, coluna->w, "QUANT_MERCADORIA", Element::Aggregate::Sum,
         Element::Scope::Group, q);
  return r;
}

// The final date never before the initial one: a later start moves the end with it.
void FinalNaoAntes(TForm_Rel_Declarativo& d, const char* inicio, const char* fim) {
  auto* a = d.findChild<QDateEdit*>(inicio);
  auto* b = d.findChild<QDateEdit*>(fim);
  // The edits are found by object name. If either is missing the dialog still opens, just without
  // this link between the dates.
  if (!a || !b) return;
  // Applied once at creation, since the signal below fires on a change and the dates already hold
  // their starting values.
  qv::core::gui::API::SetMinDateFinal(a, b);
  // The final date edit is the context of the connection, so Qt drops it when either edit is
  // destroyed and the captured pointers are not used after that.
  QObject::connect(a, &QDateEdit::dateChanged, b, [a, b] { qv::core::gui::API::SetMinDateFinal(a, b); });
}

}  // namespace relacao_cte_detail

// The value is read while the report runs and not while its definition is built, so setting it
// after the definition exists still takes effect.
void SetCnpjMatrizFabricante(std::string cnpj) { relacao_cte_detail::CnpjMatriz() = std::move(cnpj); }

// One dialog serves two reports: the type radio picks a variant, each with its own query and
// layout, while the filters and the calculated fields are shared.
ReportDef DefRelRelacaoCte() {
  using namespace relacao_cte_detail;
  constexpr const char* kPeriodo = "grpPeriodo";
  constexpr const char* kRemetente = "cbFiltraRemetente";
  constexpr const char* kDestinatario = "cbFiltraDestinatario";
  constexpr const char* kStatus = "rgStatus";
  constexpr const char* kCfop = "cbCFOP";
  constexpr const char* kTipo = "rdgTipoRelatorio";
  // The same order as the options of the status radio, because the legend finds its text by the
  // chosen index. Static, since the lambda that reads it runs long after this function has
  // returned.
  static const std::array<const char*, 5> status = {"Todas", "Autorizado", "Cancelado", "Não enviado", "Anulação"};

  // Sender and recipient differ only in their control names and captions; both searches are
  // limited to people marked as clients.
  auto pessoa = [](const char* caixa, const char* legenda, const char* codigo, const char* nome) {
    FiltroDef f = Pesquisa(caixa, legenda, codigo, nome, "TPessoa");
    f.fixos = {{"CLIENTE", Variant("S")}};
    f.enterVazioIgnora = true;
    return f;
  };
  FiltroDef cfop = ComboClasse(kCfop, "Filtrar CFOP", "cmbCfop", {});
  cfop.fonte = FonteCfop("CFOP", "S");
  cfop.padrao = 0;

  // Captures by reference, which holds because it is called before this function returns. The
  // lambdas it stores in the variant carry their own copies or use static data.
  auto variante = [&](bool detalhado) {
    VarianteDef v;
    // The two conditions exclude each other: 0 is "Simplificado" and 1 is "Detalhado" in the radio
    // below.
    v.quando = RadioIgual(kTipo, detalhado ? 1 : 0);
    // An entry with an empty condition applies always, the others only when their control is in
    // use. Status is skipped at index 0, as "Todas" has no value to compare. DATE() drops the
    // time, so a CT-e issued at 18:40 on the last day is still within the period.
    v.ligacoes = {
        {RadioMaior(kStatus, 0), "STATUS", ftString, qv::core::tcIgual, ValorRadio(kStatus), {}},
        {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
        {{}, "DATE(DATAHORAEMISSAO)", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
        {Marcado(kRemetente), "CODREMETENTE", ftInteger, qv::core::tcIgual, Chave(kRemetente), {}},
        {Marcado(kDestinatario), "CODDESTINATARIO", ftInteger, qv::core::tcIgual, Chave(kDestinatario), {}},
        {Marcado(kCfop), "CFOP", ftString, qv::core::tcIgual, ChaveCombo(kCfop), {}},
    };
    if (detalhado) {
      v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoCteDetalhado(cds); };
      // This list replaces the shared one for the detailed variant. DOCVINCULADO and CHAVEBLOCO
      // exist here alone, and the shared callbacks look for them to know which variant is running,
      // so renaming either changes the behaviour below.
      v.campos = {{"SERIE", ftInteger},
                  {"NUMERO", ftInteger},
                  {"CODREMETENTE", ftInteger},
                  {"NOMEREMETENTE", ftString, 60},
                  {"CODDESTINATARIO", ftInteger},
                  {"NOMEDESTINATARIO", ftString, 60},
                  {"DATAHORAEMISSAO", ftDate},
                  {"VALORFRETE", ftFloat},
                  {"VALORCARGA", ftFloat},
                  {"TIPOCTE", ftInteger},
                  {"STATUS", ftString, 10},
                  {"CODEMPRESA", ftInteger},
                  {"CFOP", ftString, 5},
                  {"DOCVINCULADO", ftString, 10},
                  {"EMISSAODOCVINCULADO", ftDate},
                  {"VALORTOTALDOCVINCULADO", ftFloat},
                  {"IDENTIFICACAODOCVINCULADO", ftString, 120},
                  {"TIPODOCVINCULADO", ftString, 100},
                  {"STATUS_STR", ftString, 25},
                  {"TIPOCTE_STR", ftString, 25},
                  {"CHAVEBLOCO", ftString, 30}};
      v.layout = "ppRelacaoCteDetalhado";
    } else {
      // No field list is given here: the simplified variant works with the one declared on the
      // definition itself.
      v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_RelacaoCte(cds); };
      v.layout = "ppRelatorio";
    }
    v.titulo = "Relação de Ct-e";
    // The filter line joins the period and the chosen status: index 3 adds " - Não enviado".
    v.legendas = {{"ppLabelFiltrosRelatorio",
                   {MovimentoA(kPeriodo),
                    Peca([kStatus](Estado e) {
                      // An index outside the five texts leaves just the dash, without reading past
                      // the array.
                      const int i = e.Indice(kStatus);
                      return std::string(" - ") + (i >= 0 && i < 5 ? status[static_cast<std::size_t>(i)] : "");
                    })},
                   ""}};
    return v;
  };

  // The calculated fields and the step after the query run for both variants, so they have to cope
  // with either set of fields.
  return DefRelatorio("TForm_Rel_RelacaoCte", "Relação de CT-e's")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(pessoa(kRemetente, "Filtra Remetente", "edtbtnCodRemetente", "edtNomeRemetente"))
      .filtro(pessoa(kDestinatario, "Filtra Destinatário", "edtbtnCodDestinatario", "edtNomeDestinatario"))
      .filtro(Radio(kStatus, "Status",
                    {{status[0], {}},
                     {status[1], Variant("A")},
                     {status[2], Variant("C")},
                     {status[3], Variant("G")},
                     {status[4], Variant("X")}},
                    0, 3))
      .filtro(std::move(cfop))
      .filtro(Radio(kTipo, "Tipo de Relatório", {{"Simplificado", 0}, {"Detalhado", 1}}, 0, 2))
      .campos({{"SERIE", ftInteger},
               {"NUMERO", ftInteger},
               {"CODREMETENTE", ftInteger},
               {"REMETENTE", ftString, 60},
               {"CODDESTINATARIO", ftInteger},
               {"DESTINATARIO", ftString, 60},
               {"DATAHORAEMISAO", ftDateTime},
               {"VALORFRETE", ftFloat},
               {"TIPOCTE", ftString, 1},
               {"STATUS", ftString, 1},
               {"VALORIBS", ftFloat},
               {"VALORCBS", ftFloat},
               {"VALORTOTALDFE", ftFloat},
               {"STATUS_STR", ftString, 25},
               {"TIPOCTE_STR", ftString, 25}})
      .calculado("STATUS_STR",
                 [](const qv::data::DataSet& d) { return Variant(StatusCte(d.FieldByName("STATUS").AsString())); })
      .calculado("TIPOCTE_STR",
                 [](const qv::data::DataSet& d) {
                   // FindField gives null when the field is absent, where the presence of
                   // DOCVINCULADO marks the detailed report and picks its wording of the types.
                   return Variant(TipoCte(Inteiro(d, "TIPOCTE"), d.FindField("DOCVINCULADO") != nullptr));
                 })
      // Series and number: two series of one number are two CT-e, two blocks.
      .depoisConsulta([](ExecucaoRelatorio& x) {
        // The simplified variant has no such field and needs no block key.
        if (!x.dados.FindField("CHAVEBLOCO")) return;
        for (x.dados.First(); !x.dados.Eof(); x.dados.Next()) {
          x.dados.Edit();
          // The slash keeps the parts apart: series 1 with number 23 gives "1/23" and series 12
          // with number 3 gives "12/3", which would both read "123" without it.
          x.dados.FieldByName("CHAVEBLOCO")
              .SetValue(Variant(x.dados.FieldByName("SERIE").AsString() + "/" +
                                x.dados.FieldByName("NUMERO").AsString()));
          x.dados.Post();
        }
        // The loop leaves the cursor past the last row, so it is put back at the start for the
        // printing that follows.
        x.dados.First();
      })
      .layout("ppRelatorio", LayoutCteSimplificado)
      .layout("ppRelacaoCteDetalhado", LayoutCteDetalhado)
      .variante(variante(false))
      .variante(variante(true))
      .build();
}

// The query is written here in pieces, each with an optional condition, a text and the values for
// its placeholders. A period from day 10 to day 12 asks for dates from 10 up to, but not
// including, 13, so a manifest issued at 23:50 on the 12th is in. The layout's groups rely on the
// ORDER BY keeping each VINCULO together.
ReportDef DefRelCteVinculadoMdfe() {
  using namespace relacao_cte_detail;
  constexpr const char* kPeriodo = "grpPeriodo";
  VarianteDef v;
  // Days whole: a manifest of the last day counts whatever its time. By manifest, so each prints
  // as one block.
  v.sql = {{{}, "SELECT \n", {}},
           {{}, "NUMEROMDFE,\nCHAVEMDFE,\nSERIEMDFE,\nEMISSAOMDFE,\nSAIDAMDFE,\nSERIECTE,\nNUMEROCTE,\nCHAVE,\n"
                "EMISSAOCTE,\nFRETECTE,\nTIPOCTE,\nVINCULO\n",
            {}},
           {{}, " FROM RELATORIO.RELACAO_CTE_VINCULADO_MDFE \n", {}},
           {{}, " WHERE \n", {}},
           {{}, "CODEMPRESA = {0}  \n", {{Empresa(), ftInteger}}},
           {{}, "AND EMISSAOMDFE >= {0} AND EMISSAOMDFE < {1} \n",
            {{Inicio(kPeriodo), ftDate},
             {[kPeriodo](Estado e) { return Variant(e.Fim(kPeriodo).AsDate().AddDias(1)); }, ftDate}}},
           {{}, "ORDER BY EMISSAOMDFE, VINCULO, SERIECTE, NUMEROCTE\n", {}}};
  v.titulo = "CTES VINCULADOS NO MDFE";
  v.legendas = {{"ppLabelFiltrosRelatorio", {MovimentoA(kPeriodo)}, ""}};
  // The names given to the period filter are the ones FinalNaoAntes searches for when the dialog
  // is created, so they must be changed together. The CT-e types use the wording of the list, not
  // that of the linked documents.
  return DefRelatorio("TForm_Rel_CteVinculadoMdfe", "CTE'S VINCULADOS NO MDFE")
      .espera("Aguarde, pesquisando...")
      .vazio(SemResultado::Advertencia)
      .filtro(Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje))
      .campos({{"NUMEROMDFE", ftInteger},
               {"CHAVEMDFE", ftString, 44},
               {"SERIEMDFE", ftInteger},
               {"EMISSAOMDFE", ftDateTime},
               {"SAIDAMDFE", ftDateTime},
               {"SERIECTE", ftInteger},
               {"NUMEROCTE", ftInteger},
               {"CHAVE", ftString, 44},
               {"EMISSAOCTE", ftDateTime},
               {"FRETECTE", ftFloat},
               {"TIPOCTE", ftInteger},
               {"VINCULO", ftInteger},
               {"TIPOCTE_STR", ftString, 25}})
      .calculado("TIPOCTE_STR",
                 [](const qv::data::DataSet& d) { return Variant(TipoCte(Inteiro(d, "TIPOCTE"), false)); })
      .layout("ppRelatorio", LayoutCteVinculadoMdfe)
      .variante(std::move(v))
      .aoCriar([](TForm_Rel_Declarativo& d) { FinalNaoAntes(d, "dtpDataInicial", "dtpDataFinal"); })
      .build();
}

// The query always filters by environment: 2 for the maker's head office and 1 for the other
// companies, so the head office sees its test documents here and not its live ones. The choice is
// made at each run, by the lambda.
ReportDef DefRelCteUfOrigemDestino() {
  using namespace relacao_cte_detail;
  constexpr const char* kPeriodo = "grpDataEmissao";
  VarianteDef v;
  // The conditions are unconditional: environment, company and period apply to each run. DATACTE
  // is compared as a plain date, both ends included.
  v.ligacoes = {
      {{}, "AMBIENTE", ftInteger, qv::core::tcIgual, [](Estado) { return Variant(MatrizDoFabricante() ? 2 : 1); }, {}},
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {{}, "DATACTE", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Relacao_Cte_Uf_Origem_Destino(cds); };
  v.titulo = "Relação Cte Uf Origem Destino";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_Cte_UF_Origem_Destino", "Relação Cte UF Origem/Destino")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Data Emissão"))
      .campos({{"NUMEROCTE", ftInteger},
               {"SERIECTE", ftInteger},
               {"DATACTE", ftDate},
               {"UFORIGEM", ftString, 2},
               {"UFDESTINO", ftString, 2},
               {"VALORMERCADORIA", ftFloat},
               {"VALORCARGAAVERB", ftFloat},
               {"VALORFRETE", ftFloat}})
      .layout("ppRelatorio", LayoutCteUfOrigemDestino)
      .variante(std::move(v))
      .build();
}

// Like the MDF-e report, this one writes its own query with a period open at the end: the day
// after the final date is the first one left out.
ReportDef DefRelQuantCargaPorRemetente() {
  using namespace relacao_cte_detail;
  constexpr const char* kPeriodo = "grpData";
  constexpr const char* kRemetente = "chkFiltrarRemetente";
  FiltroDef remetente = Pesquisa(kRemetente, "Filtrar Remetente", "btnPesquisaRemetente", "edtRemetente", "TPessoa");
  // The search offers only people marked as clients.
  remetente.fixos = {{"CLIENTE", Variant("S")}};
  remetente.porSaidaFoco = true;
  remetente.caixaSoCondicao = true;
  remetente.limpaAoCancelar = true;
  remetente.enterVazioAbre = true;
  // Ticking the box is not enough: without a chosen sender the key is not above 0, the clause is
  // left out and the report covers the senders of the whole company.
  const Condicao comRemetente = [kRemetente](Estado e) { return e.Marcado(kRemetente) && e.Chave(kRemetente) > 0; };
  VarianteDef v;
  // Ordering by name gives an alphabetical report; the code comes second so that rows of two
  // senders sharing a name do not mix, which would break the groups again and again.
  v.sql = {{{}, " SELECT \n", {}},
           {{}, "CODREMETENTE,\nDATAEMISSAO,\nREMETENTE,\nUNI_MEDIDA,\nQUANT_MERCADORIA\n", {}},
           {{}, " FROM \n", {}},
           {{}, "    RELATORIO.RELACAO_QUANT_CARGA_POR_REMETENTE \n", {}},
           {{}, " WHERE \n", {}},
           {{}, " CODEMPRESA = {0} \n", {{Empresa(), ftInteger}}},
           {{}, " AND DATAEMISSAO >= {0} AND DATAEMISSAO < {1} \n",
            {{Inicio(kPeriodo), ftDate},
             {[kPeriodo](Estado e) { return Variant(e.Fim(kPeriodo).AsDate().AddDias(1)); }, ftDate}}},
           {comRemetente, " AND CODREMETENTE = {0} \n", {{Chave(kRemetente), ftInteger}}},
           // By sender, so each prints as one block.
           {{}, " ORDER BY REMETENTE, CODREMETENTE, DATAEMISSAO \n", {}}};
  v.titulo = "Quantidade De Carga Por Remetente";
  // The legend shows the dates as chosen in the dialog, not the day added to the upper limit of
  // the query.
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([kPeriodo](Estado e) {
                   return "COM MOVIMENTO ENTRE " + DataCurta(e.Inicio(kPeriodo)) + " E " + DataCurta(e.Fim(kPeriodo));
                 })},
                 ""}};
  // The sender filter is moved into the definition here, so it must not be used after this chain.
  // The date names must match those passed to FinalNaoAntes.
  return DefRelatorio("TForm_Rel_QuantCargaPorRemetente", "Quantidade De Carga Por Remetente")
      .espera("")
      .vazio(SemResultado::Advertencia)
      .filtro(Periodo(kPeriodo, "dtpInicial", "dtpFinal", "Data", RegraPeriodo::Hoje))
      .filtro(std::move(remetente))
      .campos({{"CODREMETENTE", ftInteger},
               {"DATAEMISSAO", ftDate},
               {"REMETENTE", ftString, 100},
               {"UNI_MEDIDA", ftString, 80},
               {"QUANT_MERCADORIA", ftFloat}})
      .layout("ppRelatorio", LayoutQuantCargaPorRemetente)
      .variante(std::move(v))
      .aoCriar([](TForm_Rel_Declarativo& d) { FinalNaoAntes(d, "dtpInicial", "dtpFinal"); })
      .build();
}

}  // namespace qv::reports
