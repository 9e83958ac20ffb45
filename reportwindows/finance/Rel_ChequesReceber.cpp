// "Cheques a Receber": the cheques the company received in a period taken on one of four dates, in
// one of seven situations, passed on by clients or not, for one supplier that holds them in custody
// and one issuer; per bank, with the client, supplier and note lines each situation shows.
#include "reports/Consulta.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>

#include <array>

namespace qv::reports {

namespace cheques_receber {

using qv::data::Variant;

// The part after the semicolon formats negative amounts, so the minus sign comes before the
// currency sign.
constexpr const char* kMoeda = "$#,0.00;-$#,0.00";
// Each of these strings serves as the filter's key in Define, as the key the bindings read back
// and, for the radios and check boxes, as the widget name findChild looks up. A name must
// therefore change in one place only, here.
constexpr const char* kPeriodo = "gbPeriodo";
constexpr const char* kTipoPeriodo = "RadioGroup1";
constexpr const char* kStatus = "RadioGroup2";
constexpr const char* kTerceiros = "RadioGroup3";
constexpr const char* kFornecedor = "CheckBox1";
constexpr const char* kPessoa = "cbPessoa";

// The values are the positions of the Status radio buttons and also index datas, letras and
// situacoes, so all four orders must move together. Recebidos, for instance, is 4: it picks "1110"
// for the dates, "A" for the query and "Recebidos" for the legend.
enum Status { Descontados, Devolvidos, Custodiados, AReceber, Recebidos, CustodiadoFornecedor, Baixados };

// The further lines under the cheque's first one: caption and field.
using Linhas = std::vector<std::pair<const char*, const char*>>;

// One printed variation of the report. Define turns each entry into a layout and a variant, and
// LayoutDe refers to the entries of kLayouts by position.
struct LayoutCheque {
  // Must be unique: a variant applies when its id equals the one LayoutDe returns, so two equal
  // ids would both match.
  const char* id;
  // Title given to the report's frame; the variant's own title is chosen separately in Define.
  const char* titulo;
  bool compensacao;     // the clearing date column
  bool dataFornecedor;  // the date passed to the supplier
  // Printed in this order, each entry making the detail band one row taller.
  Linhas linhas;
};

// clang-format off
const std::array<LayoutCheque, 6> kLayouts{{
  {"ppRel_ChequesReceber", "Cheques a Receber", false, false, {{"Observação:", "OBS"}}},
  {"ppRel_ChequesReceber_Recebidos", "Cheques a Receber", true, false, {{"Observação:", "OBS"}}},
  {"ppRel_Terceiros_ChequesReceber", "Cheques a Receber", false, false, {{"Cliente:", "NOMECLIENTE"}, {"Observação:", "OBS"}}},
  {"ppRel_Terceiros_ChequesReceber_Recebidos", "Cheques a Receber", true, false,
   {{"Cliente:", "NOMECLIENTE"}, {"Observação:", "OBS"}}},
  {"ppRel_Terceiros_ChequesReceber_CustodiadoFor", "Cheques a Receber", false, true,
   {{"Fornecedor:", "NOMEFORNECEDOR"}, {"Cliente:", "NOMECLIENTE"}, {"Observação:", "OBS"}}},
  {"ppRel_Baixados", "Cheques Baixados", false, false, {{"Cliente:", "NOMECLIENTE"}, {"Observação:", "MOTIVOBAIXA"}}},
}};
// clang-format on

report::DataReport Layout(const LayoutCheque& l) {
  // Starts from the common report and adapts it to one entry: fixed footer texts, the optional
  // columns, the extra lines under each cheque, the grouping and the total.
  report::DataReport r = ppRelatorio(l.titulo);
  // The footer's two company elements are detached from the data and given a fixed text, the
  // second one an empty text. A report without that band is left as it is.
  if (report::Band* rodape = r.frame.FindBand("ppFooterBand")) {
    for (report::Element& e : rodape->elements)
      if (e.name == "ppDBTextRazao" || e.name == "ppDBTextCNPJ") {
        e.field.clear();
        e.companyField = false;
        e.text = e.name == "ppDBTextRazao" ? "Mervo Veverudoz" : "";
      }
  }
  const auto c = report::Align::Center, d = report::Align::Right;
  std::vector<TColuna> colunas = {{"Agência", "AGENCIA", 0.8},          {"Conta", "CONTA", 0.9},
                                  {"Cheque", "NUMERO", 0.9},            {"Emissor", "NOMEEMISSOR", 3},
                                  {"Movimento", "MOVIMENTO", 1, {}, c}, {"Bom Para", "BOMPARA", 1, {}, c}};
  // The optional dates go in before Valor is appended, which keeps the amount in the last column
  // whichever flags are set.
  if (l.compensacao) colunas.push_back({"Compensação", "COMPENSACAO", 1.1, {}, c});
  if (l.dataFornecedor) colunas.push_back({"Data Pag For", "DATAPGFORN", 1.1, {}, c});
  colunas.push_back({"Valor", "VALOR", 1.2, kMoeda, d});
  Colunas(r, colunas);
  // Done after Colunas, so no striping set up to this point survives.
  r.zebra.clear();
  const double linha = report::MmToPx(4.5);
  const double w = r.frame.ContentWidth();
  const report::Font negrito{"Segoe UI", 8, true, false};
  for (std::size_t i = 0; i < l.linhas.size(); ++i) {
    const auto& [legenda, campo] = l.linhas[i];
    // Row 0 belongs to the columns, so the extra lines start one row down. With three lines they
    // begin at 1, 2 and 3 rows plus 1 pixel.
    const double y = linha * static_cast<double>(i + 1) + 1;
    r.detail.Label(std::string("ppLabelLinha") + campo, 4, y, 80, linha - 2, legenda, negrito);
    // The label is created with no text and bound to the field, so its content comes from each
    // record. Adding the field name to the prefix keeps element names distinct within a layout.
    r.detail.Label(std::string("ppDBTextLinha") + campo, 88, y, w - 92, linha - 2, "").field = campo;
  }
  // One row for the columns plus one for each extra line, and 2 pixels of margin: three lines give
  // four rows plus 2. A smaller height would not hold the last line.
  r.detail.height = linha * static_cast<double>(l.linhas.size() + 1) + 2;
  // The cheques are grouped by NOME without a caption. The group's footer is emptied and hidden,
  // which leaves the sum of VALOR to the report total below.
  report::Group& banco = AdicionaGrupo(r, "NOME", "");
  banco.footer.elements.clear();
  banco.footer.visible = false;
  ResumoTotais(r, {"VALOR"}, "Total:");
  return r;
}

// The layout each situation prints, by "Cheque de Terceiros".
const char* LayoutDe(int status, bool terceiros) {
  // The numbers are positions in kLayouts, so reordering that table means changing them here.
  // Recebidos with third parties gives entry 3, without them entry 1. The supplier custody and
  // written-off situations have a single layout and ignore the third-party choice; an unknown
  // status falls to the plain layouts.
  switch (status) {
    case Recebidos: return terceiros ? kLayouts[3].id : kLayouts[1].id;
    case CustodiadoFornecedor: return kLayouts[4].id;
    case Baixados: return kLayouts[5].id;
    default: return terceiros ? kLayouts[2].id : kLayouts[0].id;
  }
}

// Radio buttons are found as group name, underscore and position, such as RadioGroup1_2 for the
// clearing date. findChild returns null for a name that does not exist, and AcoplaStatus uses the
// result directly, so the index must be one of the group's options.
QRadioButton* Botao(TForm_Rel_Declarativo& d, const std::string& radio, int i) {
  return d.findChild<QRadioButton*>(QString::fromStdString(radio + "_" + std::to_string(i)));
}

// The dates each situation has, the supplier's box for the custody with suppliers, and the third-
// party choice meaningless for written-off cheques.
void AcoplaStatus(TForm_Rel_Declarativo& d) {
  const int status = d.Indice(kStatus);
  // Movimento, Bom Para, Compensação, Pagamento Fornecedor
  static const char* const datas[] = {"1111", "1100", "1110", "1100", "1110", "1101", "1110"};
  // A position outside 0 to 6, such as -1 for no selection, falls back to the first row, which
  // allows all four dates.
  const char* ligadas = datas[status >= 0 && status < 7 ? status : 0];
  // Each character stands for one date button. CustodiadoFornecedor has "1101", which turns off
  // only Compensação.
  for (int i = 0; i < 4; ++i) Botao(d, kTipoPeriodo, i)->setEnabled(ligadas[i] == '1');
  // Movimento is enabled in every row of datas, so going back to it ensures the selected date is
  // never a disabled one. The user's earlier choice of date is lost at each change of situation.
  Botao(d, kTipoPeriodo, 0)->setChecked(true);
  // Hidden, the box keeps its tick: its filter and check still follow it.
  d.findChild<QCheckBox*>(kFornecedor)->parentWidget()->setVisible(status == CustodiadoFornecedor);
  // Disabling matches the query, where neither third-party binding applies to written-off cheques.
  for (int i = 0; i < 2; ++i) Botao(d, kTerceiros, i)->setEnabled(status != Baixados);
}

// Supplier and issuer are both looked up in TPessoa; codigo and nome are the names of the two
// edits.
FiltroDef Pessoa(const char* caixa, const char* legenda, const char* codigo, const char* nome) {
  return ::qv::reports::Pesquisa(caixa, legenda, codigo, nome, "TPessoa");
}

// Builds one base variant holding the bindings, query call and legend, copies it for each layout,
// then adds the filters, checks, fields and window hooks.
ReportDef Define() {
  static const char* const periodos[] = {"Movimento", "Bom Para", "Compensação", "Pagamento Fornecedor"};
  static const char* const situacoes[] = {"Descontados", "Devolvidos",           "Custodiados", "A Receber",
                                          "Recebidos",   "Custodiado(Fornecedor)", "Baixados"};
  using qv::core::tcBetween;
  using qv::core::tcDiferente;
  using qv::core::tcIgual;
  using qv::data::ftDate;
  using qv::data::ftInteger;
  using qv::data::ftString;
  VarianteDef base;
  // The company binding is the only one without a condition; the ones added below each depend on
  // the state of the window.
  base.ligacoes = {{{}, "TChequeReceber.CODEMPRESA", ftInteger, tcIgual, Empresa(), {}, true}};
  // Same order as periodos and the date radio, since the loop pairs column i with button i.
  static const char* const colunasData[] = {"TChequeReceber.MOVIMENTO", "TChequeReceber.BOMPARA",
                                            "TChequeReceber.COMPENSACAO", "TChequeReceber.DATAPGFORN"};
  // The radio has one position at a time, so only one of the four date columns is limited to the
  // period.
  for (int i = 0; i < 4; ++i)
    base.ligacoes.push_back({RadioIgual(kTipoPeriodo, i), colunasData[i], ftDate, tcBetween, Inicio(kPeriodo),
                             Fim(kPeriodo), true});
  // Recebidos has no letter of its own: position 4 repeats the "A" of A Receber, and the loop
  // compares it with tcDiferente, so it takes every cheque whose status is not A.
  static const char* const letras[] = {"T", "V", "C", "A", "A", "F", "B"};
  for (int i = 0; i < 7; ++i)
    base.ligacoes.push_back({RadioIgual(kStatus, i), "TChequeReceber.STATUS", ftString,
                             i == Recebidos ? tcDiferente : tcIgual, Literal(Variant(letras[i])), {}, true});
  // For Baixados both third-party bindings switch off and cheques of either kind are listed. The
  // lambdas below copy this condition, because they run after Define has returned.
  const Condicao naoBaixados = [](Estado e) { return e.Indice(kStatus) != Baixados; };
  base.ligacoes.push_back({[naoBaixados](Estado e) { return naoBaixados(e) && e.Indice(kTerceiros) == 0; },
                           "TChequeReceber.TERCEIROS", ftString, tcIgual, Literal(Variant("S")), {}, true});
  // Não means anything other than S, rather than a match on N.
  base.ligacoes.push_back({[naoBaixados](Estado e) { return naoBaixados(e) && e.Indice(kTerceiros) == 1; },
                           "TChequeReceber.TERCEIROS", ftString, tcDiferente, Literal(Variant("S")), {}, true});
  base.ligacoes.push_back(
      {Marcado(kFornecedor), "TChequeReceber.CODFORNECEDOR", ftInteger, tcIgual, Chave(kFornecedor), {}, true});
  base.ligacoes.push_back({Marcado(kPessoa), "TChequeReceber.CODCLIENTE", ftInteger, tcIgual, Chave(kPessoa), {}, true});
  base.membro = [](TConsulta& q, qv::data::DataSet& cds, Estado e) {
    return q.Rel_ChequesReceber(e.Indice(kTipoPeriodo), cds);
  };
  base.legendas = {{"ppLabelFiltrosRelatorio",
                    {Peca([](Estado e) {
                      // Positions outside the tables are replaced by 0 before indexing. With
                      // positions 1 and 3 the text reads "Período Bom Para: ... - Status: A
                      // Receber".
                      const int p = e.Indice(kTipoPeriodo), s = e.Indice(kStatus);
                      return std::string("Período ") + periodos[p >= 0 && p < 4 ? p : 0] + ": " +
                             DataCurta(e.Inicio(kPeriodo)) + " a " + DataCurta(e.Fim(kPeriodo)) +
                             " - Status: " + situacoes[s >= 0 && s < 7 ? s : 0] +
                             (e.Indice(kTerceiros) == 0 ? " -  Terceiros" : "");
                    })},
                    ""}};
  DefRelatorio def("TForm_Rel_ChequesReceber", "Cheques a Receber");
  for (const LayoutCheque& l : kLayouts) {
    // Points into kLayouts, which lasts as long as the program, so the layout lambda can keep the
    // pointer after the loop ends.
    const LayoutCheque* pl = &l;
    VarianteDef v = base;
    const std::string id = l.id;
    // LayoutDe returns a single id for any state, so exactly one of the six variants applies.
    v.quando = [id](Estado e) { return id == LayoutDe(e.Indice(kStatus), e.Indice(kTerceiros) == 0); };
    v.layout = l.id;
    v.titulo = pl == &kLayouts[5] ? "Relação de Cheques Baixados" : "Relação de Cheques a Receber";
    def.layout(v.layout, [pl] { return Layout(*pl); }).variante(std::move(v));
  }
  FiltroDef fornecedor = Pessoa(kFornecedor, "Custodiado(Fornecedor)", "edtcodigo", "edtnome");
  // Limits the supplier search to people marked as suppliers; the issuer search below has no such
  // limit.
  fornecedor.fixos = {{"FORNECEDOR", Variant("S")}};
  // The values attached to the Status options are not what the query compares: the bindings go by
  // position, so "R" here never reaches STATUS. The field list belongs to the definition and is
  // shared by all six variants.
  return def.espera("Gerando relatório ...", false)
      .vazio(SemResultado::Advertencia)
      .filtro(Radio(kTipoPeriodo, "Tipo de Período",
                    {{periodos[0], Variant(0)}, {periodos[1], Variant(1)}, {periodos[2], Variant(2)},
                     {periodos[3], Variant(3)}},
                    0, 2))
      .filtro(Radio(kStatus, "Status",
                    {{situacoes[0], "T"}, {situacoes[1], "V"}, {situacoes[2], "C"}, {situacoes[3], "A"},
                     {situacoes[4], "R"}, {situacoes[5], "F"}, {situacoes[6], "B"}},
                    AReceber, 2))
      .filtro(Radio(kTerceiros, "Cheque de Terceiros", {{"Sim", "S"}, {"Não", "N"}}, 1, 2))
      .filtro(::qv::reports::Periodo(kPeriodo, "dtpDataInicial", "dtpDataFinal", "Período", RegraPeriodo::Hoje))
      .filtro(std::move(fornecedor))
      .filtro(Pessoa(kPessoa, "Pessoa (emissor)", "btnEditPessoa", "edtPessoa"))
      .checa(ChaveInvalida(kFornecedor, "").falha, "Código do Fornecedor inválido!")
      .checa(ChaveInvalida(kPessoa, "").falha, "Código de Pessoa inválido!")
      .checa(PeriodoInvertido(kPeriodo, "").falha, "A data inicial é maior que a data final!")
      .campos({{"AGENCIA", ftString, 8},
               {"CONTA", ftString, 10},
               {"NUMERO", ftString, 10},
               {"BOMPARA", ftDate},
               {"MOVIMENTO", ftDate},
               {"NOME", ftString, 60},
               {"NOMEEMISSOR", ftString, 60},
               {"NOMECLIENTE", ftString, 80},
               {"COMPENSACAO", ftDate},
               {"OBS", qv::data::ftMemo},
               {"DATAPGFORN", ftDate},
               {"NOMEFORNECEDOR", ftString, 80},
               {"DESCRICAO", ftString, 60},
               {"MOTIVOBAIXA", ftString, 120},
               {"VALOR", qv::data::ftFloat}})
      .aoCriar([](TForm_Rel_Declarativo& d) {
        // AcoplaStatus runs on a change of situation, so the state for the opening one, A Receber,
        // is set here.
        d.findChild<QCheckBox*>(kFornecedor)->parentWidget()->hide();
        // The final date never precedes the initial one: a later start carries the end with it.
        auto* inicio = d.findChild<QDateEdit*>("dtpDataInicial");
        auto* fim = d.findChild<QDateEdit*>("dtpDataFinal");
        // With the window as context, Qt drops the connection when the window is destroyed, so the
        // captured edit is not used after that.
        QObject::connect(inicio, &QDateEdit::dateChanged, &d, [fim](const QDate& dia) {
          // The old limit is lifted, the end date is moved if needed, then the new limit is set.
          // With the end on the 15th, a start on the 20th moves it to the 20th; taking the start
          // back to the 5th leaves the end there and only lowers the limit.
          fim->clearMinimumDate();
          if (fim->date() < dia) fim->setDate(dia);
          fim->setMinimumDate(dia);
        });
      })
      .aoMudar([](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // AcoplaStatus itself selects a date button; testing for the status filter keeps that
        // change from running it again.
        if (filtro == kStatus) AcoplaStatus(d);
      })
      .build();
}

}  // namespace cheques_receber

// The nested namespace keeps constants such as kPeriodo and kStatus apart from those of the other
// reports in qv::reports.
ReportDef DefRelChequesReceber() { return cheques_receber::Define(); }

}  // namespace qv::reports
