#pragma once
// TForm_Cadastro_NFe: "Emissão de NF-e". A plain window with a life-cycle of its own: the search
// page lists the company's NF-e of the configured environment (filters, status colours, the
// referenced document's number, Space marks rows); the data page writes one note (header, items,
// payment forms and duplicates) held in the note's model it holds (TDadosNFe) and saves it whole
// through the NF-e record in one batch. Every figure comes from the tax kernel; the window keeps the states.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/GatewaySQL.h"
#include "fiscal/nfe/calc/Calculo.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/modelo/NFeEmMontagem.h"
#include "fiscal/nfe/registro/OrigemNFe.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QMenu;
class QHBoxLayout;

namespace qv::ui {
class RibbonGroup;
}

namespace qv::core {
class TClasseBase;
}

namespace qv::core {
struct PosicaoPagina;
}
namespace qv::core::forms {
class TBarraPagina;
}
namespace qv::reports {
class TConsulta;
}

namespace qv::core::gui {
class DataSetTableModel;
class DbLookupCombo;
}  // namespace qv::core::gui

namespace report {
struct Report;
}

namespace qv::nfe {

class TNFe;
class TForm_Input_ProdutoDI_NFe;
struct ContextoProdutoNFe;
struct GradeEscolhida;
class TPainelNFeReferenciada;
class TGruposItemNFe;
class TPainelImportacaoNFe;
class TPainelImpostosNFe;
class TPainelIbsCbsNFe;

class TForm_Cadastro_NFe : public QWidget {
  Q_OBJECT

  // The note the window edits, the window's for its whole life (its editors are bound to it): a new
  // empty one, or the one a builder filled and handed over whole (AbreNaMontagem). The rules decide
  // on it and the save hands it to the record. Declared first, so the names below are bound to it.
  std::unique_ptr<TDadosNFe> nota_;

 public:
  TDadosNFe& Nota() { return *nota_; }
  const TDadosNFe& Nota() const { return *nota_; }
  // The note's datasets, by the names the window's editors, grids and tests bind to.
  qv::data::DataSet& cdsDados = nota_->cdsDados;
  qv::data::DataSet& cdsItens = nota_->cdsItens;
  qv::data::DataSet& cdsItensOld = nota_->cdsItensOld;
  qv::data::DataSet& cdsDuplicata = nota_->cdsDuplicata;
  qv::data::DataSet& cdsFormaPagamento = nota_->cdsFormaPagamento;
  qv::data::DataSet& cdsNFeReferenciada = nota_->cdsNFeReferenciada;
  qv::data::DataSet& cdsItemImportacao = nota_->cdsItemImportacao;
  qv::data::DataSet& cdsItemImportacaoAdicao = nota_->cdsItemImportacaoAdicao;
  qv::data::DataSet& cdsItemRastreabilidade = nota_->cdsItemRastreabilidade;
  qv::data::DataSet& cdsItemExportacao = nota_->cdsItemExportacao;
  qv::data::DataSet& cdsItemVeiculosNovos = nota_->cdsItemVeiculosNovos;

  // A window on a note of its own, or on the built one AbreNaMontagem hands over.
  explicit TForm_Cadastro_NFe(QWidget* parent = nullptr);
  TForm_Cadastro_NFe(QWidget* parent, std::unique_ptr<TDadosNFe> nota);
  ~TForm_Cadastro_NFe() override;
  // The window's name, as its rights and its saved layout know it.
  static constexpr const char* kJanela = "Form_Cadastro_NFe";

  // ---- the search list and look-up lists ----
  qv::data::DataSet cdsPesquisa;
  qv::data::DataSet cdsComboCFOP;
  qv::data::DataSet cdsComboCFOPItens;
  qv::data::DataSet cdsComboModeloNF;
  qv::data::DataSet cdsLocalEstoque;
  // The components of the combo product being entered, split into items when it is saved.
  qv::data::DataSet cdsTempComboProduto;

  // ---- state ----
  bool Alterando = false;
  bool Incluindo = false;
  bool IncluindoItem = false;
  bool vCancelaInclusaoNumeracaoInicial = false;
  std::unique_ptr<TNFe> vNota;
  // Before a builder fills the window: true when no note is being typed in it, or the user agrees
  // to lose the one that is (it is then cancelled); false leaves it exactly as it was.
  bool DescartaDigitacao();

