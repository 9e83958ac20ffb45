#pragma once
// TForm_Cadastro_Produto ("Cadastro de Produtos"): the product register. The frame, the search and
// the life cycle are in Form_Cadastro_Produto.cpp, the general and fiscal data tabs with their
// field rules in Form_Cadastro_Produto.abas.cpp, the checks before a save in
// Form_Cadastro_Produto.validacao.cpp, the other tabs each in a part of its own, and the steps over the
// data they all share in Form_Cadastro_Produto.dados.cpp. The fiscal rule tables live in
// registers/ProdutoRegras.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/DataSet.h"
#include "core/data/PaginaPesquisa.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QWidget;

namespace qv::ui {
class RibbonGroup;
}

namespace qv::core::forms {
class TBarraPagina;
}

namespace qv::core::gui {
class DataSetTableModel;
class TTokenEdit;
}

namespace qv::reports {
class TConsulta;
}

namespace qv::registers {

class TForm_Cadastro_Produto : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Produto(QWidget* parent = nullptr);
  ~TForm_Cadastro_Produto() override;

  // ---- the base steps ----
  void Novo() override;
  // The base step, then the promotion editor closed and its pending row cancelled.
  void CancelaEdicao() override;
  bool DepoisDeDeEditar() override;
  void Editando() override;
  void InsereItem() override;
  void AlteraItem() override;
  bool Excluir() override;
  // The first page of the panel's search (the footer counts the whole search).
  bool Pesquisar() override;
  // The user's "Pesquisar" lists what the panel asks: "Sem Filtro" the whole network, not the product
  // last saved or opened.
  void AntesDaNovaPesquisa() override {
    ValorCampoChaveMasterEmEdicao = 0;
    chaveSalva_ = 0;
  }
  // "Mais produtos": the next page of the last search onto the list.
  void MaisProdutos();
  QString TextoPagina() const;
  bool VerificaPermissaoAlteracao() override;
  bool ValidaStatus() override;
  void DepoisDeComitar() override;
  // Run once with the new product's key when an insert of this window is committed (the window
  // that proposed the product links what it came from).
  std::function<void(std::int64_t)> AoIncluirProduto;

  // ---- checks before a save ----
  bool ValidaDados();
  bool ValidaGrade();
  bool ValidaCombinacaoCfopSaidaCstouCsosn();
  bool ValidaCombinacaoCfopEntradaCstouCsosn();

  // ---- price formation ----
  void GerarDadosIniciaisFormacaoPreco();
  void CalculaValorItemCusto(const char* flag, const char* quantia, const char* valor);
  void CalculaValorPrecoCusto();
  void CalculaValorVenda(const char* percentual, const char* valor);
  void CalculaMargemContribuicao();
  void CalculaLucroOperacional();
  void CalculaIRVenda();
  void CalculaCSLLVenda();
  void CalculaLucroLiquidoVenda();
  // What leaving "Preço Venda" and "ICMS Crédito" (or ticking its flag) recalculates.
  void SaiPrecoVenda();
  void SaiCreditoIcms();
  // "At&ualizar": cost, sale price and markup into the product; "&Cancelar" closes the page.
  void AtualizaFormacaoPreco();
  void FechaFormacaoPreco();
  qv::data::DataSet cdsFormacaoPreco;
  QWidget* tsFormacaoPreco = nullptr;

  // ---- status and clone ----
  // "Ativar/Inativar": inactive products are activated; active ones are inactivated only with no
  // stock available. The list is searched again in every case.
  void AlteraStatusProduto(std::int64_t codigo);
  // "Clonar": a new product from the selected one.
  void Clonar();
  void ClonaProduto(std::int64_t codigo);

