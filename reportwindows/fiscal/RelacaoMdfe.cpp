// The MDF-e reports: "Relação de Mdf-e" (the period's manifests by status, or each with its vehicles
// and drivers) and "Relação Rastreabilidade de Documento no MDf-e" (each manifest with the drivers,
// vehicles, CT-e and NF-e it carried).
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reportwindows/fiscal/PecasDocumentosTransporte.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace qv::reports {

namespace relacao_mdfe_detail {

using namespace documentos_transporte;

using qv::data::ftDate;
using qv::data::ftFloat;
using qv::data::ftInteger;
using qv::data::ftString;
using qv::data::Variant;
using report::Align;
using report::Element;

// Both dialogs build their vehicle look-up here. The caller passes the names of the check box and
// the two edit boxes because they differ from one dialog to the other; the look-up class, its
// fields and the mask stay the same.
FiltroDef Veiculo(const char* caixa, const char* placa, const char* descricao) {
  FiltroDef f = Pesquisa(caixa, "Filtrar Veículo", placa, descricao, "TVeiculo", "DESCRICAO", "PLACA");
  // Three letters, a dash, a digit, a letter or digit, two digits (as "LLL-9A99" reads elsewhere);
  // each optional, so a blank plate is an acceptable one and Enter reaches the look-up.
  f.mascara = ">aaa-0n00";
  f.limpaAoCancelar = true;
  return f;
}

// The edit box names are fixed here, unlike in Veiculo, so both dialogs share them and a second
// driver filter in the same dialog would repeat them. The fixed pair FUNCIONARIO = "S" goes along
// with the TPessoa look-up.
FiltroDef Motorista(const char* caixa) {
  FiltroDef f = Pesquisa(caixa, "Filtrar Motorista", "edtbtnCodExMotorista", "edtNomeMotorista", "TPessoa");
  f.fixos = {{"FUNCIONARIO", Variant("S")}};
  return f;
}

// "caption value" pairs left to right at height `y`.
void Pares(report::Band& b, double y, const std::vector<std::tuple<std::string, std::string, double>>& pares) {
  // Running left edge of the next element. With a caption measuring 50 and a value width of 60,
  // the caption sits at 4 with width 56, the value at 60, and the next pair starts at 130. Nothing
  // wraps or checks the band's width, so the caller's widths have to fit the line.
  double x = 4;
  for (const auto& [legenda, campo, largura] : pares) {
    // Measured in the same bold font the caption is drawn in; a change of font must be made in
    // both places or captions get cut or drift from their values.
    const double lw = report::TextWidth(legenda, Negrito()) + 6;
    b.Label("ppLabel" + campo, x, y, lw, 14, legenda, Negrito());
    x += lw;
    // The text is left empty because the value comes from the bound field. The field's name also
    // forms both element names, so a field listed twice in one band would give two elements the
    // same name.
    b.Label("ppDBText" + campo, x, y, largura, 14, "", Negrito()).field = campo;
    x += largura + 10;
  }
}

// One line per manifest under a heading for its status, which is why STATUS is the group's field
// and not one of the columns.
report::DataReport LayoutSintetico() {
  report::DataReport r = ppRelatorio("Relação MDF-e Sintético");
  const auto c = Align::Center;
  Colunas(r, {{"Modelo", "MODELO", 0.5, {}, c},
              {"Série", "SERIE", 0.5, {}, c},
              {"Número", "NUMERO", 0.6, {}, c},
              {"Emissão", "DATAHORAEMISSAO", 0.8, "dd/mm/yyyy", c},
              {"Saída", "DATAHORASAIDA", 0.8, "dd/mm/yyyy"},
              {"Chave", "CHAVE", 3}});
  report::Group& g = AdicionaGrupo(r, "STATUS", "");
  g.keepTogether = true;
  // Keeps the first element AdicionaGrupo placed in the header and drops the rest, making room for
  // the label added next. It has to run before that label is added, or the label would be dropped
  // too.
  g.header.elements.resize(1);  // the shaded box
  g.header.Label("ppDBTextGrupoSTATUS", 4, 2, r.frame.ContentWidth() - 8, 14, "", Negrito(), c).field = "STATUS";
  // With no elements and no height, the group closes without a total line and takes no space on
  // the page.
  g.footer.elements.clear();
  g.footer.height = 0;
  return r;
}

// Two groups, added from the outside in: the manifest by NUMERO, then VEICULOMOTORISTA within it.
// The detail's two columns serve vehicles and drivers alike, the first holding a plate or a
// driver's code, the second a description or a name.
report::DataReport LayoutAnalitico() {
  report::DataReport r = ppRelatorio("Relação Mdf-e Analítico");
  Colunas(r, {{"Placa / Cód. Motorista", "PLACACODMOTORISTA", 1, {}, Align::Center},
              {"Descrição Veículo / Nome Motorista", "NOME", 3}});
  report::Group& g = AdicionaGrupo(r, "NUMERO", "");
  g.keepTogether = true;
  g.header.elements.resize(1);  // the shaded box
  const double linha = report::MmToPx(5);
  // Room for two lines of pairs, at y = 2 and y = 2 + linha, with 4 pixels to spare. The box was
  // made for the default height, so it is stretched to match; otherwise the second line would fall
  // outside it.
  g.header.height = 2 * linha + 4;
  g.header.elements[0].h = g.header.height;
  Pares(g.header, 2, {{"Nº MDF-e:", "NUMERO", 60}, {"Nº Modelo:", "MODELO", 30},
                      {"Data Emissão", "DATAHORAEMISSAO", 70}, {"Data Saída:", "DATAHORASAIDA", 110}});
  Pares(g.header, 2 + linha, {{"Nº Série:", "SERIE", 30}, {"Status:", "STATUS", 100}, {"Chave Acesso:", "CHAVE", 280}});
  g.footer.elements.clear();
  g.footer.height = 0;
  // The manifest group is finished before this one is added, and its reference is not used again
  // afterwards.
  report::Group& k = AdicionaGrupo(r, "VEICULOMOTORISTA", "");
  k.keepTogether = true;
  k.header.elements.resize(1);  // the shaded box
  k.header.Label("ppDBTextGrupoVEICULOMOTORISTA", 4, 2, r.frame.ContentWidth() - 8, 14, "", Negrito(), Align::Center)
      .field = "VEICULOMOTORISTA";
  // This group keeps its footer, unlike the manifest's, and only the caption of its total changes.
  // When the label is not found the footer stays as AdicionaGrupo made it.
  if (Element* n = k.footer.Find("ppLabelTotalVEICULOMOTORISTA")) n->text = "Quantidade de Registros: ";
  return r;
}

// The manifest's lists under its header, each as its own sub-report of the manifest's rows.
report::DataReport LayoutRastreabilidade() {
  // The main report prints no detail of its own: its rows only drive the CODIGODADOMDFE group,
  // whose header shows the manifest and whose footer position holds the three lists. Printing the
  // detail would repeat lines for each combination of driver, vehicle and document.
  report::DataReport r = ppRelatorio("Rastreabilidade de Documentos no MDFe");
  if (report::Band* h = r.frame.FindBand("ppHeaderBand")) h->visible = false;
  r.detail.elements.clear();
  r.detail.height = 0;
  r.zebra.clear();
  report::Group& g = AdicionaGrupo(r, "CODIGODADOMDFE", "");
  g.keepTogether = true;
  g.header.elements.resize(1);  // the shaded box
  const double linha = report::MmToPx(5);
  // Three lines: the title, the number with series and date, and the key alone on the last one.
  // The box takes the same height.
  g.header.height = 3 * linha + 4;
  g.header.elements[0].h = g.header.height;
  g.header.Label("ppLabelDadosMdfe", 4, 2, 200, 14, "Dados MDF-e", Negrito());
  Pares(g.header, 2 + linha, {{"Número MDF-e:", "NUMERODADOMDFE", 60}, {"Série MDF-e:", "SERIEDADOMDFE", 40},
                              {"Data Emissão MDF-e:", "DATAEMISSAODADOMDFE", 80}});
  Pares(g.header, 2 + 2 * linha, {{"Chave MDF-e:", "CHAVEDADOMDFE", 320}});
  g.footer.elements.clear();
  g.footer.height = 0;
  // Links the sub-report added last, so it must be called straight after each SubRelatorio; called
  // later, it would link a different one. Matching CODIGODADOMDFE on both sides limits each list
  // to the manifest being printed.
  auto liga = [&r] {
    report::SubReport& s = r.subreports.back();
    s.level = 0;
    s.masterField = "CODIGODADOMDFE";
    s.childField = "CODIGODADOMDFE";
  };
  const auto gf = report::SubReport::Place::GroupFooter;
  SubRelatorio(r, "Dados Motorista", {{"Nome", "NOMEMOTORISTA", 1}}, gf);
  liga();
  SubRelatorio(r, "Dados Veículo", {{"Placa", "PLACAVEICULO", 1}, {"Nome", "DESCRICAOVEICULO", 4}}, gf);
  liga();
  // The reference is kept because this list gets a group of its own below. Its only column is the
  // NF-e key and has no caption, so the header band that would carry column titles is hidden.
  report::DataReport& ctes = SubRelatorio(r, "Dados Ct-e", {{"", "CHAVENFECTE", 1}}, gf);
  liga();
  if (report::Band* h = ctes.frame.FindBand("ppHeaderBand")) h->visible = false;
  // The CT-e's data goes in a group header and its NF-e keys are the detail lines: a CT-e with two
  // NF-e prints one header and two keys beneath it.
  report::Group& c = AdicionaGrupo(ctes, "CHAVECTE", "");
  c.header.elements.resize(1);  // the shaded box
  // The key on a line of its own: beside the number, series and date it ran past the shaded box, its
  // white digits on the paper.
  c.header.height = 3 * linha + 4;
  c.header.elements[0].h = c.header.height;
  Pares(c.header, 2, {{"Número Ct-e", "NUMEROCTE", 50}, {"Série Ct-e", "SERIECTE", 30},
                      {"Dt Emissão", "DATAEMISSAOCTE", 70}});
  Pares(c.header, 2 + linha, {{"Chave Ct-e", "CHAVECTE", 320}});
  c.header.Label("ppLabelNFeVinculada", 4, 2 + 2 * linha, 200, 14, "NF-e Vinculada", Negrito());
  c.footer.elements.clear();
  c.footer.height = 0;
  return r;
}

// Each list once per manifest, in the order its members first appear: the flat rows repeat them
// for every combination. Keys compare whole.
void Abastece(qv::data::DataSet& d, qv::data::DataSet& alvo, const std::vector<std::string>& chave) {
  // The target's own fields decide what is copied, so each of them must exist under the same name
  // in the source rows. A field added to a target must also be added to the report's field list.
  std::vector<std::string> campos;
  for (int i = 0; i < alvo.FieldCount(); ++i) campos.push_back(alvo.Fields(i).FieldName());
  // Kept for the whole pass, so a repeat is caught even when other rows lie between. With two
  // drivers and three NF-e on one manifest, six flat rows leave two in the drivers' target.
  std::set<std::vector<std::string>> vistos;
  for (d.First(); !d.Eof(); d.Next()) {
    // The parts stay separate and are not joined into one string, so ("1", "23") and ("12", "3")
    // remain different keys.
    std::vector<std::string> k;
    bool vazio = false;
    for (const auto& c : chave) {
      k.push_back(d.FieldByName(c).AsString());
      // A null in the member's part of the key means the row has nothing for this list: a manifest
      // with no driver adds no blank line. The manifest's code is exempt from the test because it
      // only says whom the member belongs to.
      if (c != "CODIGODADOMDFE" && d.FieldByName(c).IsNull()) vazio = true;
    }
    // The insert both tests and records the key, so the first row with a given key is the one
    // copied and later ones are skipped, whatever their other fields hold.
    if (vazio || !vistos.insert(k).second) continue;
    alvo.Append();
    for (const auto& c : campos) alvo.FieldByName(c).SetValue(d.FieldByName(c).Value());
    alvo.Post();
  }
  // The loop leaves the source at its end; it is put back on the first row for whoever reads it
  // next, the main report included.
  d.First();
}

}  // namespace relacao_mdfe_detail

// One dialog with two variants, chosen by the report type radio: index 0 runs the synthetic query,
// index 1 the analytic one. They share the filters but receive them differently, the first through
// bindings and the second as arguments.
ReportDef DefRelMdfe() {
  using namespace relacao_mdfe_detail;
  constexpr const char* kPeriodo = "grpPeriodoEmissao";
  constexpr const char* kVeiculo = "chkFiltraVeiculo";
  constexpr const char* kMotorista = "chkFiltraMotorista";
  constexpr const char* kStatus = "rdgStatus";
  constexpr const char* kTipo = "rgTipoRelatorio";
  // The fields both queries return. They serve the definition and the synthetic variant as they
  // stand, and the analytic one extends its copy.
  const std::vector<qv::reports::CampoDef> comuns = {{"NUMERO", ftInteger},  {"CHAVE", ftString, 44},
                                                     {"SERIE", ftInteger},   {"MODELO", ftInteger},
                                                     {"DATAHORAEMISSAO", ftDate}, {"DATAHORASAIDA", ftDate},
                                                     {"STATUS", ftString, 30}};
  VarianteDef sintetico;
  sintetico.quando = RadioIgual(kTipo, 0);
  sintetico.ligacoes = {
      {{}, "DATAHORAEMISSAO", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {RadioMaior(kStatus, 0), "STATUSFILTRO", ftString, qv::core::tcIgual, ValorRadio(kStatus), {}},
      {Marcado(kMotorista), "CODMOTORISTA", ftInteger, qv::core::tcIgual, Chave(kMotorista), {}},
      {Marcado(kVeiculo), "CODVEICULO", ftInteger, qv::core::tcIgual, Chave(kVeiculo), {}},
  };
  sintetico.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_MDFE_Simplificado(cds); };
  sintetico.campos = comuns;
  sintetico.layout = "ppRelacaoMdfeSintetico";
  sintetico.titulo = "Relação de Mdf-e Sintético";
  sintetico.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};

  // Copied once the synthetic variant is complete, so the analytic one inherits its fields and the
  // period legend. Anything set above and not replaced below applies to both.
  VarianteDef analitico = sintetico;
  analitico.quando = RadioIgual(kTipo, 1);
  // The copied bindings are dropped because this query takes the same choices as arguments.
  analitico.ligacoes.clear();
  // The dialog's choices go typed: the member writes each as a literal.
  analitico.membro = [=](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    const std::string status = e.Indice(kStatus) > 0 ? e.ValorItem(kStatus).AsString() : std::string();
    // An unmarked box passes -1 in place of a key, so a driver or vehicle left in the edit box has
    // no effect until its box is marked.
    return q.Rel_MDFE_Analitico(cds, e.Inicio(kPeriodo).AsDate(), e.Fim(kPeriodo).AsDate(), status,
                                e.Marcado(kMotorista) ? e.Chave(kMotorista) : -1,
                                e.Marcado(kVeiculo) ? e.Chave(kVeiculo) : -1);
  };
  // Appended to the seven inherited fields, making twelve; the vehicle and driver columns and the
  // inner group read from these.
  analitico.campos.insert(analitico.campos.end(), {{"NOME", ftString, 120},
                                                   {"PLACACODMOTORISTA", ftString, 10},
                                                   {"VEICULOMOTORISTA", ftString, 50},
                                                   {"SOMA", ftInteger},
                                                   {"CODEXMOTORISTA", ftInteger}});
  // Must match, letter for letter, the name the layout is registered under in the chain below.
  analitico.layout = "ppRRelacaoMdfeAnalitico";
  analitico.titulo = "Relação Mdf-e Analítico";

  return DefRelatorio("TForm_Rel_Mdfe", "Relação de Mdf-e")
      .vazio(SemResultado::Advertencia)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período Emissão"))
      .filtro(Veiculo(kVeiculo, "edtbtnVeiculo", "edtDescricaoVeiculo"))
      .filtro(Radio(kStatus, "Status",
                    {{"Todos", {}},
                     {"Autorizado", Variant("A")},
                     {"Cancelado", Variant("C")},
                     {"Encerrado", Variant("E")},
                     {"Não Proces.", Variant("N")},
                     {"Anulado", Variant("G")}},
                    0, 3))
      .filtro(Motorista(kMotorista))
      .filtro(Radio(kTipo, "Tipo Relatório", {{"Sintético", 0}, {"Analítico", 1}}, 0, 2))
      .campos(comuns)
      .layout("ppRelacaoMdfeSintetico", LayoutSintetico)
      .layout("ppRRelacaoMdfeAnalitico", LayoutAnalitico)
      .variante(std::move(sintetico))
      .variante(std::move(analitico))
      .build();
}

