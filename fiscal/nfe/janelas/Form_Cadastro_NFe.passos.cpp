// The window's steps its parts share: an item's taxes and the note's totals, the CFOPs offered for the
// recipient and the kind of note, the product looked up into the item being written, and the first data
// of a new note. Below the window's pages, panels and actions, which all call them.
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"

#include <utility>

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/EscolhaGrade.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeVariant.h"
#include "fiscal/nfe/calc/ImpostosItem.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/envio/NFeUtils.h"
#include "fiscal/nfe/janelas/MontagemNaJanela.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"
#include "fiscal/nfe/janelas/GruposItemNFe.h"
#include "fiscal/nfe/modelo/MontagemNFe.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "fiscal/nfe/janelas/ProdutoNFe.h"
#include "fiscal/nfe/registro/AliquotasUF.h"
#include "platform/data/Utf8.h"
#include "platform/os/Versao.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "registers/CfopCliente.h"
#include "registers/Produto.h"
#include "reports/Consulta.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::core::gui::API;
using qv::core::gui::QStr;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Date;
using qv::data::DateTime;
using enum qv::core::TMensagem;

// Built again on each call from the window's current fields, so a change of recipient, Simples
// rate or base permission reaches the very next calculation.
calc::Contexto TForm_Cadastro_NFe::ContextoCalculo() const {
  return ContextoCalculoNFe(dadosDestinatario_, aliquotaSimples_, permiteEditarBase_);
}

// Worked out from the header, the CFOP list and the recipient's data rather than read from a
// stored field. CabecalhoCalculo and CalculaTotais both take it from here, so an item's taxes and
// the note's totals rest on the same indicator.
int TForm_Cadastro_NFe::IndIEDestinatario() const {
  return IndIEDestinatarioNFe(cdsDados, cdsComboCFOP, dadosDestinatario_);
}

// Index 0 of the combo means nothing chosen yet, so the stored value sits one place further on:
// INDFINAL 0 shows index 1 and INDFINAL 1 shows index 2. comboIndFinalChange does the reverse.
void TForm_Cadastro_NFe::MostraConsumidor() {
  if (comboIndFinal_) comboIndFinal_->setCurrentIndex(InteiroCampo(cdsDados, "INDFINAL") == 1 ? 2 : 1);
}

// The choice is the header's at once, not only at the save: the interstate share of a final consumer
// is part of every item's taxes and of the totals the user checks before saving.
void TForm_Cadastro_NFe::comboIndFinalChange() {
  const int i = comboIndFinal_->currentIndex();
  // Index 0 or -1 is no choice, so nothing is written for it. Outside editing the combo also moves
  // when a note is merely shown, and the header must not be touched then.
  if (i < 1 || (cdsDados.State() != DataSetState::dsEdit && cdsDados.State() != DataSetState::dsInsert)) return;
  // Undoes the shift of MostraConsumidor: index 2 writes INDFINAL 1, index 1 writes 0.
  GravaCampo(cdsDados, "INDFINAL", Variant(i - 1));
  CalculaTotais();
}

// The calculation's header is the dataset's row with the recipient's indicator put over it, so the
// item steps see the derived value instead of what the row brought.
calc::Cabecalho TForm_Cadastro_NFe::CabecalhoCalculo() const {
  calc::Cabecalho c = CabecalhoDaLinha(cdsDados);
  c.INDIEDEST = IndIEDestinatario();
  return c;
}

// The common path of the four item steps below: the current row becomes a calc::Item, the given
// function returns a changed copy, and that copy is written back to the same row. A new step needs
// just a function of this signature and a one-line wrapper.
void TForm_Cadastro_NFe::CalculaItemAtual(calc::Item (*passo)(calc::Item, const calc::Cabecalho&,
                                                                  const calc::Contexto&)) {
  // LinhaDoItem writes fields, which needs a row in insert or edit. In browse the steps do
  // nothing, so callers may fire them without checking the state first.
  if (cdsItens.State() != DataSetState::dsInsert && cdsItens.State() != DataSetState::dsEdit) return;
  LinhaDoItem(passo(ItemDaLinha(cdsItens), CabecalhoCalculo(), ContextoCalculo()), cdsItens);
}

void TForm_Cadastro_NFe::CalculaTotalItem() { CalculaItemAtual(&calc::CalculaTotalItem); }

void TForm_Cadastro_NFe::CalculaValorIpi() { CalculaItemAtual(&calc::CalculaValorIpi); }