  // ---- the reform's taxes ("IBS/CBS/IS", Form_Cadastro_Produto.reforma.cpp) ----
  void CriaReformaTributaria();
  void CarregaListasReforma();
  // A record opened: a new product's defaults, the classifications of its CST.
  void AbreReformaTributaria();
  void FiltraClassificacaoIbsCbs();
  void MostraClassificacaoIbsCbs();
  void CstIbsCbsMudou();
  bool ValidaReformaTributaria();
  qv::data::DataSet cdsCstIbsCbs;
  qv::data::DataSet cdsClassificacaoIbsCbs;
  // A Simples Nacional company's activity of the product's sales in the Simples' annexes (cAtivSN).
  qv::data::DataSet cdsAtividadeSimples;
  QWidget* grpSimplesNacional = nullptr;
  QWidget* tsReformaTributaria = nullptr;
  QLabel* lblClassificacaoIbsCbs = nullptr;

  // ---- FCP ----
  void ExibeEdicaoFcp(bool editando);
  bool ValidaDadosfcp();
  // "Adicionar": the typed state and percentage join the list (one row per state).
  void AdicionaFcp();
  qv::data::DataSet cdsDadosFcp;
  qv::data::DataSet cdsEstado;
  QWidget* tsFundoPobreza = nullptr;
  QGroupBox* gbDadosfcp = nullptr;
  QComboBox* lcbEstado = nullptr;
  QLineEdit* edtPercentFcp = nullptr;

  // ---- promotions and price-table rows ("Dados Promocionais") ----
  // The promotion editor shown (its defaults set) or hidden with the list browsable again.
  void ExibeEdicaoPromocao(bool exibe);
  void LimpaEdicaoPromocao();
  // True when no listed promotion meets the given days and daily window.
  bool VerificaPeriodoPromocao(const qv::data::Date& inicio, const qv::data::Date& fim,
                               const qv::data::Time& horaInicio, const qv::data::Time& horaFim);
  // "Salvar": every failed check in one message, else the promotion joins the list.
  void SalvaPromocao();
  void GravaPromocao();
  // "VALORCALCULADO", "VALORPRODUTO" and "VALORPROMOCIONAL_STR" of every row, from the product's price.
  void CalculaCamposPromocao();
  void TipoDescontoMudou();
  // The value editor's button: "R$" (a price) and "%" (a discount) in turn.
  void TrocaTipoValorPromocao();
  bool PromocaoPercentual() const;
  // Enter in the value editor: a percentage to a whole number, a price to cents (ABNT).
  void ArredondaValorPromocao();
  void ExibeEdicaoTabelaPreco(bool exibe);
  // "Salvar" of a price-table row: the table once per product, both prices above 0.
  void SalvaTabelaPreco();
  qv::data::DataSet cdsDadosPromocionais;
  qv::data::DataSet cdsProdutoPrecoItem;
  qv::data::DataSet cdsComboProdutoPreco;
  QWidget* tsDadosPromocionais = nullptr;
  QGroupBox* gbInfDadosPromocionais = nullptr;
  QDateEdit* dedtDataInicialPromocao = nullptr;
  QDateEdit* dedtDataFinalPromocao = nullptr;
  QTimeEdit* tedtHoraInicialPromocao = nullptr;
  QTimeEdit* tedtHoraFinalPromocao = nullptr;
  QLineEdit* btnEdtValor = nullptr;
  QToolButton* btnTipoValorPromocao = nullptr;
  QLabel* lblValorPromocao = nullptr;
  QLineEdit* edtValorAtualPromocao = nullptr;
  QRadioButton* rbDescNormal = nullptr;
  QRadioButton* rbDescCondicional = nullptr;
  QWidget* pnlCondicional = nullptr;
  QLineEdit* edtQuant_Condicional = nullptr;
  QRadioButton* rbExatamenteIgual = nullptr;
  QRadioButton* rbAcimaDe = nullptr;
  QCheckBox* cbAplicaDescontoCond = nullptr;
  QGroupBox* gbDadosInsercaoTabelaPreco = nullptr;
  QComboBox* lcbTabelaPreco = nullptr;
  QLineEdit* edtPrecoAtualTabela = nullptr;
  QLineEdit* edtValorAvistaProdutoPrecoItem = nullptr;
  QLineEdit* edtValorAprazoProdutoPrecoItem = nullptr;