  // ---- search (list page) ----
  // False when a checked filter lacks its value (the message shown, the previous list kept).
  bool Pesquisar();
  // The next page of the search onto the list ("Mais NF-e").
  void MaisNFe();
  QString TextoPagina() const;
  // Filters back to their start: the last two days, every kind and status.
  void ResetaFiltros();
  void MostraFiltros(bool mostra);
  // Flips the mark of the current row and moves to the next one.
  void MarcaLinha();
  QCheckBox* FiltraData() const { return chkData_; }
  QCheckBox* FiltraNumero() const { return chkNumero_; }
  QCheckBox* FiltraDestinatario() const { return chkDestinatario_; }
  QLineEdit* EdNumero() const { return edNumero_; }
  QLineEdit* EdDestinatario() const { return edDestinatario_; }
  QDateEdit* DataInicio() const { return dtInicio_; }
  QDateEdit* DataFim() const { return dtFim_; }
  QComboBox* Tipo() const { return cbTipo_; }
  QComboBox* StatusFiltro() const { return cbStatus_; }
  QTableView* Grid() const { return grid_; }
  // The grid's text and colour of a cell, as the user sees it (row 0-based, field name).
  QString TextoGrid(int linha, const char* campo) const;
  QString CorGrid(int linha, const char* campo) const;

  // ---- life-cycle ----
  void BT_INSERIRClick();
  void BT_EDITARClick();
  void BT_EXCLUIRClick();
  void btnSalvarClick();
  void btnCancelarClick();
  void PreencheDadosIniciaisNF();
  // A new window on a note a builder made without the window (TConstrutorNFe), the built object
  // itself its model (nothing moved or copied): an open NF-e window is let go first through its own
  // close, which asks over a note being typed there. The new window takes the note's recipient and
  // origin, numbers it (the first note of a series asks the numbering dialog) and leaves it in the
  // insert state for the user to review. Null when the open window stayed (the built note dropped)
  // or no window took the note; a window whose user gave up numbering stays on its empty list and
  // null is returned too.
  static TForm_Cadastro_NFe* AbreNaMontagem(std::unique_ptr<TNFeEmMontagem> nota);
  // The recipient of that external code among the note's parties (suppliers on an entry note,
  // clients on an exit one): its key and name into the header, its record for the CFOP lists, the
  // item rules and the hint. False (and "Destinatário não encontrado" shown) when there is none.
  bool PesquisaDestinatario(std::int64_t codigoExterno);
  // The same by the typed code or (botao) through the person search; a code of nobody raises the
  // error with the focus back in the code box.
  void PesquisaDestinatario(const std::string& codigo, bool botao);
  // The person the calling window has read becomes the recipient (consumed in every case).
  void PesquisaDestinatario(std::unique_ptr<qv::core::TClasseBase> destinatario);
  // The same from the person's whole row (TPessoa's every mapped column) the caller has read
  // already, so it is not read again.
  void DestinatarioLido(qv::data::DataSet& pessoa);
  // The recipient record again from that person (a stored note opened); the header untouched.
  void PreencheRecordDadosDestinatario(std::int64_t codigo);
  // What the window keeps of the recipient, as text, for the hint and the tax rules.
  using TDadosDestinatario = DadosDestinatarioNFe;
  const TDadosDestinatario& DadosDestinatario() const { return dadosDestinatario_; }
  // The hint of the recipient icon: empty without a recipient.
  QString HintDestinatario() const;
  // The card administrator of the current payment line: active ones only, by external code or
  // (botao) through the search; a code of none raises "Administradora não encontrada".
  void PesquisaAdministradora(const std::string& codigo, bool botao);
  // ---- payment lines ("Dados Forma Pagamento") ----
  // The payment kinds of the kind combo, filled when the window is built.
  qv::data::DataSet cdsTipoPagamento;
  // "Incluir": a cash line for what is still to be paid, its value selected for typing.
  void IncluiFormaPagamento();
  // "Gravar": the line checked and posted; false (the wrong boxes listed, the line still open) when refused.
  bool GravaFormaPagamento();
  void CancelaFormaPagamento();
  void ExcluiFormaPagamento();
  void ExcluiTodasFormasPagamento();
  // The kind chosen in the combo: which boxes the line shows, and what a kind clears.
  void TipoPagamentoAlterado();
  // ---- invoice and duplicates ("Dados Faturamento") ----
  // "Capturar Dados": the note's number and total into an empty invoice.
  void CapturarDadosFatura();
  // "Excluir" of the invoice: its number and values cleared, refused while duplicates exist.
  void ExcluiFatura();
  void CalculaValorLiquidoFatura();
  // "Incluir": the generation panel for a valid invoice.
  void IncluiDuplicatas();
  // "Calcular Data": the first due date moved forward by the days the user types.
  void CalcularDataDuplicata();
  // "Gravar": the panel's instalments replace the duplicates; false when the number is invalid.
  bool GravaDuplicatas();
  void CancelaDuplicatas();
  void ExcluiDuplicata();
  void ExcluiTodasDuplicatas();

