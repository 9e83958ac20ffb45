// The people and wallet reports the maker's web API renders: birthdays, customer credit and
// digital wallets. Their dialogs only turn the choices into the request's parameters.
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QString>

#include <algorithm>

namespace qv::reports {

using qv::data::Variant;

namespace {

// Each month by its position, as the service names them (March without its cedilla).
constexpr const char* kMeses[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                  "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

}  // namespace

// Every choice goes to the API as a query parameter taken from the dialog at run time; no local
// query is built here. The three names below tie the filters, the request and the two event
// handlers together, so a rename has to go through the constant.
ReportDef DefRelRelacaoAniversariante() {
  constexpr const char* kTipo = "rgFiltrar";
  constexpr const char* kPerido = "rgPeriodo";
  constexpr const char* kMes = "grpMes";
  // The month picker is shown only while the period radio stands at index 1, the second option
  // "Mês Específico". Reordering the period options means changing this number too. The null test
  // lets the handler do nothing when the group is not in the dialog.
  auto mostraMes = [](TForm_Rel_Declarativo& d) {
    if (auto* g = d.findChild<QGroupBox*>(kMes)) g->setVisible(d.Indice(kPerido) == 1);
  };
  // The radio labels are what the user reads and the second strings are what is sent: picking
  // "Fornecedor" sends type=FORNECEDORES. The request is assembled from the same radio names, so
  // both sides must keep matching.
  return DefRelatorio("TForm_Rel_RelacaoAniversariante", "Aniversariantes")
      .espera("Gerando Relatório, Aguarde ...")
      .filtro(Radio(kTipo, "Filtrar:",
                    {{"Todos", "TODOS"}, {"Clientes", "CLIENTES"}, {"Funcionários", "FUNCIONARIOS"},
                     {"Fornecedor", "FORNECEDORES"}},
                    0, 2))
      .filtro(Radio(kPerido, "Período",
                    {{"Mês Atual", "ATUAL"}, {"Mês Específico", "MES_ESPECIFICO"}, {"Anual", "ANUAL"}}))
      .filtro(MesAno(kMes, "Mês", "cbMes", "edtAno"))
      .variante(VarianteWeb("/report/birthdays", "Aniversariantes do mês",
                            {Web(FormaWeb::Equal, "type", ValorRadio(kTipo)),
                             Web(FormaWeb::Equal, "period", ValorRadio(kPerido)),
                             // The hidden picker's month goes whatever the period.
                             Web(FormaWeb::Equal, "month", [](Estado e) {
                               // The index is forced into the twelve positions of kMeses before it
                               // is used. Index 2 gives "MARCO", while an index of -1, meaning no
                               // selection, would give "JANEIRO" instead of reading outside the
                               // array.
                               const int i = std::clamp(e.Indice(kMes), 0, 11);
                               return Variant(kMeses[i]);
                             })}))
      .aoCriar([mostraMes](TForm_Rel_Declarativo& d) {
        // The month stands alone: the year spin of the kind is not this dialog's.
        if (auto* ano = d.findChild<QSpinBox*>("edtAno")) ano->hide();
        // Run once on creation as well, because aoMudar answers only to later changes. Without it
        // the picker's first visibility would not follow the default period.
        mostraMes(d);
      })
      .aoMudar([mostraMes](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Changes of the other filters are ignored, since only the period decides whether the
        // month is visible.
        if (filtro == kPerido) mostraMes(d);
      })
      .build();
}

// The customer filter needs settings the one-line builder does not take, so it is prepared first
// and then moved into the definition. The two optional filters, customer and source document,
// carry a Marcado condition in the request: their parameter goes only while their box is ticked.
ReportDef DefRelCreditoCliente() {
  constexpr const char* kPeriodo = "grpPeriodo";
  constexpr const char* kBeneficiario = "cbFiltrarBeneficiario";
  constexpr const char* kOrigem = "cbFiltraDocumentoOrigem";
  FiltroDef cliente = Pesquisa(kBeneficiario, "Filtrar Beneficiário", "edtCodCliente", "edtNomeCliente", "TPessoa");
  // The lookup is confined to people whose CLIENTE flag is "S", so a supplier or employee without
  // that flag is not found here.
  cliente.fixos = {{"CLIENTE", Variant("S")}};
  cliente.falha = FalhaPesquisa::ErroAtencao;
  cliente.textoNaoEncontrado = "Cliente não encontrado";
  cliente.limpaAntes = true;
  // The source-document numbers are the keys ChaveCombo sends: picking "Inclusão Manual " with the
  // box ticked sends typeDocumentOrigin=7. They are a contract with the service and independent of
  // list position, so an entry may move but must keep its number.
  return DefRelatorio("TForm_Rel_CreditoCliente", "Crédito Cliente")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio("rgTipoData", "Tipo Data", {{"Documento", "DOCUMENT"}, {"Movimento", "MOVEMENT"}}, 0, 2))
      .filtro(std::move(cliente))
      // The captions are the service's own, trailing spaces and all.
      .filtro(ComboLista(kOrigem, "Filtra Documento Origem", "cmbDocumentoOrigem",
                         {{"Título a Receber Número", 1},
                          {"Recebimento Pedido Número ", 2},
                          {"Recebimento Ordem Serviço Número ", 3},
                          {"Recebimento Consignação Número ", 4},
                          {"Produto Devolução ", 5},
                          {"Exclusão Produto Devolução ", 6},
                          {"Inclusão Manual ", 7},
                          {"Estorno Título Receber Número ", 8}}))
      .filtro(Radio("rgTipoTransacao", "Tipo Transação", {{"Todos", {}}, {"Entrada", 1}, {"Saída", 2}}, 0, 3))
      .filtro(Radio("rgOrdenar", "Ordenar por",
                    {{"Data Documento", "dateDocument"},
                     {"Data Movimento", "dateMovement"},
                     {"Descrição", "description"},
                     {"Valor", "value"}},
                    0, 2))
      .variante(VarianteWeb("/report/customer-credit", "Crédito Cliente",
                            {Web(FormaWeb::Equal, "typeDocument", ValorRadio("rgTipoData")),
                             WebPeriodo("date", kPeriodo),
                             // Ticked with nobody chosen sends key 0, as the service expects.
                             Web(FormaWeb::Equal, "personId", ChaveOuZero(kBeneficiario), Marcado(kBeneficiario)),
                             Web(FormaWeb::Equal, "typeDocumentOrigin", ChaveCombo(kOrigem), Marcado(kOrigem)),
                             Web(FormaWeb::Equal, "typeTransaction", ValorRadio("rgTipoTransacao")),
                             Web(FormaWeb::Equal, "sort", ValorRadio("rgOrdenar"))}))
      .build();
}

// Cost centre and account plan are both optional and sent only when ticked: the first as one key,
// the second as a list of the marked entries' texts. Both FiltroDef objects are completed before
// being moved into the definition; after the move they must not be used.
ReportDef DefRelRelacaoCarteirasDigitais() {
  constexpr const char* kPeriodo = "grpPeriodo";
  constexpr const char* kCentro = "cbFiltrarCentroCusto";
  constexpr const char* kPlano = "cbFiltrarPlanoConta";
  FiltroDef centro = ComboClasse(kCentro, "Filtrar Centro Custo", "cmbCentroCusto", "TCentroCusto");
  centro.padrao = 0;
  // The register's entries in upper case, sorted.
  centro.fonte = [] {
    qv::data::DataSet ds;
    // The column names and values are parallel lists: CODEMPRESA is matched with the logged
    // company's id, which keeps other companies' cost centres out.
    TForm_Heranca_Diag::ComboGrid("TCentroCusto", ds, std::vector<std::string>{"CODEMPRESA"},
                                  std::vector<Variant>{Variant(qv::core::SessaoAtiva().IDEmpresa())});
    std::vector<ItemLista> itens;
    // The upper-casing goes through QString because the text is UTF-8: "Manutenção" becomes
    // "MANUTENÇÃO", which a byte-by-byte conversion would not manage. CODIGO stays the key, so the
    // changed caption never reaches the request.
    for (ds.First(); !ds.Eof(); ds.Next())
      itens.push_back({QString::fromStdString(ds.FieldByName("DESCRICAO").AsString()).toUpper().toStdString(),
                       Variant(ds.FieldByName("CODIGO").AsInteger())});
    // Sorting comes after the upper-casing, so "aluguel" and "ALUGUEL" compare as equal, and the
    // stable sort leaves such entries in the order the register gave them.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemLista& a, const ItemLista& b) { return a.legenda < b.legenda; });
    return itens;
  };
  FiltroDef plano = Grade(kPlano, "Filtrar Plano Conta", "grdPlanoConta", "TPlanoConta");
  // Only third-level accounts of type "E" are offered; the payable titles dialog asks for type "S"
  // at the same level.
  plano.fixos = {{"NIVEL", Variant(3)}, {"TIPO", Variant("E")}};
  plano.filtraEmpresa = true;
  plano.colunaCodigo = "CODIGOPLANO";
  plano.ocultaGrupo = true;
  return DefRelatorio("TForm_Rel_RelacaoCarteirasDigitais", "Carteiras Digitais")
      .filtro(Radio("rgTipoCarteira", "Tipo de Carteira Digital",
                    {{"Todos", {}}, {"PicPay", "PICPAY"}, {"Mercado Pago", "MERCADO_PAGO"}}, 0, 2))
      .filtro(Radio("rgTipoData", "Tipo Data",
                    {{"Transação", "TRANSACAO"}, {"Compensação", "COMPENSACAO"}, {"Remessa", "REMESSA"}}, 0, 2))
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período"))
      .filtro(Radio("rgStatus", "Status",
                    {{"Todas", {}}, {"A Receber", "ABERTO"}, {"Recebidos", "RECEBIDO"}, {"Baixados", "BAIXADO"}}, 0,
                    2))
      .filtro(std::move(centro))
      .filtro(std::move(plano))
      .variante(VarianteWeb("/report/digital-wallet", "Carteiras Digitais",
                            {Web(FormaWeb::Equal, "typeFilterDate", ValorRadio("rgTipoData")),
                             WebPeriodo("date", kPeriodo),
                             Web(FormaWeb::Equal, "type", ValorRadio("rgTipoCarteira")),
                             Web(FormaWeb::Equal, "status", ValorRadio("rgStatus")),
                             Web(FormaWeb::Equal, "custCenter", ChaveCombo(kCentro), Marcado(kCentro)),
                             WebLista("accountPlanId", TextosMarcados(kPlano), Marcado(kPlano))}))
      .build();
}

}  // namespace qv::reports