  // ---- variants ("Grade") ----
  void ExibeAbaGrade();
  // "Usa Grade" cannot be unticked while the product has variants.
  void UsaGradeClicado();
  void FiltraEstoqueGrade();
  void CompletaLocaisEstoqueGrade();
  void AtualizaBotoesGrade();
  void GeraGrade();
  // "Excluir Todos": every variant not yet used in documents, with its items and stock rows.
  void ExcluiGrades();
  void CalculaQuantidadeTotalGrade();
  std::vector<std::shared_ptr<qv::core::TClasseBase>> ListaGradeItem();
  // `comOld`: the stored rows as read, for the save to compare with.
  std::vector<std::shared_ptr<qv::core::TClasseBase>> ListaEstoqueGrade(bool comOld = false);
  qv::data::DataSet tempGrade;
  qv::data::DataSet cdsProduto_Grade;
  qv::data::DataSet cdsProduto_GradeItem;
  qv::data::DataSet cdsProduto_GradeEstoque;
  QWidget* tsGrade = nullptr;
  QGroupBox* gbTiposGrade = nullptr;
  QListWidget* cklistBoxGrade = nullptr;

  // ---- composition ----
  void ExibeEdicaoInsumo(bool exibe);
  // The input by its code (`abreDialogo`: the look-up window); an input already listed is refused.
  void PesquisaInsumo(const std::string& valor, bool abreDialogo);
  bool ValidaInsumo();
  // "Adicionar": the input joins the list and a new row opens for the next one.
  void AdicionaInsumo();
  // With inputs only the composite kinds (4, or 4 and 100) can be chosen as the product's type.
  void FiltraTipoProdutoComposicao();
  // The suggested cost: the inputs' costs added up.
  double CalculaCustoTotalComposicao();
  qv::data::DataSet cdsInsumos;
  QWidget* tsComposicao = nullptr;
  // "Dados de Fração do Produto", shown while "Venda Fracionada" is ticked.
  void ExibeDadosFracao();
  QGroupBox* gbDadosFracaoProduto = nullptr;
  qv::data::DataSet cdsTipoCobrancaFracao;
  QGroupBox* grpCadastroInsumos = nullptr;
  QLineEdit* edtbtnCodProdutoInsumo = nullptr;
  QLabel* lblPrecoSugerido = nullptr;

  // ---- nutrition facts; medicines' lots ----
  void ExibeEdicaoNutricional(bool editando);
  // "Verificar Lotes" / "Verificar Lotes Ativos" (`soAtivos`: only lots with stock) in the search window.
  void VerificaLotes(bool soAtivos);
  qv::data::DataSet cdsProdutoTabelaNutricional;
  QWidget* tsOutrasInformacoes = nullptr;
  QGroupBox* gbDadosInformacaoNutricional = nullptr;

  // ---- last purchases ----
  void LimpaFiltrosUltimasCompras();
  void PesquisaUltimasCompras();
  void PesquisaFornecedorUltimasCompras(const std::string& valor, bool abreDialogo);
  void VisualizaNotaEntrada();
  qv::data::DataSet cdsUltimasCompras;
  QWidget* tsComprasNotaEntrada = nullptr;
  QCheckBox* cbFiltarDataEmissaoUltimasCompras = nullptr;
  QCheckBox* cbFiltarDataEntradaUltimasCompras = nullptr;
  QCheckBox* cbFiltrarFornecedorUltimasCompras = nullptr;
  QDateEdit* edtEmissaoInicio = nullptr;
  QDateEdit* edtEmissaoFim = nullptr;
  QDateEdit* edtEntradaInicio = nullptr;
  QDateEdit* edtEntradaFim = nullptr;
  QLineEdit* edtbtnCodExFornecedorUltimasCompras = nullptr;
  QLineEdit* edtNomeFornecedorUltimasCompras = nullptr;
  QComboBox* cmbQuantidadeNotas = nullptr;