  // The current item's ISS municipalities (where the tax is due, where the service occurs), by IBGE
  // code or through the municipality search; nothing chosen leaves both fields empty.
  void PesquisaMunicipioIncidencia(const std::string& codigo, bool botao);
  void PesquisaMunicipioOcorrencia(const std::string& codigo, bool botao);
  // The export shipping place of the note and the customs clearance place of the current import
  // declaration, through the municipality search.
  void PesquisaMunicipioEmbarque();
  void PesquisaLocalDesembaraco();
  void lcbCFOPNFPropertiesChange();
  void lcbCFOPNFExit();
  // Leaving the series box of a new note: the individual issuer's range, then the series' number.
  bool edSerieExit();
  // True while the save button is enabled.
  bool PodeSalvar() const;
  QTabWidget* PaginasDados() const { return paginas_; }
  QTabWidget* Paginas() const { return abas_; }
  // The tab the last refused save opened.
  QString AbaAtual() const;

  // ---- items ----
  void btnIncluirItemClick();
  void btnExcluirItemClick();
  // The item being written, checked and posted; false (the message shown) when refused.
  bool btnSalvarItemClick();
  // The local stock of the item's product shown beside it; the stock check reads this number.
  void SetEstoqueLocal(double v) { estoqueLocal_ = v; }
  // The item's product look-up: with `botao` the product search, else the typed external code. It
  // fills the item being written (price table, promotion in force, grade, combo, interstate CFOP)
  // and shows the product's stock, cost and price. False when nothing was filled.
  bool PesquisaProduto(std::int64_t codigo, bool botao);
  // "Estoque Local" and "Estoque Total" of the current item.
  void AtualizaEstoque();
  // The stock and cost boxes for the item under the cursor of the list (a note opened or built from
  // orders shows its items' figures, not the zeros of a new item).
  void MostraFigurasItem();
  QLineEdit* EdCodProduto() const { return edtbtnCodProdutoNF_; }
  QString EstoqueLocal() const;
  QString EstoqueTotal() const;
  QString CustoAtual() const;
  QString VendaAtual() const;
  QString AliquotaInterestadual() const;
  // Recomputes every item and the note's totals with the tax kernel.
  void CalculaTotais();

