// The fiscal-document reports the maker's web API renders: latest purchases, SAT CF-e receipts
// and CT-e OS documents.
#include "core/net/DAOConexao.h"
#include "reports/framework/Form_Rel_Declarativo.h"
#include "reportwindows/janelas/RelatoriosJanelas.h"

#include <QCheckBox>
#include <QRadioButton>

namespace qv::reports {

using qv::data::Variant;

namespace {

// Suppliers, customers and employees all come from TPessoa. The role given in papel is the column
// that must hold "S", so each caller's search lists only its own kind of person.
FiltroDef PessoaCom(std::string caixa, std::string legenda, std::string codigo, std::string nome, const char* papel) {
  FiltroDef f = Pesquisa(std::move(caixa), std::move(legenda), std::move(codigo), std::move(nome), "TPessoa");
  f.fixos = {{papel, Variant("S")}};
  return f;
}

// Takes and returns the filter by value, so it can wrap either Periodo or PeriodoMarcado inside
// the builder chain and make the limits carry a time as well as a date.
FiltroDef PeriodoDataHora(FiltroDef f) {
  f.dataHora = true;
  return f;
}

// The company's regime "SIMPLES NACIONAL" reads CSOSN where the others read CST.
bool SimplesNacional() {
  // Without a DAO instance the answer is false, so callers fall back to CST. The field is compared
  // as text.
  const auto* dao = qv::core::TDAOConexao::Instancia();
  return dao && dao->CampoEmpresa("TIPOIMPOSTO") == "3";
}

// Ticked with nothing chosen in its list.
Condicao SemEscolha(std::string filtro) {
  // The name is captured by value because the condition runs long after this call has returned. An
  // unticked filter never meets it, whatever its list shows.
  return [filtro](Estado e) { return e.Marcado(filtro) && e.Indice(filtro) < 0; };
}

}  // namespace

// Defines only filters and a web variant: there is no field list or layout, because the service
// renders the report.
ReportDef DefRelUltimasCompras() {
  constexpr const char* kEmissao = "cbFiltraDataEmissao";
  constexpr const char* kEntrada = "cbFiltraDataEntrada";
  constexpr const char* kProduto = "cbFiltraProduto";
  constexpr const char* kFornecedor = "cbFiltraFornecedor";
  constexpr const char* kGrupo = "cbFiltraGrupo";
  return DefRelatorio("TForm_Rel_Ultimas_Compras", "Relação de Últimas Compras")
      .filtro(PeriodoDataHora(
          PeriodoMarcado(kEmissao, "Filtrar Data Emissão", "dedtDataEmissaoInicial", "dedtDataEmissaoFinal")))
      .filtro(PeriodoDataHora(
          PeriodoMarcado(kEntrada, "Filtrar Data Entrada", "dedtDataEntradaInicial", "dedtDataEntradaFinal")))
      .filtro(Pesquisa(kProduto, "Filtrar Produto", "edtCodProduto", "edtDescProduto", "TProduto", "DESCRICAO"))
      .filtro(PessoaCom(kFornecedor, "Filtrar Fornecedor", "edtCodFornecedor", "edtNomeFornecedor", "FORNECEDOR"))
      .filtro(Pesquisa(kGrupo, "Filtrar Grupo", "edtCodGrupo", "edtDescGrupo", "TGrupo", "DESCRICAO"))
      .filtro(Radio("rgStatus", "Status", {{"Todos", {}}, {"Ativo", "S"}, {"Inativo", "N"}}, 1, 3))
      // No checks: a ticked group with no pick sends key 0.
      .variante(VarianteWeb("/report/latest-purchases", "Relação de Últimas Compras",
                            {WebPeriodo("issuanceDate", kEmissao, Marcado(kEmissao)),
                             WebPeriodo("entryDate", kEntrada, Marcado(kEntrada)),
                             Web(FormaWeb::Equal, "productid", ChaveOuZero(kProduto), Marcado(kProduto)),
                             Web(FormaWeb::Equal, "supplierId", ChaveOuZero(kFornecedor), Marcado(kFornecedor)),
                             Web(FormaWeb::Equal, "groupId", ChaveOuZero(kGrupo), Marcado(kGrupo)),
                             Web(FormaWeb::Equal, "status", ValorRadio("rgStatus"))}))
      .build();
}

// Beyond the filters and parameters, this report changes its dialog while it is open: the chosen
// kind switches some filters on or off, and the company's tax regime changes the CST captions and
// list.
ReportDef DefRelSatCfe() {
  constexpr const char* kPeriodo = "grpPeriodo";
  constexpr const char* kTipo = "rgTipoRelatorio";
  constexpr const char* kStatus = "cbFiltrarStatus";
  constexpr const char* kClientes = "cbFiltrarClientes";
  constexpr const char* kVendedor = "cbFiltrarVendedor";
  constexpr const char* kPdv = "cbFiltrarPdv";
  constexpr const char* kTurno = "cbFiltrarTurno";
  constexpr const char* kCfop = "cbFiltrarCFOP";
  constexpr const char* kCst = "cbFiltrarCST";
  // These filters are prepared as variables because they need options beyond what the helper
  // functions take; they are then moved into the builder.
  FiltroDef clientes = PessoaCom(kClientes, "Filtrar Clientes", "edtCodCliente", "edtNomeCliente", "CLIENTE");
  clientes.enterVazioAbre = true;
  FiltroDef vendedor = PessoaCom(kVendedor, "Filtrar Vendedor", "edtCodVendedor", "edtNomeVendedor", "FUNCIONARIO");
  vendedor.enterVazioAbre = true;
  vendedor.limpaAoCancelar = true;
  FiltroDef pdv = Pesquisa(kPdv, "Filtrar Pdv", "edtCodPdv", "edtDescPdv", "TPdv", "DESCRICAO");
  pdv.enterVazioIgnora = true;
  FiltroDef cfop = ComboClasse(kCfop, "Filtrar CFOP", "cmbCFOP", {});
  // The source is asked for CODIGO here, while the CT-e OS report asks for CFOP. Both combos feed
  // a parameter called cfopId, so do not copy one setting over the other.
  cfop.fonte = FonteCfop("CODIGO", "S");
  cfop.padrao = 0;  // ticking picks the first entry
  FiltroDef cst = ComboClasse(kCst, "Filtrar CST", "cmbCST", {});
  cst.padrao = 0;
  // The regime is tested inside the lambda, so it is read when the list is loaded and not when
  // this definition is built. FonteAuxiliar returns a callable, hence the extra pair of
  // parentheses that runs it at once.
  cst.fonte = [] {
    return SimplesNacional() ? FonteAuxiliar("CSOSN.XML", "TCsosn", "CSOSN", {"CSOSN", "DESCRICAO"})()
                             : FonteAuxiliar("CST.XML", "TCst", "CST", {"CST", "DESCRICAO"})();
  };
  // The report kind decides which filters apply; a filter it turns off goes unticked.
  auto porTipo = [](TForm_Rel_Declarativo& d) {
    // The index follows the order of the radio entries: 0 by status, 1 by seller, 2 CFOP and CST,
    // 3 by date, 4 by customer. CFOP and CST are thus available for 2, 3 and 4, and the seller for
    // all but 2. Inserting or moving an entry means revising these limits.
    const int tipo = d.Indice(kTipo);
    auto liga = [&d](const char* caixa, bool on) {
      if (auto* c = d.findChild<QCheckBox*>(caixa)) {
        // Disabling alone would leave the box ticked, and the checks and parameters look at the
        // tick: a filter the user can no longer reach would still be validated and sent. Switching
        // a filter back on does not restore its tick.
        if (!on) c->setChecked(false);
        c->setEnabled(on);
      }
    };
    liga(kCfop, tipo >= 2);
    liga(kCst, tipo >= 2);
    liga(kVendedor, tipo != 2);
  };
  // The checks cover filters that are ticked but incomplete, and a period whose start lies after
  // its end. Period and kind are sent on every run, the rest only with their box ticked. The text
  // values beside the radio captions are what typeDocument carries, so captions may change freely
  // but those values may not; the third kind sends CFOP_AND_CSOSN under either regime.
  return DefRelatorio("TForm_Rel_SatCfe", "Relação de SAT-CFe")
      .filtro(PeriodoDataHora(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Período")))
      .filtro(Radio(kTipo, "Relação SAT CF-e:",
                    {{"Sintético por Status", "SYNTHETIC_BY_STATUS"},
                     {"Sintético por Vendedor", "SYNTHETIC_BY_SELLER"},
                     {"CFOP e CST", "CFOP_AND_CSOSN"},
                     {"Detalhada Por Data", "DETAILED_BY_DATE"},
                     {"Detalhada Por Cliente", "DETAILED_BY_CUSTOMER"}},
                    0, 1))  // one column: two do not fit the dialog's width
      .filtro(ComboLista(kStatus, "Filtrar Status", "cmbStatus",
                         {{"Autorizado", "A"}, {"Cancelado", "C"}, {"Não processado", "G"}}))
      .filtro(std::move(clientes))
      .filtro(std::move(vendedor))
      .filtro(std::move(pdv))
      .filtro(Turno(kTurno, "Filtrar Turno", "edtTurno"))
      .filtro(std::move(cfop))
      .filtro(std::move(cst))
      .validaAntesOcupado()
      .coletaErrosEmCaixa("SAT-CFe", "??")
      .checa(SemEscolha(kStatus), "Status não informado!")
      .checa(CodigoInvalido(kClientes, {}).falha, "Nome do cliente não informado!")
      .checa(CodigoInvalido(kVendedor, {}).falha, "Vendedor não informado!")
      .checa(ChaveInvalida(kPdv, {}).falha, "Pdv não informado!")
      .checa(SemEscolha(kCfop), "CFOP não informado!")
      .checa(SemEscolha(kCst), "CST não informado!")
      .checa(PeriodoInvertido(kPeriodo, {}).falha, "A data inicial é maior que a data final!")
      .variante(VarianteWeb("/report/relation-sat", "Relação de SAT-CFe",
                            {WebPeriodo("date", kPeriodo),
                             Web(FormaWeb::Equal, "typeDocument", ValorRadio(kTipo)),
                             Web(FormaWeb::ArrayString, "status", ChaveCombo(kStatus), Marcado(kStatus)),
                             Web(FormaWeb::inFilter, "clientId", ChaveOuZero(kClientes), Marcado(kClientes)),
                             Web(FormaWeb::inFilter, "sellerId", ChaveOuZero(kVendedor), Marcado(kVendedor)),
                             Web(FormaWeb::inFilter, "pdvId", ChaveOuZero(kPdv), Marcado(kPdv)),
                             Web(FormaWeb::inFilter, "shiftId", Inteiro(kTurno), Marcado(kTurno)),
                             Web(FormaWeb::inFilter, "cfopId", ChaveCombo(kCfop), Marcado(kCfop)),
                             // Still cstId with a CSOSN code: the service reads both under one name.
                             Web(FormaWeb::Equal, "cstId", ChaveCombo(kCst), Marcado(kCst))}))
      .aoCriar([porTipo](TForm_Rel_Declarativo& d) {
        // Only the captions change here; the list itself follows the same test in the combo's
        // source. The radio button is found by object name, whose suffix 2 is the position of
        // "CFOP e CST", so it must follow that entry if the order changes.
        if (SimplesNacional()) {
          if (auto* c = d.findChild<QCheckBox*>(kCst)) c->setText(QStringLiteral("Filtrar CSOSN"));
          if (auto* r = d.findChild<QRadioButton*>(QStringLiteral("rgTipoRelatorio_2")))
            r->setText(QStringLiteral("CFOP e CSOSN"));
        }
        // Applies the rules once at creation, before the user changes anything: the dialog opens
        // on index 0, so CFOP and CST start disabled and the seller enabled. Both handlers hold
        // their own copy of porTipo, since the local one is gone by the time they run.
        porTipo(d);
      })
      .aoMudar([porTipo](TForm_Rel_Declarativo& d, const std::string& filtro) {
        // Reacts to the report kind alone, so changes in other filters, including the boxes
        // porTipo itself unticks, do not run it again.
        if (filtro == kTipo) porTipo(d);
      })
      .build();
}

// Works like the other two web reports, with the filters feeding one request, but its filters do
// not depend on one another, so it needs no handlers.
ReportDef DefRelCTeOS() {
  constexpr const char* kPeriodo = "grpDataEmissao";
  constexpr const char* kCfop = "cbFiltrarCFOP";
  constexpr const char* kTomador = "cbFiltrarTomador";
  constexpr const char* kPlaca = "cbFiltrarPlaca";
  constexpr const char* kColeta = "cbFiltrarLocalColeta";
  constexpr const char* kEntrega = "cbFiltrarLocalEntrega";
  FiltroDef cfop = ComboClasse(kCfop, "Filtrar CFOP", "cmbCFOP", {});
  cfop.fonte = FonteCfop("CFOP", "S");
  cfop.padrao = 0;
  FiltroDef tomador = PessoaCom(kTomador, "Filtrar Tomador", "edtCodTomador", "edtNomeTomador", "CLIENTE");
  // The search goes by PLACA, so the user types a plate, yet the request carries the key of the
  // vehicle found, as vehicleId.
  FiltroDef placa = Pesquisa(kPlaca, "Filtrar Placa Veículo", "edtPlaca", "edtDescVeiculo", "TVeiculo", "DESCRICAO",
                             "PLACA");
  placa.mascara = ">xxxxxxxx";  // any key: a plate is letters and digits
  // Pickup and delivery places are the same kind of search with different names, so one lambda
  // builds both and keeps their options alike.
  auto municipio = [](std::string caixa, std::string legenda, std::string codigo, std::string nome) {
    FiltroDef f = Pesquisa(std::move(caixa), std::move(legenda), std::move(codigo), std::move(nome), "TMunicipio",
                           "NOME", "CODIGO");
    f.enterVazioIgnora = true;
    f.limpaAoCancelar = true;
    return f;
  };
  // These options must be set before the std::move calls below; after them the variables no longer
  // hold the filters that the report uses.
  tomador.enterVazioIgnora = true;
  tomador.limpaAoCancelar = true;
  placa.limpaAoCancelar = true;
  return DefRelatorio("TForm_Rel_CTeOS", "Relação CT-e OS")
      .filtro(Periodo(kPeriodo, "dedtDataInicial", "dedtDataFinal", "Data Emissão"))
      .filtro(Radio("rgStatus", "Status",
                    {{"Autorizado", "A"},
                     {"Cancelado", "C"},
                     {"Não Processado", "N"},
                     {"Denegada", "D"},
                     {"Anulado", "X"},
                     {"Todos", {}}},
                    0, 2))
      .filtro(std::move(cfop))
      .filtro(std::move(tomador))
      .filtro(std::move(placa))
      .filtro(municipio(kColeta, "Filtrar Local de Coleta", "edtCodMunicipioColeta", "edtNomeMunicipioColeta"))
      .filtro(municipio(kEntrega, "Filtrar Local de Entrega", "edtCodMunicipioEntrega", "edtNomeMunicipioEntrega"))
      .validaAntesOcupado()
      .coletaErrosEmCaixa("Relação CT-e OS")
      .checa(ChaveInvalida(kTomador, {}).falha, "Tomador não informado!")
      .checa(ChaveInvalida(kPlaca, {}).falha, "Placa do Veículo não informado!")
      .checa(SemEscolha(kCfop), "CFOP não informadas!")
      .checa(ChaveInvalida(kEntrega, {}).falha, "Local de entrega não informado!")
      .checa(ChaveInvalida(kColeta, {}).falha, "Local de Coleta não informado!")
      .variante(VarianteWeb("/report/cteos", "Relação CT-e OS",
                            {WebPeriodo("date", kPeriodo), Web(FormaWeb::Equal, "status", ValorRadio("rgStatus")),
                             Web(FormaWeb::Equal, "cfopId", ChaveCombo(kCfop), Marcado(kCfop)),
                             Web(FormaWeb::Equal, "takerId", ChaveOuZero(kTomador), Marcado(kTomador)),
                             Web(FormaWeb::Equal, "vehicleId", ChaveOuZero(kPlaca), Marcado(kPlaca)),
                             Web(FormaWeb::Equal, "cityInitialId", ChaveOuZero(kColeta), Marcado(kColeta)),
                             Web(FormaWeb::Equal, "cityEndId", ChaveOuZero(kEntrega), Marcado(kEntrega))}))
      .build();
}

}  // namespace qv::reports