  // ---- sale-price update in the search grid ----
  void EntraAtualizacaoPreco();
  void HabilitaBotoesAtualizaPreco(bool pHabilita);
  void CalculaPercentDespesaLucroLiquido();
  // LUCROLIQUIDO of the current search row from its price.
  void CalculaLucroLiquidoAlteracaoPreco();
  // The panel's change to the marked rows: 0 sets the price, 1 raises it by a percentage, 2 lowers it.
  void CalculaValorVendaAcrescimoPercentual(double pValor);
  // Writes every row whose price differs from the one listed; false when none or refused.
  bool AtualizaPrecoVendaViaGrid();
  bool AtualizandoPreco() const { return atualizandoPreco_; }
  QGroupBox* gbDadosAlteracao = nullptr;
  QComboBox* rgTipoAlteracaoPreco = nullptr;
  QLineEdit* edtPercentValorVenda = nullptr;
  qv::ui::RibbonGroup* bmAtualizaPreco = nullptr;

  // ---- stock ----
  void AtualizaEstoqueProduto(std::int64_t produto);
  // Shows "Altera Estoque Fiscal" for a company registered within 720 hours or one that allows it.
  bool HabilitaEdicaoEstoque();
  // The same rule for "Alterar Estoque Gerais" of the options menu, applied when the window shows.
  void HabilitaAlteracoesEstoque();
  void FormShow() override;
  // The rows the list holds take the stock as it is now: a movement made in another window (or
  // workstation) after the search shows when the user comes back to this one.
  void AtualizaQuantidadesDaLista();
  void AbreAlteracaoEstoqueFiscal();
  // "Alterar Estoque Gerais": the bulk page over the search result; "Atualizar" and "Cancelar".
  void AlterarEstoqueGerais();
  void SalvarAlteracaoEstoque();
  void FechaAlteracaoEstoque();
  qv::data::DataSet cdsEstoque;
  qv::data::DataSet cdsalteracaoestoque;
  QWidget* tsEstoque = nullptr;
  QWidget* tsAlteraEstoque = nullptr;
  QPushButton* btnestoquefiscal = nullptr;
  QLabel* lblTotaisEstoque = nullptr;
  qv::ui::RibbonGroup* barraOperacoes = nullptr;

  // ---- bulk data ("Alterar Dados Gerais") ----
  // The search result's products in an editable grid, one kind of data applied to the marked rows,
  // the changed rows written in one batch.
  void CarregaDadosAlteracaoDados();
  void cbTipoPropertiesChange();
  void FiltraSubGrupoSelecao();
  // "Aplicar a todos Selcionados" over the marked rows.
  void AplicaAlteracao();
  void LimpaTagsMarcados();
  void GeraReferenciaSelecionados();
  // "Atualizar": false when nothing was modified or the batch was refused (the page stays open).
  bool AtualizaAlteracaoDados();
  void CancelaAlteracaoDados();
  // The product's sector in the logged company, inside the open batch.
  void GravaSetorProduto(std::int64_t produto, std::int64_t setor);
  // What a cell typed in the grid does to its row.
  void CelulaAlteracaoMudou(const std::string& campo);
  // "Nat. Receita" of the current row: the natures of its exit CST.
  void PesquisaNaturezaReceitaAlteracao();
  // The marked rows' keys in the order marked; marking them again after the rows were rewritten.
  std::vector<std::int64_t> MarcadosAlteracao() const;
  void MarcaAlteracao(const std::vector<std::int64_t>& chaves);
  qv::data::DataSet cdsalteracaodados;
  qv::data::DataSet cdsalteracaodadosOld;
  qv::data::DataSet cdsAltGrupo, cdsAltSubGrupo, cdsAltMarca, cdsAltSetor, cdsAltCstPisEntrada,
      cdsAltCstPisSaida, cdsAltCstCofinsEntrada, cdsAltCstCofinsSaida;
  QWidget* tsalteradados = nullptr;
  QTableView* gralteradados = nullptr;
  QComboBox* cbTipo = nullptr;
  QComboBox* cblselecao = nullptr;
  QComboBox* cblselecao2 = nullptr;
  QDoubleSpinBox* cblselecaoSpin = nullptr;
  qv::core::gui::TTokenEdit* tedtSelecaotags = nullptr;
  QLineEdit* edtSelecao = nullptr;
  QPushButton* btnAplicarSelecionados = nullptr;
  QPushButton* btnLimpaTags = nullptr;
  QPushButton* btnGeraReferencia = nullptr;
  qv::ui::RibbonGroup* bmalterardados = nullptr;