  // ---- "Opções": the actions on the selected note, or on the notes marked in a selection mode ----
  void GerarXML();
  void ImprimirDanfe();
  void SalvarPDF();
  void SalvarXML();
  void EnviarEmailUnico();
  void PrevisaoDanfe();
  void CancelarNFe();
  void CartaCorrecao();
  // The IBS/CBS events of the listed authorised note (the issuer's), in their window.
  void EventosIbsCbs();
  void InutilizarNFe();
  void VerificarStatusServico();
  void VerificarStatusNFe();
  // "Integra NFe's Filtradas (Autorizadas/Canceladas)": the listed A and C notes to the accounting integration.
  void IntegraDominio();
  // "Envio Simplificado", or "Enviar em Contigência" with the flag on.
  void EnvioSimplificado(bool contingencia = false);
  void EnviaSimplificado(bool contingencia);
  enum class ModoSelecao { Nenhum, EnvioLote, Email, Canhoto };
  ModoSelecao Modo() const { return modo_; }
  void EntraEnvioLote();
  void CancelarEnvioLote();
  void EnviarLote();
  void EntraEmailVarios();
  void EnviarEmailVarios();
  void CancelarEmailVarios();
  void EntraCanhotos();
  void GerarCanhoto();
  void CancelarCanhotos();
  // "Marcar Todos" of the mode on: rows of status G in the batch send, A in the others.
  void MarcarTodos();
  void DesmarcarTodos();
  // The printout of the receipt stubs (by default the preview); tests render it.
  static void SetImpressaoCanhotos(std::function<void(const qv::data::DataSet& canhotos)> f);
  // ---- building a note from other documents ----
  // The origin the new note marks when it is saved (its kind and documents), and the kind whose
  // window opens again when this one closes (none: no window to reopen).
  OrigemNFe origemInclusao;
  TipoOrigemNFe origemReabre = nullptr;
  // The note being written comes from the kind of this note column ("NFEVIAPEDIDO").
  bool IncluindoVia(std::string_view marca) const;
  // The origin the save marks.
  const OrigemNFe& OrigemInclusao() const { return origemInclusao; }
  // Forgets the origin to mark; a stock count's stays unless `contagem` (its note is made again from
  // the count after a cancelled insert).
  void LimpaOrigensInclusao(bool contagem);
  // The insert state as "&Inserir" leaves it, for a building window: data page on "Dados da
  // Nota", the editing bars, "&Salvar" enabled.
  void EntraInclusao();
  // The current item row (in insert or edit) computed by the tax kernel, as the item panel does.
  void CalculaTotalItem();
  void CalculaValorIcms();
  void ValidaInformacoesIcms();