void TForm_Cadastro_NFe::CalculaValoresPisCofins() { CalculaItemAtual(&calc::CalculaValoresPisCofins); }

void TForm_Cadastro_NFe::ValidaInformacoesIcms() { CalculaItemAtual(&calc::ValidaInformacoesIcms); }

// Trimmed and in capitals so that it compares directly with other state codes. Without a
// connection it is empty, not an error.
std::string TForm_Cadastro_NFe::UFEmpresa() const {
  auto* dao = qv::core::TDAOConexao::Instancia();
  return dao ? qv::text::Maiusculas(qv::text::Apara(dao->CampoEmpresa("UF"))) : std::string();
}

// Falls back to 1 in two cases: there is no connection, or the company's field holds no number.
int TForm_Cadastro_NFe::TipoImposto() const {
  auto* dao = qv::core::TDAOConexao::Instancia();
  if (!dao) return 1;
  return qv::text::Estreito<int>(Variant(dao->CampoEmpresa("TIPOIMPOSTO")).TryInt64().value_or(1), "TIPOIMPOSTO");
}

void TForm_Cadastro_NFe::CalculaTotais() {
  // A new note's header is still being inserted: its row is not in the dataset's count yet.
  if (!cdsDados.Active() || (cdsDados.IsEmpty() && cdsDados.State() != DataSetState::dsInsert)) return;
  // Items and header are both recalculated in their datasets here. What comes back is a warning,
  // empty when there is none, shown after MostraTotais so the new figures are already on the
  // window behind the message.
  const std::string aviso = CalculaTotaisDataSets(cdsDados, cdsItens, ContextoCalculo(), IndIEDestinatario());
  MostraTotais();
  if (!aviso.empty()) API::Mensagem(aviso, TmAviso);
}

void TForm_Cadastro_NFe::MostraTotais() {
  gridItens_->resizeColumnsToContents();
  lblTotais_->setText(QStringLiteral("Produtos R$ %1   ICMS R$ %2   Total da Nota R$ %3")
                          .arg(QStr(cdsDados.FieldByName("TOTALPRODUTOS").AsCurrency().Formata(2)),
                               QStr(cdsDados.FieldByName("TOTALICMS").AsCurrency().Formata(2)),
                               QStr(cdsDados.FieldByName("TOTALNOTA").AsCurrency().Formata(2))));
  // The payment panel's remaining amount derives from TOTALNOTA, so it has to follow whenever the
  // note's total is shown again.
  AtualizaTotaisFormaPagamento();
}

// Narrows the offered CFOPs to the recipient and kind of note, then lets the note's own CFOP
// follow. The import controls are refreshed first because they depend on the same two facts, even
// while the CFOP list is still closed.
void TForm_Cadastro_NFe::FiltraCfop() {
  AtualizaImportarDI();
  if (!cdsComboCFOP.Active()) return;
  auto* dao = qv::core::TDAOConexao::Instancia();
  // Taken before the filter, which may put another CFOP in the header. Comparing afterwards is
  // what tells a replaced CFOP from an untouched one.
  const auto antes = InteiroCampo(cdsDados, "CODCFOP");
  FiltraCfopsNFe(cdsDados, cdsComboCFOP, cdsComboCFOPItens, dadosDestinatario_, UFEmpresa(),
                 dao ? dao->CampoEmpresa("CNPJ") : std::string());
  // The combo keeps its own list, so it is reloaded after the dataset behind it was filtered and
  // before the rules below run.
  lcbCFOPNF_->RecarregaLista();
  // The CFOP of the recipient's destination the list proposed in place of the note's: its nature and
  // rules follow, as when the user picks it.
  if (const auto agora = InteiroCampo(cdsDados, "CODCFOP"); agora != 0 && agora != antes) {
    // Same order as a user's pick: the change sets the nature, then leaving the field applies the
    // page and stock rules.
    lcbCFOPNFPropertiesChange();
    lcbCFOPNFExit();
  }
}

void TForm_Cadastro_NFe::CarregaCfops() {
  // Both lists are loaded together and just once; the first one having rows is taken as proof that
  // the pair is there.
  if (cdsComboCFOP.IsEmpty()) CarregaCfopsNFe(cdsComboCFOP, cdsComboCFOPItens);
}

