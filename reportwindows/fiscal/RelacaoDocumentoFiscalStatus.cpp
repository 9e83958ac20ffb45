// "Relação Transferência Mercadoria NF-e" (goods transferred by NF-e per recipient, with the inbound
// note they came from), "Relação de Vendas de Produto Promocional" (sales during promotions, per
// group) and "Relação Documentos Fiscais por Status" (NFC-e and NF-e counted per status, with what
// the duplicate-numbering checks find).
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reportwindows/fiscal/PecasDocumentosTransporte.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"
#include "platform/text/Inteiro.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <string>

namespace qv::reports {

namespace relacao_status_detail {

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;
using report::Align;
using report::Element;

// Three decimals, for quantities that need not be whole units.
constexpr const char* kQuantidade = "#,0.000;-#,0.000";
// Positive and negative sections, with the sign before the currency symbol and no space after it.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";

// A group whose header is `campo` alone; no footer.
report::Group& GrupoSemRodape(report::DataReport& r, const std::string& grupo, const std::string& campo, Align a) {
  // The group breaks on `grupo` and prints `campo`, which may be a different field: the promotions
  // report breaks on the group's code and shows its name.
  report::Group& g = AdicionaGrupo(r, grupo, "");
  g.keepTogether = true;
  // Keeps the first element of the header that AdicionaGrupo built and drops the rest, before the
  // single bound label is added.
  g.header.elements.resize(1);
  g.header.Label("ppDBTextGrupo" + campo, 4, 2, r.frame.ContentWidth() - 8, 14, "", documentos_transporte::Negrito(), a)
      .field = campo;
  g.footer.elements.clear();
  // An emptied footer would still take up its height between blocks, so it is closed too.
  g.footer.height = 0;
  return g;
}

// Each row of a duplicate check added to the status of its kind whose text is the same, or as a
// status of its own.
void Soma(qv::data::DataSet& status, qv::data::DataSet& duplicados, int tipo) {
  // For each duplicate row the status rows are searched from the start, so a status appended for
  // an earlier row is found again. Two rows of the same new text with quantities 2 and 3 end as
  // one status with 5.
  for (duplicados.First(); !duplicados.Eof(); duplicados.Next()) {
    const std::string texto = duplicados.FieldByName("STATUS").AsString();
    bool achou = false;
    for (status.First(); !status.Eof(); status.Next())
      if (status.FieldByName("TIPODOCUMENTO").AsInteger() == tipo && status.FieldByName("STATUS").AsString() == texto) {
        achou = true;
        // Leaving the loop here keeps the cursor on the matching row, which is the one that is
        // read and edited below.
        break;
      }
    // The present figures are read before Edit or Append; after an Append the cursor is on a new
    // row, which has none. A status not found starts from 0.
    const double quantidade = achou ? status.FieldByName("QUANTIDADE").AsFloat() : 0;
    const double valor = achou ? status.FieldByName("VALORTOTAL").AsFloat() : 0;
    if (achou)
      status.Edit();
    else
      status.Append();
    // Kind and text are written in both cases: they repeat what a matched row already has and
    // identify a new one.
    status.FieldByName("TIPODOCUMENTO").SetValue(Variant(tipo));
    status.FieldByName("STATUS").SetValue(Variant(texto));
    status.FieldByName("QUANTIDADE").SetValue(Variant(quantidade + duplicados.FieldByName("QUANTIDADE").AsFloat()));
    status.FieldByName("VALORTOTAL").SetValue(Variant(valor + duplicados.FieldByName("VALORTOTAL").AsFloat()));
    // Posted before the next duplicate is handled, since the next search moves the cursor and must
    // see this row.
    status.Post();
  }
}

}  // namespace relacao_status_detail

// The rows come from the query already sorted as the radio asks, and the layout blocks them by
// recipient. The rows of one recipient must therefore arrive together whatever order is chosen.
ReportDef DefRelTransferenciaMercadoriaNfe() {
  using namespace relacao_status_detail;
  constexpr const char* kPeriodo = "grpPeriodo";
  constexpr const char* kDestinatario = "cbFiltraDestinatario";
  constexpr const char* kProduto = "cbFiltraProduto";
  constexpr const char* kOrdem = "rgOrdenar";
  constexpr const char* kNfe = "cbFiltrarNfe";
  FiltroDef destinatario =
      Pesquisa(kDestinatario, "Filtrar Destinatário", "edtbtnCodExDestinatario", "edtNomeDestinatario", "TPessoa");
  destinatario.fixos = {{"CLIENTE", Variant("S")}};
  VarianteDef v;
  // Period and company apply to each run; recipient, product and inbound note join only when their
  // box is ticked.
  v.ligacoes = {
      {{}, "DATAEMISSAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {Marcado(kDestinatario), "CODDESTINATARIO", ftInteger, qv::core::tcIgual, Chave(kDestinatario), {}},
      {Marcado(kProduto), "CODPRODUTO", ftInteger, qv::core::tcIgual, Chave(kProduto), {}},
      // The edit takes digits only; an empty one is note 0.
      {Marcado(kNfe), "NUMERONFORIGEM", ftInteger, qv::core::tcIgual,
       [kNfe](Estado e) {
         // The text is converted as a 64-bit number, so a long note number does not overflow on
         // the way to the query.
         const std::string t = e.TextoFiltro(kNfe);
         return Variant(t.empty() ? std::int64_t{0} : qv::text::InteiroCampo<std::int64_t>(t, "NUMERONFORIGEM"));
       },
       {}},
  };
  // The order is not a filter and so is not among the conditions: its index is passed directly to
  // the query method.
  v.membro = [kOrdem](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Relacao_Transferencia_Mercadoria_NFe(cds, e.Indice(kOrdem));
  };
  v.titulo = "Relação Transferência de Mercadoria NFe";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  // The fields carry no recipient code, which is why the layout below groups by the name itself.
  return DefRelatorio("TForm_Rel_Transferencia_Mercadoria_Nfe", "Transferência Mercadoria NFe")
      .vazio(SemResultado::CaixaRelatorio)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(std::move(destinatario))
      .filtro(Pesquisa(kProduto, "Filtrar Produto", "edtbtnCodexProduto", "edtNomeProduto", "TProduto", "DESCRICAO"))
      .filtro(Radio(kOrdem, "Ordenar Por", {{"Código Produto", 0}, {"Nome Produto", 1}}, -1, 2))
      .filtro(TextoLike(kNfe, "Filtrar NF-e Entrada (Origem)", "edtNumeroNfe", false))
      .campos({{"NOMEDESTINATARIO", ftString, 60},
               {"CODEXPRODUTO", ftInteger},
               {"NOMEPRODUTO", ftString, 120},
               {"QUANTIDADE", ftFloat},
               {"DOCUMENTO", ftString, 40}})
      .layout("ppRelatorio",
              [] {
                report::DataReport r = ppRelatorio("Relação Transferência de Mercadoria NFe");
                Colunas(r, {{"Código", "CODEXPRODUTO", 0.7, {}, Align::Center},
                            {"Produto", "NOMEPRODUTO", 3},
                            {"Doc. Entr. Origem", "DOCUMENTO", 1.3, {}, Align::Center},
                            {"Quantidade", "QUANTIDADE", 0.9, kQuantidade, Align::Right}});
                GrupoSemRodape(r, "NOMEDESTINATARIO", "NOMEDESTINATARIO", Align::Left);
                // The sum runs over the whole report; the recipient blocks have no footer and so
                // no subtotal.
                ResumoTotais(r, {"QUANTIDADE"}, "Quantidade Total:", kQuantidade);
                return r;
              })
      .variante(std::move(v))
      .aoCriar([kNfe](TForm_Rel_Declarativo& d) {
        // Up to 18 digits fit a 64-bit integer, whose largest value has 19, so what can be typed
        // converts without overflow. The pattern also accepts an empty edit. The validator has the
        // edit as its parent, which deletes it.
        if (auto* e = d.findChild<QLineEdit*>("edtNumeroNfe"))
          e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,18}"), e));
      })
      .build();
}

// Lists what was sold during promotions with the dates of each promotion. The chosen period
// filters the sale date, while the promotion's own dates are just columns.
ReportDef DefRelVendasProdutoPromocional() {
  using namespace relacao_status_detail;
  constexpr const char* kPeriodo = "grpPeriodoVendas";
  constexpr const char* kProduto = "cbFiltraProduto";
  constexpr const char* kGrupo = "cbFiltraGrupo";
  FiltroDef produto = Pesquisa(kProduto, "Filtrar Produto", "edtbtnCodExProduto", "edtNomeProduto", "TProduto", "DESCRICAO");
  produto.enterVazioIgnora = true;
  FiltroDef grupo = Pesquisa(kGrupo, "Filtrar Grupo", "edtbtnCodExGrupo", "edtNomeGrupo", "TGrupo", "DESCRICAO");
  grupo.enterVazioIgnora = true;
  VarianteDef v;
  // Product and group can be ticked together, and a row must then satisfy both.
  v.ligacoes = {
      {{}, "DATAEMISSAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {Marcado(kProduto), "CODPRODUTO", ftInteger, qv::core::tcIgual, Chave(kProduto), {}},
      {Marcado(kGrupo), "CODGRUPO", ftInteger, qv::core::tcIgual, Chave(kGrupo), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_VendasProdutoPromocional(cds); };
  // Must be the same name under which the layout is registered below, as that is how the variant
  // finds it.
  v.layout = "ppRRelacaoVendasProdutoPromocional";
  v.titulo = "Relação Vendas Produto Promocional";
  v.legendas = {{"ppLabelFiltrosRelatorio",
                 {Peca([kPeriodo](Estado e) {
                   return "Período das Vendas: " + DataCurta(e.Inicio(kPeriodo)) + " até " + DataCurta(e.Fim(kPeriodo));
                 })},
                 ""}};
  return DefRelatorio("TForm_Rel_VendasProdutoPromocional", "Vendas de Produto Promocional")
      .vazio(SemResultado::Advertencia)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período das Vendas"))
      .filtro(std::move(produto))
      .filtro(std::move(grupo))
      .campos({{"CODEXPRODUTO", ftInteger},
               {"NOMEPRODUTO", ftString, 120},
               {"CODEXGRUPO", ftInteger},
               {"NOMEGRUPO", ftString, 60},
               {"VALORUNITARIO", ftFloat},
               {"QUANTIDADE", ftFloat},
               {"VALORDESCONTO", ftFloat},
               {"VALORTOTAL", ftFloat},
               {"DATAINICIAL", ftDate},
               {"DATAFINAL", ftDate}})
      .layout("ppRRelacaoVendasProdutoPromocional",
              [] {
                report::DataReport r = ppRelatorio("Relação de Vendas de Produto Promocional");
                const auto d = Align::Right;
                Colunas(r, {{"Dt Inic. ", "DATAINICIAL", 0.8, "dd/mm/yyyy"},
                            {"Dt. Final", "DATAFINAL", 0.8, "dd/mm/yyyy"},
                            {"Cód", "CODEXPRODUTO", 0.6},
                            {"Descrição", "NOMEPRODUTO", 2.4},
                            {"Quantidade", "QUANTIDADE", 0.9, kQuantidade, d},
                            {"Valor Unitário", "VALORUNITARIO", 0.9, kMoeda, d},
                            {"Desconto", "VALORDESCONTO", 0.8, kMoeda, d},
                            {"Valor Total", "VALORTOTAL", 0.9, kMoeda, d}});
                // Breaking on the code keeps two groups of the same name apart. The rows have to
                // come from the query with each group together.
                GrupoSemRodape(r, "CODEXGRUPO", "NOMEGRUPO", Align::Center);
                // Only the total value is summed; quantities, unit prices and discounts stay per
                // row.
                ResumoTotais(r, {"VALORTOTAL"}, "Total Geral:", kMoeda);
                return r;
              })
      .variante(std::move(v))
      .build();
}

// The main query gives the counts per status; the step after it adds the findings of the duplicate
// checks to the same rows, names the kind of document and sorts the result for the layout.
ReportDef DefRelDocumentoFiscalStatus() {
  using namespace relacao_status_detail;
  constexpr const char* kPeriodo = "grpPeriodo";
  VarianteDef v;
  // The same company and period are handed to the duplicate checks later, so the two sets of
  // figures cover the same range.
  v.ligacoes = {
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {{}, "DATAEMISSAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Relacao_DocumentoFiscal_Status(cds); };
  v.titulo = "Relação Documentos Fiscais por Status";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  return DefRelatorio("TForm_Rel_DocumentoFiscalStatus", "Relação Documentos Fiscais Por Status")
      // A period without documents is told, as every report tells it.
      .vazio(SemResultado::Advertencia)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .campos({{"TIPODOCUMENTO", ftInteger},
               {"STATUS", ftString, 100},
               {"QUANTIDADE", ftFloat},
               {"VALORTOTAL", ftFloat},
               {"TIPODOCUMENTO_STR", ftString, 100}})
      .depoisConsulta([kPeriodo](ExecucaoRelatorio& x) {
        // With no documents the checks are not run and no rows are added, so the result stays
        // empty and the warning for an empty report is what the user gets.
        if (x.dados.IsEmpty()) return;
        const int empresa = static_cast<int>(qv::core::SessaoAtiva().IDEmpresa());
        const auto inicio = x.dialogo.Inicio(kPeriodo).AsDate(), fim = x.dialogo.Fim(kPeriodo).AsDate();
        // The kinds are the values of TIPODOCUMENTO: 1 for NFC-e and 2 for NF-e, each with its own
        // duplicate check.
        for (const int tipo : {1, 2}) {
          // A new dataset for each kind, so the rows found for NFC-e are not added a second time
          // as NF-e.
          qv::data::DataSet d;
          d.AddFieldDef("STATUS", ftString, 30);
          d.AddFieldDef("CHAVEACESSO", ftString, 44);
          d.AddFieldDef("QUANTIDADE", ftInteger);
          d.AddFieldDef("VALORTOTAL", ftFloat);
          // The fields must be defined before the dataset is created, and it must exist before the
          // query fills it.
          d.CreateDataSet();
          TConsulta q;
          const bool linhas = tipo == 1 ? q.Rel_Duplicidade_Nfce(d, empresa, inicio, fim)
                                        : q.Rel_Duplicidade_Nfe(d, empresa, inicio, fim);
          // Nothing is merged when the check reports no rows.
          if (linhas) Soma(x.dados, d, tipo);
        }
        // Runs after the merge on purpose: Soma appends rows without filling TIPODOCUMENTO_STR,
        // and the layout groups on that field.
        for (x.dados.First(); !x.dados.Eof(); x.dados.Next()) {
          const int tipo = qv::text::Estreito<int>(x.dados.FieldByName("TIPODOCUMENTO").AsInteger(), "TIPODOCUMENTO");
          x.dados.Edit();
          // A kind other than 1 or 2 gets a blank heading and its rows still print.
          x.dados.FieldByName("TIPODOCUMENTO_STR").SetValue(Variant(tipo == 1 ? "NFC-e" : tipo == 2 ? "NF-e" : ""));
          x.dados.Post();
        }
        // Merged rows may have been appended at the end, after those of the other kind. Without
        // the sort, a new NFC-e status following the NF-e rows would open a second NFC-e block.
        x.dados.SetIndexFieldNames("TIPODOCUMENTO");
        x.dados.First();
      })
      .layout("ppRelatorio",
              [] {
                report::DataReport r = ppRelatorio("Relação Documento Fiscal Por Status");
                Colunas(r, {{"Status", "STATUS", 3},
                            {"Quantidade", "QUANTIDADE", 1, kQuantidade, Align::Right},
                            {"Valor", "VALORTOTAL", 1, kMoeda, Align::Right}});
                GrupoSemRodape(r, "TIPODOCUMENTO_STR", "TIPODOCUMENTO_STR", Align::Center);
                // Removes the report summary, so nothing is totalled across the two kinds of
                // document.
                r.summary.reset();
                return r;
              })
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