  // ---- complements ----
  void ExibeEdicaoGrupoComplemento(bool exibe);
  void ExibeEdicaoComplemento(bool exibe);
  // The maximum's captions and the excess value by the group's charging kind.
  void MostraTipoCobranca();
  void IncluiGrupoComplemento();
  void AlteraGrupoComplemento();
  bool ValidaGrupoComplemento();
  void SalvaGrupoComplemento();
  void CancelaGrupoComplemento();
  // With its items.
  void ExcluiGrupoComplemento();
  void AtualizaProdutoVinculado();
  void IncluiComplemento();
  void AlteraComplemento();
  void ExcluiComplemento();
  // The item joins the list and a new one opens for the next.
  void SalvaComplemento();
  void CancelaComplemento();
  // The linked product that moves stock, by its code (`abreDialogo`: the look-up window).
  void PesquisaProdutoVinculado(const std::string& valor, bool abreDialogo);
  void CorrigeValorComplemento(QLineEdit* editor, const char* campo);
  qv::data::DataSet cdsGrupoComplemento;
  qv::data::DataSet cdsComplementos;
  qv::data::DataSet cdsGrupComplTipoCobranca;
  QWidget* tsComplementos = nullptr;
  QGroupBox* grpCadastroGrupoComplemento = nullptr;
  QGroupBox* grpCadastroComplemento = nullptr;
  QLabel* lblMaximoItens = nullptr;
  QLabel* lblMaximoItensFim = nullptr;
  QLabel* lblValorExcedente = nullptr;
  QLineEdit* edtValorExcedente = nullptr;
  QLineEdit* edtCodProdutoVinculado = nullptr;
  QLineEdit* edtValorComplemento = nullptr;
  QLineEdit* edtQuantidadeProdutoVinculado = nullptr;
  QWidget* lblQuantidadeProdutoVinculado = nullptr;

  // ---- images, online sale and tags ----
  void ExibeAbasVendaOnline();
  void CarregaImagem();
  // One stored picture into the viewer's list; a picture that cannot be read raises.
  void LoadImagem(const std::string& url);
  // "Adicionar": `arquivo` is the picked file (the file dialog when empty).
  void AdicionaImagemProduto(const std::string& arquivo = {});
  // The picture's public address once stored; empty when the storage refused it.
  std::string EnviarImagemS3(const std::string& arquivo);
  // "Excluir": the picture the viewer shows.
  void ExcluiImagemProduto();
  void MostraImagem(int indice);
  void CarregaTokensTagsProduto();
  // The online-sale editors from the product's row of texts.
  void MostraVendaOnline();
  qv::data::DataSet cdsVendaOnline;
  qv::data::DataSet cdsproduto_imagem;
  qv::data::DataSet cdsTags;
  std::vector<QByteArray> cxImageCollection;
  int imagemAtual = 0;
  QWidget* tsVendaOnline = nullptr;
  QWidget* tsImagens = nullptr;
  QWidget* tsTags = nullptr;
  QLabel* imgProduto = nullptr;
  QLabel* imgCodigoBarras = nullptr;
  QGroupBox* gbImagemCodigoBarras = nullptr;
  QPushButton* btnExcluiImagemProduto = nullptr;
  qv::core::gui::TTokenEdit* tedtTagProduto = nullptr;