  // "Calcular Valor" beside the item price: the item's unit price from its current cost and a
  // markup, through the calculator the sales side installs (cost, current price → the chosen price,
  // or nothing when the user cancels).
  using CalculoMarkup =
      std::function<std::optional<qv::data::Currency>(qv::data::Currency custo, qv::data::Currency valor)>;
  static void SetCalculoMarkup(CalculoMarkup calculo);
  void btnCalculaVrMarkupClick();
  void CalculaValorIpi();
  void CalculaValoresPisCofins();
  // ---- the item's withheld ST ----
  // "Calc Ult. Nota": the withheld ST of the product's latest inbound invoice, prorated to the item.
  void CalculaIcmsStRetidoUltimaNfEntrada();
  // "Calc Manual": the withheld ST worked out in its dialog over the item's total.
  void btnCalcManualClick();
  // ---- carrier and vehicle (the "Transporte" tab) ----
  // The carrier by its external code, or (botao) through the search of carriers; with a carrier
  // the vehicle dialog offers its vehicles.
  void PesquisaTransportadora(const std::string& codigo, bool botao);
  // The vehicle by its plate as typed, or (botao) through the vehicle search.
  void PesquisaVeiculo(const std::string& placa, bool botao);
  // The delivery (entrega) or pick-up (retirada) place: any person, by its external code or (botao)
  // through the search; a code of nobody opens the search unfiltered.
  void PesquisaEntrega(const std::string& codigo, bool botao);
  void PesquisaRetirada(const std::string& codigo, bool botao);
  // "Capturar Inf. Complementar": a standard text (by its external code, or through the search)
  // replaces the note's additional information; nothing chosen leaves it as it was.
  void PesquisaInformacaoComplementar(const std::string& codigo, bool botao);
  // The freight mode chosen: own transport by the sender has no freight.
  void rgModalidadeFreteClick();
  QString DocumentoTransportador() const;
  QString IETransportador() const;
  // ---- the item's lots, new vehicle and export rows ----
  TGruposItemNFe* GruposItem() const { return gruposItem_; }
  // "Altera Estoque" of the header.
  QCheckBox* AlteraEstoqueNota() const;
  // ---- notes made from the listed one ----
  // "Inserir NF-e Complementar": the listed authorised note's items at zero, finality 2, one
  // reference to it; unsaved, in the insert state.
  void btnInserirNFeComplementarClick();
  // "Inserir Nota de Crédito" (5), "Inserir Nota de Débito" (6) and "Inserir Devolução da Venda" (4) of
  // the listed NF-e: each line the source's, marked as the line it gives back or adjusts.
  void btnInserirNotaCreditoDebitoClick(int finalidade);
  // "Inserir NF-e de Ajuste": the adjusting note of the listed authorised note, stored at once.
  void btnInserirNFeAjusteClick();
  // "Inserir NF-e de Ajuste (NFC-e)": the receipts' dialog, then the list searched again.
  void btnInserirNFeAjusteNFCeClick();
  // "Clonar": a new note copied from the listed one, without its keys, number, dates, status and
  // authority answers; unsaved, in the insert state.
  void ClonarNFe();
  // "Atualizar Xml NF-e": the listed note's key, protocol, status and XML from its authorised file.
  void btnAtualizarXmlNFeClick();
  // The "NFe Referenciada" tab.
  TPainelNFeReferenciada* PainelReferencias() const { return painelReferencias_; }
  // The item's "Informações de Importação".
  TPainelImportacaoNFe* PainelImportacao() const { return painelImportacao_; }
  // The item's "Impostos" tab.
  TPainelImpostosNFe* PainelImpostos() const { return painelImpostos_; }
  // "Importar DI" (shown on an entry note to a recipient abroad): the chosen DI file read, its goods
  // valued and linked in the DI product dialog, then one item per good with its declaration and
  // addition. ImportaDI takes the file's text; false when nothing was added.
  void btnImportarDiClick();
  bool ImportaDI(const std::string& xml);
  QPushButton* BtnImportarDi() const { return btnImportarDi_; }
  // Tests replace the file dialog and the DI dialog's modal show (true: confirmed).
  static void SetEscolheArquivoDI(std::function<std::string()> f);
  static void SetExibeDialogoDI(std::function<bool(TForm_Input_ProdutoDI_NFe&)> f);
  // The recipient's state as the look-up read it (empty before one).
  const std::string& UFDestinatario() const { return ufDestinatario_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // Escape closes the window as the register windows do (closing asks before typed work is lost).
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  friend class TReferenciasNFe;
  friend class TPainelNFeReferenciada;
  friend class TPainelImportacaoNFe;
  friend class TPainelImpostosNFe;
  friend class TPainelIbsCbsNFe;
  void MontaPesquisa();
  void MontaOpcoes(QWidget* faixa, QHBoxLayout* linha);
  void MostraBarrasOpcoes();
  void SaiDoModo();
  // The NF-e of the current list row, read whole; null (the message shown) when the rule refuses.
  std::unique_ptr<TNFe> NotaDaLinha();
  // The same with the reads `junto` queues in the note's request (not run when none could be opened).
  std::unique_ptr<TNFe> NotaDaLinha(const std::function<void()>& junto);
  // Inside a note's save batch, after its writes: what "Envio Simplificado" reads of it, read in the
  // save's request for the next action (TDAOConexao::LeParaAcaoSeguinte).
  static void LeEnvioNaGravacao(const TNFe& nota);
  bool Aceita(int acao);
  std::vector<std::int64_t> Marcados(const char* status) const;
  void VaiParaCodigo(std::int64_t codigo);
  void MontaDados();
  // MontaDados' two long pages, each built into its tab.
  void MontaPaginaNota(QWidget& pagina);
  void MontaPaginaItens(QWidget& pagina);
  void MostraBarras();
  void AbreDados(const char* aba);
  void CancelaEdicao();
  void Insere();
  void Atualiza();
  void FiltraCfop();
  // The origin's kind and codes into the window's reopen and save state.
  void MarcaOrigens(TipoOrigemNFe tipo, const std::vector<std::int64_t>& codigos);
  // The totals line and the payment tab's sums from the header as it stands.
  void MostraTotais();
  // The company's CFOP list for the header and the items, read once.
  void CarregaCfops();
  void LeDestinatario(const qv::data::DataSet& pessoa);
  // The recipient code box with its search button and hint icon.
  QWidget* MontaDestinatario(QLineEdit* codigo);
  // The administrator box under the payment lines.
  QWidget* MontaAdministradora();
  // The card boxes by the current payment line's kind: administrator for a card, authorisation
  // code for a card, a bank slip or PIX.
  void MostraCamposPagamento();
  std::vector<QWidget*> camposAdministradora_, camposAutorizacao_, camposOutros_;
  QWidget* autorizacao_ = nullptr;
  QWidget* MontaFormaPagamento();
  QWidget* MontaFaturamento();
  // The payment tab between browsing its lines and entering one (entrando).
  void MostraEdicaoFormaPagamento(bool entrando);
  void AtualizaTotaisFormaPagamento();
  void MostraEdicaoDuplicatas(bool entrando);
  // The payment and invoice buttons follow the note's edit state.
  void HabilitaPagamentos();
  void ResetaPainelDuplicatas();
  QWidget* gbOperacoesForma_ = nullptr;
  QWidget* gbDadosForma_ = nullptr;
  QWidget* botoesForma_ = nullptr;
  QWidget* botoesFormaEdicao_ = nullptr;
  QLineEdit* edValorForma_ = nullptr;
  QLineEdit* edTotalRecebido_ = nullptr;
  QLineEdit* edTotalRestante_ = nullptr;
  QWidget* gbDadosFatura_ = nullptr;
  QWidget* gbOperacoesFaturamento_ = nullptr;
  QWidget* pnDuplicatas_ = nullptr;
  QWidget* botoesDuplicata_ = nullptr;
  QWidget* botoesDuplicataEdicao_ = nullptr;
  QDateEdit* edVencimentoDuplicata_ = nullptr;
  QLineEdit* edDiasDuplicata_ = nullptr;
  QLineEdit* edParcelasDuplicata_ = nullptr;
  QLineEdit* edValorTotalDuplicatas_ = nullptr;
  ContextoNFe Contexto() const;
  calc::Contexto ContextoCalculo() const;
  // The header row as the kernel's header, with the recipient's state-registration indicator.
  calc::Cabecalho CabecalhoCalculo() const;
  int IndIEDestinatario() const;
  // The consumer box shows the header's INDFINAL ("Consumidor Normal" 0, "Consumidor Final" 1).
  void MostraConsumidor();
  void comboIndFinalChange();
  // The Simples Nacional credit rate of the company's NF-e settings, read once per window.
  mutable std::optional<qv::data::Currency> aliquotaSimples_;
  mutable bool permiteEditarBase_ = false;
  void CalculaItemAtual(calc::Item (*passo)(calc::Item, const calc::Cabecalho&, const calc::Contexto&));
  // The next series and number (of `serie`, -1: any) into the header; the first note of a series asks
  // the numbering dialog, which fixes the series. False when the user gave it up.
  bool NumeraNovaNota(int serie);
  // The same from the pair TNFe::SerieNumeroLido gave (read in a request of the caller's).
  bool NumeraNovaNota(const std::vector<int>& par);
  // The stock of that product (grade > 0: of that grade) queued into estoqueLido_ (inside a read
  // batch it joins its request); the next AtualizaEstoque of that item in this user action takes it.
  void LeEstoqueItem(std::int64_t produto, std::int64_t grade);
  // The principal stock location into the header (0 and a notice when there is none).
  void LocalEstoquePrincipal();
  // The listed note read into the datasets as the start of a new one: keys of every row cleared and
  // the authority's answers, number and origin marks reset. False (and nothing loaded) when none.
  bool CarregaCopiaDaListada(const char* espera);
  // Opens again the windows of the reopen flags still set.
  void ReabreOrigens();
  int TipoImposto() const;
  void AtualizaImportarDI();
  std::string UFEmpresa() const;
  bool Recusa(const RecusaNFe& r);
  ContextoProdutoNFe ContextoProduto() const;
  // The grade picker opened by name until a grade is chosen or the user gives up.
  bool EscolheGrade(std::int64_t produto, GradeEscolhida& grade);
  QWidget* MontaStRetido();
  QWidget* MontaTransporte();
  void MostraTransportador(const std::string& documento, const std::string& ie);
  void LimpaTransportador();
  void PesquisaLocal(const char* codigo, const char* externo, const char* nome, const std::string& digitado,
                     bool botao);

  // The built note this window holds (its model) made ready for the review; false when the user
  // gave up numbering it (the note emptied, the window back on its list).
  bool RevisaMontada(TNFeEmMontagem& m);

  double estoqueLocal_ = 0;
  // What LeEstoqueItem read ahead, of product/grade in user action estoqueLidoAcao_ (0: nothing).
  qv::data::DataSet estoqueLido_;
  std::int64_t estoqueLidoProduto_ = 0, estoqueLidoGrade_ = 0;
  std::uint64_t estoqueLidoAcao_ = 0;
  bool mostrada_ = false;
  // The list's search was kept unread for the note's save (RevisaMontada): empty until searched.
  bool listaPorLer_ = false;
  bool serieFixa_ = false;
  std::string ufDestinatario_;
  std::string cnpjDestinatario_;
  char tipoContribuente_ = 'C';
  TDadosDestinatario dadosDestinatario_;

  QTabWidget* abas_ = nullptr;
  QWidget* tsPesquisa_ = nullptr;
  QWidget* tsDados_ = nullptr;
  QTabWidget* paginas_ = nullptr;
  TPainelNFeReferenciada* painelReferencias_ = nullptr;
  TPainelImportacaoNFe* painelImportacao_ = nullptr;
  TPainelImpostosNFe* painelImpostos_ = nullptr;
  TPainelIbsCbsNFe* painelIbsCbs_ = nullptr;
  QWidget* pnFiltro_ = nullptr;
  QCheckBox* chkData_ = nullptr;
  QCheckBox* chkNumero_ = nullptr;
  QCheckBox* chkDestinatario_ = nullptr;
  QLineEdit* edNumero_ = nullptr;
  QLineEdit* edDestinatario_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QComboBox* cbTipo_ = nullptr;
  QComboBox* cbStatus_ = nullptr;
  QTableView* grid_ = nullptr;
  // The search being read a page at a time: its filters, where it stands and its count.
  std::unique_ptr<qv::reports::TConsulta> consultaPesquisa_;
  // The list's search as last run: a save or a send asks it again in its own request.
  qv::core::TPesquisaRelida relida_;
  bool PesquisaLista();
  std::unique_ptr<qv::core::PosicaoPagina> posicaoPagina_;
  std::int64_t totalPesquisa_ = 0;
  bool totalParcial_ = false;
  qv::core::forms::TBarraPagina* barraPagina_ = nullptr;
  // The rows of a page read, with their texts, after the list's last row.
  void AcrescentaLinhas(qv::data::DataSet& linhas);
  QTableView* gridItens_ = nullptr;
  QTableView* gridPagamentos_ = nullptr;
  QTableView* gridDuplicatas_ = nullptr;
  QLineEdit* edSerie_ = nullptr;
  qv::core::gui::DbLookupCombo* lcbCFOPNF_ = nullptr;
  QComboBox* comboIndFinal_ = nullptr;
  QLabel* lblTotais_ = nullptr;
  QLineEdit* edtbtnCodProdutoNF_ = nullptr;
  QLineEdit* edtQuantEstoqueLocal_ = nullptr;
  QLineEdit* edtQuantEstoqueTotal_ = nullptr;
  QLineEdit* edtValorCustoAtual_ = nullptr;
  QLineEdit* edtVendaAtual_ = nullptr;
  QLineEdit* edtAliquotaIcmsInterItemNF_ = nullptr;
  qv::ui::RibbonGroup* barraEdicao_ = nullptr;
  qv::ui::RibbonGroup* barraSalvar_ = nullptr;
  qv::ui::RibbonGroup* barraFiltrar_ = nullptr;
  qv::ui::RibbonGroup* barraOpcoes_ = nullptr;
  qv::ui::RibbonGroup* barraEmail_ = nullptr;
  qv::ui::RibbonGroup* barraCanhoto_ = nullptr;
  QToolButton* btnEnvioLote_ = nullptr;
  QToolButton* btnMenuLote_ = nullptr;
  QToolButton* btnEnvioSimplificado_ = nullptr;
  QToolButton* btnOpcoesNFe_ = nullptr;
  ModoSelecao modo_ = ModoSelecao::Nenhum;
  QToolButton* btnSalvar_ = nullptr;
  QPushButton* btnImportarDi_ = nullptr;
  QLineEdit* edtDocumentoTransportador_ = nullptr;
  QLineEdit* edtIETransportador_ = nullptr;
  QLineEdit* edtPlacaVeiculo_ = nullptr;
  TGruposItemNFe* gruposItem_ = nullptr;
  bool figurasPendentes_ = false;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloPesquisa_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloItens_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloPagamentos_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloDuplicatas_;
};

// The receipt-stub printout of the rows of IMPRESSAOCANHOTONFE, one stub each.
report::Report RelatorioCanhotosNFe(const qv::data::DataSet& canhotos);

}  // namespace qv::nfe