// A single variant runs one flat query, and its rows are then split into three targets, one for
// each list the layout prints.
ReportDef DefRelRastreabilidadeDocMdfe() {
  using namespace relacao_mdfe_detail;
  constexpr const char* kPeriodo = "grpPeriodo";
  constexpr const char* kStatus = "rdgStatus";
  constexpr const char* kVeiculo = "cbFiltraVeiculo";
  constexpr const char* kMotorista = "cbFiltraMotorista";
  constexpr const char* kCte = "cbFiltraChaveCte";
  constexpr const char* kNfe = "cbFiltraChaveNFe";
  VarianteDef v;
  // Period and company are bound unconditionally; the rest depend on their controls. The two
  // document keys are compared with tcIgual, so a key has to be typed whole.
  v.ligacoes = {
      {{}, "DATAEMISSAODADOMDFE", ftDate, qv::core::tcBetween, Inicio(kPeriodo), Fim(kPeriodo)},
      {{}, "CODEMPRESA", ftInteger, qv::core::tcIgual, Empresa(), {}},
      {RadioMaior(kStatus, 0), "STATUSDADOMDFE", ftString, qv::core::tcIgual, ValorRadio(kStatus), {}},
      {Marcado(kMotorista), "CODIGOMOTORISTA", ftInteger, qv::core::tcIgual, Chave(kMotorista), {}},
      {Marcado(kVeiculo), "CODIGOVEICULO", ftInteger, qv::core::tcIgual, Chave(kVeiculo), {}},
      {Marcado(kCte), "CHAVECTE", ftString, qv::core::tcIgual, TextoDigitado(kCte), {}},
      {Marcado(kNfe), "CHAVENFECTE", ftString, qv::core::tcIgual, TextoDigitado(kNfe), {}},
  };
  v.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado) { return q.Rel_Rastreabilidade_Documento_MDfe(cds); };
  // The targets are numbered 0, 1 and 2 in the order LayoutRastreabilidade adds its sub-reports:
  // drivers, vehicles, CT-e. Each carries CODIGODADOMDFE, the field the lists are linked by, and
  // the columns its list prints. A list added or moved there needs the same change here.
  v.alvos = {{"cdsdadosmotorista", {{"CODIGODADOMDFE", ftInteger}, {"NOMEMOTORISTA", ftString, 60}}, 0, {}},
             {"cdsdadosveiculo",
              {{"CODIGODADOMDFE", ftInteger},
               {"VEICULOPRINCIPAL", ftString, 1},
               {"PLACAVEICULO", ftString, 10},
               {"DESCRICAOVEICULO", ftString, 80}},
              1,
              {}},
             {"cdsdadoscte",
              {{"CODIGODADOMDFE", ftInteger},
               {"NUMEROCTE", ftInteger},
               {"SERIECTE", ftInteger},
               {"CHAVECTE", ftString, 44},
               {"DATAEMISSAOCTE", ftDate},
               {"CHAVENFECTE", ftString, 44}},
              2,
              {}}};
  v.layout = "pprImpressao";
  v.titulo = "Relação Rastreabilidade de Documento no MDf-e";
  v.legendas = {{"ppLabelFiltrosRelatorio", {PeriodoAte(kPeriodo)}, ""}};
  FiltroDef cte = TextoLike(kCte, "Filtrar Chave do Ct-e", "edtChaveCTe", false);
  FiltroDef nfe = TextoLike(kNfe, "Filtrar Chave da NF-e", "edtChaveNFe", false);
  return DefRelatorio("TForm_Rel_Rastreabilidade_Doc_Mdfe", "Rastreabilidade de Documentos no MDFe")
      .vazio(SemResultado::Advertencia)
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio(kStatus, "Status",
                    {{"Todos", {}},
                     {"Autorizado", Variant("A")},
                     {"Cancelado", Variant("C")},
                     {"Encerrado", Variant("E")},
                     {"Não Proces.", Variant("G")},
                     {"Anulado", Variant("N")}},
                    0, 3))
      .filtro(Veiculo(kVeiculo, "edtPlacaVeiculo", "edtNomeVeiculo"))
      .filtro(Motorista(kMotorista))
      .filtro(std::move(cte))
      .filtro(std::move(nfe))
      .campos({{"CODIGODADOMDFE", ftInteger},
               {"NUMERODADOMDFE", ftInteger},
               {"SERIEDADOMDFE", ftInteger},
               {"CHAVEDADOMDFE", ftString, 44},
               {"DATAEMISSAODADOMDFE", ftDate},
               {"ORDEMMOTORISTA", ftInteger},
               {"NOMEMOTORISTA", ftString, 60},
               {"ORDEMVEICULO", ftInteger},
               {"VEICULOPRINCIPAL", ftString, 1},
               {"PLACAVEICULO", ftString, 10},
               {"DESCRICAOVEICULO", ftString, 80},
               {"ORDEMCTE", ftInteger},
               {"NUMEROCTE", ftInteger},
               {"SERIECTE", ftInteger},
               {"DATAEMISSAOCTE", ftDate},
               {"CHAVECTE", ftString, 44},
               {"ORDEMNFE", ftInteger},
               {"CHAVENFECTE", ftString, 44}})
      .layout("pprImpressao", LayoutRastreabilidade)
      .depoisConsulta([](ExecucaoRelatorio& x) {
        // Drivers are told apart by name within a manifest. The manifest's code belongs to the key
        // so that a driver who made two trips is listed under both.
        Abastece(x.dados, x.Alvo("cdsdadosmotorista"), {"CODIGODADOMDFE", "NOMEMOTORISTA"});
        // The plate alone identifies the vehicle, so its description and VEICULOPRINCIPAL come
        // from the first row bearing that plate.
        Abastece(x.dados, x.Alvo("cdsdadosveiculo"), {"CODIGODADOMDFE", "PLACAVEICULO"});
        // One row for each CT-e and NF-e pair: a CT-e with two NF-e gives two rows, and an NF-e
        // tied to two CT-e appears under each. Keyed on CHAVECTE alone, only the first NF-e of
        // each CT-e would remain.
        Abastece(x.dados, x.Alvo("cdsdadoscte"), {"CODIGODADOMDFE", "CHAVECTE", "CHAVENFECTE"});
      })
      .variante(std::move(v))
      .build();
}

}  // namespace qv::reports