  // ---- field rules of the general and fiscal tabs ----
  void CalculaMarkupPorPreco();
  void CalculaPrecoPorMarkup();
  void CalculaLucroBruto();
  void AplicaReducaoZerada();
  void GerarReferencia();
  void SugereCestPorNcm(const std::string& ncm);
  // Visibility of the fiscal editors by product type and tax regime.
  void AplicaVisibilidade();
  void CstSaidaMudou();
  void CsosnMudou();
  void CfopEntradaMudou();
  void UnidadeSaidaMudou();
  void CstPisCofinsMudou(const char* origem, const char* destino);
  void FiltraNaturezaReceita();

  // ---- pickers: (typed value, open the dialog) ----
  void PesquisaGrupo(const std::string& valor, bool abreDialogo);
  void PesquisaSubGrupo(const std::string& valor, bool abreDialogo);
  void PesquisaMarca(const std::string& valor, bool abreDialogo);
  void PesquisaFabricante(const std::string& valor, bool abreDialogo);
  // By CODIGOANP in the cached ANP list.
  void PesquisaAnp(const std::string& valor, bool abreDialogo);
  // The product's sector in the logged company (its row of cdsProdutoSetor); nothing chosen
  // removes the row.
  void PesquisaSetor(const std::string& valor, bool abreDialogo);
  // The sector editors from the company's row.
  void MostraSetor();
  // The product's sector rows of the logged company (the other companies' rows stay as stored).
  qv::data::DataSet cdsProdutoSetor;
  void PesquisaNcm(const std::string& valor, bool abreDialogo);
  void PesquisaCest(const std::string& valor, bool abreDialogo);
  // The supplier of the search filter; its data become the hint beside it.
  void PesquisaFornecedorFiltro(const std::string& valor, bool abreDialogo);
  void LimpaDadosFornecedor();
  QLabel* imgFiltroFornecedor = nullptr;

  // The logged company's tax regime (TIPOIMPOSTO) and its inbound-invoice setting that allows a
  // barcode already in use.
  int RegimeTributario = 0;
  std::string PermiteCodigoBarraExistente = "S";

  // ---- datasets ----
  qv::data::DataSet cdsUnidade;
  qv::data::DataSet cdsProdutoTipo;
  qv::data::DataSet cdsCstOrigem;
  qv::data::DataSet cdsCst;
  qv::data::DataSet cdsCsosn;
  qv::data::DataSet cdsCstPis, cdsCstPisSaida, cdsCstPisEntrada;
  qv::data::DataSet cdsCstCofins, cdsCstCofinsSaida, cdsCstCofinsEntrada;
  qv::data::DataSet cdsCstIpi;
  qv::data::DataSet cdsNaturezaReceita;
  qv::data::DataSet cdsCfopSaida;
  qv::data::DataSet cdsCfopEntrada;
  qv::data::DataSet cdsNcm;
  qv::data::DataSet cdsCest;
  qv::data::DataSet cdsServicoTipo;
  qv::data::DataSet cdsAnp;

  // ---- widgets the tests drive ----
  QComboBox* cmbFiltroGeral = nullptr;
  QLineEdit* edtbtnGeral = nullptr;
  QSpinBox* edtCodinicioPesquisa = nullptr;
  QSpinBox* edtCodFimPesquisa = nullptr;
  QComboBox* cmbFiltroStatus = nullptr;
  QComboBox* cmbFiltroTipoProduto = nullptr;
  QCheckBox* cbFiltroGrupo = nullptr;
  QLineEdit* edtbtnGrupo = nullptr;
  QCheckBox* cbFiltraAplicacao = nullptr;
  QLineEdit* edtPesquisaAplicacao = nullptr;
  QCheckBox* cbFiltroFornecedor = nullptr;
  QLineEdit* edtbtnFiltroFornecedor = nullptr;
  QCheckBox* cbFiltrarMarca = nullptr;
  QLineEdit* edtbtnFiltroMarca = nullptr;
  QCheckBox* cbFiltroTags = nullptr;
  QLineEdit* tedtPesquisaTags = nullptr;
  QTabWidget* pcDadosProduto = nullptr;
  QWidget* tsGerais = nullptr;
  QWidget* tsContabeis = nullptr;
  QLabel* lblStatus = nullptr;
  QLabel* lblProdutoFormacao = nullptr;
  qv::ui::RibbonGroup* barraOpcoes = nullptr;
  qv::ui::RibbonGroup* barraFormacao = nullptr;