// Applies what the chosen CFOP implies: which pages are offered, the outgoing rule and the stock
// controls. Called by the user leaving the field and also from FiltraCfop and
// PreencheDadosIniciaisNF, so it must work from the dataset and not from the combo.
void TForm_Cadastro_NFe::lcbCFOPNFExit() {
  const auto cfop = qv::text::Estreito<int>(InteiroCampo(cdsDados, "CODCFOP"), "CODCFOP");
  const int finalidade = qv::text::Estreito<int>(InteiroCampo(cdsDados, "FINALIDADENOTA"), "FINALIDADENOTA");
  const bool agrupa = calc::CfopAgrupaCupom(cfop);
  // The pages are shown or hidden just while the note is being written. The rule and the two
  // controls after this block apply in the other states too.
  if (cdsDados.State() == DataSetState::dsEdit || cdsDados.State() == DataSetState::dsInsert) {
    const bool sem = calc::CfopReferenciado(cfop, finalidade) || calc::CfopSemPagamento(cfop, finalidade) ||
                     calc::CfopParSemPagamento(cfop, finalidade);
    const bool perda = TextoCampo(cdsDados, "NFEVIAPRODUTOPERDA") == "S";
    // Pages are found by their visible title. A page renamed elsewhere must be renamed in these
    // calls as well, since an unmatched title simply changes nothing.
    auto mostra = [this](const char* aba, bool v) {
      for (int i = 0; i < paginas_->count(); ++i)
        if (paginas_->tabText(i) == QString::fromUtf8(aba)) paginas_->setTabVisible(i, v);
    };
    mostra("NFe Referenciada", calc::CfopReferenciado(cfop, finalidade));
    // The two pages differ when a grouping CFOP meets a loss note: with agrupa true and perda true
    // the payment page is hidden, yet the billing page below stays. For other CFOPs both follow
    // the same test, neither without payment nor a loss.
    mostra("Dados Forma Pagamento", agrupa ? !perda : (!sem && !perda));
    mostra("Dados Faturamento", agrupa || (!sem && !perda));
    const bool saida = InteiroCampo(cdsDados, "TIPOOPERACAO") == 1;
    // Foreign trade data is offered for an outgoing note (TIPOOPERACAO 1) whose CFOP classifies as
    // 3; an incoming one hides the page whatever its CFOP.
    mostra("Inf. Comércio Exterior", saida && TNFe::ClassificaOperacaoCfop(static_cast<int>(cfop)) == 3);
  }
  RegraCfopSaida(cdsDados, cdsComboCFOP);
  // Both controls are looked up by object name and may not exist yet, hence the null tests. A
  // grouping CFOP locks them.
  if (auto* chk = findChild<QCheckBox*>(QStringLiteral("chkAlteraEstoque"))) chk->setEnabled(!agrupa);
  if (auto* b = findChild<QPushButton*>(QStringLiteral("btnAplicaCfopNotaItens"))) b->setEnabled(!agrupa);
}

void TForm_Cadastro_NFe::lcbCFOPNFPropertiesChange() { RegraCfopNatureza(cdsDados, cdsComboCFOP); }

// Collects what the product's rules need from outside the note, read afresh at each lookup so a
// company setting changed meanwhile counts. Without a connection the PIS and COFINS rates keep
// their initial values.
ContextoProdutoNFe TForm_Cadastro_NFe::ContextoProduto() const {
  ContextoProdutoNFe c;
  c.EmpresaUF = UFEmpresa();
  c.UFDestinatario = ufDestinatario_;
  c.TipoImposto = TipoImposto();
  c.Hoje = Date::Hoje();
  c.Aliquotas = AliquotasIcmsUF();
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), qv::app::tpDocNFE);
  c.CalculaIpi = cfg.NFe().calculaipiautompesqproduto() == "S";
  if (auto* dao = qv::core::TDAOConexao::Instancia()) {
    auto taxa = [dao](const char* campo) {
      // A rate that is blank or does not parse counts as zero.
      return Currency::Parse(qv::text::Apara(dao->CampoEmpresa(campo))).value_or(Currency());
    };
    c.AliquotaPis = taxa("TRIBUTACAOPIS");
    c.AliquotaCofins = taxa("TRIBUTACAOCOFINS");
  }
  return c;
}

