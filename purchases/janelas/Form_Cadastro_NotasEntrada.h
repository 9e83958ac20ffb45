#pragma once
// TForm_Cadastro_NotasEntrada: "Entrada de Notas". A plain window with two pages: the list of the
// company's inbound invoices (filters, printouts, mail) and the invoice being typed or changed
// (header, items with their lots, payable titles, referenced NF-e, payment forms). The figures of
// an item come from the purchases kernel; the save runs the checks in their fixed order and writes
// the invoice whole through TNotaEntrada in one batch.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataSet.h"
#include "purchases/calc/CalculoEntrada.h"

class QCheckBox;
class QDialog;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace qv::ui {
class RibbonGroup;
}

namespace qv::core {
class TClasseBase;
}

namespace qv::core::gui {
class DataSetTableModel;
class DbLookupCombo;
class DbNumberEdit;
}  // namespace qv::core::gui

namespace qv::compras {

class TNotaEntrada;
struct IbsCbsFornecedor;
struct NFeFornecedor;

// The supplier's document data, for the tooltip and the "Avulsa" rule.
struct TDadosFornecedor {
  std::string Cnpj, Cpf, IE, Suframa, Fone, CEP, Logradouro, NumeroLogradouro, Complemento, Bairro,
      CodigoMunicipio, Municipio, UF, CodigoPais, Pais;
};

class TForm_Cadastro_NotasEntrada : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool AbreEmEdicao READ AbreEmEdicao WRITE SetAbreEmEdicao)
  Q_PROPERTY(qlonglong CodigoNotaEntradaAbreEmEdicao READ CodigoNotaEntradaAbreEmEdicao WRITE
                 SetCodigoNotaEntradaAbreEmEdicao)

 public:
  explicit TForm_Cadastro_NotasEntrada(QWidget* parent = nullptr);
  ~TForm_Cadastro_NotasEntrada() override;

  // ---- datasets ----
  qv::data::DataSet cdsPesquisa;
  qv::data::DataSet cdsDados;
  qv::data::DataSet cdsItens;
  qv::data::DataSet cdsItemRastreabilidade;
  qv::data::DataSet cdsContasPagar;
  qv::data::DataSet cdsreferencianfe;
  qv::data::DataSet cdsFormaPagamento;
  // Look-up lists.
  qv::data::DataSet cdsModelos, cdsMotivoDesoneracao, cdsTiposPagamento, cdsCfop, cdsCfopItens, cdsCfopTodos, cdsUnidade,
      cdsAjusteApuracao, cdsAjusteApuracaoItem, cdsCstOrigem, cdsCst, cdsCsosn, cdsCstIpi, cdsCstPis, cdsCstCofins,
      cdsCentroCusto, cdsLocalEstoque;

  // ---- state ----
  bool Incluindo = false;
  bool Alterando = false;
  bool IncluindoItem = false;
  bool IncluindoDuplicata = false;
  bool CFOPIndustrializacao = false;
  bool ImportadoViaMDe = false;
  std::string vCaminhoxmlimportado, vNomeArquivoXML, vCaminhoXML;
  std::unique_ptr<TNotaEntrada> vNota;
  TDadosFornecedor vDadosFornecedor;

  bool AbreEmEdicao() const { return FAbreEmEdicao; }
  void SetAbreEmEdicao(bool v) { FAbreEmEdicao = v; }
  qlonglong CodigoNotaEntradaAbreEmEdicao() const { return FCodigoNotaEntradaAbreEmEdicao; }
  void SetCodigoNotaEntradaAbreEmEdicao(qlonglong v) { FCodigoNotaEntradaAbreEmEdicao = v; }

  // ---- life-cycle ----
  void LimpaDataSet();
  void CarregaListas();
  void EntradaManual();
  Q_INVOKABLE void BotaoEditar();
  void Editar(std::int64_t pCodigo);
  void Editando();
  void BotaoExcluir();
  void btnCancelarClick();
  void CancelaEdicaoNota();
  // "&Salvar": true when the invoice was written.
  bool btnSalvarClick();
  bool PodeSalvar() const;
  QString DicaSalvar() const;

  // ---- header ----
  void FiltraCfopFornecedor();
  // False (and "Fornecedor não encontrado") when the code finds nobody; with `pPesquisa` the
  // look-up window picks.
  bool PesquisaFornecedorNota(const std::string& valor, bool pPesquisa);
  void ModeloAlterado();
  void CfopAlterado();
  void ChaveAcessoExit();
  void PreencheReferenciaNFe(const std::string& chave);
  void ChaveReferenciaExit();
  void PesquisaAjusteApuracao(const std::string& valor, bool pPesquisa);
  void PesquisaAjusteApuracaoItem(const std::string& valor, bool pPesquisa);
  void AjusteApuracaoAlterado();
  void AjusteApuracaoItemAlterado();
  void CalculaIcmsAjusteApuracao();
  QString DicaFornecedor() const;

  // ---- items ----
  void NovoItemNota();
  void EditaItemNota();
  bool GravaItemNota();
  void CancelaItemNota();
  void ExcluiItemNota();
  void ExcluiTodosItensNota();
  bool ValidaItem(bool pMostraMensagem);
  bool ValidaItens();
  void SubstituiCfopItens();
  void SubstituiLocalEstoqueItens();
  // The typed product code of the current item: product, name, unit, factor, cost and stock.
  bool PesquisaProdutoItem(std::int64_t codigoExterno);
  // The grade of the current item's product from the grade dialog: code, text, cost and price (on
  // a typed invoice the unit value too) and its stock; none chosen empties the item's grade.
  // False when none was chosen.
  bool SelecionaGradeItem();
  // The stock of a product, or of one of its grades, per location (CODLOCALESTOQUE,
  // NOMELOCALESTOQUE, QUANTIDADE) with its total.
  void CarregaEstoqueProduto(std::int64_t produto, std::int64_t grade);
  qv::data::DataSet cdsEstoqueProduto;
  qv::data::Currency TotalEstoqueProduto() const;
  void MostraTotalEstoque();
  void FiltraRastreabilidadeItem();
  void IncluiRastreabilidade();
  void AlteraRastreabilidade();
  bool GravaRastreabilidade();
  void CancelaRastreabilidade();
  void ExcluiRastreabilidade();
  // The calculations of the current item, in the order the item fields run them.
  void CalculaQuantidadeEntrada();
  void CalculaDescontoItem();
  void CalculaValorTotalItem();
  void CalculaIcmsItem();
  void CalculaIcmsItemXml(int cst);
  void AplicaRegrasCst();
  void AjustaIcmsStCusto();
  void CalculaFcpItem();
  void CalculaFcpStItem();
  void CalculaIpiItem();
  void CalculaPisCofinsItem();
  void TotalizaIcmsNota();
  // The item's IBS, CBS and IS from what is typed: each sphere's effective rate, deferred part and
  // value, the IBS, the presumed credits and the selective tax.
  void CalculaIbsCbsItem();
  // The header's IBS/CBS/IS totals as the items' sums (the presumed credit apart where it waits on a
  // suspensive condition); a typed note's total with the new taxes too.
  void TotalizaIbsCbsNota();
  // Why the item's IBS/CBS codes cannot be saved; empty when they can.
  std::string ValidaIbsCbsItem() const;
  // The IBS/CBS events of the listed note (the recipient's: an NF-e the company entered), in their
  // window.
  void EventosIbsCbs();
  // The header's totals follow the items while the user has not typed them: a total still at what the
  // items last gave it (zero on a new invoice) takes the items' sum, and the invoice's total their
  // composition; a typed one stays, for the save to compare with the items.
  void PropoeTotaisCabecalho();
  void RegrasCfopItem();
  // The hints of the item fields (codes' texts, the factor's meaning, the C197 legal text) for the row shown.
  void DicasItem();
  void CalculaCustoMarkup();
  bool PainelItemAberto() const;

  // ---- sale prices and range insertion ----
  // "Atualizar" of the current item / "Atual. Vl. Venda" of several: new sale prices written to the
  // products at once; nothing without "Alterar" on the product register.
  void AtualizaPrecoVenda();
  // The ellipsis of the item grid's "Valor Venda" cell: the sale-price update of that row (0-based).
  void AtualizaPrecoVendaGrid(int linha);
  void btnAtualizaValorVendaVariosClick();
  // "Inserir Produto Por Faixa de Código": the dialog, then the range insertion.
  void blbInsereProdutoPorFaixaClick();
  // One typed item per active product of the external-code range (of that registering user when
  // above 0), numbered after the last item. Answers how many were appended.
  int InsereProdutosFaixa(std::int64_t inicio, std::int64_t fim, std::int64_t origem, std::int64_t cst, double aliquota,
                          const std::string& cfop, std::int64_t usuario);

  // ---- payables and payment forms ----
  void IncluiContaPagar();
  void AlteraContaPagar();
  void ExcluiContaPagar();
  bool GravaContaPagar();
  void CancelaContaPagar();
  bool ValidaContaPagar();
  void IncluiFormaPagamentoClick();
  bool GravaFormaPagamento();
  void CancelaFormaPagamento();
  void ExcluiFormaPagamento();
  void ExcluiTodasFormasPagamento();
  qv::data::Currency TotalRestante() const;

  // ---- supplier NF-e file ----
  // "Importar XML": the whole import of a supplier's file into a new invoice (empty path: ask).
  void IncluirNFXML(const std::string& pCaminhoArquivoXml);
  void PreencheItensXml(const NFeFornecedor& nota);
  // The supplier's IBS/CBS/IS of the current item, and the note's purpose and totals, as its file has them.
  void PoeIbsCbsXml(const IbsCbsFornecedor& ibscbs);
  void PoeTotaisIbsCbsXml(const NFeFornecedor& nota);
  void AplicaVinculosFornecedor();
  void LocalizaProdutosCodigoBarras();
  // The purchase-order comparison of the file (false: the file is not to be used); unset: none.
  using FnConferePedidoCompra = std::function<bool(const std::string& path, const NFeFornecedor&)>;
  void SetConferePedidoCompra(FnConferePedidoCompra f) { conferePedidoCompra_ = std::move(f); }
  // The recipient's confirmation of an imported note after its save; unset: none.
  void SetManifestaAutomaticamente(std::function<void(const std::string& chave)> f) { manifesta_ = std::move(f); }
  // Where the import asks for the file (empty: the open dialog).
  std::function<QString()> EscolheArquivoXml;

  // ---- links of an imported invoice's items to the company's products ----
  // A code typed in the grid's "Cód. Prod" cell of an unlinked item: the product of that external
  // code links the item (the link is learnt at the save); none returns the item to its supplier's data.
  bool VinculaItemGrid(const std::string& codigoExterno);
  // Whether the grid's "Cód. Prod" cell of that row (0-based) takes a code.
  bool ItemVinculavelNaGrade(int linha) const;
  // Whether the grid's cell of that row (0-based) and item field is changed in place: an invoice being
  // entered or changed, its item panel closed.
  bool CelulaEditavelNaGrade(int linha, const std::string& campo) const;
  // A grid cell of that item row (0-based) changed: the row kept and what the same change in the item
  // panel recalculates run on it, then the invoice's ICMS totals where the item's ICMS can change.
  void CelulaItemAlterada(int linha, const std::string& campo);
  // The "Produto" button of that cell: the product picked in the look-up of active products links
  // the item, which then must pass the item checks; otherwise it returns to its supplier's data.
  void VinculaItemPesquisaGrid(int linha);
  // "Desvinc&ular Produto": the current item back to its supplier's data; a link stored by an
  // earlier invoice is asked about first and removed with this invoice's save.
  void DesvinculaProdutoItem();
  // "Desvincular Vários Produtos": the dialog over the items linked through stored links.
  void DesvincularVariosProdutos();
  // "Cadast&rar Produto": the product window opened on a new product proposed from the current item;
  // the product saved there links that item.
  void CadastraProdutoItem();
  // "Cadast&rar Produto XML": the unlinked items proposed as new products in the bulk window;
  // every product saved there links the items of its supplier code.
  void CadastraProdutosXml();
  // "5." and the 3rd to 5th characters of the CFOP text; "5.404" becomes "5.405".
  static std::string CfopSaidaInterna(const std::string& cfop);
  // The supplier codes whose stored links this invoice's save removes.
  const std::vector<std::string>& VinculosDesfeitos() const { return vinculosDesfeitos_; }
  // Where the bulk product window is shown (empty: modally); true when it was accepted.
  std::function<bool(QDialog&)> ExibeCadastroProdutos;
  // Where the unlink dialog is shown (empty: modally); true when it was accepted.
  std::function<bool(QDialog&)> ExibeDesvinculaProdutos;

  // ---- list, printouts, mail ----
  void PesquisaNotas();
  void ExibeFiltroPesquisa(bool visivel);
  void LimpaFiltroPesquisa();
  void ImprimeNotaEntrada(std::int64_t pCodigo);
  void ImprimeNotaEntradaCompleta(std::int64_t pCodigo);
  void EnviaNotaEntradaCompletaPorEmail(std::int64_t pCodigo);
  // Where "Deseja salvar em PDF?" saves: the file the user picks from the proposal (empty: none).
  std::function<QString(const QString& proposto)> EscolheArquivoPdf;
  // Where the mailed PDF is written before it is attached (empty: the working folder).
  std::string PastaEmail;

  QTabWidget* Paginas() const { return abas_; }
  QTabWidget* PaginasDados() const { return paginas_; }
  QString AbaAtual() const;
  QTableView* Grid() const { return grid_; }
  QTableView* GridItens() const { return gridItens_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // What PropoeTotaisCabecalho last put in the header (zero on a new invoice).
  qv::compras::calc::TotaisNota propostos_;
  void CriaDataSets();
  void MontaRibbon();
  void MontaPesquisa();
  void MontaDados();
  QWidget* MontaCabecalho();
  QWidget* MontaItens();
  QWidget* MontaPaginaIbsCbsItem();
  QWidget* MontaTotaisIbsCbs();
  QWidget* MontaInformacoes();
  QWidget* MontaReferencia();
  QWidget* MontaFormaPagamento();
  void MostraBarras();
  void AbreDados(const char* aba);
  void AbrePainelItem();
  void FechaPainelItem();
  void AtualizaBotoesContaPagar(bool navegando);
  void AtualizaBotoesFormaPagamento(bool navegando);
  void AtualizaBotoesRastreabilidade(bool aberto);
  void AtualizaTotaisFormaPagamento();
  void RenumeraItens();
  void AplicaEstadoSalvar();
  bool ExisteCfopNosItens(std::int64_t cfop);
  bool ValidaCfopItens();
  bool ValidaValoresNegativos();
  bool ComparaTotaisItens();
  bool ComparaTotalNota();
  void PerguntaFormaPagamento();
  void CompletaContasPagar();
  void TotalizaPisCofins();
  void CalculaIsentoOutrosItens();
  void TotalizaIsentoOutros();
  void Incluir();
  void Gravar();
  void CarregaLocais();
  // The locations and cost centres read again (the look-up lists follow their datasets).
  void CarregaCentrosCusto();
  void ImprimeRelatorio(bool completa, std::int64_t codigo);
  void AbreJanelaPorNome(const char* classe);
  std::int64_t CodigoAtual() const;
  void GravaLayoutGrid();
  void RestauraLayoutGrid();
  bool MesDaEntradaFechado(const qv::data::Variant& entrada) const;
  std::string UFEmpresa() const;
  int TipoImposto() const;

  bool CarregaXmlNotaEntrada(const std::string& caminho);
  void CadastraFornecedorXml(const NFeFornecedor& nota);
  // The current item (in editing) linked to that product: its codes, the entry CFOP by the
  // supplier's state, unit, taxes, factor and the NCM flag; `cfops` is the whole item CFOP list.
  void VinculaItemAoProduto(const qv::core::TClasseBase& produto, qv::data::DataSet& cfops);
  // Every field of the current item read from the product register, from that product.
  void CopiaCamposDoProduto(const qv::core::TClasseBase& produto);
  // The item of that number, still in this new invoice, linked to a product registered from it.
  void VinculaProdutoCadastrado(std::int64_t controleItem, std::int64_t produto);
  void CfopEntradaProduto(const std::string& cfopProduto);
  // The current item back to the supplier's values of the file (step shared by every unlink).
  void RestauraDadosFornecedorItem(bool restauraBarras);
  // Inside the open batch: the stored links the user undid, then the new ones.
  void GravaVinculosProduto();
  // The products of the flagged items take the supplier's NCM, when the user agrees (open batch).
  void AtualizaNcmProdutos();
  void MontaVinculoGrade();
  void MontaValorVendaGrade();
  // The item cells the user changes in place in the grid while the item panel is closed.
  void MontaEdicaoGrade();
  // After the commit of an imported invoice: the file to the cloud and to the imported-files folder,
  // the automatic confirmation.
  void GuardaXmlImportado();

  std::vector<std::string> vinculosDesfeitos_;
  qv::data::DataSet cdsEscolhasFator_;  // "D" and "M" for the grid's "Fator Mult/Div" cell
  FnConferePedidoCompra conferePedidoCompra_;
  std::function<void(const std::string&)> manifesta_;
  bool FAbreEmEdicao = false;
  qlonglong FCodigoNotaEntradaAbreEmEdicao = 0;
  bool mostrada_ = false;
  bool editorLote_ = false;

  QTabWidget* abas_ = nullptr;
  QWidget* tsPesquisa_ = nullptr;
  QWidget* tsDados_ = nullptr;
  QTabWidget* paginas_ = nullptr;
  QTabWidget* paginasItem_ = nullptr;
  QWidget* pnFiltro_ = nullptr;
  QCheckBox* chkNumero_ = nullptr;
  QCheckBox* chkFornecedor_ = nullptr;
  QCheckBox* chkEmissao_ = nullptr;
  QCheckBox* chkEntrada_ = nullptr;
  QLineEdit* edNumero_ = nullptr;
  QLineEdit* edFornecedor_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QTableView* grid_ = nullptr;
  QTableView* gridItens_ = nullptr;
  QTableView* gridLotes_ = nullptr;
  QTableView* gridContas_ = nullptr;
  QTableView* gridFormas_ = nullptr;
  QTableView* gridEstoque_ = nullptr;
  QLabel* lblTotalEstoque_ = nullptr;
  QWidget* painelItem_ = nullptr;
  QWidget* painelConta_ = nullptr;
  QWidget* painelForma_ = nullptr;
  QWidget* painelLote_ = nullptr;
  QWidget* botoesItem_ = nullptr;
  QWidget* botoesItemEdicao_ = nullptr;
  QWidget* botoesConta_ = nullptr;
  QWidget* botoesContaEdicao_ = nullptr;
  QWidget* botoesForma_ = nullptr;
  QWidget* botoesFormaEdicao_ = nullptr;
  QWidget* botoesLote_ = nullptr;
  QWidget* botoesLoteEdicao_ = nullptr;
  QLineEdit* edChave_ = nullptr;
  QLineEdit* edChaveReferencia_ = nullptr;
  QLineEdit* edCodProduto_ = nullptr;
  QLineEdit* edFornecedorCodigo_ = nullptr;
  QLineEdit* edAjusteApuracao_ = nullptr;
  QLineEdit* edAjusteApuracaoItem_ = nullptr;
  QLineEdit* edTotalRecebido_ = nullptr;
  QLineEdit* edTotalRestante_ = nullptr;
  qv::core::gui::DbNumberEdit* edValorApuracao_ = nullptr;
  qv::core::gui::DbLookupCombo* lcbCfop_ = nullptr;
  qv::core::gui::DbLookupCombo* lcbLocal_ = nullptr;
  qv::core::gui::DbLookupCombo* lcbCfopItem_ = nullptr;
  QWidget* grupoAjusteItem_ = nullptr;
  qv::ui::RibbonGroup* barraNavegacao_ = nullptr;
  qv::ui::RibbonGroup* barraEdicao_ = nullptr;
  qv::ui::RibbonGroup* barraVinculo_ = nullptr;
  qv::ui::RibbonGroup* barraOpcoes_ = nullptr;
  qv::ui::RibbonGroup* barraFiltro_ = nullptr;
  QToolButton* btnSalvar_ = nullptr;
  QToolButton* btnFaixa_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloPesquisa_, modeloItens_, modeloLotes_, modeloContas_,
      modeloFormas_, modeloEstoque_;
};

}  // namespace qv::compras