  void cxPageControl1Change() override;

 protected:
  bool event(QEvent* e) override;

 private:
  void MontaPesquisa();
  void MontaOpcoes();
  void CriaFormacaoPreco();
  void CriaEstoque();
  void CriaCompras();
  void CriaFcp();
  void CriaPromocoes();
  void CriaAtualizacaoPreco();
  void CriaGrade();
  void CriaNutricional();
  void CriaComposicao();
  void NovoInsumo();
  void CarregaInsumos(const std::vector<std::shared_ptr<qv::core::TClasseBase>>& lista);
  void CarregaGrades();
  void NovoEstoqueGrade(const qv::data::Variant& grade, const qv::data::Variant& local);
  bool FormandoPreco() const;
  double FP(const char* campo) const;
  void SetFP(const char* campo, double valor);
  void MontaGerais(QWidget* aba);
  void MontaContabeis(QWidget* aba);
  void CarregaListas();
  // Inside the lists' batch: the company's stock-edit rule, asked ahead for the window's showing.
  static void LeEdicaoEstoqueAntes();
  void LigaRegras();
  void FiltroGeralMudou();
  void OrdenaColunas();
  // Empties `para` and pours every row of `de` into it field by field, in select order.
  static void CopiaPorPosicao(qv::data::DataSet& de, qv::data::DataSet& para);
  void IntervaloMudou();
  void PintaStatus();
  bool EmEdicaoDados() const;
  void EditaDados();
  // The field's value as a number (0 when empty).
  double Num(const char* campo) const;
  std::int64_t Int(const char* campo) const;
  void Aviso(QWidget* aba, const std::string& texto);

  class Observador;
  std::unique_ptr<Observador> observador_;
  // The last search, its filters kept for the next pages, and how many products it finds.
  std::unique_ptr<qv::reports::TConsulta> consultaPesquisa_;
  std::string codigoFornecedorPesquisa_;
  std::int64_t fornecedorPesquisa_ = 0;
  std::int64_t totalPesquisa_ = 0;
  bool totalParcial_ = false;  // counted only up to totalPesquisa_
  qv::core::PosicaoPagina posicaoPagina_;  // after the last row read
  qv::core::forms::TBarraPagina* barraPagina_ = nullptr;
  std::int64_t unidadeSaidaAnterior_ = 0;
  // The barcode as read when editing began.
  std::string codigoBarrasLido_;
  // The product just saved: the search that follows the save selects it (and lists it alone when
  // no other filter applies).
  std::int64_t chaveSalva_ = 0;
  // The product whose price is being formed.
  std::int64_t produtoFormacao_ = 0;
  bool atualizandoPreco_ = false;
  bool clonando_ = false;
  int abaAnterior_ = 0;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloCompras_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloFcp_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloPromocoes_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloPrecoItem_;
  // The child rows edited on the window's tabs, as the save hands them to the product.
  void PreencheFilhas();
  // The child rows a clone carries into the new product's insert, by class.
  std::vector<std::pair<std::string, std::unique_ptr<qv::data::DataSet>>> filhasClone_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloEstoque_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloAlteracaoEstoque_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloGrade_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloEstoqueGrade_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloEstoqueProdutoGrade_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloNutricional_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloInsumos_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloAlteracaoDados_;
  void CriaAlteracaoDados();
  void CriaImagens();
  void CriaComplementos();
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloGrupoComplemento_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloComplementos_;
  // The ribbon groups of the search page back, after the bulk data page.
  void FechaAlteracaoDados();
  // The nature of revenue of the row cleared when none belongs to its exit CST.
  void ConfereNaturezaReceitaAlteracao();
  // Why the last "NAT. RECEITA" apply refused some row (shown once, after the last row).
  std::string erroNaturezaAlteracao_;
  bool calculandoGrade_ = false;
};

}  // namespace qv::registers