// Fills grade just when the user chose one. A cancelled choice returns false with grade untouched,
// and PesquisaProduto then stops before writing to the item.
bool TForm_Cadastro_NFe::EscolheGrade(std::int64_t produto, GradeEscolhida& grade) {
  qv::core::TClasseBase g("TProdutoGrade");
  const std::int64_t escolha = qv::core::gui::EscolheGradeProduto(this, produto, g);
  if (escolha <= 0) return false;
  grade.Codigo = escolha;
  grade.Descricao = g.GetCampo("DESCRICAO").AsString();
  grade.Custo = Currency::FromDouble(g.GetCampo("CUSTO").AsDouble());
  grade.Preco = Currency::FromDouble(g.GetCampo("PRECO").AsDouble());
  return true;
}

// Reads the stock ahead and labels it with product, grade and the current action number.
// AtualizaEstoque uses it when all three agree. The old fields are cleared because the two queries
// may return different columns.
void TForm_Cadastro_NFe::LeEstoqueItem(std::int64_t produto, std::int64_t grade) {
  estoqueLido_.Close();
  estoqueLido_.ClearFieldDefs();
  qv::reports::TConsulta q;
  // With a grade the stock is that grade's; the product's own code is used when there is none.
  if (grade > 0) q.EstoqueProdutoGrade(grade, estoqueLido_);
  else q.EstoqueProduto(produto, estoqueLido_);
  estoqueLidoProduto_ = produto;
  estoqueLidoGrade_ = grade;
  estoqueLidoAcao_ = qv::core::TDAOConexao::Acao();
}

// Works from the item's CODPRODUTO and GRADE, so those must be written first. The label of the
// stock read ahead is reset as it is tested: a second call in the same action finds 0 and queries
// again.
void TForm_Cadastro_NFe::AtualizaEstoque() {
  const auto produto = InteiroCampo(cdsItens, "CODPRODUTO");
  const auto grade = InteiroCampo(cdsItens, "GRADE");
  DataSet estoque;
  // Read ahead for this very item in this action: taken once; otherwise read now.
  if (std::exchange(estoqueLidoAcao_, 0) == qv::core::TDAOConexao::Acao() && estoqueLidoProduto_ == produto &&
      estoqueLidoGrade_ == grade) {
    estoque.CopyFrom(estoqueLido_, true);
  } else {
    qv::reports::TConsulta q;
    if (grade > 0) q.EstoqueProdutoGrade(grade, estoque);
    else q.EstoqueProduto(produto, estoque);
  }
  bool achou = false;
  estoqueLocal_ = EstoqueLocalNFe(estoque, *nota_, achou);
  edtQuantEstoqueLocal_->setText(QStr(Currency::FromDouble(estoqueLocal_).Formata(2)));
  edtQuantEstoqueTotal_->setText(QStr(Currency::FromDouble(EstoqueTotalNFe(estoque)).Formata(2)));
}

// Looks the product up and fills the item from it. Not found, cancelled search and cancelled grade
// all return false before the item is changed. From PreencheItemProduto on the order matters:
// stock and taxes read the fields it has just written.
bool TForm_Cadastro_NFe::PesquisaProduto(std::int64_t codigo, bool botao) {
  if (cdsItens.State() != DataSetState::dsInsert && cdsItens.State() != DataSetState::dsEdit) return false;
  const std::string cidade = TextoCampo(cdsDados, "CODCIDADEDESTINATARIO");
  // The first two digits of a city code are its state: 3550308 gives 35. A code that is too short
  // or not numeric gives 0.
  const int ufFcp = cidade.size() >= 2 ? qv::text::LeInteiro<int>(cidade.substr(0, 2)).value_or(0) : 0;
  const std::int64_t tabela = std::max<std::int64_t>(InteiroCampo(cdsDados, "CODIGOPRODUTOPRECO"), 0);
  if (botao) {
    auto filtro = std::make_unique<qv::registers::TProduto>();
    filtro->SetCarregaSubClasses(false);
    filtro->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"));
    auto escolhido = qv::core::gui::TPesquisa::PesquisaClasseProduto(std::move(filtro));
    if (!escolhido || escolhido->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return false;
    // The search dialog yields a record, but the query below expects the external code, the same
    // one a user types. Button and typing therefore go through one lookup.
    codigo = escolhido->GetCampo("CODIGOEXTERNO").TryInt64().value_or(0);
  }
  DataSet produto;
  qv::registers::TProduto::PesquisaProdutoNFe(codigo, ufFcp, produto, tabela);
  // Exactly one row is accepted: several matches are refused like none, because nothing here could
  // choose between them.
  if (produto.RecordCount() != 1 || InteiroCampo(produto, "CODIGO") < 1) {
    edtbtnCodProdutoNF_->setFocus();
    API::Mensagem("Produto não encontrado", TmAdvertencia);
    return false;
  }
  produto.First();
  GradeEscolhida grade;
  const bool temGrade = TextoCampo(produto, "GRADE") == "S";
  if (temGrade && !EscolheGrade(InteiroCampo(produto, "CODIGO"), grade)) return false;
  const auto ctx = ContextoProduto();
  const auto mostra = PreencheItemProduto(*nota_, produto, cdsComboCFOPItens, cdsLocalEstoque, ctx,
                                          temGrade ? &grade : nullptr);
  edtValorCustoAtual_->setText(QStr(mostra.CustoAtual.Formata(2)));
  edtVendaAtual_->setText(QStr(mostra.VendaAtual.Formata(2)));
  edtAliquotaIcmsInterItemNF_->setText(QStr(mostra.AliquotaInterestadual.Formata(2)));
  AtualizaEstoque();
  // A combo's components wait for the item's save, which splits it.
  cdsTempComboProduto.Close();
  cdsTempComboProduto.ClearFieldDefs();
  if (InteiroCampo(produto, "CODTIPO") == 100)
    qv::registers::TProduto::PesquisaProdutoComboNFe(InteiroCampo(produto, "CODIGO"), ufFcp, cdsTempComboProduto);
  // The item's figures at once, as leaving the unit value computes them.
  CalculaTotalItem();
  // IPI and PIS/COFINS come after the item's total, and the ICMS check last, so each step finds
  // the earlier figures in the row. A zero IPI is skipped, as are PIS and COFINS for tax type 3.
  if (ValorCampo(cdsItens, "IPI") > Currency()) CalculaValorIpi();
  if (TipoImposto() != 3) CalculaValoresPisCofins();
  ValidaInformacoesIcms();
  return true;
}

void TForm_Cadastro_NFe::btnIncluirItemClick() {
  const auto cfop = InteiroCampo(cdsDados, "CODCFOP");
  // CODCFOP holds the register's code and not the printed CFOP; as the message tells, these two
  // codes stand for 5.929.
  if (cfop == 372 || cfop == 501) {
    API::Mensagem("Não é possível incluir produtos com CFOP 5.929", TmAviso);
    return;
  }
  // An item still being written is posted first, so it counts in the number below and is not lost
  // to the Append.
  PostaEdicao(cdsItens);
  IncluindoItem = true;
  // Counted before Append, since a row being inserted is not in the count: with three items the
  // new one gets CONTROLEITEM 4.
  const int n = cdsItens.RecordCount();
  cdsItens.Append();
  cdsItens.FieldByName("CONTROLEITEM").SetValue(Variant(n + 1));
  cdsItens.FieldByName("INDICADORTOTAL").SetValue(Variant(1));
  cdsItens.FieldByName("MODBCST").SetValue(Variant(4));
  cdsItens.FieldByName("CODCFOP").SetValue(Variant(cfop));
  // The stock flag and location start from the header's values; after this the item has its own
  // and may differ.
  cdsItens.FieldByName("ALTERAESTOQUE").SetValue(cdsDados.FieldByName("ALTERAESTOQUE").Value());
  cdsItens.FieldByName("LOCALESTOQUE").SetValue(cdsDados.FieldByName("LOCALESTOQUE").Value());
  cdsItens.FieldByName("QUANTIDADE").SetValue(Variant(Currency::FromInt(1)));
  cdsItens.FieldByName("DESCONTOPERCENTUAL").SetValue(Variant("N"));
  cdsItens.FieldByName("IPIPERCENTUAL").SetValue(Variant("N"));
  estoqueLocal_ = 0;
  cdsTempComboProduto.Close();
  for (auto* e : {edtQuantEstoqueLocal_, edtQuantEstoqueTotal_, edtValorCustoAtual_, edtVendaAtual_})
    e->setText(QStringLiteral("0,00"));
}

void TForm_Cadastro_NFe::LocalEstoquePrincipal() {
  if (!LocalEstoquePrincipalNFe(cdsLocalEstoque, cdsDados)) API::Mensagem(kSemLocalEstoquePrincipal, TmAviso);
}

bool TForm_Cadastro_NFe::NumeraNovaNota(int serie) { return NumeraNovaNota(TNFe::GeraSerieNumero(serie)); }

// Expects two values, series then number. A number other than 1 means the series is in use and is
// written straight away: {2, 351} gives series 2, note 351. Number 1 goes to the user, and false
// means they gave up, with neither field written.
bool TForm_Cadastro_NFe::NumeraNovaNota(const std::vector<int>& par) {
  if (par[1] != 1) {
    GravaCampo(cdsDados, "SERIENOTA", Variant(par[0]));
    GravaCampo(cdsDados, "NUMERONFE", Variant(par[1]));
    return true;
  }
  // The series holds no note yet: the user confirms where the numbering starts. A company without
  // any note is proposed series 1, the first the dialog accepts (it refuses 0).
  const auto escolha = NumeracaoInicialNFe(this, par[0] > 0 ? par[0] : 1);
  if (!escolha) return false;
  GravaCampo(cdsDados, "SERIENOTA", Variant(escolha->first));
  GravaCampo(cdsDados, "NUMERONFE", Variant(escolha->second));
  // A numbering the user confirmed is held: the series can no longer be edited until the next new
  // note clears this in PreencheDadosIniciaisNF.
  serieFixa_ = true;
  edSerie_->setReadOnly(true);
  return true;
}

// Starts a note in a strict order: empty the datasets and recipient, insert the header, number it,
// fill the defaults, then filter the CFOPs, which needs the header's kind of note. The stock
// location comes last.
void TForm_Cadastro_NFe::PreencheDadosIniciaisNF() {
  vCancelaInclusaoNumeracaoInicial = false;
  serieFixa_ = false;
  nota_->EsvaziaDataSets();
  ufDestinatario_.clear();
  cnpjDestinatario_.clear();
  dadosDestinatario_ = {};
  tipoContribuente_ = 'C';
  // Back to nothing chosen; comboIndFinalChange ignores index 0, so this writes no value.
  if (comboIndFinal_) comboIndFinal_->setCurrentIndex(0);
  edSerie_->setReadOnly(false);
  cdsDados.Append();
  GravaCampo(cdsDados, "MODELONOTA", Variant(55));
  if (!NumeraNovaNota(SerieNovaNFe(TipoImposto()))) {
    // The caller learns through this flag that the user gave up the numbering. The header is still
    // in insert at this point and the remaining defaults were not filled.
    vCancelaInclusaoNumeracaoInicial = true;
    return;
  }
  std::int64_t cfopPadrao = 0;
  PreencheCabecalhoNovo(*nota_, LePadroesNovaNFe(cfopPadrao));

  FiltraCfop();
  if (cfopPadrao != 0 && cdsComboCFOP.Locate("CODIGO", {Variant(cfopPadrao)}))
    GravaCampo(cdsDados, "CODCFOP", Variant(cfopPadrao));
  // Run even when FiltraCfop already did it: the default CFOP may have been set since, and its
  // nature and rules must match the final choice.
  lcbCFOPNFPropertiesChange();
  lcbCFOPNFExit();

  LocalEstoquePrincipal();
}

void TForm_Cadastro_NFe::AtualizaTotaisFormaPagamento() {
  // While a payment is being typed its value is unfinished, so the sums wait. The fields may also
  // not have been built yet.
  if (!edTotalRecebido_ || Editando(cdsFormaPagamento)) return;
  const Currency total = ValorCampo(cdsDados, "TOTALNOTA");
  // The sum of no rows may be null and counts as zero. With a total of 100.00 and 30.00 received,
  // 70.00 remains; receiving more than the total gives a negative remainder.
  const Variant soma = cdsFormaPagamento.Active() ? cdsFormaPagamento.Soma("VALOR") : Variant::Null();
  const Currency recebido = soma.IsNull() ? Currency() : soma.AsCurrency();
  edTotalRecebido_->setText(QStr(recebido.Formata(2)));
  edTotalRestante_->setText(QStr((total - recebido).Formata(2)));
}

void TForm_Cadastro_NFe::AtualizaImportarDI() {
  // An import is an incoming note (TIPOOPERACAO 0) whose recipient has the state code EX, the one
  // used for abroad. The import button and the item's page of II values appear together on that
  // test.
  const bool importacao = InteiroCampo(cdsDados, "TIPOOPERACAO") == 0 && qv::text::Maiusculas(ufDestinatario_) == "EX";
  if (btnImportarDi_) btnImportarDi_->setVisible(importacao);
  if (auto* ii = gruposItem_ ? gruposItem_->findChild<QWidget*>(QStringLiteral("gbValoresII")) : nullptr)
    gruposItem_->setTabVisible(gruposItem_->indexOf(ii), importacao);
}

}  // namespace qv::nfe
